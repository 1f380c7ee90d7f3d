// What the character information windows share beside the HUD's element helpers: the
// pictures they load, pressed events, the box that names a missing element, an
// element's rectangle on the screen and text into a label's own box.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "UI/UI.h"
#include "gameui/main/HudElements.h"

class Animation;
class QVUIAnimation;

namespace playerinfo {

using hud::element;
using hud::onClick;
using hud::part;
using hud::shown;
using hud::window;

// The atlases of the screens' pictures (frames, marks, heads, icons), each loaded once.
void loadPictures();

inline void onPress(UI* ui, UIEventFun fun, void* data = nullptr)
{
    if (ui)
        ui->setEvent(TE_TOUCH_DOWN, fun, data);
}

// The engine's message box titled "Assert error" naming the source, the function and
// the line: a window misses an element it needs and goes on without it.
void assertBox(const char* function, int line);

// The element's rectangle on the screen (its real position and size).
eng::Rect screenRect(UI* ui);

// The child's text set by name; nothing when either is missing.
void setSub(UI* parent, const char* name, const std::string& text);
// "%d" of the number into the named child.
void setSubNumber(UI* parent, const char* name, int number);

// A page loaded from its layout as a child of the page area, at the area's centre,
// hidden; null when the layout does not load.
UI* loadPage(UI* area, const char* layout);

// A profile window loaded from its layout, its pictures loaded, hidden and registered
// with the panel registry (exclusive or not); null when the layout does not load.
UI* loadProfileWindow(const char* layout, bool exclusive);
// Asks the server for a player's profile record (look type 1) behind the waiting
// indicator.
void askProfile(long long playerId);

// The hero model views of the equipment pages and the view: a model view named `name`
// of size 0 x 0.
QVUIAnimation* modelView(const char* name);

// Dresses an animation's body (kind 1) and weapon (kind 12) of the camp and sex, or, with
// a fashion body, the fashion's body of camp 0 and no weapon (nor weapon glow, kind 7,
// when clearGlow); replacements are accepted.
struct Dress {
    int camp = 0;
    int sex = 0;
    int body = 1;
    int weapon = 1;
    int fashionBody = 0;  // above 0: the fashion's model
};
void dressBody(Animation* animation, const Dress& d, bool clearGlow);
// The wing model (kind 14, the model in the id argument); 0 leaves the layer empty.
void dressWing(Animation* animation, int wingModel, int sex);

// Values a question box carries to its answer: put() keeps a copy and gives the token
// the box passes as its user pointer; take() hands the copy back once.
template <class T>
class BoxValues {
public:
    void* put(const T& value)
    {
        const std::intptr_t token = ++m_last;
        m_values[token] = value;
        return reinterpret_cast<void*>(token);
    }
    bool take(void* token, T& out)
    {
        auto it = m_values.find(reinterpret_cast<std::intptr_t>(token));
        if (it == m_values.end())
            return false;
        out = it->second;
        m_values.erase(it);
        return true;
    }
    std::size_t pending() const { return m_values.size(); }

private:
    std::map<std::intptr_t, T> m_values;
    std::intptr_t m_last = 0;
};

// A particle effect of the file at a screen position, handed to the scene's effects.
void screenParticles(const char* file, int x, int y);

// The text of a text-table id.

}  // namespace playerinfo
