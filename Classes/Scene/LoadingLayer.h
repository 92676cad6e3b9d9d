// LoadingLayer: the loading screen shown while the loading thread fills the registries: background, logo, the
// skeletal "Loading" animation and the percentage label.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class LabelAtlas;
}

class LoadingLayer : public engine::Layer {
public:
    static constexpr const char* kBackground = "ui/TextAtlas/bg.png";
    static constexpr const char* kLogo = "ui/TextAtlas/logo.png";
    static constexpr const char* kSkeletonExport = "Texture/Loading.ExportJson";
    static constexpr const char* kSkeletonName = "Loading";
    static constexpr const char* kPercentAtlas = "data/Texture/Res/ui/TextAtlas/a24.png";

    static LoadingLayer* create();
    ~LoadingLayer() override;
    // False when the "Loading" node or its animation cannot be made.
    bool init() override;

    void setProgressInfo(std::string text);
    engine::LabelAtlas* getProgressLabel() const { return m_pProgressLabel; }

private:
    engine::LabelAtlas* m_pProgressLabel = nullptr;
};
