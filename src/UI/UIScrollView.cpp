/*
 * Scrolls, clips and draws a list of child elements and passes touches on to them. OnEvent moves
 * m_offset with the finger and leaves the last step in m_lastStep; once the finger lifts, update
 * sees that step, lets GetEndPos choose m_target, and from the next frame glides m_offset there.
 * GetScrollMax supplies the limits that dragging, settling and setInitPos rely on, so it has to
 * run after the children change. visit draws the children shifted by m_offset.
 */
#include "UI/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "UI/UIBatchRenderer.h"
#include "UI/UIManager.h"
#include "common/tables/base.h"
#include "engine/Director.h"
#include "engine/RenderBackend.h"
#include "engine/Touch.h"

namespace {

// One axis of the glide: at most `step` toward the target, landing on it.
float updatePos(float target, float offset, float step)
{
    const float d = target - offset;
    // Within 0.1 of the target the offset stays where it is. Otherwise the step is cut to the
    // distance left: from 0 to -25 with step 10 it goes -10, -20, -25.
    if (std::fabs(d) <= 0.1f)
        return offset;
    return offset + (d > 0.f ? 1.f : -1.f) * std::min(step, std::fabs(d));
}

}  // namespace

UIScrollView::UIScrollView() { m_type = UI_TYPE_SCROLLVIEW; }

UIScrollView::~UIScrollView() { setTouchedChild(nullptr); }

void UIScrollView::setTouchedChild(UI* child)
{
    if (child == m_pTouchChild)
        return;
    // Retained before the old one is released; the early return above keeps a repeated child from
    // being counted twice.
    if (child)
        child->retain();
    if (m_pTouchChild)
        m_pTouchChild->release();
    m_pTouchChild = child;
}

// Calls the base version by name, because this class's own getTouchUI returns null.
UI* UIScrollView::childUnder(eng::Touch* touch) { return UI::getTouchUI(int(m_offset.x), int(m_offset.y), touch); }

UI* UIScrollView::getTouchUI(int, int, eng::Touch*) { return nullptr; }

void UIScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Gives up the reference first, so the last touch does not keep a removed child alive.
    setTouchedChild(nullptr);
    UI::removeAllChildrenWithCleanup(cleanup);
}

void UIScrollView::OnEvent(TEventType kind, eng::Touch* touch)
{
    UIManager* manager = UIManager::Instance();
    switch (kind) {
    case TE_TOUCH_DOWN:
        m_bDragging = false;
        // The limits of the content as it is now, so that a first drag follows the finger.
        GetScrollMax();
        manager->setOnlyMessage(this);
        if (UI* child = childUnder(touch)) {
            child->OnEvent(TE_TOUCH_DOWN, touch);
            child->setSelected(true);
            setTouchedChild(child);
        }
        break;
    case TE_DRAG: {
        m_bDragging = true;
        int dx = 0, dy = 0;
        if (touch) {
            dx = int(touch->getLocationInView().x - touch->getPreviousLocationInView().x);
            dy = int(touch->getLocationInView().y - touch->getPreviousLocationInView().y);
        }
        if (m_scrollType & SCROLL_HORIZONTAL) {
            // The test looks at the offset before the step, so a step that crosses the end counts
            // in full and the next ones at 30 %: a move of 10 then shifts the content by 3.
            const bool beyond = m_offset.x > 0.f || m_offset.x < m_limits.x;
            m_lastStep.x = beyond ? float(double(dx) * kOvershootFollow) : float(dx);
            m_offset.x += m_lastStep.x;
        } else {
            m_offset.x = m_lastStep.x = 0.f;
        }
        if (m_scrollType & SCROLL_VERTICAL) {
            const bool beyond = m_offset.y < 0.f || m_offset.y > m_limits.y;
            // View y runs opposite to the offset: a finger going up by 10 gives dy -10 and raises
            // the offset by 10.
            m_lastStep.y = beyond ? float(double(-dy) * kOvershootFollow) : float(-dy);
            m_offset.y += m_lastStep.y;
        } else {
            m_offset.y = m_lastStep.y = 0.f;
        }
        break;
    }
    case TE_CLICK:
        if (m_pTouchChild)
            m_pTouchChild->setSelected(false);
        manager->setOnlyMessage(nullptr);
        if (m_bDragging) {
            // A release that ends a drag stops here, so neither the child nor this element gets a
            // click from it.
            m_bDragging = false;
            GetScrollMax();
            return;
        }
        if (UI* child = childUnder(touch))
            child->OnEvent(TE_CLICK, touch);
        break;
    default: break;
    }
    UI::OnEvent(kind, touch);
}

// The content's right edge and lowest y, plus the margin, give the limits. In a view 300 wide with
// an item ending at 500, right is 510 and the x limit -210; with paging (-210 - 299) / 300 is -1,
// so the limit becomes -300. Content that fits gives a positive x, cut to 0. Without children the
// old limits stay.
void UIScrollView::GetScrollMax()
{
    if (getChildren().empty())
        return;
    int right = 0, bottom = 0;
    for (eng::Node* node : getChildren()) {
        UI* child = dynamic_cast<UI*>(node);
        if (!child || !child->isVisible())
            continue;
        if (float(child->getWidth()) + child->getPositionX() > float(right))
            right = UIFloatToInt(float(child->getWidth()) + child->getPositionX());
        if (child->getPositionY() < float(bottom))
            bottom = UIFloatToInt(child->getPositionY());
    }
    bottom -= m_margin;
    right += m_margin;
    m_limits.x = float(m_width - right);
    m_limits.y = float(-bottom);
    if (m_scrollType & SCROLL_PAGE) {
        // Whole pages: rounded away from zero (x) and up (y).
        if (m_width > 0)
            m_limits.x = float((int(m_limits.x) - m_width + 1) / m_width * m_width);
        if (m_height > 0)
            m_limits.y = float((int(m_limits.y) + m_height - 1) / m_height * m_height);
    }
    if (m_limits.x > 0.f)
        m_limits.x = 0.f;
    if (m_limits.y < 0.f)
        m_limits.y = 0.f;
}

void UIScrollView::GetEndPos()
{
    m_target = m_offset;
    if (m_scrollType & SCROLL_PAGE) {
        if (m_width > 0) {
            // Half a page is added before the whole division, which rounds to the nearest page: at
            // width 300, offset -460 gives (150 + 460) / 300 = 2 and target -600, while -440 gives
            // -300. The limits below have the last word.
            const int p = std::max(int(-m_target.x), 0);
            m_target.x = -float((m_width / 2 + p) / m_width * m_width);
        }
        if (m_height > 0) {
            const int q = int(m_target.y);
            m_target.y = float((m_height / 2 + q) / m_height * m_height);
        }
    }
    if (m_target.x > 0.f)
        m_target.x = 0.f;
    if (m_target.x < m_limits.x)
        m_target.x = m_limits.x;
    if (m_target.y < 0.f)
        m_target.y = 0.f;
    if (m_target.y > m_limits.y)
        m_target.y = m_limits.y;
}

void UIScrollView::setInitPos(const eng::Point& at)
{
    // Limits left from earlier content would clamp the point wrongly, so they are renewed first.
    GetScrollMax();
    eng::Point p = at;
    if (p.x < m_limits.x)
        p.x = m_limits.x;
    if (p.x >= 0.f)
        p.x = 0.f;
    if (p.y > m_limits.y)
        p.y = m_limits.y;
    if (p.y <= 0.f)
        p.y = 0.f;
    m_offset = m_target = p;
}

void UIScrollView::resetEndPos()
{
    GetScrollMax();
    m_offset = eng::Point((m_scrollType & SCROLL_HORIZONTAL) ? m_limits.x : 0.f,
                          (m_scrollType & SCROLL_VERTICAL) ? m_limits.y : 0.f);
    m_target = m_limits = m_offset;
}

void UIScrollView::resetStartPos() { m_offset = m_target = m_limits = eng::Point(); }

void UIScrollView::update(float dt)
{
    UI::update(dt);
    if (m_bDragging)
        return;
    // A leftover drag step means the target is out of date. It is chosen once, the step is
    // cleared, and the glide starts on the next update.
    if (std::fabs(m_lastStep.x) > 0.1f || std::fabs(m_lastStep.y) > 0.1f) {
        GetEndPos();
        m_lastStep = eng::Point();
        return;
    }
    const float step = dt * kGlideSpeed;
    m_offset.x = updatePos(m_target.x, m_offset.x, step);
    m_offset.y = updatePos(m_target.y, m_offset.y, step);
}

void UIScrollView::visit()
{
    if (!isVisible())
        return;
    UIBatchRenderer* renderer = UIBatchRenderer::instance();
    UIManager* manager = UIManager::Instance();
    // Pictures queued so far belong to the old clip, so they go out before it changes.
    renderer->flush();

    const eng::Point origin = convertToWorldSpace(eng::Point(0.f, 0.f));
    const eng::Rect whole = UIScreenRect(eng::Rect(origin.x, origin.y, float(m_width), float(m_height)));
    const float m = float(m_clipInset);
    const eng::Rect inner(whole.origin.x + m, whole.origin.y + m, whole.size.width - 2 * m, whole.size.height - 2 * m);

    // An enclosing clip comes back after the view, for the rest of its subtree.
    const bool outerClip = myIsScissorTestEnabled();
    const eng::Rect outerBox = manager->getScissorRect();
    const eng::Point outerOffset = manager->getScrollOffset();

    eng::RenderBackend* backend = eng::Director::getInstance()->getRenderBackend();
    myGLEnableScissorTest();
    UISetScissorBox(inner);
    manager->setScissorRect(inner);
    if (backend)
        backend->pushTransform(nodeToParentTransform());

    sortAllChildren();
    // A child's visit may change the child list, so the loops run over a copy and hold a reference
    // to each node until the end.
    std::vector<eng::Node*>& children = m_visitList;
    children.assign(getChildren().begin(), getChildren().end());
    for (eng::Node* node : children) {
        node->retain();
        if (UI* child = dynamic_cast<UI*>(node))
            child->setSelected(child->getTag() == m_selectTag);
    }
    // Children with a negative z order are drawn before the view itself and without the scroll
    // shift; the rest follow the offset.
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        children[i]->visit();
    UISetScissorBox(whole);
    if (isDrawSelf())
        draw();
    renderer->flush();
    if (i < children.size()) {
        if (backend)
            backend->pushTransform(eng::AffineTransform::translation(m_offset.x, m_offset.y));
        manager->setScrollOffset(m_offset);
        UISetScissorBox(inner);
        for (; i < children.size(); ++i) {
            children[i]->visit();
            renderer->flush();
        }
        if (backend)
            backend->popTransform();
    }
    for (eng::Node* node : children)
        node->release();
    children.clear();

    if (backend)
        backend->popTransform();
    manager->setScrollOffset(outerOffset);
    if (outerClip) {
        manager->setScissorRect(outerBox);
        UISetScissorBox(outerBox);
    } else {
        myGLDisableScissorTest();
    }
}
