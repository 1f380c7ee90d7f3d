// A desktop window's events as the engine receives them: touches in frame
// pixels through the director's touch dispatcher (the Ctrl pinch as a second
// touch), the back, menu and direction keys through its keypad dispatcher,
// typed text through the engine's input method. No display is needed: the
// events are made here as SDL would deliver them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/InputMethod.h"
#include "engine/KeypadDispatcher.h"
#include "engine/NullGLView.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"
#include "host/WindowInput.h"

namespace {

using host::WindowInput;
using Result = WindowInput::Result;

// Every touch report, with each touch's id and location in design units (y down).
struct TouchProbe : eng::TouchDelegate {
    void ccTouchesBegan(eng::TouchSet* s, eng::Event*) override { note("began", s); }
    void ccTouchesMoved(eng::TouchSet* s, eng::Event*) override { note("moved", s); }
    void ccTouchesEnded(eng::TouchSet* s, eng::Event*) override { note("ended", s); }
    void ccTouchesCancelled(eng::TouchSet* s, eng::Event*) override { note("cancelled", s); }
    // Writes one line for a whole report, so two touches that arrive in one call share a line, in
    // the set's own order. Coordinates are rounded to the nearest unit: frame x 740 is 657.8
    // design units and appears as 658.
    void note(const char* phase, eng::TouchSet* s)
    {
        std::ostringstream line;
        line << phase;
        for (eng::Touch* t : *s) {
            const eng::Point p = t->getLocationInView();
            line << " " << t->getID() << "@" << std::lround(p.x) << "," << std::lround(p.y);
        }
        journal.push_back(line.str());
    }
    // Lines pile up over the whole test in the order the reports came, so one comparison checks
    // order, count and places together. A test that wants a fresh start clears it itself.
    std::vector<std::string> journal;
};

struct KeyProbe : eng::KeypadDelegate {
    void keyBackClicked() override { journal.push_back("back"); }
    void keyMenuClicked() override { journal.push_back("menu"); }
    // The direction is written as its number, one bit for each key: left 1, right 2, up 4, down 8.
    void keyDirectionClicked(eng::eDirection d) override { journal.push_back("down" + std::to_string(d)); }
    void keyDirectionReleased(eng::eDirection d) override { journal.push_back("up" + std::to_string(d)); }
    std::vector<std::string> journal;
};

// A text-input field: what the input method hands it.
struct TextProbe : eng::InputMethodClient {
    // The text is built from pointer and length together, so it does not depend on a terminator.
    // The plus sign tells an insertion from the minus of a deletion.
    void insertText(const char* text, size_t length) override { journal.push_back("+" + std::string(text, length)); }
    void deleteBackward() override { journal.push_back("-"); }
    std::vector<std::string> journal;
};

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// The event's button mask stays zero, so whether a motion belongs to a touch has to follow from
// the presses handled before it.
SDL_Event motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// The event's own modifier field stays zero; the tests hold Ctrl through SDL's global modifier
// state instead.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event typed(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copying one byte less than the field holds leaves the last zero of the cleared event in
    // place, so the text stays terminated; longer text would be cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// A 1280 x 720 frame with the launch's design resolution (about 1137.8 x 640,
// show-all): 1.125 frame pixels per design unit.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The director is one object for the whole process, so it is reset before this test's view
        // and probes are attached to it.
        eng::Director* director = eng::Director::getInstance();
        director->reset();
        view.setFrameSize(1280, 720);
        view.setDesignResolutionSize(640.f * 1280.f / 720.f, 640.f, eng::ResolutionPolicy::ShowAll);
        director->setOpenGLView(&view);
        director->getTouchDispatcher()->addStandardDelegate(&touches, 0);
        director->getKeypadDispatcher()->addDelegate(&keys);
        // The modifier state is global to SDL, and a Ctrl left over from elsewhere would turn
        // single touches into pinches.
        SDL_SetModState(KMOD_NONE);
    }
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        eng::InputMethod::instance().reset();
        // The dispatchers were given the addresses of fixture members, so both probes are taken
        // out before the fixture is destroyed. The key test has already removed its own probe by
        // then, and the removal simply runs a second time.
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(&touches);
        eng::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&keys);
        eng::Director::getInstance()->reset();
    }
    using Lines = std::vector<std::string>;

    eng::NullGLView view;
    TouchProbe touches;
    KeyProbe keys;
};

TEST_F(WindowInputTest, TheLeftButtonIsOneTouchInFramePixels)
{
    WindowInput input;
    input.setFrame(1280, 720);
    EXPECT_EQ(Result::None, input.handle(motion(10, 10))) << "moving without the button is no touch";
    // Divided by 1.125, frame (450, 360) becomes the 400,320 expected below.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 450, 360));
    EXPECT_TRUE(input.isTouching());
    input.handle(button(SDL_MOUSEBUTTONDOWN, 460, 360, SDL_BUTTON_RIGHT));  // other buttons do nothing
    // The place differs from the first press on purpose: had this press been taken, a line with
    // another x would show up in the journal.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 470, 360));                    // a second press while down starts nothing
    input.handle(motion(540, 405));
    input.handle(button(SDL_MOUSEBUTTONUP, 540, 405, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.isTouching());
    input.handle(button(SDL_MOUSEBUTTONUP, 1125, 675));
    EXPECT_FALSE(input.isTouching());
    // The touch is over, so neither this motion nor the extra release may add a line.
    input.handle(motion(0, 0));
    input.handle(button(SDL_MOUSEBUTTONUP, 0, 0));
    EXPECT_EQ((Lines{"began 0@400,320", "moved 0@480,360", "ended 0@1000,600"}), touches.journal);
}

TEST_F(WindowInputTest, ControlAddsASecondTouchMirroredThroughTheCentre)
{
    WindowInput input;
    input.setFrame(1280, 720);
    SDL_SetModState(KMOD_LCTRL);
    // Ctrl counts at the moment of the press. The second touch lies at (1280 - x, 720 - y), so
    // both move in opposite directions around the centre (640, 360).
    input.handle(button(SDL_MOUSEBUTTONDOWN, 540, 360));
    SDL_SetModState(KMOD_NONE);  // letting Ctrl go keeps the pinch until the button comes up
    input.handle(motion(450, 270));
    input.handle(button(SDL_MOUSEBUTTONUP, 450, 270));
    // Frame (540, 360) and its mirror (740, 360); (450, 270) and (830, 450).
    EXPECT_EQ((Lines{"began 0@480,320 1@658,320", "moved 0@400,240 1@738,400", "ended 0@400,240 1@738,400"}),
              touches.journal);
    touches.journal.clear();
    // Each press decides afresh whether it is a pinch; the modifier was cleared above, so the
    // earlier pinch leaves nothing behind.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 540, 360));
    input.handle(button(SDL_MOUSEBUTTONUP, 540, 360));
    EXPECT_EQ((Lines{"began 0@480,320", "ended 0@480,320"}), touches.journal) << "without Ctrl, one touch again";
}

TEST_F(WindowInputTest, WindowPointsAreScaledToFramePixelsAndTheLetterboxIsLeftOut)
{
    // A high-density window of 640 x 450 points over a 1280 x 900 frame: the
    // design area is letterboxed, 90 pixels of bars above and below.
    view.setFrameSize(1280, 900);
    WindowInput input;
    input.setFrame(1280, 900, 2.f, 2.f);
    // Point (225, 225) doubles to frame (450, 450); less the 90 pixel bar that is row 360, and
    // 1.125 pixels a unit give 400,320.
    input.handle(button(SDL_MOUSEBUTTONDOWN, 225, 225));
    // Point y 45 is frame row 90, the first row below the upper bar, hence design y 0.
    input.handle(button(SDL_MOUSEBUTTONUP, 0, 45));
    EXPECT_EQ((Lines{"began 0@400,320", "ended 0@0,0"}), touches.journal);
}

TEST_F(WindowInputTest, KeysAreTheBackMenuAndDirectionKeys)
{
    WindowInput input;
    EXPECT_EQ(Result::BackTaken, input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_EQ(Result::None, input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true))) << "a held key repeats nothing";
    EXPECT_EQ(Result::None, input.handle(key(SDL_KEYUP, SDLK_ESCAPE)));
    EXPECT_EQ(Result::MenuKey, input.handle(key(SDL_KEYDOWN, SDLK_F1)));
    input.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    input.handle(key(SDL_KEYDOWN, SDLK_LEFT, true));
    input.handle(key(SDL_KEYDOWN, SDLK_UP));
    // The held directions are a bit mask, here 1 | 4 = 5; the repeated left press changes neither
    // it nor the journal.
    EXPECT_EQ(eng::kDirectionLeft | eng::kDirectionUp, input.heldDirections());
    input.handle(key(SDL_KEYUP, SDLK_LEFT));
    // A release counts only for a direction that is held, so no up2 stands between up1 and down8.
    input.handle(key(SDL_KEYUP, SDLK_RIGHT));  // never pressed here
    input.handle(key(SDL_KEYDOWN, SDLK_DOWN));
    input.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    input.handle(key(SDL_KEYDOWN, SDLK_a));  // no key of the device
    input.handle(key(SDL_KEYUP, SDLK_UP));
    input.handle(key(SDL_KEYUP, SDLK_DOWN));
    input.handle(key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(0, input.heldDirections());
    EXPECT_EQ((Lines{"back", "menu", "down1", "down4", "up1", "down8", "down2", "up4", "up8", "up2"}), keys.journal);

    // With no delegate left the same key gives another result, which is how the caller learns that
    // nobody answered.
    eng::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&keys);
    EXPECT_EQ(Result::BackUnanswered, input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE))) << "nobody takes it: the host stops";
}

TEST_F(WindowInputTest, LosingTheFocusLetsGoOfTheTouchAndTheHeldKeys)
{
    WindowInput input;
    input.setFrame(1280, 720);
    input.handle(button(SDL_MOUSEBUTTONDOWN, 450, 360));
    input.handle(motion(540, 405));
    input.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    input.handle(key(SDL_KEYDOWN, SDLK_DOWN));
    // The event carries no position, so the cancelled touch reports the last motion's place. Each
    // held direction gets its release now, as the real key release may go to another window.
    input.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.isTouching());
    EXPECT_EQ(0, input.heldDirections());
    input.handle(button(SDL_MOUSEBUTTONUP, 540, 405));  // the release after it ends nothing more
    // Already released by the focus loss: a second up2 would be one release too many.
    input.handle(key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ((Lines{"began 0@400,320", "moved 0@480,360", "cancelled 0@480,360"}), touches.journal);
    EXPECT_EQ((Lines{"down2", "down8", "up2", "up8"}), keys.journal);
}

TEST_F(WindowInputTest, TheWindowAsksToStopOrToFitTheView)
{
    WindowInput input;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Result::Close, input.handle(quit));
    EXPECT_EQ(Result::Close, input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_EQ(Result::Resized, input.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
    EXPECT_EQ(Result::None, input.handle(windowEvent(SDL_WINDOWEVENT_MOVED)));
}

TEST_F(WindowInputTest, TypedTextReachesTheOpenTextInputAndTheWindowFollowsIt)
{
    WindowInput input;
    TextProbe field;
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no text input while nothing takes it";
    // No field is attached yet, so neither this text nor the backspace may appear in the journal.
    input.handle(typed("x"));
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));

    ASSERT_TRUE(field.attachWithIME());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the window's text input, and its input method, start";
    input.handle(typed("ab"));
    input.handle(typed("\xE4\xB8\xAD\xE6\x96\x87"));  // committed by the input method
    // Each text is dropped whole: the third begins with a valid letter, yet no +a reaches the
    // field.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "a\xE4\xB8", "\xFF", "\xF4\x90\x80\x80"})
        input.handle(typed(bad));  // not UTF-8: dropped
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE, true));  // held: it deletes again
    // Return arrives as inserted text, a newline, and not as a key of the keypad.
    input.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));  // still the back key
    ASSERT_TRUE(field.detachWithIME());
    EXPECT_FALSE(SDL_IsTextInputActive());
    // After detaching, typed text goes nowhere again, so the field's journal ends with the
    // newline.
    input.handle(typed("y"));

    EXPECT_EQ((Lines{"+ab", "+\xE4\xB8\xAD\xE6\x96\x87", "-", "-", "+\n"}), field.journal);
    EXPECT_EQ((Lines{"back"}), keys.journal);
}

}  // namespace
