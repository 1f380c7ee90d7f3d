#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Matrix.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderBackend.h"
#include "engine/Touch.h"

namespace eng {

namespace {
unsigned long g_nextOrderOfArrival = 1;
constexpr float kPi = 3.14159265358979323846f;

// The lists of the walks over children that may change them, one per depth of nested
// walks, kept so that a walk allocates nothing once they have their size.
// Never destroyed: nodes may still be walked as the program's statics go.
std::deque<std::vector<Node*>>& heldLists()
{
    static auto* lists = new std::deque<std::vector<Node*>>;  // a deque: growing keeps the lists in place
    return *lists;
}
std::size_t g_heldDepth = 0;

// The children as a walk starts, retained while it lives. Releasing them may destroy
// nodes whose destructors walk again: their walks take the next lists.
class HeldChildren {
public:
    explicit HeldChildren(const std::vector<Node*>& children)
    {
        std::deque<std::vector<Node*>>& lists = heldLists();
        if (lists.size() <= g_heldDepth)
            lists.resize(g_heldDepth + 1);
        m_nodes = &lists[g_heldDepth++];
        m_nodes->assign(children.begin(), children.end());
        for (Node* c : *m_nodes)
            c->retain();
    }
    ~HeldChildren()
    {
        for (Node* c : *m_nodes)
            c->release();
        m_nodes->clear();
        --g_heldDepth;
    }
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;
    std::vector<Node*>::const_iterator begin() const { return m_nodes->begin(); }
    std::vector<Node*>::const_iterator end() const { return m_nodes->end(); }

private:
    std::vector<Node*>* m_nodes;
};

void releaseAll(std::vector<Node*>& nodes)
{
    for (Node* c : nodes)
        c->release();
    nodes.clear();
}

// The open children walks, and the children taken out of their lists meanwhile.
int g_walks = 0;
std::vector<Node*>& removedDuringWalk()
{
    static std::vector<Node*> nodes;
    return nodes;
}
}  // namespace

Node::ChildrenWalk::ChildrenWalk() { ++g_walks; }

Node::ChildrenWalk::~ChildrenWalk()
{
    if (--g_walks > 0)
        return;
    // Releasing may destroy nodes whose destructors remove more: take the list first.
    std::vector<Node*>& removed = removedDuringWalk();
    while (!removed.empty()) {
        std::vector<Node*> batch;
        batch.swap(removed);
        releaseAll(batch);
    }
}

Node::Node() = default;

Node::~Node()
{
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    if (NotificationCenter* nc = NotificationCenter::getInstanceIfCreated())
        nc->removeAllObservers(this);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
}

bool Node::init() { return true; }

// ---- tree ------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child)
        return;
    if (child->m_parent) {
        Console::log("Node::addChild: child %p already has a parent", static_cast<void*>(child));
        return;
    }
    if (child == this || child->isAncestorOf(this)) {
        Console::log("Node::addChild: child %p would form a cycle", static_cast<void*>(child));
        return;
    }
    child->retain();
    child->m_tag = tag;
    insertChild(child, zOrder);
    child->m_parent = this;
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_children.push_back(child);
    m_reorderDirty = true;
}

void Node::detachChild(Node* child, bool cleanup)
{
    child->retain();
    if (m_running && child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end() && child->m_parent == this) {
        m_children.erase(it);
        child->m_parent = nullptr;
        if (g_walks > 0)
            removedDuringWalk().push_back(child);  // the list's reference, given back when the walk closes
        else
            child->release();  // the list's reference
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    const HeldChildren children(m_children);
    for (Node* child : children)
        if (child->m_parent == this)
            detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_reorderDirty = true;
}

void Node::setZOrder(int zOrder)
{
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const
{
    sortAllChildren();
    return m_children;
}

bool Node::isAncestorOf(const Node* node) const
{
    for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent)
        if (p == this)
            return true;
    return false;
}

void Node::sortAllChildren() const
{
    if (!m_reorderDirty)
        return;
    // Orders of arrival are unique, so the order is total and an in-place sort (which,
    // unlike a stable one, needs no buffer) gives the same list.
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder)
            return a->m_zOrder < b->m_zOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

// ---- transforms ------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const
{
    const Point anchor = getAnchorPointInPoints();
    Point pos = m_position;
    if (m_ignoreAnchorPointForPosition)
        pos += anchor;
    // origin -> around anchor -> scale -> rotate (clockwise) -> to position; most nodes
    // only move, and the sum below is the product's for them
    if (m_scaleX == 1.f && m_scaleY == 1.f && m_rotation == 0.f)
        return AffineTransform::translation(-anchor.x + pos.x, -anchor.y + pos.y);
    AffineTransform t = AffineTransform::translation(-anchor.x, -anchor.y);
    if (m_scaleX != 1.f || m_scaleY != 1.f)
        t = t.then(AffineTransform::scaling(m_scaleX, m_scaleY));
    if (m_rotation != 0.f)
        t = t.then(AffineTransform::rotation(-m_rotation * kPi / 180.f));
    return t.then(AffineTransform::translation(pos.x, pos.y));
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = t.then(p->nodeToParentTransform());
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- life cycle --------------------------------------------------------------------

void Node::onEnter()
{
    m_running = true;
    resumeSchedulerAndActions();
    const HeldChildren children(getChildren());
    for (Node* child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    const HeldChildren children(getChildren());
    for (Node* child : children)
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    {
        const HeldChildren children(getChildren());
        for (Node* child : children)
            if (child->m_parent == this && child->m_running)
                child->onExit();
    }
    pauseSchedulerAndActions();
    m_running = false;
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    const HeldChildren children(m_children);
    for (Node* child : children)
        child->cleanup();
}

// ---- drawing -------------------------------------------------------------------------

namespace {

// Nodes drawn later, met while gathering nodes are visited (innermost gatherer's last).
struct LaterNode {
    Node* node;
    Mat4 modelView;
};
std::vector<LaterNode>& laterNodes()
{
    static std::vector<LaterNode> nodes;  // keeps its capacity from frame to frame
    return nodes;
}
int g_gathering = 0;  // gathering nodes being visited, outside a later pass

// Draws the later nodes gathered from `first` on, then forgets them.
void drawLaterNodes(size_t first)
{
    std::vector<LaterNode>& nodes = laterNodes();
    const int gathering = g_gathering;
    g_gathering = 0;  // what lies under a later node draws in its place
    MatrixStack& stack = MatrixStack::instance();
    for (size_t i = first; i < nodes.size(); ++i) {
        const LaterNode later = nodes[i];
        stack.setMode(MatrixMode::ModelView);
        stack.push();
        stack.load(later.modelView);
        later.node->visit();
        stack.setMode(MatrixMode::ModelView);
        stack.pop();
        later.node->release();
    }
    nodes.resize(first);
    g_gathering = gathering;
}

}  // namespace

void Node::visitChild(Node* child)
{
    if (child->m_drawnLater && g_gathering > 0) {
        if (child->m_visible) {
            child->retain();
            laterNodes().push_back({child, MatrixStack::instance().top(MatrixMode::ModelView)});
        }
        return;
    }
    child->retain();
    child->visit();
    child->release();
}

void Node::visit()
{
    if (!m_visible)
        return;
    const size_t firstLater = laterNodes().size();
    if (m_gathersLater)
        ++g_gathering;
    sortAllChildren();
    RenderBackend* backend = Director::getInstance()->getRenderBackend();
    if (backend)
        backend->pushTransform(nodeToParentTransform());
    // Each child's memory is asked for while the ones before it are drawn (its head five
    // children ahead, the whole of it four ahead, its parts three ahead): a layer of many
    // nodes laid out in memory in another order than they are drawn waits for memory
    // once, not at every child. Nearer, a child's memory is not there yet when its turn comes.
    constexpr std::size_t kWholeAhead = 4;
    auto ahead = [this](std::size_t i) {
        prefetchWalkAhead(i, m_children.size(), kWholeAhead, [this](std::size_t k) { return m_children[k]; });
    };
    for (std::size_t first = 0; first <= kWholeAhead && first < m_children.size(); ++first)
        prefetchHead(m_children[first]);
    for (std::size_t first = 0; first < kWholeAhead && first < m_children.size(); ++first)
        prefetchWhole(m_children[first]);
    std::size_t i = 0;
    for (; i < m_children.size(); ++i) {
        Node* child = m_children[i];
        if (child->m_zOrder >= 0)
            break;
        ahead(i);
        visitChild(child);
    }
    if (m_drawSelf)
        draw();
    for (; i < m_children.size(); ++i) {
        ahead(i);
        visitChild(m_children[i]);
    }
    if (backend)
        backend->popTransform();
    if (m_gathersLater) {
        --g_gathering;
        drawLaterNodes(firstLater);
    }
}

void Node::draw() {}

// ---- actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->numberOfRunningActionsInTarget(this);
}

// ---- scheduling ------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    Director::getInstance()->getScheduler()->scheduleUpdateForTarget(this, priority, !m_running);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay)
{
    Director::getInstance()->getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector)
{
    Director::getInstance()->getScheduler()->unscheduleSelector(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return Director::getInstance()->getScheduler()->isScheduled(selector, this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay)
{
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay,
                                                      !m_running);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllSelectors() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::resumeSchedulerAndActions()
{
    Director* d = Director::getInstance();
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    Director* d = Director::getInstance();
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
}

}  // namespace eng
