#include "platform/services/HostDriver.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MagicSystem/CMagicWeaponFollow.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CProgressBar.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/TouchGuard.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "app/ClientSetup.h"
#include "app/GameScene.h"
#include "app/RootScene.h"
#include "common/net/Net.h"
#include "common/tables/CText.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Touch.h"
#include "game/HeroAndTips.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CPlayer.h"
#include "game/actor/MotionManager.h"
#include "game/actor/StateMachine.h"
#include "game/map/Map.h"
#include "gameui/jigsaw/MiniGameRandom.h"

namespace hostdriver {

namespace {

// "element of window", the window being its outermost element.
std::string describe(const UI* element)
{
    const UI* window = element;
    while (const UI* parent = dynamic_cast<const UI*>(window->getParent()))
        window = parent;
    const std::string name = element->getName().empty() ? std::string("(unnamed)") : element->getName();
    return window == element ? name : name + " of " + window->getName();
}

bool isBelow(const eng::Node* node, const eng::Node* above)
{
    for (; node; node = node->getParent())
        if (node == above)
            return true;
    return false;
}

// The scrolling list holding the element whose view its centre lies outside of (the
// view's clip inset counted), or null.
const UIScrollView* listOutside(const UI* element)
{
    const eng::Rect rect = element->getGlobalRect();
    const eng::Point centre(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    for (const eng::Node* n = element->getParent(); n; n = n->getParent()) {
        const auto* list = dynamic_cast<const UIScrollView*>(n);
        if (!list)
            continue;
        const eng::Rect view = list->getGlobalRect();
        const float inset = float(UIScrollView::kClipInset);
        const eng::Rect inner(view.origin.x + inset, view.origin.y + inset, view.size.width - 2 * inset,
                              view.size.height - 2 * inset);
        if (!inner.containsPoint(centre))
            return list;
    }
    return nullptr;
}

// The window holding the element that still grows or fades in as it opens, or null.
const UI* openingWindow(const UI* element)
{
    for (const eng::Node* n = element; n; n = n->getParent())
        if (const UI* panel = dynamic_cast<const UI*>(n); panel && CMainUIOpenCloseHandle::instance()->isOpening(panel))
            return panel;
    return nullptr;
}

}  // namespace

std::string pressedElements()
{
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return "no UI";
    std::string names;
    for (UI* element : ui->getTouchedList())
        names += (names.empty() ? "" : ", ") + describe(element);
    if (!names.empty())
        return names;
    if (UI* refused = ui->getRefusedTouch())
        return "nothing: " + describe(refused) + " is disabled or already selected";
    if (UI* window = ui->getMonopolizingWindow())
        return "nothing: the window " + describe(window) + " keeps the touches from the windows behind it";
    if (UI* only = ui->getOnlyMessage())
        return "nothing: the modal " + (only->getName().empty() ? std::string("window") : only->getName()) +
               " holds the touches";
    return "nothing pressed";
}

bool textInputOpen()
{
    UIManager* ui = UIManager::Instance();
    return ui && ui->getTextInputUI();
}

int currentRunState()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? static_cast<int>(scene->getGameState()) : 0;
}

bool enterRunState(int state)
{
    GameScene* scene = GameScene::GetScene();
    if (scene == nullptr)
        return false;
    _ReloadLocaledText();
    scene->ChangeState(static_cast<GAME_STATE>(state));
    return true;
}

int openMessageBoxes() { return static_cast<int>(MessageBoxUI::getBoxes().size()); }

int confirmMessageBoxes(int afterFrames)
{
    // Frames each box (by its counter) has been seen open.
    static std::map<int, int> seen;
    int pressed = 0;
    const std::vector<MessageBoxUI*> boxes = MessageBoxUI::getBoxes();
    std::map<int, int> still;
    for (MessageBoxUI* box : boxes) {
        const int index = box->GetIndex();  // the tap below deletes the box
        const int frames = ++seen[index];
        still[index] = frames;
        if (frames < afterFrames || box->getWindow() == nullptr)
            continue;
        UI* yes = box->getWindow()->findUI("YES");
        if (yes == nullptr || !yes->isVisible())
            continue;
        if (!yes->runEvent(TE_CLICK))  // a tap on YES (the box goes)
            continue;
        still.erase(index);
        ++pressed;
        break;  // the list changed
    }
    seen.swap(still);
    return pressed;
}

namespace {

// The first shown element below `root` that `match` takes, depth first.
template <class Match>
UI* firstShownBelow(eng::Node* root, const Match& match)
{
    if (!root)
        return nullptr;
    for (eng::Node* node : root->getChildren()) {
        UI* child = dynamic_cast<UI*>(node);
        // A hidden element, and all below it, cannot be touched: a shown one of the
        // same name elsewhere (another page's) is the one meant.
        if (!child || !child->isVisible())
            continue;
        if (match(*child))
            return child;
        if (UI* found = firstShownBelow(child, match))
            return found;
    }
    return nullptr;
}

}  // namespace

UI* findBelow(UI* root, const std::string& name)
{
    return firstShownBelow(root, [&name](const UI& ui) { return ui.getName() == name; });
}

namespace {

// The loaded windows a script's window name stands for: the one of that name, or, for a
// name ending in "*", every window whose name begins with the rest (the floating tips,
// numbered as they come), in name order.
std::vector<UI*> windowsNamed(const std::string& window)
{
    UIManager* manager = UIManager::Instance();
    if (window.empty() || window.back() != '*') {
        UI* found = manager->findUI(window);
        return found ? std::vector<UI*>{found} : std::vector<UI*>{};
    }
    const std::string_view prefix(window.data(), window.size() - 1);
    std::vector<UI*> found;
    for (const auto& [name, ui] : manager->GetUIMap())
        if (ui && std::string_view(name).substr(0, prefix.size()) == prefix)
            found.push_back(ui);
    return found;
}

UI* shownIn(UI* target, const std::string& element)
{
    // "\"Text\"": the first element showing that text (rows made at run time have no names).
    if (element.size() >= 2 && element.front() == '"' && element.back() == '"') {
        const std::string text = element.substr(1, element.size() - 2);
        target = firstShownBelow(target, [&text](const UI& ui) { return ui.getText() == text; });
    } else {
        // "Panel/Button": the first "Button" below the first "Panel" (names repeat across panels).
        for (size_t from = 0; target && from <= element.size();) {
            const size_t slash = std::min(element.find('/', from), element.size());
            target = findBelow(target, element.substr(from, slash - from));
            from = slash + 1;
        }
    }
    for (eng::Node* n = target; n; n = n->getParent())
        if (!n->isVisible())
            return nullptr;
    return target;
}

// The element shown in the first of the windows named that shows it.
UI* shownElement(const std::string& window, const std::string& element)
{
    for (UI* candidate : windowsNamed(window))
        if (UI* target = shownIn(candidate, element))
            return target;
    return nullptr;
}

// The view's frame pixels per design unit, across and down (1 where there is no size
// to scale from).
eng::Point framePerUnit(const eng::Size& win)
{
    eng::GLView* view = eng::GLView::getShared();
    const eng::Size frame = view ? view->getFrameSize() : win;
    return {win.width > 0 ? frame.width / win.width : 1.f, win.height > 0 ? frame.height / win.height : 1.f};
}

// A point of the view's frame (pixels from its top left) in design units, y up: the inverse
// of elementCentre's mapping.
eng::Point designPoint(float x, float y)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Point scale = framePerUnit(win);
    return {scale.x > 0 ? x / scale.x : x, win.height - (scale.y > 0 ? y / scale.y : y)};
}

}  // namespace

bool elementCentre(const std::string& window, const std::string& element, float& x, float& y)
{
    UI* target = shownElement(window, element);
    if (!target)
        return false;
    const eng::Rect rect = target->getGlobalRect();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Point scale = framePerUnit(win);
    x = (rect.origin.x + rect.size.width / 2) * scale.x;
    y = (win.height - (rect.origin.y + rect.size.height / 2)) * scale.y;
    return true;
}

bool elementOpening(const std::string& window, const std::string& element)
{
    const UI* target = shownElement(window, element);
    return target && openingWindow(target);
}

namespace {

// What an element shows as its text: an edit box what its field draws (the typed text, an
// asterisk a byte for a password, else the placeholder), any other element its own text. A
// password is never given out, even before the field's first drawing puts its asterisks.
std::string shownText(const UI& ui)
{
    const auto* edit = dynamic_cast<const UIEditNew*>(&ui);
    if (!edit || !edit->getTextField())
        return ui.getText();
    if (edit->isPassword() && !edit->getText().empty())
        return std::string(edit->getText().size(), '*');
    return edit->getTextField()->getDisplayString();
}

}  // namespace

std::string shownTextHolding(const std::string& window, const std::string& element, const std::string& part)
{
    if (part.empty())
        return "";
    const auto holds = [&part](const UI& ui) { return shownText(ui).find(part) != std::string::npos; };
    for (UI* candidate : windowsNamed(window)) {
        UI* target = shownIn(candidate, element);
        if (!target)
            continue;
        if (UI* found = holds(*target) ? target : firstShownBelow(target, holds))
            return shownText(*found);
    }
    return "";
}

namespace {

// An actor as the host's steps name it: its actor type's number and its id.
std::string actorKey(const Actor& actor)
{
    return std::to_string(actor.getActorType()) + " " + std::to_string(actor.getActorID());
}

// The element of the UI a touch at that point of the design area (y up) would find.
UI* touchUIAt(const eng::Point& at)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A touch there, in the design's units with y down as the dispatcher makes it.
    eng::Touch probe;
    probe.setTouchInfo(0, at, eng::Point(at.x, win.height - at.y), win.height);
    return UIManager::Instance()->getTouchUI(&probe);
}

}  // namespace

std::string actorAt(float x, float y)
{
    const ActorManager* actors = RootScene::GetActorManager();
    if (!actors)
        return {};
    for (const Actor* actor : actors->actorsAt(designPoint(x, y))) {
        if (actor != actors->GetHero() && !actor->isDead())
            return actorKey(*actor);
    }
    return {};
}

namespace {

// What of the UI would take a touch at that point of the design area (y up) before the
// world: a window that keeps the touches from those behind it, or an element there; ""
// when the world would have it.
std::string uiTakingTouchAt(const eng::Point& at)
{
    eng::Node* root = UIManager::uiRoot();
    if (!root)
        return "";
    // A window that keeps the touches from those behind it keeps them from the world too.
    for (const eng::Node* node : root->getChildren()) {
        const UI* window = dynamic_cast<const UI*>(node);
        if (window && window->isVisible() && !window->isRemove() && !window->isIgnoreTouch() &&
            window->isMonopolizeTouch())
            return describe(window) + " (keeping the touches from the world)";
    }
    const UI* found = touchUIAt(at);
    return found && !found->isPenetrateTouch() ? describe(found) : "";
}

// The point of the view's frame (pixels from its top left) of a point of the design area
// (y up); false when it lies off screen.
bool framePoint(const eng::Point& at, float& x, float& y)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (at.x < 0.f || at.y < 0.f || at.x >= win.width || at.y >= win.height)
        return false;
    const eng::Point scale = framePerUnit(win);
    x = at.x * scale.x;
    y = (win.height - at.y) * scale.y;
    return true;
}

// The parts of an actor's selection rectangle a tap is tried at, as fractions of its width and
// height from its bottom left: the centre first, then above and below it, then its sides.
constexpr std::pair<float, float> kTapSpots[] = {{0.5f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}};

}  // namespace

std::string actorNamed(const std::string& name, const std::set<std::string>& passOver, float& x, float& y,
                       std::string& why)
{
    const ActorManager* actors = RootScene::GetActorManager();
    const Actor* hero = game::hero();
    why = "no actor named " + name + " is in the world";
    if (!hero)
        return {};
    std::string best;
    float bestDistance = 0.f;
    for (const auto& [id, actor] : actors->GetMapActors()) {
        if (!actor || actor == hero || actor->isDead() || actor->GetName() != name)
            continue;
        const std::string key = actorKey(*actor);
        const std::string which = "actor " + key + " named " + name;
        if (passOver.count(key) != 0) {
            why = which + " was found before";
            continue;
        }
        // The centre of its selection rectangle, else another part of it a window leaves free,
        // as a finger would take; what keeps the centre from a tap is told while none is free.
        const eng::Rect& rect = actor->getSelectRect();
        float frameX = 0.f, frameY = 0.f;
        std::string centreWhy;
        for (const auto& [fx, fy] : kTapSpots) {
            const eng::Point at = actor->convertToWorldSpace(
                eng::Point(rect.origin.x + rect.size.width * fx, rect.origin.y + rect.size.height * fy));
            std::string spotWhy;
            if (!framePoint(at, frameX, frameY))
                spotWhy = which + " is off screen";
            else if (actorAt(frameX, frameY) != key)
                spotWhy = "a tap at " + which + " would find another actor first";
            else if (const std::string ui = uiTakingTouchAt(at); !ui.empty())
                spotWhy = ui + " would take a tap at " + which;
            if (spotWhy.empty()) {
                centreWhy.clear();
                break;
            }
            if (centreWhy.empty())
                centreWhy = spotWhy;
        }
        if (!centreWhy.empty()) {
            why = centreWhy;
            continue;
        }
        const float dx = actor->getPositionX() - hero->getPositionX(),
                    dy = actor->getPositionY() - hero->getPositionY();
        const float distance = dx * dx + dy * dy;
        if (best.empty() || distance < bestDistance) {
            best = key;
            bestDistance = distance;
            x = frameX;
            y = frameY;
        }
    }
    if (!best.empty())
        why.clear();
    return best;
}

bool groundAt(float mapX, float mapY, float& x, float& y, std::string& why)
{
    Map* map = RootScene::GetMap();
    const ActorManager* actors = RootScene::GetActorManager();
    if (!map || !game::hero()) {
        why = "no world runs";
        return false;
    }
    const eng::Point at = map->convertToWorldSpace(eng::Point(mapX, mapY));
    float frameX = 0.f, frameY = 0.f;
    if (!framePoint(at, frameX, frameY)) {
        why = "the place is off screen";
        return false;
    }
    for (const Actor* actor : actors->actorsAt(at)) {
        if (actor != actors->GetHero()) {
            why = "actor " + actorKey(*actor) + " stands over the place";
            return false;
        }
    }
    if (const std::string ui = uiTakingTouchAt(at); !ui.empty()) {
        why = ui + " would take a tap at the place";
        return false;
    }
    x = frameX;
    y = frameY;
    why.clear();
    return true;
}

float coolDownAt(float x, float y)
{
    eng::Node* root = UIManager::uiRoot();
    if (!root)
        return -1.f;
    const eng::Point at = designPoint(x, y);
    const auto fillThere = [&at](const UI& ui) {
        return dynamic_cast<const CProgressBar*>(&ui) && ui.getGlobalRect().containsPoint(at);
    };
    const auto* fill = dynamic_cast<const CProgressBar*>(firstShownBelow(root, fillThere));
    return fill ? fill->getPercentage() : -1.f;
}

int heroRiding()
{
    const CHero* hero = game::hero();
    if (!hero)
        return -1;
    return hero->IsInMount() ? 1 : 0;
}

int gameBytesWaiting()
{
    Net* net = RootScene::getNetInstance();
    return net && net->IsConnected() ? net->getWaitingSize() : 0;
}

int followersGliding()
{
    const ActorManager* actors = RootScene::GetActorManager();
    if (!actors)
        return -1;
    int gliding = 0;
    for (const auto& [id, actor] : actors->GetMapActors()) {
        const auto* player = dynamic_cast<const CPlayer*>(actor);
        if (const CMagicWeaponFollow* follower = player ? player->getMagicFollow() : nullptr;
            follower && follower->isMoving())
            ++gliding;
    }
    return gliding;
}

int heroWalking()
{
    CHero* hero = game::hero();
    if (!hero)
        return -1;
    if (hero->GetStateMachine() && hero->GetStateMachine()->getCurrentState() == eCharactorState_Move)
        return 1;
    // Sent somewhere (its path not yet planned), or between two legs or segments of its path.
    const HeroRoutingModule* routing = hero->GetHeroRoutingModule();
    return routing && (routing->GetTargetPos().x >= 0.f || routing->IsInMovingState() ||
                       !routing->GetPathPoints().empty() || !routing->GetPathList()->empty())
               ? 1
               : 0;
}

std::string coveringElement(const std::string& window, const std::string& element)
{
    UI* target = shownElement(window, element);
    if (!target)
        return "";
    // Only what reacts to a press is waited for: a tap on a label or a picture is a tap
    // on whatever is there.
    if (!target->hasEvent(TE_TOUCH_DOWN) && !target->hasEvent(TE_CLICK))
        return "";
    if (target->isIgnoreTouch())  // an icon in flight
        return describe(target) + " itself, which takes no touches now";
    // An item of a scrolling list scrolled out of its view: a touch at its place misses the list.
    if (const UIScrollView* list = listOutside(target))
        return describe(target) + " itself, which lies outside the view of its list " + describe(list);
    // A window still growing in: a touch at the element's place misses it.
    if (openingWindow(target))
        return describe(target) + " itself, whose window is still opening";
    // A window in front that keeps the touches from the windows behind it (the waiting
    // indicator while a request is out).
    if (eng::Node* root = UIManager::uiRoot()) {
        const auto& windows = root->getChildren();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            const UI* window = dynamic_cast<const UI*>(*it);
            if (!window || !window->isVisible() || window->isIgnoreTouch())
                continue;
            if (isBelow(target, window))
                break;
            if (window->isMonopolizeTouch())
                return describe(window) + ", which keeps the touches from the windows behind it";
        }
    }
    const eng::Rect rect = target->getGlobalRect();
    UI* found = touchUIAt(eng::Point(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2));
    // The element itself, a part of it or what holds it takes the touch; an element
    // that lets touches through covers nothing.
    if (!found || isBelow(found, target) || isBelow(target, found) || found->isPenetrateTouch())
        return "";
    return describe(found);
}

int floatingTips()
{
    const MessageTips* tips = MessageTips::instance();
    // A tip stays listed once faded out, until a newer one settles at the top.
    const auto shown = std::count_if(tips->getShownTips().begin(), tips->getShownTips().end(),
                                     [](const MSGTips_Data& tip) { return tip.window && tip.window->isVisible(); });
    return static_cast<int>(shown + tips->getPendingTips().size());
}

bool touchStartGuarded() { return uitouch::touchStartGuarded(); }

void setLoginServer(const std::string& host, int port)
{
    g_ClientSetup.setLoginIP(host);
    g_ClientSetup.setLoginPort(port);
}

namespace {

unsigned short g_miniGameState[3] = {};

long seededMiniGameDraw() { return nrand48(g_miniGameState); }

}  // namespace

void seedMiniGames(long seed)
{
    // The state srand48 would make of the seed.
    g_miniGameState[0] = 0x330e;
    g_miniGameState[1] = static_cast<unsigned short>(seed & 0xffff);
    g_miniGameState[2] = static_cast<unsigned short>((seed >> 16) & 0xffff);
    minigame::setRandomSource(seededMiniGameDraw);
    std::fprintf(stderr, "host: the mini-games draw from seed %ld\n", seed);
}

}  // namespace hostdriver
