// MapLayer: the landscape under a battle. Three pairs of full-width images (background, fog, clouds) scroll down
// and leapfrog each other into an endless strip; up to ten decorations from the map's decoration file scroll
// faster and wrap around. Steps are per frame, not per second, so the map moves with the frame rate.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Sprite;
}

class MapLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(MapLayer)
    static constexpr int kMaxDecorations = 10;
    static constexpr int kMapCount = 6;

    bool init() override;

    // Builds the map for ids 0..5; false, with nothing built, for any other id.
    bool SetMapId(int id);
    // Reads the decorations of the file at path; false when its text is not JSON. Elements past the tenth are
    // left out with a log line naming the file.
    bool LoadMapJson(const std::string& path);
    // The same for the file's text; path only names the file in log lines.
    bool LoadMapText(const std::string& text, const std::string& path);
    // One frame's fixed step; the frame time is not used.
    void Tick(float dt);

    int GetMapId() const { return m_nMapId; }
    int GetDecorationNum() const { return m_nDecorationNum; }
    engine::Sprite* GetDecoration(int index) const;
    engine::Sprite* GetBackground(int index) const { return index == 0 ? m_pBg1 : m_pBg2; }
    engine::Sprite* GetFog(int index) const { return index == 0 ? m_pFog1 : m_pFog2; }
    engine::Sprite* GetClouds(int index) const { return index == 0 ? m_pClouds1 : m_pClouds2; }

private:
    // Both sprites of a pair from one image, the second on top of the first; either is null when the image
    // does not load. announce: the background's progress lines.
    void BuildPair(const std::string& image, engine::Sprite*& first, engine::Sprite*& second, const char* what,
                   bool announce);

    engine::Sprite* m_pBg1 = nullptr;
    engine::Sprite* m_pBg2 = nullptr;
    engine::Sprite* m_pFog1 = nullptr;
    engine::Sprite* m_pFog2 = nullptr;
    engine::Sprite* m_pClouds1 = nullptr;
    engine::Sprite* m_pClouds2 = nullptr;
    int m_nDecorationNum = 0;
    engine::Sprite* m_pDecorations[kMaxDecorations] = {};
    int m_nMapId = -1;
};
