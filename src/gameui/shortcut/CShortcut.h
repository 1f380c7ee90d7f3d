// The skill wheel of handle mode 1: a ring of twelve shortcut items (one per
// bar slot) in the bottom-right corner, of which the upper-left part shows,
// a middle item for the common attack and a special item for the seven-star
// skill. A finger turns the ring; after release it coasts, slows down and
// snaps so that one item rests level with the ring's centre. A tap on an
// item whose cool-down has run out hands its setting to the listener.
#pragma once

#include "UI/UI.h"

class CShortcutItem;
class CShortcutListener;
struct ShortData;

namespace eng {
class Event;
class Touch;
}  // namespace eng

class CShortcut : public UI {
public:
    static constexpr int kRingItems = 12;
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 420;
    // The spacing of the ring items (30 degrees).
    static constexpr float kSpacing = 0.5235987f;
    // Speed lost per coasting frame, snap turn per frame, fastest throw.
    static constexpr float kCoastLoss = 0.01f;
    static constexpr float kSnapStep = 0.015f;
    static constexpr float kMaxSpeed = 0.2f;

    CShortcut();
    ~CShortcut() override;

    // A new wheel, laid out by init(); the parent that adds it owns it.
    static CShortcut* create();

    void update(float dt) override;
    void draw() override;
    void visit() override;
    bool init() override;
    void OnEvent(TEventType kind, eng::Touch* touch) override;
    using UI::getTouchUI;
    UI* getTouchUI(int x, int y, eng::Touch* touch) override;
    bool isInClipRect(eng::Touch*) override { return true; }
    virtual bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void ccTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void ccTouchEnded(eng::Touch* touch, eng::Event* event);

    void setListener(CShortcutListener* listener) { m_listener = listener; }
    // Ring item i shows bar slot i, the middle item the common attack, the
    // special item the seven-star skill (only while its id is not 0).
    void initSetting(bool force);
    void updateSetting(bool force) { initSetting(force); }

    // Whether a new touch belongs to the wheel; kept for isBegining.
    bool isCanBegin(eng::Touch* touch);
    bool isBegining() const { return m_touchOwned; }

    void OnClick_Shortcut(CShortcutItem* item);
    // The item under a screen point (y up), or null.
    CShortcutItem* checkSelect(const eng::Point& point);
    void rotate(float delta);
    void autoRotate();
    void modifyRotate();

    CShortcutItem* getRingItem(int slot) const { return slot >= 0 && slot < kRingItems ? m_ringItems[slot] : nullptr; }
    CShortcutItem* getMiddleItem() const { return m_middleItem; }
    CShortcutItem* getSpecialItem() const { return m_specialItem; }
    float getAngle() const { return m_angle; }
    float getVelocity() const { return m_velocity; }
    float getSnapAngle() const { return m_snapAngle; }
    bool isMoved() const { return m_moved; }
    bool isCoasting() const { return m_coasting; }
    bool isSnapping() const { return m_snapping; }
    const eng::Point& getDragDistance() const { return m_dragDistance; }
    eng::Point getRingCentre() const { return eng::Point(float(kWidth / 2), float(kHeight / 2)); }

private:
    // The middle of the wheel's rectangle on the screen.
    eng::Point screenCentre() const;

    CShortcutItem* m_ringItems[kRingItems] = {};
    CShortcutItem* m_middleItem = nullptr;
    CShortcutItem* m_specialItem = nullptr;
    CShortcutItem* m_items[kRingItems + 2] = {};
    float m_angle;
    CShortcutListener* m_listener = nullptr;
    float m_velocity = 0.f;
    float m_snapAngle = 0.f;
    bool m_moved = false;
    bool m_coasting = false;
    bool m_snapping = false;
    eng::Point m_dragDistance;
    CShortcutItem* m_pressed = nullptr;
    bool m_touchOwned = false;
};
