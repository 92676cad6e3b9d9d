// QVShooter: one bullet pattern as a pattern file describes it (what it fires, from where, in how many volleys of
// how many shots, at which angles, speeds and intervals), and QVShooterGroup, the patterns of one file in file
// order, which hands an owner one firing logic per pattern.
#pragma once

#include <string>
#include <vector>

class QVObject;
class QVShooterLogic;

class QVShooter {
public:
    void SetName(const std::string& name) { m_name = name; }
    void SetType(int type) { m_type = type; }
    void SetResId(int resId) { m_resId = resId; }
    void SetPath(const std::string& path) { m_path = path; }
    void SetOffX(float v) { m_offX = v; }
    void SetOffY(float v) { m_offY = v; }
    void SetSpeed(float v) { m_speed = v; }
    void SetDegree(float v) { m_degree = v; }
    void SetDuration(float v) { m_duration = v; }
    void SetDelay(float v) { m_delay = v; }
    void SetGroup(int v) { m_group = v; }
    void SetNum(int v) { m_num = v; }
    void SetWaitTime(float v) { m_waitTime = v; }
    void SetGroupWaitTime(float v) { m_groupWaitTime = v; }
    void SetDegreeDelta(float v) { m_degreeDelta = v; }
    void SetGroupDegreeDelta(float v) { m_groupDegreeDelta = v; }
    void SetSpeedDelta(float v) { m_speedDelta = v; }
    void SetCanThrough(bool v) { m_canThrough = v; }
    void SetBurstTime(float v) { m_burstTime = v; }
    void SetMinSpeed(float v) { m_minSpeed = v; }
    void SetMaxSpeed(float v) { m_maxSpeed = v; }
    void SetDeltaSpeed(float v) { m_deltaSpeed = v; }
    void SetMaxDeltaDegree(float v) { m_maxDeltaDegree = v; }
    void SetDeltaSpeedChange(bool v) { m_deltaSpeedChange = v; }

    int GetType() const { return m_type; }
    int GetResId() const { return m_resId; }
    float GetOffX() const { return m_offX; }
    float GetOffY() const { return m_offY; }
    float GetSpeed() const { return m_speed; }
    float GetDegree() const { return m_degree; }
    float GetDelay() const { return m_delay; }
    int GetGroup() const { return m_group; }
    int GetNum() const { return m_num; }
    float GetWaitTime() const { return m_waitTime; }
    float GetGroupWaitTime() const { return m_groupWaitTime; }
    float GetDegreeDelta() const { return m_degreeDelta; }
    float GetGroupDegreeDelta() const { return m_groupDegreeDelta; }
    float GetSpeedDelta() const { return m_speedDelta; }
    float GetMinSpeed() const { return m_minSpeed; }
    float GetMaxSpeed() const { return m_maxSpeed; }
    float GetMaxDeltaDegree() const { return m_maxDeltaDegree; }
    bool GetDeltaSpeedChange() const { return m_deltaSpeedChange; }

    // The pattern file the record was read from, so that the firing engine's log lines can name it.
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }
    const std::string& GetFileName() const { return m_fileName; }
    // Set once the firing engine has logged that this pattern cannot advance its timer, so it is said once.
    bool IsStallReported() const { return m_stallReported; }
    void SetStallReported() { m_stallReported = true; }

private:
    std::string m_name;
    int m_type = 0;
    int m_resId = 0;
    std::string m_path;
    float m_offX = 0.f;
    float m_offY = 0.f;
    float m_speed = 0.f;
    float m_degree = 0.f;
    float m_duration = 0.f;
    float m_delay = 0.f;
    int m_group = 0;
    int m_num = 0;
    float m_waitTime = 0.f;
    float m_groupWaitTime = 0.f;
    float m_degreeDelta = 0.f;
    float m_groupDegreeDelta = 0.f;
    float m_speedDelta = 0.f;
    bool m_canThrough = false;
    float m_burstTime = 0.f;
    float m_minSpeed = 0.f;
    float m_maxSpeed = 0.f;
    float m_deltaSpeed = 0.f;
    float m_maxDeltaDegree = 0.f;
    bool m_deltaSpeedChange = false;
    std::string m_fileName;
    bool m_stallReported = false;
};

class QVShooterGroup {
public:
    QVShooterGroup() = default;
    ~QVShooterGroup();
    QVShooterGroup(const QVShooterGroup&) = delete;
    QVShooterGroup& operator=(const QVShooterGroup&) = delete;

    // The group owns the shooter from then on.
    void AddShooter(QVShooter* shooter);
    // Appends one new firing logic per shooter, in order, with owner as its parent and the shooter's offset as its
    // anchor; returns the number of shooters. The caller owns the new logics.
    int InitShooterLogic(QVObject* owner, std::vector<QVShooterLogic*>& logics) const;

    const std::vector<QVShooter*>& GetShooters() const { return m_shooters; }

private:
    std::vector<QVShooter*> m_shooters;
};
