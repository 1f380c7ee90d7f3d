/*
 * Turns a ring of items under a finger, lets it run on after release and brings it to rest. init()
 * must come first, because turning, hit-testing and updating need the items it creates. The touch
 * handlers leave a velocity and a coasting flag for update(), which runs autoRotate() until the
 * speed is spent and then modifyRotate() for the last small turn. Finger, coasting and snapping
 * all move the ring through rotate(). A tap goes from checkSelect() through OnClick_Shortcut() to
 * the listener.
 */
#include "gameui/shortcut/CShortcut.h"

#include <cfloat>
#include <cmath>

#include "UI/UIManager.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/shortcut/CShortcutItem.h"

namespace {

// Angles, speeds and offsets no larger than this count as zero.
constexpr float kEpsilon = FLT_EPSILON;
constexpr double kPi = 3.14159265358979323846;

// The signed angle from one direction to another, counter-clockwise positive.
float signedAngle(const eng::Point& from, const eng::Point& to)
{
    // Cross and dot product both scale with the two lengths, so the vectors need no normalising.
    // From (1, 0) to (0, 1) gives cross 1, dot 0 and an angle of pi/2.
    const double cross = double(from.x) * to.y - double(from.y) * to.x;
    const double dot = double(from.x) * to.x + double(from.y) * to.y;
    return float(std::atan2(cross, dot));
}

}  // namespace

// At pi, ring item 0 starts at the left of the centre, in the part that shows.
CShortcut::CShortcut() : m_angle(float(kPi)) {}
CShortcut::~CShortcut() = default;

CShortcut* CShortcut::create()
{
    auto* wheel = new CShortcut();
    wheel->autorelease();
    wheel->init();
    return wheel;
}

bool CShortcut::init()
{
    UI::init();
    setContentSize(eng::Size(float(kWidth), float(kHeight)));
    setAnchorPoint(eng::Point(0.f, 0.f));
    setIgnoreTouch(true);
    setSize(kWidth, kHeight);

    for (CShortcutItem*& item : m_ringItems) {
        item = CShortcutItem::create();
        addChild(item);
    }
    m_middleItem = CShortcutItem::create();
    addChild(m_middleItem);
    m_specialItem = CShortcutItem::create();
    addChild(m_specialItem);
    const int mw = m_middleItem->getWidth(), mh = m_middleItem->getHeight();
    m_middleItem->setPosition(float(kWidth / 2 - mw / 2 - 30), float(kHeight / 2 - mh / 2 + 5));
    const int sw = m_specialItem->getWidth(), sh = m_specialItem->getHeight();
    // The special item lies wholly left of the wheel's rectangle, so isCanBegin() has to test it
    // apart from the disc.
    m_specialItem->setPosition(float(-sw - 10), float(kHeight / 2 + sh / 2 + 20));

    // The order matters: checkSelect() returns the first hit, so the middle item wins over ring
    // items, and update() counts on index 0 being the middle item.
    m_items[0] = m_middleItem;
    for (int i = 0; i < kRingItems; ++i)
        m_items[1 + i] = m_ringItems[i];
    m_items[kRingItems + 1] = m_specialItem;

    const int w = m_ringItems[0]->getWidth(), h = m_ringItems[0]->getHeight();
    const float screenWidth = eng::Director::getInstance()->getWinSize().width;
    // This puts the ring's centre at x = screen width - w + 20 and y = h, close to the corner.
    setPosition(float(int(screenWidth) - kWidth / 2 - w + 20), float(-kHeight / 2 + h));
    SetClip(
        eng::Rect(float(-kWidth / 2), float(kHeight / 2 - w / 2), float(kWidth + w / 2), float(kHeight / 2 + w / 2)));
    rotate(0.f);
    return true;
}

void CShortcut::initSetting(bool force)
{
    CShortPage* bar = CShortPage::instance();
    ShortData* slots = bar->getSetting();
    for (int i = 0; i < kRingItems; ++i) {
        m_ringItems[i]->setSetting(&slots[i], force);
        m_ringItems[i]->setMask(true);
    }
    m_middleItem->setSetting(bar->getMiddleSetting(), force);
    if (bar->getSpecialSetting()->id != 0)
        m_specialItem->setSetting(bar->getSpecialSetting(), force);
}

// ---- frame ------------------------------------------------------------------------------

void CShortcut::update(float dt)
{
    // When autoRotate() ends the coasting it sets m_snapping, so the first snap step follows in
    // the same frame.
    if (m_coasting)
        autoRotate();
    if (m_snapping)
        modifyRotate();
    for (int i = kRingItems + 1; i >= 1; --i)
        m_items[i]->update(dt);
}

void CShortcut::draw() { UI::draw(); }

void CShortcut::visit() { UI::visit(); }

// ---- ring motion ------------------------------------------------------------------------

void CShortcut::rotate(float delta)
{
    // The radius is 210 less half an item's height, which keeps the items inside the wheel's edge:
    // a height of 80 gives 170.
    const double radius = double(kWidth + kHeight) / 4.0 - double(m_ringItems[0]->getContentSize().height) / 2.0;
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    m_angle += delta;
    double a = m_angle;
    // Counting down puts item i at m_angle + (12 - i) * 30 degrees. With m_angle at pi, item 0
    // comes out a full turn on, at the left, item 1 at 150 degrees and item 3 at the top.
    for (int i = kRingItems - 1; i >= 0; --i) {
        a += double(kSpacing);
        CShortcutItem* item = m_ringItems[i];
        const double x = cx + radius * std::cos(a) - item->getWidth() / 2.0;
        const double y = cy + radius * std::sin(a) - item->getHeight() / 2.0;
        item->setPosition(float(x), float(y));
    }
}

void CShortcut::autoRotate()
{
    // Cleared first so that, after the branches, a set flag means the coasting has ended in this
    // very call. Speed is lost per frame, whatever the frame time: 0.05 turns the ring by about
    // 0.04, 0.03, 0.02 and 0.01, then stops.
    m_snapping = false;
    if (m_velocity > kEpsilon) {
        const float next = m_velocity - kCoastLoss;
        if (next > kEpsilon) {
            m_velocity = next;
            rotate(m_velocity);
        } else {
            m_coasting = false;
            m_snapping = true;
        }
    } else if (m_velocity < -kEpsilon) {
        const float next = m_velocity + kCoastLoss;
        if (next < -kEpsilon) {
            m_velocity = next;
            rotate(m_velocity);
        } else {
            m_coasting = false;
            m_snapping = true;
        }
    }
    if (!m_snapping)
        return;
    // Picks the item whose y is nearest to the middle item's, on either side of the ring.
    CShortcutItem* best = m_ringItems[0];
    const float reference = m_middleItem->getPositionY();
    for (int i = 1; i < kRingItems; ++i)
        if (std::fabs(m_ringItems[i]->getPositionY() - reference) < std::fabs(best->getPositionY() - reference))
            best = m_ringItems[i];
    if (std::fabs(best->getPositionY() - reference) < kEpsilon) {
        m_snapping = false;
        return;
    }
    const eng::Size& size = best->getContentSize();
    const eng::Point p = best->getPosition() + eng::Point(size.width / 2.f, size.height / 2.f) - getRingCentre();
    // The item turns to the horizontal on its own side. Items sit in opposite pairs, so the left
    // or the right one of a pair needs the same turn.
    const eng::Point target(p.x > 0.f ? float(kWidth) : -float(kWidth), 0.f);
    m_snapAngle = signedAngle(p, target);
}

void CShortcut::modifyRotate()
{
    if (std::fabs(m_snapAngle) <= kEpsilon) {
        m_snapping = false;
        return;
    }
    if (m_snapAngle > 0.f) {
        // Full steps are taken only while more than one remains; the rest is turned exactly below,
        // so the ring never overshoots. An angle of 0.04 takes turns of 0.015, 0.015 and 0.01.
        if (m_snapAngle - kSnapStep > kEpsilon) {
            m_snapAngle -= kSnapStep;
            rotate(kSnapStep);
            return;
        }
    } else if (m_snapAngle + kSnapStep < -kEpsilon) {
        m_snapAngle += kSnapStep;
        rotate(-kSnapStep);
        return;
    }
    rotate(m_snapAngle);
    m_snapping = false;
    m_snapAngle = 0.f;
}

// ---- touches ----------------------------------------------------------------------------

eng::Point CShortcut::screenCentre() const
{
    const eng::Rect r = getGlobalRect();
    return eng::Point(r.origin.x + r.size.width / 2.f, r.origin.y + r.size.height / 2.f);
}

bool CShortcut::isCanBegin(eng::Touch* touch)
{
    // Cleared before the early return so that isBegining() can't report an earlier touch.
    m_touchOwned = false;
    if (!touch || UIManager::Instance()->getTouchUI(touch))
        return false;
    if (isVisible()) {
        const eng::Point at = touch->getLocation();
        m_touchOwned = at.distance(screenCentre()) <= float(kWidth / 2) ||
                       (m_specialItem->isVisible() && m_specialItem->getGlobalRect().containsPoint(at));
    }
    return m_touchOwned;
}

bool CShortcut::ccTouchBegan(eng::Touch* touch, eng::Event*)
{
    // A new touch stops a ring that is still coasting or snapping.
    m_moved = m_coasting = m_snapping = false;
    m_dragDistance = eng::Point();
    m_pressed = touch ? checkSelect(touch->getLocation()) : nullptr;
    if (m_pressed)
        m_pressed->setSelected(true);
    return true;
}

void CShortcut::ccTouchMoved(eng::Touch* touch, eng::Event*)
{
    // A drag that began on the middle or special item does not turn the ring; one that began on a
    // ring item or between items does.
    if (!touch || (m_pressed && (m_pressed == m_middleItem || m_pressed == m_specialItem)))
        return;
    m_moved = true;
    const eng::Point centre = screenCentre();
    const eng::Point from = touch->getPreviousLocation() - centre;
    const eng::Point to = touch->getLocation() - centre;
    // The velocity is the angle of the latest move alone, so the ring is thrown at the speed it
    // had at release.
    m_velocity = signedAngle(from, to);
    rotate(m_velocity);
    m_dragDistance += touch->getDelta();
}

void CShortcut::ccTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (m_moved) {
        m_velocity = std::fmax(-kMaxSpeed, std::fmin(kMaxSpeed, m_velocity));
        m_coasting = true;
    }
    CShortcutItem* pressed = m_pressed;
    m_pressed = nullptr;
    if (!pressed)
        return;
    // A turned item follows the finger and would still be found under it, so the drag distance is
    // what tells a turn from a tap. It is the net shift, not the path length.
    if (touch && m_dragDistance.length() < float(pressed->getWidth() / 2) &&
        checkSelect(touch->getLocation()) == pressed)
        OnClick_Shortcut(pressed);
    pressed->setSelected(false);
}

void CShortcut::OnEvent(TEventType kind, eng::Touch* touch)
{
    switch (kind) {
    case TE_TOUCH_DOWN: ccTouchBegan(touch, nullptr); break;
    case TE_DRAG: ccTouchMoved(touch, nullptr); break;
    case TE_CLICK: ccTouchEnded(touch, nullptr); break;
    default: break;
    }
}

UI* CShortcut::getTouchUI(int, int, eng::Touch* touch)
{
    if (!touch || !isVisible())
        return nullptr;
    // Only the disc takes touches; the corners of the square let them through.
    return touch->getLocation().distance(screenCentre()) <= float(kWidth / 2) ? this : nullptr;
}

void CShortcut::OnClick_Shortcut(CShortcutItem* item)
{
    if (!m_listener || !item || !item->getSetting())
        return;
    // A remainder of up to 0.1 already counts as run out.
    if (item->getCoolDownPercent() <= 0.1f)
        m_listener->onSelect(item->getSetting());
}

CShortcutItem* CShortcut::checkSelect(const eng::Point& point)
{
    for (CShortcutItem* item : m_items) {
        eng::Rect r = item->getGlobalRect();
        if (item == m_middleItem || item == m_specialItem) {
            const float w = r.size.width, h = r.size.height;
            // The target grows by a full height downwards, a fifth of it upwards and a full width
            // to the right. With h = 100 and y = 300 it spans 200 to 420.
            r.origin.y -= h;
            r.size.height += 1.2f * h;
            r.size.width += w;
        }
        if (r.containsPoint(point))
            return item;
    }
    return nullptr;
}
