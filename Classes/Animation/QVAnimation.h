// The frame-animation records: a named animation made of frames, each frame a list of placed sprite frames or
// nested animations. The animation manager builds them from the animation files; the player draws them.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

class QVAnimation;
class QVAnimationLogic;

// Capacities of the format; the loader refuses files that exceed them.
inline constexpr int kMaxAnimationFrames = 100;
inline constexpr int kMaxFrameElements = 100;

// Element resource types: 0 a sprite frame of a sheet, any other value a nested animation.
inline constexpr int kElementSprite = 0;
// The value the editor writes for a nested animation of the same file.
inline constexpr int kElementNestedSameFile = 2;

class QVElement {
public:
    void SetResDir(const std::string& dir);
    void SetResName(const std::string& name);
    void SetResType(int type) { m_resType = type; }
    void SetName(const std::string& name) { m_name = name; }
    void SetCurFrame(int frame) { m_curFrame = frame; }
    void SetX(float x) { m_x = x; }
    void SetY(float y) { m_y = y; }
    void SetW(float w) { m_w = w; }
    void SetH(float h) { m_h = h; }
    void SetOriginX(float x) { m_originX = x; }
    void SetOriginY(float y) { m_originY = y; }
    void SetScaleX(float s) { m_scaleX = s; }
    void SetScaleY(float s) { m_scaleY = s; }
    // A full turn is stored as no turn.
    void SetRotation(float degrees) { m_rotation = degrees == 360.f ? 0.f : degrees; }
    void SetTransMode(int mode) { m_transMode = mode; }
    void SetArgb(int argb) { m_argb = argb; }
    void SetScript(const std::string& script) { m_script = script; }

    const std::string& GetResDir() const { return m_resDir; }
    const std::string& GetResName() const { return m_resName; }
    int GetResType() const { return m_resType; }
    const std::string& GetFrameKey() const { return m_frameKey; }
    const std::string& GetAnimationKey() const { return m_animationKey; }
    const std::string& GetName() const { return m_name; }
    int GetCurFrame() const { return m_curFrame; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetW() const { return m_w; }
    float GetH() const { return m_h; }
    float GetOriginX() const { return m_originX; }
    float GetOriginY() const { return m_originY; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    float GetRotation() const { return m_rotation; }
    int GetTransMode() const { return m_transMode; }
    int GetArgb() const { return m_argb; }
    const std::string& GetScript() const { return m_script; }

    // Places this element under parent for the animation being drawn (ElementRender.cpp).
    void Render(QVAnimation* animation, QVAnimationLogic* player, engine::Node* parent, const std::string& nameFix,
                int flipMode);

private:
    void RenderSprite(QVAnimation* animation, QVAnimationLogic* player, engine::Node* parent,
                      const std::string& nameFix, int flipMode);
    void RenderNested(QVAnimationLogic* player, engine::Node* parent, const std::string& nameFix, int flipMode);
    void RebuildKeys();

    std::string m_resDir;
    std::string m_resName;
    int m_resType = 0;
    std::string m_frameKey;
    std::string m_animationKey;
    std::string m_name;
    int m_curFrame = 0;
    float m_x = 0.f, m_y = 0.f, m_w = 0.f, m_h = 0.f;
    float m_originX = 0.f, m_originY = 0.f;
    float m_scaleX = 0.f, m_scaleY = 0.f;
    float m_rotation = 0.f;
    int m_transMode = 0;
    int m_argb = 0;
    QVAnimation* m_nested = nullptr;
    // Set once this element was found to close a cycle of nested animations; it is never drawn again.
    bool m_nestRefused = false;
    std::string m_script;
};

class QVFrame {
public:
    QVFrame() = default;
    ~QVFrame();
    QVFrame(const QVFrame&) = delete;
    QVFrame& operator=(const QVFrame&) = delete;

    void SetDelay(int delay) { m_delay = delay; }
    int GetDelay() const { return m_delay; }
    void SetScript(const std::string& script) { m_script = script; }
    const std::string& GetScript() const { return m_script; }
    // Takes ownership.
    void AddElement(QVElement* element) { m_elements.push_back(element); }
    int GetElementCount() const { return int(m_elements.size()); }
    QVElement* GetElement(int index) const { return m_elements[std::size_t(index)]; }

    void Render(QVAnimation* animation, QVAnimationLogic* player, engine::Node* parent, const std::string& nameFix,
                int flipMode);

private:
    int m_delay = 1;
    std::string m_script;
    std::vector<QVElement*> m_elements;
};

class QVAnimation {
public:
    QVAnimation() = default;
    ~QVAnimation();
    QVAnimation(const QVAnimation&) = delete;
    QVAnimation& operator=(const QVAnimation&) = delete;

    void SetPath(const std::string& path) { m_path = path; }
    void SetName(const std::string& name) { m_name = name; }
    void SetScript(const std::string& script) { m_script = script; }
    void SetOriginX(float x) { m_originX = x; }
    void SetOriginY(float y) { m_originY = y; }
    void SetWidth(float w) { m_width = w; }
    void SetHeight(float h) { m_height = h; }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetScript() const { return m_script; }
    float GetOriginX() const { return m_originX; }
    float GetOriginY() const { return m_originY; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

    // Takes ownership.
    void AddFrame(QVFrame* frame) { m_frames.push_back(frame); }
    int GetFrameCount() const { return int(m_frames.size()); }
    // Frame numbers start at 1; null outside 1..frame count.
    QVFrame* GetFrame(int frameNumber) const;

    // Fills the player's tick table: frame i takes its delay in consecutive ticks.
    void InitFrameInfo(QVAnimationLogic* player, const std::string& nameFix);
    // Draws frame frameNumber (1-based) under parent; nothing outside 1..frame count.
    void InitElementsInfo(QVAnimationLogic* player, engine::Node* parent, int frameNumber, const std::string& nameFix,
                          int flipMode);

private:
    std::string m_path;
    std::string m_name;
    std::string m_script;
    float m_originX = 0.f, m_originY = 0.f;
    float m_width = 0.f, m_height = 0.f;
    std::vector<QVFrame*> m_frames;
};
