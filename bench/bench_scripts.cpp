// The cost of starting enemies on their event scripts: parsing a script into its action tree and starting it on
// its object, for a wave of 500 objects, and the cost of one frame of those 500 running scripts.
#include "Action/ActionManager.h"
#include "ObjectEx/QVObject.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/ResolutionPolicy.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kObjects = 500;

// A typical enemy path: fly in along an arc, weave three times while shooting, then circle for ever.
const char* kScripts = R"({"event":[
  {"eventID":"bench_enemy","name":"bench","script":[
    "\tarcMoveBy 0,-300,-120,-150,1.5",
    "\tshootAll 0",
    "\tloop 3",
    "\tsync",
    "\tmoveBy 60,40,1",
    "\trotateBy 1,30",
    "\tendSync",
    "\tmoveBy -60,40,1",
    "\tendLoop",
    "\tstopAll 0",
    "\tloop -1",
    "\tarcMoveBy 200,0,100,100,2",
    "\tarcMoveBy -200,0,-100,-100,2",
    "\tendLoop"]}]})";

class Wave {
public:
    Wave()
    {
        engine::setLogSink([](const std::string&) {});
        engine::Director::getInstance()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);
        rapidjson::Document document;
        document.Parse(kScripts);
        if (!QVActionManager()->FindAction("bench_enemy"))
            QVActionManager()->parseActionFile("eScript", document);
        for (int i = 0; i < kObjects; ++i) {
            objects.emplace_back(QVObject::create());
            objects.back()->onEnter();
        }
    }
    ~Wave()
    {
        engine::Director::getInstance()->getActionManager()->removeAllActions();
        engine::setLogSink({});
    }
    void Start()
    {
        for (auto& object : objects)
            QVActionManager()->DoAction(object.get(), "bench_enemy", SCRIPT_TAG_MAIN);
    }
    std::vector<engine::RefPtr<QVObject>> objects;
};

void BM_ParseAndStart500Scripts(benchmark::State& state)
{
    Wave wave;
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    for (auto _ : state) {
        wave.Start();
        state.PauseTiming();
        actions->removeAllActions();
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.counters["scripts"] = double(kObjects);
}

void BM_Frame500Scripts(benchmark::State& state)
{
    Wave wave;
    wave.Start();
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    engine::AutoreleasePool::getInstance().clear();
    actions->update(1.f / 60.f);
    for (auto _ : state)
        actions->update(1.f / 60.f);
    state.counters["scripts"] = double(kObjects);
}

BENCHMARK(BM_ParseAndStart500Scripts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500Scripts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
