// The script commands that act on the battle object running the script: wait for its HP to fall, change or queue
// its animation, start a boss sub-script, replace its collide rectangle, drive its shooters, clean it up, or switch
// the player plane's firing. Each is a timed action; all but CheckValue last the engine's smallest step.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <string>
#include <vector>

class QVObject;

// Runs its effect on every update whose target is a battle object; a target that is not one is left alone.
class QVObjectAction : public engine::ActionInterval {
public:
    void update(float progress) override;
    engine::ActionInterval* reverse() const override { return clone(); }

protected:
    virtual void Apply(QVObject& object, float progress) = 0;
};

// Waits up to 9999 s for the object's HP test; when it holds, the boss sub-script stops and the main script jumps
// forward by the wait that was left.
class CheckValue : public QVObjectAction {
public:
    static constexpr float kWaitSeconds = 9999.f;
    static CheckValue* create(int value);
    bool initWithDuration(int value);
    CheckValue* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    int m_value = 0;
};

class ChangeAnimation : public QVObjectAction {
public:
    static ChangeAnimation* create(const std::string& name, int type);
    bool initWithDuration(const std::string& name, int type);
    ChangeAnimation* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    std::string m_name;
    int m_type = 0;
};

class NextAnimation : public QVObjectAction {
public:
    static NextAnimation* create(const std::string& name);
    bool initWithDuration(const std::string& name);
    NextAnimation* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    std::string m_name;
};

class BossAI : public QVObjectAction {
public:
    static BossAI* create(const std::string& eventID);
    bool initWithDuration(const std::string& eventID);
    BossAI* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    std::string m_eventID;
};

// The first value is carried along and not used; the others are the new collide rectangle.
class ChangeHit : public QVObjectAction {
public:
    static ChangeHit* create(int a, int x, int y, int width, int height);
    bool initWithDuration(int a, int x, int y, int width, int height);
    ChangeHit* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    int m_a = 0, m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};

// Effect commands of the script language that have no effect; they keep what the line gave them.
class AddEffect : public QVObjectAction {
public:
    static AddEffect* create(const std::string& name, int a, int b, int c);
    bool initWithDuration(const std::string& name, int a, int b, int c);
    AddEffect* clone() const override;

protected:
    void Apply(QVObject&, float) override {}

private:
    std::string m_name;
    int m_a = 0, m_b = 0, m_c = 0;
};

class AddFollowEffect : public QVObjectAction {
public:
    static AddFollowEffect* create(const std::string& name, int a, int b);
    bool initWithDuration(const std::string& name, int a, int b);
    AddFollowEffect* clone() const override;

protected:
    void Apply(QVObject&, float) override {}

private:
    std::string m_name;
    int m_a = 0, m_b = 0;
};

class FireEffect : public QVObjectAction {
public:
    static FireEffect* create(const std::string& name, const std::vector<int>& values);
    bool initWithDuration(const std::string& name, const std::vector<int>& values);
    FireEffect* clone() const override;

protected:
    void Apply(QVObject&, float) override {}

private:
    std::string m_name;
    std::vector<int> m_values;
};

// Switches the player plane's firing; the script's own object only has to be there.
class UserBullet : public engine::ActionInterval {
public:
    static UserBullet* create(bool on);
    bool initWithDuration(bool on);
    UserBullet* clone() const override;
    UserBullet* reverse() const override { return clone(); }
    void update(float progress) override;
    bool IsOn() const { return m_on; }

private:
    bool m_on = false;
};

// With a true flag the object is marked for clean-up.
class Finish : public QVObjectAction {
public:
    static Finish* create(bool flag);
    bool initWithDuration(bool flag);
    Finish* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    bool m_flag = false;
};

// Restarts the shooter logics listed after the first comma-separated piece of the text, the others stay stopped.
class ShootData : public QVObjectAction {
public:
    static ShootData* create(const std::string& text);
    bool initWithDuration(const std::string& text);
    ShootData* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    std::string m_text;
    // The shooter indices of the text: its pieces after the first.
    std::vector<int> m_indices;
};

class ShootAll : public QVObjectAction {
public:
    static ShootAll* create();
    bool initWithDuration();
    ShootAll* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;
};

class StopAll : public QVObjectAction {
public:
    static StopAll* create();
    bool initWithDuration();
    StopAll* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;
};

class MoveShooter : public QVObjectAction {
public:
    static MoveShooter* create(int index, float x, float y);
    bool initWithDuration(int index, float x, float y);
    MoveShooter* clone() const override;

protected:
    void Apply(QVObject& object, float progress) override;

private:
    int m_index = 0;
    float m_x = 0.f, m_y = 0.f;
};
