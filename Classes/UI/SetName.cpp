#include "UI/SetName.h"

#include "Common/QVFileUtils.h"
#include "Common/Utils.h"
#include "DB/DBManager.h"
#include "DataBase/DBCStructs.h"
#include "Scene/GameScene.h"
#include "Scene/MainScene.h"
#include "Sound/QVSoundSystem.h"
#include "UI/ImagePopup.h"
#include "UI/RankingLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kClickSound = 37;
constexpr const char* kDefaultName = "Player";
// The saved record separates its fields with this character.
constexpr char kRecordSeparator = ':';
constexpr int kButtonsZ = 1;
constexpr float kFieldHeight = 50;
// From the field's top edge to the warning's middle.
constexpr float kWarningRise = 50;

using engine::ui::Widget;

// Row structure of "db/StrFilter.txt": one forbidden word per row.
struct _DBC_STR_FILTER {
    CDataBase::DBC_FIELD nID;
    // Holds no text itself; GetString of the same table turns the field into the word.
    CDataBase::DBC_FIELD szWord;
};

bool isUnsetName(const std::string& name)
{
    return name.empty() || name == kDefaultName;
}

} // namespace

bool SetName::init()
{
    if (!Layer::init()) {
        return false;
    }
    QVFileUtils::AddSpriteFrameCache("ui/setname.plist", "ui/setname.png");
    QVFileUtils::AddSpriteFrameCache("ui/settings.plist", "ui/settings.png");
    QVFileUtils::AddSpriteFrameCache("ui/MessageBox.plist", "ui/MessageBox.png");
    const int width = static_cast<int>(Utils()->GetDesignWidth());
    const int height = static_cast<int>(Utils()->GetDesignHeight());

    engine::ui::ImageView* backdrop = ImagePopup::MakeBackdrop();
    if (backdrop == nullptr) {
        return false;
    }
    addChild(backdrop);
    m_pPanel = engine::ui::ImageView::create("setname_01.png", Widget::TextureResType::PLIST);
    if (m_pPanel == nullptr) {
        return false;
    }
    m_pPanel->setPosition(engine::Vec2(static_cast<float>(width / 2), static_cast<float>(height / 2)));
    addChild(m_pPanel);

    auto* random = engine::ui::Button::create("setname_03.png", "setname_02.png", "", Widget::TextureResType::PLIST);
    auto* sure = engine::ui::Button::create("setname_05.png", "setname_04.png", "", Widget::TextureResType::PLIST);
    m_pNameField = engine::ui::TextField::create("", "Helvetica", 20);
    if (random == nullptr || sure == nullptr || m_pNameField == nullptr) {
        return false;
    }
    m_pRandomButton = random;
    m_pSureButton = sure;
    random->setName("setname_random");
    sure->setName("setname_sure");
    // The buttons lie above the name field, so a tap on one is theirs before the field is asked: the field, losing
    // the keyboard, would drop the panel from under the finger.
    random->setPosition(engine::Vec2(126, 63));
    ui_layout::Bind(random, this, &SetName::RandNaneTouchEvent);
    m_pPanel->addChild(random, kButtonsZ);
    sure->setPosition(engine::Vec2(316, 63));
    ui_layout::Bind(sure, this, &SetName::SureTouchEvent);
    m_pPanel->addChild(sure, kButtonsZ);

    m_pNameField->ignoreContentAdaptWithSize(false);
    m_pNameField->setMaxLengthEnabled(true);
    m_pNameField->setMaxLength(kMaxNameLength);
    m_pNameField->setTextAreaSize(engine::Size(394, kFieldHeight));
    m_pNameField->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    m_pNameField->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    const engine::Size panel = m_pPanel->getContentSize();
    m_pNameField->setPosition(engine::Vec2(panel.width / 2, panel.height / 2 - 17));
    m_pNameField->addEventListener(
        [this](engine::Ref* sender, engine::ui::TextField::EventType type) { textFieldEvent(sender, type); });
    m_pPanel->addChild(m_pNameField);

    m_pWarning = engine::Sprite::createWithSpriteFrameName("settings_122.png");
    if (m_pWarning != nullptr) {
        // Between the field and the title, so that the name it refuses stays readable beneath it.
        m_pWarning->setPosition(engine::Vec2(221, m_pNameField->getPositionY() + kFieldHeight / 2 + kWarningRise));
        m_pWarning->setVisible(false);
        m_pPanel->addChild(m_pWarning);
    }
    return true;
}

// Needs a successful init, since it writes to the name field straight away.
void SetName::Init(OpenSetNameType type)
{
    m_eOpenType = type;
    m_pNameField->setString(RankingLayer::RandomMyName());
}

void SetName::RandNaneTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    const std::string name = RankingLayer::RandomMyName();
    if (!name.empty()) {
        m_pNameField->setString("");
        m_pNameField->setString(name);
    }
}

void SetName::textFieldEvent(engine::Ref*, engine::ui::TextField::EventType type)
{
    const float middle = Utils()->GetDesignHeight() / 2;
    if (type == engine::ui::TextField::EventType::ATTACH_WITH_IME) {
        m_pNameField->setString("");
        m_pPanel->setPositionY(middle + 100);
    } else if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) {
        m_pPanel->setPositionY(middle);
    } else if (type == engine::ui::TextField::EventType::RETURN_KEY) {
        TakeName();
    }
}

void SetName::showWarning()
{
    if (m_pWarning == nullptr) {
        return;
    }
    // Without this, the Hide of an earlier warning could cut the new one short. The sign then
    // grows for 0.2 seconds, stays for 0.5 and vanishes.
    m_pWarning->stopAllActions();
    m_pWarning->setScale(0);
    m_pWarning->setVisible(true);
    m_pWarning->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
                                                   engine::DelayTime::create(0.5f), engine::Hide::create()));
}

void SetName::SureTouchEvent(engine::Ref*, ui_layout::TouchEventType type)
{
    if (!ui_layout::IsTapEnd(type)) {
        return;
    }
    SoundSystem()->playEffect(kClickSound);
    TakeName();
}

void SetName::TakeName()
{
    const std::string name = m_pNameField->getString();
    if (isUnsetName(name)) {
        return;
    }
    // A name holding the record's separator would split the saved line: refused like a forbidden word.
    if (name.find(kRecordSeparator) != std::string::npos || HasForbiddenWords(name)) {
        showWarning();
        return;
    }
    // The keyboard goes with the dialog: a hidden field must not go on taking the keys.
    m_pNameField->detachWithIME();
    DBManager()->SetPlayerName(name);
    DBManager()->SaveDB();
    if (m_eOpenType == OPEN_SET_NAME_RANKING) {
        if (auto* mainScene = dynamic_cast<MainScene*>(getParent())) {
            mainScene->ReLoadRankingInfo();
        }
    } else if (auto* battle = dynamic_cast<GameScene*>(getParent())) {
        battle->OpenRankUpLayer();
    }
    setVisible(false);
}

// Looks for each word anywhere in the name, with case counting: a listed "bad" refuses "badger"
// but not "Bad".
bool SetName::HasForbiddenWords(const std::string& name)
{
    // Fetched on every use: the registry may have been opened anew since the last one.
    static const CDataBase* _FilterData = nullptr;
    _FilterData = RequireDataBase(DBC_STR_FILTER, __FILE__, "bool SetName::HasForbiddenWords(std::string)",
                                  "_FilterData");
    // Without the table no name is refused, so the player can still get on.
    if (_FilterData == nullptr) {
        return false;
    }
    const int count = _FilterData->GetRecordsNum();
    for (int line = 0; line < count; ++line) {
        // LineRow goes by position from 0 to count - 1, not by nID, so gaps in the ids do not
        // matter.
        const _DBC_STR_FILTER* row = _FilterData->LineRow<_DBC_STR_FILTER>(line);
        if (row == nullptr) {
            continue;
        }
        const char* word = _FilterData->GetString(row->szWord);
        // An empty word would match every name and leave the player no way out of the dialog.
        if (word == nullptr || *word == '\0') {
            continue;
        }
        if (name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}
