/*
 * Turns SDL events into engine calls. handle sorts each event: mouse events go through touch to
 * the touch dispatcher, key events through key to the keypad dispatcher or the input method, and
 * text through typeText. The touch count and the direction mask remember what is down, so repeats
 * and stray releases are filtered and releaseAll can undo what is still held. The constructor
 * hooks SDL's text input to the input method's keyboard switch and the destructor unhooks it.
 */
#include "host/WindowInput.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/InputMethod.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"
#include "engine/Utf8.h"

#include <SDL2/SDL_keyboard.h>

#include <cstring>
#include <string_view>

namespace host {

namespace {

// Passed to touch as a plain int, because the class declaration does not know this type.
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// The result doubles as a bit for m_directions; kDirectionNone tells key to go on to its other
// keys.
eng::eDirection directionOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LEFT: return eng::kDirectionLeft;
    case SDLK_RIGHT: return eng::kDirectionRight;
    case SDLK_UP: return eng::kDirectionUp;
    case SDLK_DOWN: return eng::kDirectionDown;
    default: return eng::kDirectionNone;
    }
}

void followKeyboard(bool open)
{
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Typed or composed text for the attached client; text that is not UTF-8
// throughout is dropped with a log line.
void typeText(std::string_view text)
{
    if (text.empty())
        return;
    if (!eng::isValidUtf8(text)) {
        eng::Console::log("window: %zu bytes of typed text that is not UTF-8 dropped", text.size());
        return;
    }
    eng::InputMethod::instance().insertText(std::string(text));
}

}  // namespace

WindowInput::WindowInput()
{
    // The switch reports later changes only, so the present state is applied once here, in case
    // the keyboard is already shown.
    eng::InputMethod& method = eng::InputMethod::instance();
    method.setKeyboardSwitch(followKeyboard);
    followKeyboard(method.isKeyboardShown());
}

WindowInput::~WindowInput()
{
    // Cancelling needs the director's dispatchers, so they must still exist when this object is
    // destroyed.
    releaseAll();
    eng::InputMethod::instance().setKeyboardSwitch(nullptr);
}

void WindowInput::setFrame(float frameWidth, float frameHeight, float pixelsPerPointX, float pixelsPerPointY)
{
    m_frameWidth = frameWidth;
    m_frameHeight = frameHeight;
    // A scale of zero, below zero or NaN fails the test and becomes 1, so positions do not
    // collapse to one point.
    m_scaleX = pixelsPerPointX > 0.f ? pixelsPerPointX : 1.f;
    m_scaleY = pixelsPerPointY > 0.f ? pixelsPerPointY : 1.f;
}

void WindowInput::touch(int phase, float windowX, float windowY)
{
    // Moves, releases and cancels without a touch in progress stop here, which lets releaseAll and
    // the button-up case call without checking.
    if (m_touches == 0)
        return;
    // Kept in window points, not pixels, so that a later cancel is scaled with the frame values in
    // force by then.
    m_lastX = windowX;
    m_lastY = windowY;
    const float x = windowX * m_scaleX, y = windowY * m_scaleY;
    // Both entries are filled each time, but m_touches tells the dispatcher how many to read. With
    // a frame of 800 by 600 and a scale of 2, window point (100, 50) gives touch 0 at (200, 100)
    // and its mirror at (600, 500).
    const int ids[2] = {kMouseTouchId, kMirrorTouchId};
    const float xs[2] = {x, m_frameWidth - x};
    const float ys[2] = {y, m_frameHeight - y};
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    switch (phase) {
    case kBegan: touches->touchesBegan(m_touches, ids, xs, ys); break;
    case kMoved: touches->touchesMoved(m_touches, ids, xs, ys); break;
    case kEnded: touches->touchesEnded(m_touches, ids, xs, ys); break;
    default: touches->touchesCancelled(m_touches, ids, xs, ys); break;
    }
    // Cleared only after the dispatch, which still needs the count; from here on a new press is
    // accepted.
    if (phase == kEnded || phase == kCancelled)
        m_touches = 0;
}

WindowInput::Result WindowInput::key(const SDL_KeyboardEvent& event, bool down)
{
    eng::KeypadDispatcher* keypad = eng::Director::getInstance()->getKeypadDispatcher();
    const SDL_Keycode code = event.keysym.sym;
    if (const eng::eDirection d = directionOf(code); d != eng::kDirectionNone) {
        const bool held = (m_directions & d) != 0;
        if (down == held)
            return Result::None;  // a repeat, or a release of a key pressed elsewhere
        // The mask changes before the dispatch, so heldDirections already shows the new state to
        // code run by it.
        m_directions = down ? (m_directions | d) : (m_directions & ~d);
        keypad->dispatchDirection(d, down);
        return Result::None;
    }
    if (!down)
        return Result::None;
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // Holding the key must not send back again and again, since an unanswered back stops the
        // host.
        if (event.repeat)
            return Result::None;
        return keypad->dispatchKey(eng::KeypadDispatcher::Key::Back) ? Result::BackTaken : Result::BackUnanswered;
    case SDLK_F1:
    case SDLK_MENU:
        if (event.repeat)
            return Result::None;
        keypad->dispatchKey(eng::KeypadDispatcher::Key::Menu);
        return Result::MenuKey;
    // Repeats are let through here, so holding Backspace goes on deleting.
    case SDLK_BACKSPACE: eng::InputMethod::instance().deleteBackward(); return Result::None;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!event.repeat)
            typeText("\n");
        return Result::None;
    default: return Result::None;
    }
}

WindowInput::Result WindowInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: return Result::Close;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return Result::Close;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return Result::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST: releaseAll(); return Result::None;
        default: return Result::None;
        }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || m_touches > 0)
            return Result::None;
        // Ctrl is read only at the press: pressing or releasing it during a drag does not add or
        // drop the second touch. The count is set first because touch ignores calls while it is
        // zero.
        m_touches = (SDL_GetModState() & KMOD_CTRL) ? 2 : 1;
        touch(kBegan, float(event.button.x), float(event.button.y));
        return Result::None;
    case SDL_MOUSEMOTION:
        if (m_touches > 0)
            touch(kMoved, float(event.motion.x), float(event.motion.y));
        return Result::None;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            touch(kEnded, float(event.button.x), float(event.button.y));
        return Result::None;
    case SDL_KEYDOWN: return key(event.key, true);
    case SDL_KEYUP: return key(event.key, false);
    case SDL_TEXTINPUT:
        // The length is bounded by the event's fixed array, so the scan cannot run past it.
        typeText(std::string_view(event.text.text, strnlen(event.text.text, sizeof event.text.text)));
        return Result::None;
    default: return Result::None;
    }
}

void WindowInput::releaseAll()
{
    touch(kCancelled, m_lastX, m_lastY);
    if (m_directions == 0)
        return;
    eng::KeypadDispatcher* keypad = eng::Director::getInstance()->getKeypadDispatcher();
    for (eng::eDirection d : {eng::kDirectionLeft, eng::kDirectionRight, eng::kDirectionUp, eng::kDirectionDown}) {
        if (!(m_directions & d))
            continue;
        // The bit goes before the dispatch, so the key's own release, if it arrives later, finds
        // nothing held and is not sent twice.
        m_directions &= ~d;
        keypad->dispatchDirection(d, false);
    }
}

}  // namespace host
