// The TrueType rasteriser: one font for every font name, real line metrics for wrapping, and a fallback to sizes
// without pixels when the font file cannot be opened.
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/sdl/TtfTextRasterizer.h"

#include <gtest/gtest.h>

namespace {

using engine::Label;
using engine::Size;
using engine::TextRasterizer;

// Runs labels through the real TrueType rasteriser, which is installed as the shared instance
// before each test. The tests compare label sizes and textures across font names, check wrapped
// lines against the rasteriser's own metrics, and then take the font file away. Both the instance
// and the font path are static, so teardown puts them back for the tests that follow.
class TtfText : public testing::Test {
protected:
    void SetUp() override { TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>()); }
    void TearDown() override
    {
        // The labels were handed to the release pool; no Director may exist to drain it.
        engine::AutoreleasePool::getInstance().clear();
        engine::Director::destroyInstance();
        TextRasterizer::setInstance(nullptr);
        TextRasterizer::setFontFile(defaultFont);
    }

    // Read while the fixture is constructed, before a test body can change the path, so teardown
    // has the original to restore.
    const std::string defaultFont = TextRasterizer::getFontFile();
};

TEST_F(TtfText, EveryFontNameDrawsWithTheBundledFont)
{
    const char* names[] = {"Arial", "Consolas", "Helvetica", "\xce\xa2\xc8\xed\xd1\xc5\xba\xda", ""};
    Label* reference = Label::createWithTTF("Score: 1234", "DejaVu Sans", 20);
    // Proves that the font really opened; without it, labels that had all fallen back to computed
    // sizes would match one another too.
    ASSERT_NE(reference->getTexture(), nullptr);
    for (const char* name : names) {
        Label* label = Label::createWithTTF("Score: 1234", name, 20);
        EXPECT_EQ(label->getContentSize(), reference->getContentSize()) << name;
        EXPECT_NE(label->getTexture(), nullptr) << name;
    }
}

TEST_F(TtfText, WrappedLinesFitTheWidthAndStackByTheLineHeight)
{
    TextRasterizer& rasterizer = TextRasterizer::getInstance();
    const std::string text = "Shoot down the boss before the timer runs out to earn double diamonds";
    Label* label = Label::createWithTTF(text, "Arial", 16, Size(150, 0));
    // At least three lines are required, so the width check below cannot pass on text that never
    // wrapped.
    ASSERT_GT(label->getLines().size(), 2u);
    for (const std::string& line : label->getLines()) {
        EXPECT_LE(rasterizer.lineWidth("Arial", 16, line), 150) << line;
    }
    EXPECT_EQ(label->getContentSize(),
              Size(150, float(rasterizer.lineHeight("Arial", 16) * int(label->getLines().size()))));
}

TEST_F(TtfText, AFontThatCannotBeOpenedFallsBackToSizesWithALogLine)
{
    TextRasterizer::setFontFile("/nonexistent/font.ttf");
    // A new instance is made after the path changes, so that no font opened earlier can serve the
    // label.
    TextRasterizer::setInstance(std::make_unique<engine::TtfTextRasterizer>());
    engine::LogCapture log;
    Label* label = Label::createWithTTF("Hello", "Arial", 20);
    ASSERT_NE(label, nullptr);
    // Five letters in 60 points come to 12 each, and 25 is 1.25 times the font size of 20.
    EXPECT_EQ(label->getContentSize(), Size(60, 25));
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(log.count("/nonexistent/font.ttf"), 1u);
}

} // namespace
