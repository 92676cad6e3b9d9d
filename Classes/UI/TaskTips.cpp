/*
 * Slides a text banner down from above the top edge and back up in one action sequence. init
 * places the whole layer, so banner and label move together, and Init sets the text and starts the
 * slide.
 */
#include "UI/TaskTips.h"

#include "Common/Utils.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kBannerImage = "Texture/Res/ui/TextAtlas/tishi.png";
constexpr float kSlideInSeconds = 0.8f;
constexpr float kStaySeconds = 0.5f;
constexpr float kSlideOutSeconds = 0.75f;

} // namespace

bool TaskTips::init()
{
    if (!Layer::init()) {
        return false;
    }
    engine::Sprite* banner = engine::Sprite::create(kBannerImage);
    if (banner == nullptr) {
        return false;
    }
    addChild(banner);
    m_fBannerHeight = banner->getContentSize().height;

    m_pBannerText = engine::Label::createWithTTF("", "Consolas", 20, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                                 engine::TextVAlignment::TOP);
    if (m_pBannerText == nullptr) {
        return false;
    }
    m_pBannerText->setColor(engine::Color3B(255, 210, 54));
    addChild(m_pBannerText);

    // With a design height of 960 and a banner 60 high, the centre waits at 990; sliding down by
    // 60 brings it to 930, flush with the top edge.
    setPosition(engine::Vec2(Utils()->GetDesignWidth() / 2, Utils()->GetDesignHeight() + m_fBannerHeight / 2));
    return true;
}

void TaskTips::Init(std::string text)
{
    m_pBannerText->setString(text);
    // Visibility doubles as the busy flag, so the layer must be hidden for a slide to start. A
    // second sequence in mid-slide would add its own move and push the banner too far down.
    if (isVisible()) {
        return;
    }
    setVisible(true);
    runAction(engine::Sequence::create(engine::MoveBy::create(kSlideInSeconds, engine::Vec2(0, -m_fBannerHeight)),
                                       engine::DelayTime::create(kStaySeconds),
                                       engine::MoveBy::create(kSlideOutSeconds, engine::Vec2(0, m_fBannerHeight)),
                                       engine::Hide::create()));
}
