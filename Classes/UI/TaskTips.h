// TaskTips: the achievement toast. A banner waits just above the top edge; when a task is done it slides into
// view with the task's name, stays a moment and slides back out. A second name during the slide only replaces
// the text: there is no queue.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Label;
}

class TaskTips : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TaskTips)
    bool init() override;

    void Init(std::string text);

    float GetBannerHeight() const { return m_fBannerHeight; }
    const engine::Label* GetBannerText() const { return m_pBannerText; }

private:
    float m_fBannerHeight = 0.0f;
    engine::Label* m_pBannerText = nullptr;
};
