// What the script tests share: a 480 x 800 design, frames of 1/60 s through the engine's action manager, and a
// battle object that records what the script commands ask of it.
#pragma once

#include "ObjectEx/QVObject.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/ResolutionPolicy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace script_test {

constexpr float kFrame = 1.f / 60.f;

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { SetDesign(480, 800); }
    // Autoreleased objects are dropped as the end of a frame would drop them.
    void TearDown() override
    {
        Actions()->removeAllActions();
        engine::AutoreleasePool::getInstance().clear();
    }

    static void SetDesign(float width, float height)
    {
        engine::Director::getInstance()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
    }
    static engine::ActionManager* Actions() { return engine::Director::getInstance()->getActionManager(); }
    static void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Actions()->update(kFrame);
    }
    // Runs the action on the node (running or not) and steps the frames.
    static void Run(engine::Node* node, engine::Action* action, int frames)
    {
        Actions()->addAction(action, node, false);
        Step(frames);
    }
    static bool Running(const engine::Node* node) { return Actions()->getNumberOfRunningActionsInTarget(node) > 0; }
};

// Records the shooter, script and HP calls the commands make; everything else is the plain battle object. It is
// made running, as in a battle, so the scripts it starts itself are not paused.
class RecordingObject : public QVObject {
public:
    static RecordingObject* create()
    {
        RecordingObject* object = engine::createAndInit<RecordingObject>();
        object->onEnter();
        return object;
    }

    void InitAction(const std::string& eventName, int tag) override
    {
        Record("InitAction " + eventName + " " + std::to_string(tag));
        QVObject::InitAction(eventName, tag);
    }
    void InitShootLogic() override { Record("InitShootLogic"); }
    void StopShootLogic() override { Record("StopShootLogic"); }
    void InitShootLogicByIndex(std::vector<int>& indices) override
    {
        std::ostringstream text;
        text << "InitShootLogicByIndex";
        for (int index : indices)
            text << " " << index;
        Record(text.str());
    }
    void MoveShooter(int index, float x, float y) override
    {
        std::ostringstream text;
        text << "MoveShooter " << index << " " << x << " " << y;
        Record(text.str());
    }
    bool CheckHP(int value) override
    {
        ++hpChecks;
        return QVObject::CheckHP(value);
    }

    void Record(const std::string& call) { calls.push_back(call); }
    std::vector<std::string> calls;
    int hpChecks = 0;
};

} // namespace script_test
