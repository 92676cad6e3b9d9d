/*
 * Builds the ranking-climb screen in one pass and lets timed actions play it, with no per-frame
 * update. init loads the sprite frames that InitRankUpInfo looks up by name, so it has to run
 * first. InitRankUpInfo then lays down the background, checks the player's name and adds the
 * continue button, the burst and the two rows, whose ranks and scores come from static functions
 * of RankingLayer. An early return leaves the stages already built on screen. GoOnTouchEvent hides
 * the layer and hands over to the battle scene.
 */
#include "UI/RankUp.h"

#include "Action/ArcMove.h"
#include "Common/QVFileUtils.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "Scene/GameScene.h"
#include "UI/BattlePanel.h"
#include "UI/RankingLayer.h"
#include "UI/SetName.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <string>

namespace {

using engine::Vec2;
using engine::ui::Widget;

constexpr const char* kRankAtlas = "Texture/Res/ui/TextAtlas/a25.png";
constexpr int kScorePrefixRow = 68;

engine::Sprite* frameSprite(const char* frame)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        engine::log("RankUp: no sprite frame %s", frame);
    }
    return sprite;
}

// Falls back to a fixed prefix when the table or its row is missing, so there is text in front of
// the score either way.
std::string scorePrefix()
{
    static const CDataBase* s_pParamDBC = nullptr;
    s_pParamDBC = RequireDataBase(DBC_PARAMETER, "jni/../../Classes/UI/RankUp", "void RankUp::InitRankUpInfo()",
                                  "s_pParamDBC");
    const _DBC_PARAM_INFO* row = s_pParamDBC != nullptr ? s_pParamDBC->SearchRow<_DBC_PARAM_INFO>(kScorePrefixRow)
                                                        : nullptr;
    return row != nullptr ? row->getStringValue(*s_pParamDBC) : "Score:";
}

// What differs between the two rows. The positions are offsets from the row's origin, where
// makeRow leaves the bar.
struct RowContent {
    const char* badge;
    Vec2 badgeAt;
    bool mirrored;
    std::string name;
    Vec2 nameAt;
    std::string score;
    Vec2 scoreAt;
    int rank;
    Vec2 rankAt;
};

// A row: badge (shown after 1 s), bar, name, score and rank, in that order. Null when an image is missing.
engine::Node* makeRow(const RowContent& content)
{
    engine::Sprite* bar = frameSprite("RankUp_05.png");
    engine::Sprite* badge = frameSprite(content.badge);
    if (bar == nullptr || badge == nullptr) {
        return nullptr;
    }
    // The row is a bare node that takes the bar's unscaled size, because InitRankUpInfo reads this
    // height to place both rows.
    engine::Node* row = engine::Node::create();
    row->setContentSize(bar->getContentSize());
    badge->setPosition(content.badgeAt);
    badge->setVisible(false);
    badge->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Show::create()));
    // Children of equal order draw in the order they are added, so the badge lies under the bar
    // and the texts on top of it.
    row->addChild(badge);
    bar->setFlippedX(content.mirrored);
    bar->setScaleY(0.9f);
    row->addChild(bar);
    engine::Label* name = engine::Label::createWithTTF(content.name, "Consolas", 20);
    name->setPosition(content.nameAt);
    row->addChild(name);
    engine::Label* score = engine::Label::createWithTTF(content.score, "Consolas", 18);
    score->setPosition(content.scoreAt);
    row->addChild(score);
    if (engine::LabelAtlas* rank = engine::LabelAtlas::create(std::to_string(content.rank), kRankAtlas, 22, 25, '0')) {
        rank->setPosition(content.rankAt);
        row->addChild(rank);
    }
    return row;
}

} // namespace

bool RankUp::init()
{
    if (!Layer::init()) {
        return false;
    }
    QVFileUtils::AddSpriteFrameCache("ui/RankUp.plist", "ui/RankUp.png");
    return true;
}

// Starts from an empty layer, so a second call rebuilds the screen instead of stacking another on
// top. It also undoes the hiding done by GoOnTouchEvent and draws a new rival name.
void RankUp::InitRankUpInfo()
{
    removeAllChildren();
    setVisible(true);
    const int width = static_cast<int>(Utils()->GetDesignWidth());
    const int height = static_cast<int>(Utils()->GetDesignHeight());
    const Vec2 centre(static_cast<float>(width / 2), static_cast<float>(height / 2));

    if (auto* background = engine::ui::ImageView::create("RankUp_10.png", Widget::TextureResType::PLIST)) {
        // Stretched over the whole design area; it also keeps touches from the battle below. It is centred on the
        // exact middle: the rows' whole-point centre would leave half a point bare on an odd width.
        const float designWidth = Utils()->GetDesignWidth();
        const float designHeight = Utils()->GetDesignHeight();
        const engine::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0) {
            background->setScale(designWidth / size.width, designHeight / size.height);
        }
        background->setTouchEnabled(true);
        background->setPosition(Vec2(designWidth / 2, designHeight / 2));
        addChild(background);
    }

    const std::string playerName = DBManager()->GetPlayerName();
    // The name "Player" counts as no name, as in RankingLayer::LoadRankingInfo. The dialog goes
    // two levels up the tree, and in this case neither the button nor the rows are built.
    if (playerName.empty() || playerName == "Player") {
        if (SetName* dialog = SetName::create()) {
            dialog->Init(OPEN_SET_NAME_RANK_UP);
            if (engine::Node* layer = getParent(); layer != nullptr && layer->getParent() != nullptr) {
                layer->getParent()->addChild(dialog, 111);
            }
        }
        return;
    }

    // The way on comes first, so a missing image further down never leaves the player stuck here.
    auto* goOn = engine::ui::Button::create("RankUp_02.png", "RankUp_01.png", "", Widget::TextureResType::PLIST);
    if (goOn == nullptr) {
        engine::log("RankUp: no continue button; going straight on to the result panel");
        // The handler ignores its sender, so null will do; ENDED is there to pass its tap check.
        GoOnTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
        return;
    }
    goOn->setName("rankup_continue");
    ui_layout::Bind(goOn, this, &RankUp::GoOnTouchEvent);
    // Starts at y -100, below the design area. After 1.5 s, when the rows have finished moving, it
    // slides up by 205 to y 105.
    goOn->setPosition(Vec2(centre.x, -100));
    goOn->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                             engine::MoveBy::create(0.3f, Vec2(0, 205))));
    addChild(goOn, 2);

    const std::string prefix = scorePrefix();
    engine::Sprite* turning = frameSprite("RankUp_06.png");
    engine::Sprite* turningBack = frameSprite("RankUp_08.png");
    engine::Sprite* rocking = frameSprite("RankUp_09.png");
    engine::Sprite* still = frameSprite("RankUp_07.png");
    if (turning == nullptr || turningBack == nullptr || rocking == nullptr || still == nullptr) {
        return;
    }
    const int side = static_cast<int>(turning->getContentSize().width);
    engine::Node* burst = engine::Node::create();
    burst->setAnchorPoint(Vec2(0.5f, 0.5f));
    burst->setContentSize(engine::Size(static_cast<float>(side), static_cast<float>(side)));
    burst->setPosition(centre);
    burst->setScale(0);
    const Vec2 middle(static_cast<float>(side / 2), static_cast<float>(side / 2));
    for (engine::Sprite* layer : {turningBack, turning, rocking, still}) {
        layer->setPosition(middle);
    }
    // Two layers turn endlessly in opposite directions. The third swings 30 degrees out and back,
    // so each 6 s round ends where it began and it does not drift.
    turning->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360)));
    turningBack->runAction(engine::RepeatForever::create(engine::RotateBy::create(7.0f, -360)));
    rocking->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(3.0f, 30), engine::RotateBy::create(3.0f, -30))));
    burst->addChild(turningBack, 0);
    burst->addChild(turning, 0);
    burst->addChild(rocking, 1);
    burst->addChild(still, 1);
    // The ease wraps the delay too and bends the time of both. With the usual 1 - cos curve, the
    // delay's share, 1.5 of 2 s, is used up only at about 1.68 s, and the burst grows from there
    // to the 2 s mark. Its scale of 0 hides it until then.
    burst->runAction(engine::EaseSineIn::create(
        engine::Sequence::create(engine::DelayTime::create(1.5f), engine::ScaleTo::create(0.5f, 1.0f))));
    addChild(burst);

    const int total = DBManager()->GetData(PDS_SCORE);
    // Rank and scores come from the same formulas: a total of 100000 gives rank 3208, and the
    // rival at 3209 gets 99700.
    const int rank = RankingLayer::CalcMyRankingWithMyScore(total);
    const int rivalScore = RankingLayer::CalcScore(rank + 1);
    const std::string rivalName = RankingLayer::RandomOtherName();

    engine::Node* own = makeRow({"RankUp_03.png", Vec2(-103, 72), true, playerName, Vec2(70, 0),
                                 prefix + std::to_string(total), Vec2(50, -20), rank, Vec2(-110, 5)});
    engine::Node* rival = makeRow({"RankUp_04.png", Vec2(123, -60), false, rivalName, Vec2(-70, 0),
                                   prefix + std::to_string(rivalScore), Vec2(-50, -20), rank + 1, Vec2(105, 5)});
    if (own == nullptr || rival == nullptr) {
        return;
    }
    const float barHeight = own->getContentSize().height;
    // The two rows mirror each other, with equal distances from the centre and arc values of
    // opposite sign, so change them as a pair. The eased delay of 0.5 s lasts about 0.8 s here.
    own->setPosition(Vec2(centre.x, centre.y - 100 - barHeight / 2));
    own->runAction(engine::EaseSineIn::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), arcMoveBy::create(1.0f, 0, -280, -140, -35))));
    addChild(own);
    rival->setPosition(Vec2(centre.x, centre.y + 100 + barHeight / 2));
    rival->runAction(engine::EaseSineIn::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), arcMoveBy::create(1.0f, 0, 280, 140, 35))));
    addChild(rival);
}

void RankUp::GoOnTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    // Hidden before the result panel is asked for. Without a battle scene to be found, the layer
    // just disappears.
    setVisible(false);
    if (GameScene* battle = BattleSceneOf(this)) {
        battle->ShowPassCountInfo();
    }
}
