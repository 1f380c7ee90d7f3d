// What the desktop host's scripted runs do to the game in a player's place:
// read the run state, enter the update state while the start-up screens that
// lead there are not built, and press YES on open message boxes. Main thread.
#pragma once

#include <set>
#include <string>

class UI;

namespace hostdriver {

// The root scene's run state (GAME_STATE), 0 without a scene.
int currentRunState();
// Loads the text table and switches the root scene to the state; false
// without a scene.
bool enterRunState(int state);
// The number of message boxes open.
int openMessageBoxes();
// Presses YES on every message box that has been open for at least the
// given number of frames of this call's count; the number pressed.
int confirmMessageBoxes(int afterFrames);

// The first element of that name anywhere below the root, depth first; null
// for none (or a null root).
UI* findBelow(UI* root, const std::string& name);
// A window named with a trailing "*" stands for every loaded window whose name begins
// with the rest ("MessageTipsUI.ui_*": the floating tips, numbered as they come); the
// lookups below take the first of them, in name order, that shows the element.
// The centre of a shown element (searched anywhere below the loaded window;
// "Panel/Button" names the first Button below the first Panel, "\"Go on\"" (in quotes)
// the first element whose text is Go on), in pixels of the view's frame from its top left; false
// while the window or the element is missing, or it or one of its parents is hidden.
bool elementCentre(const std::string& window, const std::string& element, float& x, float& y);
// Whether the shown element's window still grows or fades in as it opens (its
// centre stands where it will while it grows; a touch there misses it).
bool elementOpening(const std::string& window, const std::string& element);
// The first text holding `part` that the shown element shows, as its own text
// or a shown label's below it (depth first); "" when none does or it is not shown.
std::string shownTextHolding(const std::string& window, const std::string& element, const std::string& part);
// What a touch at the centre of that shown element, which reacts to presses,
// would find instead of it ("element of window": another element over it, or
// the element itself while it takes no touches, as an icon in flight, or while its
// window still grows in as it opens); "" when
// it, a part of it or what holds it would take the touch, when it reacts to no
// press (a label: any tap there will do) or when it is not shown.
std::string coveringElement(const std::string& window, const std::string& element);
// The actor a tap at that point of the view's frame (pixels from its top left)
// would try first, the hero and the dead aside, as "KIND ID" (its actor type's
// number and its id); "" when none is there or no world runs.
std::string actorAt(float x, float y);
// Where a tap finds the living actor of that name (the hero aside) that is nearest the hero,
// as its player would tap it wherever the hero stopped: the centre of its select rectangle
// in pixels of the view's frame, on screen, where a tap would try it first and no element
// of the UI would take the touch. Returns it as "KIND ID" (as actorAt does) and the point in
// x, y; actors in `passOver` ("KIND ID") are not taken. "" when none is there, with why in `why`.
std::string actorNamed(const std::string& name, const std::set<std::string>& passOver, float& x, float& y,
                       std::string& why);
// Where a tap lands on the ground at that place of the map (its units, y up, as actors stand):
// its point in pixels of the view's frame, once the place is on screen with no actor over it
// (the hero aside) and no element of the UI there to take the touch; false otherwise, with
// why in `why`.
bool groundAt(float mapX, float mapY, float& x, float& y, std::string& why);
// Whether the hero rides a mount (the server's word that it mounted has come): 1 riding,
// 0 on foot, -1 while no world runs.
int heroRiding();
// Whether the hero walks (on its way to a point it was sent to, or moving): 1 walking,
// 0 standing, -1 while no world runs.
int heroWalking();
// Bytes of the game connection not yet handled: come to its socket and not read, or read
// and not dispatched (0 without a connection).
int gameBytesWaiting();
// The players' artifact followers gliding after their owners (0: each rests beside its
// owner); -1 while no world runs.
int followersGliding();
// How full the shown progress fill at that point of the view's frame (pixels from its top
// left) is, 0 to 100: a shortcut slot's cool-down ring or mask (0: no cool-down runs); -1
// when none is there.
float coolDownAt(float x, float y);
// The names of the elements the touch now down pressed, ", "-separated; what
// took the touch instead when none did (an open text input, a modal window).
std::string pressedElements();
// The floating tips on screen (risen and not yet faded out) and those waiting their turn.
int floatingTips();
// Whether a text field has the input (the next touch only closes it).
bool textInputOpen();
// Whether a touch starting now would be ignored, as one too soon after the last.
bool touchStartGuarded();
// The mini-games draw from a generator of their own seeded with `seed` from
// here on, whatever seeds the process's own: a scripted game repeats.
void seedMiniGames(long seed);
// Points the client settings at a login server.
void setLoginServer(const std::string& host, int port);

}  // namespace hostdriver
