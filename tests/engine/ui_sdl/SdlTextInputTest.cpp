// SDL's text events reach the attached text field, and only while one is attached.
#include "engine/base/Director.h"
#include "engine/scene/sdl/SdlTextInput.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

SDL_Event textEvent(const char* text)
{
    // Zeroed first, and the copy below stops one byte short of the buffer, so even a text that is
    // too long ends in a null.
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event keyDown(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

class SdlTextInput : public testing::Test {
protected:
    void SetUp() override { engine::installSdlTextInput(); }
    void TearDown() override
    {
        // Handler and Director are global state; clearing both keeps one test's field and keyboard
        // out of the next.
        engine::ui::TextInput::setKeyboardHandler(nullptr);
        engine::Director::destroyInstance();
    }
};

TEST_F(SdlTextInput, TypedTextAndBackspaceGoToTheAttachedField)
{
    engine::ui::TextField* field = engine::ui::TextField::create("", "Helvetica", 20);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(11);
    // The return value tells whether a field took the event; with none attached the text is
    // refused and does not show up later.
    EXPECT_FALSE(engine::handleSdlTextEvent(textEvent("ignored")));
    field->attachWithIME();
    // The last two bytes are one character, ë, so a single backspace must remove both and leave
    // "Zo".
    EXPECT_TRUE(engine::handleSdlTextEvent(textEvent("Zo\xc3\xab")));
    EXPECT_TRUE(engine::handleSdlTextEvent(keyDown(SDLK_BACKSPACE)));
    // A key with no meaning for text is refused even while a field is attached.
    EXPECT_FALSE(engine::handleSdlTextEvent(keyDown(SDLK_ESCAPE)));
    EXPECT_EQ(field->getString(), "Zo");
    field->detachWithIME();
    EXPECT_FALSE(engine::handleSdlTextEvent(textEvent("x")));
    EXPECT_EQ(field->getString(), "Zo");
}

TEST_F(SdlTextInput, ReturnAndTheKeypadsEnterCloseTheAttachedFieldsKeyboard)
{
    engine::ui::TextField* field = engine::ui::TextField::create("", "Helvetica", 20);
    // Each key has to detach the field by itself: the second round starts by checking that the
    // first left none attached.
    for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER}) {
        EXPECT_FALSE(engine::handleSdlTextEvent(keyDown(key))) << "no field is attached";
        field->attachWithIME();
        EXPECT_TRUE(engine::handleSdlTextEvent(keyDown(key)));
        EXPECT_FALSE(field->isAttachedWithIME());
    }
}

} // namespace
