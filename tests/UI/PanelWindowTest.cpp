// Windows opened the standard way: loaded hidden and registered with the
// panels as each setup asks, a layout that does not load, and the wiring of
// the close button.
#include <gtest/gtest.h>

#include <string>

#include "UI/PanelWindow.h"
#include "UITestSupport.h"

using namespace uitest;

namespace {

// Loads windows through loadPanelWindow and compares what the panel handler, the window and its
// close button hold with the setup that was asked for. The panel handler is a singleton shared by
// the tests, so SetUp and forget() empty it, and forget() also waits until the window itself is
// gone. Table-driven cases call forget() before each load. slideIn() has to follow OpenUI, and a
// button's position is read only after it, since the window moves until then.
class PanelWindowTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        panels = CMainUIOpenCloseHandle::instance();
        panels->UnInit();
    }
    bool onTopStack(UI* window) const
    {
        for (UI* w : UIManager::Instance()->getTopStack())
            if (w == window)
                return true;
        return false;
    }
    // Steps the panels until the window rests where it was registered, whole and opaque.
    void slideIn(UI* window)
    {
        UIHandleData* h = panels->getUIHandleData(window);
        ASSERT_NE(nullptr, h);
        auto settled = [&] {
            // The position is compared exactly, so the slide has to end on the rest position
            // itself and not just near it.
            return window->getPosition() == h->m_restPos && window->getScale() == 1.f &&
                   h->m_fade == CMainUIOpenCloseHandle::kMaxFade;
        };
        // At most 600 steps of 1/60 second, ten seconds of sliding, so a window that never rests
        // fails the test instead of hanging it.
        for (int step = 0; step < 600 && !settled(); ++step)
            panels->Update(1.f / 60.f);
        ASSERT_TRUE(settled()) << "the slide never settled";
    }
    // Takes the test's window out, so that the next case loads it afresh.
    void forget(const char* layout)
    {
        UIManager::Instance()->removeUI(layout);
        // Removal may take some frames, so this steps up to 60 of them. If no such window is
        // loaded, the loop ends at once, as in the first case of a table.
        for (int step = 0; step < 60 && UIManager::Instance()->findUI(layout); ++step)
            frame();
        ASSERT_EQ(nullptr, UIManager::Instance()->findUI(layout));
        panels->UnInit();
    }
    CMainUIOpenCloseHandle* panels = nullptr;
};

}  // namespace

TEST_F(PanelWindowTest, LoadsTheWindowAsTheSetupAsks)
{
    // Each case names just the fields it changes; the others keep the defaults of PanelSetup, and
    // the checks read the expected values from the setup itself.
    const struct {
        const char* label;
        PanelSetup setup;
    } cases[] = {
        {"defaults", {}},
        {"left, exclusive", {.direction = UI_HANDLE_LEFT, .exclusive = true}},
        {"sharing touches", {.monopolize = false}},
        {"slid in at once", {.exclusive = true, .open = true}},
        {"not a top window", {.top = false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        forget("Dialog.ui");
        UI* window = loadPanelWindow("Dialog.ui", c.setup);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(window, UIManager::Instance()->findUI("Dialog.ui"));
        EXPECT_EQ(c.setup.monopolize, window->isMonopolizeTouch());
        EXPECT_EQ(c.setup.top, window->isTopUI());
        UIHandleData* h = panels->getUIHandleData(window);
        ASSERT_NE(nullptr, h);
        // Exactly one, because forget() has emptied the panels.
        EXPECT_EQ(1u, panels->size());
        EXPECT_EQ(c.setup.direction, h->m_directionFlags);
        EXPECT_EQ(c.setup.exclusive, h->m_bExclusive);
        EXPECT_EQ(c.setup.open, h->m_bOpen);
        EXPECT_EQ(c.setup.open, window->isVisible());
        // Being a top window is not enough: it must also be open to stand on the stack.
        EXPECT_EQ(c.setup.open && c.setup.top, onTopStack(window)) << "a hidden window is not the top one";
        // Registered hidden: it rests where the layout placed it and slides in from below or beside.
        EXPECT_EQ(eng::Point(float(kWidth / 2), float(kHeight / 2)), h->m_restPos);
        EXPECT_NE(h->m_restPos, h->m_hiddenPos);
        if (c.setup.open) {
            // No panel update has run since the load, so the window has not moved yet.
            EXPECT_EQ(h->m_hiddenPos, window->getPosition()) << "the slide starts at the hidden position";
        }
        // Called in each case, also for the window that is already open: either way it must come
        // to rest visible.
        panels->OpenUI(window);
        slideIn(window);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(PanelWindowTest, AMissingLayoutGivesNullAfterItsLogLine)
{
    // The log field becomes the start of the line: "dialog" gives "dialog: Missing.ui cannot be
    // loaded".
    EXPECT_EQ(nullptr, loadPanelWindow("Missing.ui", {.log = "dialog", .open = true}));
    EXPECT_EQ(1, logCount("dialog: Missing.ui cannot be loaded"));
    EXPECT_EQ(nullptr, loadPanelWindow("Unnamed.ui"));
    // Still the one line from the first load; the second, without a log name, added none.
    EXPECT_EQ(1, logCount("cannot be loaded")) << "no line without a name";
    EXPECT_EQ(nullptr, preparePanelWindow(nullptr, {.open = true}));
    EXPECT_EQ(0u, panels->size()) << "nothing registered";
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI("Missing.ui"));
}

TEST_F(PanelWindowTest, TheCloseButtonGetsItsHandlerAndSound)
{
    // Static, so the pointer kept with the button's event stays valid beyond this test's scope.
    static char data[] = "closed";
    // The layout gives the button the button sound, played, and the plain element the select sound, silent.
    const struct {
        const char* label;
        PanelCloseButton close;
        int sound;
        bool plays;
    } cases[] = {
        {"button as laid out", {.name = "Close", .fun = record, .data = data}, UI_EFFECT_BUTTON, true},
        {"button, close sound",
         {.name = "Close", .fun = record, .data = data, .sound = UI_EFFECT_CLOSE},
         UI_EFFECT_CLOSE,
         true},
        {"plain, on the press",
         {.name = "Corner", .fun = record, .data = data, .on = TE_TOUCH_DOWN},
         UI_EFFECT_SELECT,
         false},
        {"plain, close sound played",
         {.name = "Corner", .fun = record, .data = data, .sound = UI_EFFECT_CLOSE, .playSound = true},
         UI_EFFECT_CLOSE,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        forget("Dialog.ui");
        calls().clear();
        UI* window = loadPanelWindow("Dialog.ui", {.close = c.close});
        ASSERT_NE(nullptr, window);
        UI* button = window->findUI(c.close.name);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(c.sound, button->getUIEffectType());
        EXPECT_EQ(c.plays, button->isPlayEffect());
        // The event kind the case did not ask for, which must have no handler.
        const TEventType other = c.close.on == TE_CLICK ? TE_TOUCH_DOWN : TE_CLICK;
        EXPECT_EQ(nullptr, button->getEvent(other).fun) << "one event kind only";
        for (const char* name : {"Close", "Corner"}) {
            if (UI* e = window->findUI(name); e != button) {
                EXPECT_EQ(nullptr, e->getEvent(TE_CLICK).fun) << name << " is left alone";
            }
        }

        // A tap on the shown button runs the handler in the next frame.
        panels->OpenUI(window);
        slideIn(window);
        const eng::Point p = button->getRealPos();
        // A tap both presses and releases, so it serves the cases on TE_TOUCH_DOWN as well as
        // those on TE_CLICK.
        tap(p.x + 10, p.y + 10);
        frame();
        // One entry, the element's name and the data text, as in "Close:closed": the handler ran
        // once and got its own data.
        EXPECT_EQ(std::vector<std::string>{c.close.name + std::string(":closed")}, calls());
    }
}

TEST_F(PanelWindowTest, AWindowWithoutTheNamedButtonIsLeftAsItIs)
{
    // A missing button does not fail the load; handler and sound are simply given to no element.
    UI* window = loadPanelWindow("Dialog.ui", {.close = {.name = "Absent", .fun = record, .sound = UI_EFFECT_CLOSE}});
    ASSERT_NE(nullptr, window);
    for (const char* name : {"Close", "Corner"}) {
        UI* e = window->findUI(name);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(nullptr, e->getEvent(TE_CLICK).fun) << name;
        EXPECT_NE(UI_EFFECT_CLOSE, e->getUIEffectType()) << name;
    }
    // Without a name nothing is looked up.
    forget("Dialog.ui");
    // The handler and sound are set but no name is, and neither element takes the sound.
    window = loadPanelWindow("Dialog.ui", {.close = {.fun = record, .sound = UI_EFFECT_CLOSE}});
    ASSERT_NE(nullptr, window);
    for (const char* name : {"Close", "Corner"})
        EXPECT_NE(UI_EFFECT_CLOSE, window->findUI(name)->getUIEffectType()) << name;
}
