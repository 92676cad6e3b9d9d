// Text fields: maximum length in UTF-8 characters, deletion, placeholder, keyboard attach and detach by touch.
#include "UiFixture.h"

#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

#include <gtest/gtest.h>

using namespace engine::ui;
using engine::Size;
using engine::Vec2;
using Events = std::vector<std::string>;

namespace {

// Gives each test a fresh field in the running scene and two logs: `events` holds what the field
// tells its listener, `keyboard` what TextInput asks of the keyboard handler. Tests that compare a
// whole log also fail on an extra, repeated or misplaced entry.
class TextFieldTest : public ui_test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        field = TextField::create("your name", "Helvetica", 20);
        // The field has to keep the fixed size set next instead of following its text, because the
        // tap tests depend on the area it covers: 240 ± 394/2 by 400 ± 50/2.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(Size(394, 50));
        field->setPosition(Vec2(240, 400));  // covers 43..437 x 375..425
        field->setMaxLengthEnabled(true);
        field->setMaxLength(11);
        scene->addChild(field);
        field->addEventListener([this](engine::Ref*, TextField::EventType type) {
            // Indexed by the enumerator's value, so the names must stay in the order of
            // TextField::EventType; a new or moved enumerator needs the same change here.
            const char* names[] = {"attach", "detach", "insert", "delete", "return"};
            events.push_back(names[int(type)]);
        });
        TextInput::setKeyboardHandler([this](bool open) { keyboard.push_back(open ? "open" : "close"); });
    }

    void TearDown() override
    {
        // The handler captures this fixture but is held by TextInput, beyond the test's life, so
        // it has to be cleared before the fixture is destroyed.
        TextInput::setKeyboardHandler(nullptr);
        UiFixture::TearDown();
    }

    TextField* field = nullptr;
    Events events;
    Events keyboard;
};

struct Typing {
    // Becomes the suffix of the test's name, so googletest needs it unique and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> inserts;
    std::string expected;
};

class TypingLimits : public TextFieldTest, public testing::WithParamInterface<Typing> {};

TEST_P(TypingLimits, StopAtElevenCharacters)
{
    // Each insert meets what the earlier ones left. In three_byte_mixed, 2 + 8 characters leave
    // room for one, so just the first of the last four goes in.
    for (const std::string& text : GetParam().inserts) {
        field->insertText(text);
    }
    EXPECT_EQ(field->getString(), GetParam().expected);
    // The length counts characters, not bytes: the four_byte text ends at 11 characters but 44
    // bytes.
    EXPECT_LE(field->getStringLength(), 11u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypingLimits,
    testing::Values(Typing{"ascii_one_by_one", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"},
                           "abcdefghijk"},
                    Typing{"ascii_at_once", {"abcdefghijklmnop"}, "abcdefghijk"},
                    Typing{"two_byte", {"ééééééééééééé"}, "ééééééééééé"},
                    Typing{"three_byte_mixed", {"名字", "abcdefgh", "玩家测试"}, "名字abcdefgh玩"},
                    Typing{"four_byte", {"😀😀😀😀😀😀😀😀😀😀😀😀"}, "😀😀😀😀😀😀😀😀😀😀😀"},
                    Typing{"short_name", {"Ace"}, "Ace"}),
    [](const testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, FullFieldReportsNoInsert)
{
    field->insertText("abcdefghijk");
    // Drops the insert event of the filling text, so the log shows what the refused one does.
    events.clear();
    field->insertText("x");
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldTest, SetStringIsCutAndLimitCanBeSwitchedOff)
{
    // setString obeys the limit too, but is not reported: the log at the end holds just the later
    // insert.
    field->setString("abcdefghijklmnop");
    EXPECT_EQ(field->getString(), "abcdefghijk");
    // The maximum stays 11 but no longer applies, so 11 + 5 characters fit.
    field->setMaxLengthEnabled(false);
    field->insertText("lmnop");
    EXPECT_EQ(field->getString(), "abcdefghijklmnop");
    EXPECT_TRUE(events == Events{"insert"});
}

TEST_F(TextFieldTest, DeleteRemovesWholeCharacters)
{
    // One, three and two bytes long, so removing single bytes would leave broken UTF-8 behind.
    field->insertText("a名é");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "a名");
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    // The fourth delete finds the field empty and must report nothing: four calls, three delete
    // events.
    field->deleteBackward();
    EXPECT_EQ(events, (Events{"insert", "delete", "delete", "delete"}));
}

TEST_F(TextFieldTest, PlaceholderShowsOnlyWhileEmpty)
{
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getLabel()->getString(), "your name");
    field->insertText("Bo");
    EXPECT_EQ(field->getLabel()->getString(), "Bo");
    field->setString("");
    EXPECT_EQ(field->getLabel()->getString(), "your name");
}

TEST_F(TextFieldTest, TapAttachesTypingGoesInAndATouchElsewhereDetaches)
{
    // Text typed while no field is attached is dropped, not kept for the field attached next.
    TextInput::insertText("lost");
    EXPECT_EQ(field->getString(), "");
    tap(Vec2(240, 400));
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(TextInput::getAttachedField(), field);
    TextInput::insertText("Ann");
    TextInput::deleteBackward();
    EXPECT_EQ(field->getString(), "An");
    tap(Vec2(240, 100));
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextInput::getAttachedField(), nullptr);
    EXPECT_EQ(events, (Events{"attach", "insert", "delete", "detach"}));
    EXPECT_EQ(keyboard, (Events{"open", "close"}));
}

TEST_F(TextFieldTest, ReturnEndsTheTypingAndClosesTheKeyboard)
{
    tap(Vec2(240, 400));
    // The newline splits the text: what precedes it arrives as one insert, what follows it is
    // discarded.
    TextInput::insertText("Ann\nlost");
    EXPECT_EQ(field->getString(), "Ann");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextInput::getAttachedField(), nullptr);
    TextInput::insertText("\n");
    EXPECT_EQ(events, (Events{"attach", "insert", "return", "detach"}))
        << "a Return with no field attached is no one's";
    EXPECT_EQ(keyboard, (Events{"open", "close"}));
}

TEST_F(TextFieldTest, AnotherFieldTakesTheKeyboardAndLeavingTheSceneDetaches)
{
    TextField* other = TextField::create("", "Arial", 20);
    scene->addChild(other);
    field->attachWithIME();
    other->attachWithIME();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextInput::getAttachedField(), other);
    // Removal has to clear TextInput's pointer as well, or it would go on naming a field that has
    // left the scene.
    other->removeFromParent();
    EXPECT_EQ(TextInput::getAttachedField(), nullptr);
    EXPECT_EQ(events, (Events{"attach", "detach"}));
}

} // namespace
