/*
 * Builds the loading screen in one pass and then only changes its label text. A missing
 * background, logo or label is tolerated, but without the skeletal animation init fails and the
 * caller has to go on without the screen.
 */
#include "Scene/LoadingLayer.h"

#include "Common/QVFileUtils.h"
#include "Common/Utils.h"

#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureAnimation.h"
#include "engine/skeleton/ArmatureDataManager.h"

LoadingLayer* LoadingLayer::create()
{
    return engine::createAndInit<LoadingLayer>();
}

LoadingLayer::~LoadingLayer() = default;

bool LoadingLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    const float width = Utils()->GetDesignWidth();
    const float height = Utils()->GetDesignHeight();
    engine::log("sxxxx   pic star");

    // The path is copied into a string because GetTexturePath works on its argument in place, and
    // the constant cannot be changed.
    std::string background = kBackground;
    QVFileUtils::GetTexturePath(background);
    if (engine::Sprite* sprite = engine::Sprite::create(background)) {
        sprite->setPosition(width / 2, height / 2);
        addChild(sprite);
    }
    std::string logo = kLogo;
    QVFileUtils::GetTexturePath(logo);
    if (engine::Sprite* sprite = engine::Sprite::create(logo)) {
        sprite->setPosition(width / 2, height / 2 + 225);
        sprite->setScale(0.9f);
        addChild(sprite);
    }
    engine::log("sxxxx   pic end");

    // The export file is registered first, since the armature is then created by name alone.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kSkeletonExport);
    engine::Armature* loading = engine::Armature::create(kSkeletonName);
    if (loading == nullptr || loading->getAnimation() == nullptr) {
        engine::log("the loading screen cannot show its \"%s\" animation from %s", kSkeletonName, kSkeletonExport);
        return false;
    }
    loading->setScale(0.75f);
    loading->getAnimation()->play(kSkeletonName);
    // Centred, then moved 230 to the right: width 480 and content width 200 give x = 370.
    loading->setPosition((width - loading->getContentSize().width) / 2 + 230, 130);
    addChild(loading);
    engine::log("xxxxxxxxxxxxx");

    // The atlas starts at '/', the character just before '0' in ASCII, so the digits follow it in
    // 10 by 16 cells and "57/" ends with the first glyph.
    m_pProgressLabel = engine::LabelAtlas::create("0/", kPercentAtlas, 10, 16, '/');
    if (m_pProgressLabel != nullptr) {
        m_pProgressLabel->setPosition(430, 120);
        addChild(m_pProgressLabel);
    }
    return true;
}

void LoadingLayer::setProgressInfo(std::string text)
{
    if (m_pProgressLabel != nullptr) {
        m_pProgressLabel->setString(text);
    }
}
