// The panel open/close registry: slides, fades and scaling of registered
// panels, exclusive panels and the edge cases of its frame step.
#include <gtest/gtest.h>

#include "UI/UIEditNew.h"
#include "UITestSupport.h"

using namespace uitest;

namespace {

// Drives the registry by hand: panels are placed under the UI root, registered with their
// direction flags, opened or closed, and then moved by Update() with frame times the test chooses.
// No real time passes, so positions, fades and scales can be compared with computed numbers.
class PanelTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        registry = CMainUIOpenCloseHandle::instance();
        // The registry is shared by the tests; emptying it makes the record counts start from 0.
        registry->UnInit();
    }
    // A panel at (100, 100), registered with the flags.
    UI* panel(const std::string& name, int flags, bool exclusive, bool visible = false)
    {
        UI* p = element(UIManager::uiRoot(), name, 100, 100, 50, 50);
        UIManager::Instance()->GetUIMap()[name] = p;
        // Must come before AddHandleUI, which takes the open state of the record from the panel's
        // visibility.
        p->setVisible(visible);
        registry->AddHandleUI(p, flags, exclusive);
        return p;
    }
    // Advances in steps of a sixtieth of a second unless told otherwise, so run(0.5f) makes about
    // 30 updates.
    void run(float seconds, float step = 1.f / 60.f)
    {
        for (float t = 0.f; t < seconds; t += step)
            registry->Update(step);
    }
    CMainUIOpenCloseHandle* registry = nullptr;
};

}  // namespace

TEST_F(PanelTest, RegistrationTakesThePositionAndVisibility)
{
    UI* shown = panel("Shown", 2, true, true);
    UIHandleData* h = registry->getUIHandleData(shown);
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(h->m_bOpen) << "registered while shown: open";
    EXPECT_EQ(eng::Point(100, 100), h->m_restPos);
    // Flag 2 slides along y in the negative direction by the default distance of 100, so the
    // hidden place is 100 - 100 = 0.
    EXPECT_EQ(eng::Point(100, 0), h->m_hiddenPos);
    EXPECT_EQ(eng::Point(0, -1), h->m_direction);
    // A panel registered while shown starts with the end values of an opening, full fade and full
    // scale.
    EXPECT_EQ(254, h->m_fade);
    EXPECT_FLOAT_EQ(1.f, h->m_scale);
    EXPECT_FLOAT_EQ(800.f, h->m_speed);
    EXPECT_TRUE(h->m_bExclusive);
    registry->AddHandleUI(nullptr, 2, false);
    EXPECT_EQ(1u, registry->size());
    registry->AddHandleUI(shown, 4, false);
    EXPECT_EQ(1u, registry->size()) << "registered twice: one record";
    EXPECT_EQ(2, registry->getUIHandleData(shown)->m_directionFlags) << "the first registration stays";
    registry->DelHandleUI(shown);
    EXPECT_EQ(nullptr, registry->getUIHandleData(shown)) << "one removal is enough";
    // Removing a panel that has no record must do nothing.
    registry->DelHandleUI(shown);
}

TEST_F(PanelTest, APanelRegisteredAgainWhileClosedStillOpens)
{
    // A screen that loads again registers its root again while it is hidden.
    UI* p = panel("P", 2, true);
    // The record from the first call is kept, including its closed state, so OpenUI below still
    // has something to open.
    registry->AddHandleUI(p, 2, true);
    registry->OpenUI(p);
    run(1.f);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(eng::Point(100, 100), p->getPosition());
    EXPECT_FLOAT_EQ(1.f, p->getScale());
    registry->CloseUI(p);
    run(1.f);
    EXPECT_FALSE(p->isVisible());
}

TEST_F(PanelTest, DirectionFlagsGiveTheHiddenPosition)
{
    // Flags 1 and 2 move the hidden place by +100 and -100 in y, 4 and 8 by -100 and +100 in x.
    // When both flags of an axis are set the lower one wins: 3 acts like 1, and 12 like 4. With 0
    // the hidden place is the rest position.
    const struct {
        int flags;
        eng::Point hidden, direction;
    } cases[] = {
        {1, {100, 200}, {0, 1}}, {2, {100, 0}, {0, -1}},  {4, {0, 100}, {-1, 0}},  {8, {200, 100}, {1, 0}},
        {0, {100, 100}, {0, 0}}, {3, {100, 200}, {0, 1}}, {12, {0, 100}, {-1, 0}},
    };
    for (const auto& c : cases) {
        UI* p = panel("P" + std::to_string(c.flags), c.flags, false);
        UIHandleData* h = registry->getUIHandleData(p);
        EXPECT_EQ(c.hidden, h->m_hiddenPos) << c.flags;
        EXPECT_EQ(c.direction, h->m_direction) << c.flags;
    }
    UI* p = panel("Moved", 2, false);
    // The new distance counts from the rest position: 100 - 40 = 60.
    registry->SetMoveDis(p, 40);
    EXPECT_EQ(eng::Point(100, 60), registry->getUIHandleData(p)->m_hiddenPos);
    // The distance of 40 is kept, so x becomes 100 + 40 = 140, while y keeps the 60 of the earlier
    // direction.
    registry->SetHanleState(p, 8);
    EXPECT_EQ(eng::Point(140, 60), registry->getUIHandleData(p)->m_hiddenPos) << "only the slide axis is written";
    registry->SetMoveSpeed(p, 100);
    registry->SetMoveAddSpeed(p, 5);
    EXPECT_FLOAT_EQ(100.f, registry->getUIHandleData(p)->m_startSpeed);
    EXPECT_FLOAT_EQ(5.f, registry->getUIHandleData(p)->m_addSpeed);
    // For a panel without a record the setters do nothing, and they do not create one.
    UI* stranger = element(UIManager::uiRoot(), "Stranger", 0, 0, 1, 1);
    registry->SetMoveDis(stranger, 1);
    registry->SetHanleState(stranger, 1);
    EXPECT_EQ(nullptr, registry->getUIHandleData(stranger));
}

TEST_F(PanelTest, OpeningSlidesFadesAndGrowsIntoPlace)
{
    UI* p = panel("P", 2, false);
    registry->OpenUI(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(eng::Point(100, 0), p->getPosition()) << "starts at the hidden position";
    EXPECT_EQ(0, p->getColor().a);
    UIHandleData* h = registry->getUIHandleData(p);
    EXPECT_FLOAT_EQ(0.001f, h->m_scale);
    // In 0.05 seconds the fade grows by 1500 x 0.05 = 75, and the scale by 0.25 from its start of
    // 0.001, which is 5 per second.
    registry->Update(0.05f);
    EXPECT_EQ(75, p->getColor().a) << "1500 per second";
    EXPECT_FLOAT_EQ(0.251f, p->getScale());
    EXPECT_GT(p->getPositionY(), 0.f);
    EXPECT_LT(p->getPositionY(), 100.f);
    // Ample time: the fade needs about 0.17 seconds for its 254, and the scale about 0.2 for the
    // rest of its growth.
    run(0.5f);
    EXPECT_EQ(eng::Point(100, 100), p->getPosition());
    EXPECT_EQ(254, p->getColor().a) << "the fade stops at 254";
    EXPECT_FLOAT_EQ(1.f, p->getScale());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p, UIManager::uiRoot()->getChildren().back()) << "brought to the front";
}

TEST_F(PanelTest, OpeningAnOpenPanelRestartsNothing)
{
    UI* p = panel("P", 2, false);
    registry->OpenUI(p);
    registry->Update(0.05f);
    const eng::Point at = p->getPosition();
    // A restart would put the panel back at its hidden position with a fade of 0, so the unchanged
    // position and the 75 show that the running slide was left alone.
    registry->OpenUI(p);
    EXPECT_EQ(at, p->getPosition());
    EXPECT_EQ(75, p->getColor().a);
}

TEST_F(PanelTest, ClosingSlidesDownThenHides)
{
    // Built by hand because it has to be visible and in the top stack before it is registered, so
    // that its record starts open.
    auto* panelUI = new UI();
    panelUI->autorelease();
    panelUI->setName("P");
    panelUI->setPosition(100, 100);
    UIManager::uiRoot()->addChild(panelUI);
    UIManager::Instance()->GetUIMap()["P"] = panelUI;
    panelUI->setTopUI(true);
    panelUI->Top();
    registry->AddHandleUI(panelUI, 2, false);
    ASSERT_EQ(1u, UIManager::Instance()->getTopStack().size());

    UI* closed = panel("Closed", 2, false);
    registry->CloseUI(closed);
    EXPECT_FALSE(registry->getUIHandleData(closed)->m_bOpen);
    EXPECT_EQ(eng::Point(100, 100), closed->getPosition()) << "closing a closed panel does nothing";

    // The place in the top stack is given up as soon as closing begins, while the panel itself
    // stays visible for the slide.
    registry->CloseUI(panelUI);
    EXPECT_TRUE(UIManager::Instance()->getTopStack().empty()) << "it lost the top";
    EXPECT_TRUE(panelUI->isVisible()) << "visible until its slide ends";
    EXPECT_EQ(254, panelUI->getColor().a);
    int frames = 0;
    bool passed = false;  // the last step may carry it past the hidden position
    // The limit keeps a panel that never hides from looping forever. The end is noticed in the
    // update after the one that passed y 0; that update sets the exact hidden position and hides
    // the panel.
    while (panelUI->isVisible() && frames < 120) {
        registry->Update(1.f / 60.f);
        EXPECT_LE(panelUI->getPositionY(), 100.f);
        passed = passed || panelUI->getPositionY() < 0.f;
        ++frames;
    }
    EXPECT_TRUE(passed) << "the overshoot of the last step";
    EXPECT_FALSE(panelUI->isVisible());
    EXPECT_EQ(eng::Point(100, 0), panelUI->getPosition()) << "hidden 100 points below";
    // 100 points at 800 a second take 0.125 seconds, 7.5 frames, and one more update hides the
    // panel.
    EXPECT_LT(frames, 12) << "about an eighth of a second";
    // Closing shrinks the panel to a tenth at the least, not to the 0.001 an opening starts from.
    EXPECT_GE(panelUI->getScale(), 0.1f);

    registry->OpenUI(panelUI);
    EXPECT_EQ(eng::Point(100, 0), panelUI->getPosition()) << "reopening starts there";
}

TEST_F(PanelTest, OpeningAnExclusivePanelClosesTheOtherExclusiveOnes)
{
    UI* a = panel("A", 2, true);
    UI* b = panel("B", 4, true);
    UI* c = panel("C", 2, false);
    UI* d = panel("D", 2, true);
    registry->OpenUI(a);
    registry->OpenUI(b);
    EXPECT_FALSE(registry->getUIHandleData(a)->m_bOpen) << "B's opening closed A";
    // No update has run in between, so A is reopened in the middle of its closing, and this closes
    // B in turn. C is not exclusive, so opening it next leaves A open.
    registry->OpenUI(a);
    registry->OpenUI(c);
    run(0.5f);
    EXPECT_TRUE(registry->getUIHandleData(a)->m_bOpen);
    EXPECT_FALSE(registry->getUIHandleData(b)->m_bOpen);
    registry->OpenUI(b);
    EXPECT_FALSE(registry->getUIHandleData(a)->m_bOpen);
    registry->OpenUI(a);
    EXPECT_FALSE(registry->getUIHandleData(b)->m_bOpen);
    EXPECT_TRUE(registry->getUIHandleData(a)->m_bOpen);
    // Two exclusive panels open at once (one registered while shown), then a third.
    UI* e = panel("E", 2, true, true);
    // Registering an open panel closes no other; that is done by OpenUI. So A and E are open
    // together, and opening D has to close both, not just the first it finds.
    ASSERT_TRUE(registry->getUIHandleData(e)->m_bOpen);
    registry->OpenUI(d);
    EXPECT_FALSE(registry->getUIHandleData(a)->m_bOpen);
    EXPECT_FALSE(registry->getUIHandleData(e)->m_bOpen);
    EXPECT_TRUE(registry->getUIHandleData(c)->m_bOpen) << "a non-exclusive panel stays";
    EXPECT_TRUE(registry->getUIHandleData(d)->m_bOpen);
    run(0.5f);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(c->isVisible());
}

TEST_F(PanelTest, AStalledFrameClampsTheFadeAndScale)
{
    UI* p = panel("P", 2, false);
    registry->OpenUI(p);
    // 10 seconds would add 15000 to the fade and 50 to the scale; both stop at their limits within
    // the step. The position may overshoot and is corrected by the next update.
    registry->Update(10.f);
    EXPECT_EQ(254, p->getColor().a);
    EXPECT_FLOAT_EQ(1.f, p->getScale());
    registry->Update(0.01f);
    EXPECT_EQ(eng::Point(100, 100), p->getPosition()) << "the overshoot is put right in the next frame";
    registry->CloseUI(p);
    // Closing has its own limits, 0 for the fade and 0.1 for the scale. The panel is hidden one
    // update later, as with any slide that has passed its end.
    registry->Update(10.f);
    EXPECT_EQ(0, p->getColor().a);
    EXPECT_FLOAT_EQ(0.1f, p->getScale());
    registry->Update(0.01f);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(eng::Point(100, 0), p->getPosition());
}

TEST_F(PanelTest, APanelWithoutDirectionOnlyFadesAndHidesAtOnce)
{
    UI* p = panel("P", 0, false);
    registry->OpenUI(p);
    run(0.3f);
    EXPECT_EQ(eng::Point(100, 100), p->getPosition());
    EXPECT_EQ(254, p->getColor().a);
    registry->CloseUI(p);
    // The slide has no distance to cover, so its end is reached in the first update. The panel
    // hides although one frame takes just 1500 / 60 = 25 off the fade of 254.
    registry->Update(1.f / 60.f);
    EXPECT_FALSE(p->isVisible()) << "at its rest and hidden position at once";
}

TEST_F(PanelTest, OpeningClosesTheTextInputAndHiddenPanelsAreSkipped)
{
    auto* edit = new UIEditNew();
    edit->autorelease();
    edit->setSize(100, 30);
    edit->init();
    UIManager::uiRoot()->addChild(edit);
    // The edit must really hold the input first, or the checks after OpenUI would pass without it
    // having closed anything.
    ASSERT_TRUE(edit->attachWithIME());
    UIManager::Instance()->setTextInputUI(edit);
    UI* p = panel("P", 2, false);
    registry->OpenUI(p);
    EXPECT_EQ(nullptr, UIManager::Instance()->getTextInputUI());
    EXPECT_FALSE(edit->isAttachedWithIME());

    // Hidden directly and not through CloseUI, so the record still counts as open. An update that
    // did not skip it would add 1500 x 0.1 = 150 to the fade, which has been 0 since OpenUI.
    p->setVisible(false);
    const eng::Point at = p->getPosition();
    registry->Update(0.1f);
    EXPECT_EQ(at, p->getPosition()) << "a hidden panel is skipped";
    EXPECT_EQ(0, p->getColor().a);
    registry->UnInit();
    EXPECT_EQ(0u, registry->size());
}
