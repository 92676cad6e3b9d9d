/*
 * Checks the node tree: the order and ownership of children, the transforms, opacity and colour
 * passed down through it, and the callbacks that follow a node in and out of the running scene. A
 * created node starts with a reference held by the pool, which a later frame drops, so a test
 * keeping a node outside any parent across frames must retain it. Tests of structure and values
 * read results straight after the call, while those of drawing and callbacks work under runScene()
 * and advance with frames(n). Small node subclasses report back through a flag, a list or a
 * counter.
 */
#include "engine/scene/Node.h"

#include "../base/DirectorFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "../base/StepAction.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

using NodeTest = engine_test::DirectorFixture;

// Lists the children in stored order. The tests call it with no frame or explicit sort after a
// change, so the list has to be in z order by the time getChildren returns it.
std::vector<std::string> namesOf(const Node* parent)
{
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

// A node that reports its own destruction.
class TrackedNode : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this pointer.
    static TrackedNode* create(bool* destroyed)
    {
        auto* node = engine::createAndInit<TrackedNode>();
        node->_destroyed = destroyed;
        return node;
    }
    ~TrackedNode() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

// Until a parent takes the node, the pool alone holds it, so it has to be added before a frame
// runs.
Node* named(const char* name)
{
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTest, ChildrenSortByZWithInsertionOrderAmongEquals)
{
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), -1);
    parent->addChild(named("e"), 0);
    // First by z: d at -1, then b and e at 0, then a and c at 1. Within one z the order of adding
    // holds.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // A reordered child goes behind those that already have its new z.
    parent->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    // A z of -5 is below d's -1, so c moves to the very front.
    parent->reorderChild(parent->getChildByName("c"), -5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"c", "d", "e", "a", "b"}));
}

// Draws record their node's name, so visit order is drawing order.
class Recorder : public Node {
public:
    static Recorder* create(const char* name, std::vector<std::string>* out)
    {
        auto* node = engine::createAndInit<Recorder>();
        node->setName(name);
        node->_out = out;
        return node;
    }
    void draw(engine::Renderer&, const engine::AffineTransform&) override { _out->push_back(getName()); }

private:
    // Shared by the recorders of one test and not owned; the list has to live as long as they can
    // be drawn.
    std::vector<std::string>* _out = nullptr;
};

// The root draws itself between its children of negative z and the others. The hidden node at z 1
// would come between "root" and "above"; its child is itself visible but is skipped along with it.
TEST_F(NodeTest, VisitDrawsNegativeZChildrenThenItselfThenTheRestAndSkipsHiddenSubtrees)
{
    std::vector<std::string> drawn;
    engine::Scene* scene = runScene();
    Recorder* root = Recorder::create("root", &drawn);
    scene->addChild(root);
    root->addChild(Recorder::create("above", &drawn), 2);
    root->addChild(Recorder::create("below", &drawn), -1);
    Recorder* hidden = Recorder::create("hidden", &drawn);
    hidden->addChild(Recorder::create("hiddenChild", &drawn));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    frames(1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"below", "root", "above"}));
}

TEST_F(NodeTest, ChildHandlingByTagAndNameAndRefusals)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    // This overload sets the name while adding, so the node created as "n" is found as "renamed".
    parent->addChild(named("n"), 0, std::string("renamed"));
    EXPECT_NE(parent->getChildByName("renamed"), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);

    engine::LogCapture capture;
    Node* other = Node::create();
    other->addChild(child);  // already has a parent
    other->addChild(nullptr);
    other->addChild(other);
    // One refusal each for a child that has a parent, a null child and a node added to itself.
    // Each is logged and leaves the list of children empty.
    EXPECT_EQ(capture.count("refused"), 3u);
    EXPECT_EQ(other->getChildrenCount(), 0u);

    child->retain();
    parent->removeChildByTag(42);
    EXPECT_EQ(child->getParent(), nullptr);
    // No frame has run yet, so the pool still has its reference; the parent's went with the
    // removal.
    EXPECT_EQ(child->getReferenceCount(), 2u);  // ours and the pool's
    child->release();
    parent->removeChildByName("renamed");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The overloads with a tag or name must decide on refusal before they write either one. Otherwise
// the child would lose the tag 42 under which its real parent finds it.
TEST_F(NodeTest, ARefusedChildKeepsItsTagAndName)
{
    Node* parent = Node::create();
    Node* child = named("kept");
    parent->addChild(child, 3, 42);
    Node* other = Node::create();
    engine::LogCapture capture;
    other->addChild(child, 0, 7);
    other->addChild(child, 0, std::string("taken"));
    other->addChild(other, 0, 9);
    EXPECT_EQ(capture.count("refused"), 3u);
    EXPECT_EQ(child->getTag(), 42);
    EXPECT_EQ(child->getName(), "kept");
    // A node that was never given a tag has -1, so the refused 9 was not stored.
    EXPECT_EQ(other->getTag(), -1);
    EXPECT_EQ(parent->getChildByTag(42), child);
}

// The stencil is handed to create and not added with addChild, so cleaning up the ordinary
// children would not be enough. The action count shows that cleanup reached it, and the flag shows
// that its last reference went.
TEST_F(NodeTest, AClippingNodesStencilIsCleanedUpWithIt)
{
    engine::Scene* scene = runScene();
    bool destroyed = false;
    auto* stencil = TrackedNode::create(&destroyed);
    auto* clip = engine::ClippingNode::create(stencil);
    scene->addChild(clip);
    stencil->runAction(engine_test::StepAction::create([](float) {}));
    frames(1);
    clip->removeFromParentAndCleanup(true);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(stencil), 0u);
    frames(1);
    EXPECT_TRUE(destroyed);
}

struct TransformCase {
    // Becomes the test's suffix through the name generator, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    Vec2 position;
    Vec2 anchor;
    engine::Size size;
    float scaleX, scaleY;
    float rotation;
    bool ignoreAnchor;
    Vec2 local;
    Vec2 expectedParent;
};

class NodeTransform : public engine_test::DirectorFixture, public ::testing::WithParamInterface<TransformCase> {};

// A local point is taken relative to the anchor, scaled, rotated and moved to the position. For
// "scaleAboutAnchor", (100, 50) less the anchor point (50, 25) is (50, 25), and scaling by 2 and 3
// gives (100, 75).
TEST_P(NodeTransform, MapsLocalPointsToTheParentAndBack)
{
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    Vec2 p = node->getNodeToParentTransform().apply(c.local);
    // The tolerance absorbs float rounding: the sine and cosine of 90 or 180 degrees do not come
    // out as exact zeros.
    EXPECT_NEAR(p.x, c.expectedParent.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expectedParent.y, 1e-3f);
    // The node has no parent, so its parent space is also world space and p can go straight back
    // in. The way back needs an inverse, which exists because no case has a scale of zero.
    ASSERT_TRUE(node->tryConvertToNodeSpace(p));
    Vec2 back = node->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
}

// "rotateAboutCentre" takes (20, 20) to (10, 10) from the centre, turns it to (-10, -10) and adds
// (50, 50), giving (40, 40). "ignoredAnchorPutsOriginAtPosition" has a centred anchor, yet its
// local origin lands on the position itself and not half a size to the lower left.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        // Anchor (0.5, 0.5) of a 100 x 50 node at (200, 300): its centre sits at the position.
        TransformCase{"anchorCentre", {200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 25}, {200, 300}},
        TransformCase{"anchorOrigin", {200, 300}, {0, 0}, {100, 50}, 1, 1, 0, false, {0, 0}, {200, 300}},
        TransformCase{"scaleAboutAnchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, false, {100, 50}, {100, 75}},
        // Clockwise on screen: a point to the right of the anchor moves down.
        TransformCase{"rotateClockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        TransformCase{"rotateUpPointGoesRight", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {0, 10}, {10, 0}},
        TransformCase{"rotateAboutCentre", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, false, {20, 20}, {40, 40}},
        TransformCase{"ignoredAnchorPutsOriginAtPosition", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {0, 0},
                      {10, 20}},
        TransformCase{"negativeScaleMirrors", {0, 0}, {0.5f, 0.5f}, {10, 10}, -1, 1, 0, false, {10, 5}, {-5, 0}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

TEST_F(NodeTest, WorldTransformsComposeUpTheTree)
{
    Node* grand = Node::create();
    grand->setPosition(100, 100);
    grand->setScale(2.f);
    Node* parent = Node::create();
    parent->setPosition(10, 0);
    parent->setRotation(90);
    grand->addChild(parent);
    Node* child = Node::create();
    child->setPosition(5, 0);
    parent->addChild(child);
    // (5,0) turned clockwise by 90 is (0,-5); plus (10,0); times 2; plus (100,100).
    Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(world.x, 120.f, 1e-3f);
    EXPECT_NEAR(world.y, 90.f, 1e-3f);
    // The way back has to undo all three nodes in reverse order, which leads to the child's own
    // origin.
    Vec2 local = child->convertToNodeSpace(Vec2(120, 90));
    EXPECT_NEAR(local.x, 0.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);

    Node* box = Node::create();
    box->setContentSize({40, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100, 100);
    // The box is in the parent's coordinates: half the size, (20, 10), is taken from the position
    // (100, 100), so its origin is (80, 90).
    EXPECT_EQ(box->getBoundingBox(), engine::Rect(80, 90, 40, 20));
}

TEST_F(NodeTest, NoPointConvertsIntoANodeScaledToNothing)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setContentSize({480, 800});
    parent->addChild(child);
    // A zero scale on the node or on its ancestor leaves the combined transform without an
    // inverse, so both levels are tried. The scale is restored after each so that the next round
    // tests one cause alone.
    for (Node* flattened : {child, parent}) {
        flattened->setScaleX(0.f);
        EXPECT_FALSE(child->tryConvertToNodeSpace(Vec2(10, 10)));
        // The plain conversion still returns a point when there is no inverse. That point must
        // fall outside the node's area, or a hit test would find a node that has no width.
        EXPECT_FALSE(engine::Rect(0, 0, 480, 800).containsPoint(child->convertToNodeSpace(Vec2(10, 10))));
        flattened->setScaleX(1.f);
        EXPECT_TRUE(child->tryConvertToNodeSpace(Vec2(10, 10)));
    }
}

struct CascadeCase {
    const char* name;
    bool cascadeOnParent;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    engine::Color3B parentColor;
    uint8_t expectedOpacity;
    engine::Color3B expectedColor;
};

class NodeCascade : public engine_test::DirectorFixture, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(NodeCascade, DisplayedValuesFollowTheParentOnlyWithCascadeOn)
{
    const CascadeCase& c = GetParam();
    Node* grand = Node::create();
    // The top node always cascades and starts at full opacity and white, so at first it leaves the
    // parent's values unchanged.
    grand->setCascadeOpacityEnabled(true);
    grand->setCascadeColorEnabled(true);
    Node* parent = Node::create();
    grand->addChild(parent);
    Node* child = Node::create();
    child->setOpacity(c.childOpacity);
    parent->addChild(child);
    // The values are set after the child was attached, so each setter has to push the result down
    // to it at once; no frame runs here.
    parent->setCascadeOpacityEnabled(c.cascadeOnParent);
    parent->setCascadeColorEnabled(c.cascadeOnParent);
    parent->setOpacity(c.parentOpacity);
    parent->setColor(c.parentColor);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
    EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);
    // Cascading changes what is displayed and leaves the child's own opacity as it was set.
    EXPECT_EQ(child->getOpacity(), c.childOpacity);

    // A change higher up reaches the grandchild through cascading parents only.
    grand->setOpacity(0);
    EXPECT_EQ(parent->getDisplayedOpacity(), 0);
    // Without cascade on the parent the zero stops there: in the "off" case the child still shows
    // its own 200.
    EXPECT_EQ(child->getDisplayedOpacity(), c.cascadeOnParent ? 0 : c.childOpacity);
}

// Opacities multiply as fractions of 255, so 128 under 128 gives 128 * 128 / 255, about 64. With
// cascade off the child keeps its own opacity of 200 and its default white.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeCascade,
    ::testing::Values(CascadeCase{"on", true, 128, 255, {255, 0, 128}, 128, {255, 0, 128}},
                      CascadeCase{"onMultiplies", true, 128, 128, {255, 255, 255}, 64, {255, 255, 255}},
                      CascadeCase{"off", false, 128, 200, {255, 0, 128}, 200, {255, 255, 255}}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

TEST_F(NodeTest, ChildAddedUnderACascadingParentTakesItsValuesAtOnce)
{
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(100);
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    // Switching cascade off has to recompute the child too, which returns to its own 255 without
    // being touched.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
}

// Counts its update calls and lifecycle.
class Ticker : public Node {
public:
    ENGINE_CREATE_FUNC(Ticker)
    void update(float) override { ++updates; }
    int updates = 0;
};

TEST_F(NodeTest, CallbacksRunOnlyWhileTheNodeIsInTheRunningSceneAndNotPaused)
{
    engine::Scene* scene = runScene();
    Ticker* ticker = Ticker::create();
    ticker->retain();  // lives across frames while out of the scene
    // Both callbacks are registered before the node has entered a scene. They are kept but held
    // back until it does, so the order of scheduling and adding does not matter.
    ticker->scheduleUpdate();
    int keyed = 0;
    ticker->schedule([&](float) { ++keyed; }, "k");
    frames(1);
    EXPECT_EQ(ticker->updates, 0) << "not running yet";
    scene->addChild(ticker);
    EXPECT_TRUE(ticker->isRunning());
    frames(2);
    EXPECT_EQ(ticker->updates, 2);
    EXPECT_EQ(keyed, 2);
    ticker->pause();
    frames(1);
    EXPECT_EQ(ticker->updates, 2);
    ticker->resume();
    frames(1);
    EXPECT_EQ(ticker->updates, 3);
    // Removed without cleanup it keeps its callbacks for when it comes back.
    ticker->removeFromParentAndCleanup(false);
    EXPECT_FALSE(ticker->isRunning());
    frames(1);
    EXPECT_EQ(ticker->updates, 3);
    scene->addChild(ticker);
    frames(1);
    EXPECT_EQ(ticker->updates, 4);
    // With cleanup the callbacks go.
    ticker->removeFromParent();
    EXPECT_FALSE(ticker->isScheduled("k"));
    scene->addChild(ticker);
    frames(1);
    // The count stays at 4 although the node is running again: cleanup dropped the registration,
    // and entering a scene does not restore it.
    EXPECT_EQ(ticker->updates, 4);
    ticker->release();
}

TEST_F(NodeTest, DyingNodeTakesItsCallbacksAlong)
{
    Ticker* ticker = Ticker::create();
    runScene()->addChild(ticker);
    ticker->scheduleUpdate();
    ticker->schedule([](float) {}, "k");
    // Removal without cleanup keeps the callbacks registered, so their disappearance below must
    // come from the node's destruction.
    ticker->removeFromParentAndCleanup(false);
    frames(1);  // the pool drops the last reference
    // The node is gone by now; its address serves just as the key under which its entries would be
    // found.
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(ticker));
    EXPECT_FALSE(director->getScheduler()->isScheduled("k", ticker));
}

TEST_F(NodeTest, CallbackOwningTheLastReferenceToANodeCanBeUnscheduled)
{
    engine::Scheduler* scheduler = director->getScheduler();
    Ticker* owned = Ticker::create();
    runScene()->addChild(owned);
    owned->scheduleUpdate();
    owned->schedule([](float) {}, "own");
    // Its address is the callback's target, which makes the entry independent of the node it keeps
    // alive.
    int holder = 0;
    engine::RefPtr<Ticker> last(owned);
    // The lambda holds its own copy of the reference. Once the local one is cleared and the parent
    // and the pool have let go, that copy is the last.
    scheduler->schedule([last](float) {}, &holder, "holds", 0.f, false);
    last = nullptr;
    owned->removeFromParentAndCleanup(false);
    frames(1);  // the pool lets go; the callback keeps the node alive
    EXPECT_TRUE(scheduler->isUpdateScheduled(owned));
    // Dropping the callback kills the node, whose destructor unschedules its own callbacks meanwhile.
    scheduler->unschedule("holds", &holder);
    EXPECT_FALSE(scheduler->isScheduled("holds", &holder));
    EXPECT_FALSE(scheduler->isUpdateScheduled(owned));
    // Another frame makes the scheduler go through its entries again after the nested removal.
    frames(1);
}

TEST_F(NodeTest, ScheduleOnceRunsOnceAfterItsDelay)
{
    Node* node = Node::create();
    runScene()->addChild(node);
    int runs = 0;
    // The delay has to end after the fifth frame and by the fifteenth, so the test does not depend
    // on the exact one. The frames left over would reveal a second run.
    node->scheduleOnce([&](float) { ++runs; }, "once", 0.1f);
    frames(5);
    EXPECT_EQ(runs, 0);
    frames(10);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

// No size is set here: both take the 480 x 800 design area when created. Because the layer ignores
// its anchor for positioning, (10, 20) is where its lower-left corner goes.
TEST_F(NodeTest, LayerAndSceneFillTheDesignAreaWithTheirOriginAtTheirPosition)
{
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Size(480, 800));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20));
    EXPECT_EQ(runScene()->getContentSize(), engine::Size(480, 800));
}

TEST_F(NodeTest, GetSceneFindsTheRoot)
{
    engine::Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    // The search passes through a, which is not a scene, up to the root. A node without a parent
    // is its own root but no scene, hence the null below.
    EXPECT_EQ(b->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

} // namespace
