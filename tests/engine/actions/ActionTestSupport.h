// Shared pieces of the action tests: a fixture with a fresh Director and a running root node, stepping the
// Director's action manager at a fixed 1/60 s, and probe actions that record what the engine calls on them.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace actiontest {

inline constexpr float FRAME = 1.f / 60.f;

// Records "name start", "name <progress>", "name stop"; and "name step <dt>" when steps are recorded too.
class Probe : public engine::ActionInterval {
public:
    static Probe* create(float seconds, std::vector<std::string>* log, const std::string& name,
                         bool recordSteps = false)
    {
        return engine::createAndInit<Probe>(seconds, log, name, recordSteps);
    }
    bool init(float seconds, std::vector<std::string>* log, const std::string& name, bool recordSteps)
    {
        _log = log;
        _name = name;
        _recordSteps = recordSteps;
        return initWithDuration(seconds);
    }
    void startWithTarget(engine::Node* target) override
    {
        ActionInterval::startWithTarget(target);
        _log->push_back(_name + " start");
    }
    void step(float dt) override
    {
        if (_recordSteps) {
            _log->push_back(_name + " step " + format(dt));
        }
        ActionInterval::step(dt);
    }
    void update(float t) override { _log->push_back(_name + " " + format(t)); }
    void stop() override
    {
        _log->push_back(_name + " stop");
        ActionInterval::stop();
    }
    Probe* clone() const override { return create(_duration, _log, _name, _recordSteps); }
    Probe* reverse() const override { return clone(); }

    static std::string format(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
        return text;
    }

private:
    std::vector<std::string>* _log = nullptr;
    std::string _name;
    bool _recordSteps = false;
};

inline std::size_t countOf(const std::vector<std::string>& log, const std::string& entry)
{
    std::size_t n = 0;
    for (const std::string& line : log) {
        n += line == entry ? 1 : 0;
    }
    return n;
}

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance();
        _root = engine::Node::create();
        _root->retain();
        _root->onEnter();
    }
    void TearDown() override
    {
        _root->onExit();
        _root->release();
        engine::AutoreleasePool::getInstance().clear();
        engine::Director::destroyInstance();
    }

    engine::ActionManager* manager() { return engine::Director::getInstance()->getActionManager(); }

    // A running child of the root, owned by the root.
    engine::Node* makeNode()
    {
        engine::Node* node = engine::Node::create();
        _root->addChild(node);
        return node;
    }

    void run(engine::Node* node, engine::Action* action) { manager()->addAction(action, node, false); }

    void frames(int count, float dt = FRAME)
    {
        for (int i = 0; i < count; ++i) {
            manager()->update(dt);
        }
    }

    engine::Node* _root = nullptr;
    std::vector<std::string> _log;
};

} // namespace actiontest
