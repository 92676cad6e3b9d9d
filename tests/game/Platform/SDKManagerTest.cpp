// The analytics facade as the game calls it: each event reaches its Java method with its signature, amounts cut
// toward zero, and an event whose method the Java side lacks is dropped without a word to the caller.
#include "Platform/SDKManager.h"

#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::JniArguments;

// Every event the Java side heard, as "name signature arguments...".
class Analytics : public ::testing::Test {
protected:
    // Registers a recording handler for each method and signature pair. The signature matters
    // because bonus exists twice, with and without a leading string.
    void SetUp() override
    {
        const std::pair<const char*, const char*> methods[] = {
            {"startLevel", "(Ljava/lang/String;)V"}, {"finishLevel", "(Ljava/lang/String;)V"},
            {"failLevel", "(Ljava/lang/String;)V"},  {"use", "(Ljava/lang/String;II)V"},
            {"bonus", "(II)V"},                      {"buy", "(Ljava/lang/String;II)V"},
            {"bonus", "(Ljava/lang/String;III)V"},   {"flush", "()V"},
            {"ShowExit", "()V"},
        };
        for (const auto& [name, signature] : methods) {
            engine::JniRegistry::getInstance().registerStaticMethod(
                engine::kEngineJavaHelperClass, name, signature,
                [this, name = std::string(name), signature = std::string(signature)](const JniArguments& arguments) {
                    std::string event = name + " " + signature;
                    for (std::size_t i = 0; i < arguments.size(); ++i) {
                        // The signatures above take only strings and ints, so whatever is not a
                        // jint is read as a string.
                        event += " " + (std::holds_alternative<engine::jint>(arguments[i])
                                            ? std::to_string(engine::jniIntArgument(arguments, i))
                                            : engine::jniStringArgument(arguments, i));
                    }
                    heard.push_back(event);
                    // Each registered signature returns void, so an empty value is enough.
                    return engine::JniValue();
                });
        }
    }
    // The registry is shared across tests; a handler left in it would write to a fixture that no
    // longer exists.
    void TearDown() override { engine::JniRegistry::getInstance().unregisterAll(); }

    // Events in the order they arrived.
    std::vector<std::string> heard;
};

TEST_F(Analytics, EachEventReachesItsMethodWithAmountsCutTowardZero)
{
    // Cutting toward zero differs from rounding down only below zero: -2.9 must arrive as -2, not
    // -3. Likewise 2.9 arrives as 2, so it isn't rounded to the nearest whole number either.
    const struct {
        std::function<void()> call;
        const char* event;
    } cases[] = {
        {[] { SDKManager()->startLevel("7"); }, "startLevel (Ljava/lang/String;)V 7"},
        {[] { SDKManager()->finishLevel("7"); }, "finishLevel (Ljava/lang/String;)V 7"},
        {[] { SDKManager()->failLevel("12"); }, "failLevel (Ljava/lang/String;)V 12"},
        {[] { SDKManager()->use("Buy_Shield", 2, 0); }, "use (Ljava/lang/String;II)V Buy_Shield 2 0"},
        {[] { SDKManager()->use("Buy_Bomb", 1, 2.9); }, "use (Ljava/lang/String;II)V Buy_Bomb 1 2"},
        {[] { SDKManager()->bonus(1500, 3); }, "bonus (II)V 1500 3"},
        {[] { SDKManager()->bonus(2.9, 2); }, "bonus (II)V 2 2"},
        {[] { SDKManager()->bonus(-2.9, 4); }, "bonus (II)V -2 4"},
        {[] { SDKManager()->buy("Buy_Life", 3, 2.9); }, "buy (Ljava/lang/String;II)V Buy_Life 3 2"},
        {[] { SDKManager()->buy("Buy_Life", 1, -2.9); }, "buy (Ljava/lang/String;II)V Buy_Life 1 -2"},
        {[] { SDKManager()->bonus("Buy_Bomb", 5, -2.9, 4); }, "bonus (Ljava/lang/String;III)V Buy_Bomb 5 -2 4"},
        {[] { SDKManager()->bonus("Buy_Life", 1, 2.9, 3); }, "bonus (Ljava/lang/String;III)V Buy_Life 1 2 3"},
        {[] { SDKManager()->flush(); }, "flush ()V"},
        {[] { showExitDialog(); }, "ShowExit ()V"},
    };
    for (const auto& c : cases) {
        heard.clear();
        c.call();
        // Comparing the whole list, cleared before each call, also catches an event sent twice or
        // through the wrong bonus signature.
        EXPECT_EQ(heard, std::vector<std::string>{c.event});
    }
}

TEST_F(Analytics, AnEventWhoseMethodIsMissingIsDropped)
{
    // Removes what SetUp registered, so the calls below find no Java method. Each must return
    // normally, and the untouched list shows that no handler ran. TearDown then clears an already
    // empty registry.
    engine::JniRegistry::getInstance().unregisterAll();
    SDKManager()->bonus(1500, 3);
    SDKManager()->buy("Buy_Life", 1, 2.9);
    SDKManager()->flush();
    showExitDialog();
    EXPECT_TRUE(heard.empty());
}

} // namespace
