#pragma once
// Scene-graph node. Children are kept retained and visited in z-order, equal
// z-orders in the order they were added (or last reordered). Position is in
// the parent's space; the anchor point (fractions of the content size) is the
// point placed at the position, around which the node scales and rotates.
// Rotation is in degrees, clockwise. A destroyed node leaves the scheduler,
// the action manager and the notification centre. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace eng {

class Action;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    QV_CREATE_FUNC(Node)
    Node();
    ~Node() override;
    virtual bool init();

    // ---- tree ----------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    // Adds and retains the child; a child that already has a parent is refused.
    // The child enters (onEnter) when this node is running.
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removes and releases the child; with cleanup its actions and scheduled
    // callbacks stop (recursively). A running child exits (onExit) first.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Moves the child to a new z-order (after existing children of that z-order).
    virtual void reorderChild(Node* child, int zOrder);
    // First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Children in visiting order.
    const std::vector<Node*>& getChildren() const;

    // While one is open, a child taken out of its parent stays alive (its list reference
    // is given back when the outermost walk closes), so that a walk over a list of
    // children may go on after a callee removed some; the walk itself touches no
    // reference count.
    class ChildrenWalk {
    public:
        ChildrenWalk();
        ~ChildrenWalk();
        ChildrenWalk(const ChildrenWalk&) = delete;
        ChildrenWalk& operator=(const ChildrenWalk&) = delete;
    };
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    bool isAncestorOf(const Node* node) const;

    // ---- properties ----------------------------------------------------------
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }
    // Through the parent when there is one (keeps its order right).
    void setZOrder(int zOrder);
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    // When false, visit() skips this node's own draw() but still visits the children.
    bool isDrawSelf() const { return m_drawSelf; }
    void setDrawSelf(bool drawSelf) { m_drawSelf = drawSelf; }
    // A node drawn later: under an ancestor that gathers such nodes, its parent's visit()
    // leaves it out, and it is drawn once the gathering node's visit is done, after the
    // rest of that subtree, in the order met, under the model-view matrix it would have
    // had (names over a crowd drawn after the bodies, so that they batch). Elsewhere, and
    // inside another node drawn later, it is drawn in its place.
    bool isDrawnLater() const { return m_drawnLater; }
    void setDrawnLater(bool later) { m_drawnLater = later; }
    bool gathersLaterNodes() const { return m_gathersLater; }
    void setGathersLaterNodes(bool gathers) { m_gathersLater = gathers; }

    const Point& getPosition() const { return m_position; }
    virtual void setPosition(const Point& position) { m_position = position; }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }

    const Point& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Point& anchor) { m_anchorPoint = anchor; }
    Point getAnchorPointInPoints() const
    {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    // When set, the position places the node's origin (not its anchor point).
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size) { m_contentSize = size; }

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The x scale (the common one when both are equal).
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float s) { m_scaleX = s; }
    virtual void setScaleY(float s) { m_scaleY = s; }
    void setScale(float s)
    {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy)
    {
        setScaleX(sx);
        setScaleY(sy);
    }

    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees) { m_rotation = degrees; }

    // ---- transforms ----------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    // Whether nodeToParentTransform is the identity (unscaled, unturned, its origin on the
    // parent's), told from the fields without making it.
    bool isInParentPlace() const
    {
        if (m_scaleX != 1.f || m_scaleY != 1.f || m_rotation != 0.f)
            return false;
        const Point anchor = getAnchorPointInPoints();
        Point pos = m_position;
        if (m_ignoreAnchorPointForPosition)
            pos += anchor;
        return -anchor.x + pos.x == 0.f && -anchor.y + pos.y == 0.f;
    }
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the origin.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    // The touch's location (design coordinates, y up) in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // Content rectangle in the parent's space.
    Rect boundingBox() const;

    // ---- life cycle ----------------------------------------------------------
    // Entering the running scene: marks running, resumes callbacks and actions,
    // then enters the children in order.
    virtual void onEnter();
    // After onEnter, once the node is fully on stage; forwarded to the children.
    virtual void onEnterTransitionDidFinish();
    // Leaving the running scene: exits the children in order, then pauses
    // callbacks and actions and marks not running.
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- drawing -------------------------------------------------------------
    // Visits children with z < 0, draws itself, then the rest; nothing when hidden.
    virtual void visit();
    // Draws this node alone (nothing here).
    virtual void draw();

    // ---- actions -------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // ---- scheduling (paused while the node is not running) ---------------------
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector, float interval = 0.f, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0.f);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.f,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.f);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();

    // Asks for a node's memory ahead of its visit, in steps some work apart: first its
    // head (where its size for the second step is kept), then the whole of it.
    static void prefetchHead(const Node* node)
    {
        __builtin_prefetch(node);
        __builtin_prefetch(&node->m_prefetchBytes);
    }
    static void prefetchWhole(const Node* node) { prefetchRange(node, node->m_prefetchBytes); }
    // Asks for `bytes` of memory from `at` on.
    static void prefetchRange(const void* at, std::size_t bytes)
    {
        const char* from = static_cast<const char*>(at);
#pragma GCC unroll 4
        for (std::size_t offset = 0; offset < bytes; offset += 64)
            __builtin_prefetch(from + offset);
    }
    // The third step, once the node's own memory has come: asks for the memory its visit
    // or update reaches through its own pointers (parts kept in allocations of their own).
    // Nothing here.
    virtual void prefetchParts() const {}
    // A walk over `count` nodes (at(k) gives the k-th, or null) asks, at its i-th, for the
    // memory of the nodes `whole` on, in the three steps a node apart: the head of the one
    // after, the whole of that one, the parts of the one before. Before the walk its
    // caller asks for the heads of the first whole + 1 and the whole memory of the first
    // `whole` (written at each walk: in a template of their own GCC drops those loops).
    template <class At>
    static void prefetchWalkAhead(std::size_t i, std::size_t count, std::size_t whole, At at)
    {
        if (i + whole + 1 < count)
            if (const auto* node = at(i + whole + 1))
                prefetchHead(node);
        if (i + whole < count)
            if (const auto* node = at(i + whole))
                prefetchWhole(node);
        if (i + whole - 1 < count)
            if (const auto* node = at(i + whole - 1))
                node->prefetchParts();
    }

protected:
    // The bytes of this object its visit reads, asked for while the siblings before it are
    // visited: a subclass whose draw or update reads its own fields gives its size (at
    // most 1280 bytes are asked for).
    void setPrefetchSize(std::size_t bytes) { m_prefetchBytes = uint16_t(bytes < 1280 ? bytes : 1280); }

    // Visits a child from visit(), or keeps it for the later pass it belongs to.
    static void visitChild(Node* child);
    void sortAllChildren() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderDirty = false;
    uint16_t m_prefetchBytes = sizeof(Node);
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    unsigned long m_orderOfArrival = 0;
    void* m_userData = nullptr;

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;
    bool m_drawSelf = true;
    bool m_drawnLater = false;
    bool m_gathersLater = false;
    bool m_running = false;
};

}  // namespace eng
