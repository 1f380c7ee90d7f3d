/*
 * Exercises the scene graph: how children are ordered, owned, entered, updated, drawn and placed
 * in their parents. Journalling nodes write their events into the fixture's list, so most order
 * rules are checked by comparing that list whole. Tests that need running nodes first give the
 * director a scene and step one frame of zero length. Nodes come out of their factories
 * autoreleased, so a test that clears the pool, runs frames or removes a node takes its own
 * reference first when it still needs the node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineTestSupport.h"
#include "engine/Matrix.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using eng::Node;
using eng::Point;
using eng::Size;
using enginetest::JournalNode;

class NodeTest : public enginetest::DirectorTest {};

// Reads the children in their stored order. No visit happens between a change and this call, so
// the tests require the order to be right straight after an add or a reorder.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* c : parent->getChildren())
        tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenOrderedByZOrderThenInsertion)
{
    Node* parent = Node::create();
    struct {
        int z, tag;
    } adds[] = {{0, 1}, {-1, 2}, {5, 3}, {0, 4}, {-1, 5}, {0, 6}};
    for (auto a : adds)
        parent->addChild(Node::create(), a.z, a.tag);
    // Z-order -1 holds tags 2 and 5, z-order 0 holds 1, 4 and 6, and z-order 5 holds 3. Within one
    // z-order the order of adding decides.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 4, 6, 3}));

    // Reordering puts the child after the others of its new z-order.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 6, 1, 3}));
    // Setting the z-order on the child itself has to re-sort the parent's list too: 3 moves from
    // the end to just behind 2 and 5.
    parent->getChildByTag(3)->setZOrder(-1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 3, 4, 6, 1}));
}

TEST_F(NodeTest, TagsFindTheFirstChildAndRemoveByTag)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(Node::create()->getTag(), Node::kInvalidTag);
    // Both children carry tag 7, and one call removes just the first match, so the same lookup
    // then finds b.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, AddChildRefusesASecondParentAndCycles)
{
    enginetest::ConsoleCapture console;
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* child = Node::create();
    p1->addChild(child);
    // The refused add changes neither side: the child keeps its first parent and p2 stays empty.
    p2->addChild(child);
    EXPECT_EQ(child->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    child->addChild(p1);  // p1 is the child's ancestor
    // A node is its own shortest cycle. Accepting either of these adds would make a walk down the
    // children endless.
    child->addChild(child);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_TRUE(console.contains("cycle"));
}

TEST_F(NodeTest, ParentRetainsChildrenAndReleasesThemOnRemoval)
{
    Node* parent = Node::create();
    // The parent is itself autoreleased, so without this reference the clear below would destroy
    // it together with the child under test.
    parent->retain();
    parent->addChild(JournalNode::make("c", &journal));
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(journal.empty());  // the parent keeps it
    parent->removeAllChildren();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:destroy"}));
    parent->release();
}

TEST_F(NodeTest, EnterAndExitOrderOnAddAndRemove)
{
    eng::Scene* scene = eng::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.f);

    JournalNode* a = JournalNode::make("a", &journal);
    a->addChild(JournalNode::make("a1", &journal), 1);
    // Added last but with the lower z-order, so the journal can tell z-order from insertion order:
    // a0 enters before a1.
    a->addChild(JournalNode::make("a0", &journal), 0);
    EXPECT_TRUE(journal.empty());  // nothing enters off stage

    scene->addChild(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a0:enter", "a1:enter"}));
    EXPECT_TRUE(a->isRunning());

    journal.clear();
    // Keeps the node alive past its removal, since its running state and its child are read
    // afterwards.
    a->retain();
    scene->removeChild(a, true);
    // Entering goes from the parent down, exiting from the children up, so a child is on stage
    // only while its parent is. Siblings go in z-order both times.
    EXPECT_EQ(journal, (std::vector<std::string>{"a0:exit", "a1:exit", "a:exit"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->getChildren()[0]->isRunning());
    a->release();
}

TEST_F(NodeTest, RemovalWithCleanupStopsScheduledCallbacksWithoutCleanupPausesThem)
{
    eng::Scene* scene = eng::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.f);

    JournalNode* kept = JournalNode::make("kept", &journal);
    JournalNode* cleaned = JournalNode::make("cleaned", &journal);
    // Both nodes spend a frame without a parent, so the test's own references carry them until
    // they are added back.
    kept->retain();
    cleaned->retain();
    scene->addChild(kept);
    scene->addChild(cleaned);
    kept->scheduleUpdate();
    cleaned->scheduleUpdate();
    director()->mainLoop(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cleaned:update"), 1);

    // The second argument is the cleanup flag. Without cleanup the scheduled update is kept but
    // paused; with it the update is dropped, which shows only once both nodes are back on stage.
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    journal.clear();
    director()->mainLoop(0.1f);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "kept:update") == journal.end());

    // Back on stage: the paused update resumes, the cleaned one is gone.
    scene->addChild(kept);
    scene->addChild(cleaned);
    journal.clear();
    director()->mainLoop(0.1f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "kept:update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cleaned:update"), 0);
    kept->release();
    cleaned->release();
}

TEST_F(NodeTest, DestroyedNodeIsUnscheduled)
{
    {
        JournalNode* n = JournalNode::make("n", &journal);
        n->scheduleUpdate();
        n->schedule([&](float) { journal.push_back("timer"); }, "t", 0.f);
        // The node is not on stage, where callbacks would otherwise stay paused. Resumed by hand,
        // they would fire in the update below if the node's destruction left them behind.
        eng::Director::getInstance()->getScheduler()->resumeTarget(n);
    }
    eng::AutoreleasePool::getInstance()->clear();  // destroys n
    // Drops what the destruction itself wrote, so any entry found later comes from a callback.
    journal.clear();
    director()->getScheduler()->update(0.1f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTest, VisitDrawsNegativeZBeforeSelfAndSkipsHiddenNodes)
{
    JournalNode* root = JournalNode::make("root", &journal);
    root->addChild(JournalNode::make("front", &journal), 1);
    root->addChild(JournalNode::make("back", &journal), -1);
    JournalNode* hidden = JournalNode::make("hidden", &journal);
    hidden->addChild(JournalNode::make("underHidden", &journal));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    JournalNode* container = JournalNode::make("container", &journal);
    // Unlike hiding, this leaves out only the node's own drawing: "inner" is still drawn, while
    // "underHidden" disappears with its hidden parent.
    container->setDrawSelf(false);
    container->addChild(JournalNode::make("inner", &journal));
    root->addChild(container, 2);

    root->visit();
    // The child at -1 comes before the root's own drawing, the others after it in z-order: front
    // at 1, then the container's child at 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"back:draw", "root:draw", "front:draw", "inner:draw"}));
}

// Removes a sibling and itself while being drawn.
class Remover : public Node {
public:
    // Not retained, so it has to stay alive until the draw that removes it.
    Node* victim = nullptr;
    bool drawn = false;
    void draw() override
    {
        drawn = true;
        if (victim)
            victim->removeFromParent();
        // Comes last, as leaving the parent may give up a reference that keeps this object alive.
        removeFromParent();
    }
};

TEST_F(NodeTest, ChildrenMayRemoveThemselvesAndSiblingsWhileVisited)
{
    Node* root = Node::create();
    auto* remover = new Remover();
    remover->autorelease();
    Node* victim = Node::create();
    remover->victim = victim;
    root->addChild(remover, 0);
    root->addChild(victim, 1);
    root->addChild(Node::create(), 2);
    // Keeps the remover alive after it has left its parent in the middle of the visit, so that its
    // flag can be read.
    remover->retain();
    root->visit();
    EXPECT_TRUE(remover->drawn);
    // The victim, next in line, went before its turn and the remover took itself out, which leaves
    // the plain node at z-order 2.
    EXPECT_EQ(root->getChildrenCount(), 1u);
    remover->release();
}

TEST_F(NodeTest, NodeToParentTransformPlacesTheAnchorAtThePosition)
{
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(200, 100);
    auto t = n->nodeToParentTransform();
    // The anchor of a 100 x 50 node at one half is (50, 25), and that point lands on the position.
    // The origin lies that much further left and down, at (150, 75).
    EXPECT_TRUE(t.apply(Point(50, 25)).fuzzyEquals(Point(200, 100), 1e-4f));
    EXPECT_TRUE(t.apply(Point(0, 0)).fuzzyEquals(Point(150, 75), 1e-4f));

    n->setScale(2.f);
    // Scaling works around the anchor: the origin is now 2 * 50 left of the position and 2 * 25
    // below it, at (100, 50).
    EXPECT_TRUE(n->nodeToParentTransform().apply(Point(0, 0)).fuzzyEquals(Point(100, 50), 1e-4f));

    // 90 degrees clockwise: the node's +x axis points down in the parent.
    n->setScale(1.f);
    n->setRotation(90.f);
    // The point lies 10 to the right of the anchor (50, 25). After the turn it lies 10 below the
    // position instead, at (200, 90).
    EXPECT_TRUE(n->nodeToParentTransform().apply(Point(60, 25)).fuzzyEquals(Point(200, 90), 1e-4f));

    // Ignoring the anchor for the position puts the origin at the position.
    n->setRotation(0.f);
    n->ignoreAnchorPointForPosition(true);
    EXPECT_TRUE(n->nodeToParentTransform().apply(Point(0, 0)).fuzzyEquals(Point(200, 100), 1e-4f));
}

TEST_F(NodeTest, ANodeIsInItsParentsPlaceExactlyWhenItsTransformIsTheIdentity)
{
    struct Case {
        Point position, anchor;
        bool ignoreAnchor;
        float scaleX, scaleY, rotation;
        bool inPlace;
    };
    // Rows differ from an in-place one by a single property where possible, so that a check that
    // overlooks that property fails on its own row. The size is 100 x 50 throughout, which makes
    // (50, 25) the position that cancels an anchor of one half.
    const Case cases[] = {
        {{0, 0}, {0, 0}, false, 1, 1, 0, true},
        {{50, 25}, {0.5f, 0.5f}, false, 1, 1, 0, true},  // the anchor at the position
        {{0, 0}, {0.5f, 0.5f}, true, 1, 1, 0, true},     // the anchor left out of the position
        {{0, 0}, {0.5f, 0.5f}, false, 1, 1, 0, false},
        {{1, 0}, {0, 0}, false, 1, 1, 0, false},
        {{0, -1}, {0, 0}, false, 1, 1, 0, false},
        {{50, 25}, {0.5f, 0.5f}, true, 1, 1, 0, false},
        {{0, 0}, {0, 0}, false, -1, 1, 0, false},  // mirrored
        {{0, 0}, {0, 0}, false, 1, 2, 0, false},
        {{0, 0}, {0, 0}, false, 1, 1, 90, false},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        const std::string what = "at " + std::to_string(c.position.x) + "," + std::to_string(c.position.y) + " scale " +
                                 std::to_string(c.scaleX) + "," + std::to_string(c.scaleY) + " turned " +
                                 std::to_string(c.rotation);
        EXPECT_EQ(c.inPlace, n->isInParentPlace()) << what;
        // Ties the shortcut to the real matrix. The comparison is exact, without a tolerance, so
        // the two answers have to agree on the cases that only just count as in place.
        EXPECT_EQ(c.inPlace, n->nodeToParentTransform() == eng::AffineTransform::identity()) << what;
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsAreInverse)
{
    Node* root = Node::create();
    Node* child = Node::create();
    root->setPosition(10, 20);
    // Uneven scaling above a rotated child skews the combined transform, so undoing the scale and
    // the rotation separately in the wrong order would not bring the point back.
    root->setScale(2.f, 3.f);
    child->setPosition(5, 5);
    child->setRotation(30.f);
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    root->addChild(child);

    const Point world = child->convertToWorldSpace(Point(3, 4));
    EXPECT_TRUE(child->convertToNodeSpace(world).fuzzyEquals(Point(3, 4), 1e-3f));
    // The anchor of the child lies at the root's transform of the child position.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Point()).fuzzyEquals(Point(20, 35), 1e-3f));
    // From the root: 10 + 2 * 5 = 20 and 20 + 3 * 5 = 35. The child's rotation plays no part,
    // because it turns around this very anchor.
    EXPECT_TRUE(child->convertToNodeSpaceAR(Point(20, 35)).fuzzyEquals(Point(), 1e-3f));
}

TEST_F(NodeTest, BoundingBoxIsTheContentInTheParent)
{
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.f));
    n->setPosition(100, 10);
    n->setScaleX(0.5f);
    // The width shrinks to 40 * 0.5 = 20, and half of it lies left of the position, so x is 100 -
    // 10 = 90. The anchor is at the bottom, so y stays 10.
    EXPECT_EQ(n->boundingBox(), eng::Rect(90, 10, 20, 20));
}

}  // namespace

// Notes its draw with where the model-view matrix puts its origin.
class PlacedJournalNode : public JournalNode {
public:
    using JournalNode::JournalNode;
    // The pool owns the new node until a parent retains it, so the caller has nothing to release.
    static PlacedJournalNode* make(const std::string& name, std::vector<std::string>* journal, float x, float y)
    {
        auto* n = new PlacedJournalNode(name, journal);
        n->autorelease();
        n->setPosition(x, y);
        return n;
    }
    void draw() override
    {
        const eng::Mat4& m = eng::MatrixStack::instance().modelView();
        // Elements 12 and 13 hold the translation, the place where the node's own (0, 0) lands.
        // The cast cuts off fractions, so the tests keep to whole positions.
        note("draw@" + std::to_string(int(m.m[12])) + "," + std::to_string(int(m.m[13])));
    }
};

// Node transforms on the model-view stack, as the GL renderer keeps them, without GL.
class MatrixBackend : public eng::RenderBackend {
public:
    void pushTransform(const eng::AffineTransform& t) override
    {
        eng::MatrixStack& s = eng::MatrixStack::instance();
        // Push and multiply work on the stack selected last, so the mode is set here and again
        // before the pop rather than assumed.
        s.setMode(eng::MatrixMode::ModelView);
        s.push();
        s.multiplyAffine(t.a, t.b, t.c, t.d, t.tx, t.ty);
    }
    void popTransform() override
    {
        eng::MatrixStack::instance().setMode(eng::MatrixMode::ModelView);
        eng::MatrixStack::instance().pop();
    }
};

TEST_F(NodeTest, NodesDrawnLaterComeAfterTheGatheringSubtreeWhereTheyWouldHaveBeen)
{
    MatrixBackend backend;
    director()->setRenderBackend(&backend);
    struct Case {
        const char* what;
        bool gathers;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"gathered: the names after both bodies and the front, each at its own place",
         true,
         {"layer:draw@0,0", "a:draw@10,20", "b:draw@30,40", "bBadge:draw@31,41", "front:draw@0,0", "aName:draw@12,23",
          "aNameMark:draw@13,24", "bName:draw@32,43"}},
        {"not gathered: each in its place",
         false,
         {"layer:draw@0,0", "a:draw@10,20", "aName:draw@12,23", "aNameMark:draw@13,24", "b:draw@30,40",
          "bName:draw@32,43", "bBadge:draw@31,41", "front:draw@0,0"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Node* root = Node::create();
        PlacedJournalNode* layer = PlacedJournalNode::make("layer", &journal, 0.f, 0.f);
        layer->setGathersLaterNodes(c.gathers);
        root->addChild(layer);
        PlacedJournalNode* a = PlacedJournalNode::make("a", &journal, 10.f, 20.f);
        PlacedJournalNode* b = PlacedJournalNode::make("b", &journal, 30.f, 40.f);
        layer->addChild(a, 0);
        layer->addChild(b, 1);
        layer->addChild(PlacedJournalNode::make("front", &journal, 0.f, 0.f), 2);
        PlacedJournalNode* aName = PlacedJournalNode::make("aName", &journal, 2.f, 3.f);
        // The flag moves a node behind the whole gathering subtree, but its matrix still has to
        // come from its parent: 10 + 2 and 20 + 3 give 12,23 even though a's transform was popped
        // long before.
        aName->setDrawnLater(true);
        // Drawn later inside a node drawn later: with it, in its place.
        PlacedJournalNode* mark = PlacedJournalNode::make("aNameMark", &journal, 1.f, 1.f);
        // The mark is drawn straight after aName and before bName. Were it gathered a second time,
        // it would come at the very end.
        mark->setDrawnLater(true);
        aName->addChild(mark);
        a->addChild(aName);
        PlacedJournalNode* bName = PlacedJournalNode::make("bName", &journal, 2.f, 3.f);
        bName->setDrawnLater(true);
        b->addChild(bName, 0);
        b->addChild(PlacedJournalNode::make("bBadge", &journal, 1.f, 1.f), 1);
        PlacedJournalNode* hidden = PlacedJournalNode::make("hiddenName", &journal, 0.f, 0.f);
        // Being drawn later must not get round being hidden: this name appears in neither expected
        // list.
        hidden->setDrawnLater(true);
        hidden->setVisible(false);
        b->addChild(hidden, 2);

        // Drawing the gathered nodes restores earlier matrices, so the stack has to return to the
        // depth it had before the visit, or it would grow with every frame.
        const size_t depth = eng::MatrixStack::instance().depth(eng::MatrixMode::ModelView);
        root->visit();
        EXPECT_EQ(journal, c.drawn) << c.what;
        EXPECT_EQ(depth, eng::MatrixStack::instance().depth(eng::MatrixMode::ModelView)) << c.what;
        // A second frame draws the same: nothing is kept from the first.
        journal.clear();
        root->visit();
        EXPECT_EQ(journal, c.drawn) << c.what << " (second frame)";
    }
    // The backend is a local of this test, so the director has to let go of it before it is
    // destroyed.
    director()->setRenderBackend(nullptr);
}
