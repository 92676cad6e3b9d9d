// RankUp: the ranking climb after a won mission that raised the total score. The player's row, at the rank of
// the new total, climbs past a made-up rival one place lower under a spinning burst; its button leads on to the
// result panel. A player without a name is asked for one first.
#pragma once

#include "UI/UILayout.h"

#include "engine/scene/Layer.h"

class RankUp : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(RankUp)
    RankUp() = default;
    ~RankUp() override = default;
    bool init() override;

    void InitRankUpInfo();
    void GoOnTouchEvent(engine::Ref* sender, ui_layout::TouchEventType type);
};
