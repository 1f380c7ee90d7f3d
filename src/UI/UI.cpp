/*
 * Implements the base element of the UI tree: finding children, hit testing, events, pictures,
 * text, per-frame updates and clipped drawing. A touch is resolved by getTouchUI, and OnEvent then
 * hands the handler stored for that event kind to UIManager instead of calling it in place. Every
 * change to the child list goes through the overrides that call childrenChanging before it and
 * elementsChanged after it; update relies on that pair to keep its cached list of updating
 * children right while callbacks alter the tree. visit sets the scissor box and decides whether
 * the element is on screen, and draw then shows what setImage, setIconTex and setText left behind.
 * The nine-slice table, the masking picture and the walk stack are shared by all elements.
 */
#include "UI/UI.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <typeinfo>

#include "BaseModule/ImageCenter/DrawImage.h"
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIBatchRenderer.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/DataFile.h"
#include "common/tables/base.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLRenderer.h"
#include "engine/GLView.h"
#include "engine/MessageBox.h"
#include "engine/ShaderCache.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

// Indexed by m_soundKind; OnEvent checks the range before reading, so a kind outside it plays
// nothing.
const std::string UI::m_strMusicEffectFileName[UI_EFFECT_COUNT] = {
    "Music/button1.spd",
    "Music/closebutton.spd",
    "Music/select.spd",
};

// Indexed by m_textType without a check in setText, so setTextType has to keep that value in
// range.
const std::string UI::m_strTextFontName[TEXT_TYPE_COUNT] = {
    "Font/ms_font.fnt",
    "Font/button_font.fnt",
    "Font/title_font.fnt",
    "Font/propetry_font.fnt",
};

// Nine-slice data by text file path, filled by setImage as pictures are first used. Pictures
// without such a file get an entry too, with found unset.
std::map<std::string, UI::UIRect9Data> UI::m_sRect9Datatable;
// Fetched by the first masked draw and shared afterwards; while it is null each masked draw asks
// for it again.
RenderBatchData* UI::m_MaskingBack = nullptr;

namespace {

constexpr const char* kMaskingPicture = "UI/Res/NPCCover2.png";

// `text` with its last `count` characters replaced by `with`.
std::string replaceTail(const std::string& text, size_t count, const char* with)
{
    // A text no longer than `count` yields `with` alone, as the subtraction would otherwise wrap
    // round. "UI/Res/ok.png" with 4 and "_down.png" gives "UI/Res/ok_down.png".
    return text.substr(0, text.size() > count ? text.size() - count : 0) + with;
}

void assertBox(const char* function, int line)
{
    // The line is longer than the buffer only for a very long source path, and snprintf then cuts
    // it. Showing the box does not leave the calling function.
    char text[512];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", __FILE__, function, line);
    eng::MessageBox::show(text, "Assert error");
}

}  // namespace

// Converts by cutting off the fraction, so -2.7 becomes -2. Casting a float outside the range of
// int is undefined in C++, so such values are caught first.
int UIFloatToInt(float v)
{
    // Only NaN differs from itself; it becomes 0.
    if (!(v == v))
        return 0;
    // 2147483520 is the largest float below 2^31. The next one up no longer fits an int, so
    // everything from here on is pinned to the limit.
    if (v >= 2147483520.f)
        return INT_MAX;
    if (v <= -2147483520.f)
        return INT_MIN;
    return int(v);
}

// Converts from design coordinates to the pixels the scissor test works in. Without a view the
// rectangle comes back unchanged.
eng::Rect UIScreenRect(const eng::Rect& r)
{
    if (eng::GLView* view = eng::Director::getInstance()->getOpenGLView())
        return view->convertDesignRectToPixels(r);
    return r;
}

void UISetScissorBox(const eng::Rect& box)
{
    // Origin and size are each cut to whole pixels on their own, so the far edge can fall a pixel
    // short of the exact one.
    eng::setScissorInPixels(UIFloatToInt(box.origin.x), UIFloatToInt(box.origin.y), UIFloatToInt(box.size.width),
                            UIFloatToInt(box.size.height));
}

// Turns a cell of a three by three grid into two flags: the remainder picks one of bits 0 to 2,
// the quotient one of bits 3 to 5. Code 5 gives 1 << 4 and 1 << 2, together 20; code 3 gives 17,
// the alignment the short setText forms pass.
short UIAlignFlagsFromCode(int code)
{
    // A code off the grid counts as 0, which gives 8 | 1 = 9.
    if (code < 0 || code > 8)
        code = 0;
    return short((1 << (code / 3 + 3)) | (1 << (code % 3)));
}

void UIBringToFront(eng::Node* node)
{
    eng::Node* parent = node ? node->getParent() : nullptr;
    if (!parent)
        return;
    // Already drawn after every sibling of its order: taking it out and adding it
    // again would change nothing but walk its tree out of the scene and back in.
    const std::vector<eng::Node*>& siblings = parent->getChildren();
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    // Siblings are kept sorted by order, so a next sibling of another order means that this node
    // is the last of its own.
    if (at != siblings.end() && (at + 1 == siblings.end() || (*(at + 1))->getZOrder() != node->getZOrder()))
        return;
    // The parent may hold the only reference; without this one, removeChild could destroy the node
    // before it is added again.
    node->retain();
    // Order and tag are read before the removal and handed back, so the node lands last among
    // siblings of its order and getChildByTag still finds it.
    const int z = node->getZOrder();
    const int tag = node->getTag();
    parent->removeChild(node, false);
    parent->addChild(node, z, tag);
    node->release();
}

// Reads four comma-separated edges and turns them into origin and size: "10,12,30,40" gives origin
// 10,12 and size 20 by 28. Numbers left out stay 0, and a non-empty text counts as found whatever
// it holds.
UI::UIRect9Data ParseRect9(const char* text, size_t size)
{
    UI::UIRect9Data entry;
    if (!text || size == 0)
        return entry;
    long long numbers[4] = {0, 0, 0, 0};
    size_t index = 0;
    // Only digits and commas matter. Other characters are passed over, a minus sign or a space
    // included, so "1 2" reads as 12; the fourth comma ends the loop.
    for (size_t i = 0; i < size && index < 4; ++i) {
        const char c = text[i];
        if (c == ',') {
            ++index;
        } else if (c >= '0' && c <= '9') {
            // The cap of 1048576 keeps a long run of digits from overflowing, and a float still
            // holds the value exactly.
            numbers[index] = std::min<long long>(numbers[index] * 10 + (c - '0'), 1 << 20);
        }
    }
    entry.found = true;
    entry.rect =
        eng::Rect(float(numbers[0]), float(numbers[1]), float(numbers[2] - numbers[0]), float(numbers[3] - numbers[1]));
    return entry;
}

// ---- UIImage ----------------------------------------------------------------------------

UIImage::~UIImage() { releaseTexture(); }

// Takes over a reference the caller already holds: setIconTex and setImageByFullPath retain a
// texture they got from elsewhere before passing it in.
void UIImage::adoptTexture(eng::Texture2D* texture) { AdoptTextureRef(m_pTexture, texture); }

void UIImage::releaseTexture() { ReleaseTextureRef(m_pTexture); }

// ---- creation and tree --------------------------------------------------------------------

UI::UI() { setAnchorPoint(eng::Point(0.f, 0.f)); }

// Runs for each element, window or not, so the manager and the panel registry must accept pointers
// they never knew, and both must still be reachable when the last element goes.
UI::~UI()
{
    UIManager::Instance()->onElementDestroyed(this);
    CMainUIOpenCloseHandle::instance()->forgetPanel(this);
    m_strText.clear();
}

// The element is autoreleased: add it to a parent or retain it before the pool is drained.
UI* UI::node()
{
    UI* ui = new UI();
    ui->init();
    ui->autorelease();
    return ui;
}

bool UI::init() { return true; }

// Looks at direct children only and returns the first of that name in child order.
UI* UI::findUI(std::string_view name) const
{
    for (eng::Node* child : getChildren()) {
        UI* ui = dynamic_cast<UI*>(child);
        if (ui && ui->m_strName == name)
            return ui;
    }
    return nullptr;
}

// Follows names separated by slashes, one level each: "list/item" finds "list" among the children,
// then "item" among that one's children. A missing step ends the search with null.
UI* UI::findPath(std::string_view path) const
{
    const UI* at = this;
    for (;;) {
        const size_t slash = path.find('/');
        UI* next = at->findUI(path.substr(0, slash));
        // Without a slash this was the last name, so its result is the answer, found or not.
        if (!next || slash == std::string_view::npos)
            return next;
        at = next;
        path.remove_prefix(slash + 1);
    }
}

// Finds a visible element called `first` and then one called `second` somewhere below it. The
// recursion passes an empty `first` to mean that the first part has been met. Each level is
// checked whole before going deeper, and hidden elements are skipped with everything below them.
UI* UI::findUsingUI(const std::string& first, const std::string& second)
{
    for (eng::Node* child : getChildren()) {
        UI* ui = dynamic_cast<UI*>(child);
        if (!ui || !ui->isVisible())
            continue;
        if (first.empty()) {
            if (ui->m_strName == second)
                return ui;
        } else if (ui->m_strName == first) {
            // The first match decides: when `second` is not below it, null is returned and later
            // elements called `first` are not tried.
            return ui->findUsingUI(std::string(), second);
        }
    }
    for (eng::Node* child : getChildren()) {
        UI* ui = dynamic_cast<UI*>(child);
        if (!ui || !ui->isVisible())
            continue;
        if (UI* found = ui->findUsingUI(first, second))
            return found;
    }
    return nullptr;
}

// Sets the text of a direct child with the default size and alignment; null means that there is no
// such child.
UI* UI::SetSubValue(std::string name, std::string text)
{
    UI* child = findUI(name);
    if (child)
        child->setText(text);
    return child;
}

// Adds the root of another layout as a child, which then belongs to this element. A layout that
// does not load leaves the tree untouched.
UI* UI::loadChild(const std::string& layoutFile)
{
    UIDataGroup group;
    if (!group.Load(layoutFile))
        return nullptr;
    UI* root = group.createUIBase();
    if (root)
        addChild(root);
    return root;
}

// ---- geometry -------------------------------------------------------------------------------

eng::Point UI::getRealPos() const
{
    // Adds up plain positions to the root, without scale or rotation: a child at 10,5 in a parent
    // at 100,50 gives 110,55. Scroll views contribute their start position as well.
    eng::Point p = getPosition();
    for (const eng::Node* n = getParent(); n; n = n->getParent()) {
        p += n->getPosition();
        if (const auto* scroll = dynamic_cast<const UIScrollView*>(n))
            p += scroll->getStartPos();
    }
    return p;
}

eng::Rect UI::getGlobalRect() const { return eng::Rect(getRealPos(), eng::Size(float(m_width), float(m_height))); }

eng::Point UI::getCurPos() const { return UIManager::Instance()->getLastTouchLocation(); }

void UI::SetClip(const eng::Rect& clip)
{
    if (!m_pClip)
        m_pClip = std::make_unique<eng::Rect>();
    *m_pClip = clip;
    // The clip is relative to the element's real position. Its size may not go below zero, as
    // OpenGL rejects a scissor box with a negative size.
    if (m_pClip->size.width < 0)
        m_pClip->size.width = 0;
    if (m_pClip->size.height < 0)
        m_pClip->size.height = 0;
}

void UI::setRect9(const eng::Rect& rect)
{
    if (!m_pRect9)
        m_pRect9 = std::make_unique<eng::Rect>();
    *m_pRect9 = rect;
}

// ---- touch ------------------------------------------------------------------------------------

void UI::setMonopolizeTouch(bool on)
{
    m_bMonopolize = on;
    // Turning it on also raises the window; turning it off leaves the stacking as it is.
    if (on)
        Top();
}

// Returns the deepest element under the touch, never this element itself. Children are tried from
// last to first, as the last one is drawn on top.
UI* UI::getTouchUI(int x, int y, eng::Touch* touch)
{
    const std::vector<eng::Node*>& children = getChildren();
    for (size_t i = children.size(); i-- > 0;) {
        UI* child = dynamic_cast<UI*>(children[i]);
        // A hidden or touch-ignoring child takes its whole subtree out of the search.
        if (!child || !child->isVisible() || child->isIgnoreTouch())
            continue;
        // Descendants are asked before the child's own area is tested, so one that sticks out of
        // its parent can still be hit.
        if (UI* deeper = child->getTouchUI(x, y, touch))
            return deeper;
        float mx = 0.f, my = 0.f;
        if (child->m_bEnlarge) {
            // The margin on each side is a quarter of the size, at most 32: a 40 by 200 element
            // gets 10 and 32, which makes an area of 60 by 264.
            mx = float(std::min(child->m_width / 4, 32));
            my = float(std::min(child->m_height / 4, 32));
        }
        const eng::Rect area(float(x) - mx, float(y) - my, float(child->m_width) + 2 * mx,
                             float(child->m_height) + 2 * my);
        if (touch && area.containsPoint(child->convertTouchToNodeSpace(touch)))
            return child;
    }
    return nullptr;
}

bool UI::isInClipRect(eng::Touch* touch)
{
    // Without a clip even a null touch counts as inside; with one it does not. Clips of enclosing
    // elements are not looked at here.
    if (!m_pClip)
        return true;
    if (!touch)
        return false;
    const eng::Point p = getRealPos();
    const eng::Rect area(m_pClip->origin + p, m_pClip->size);
    return area.containsPoint(touch->getLocation());
}

float UI::GetHoldTime() const
{
    UIManager* manager = UIManager::Instance();
    // -1 tells an element that is not touched from one whose touch has just begun at 0.
    return manager->isTouched(this) ? manager->getHoldTime() : -1.f;
}

// ---- events -------------------------------------------------------------------------------------

void UI::setEvent(TEventType kind, UIEventFun fun, void* data)
{
    if (kind < 0 || kind >= TE_EVENT_COUNT)
        return;
    // A slot holds either a plain function or a callable, never both: setting one form clears the
    // other.
    m_events[kind].fun = fun;
    m_events[kind].data = fun ? data : nullptr;
    if (m_eventCalls)
        m_eventCalls[kind] = nullptr;
}

void UI::setEvent(TEventType kind, UIEventCall call)
{
    if (kind < 0 || kind >= TE_EVENT_COUNT)
        return;
    m_events[kind] = EventFunData{};
    // Clearing a slot needs no array, so elements without callables never allocate one.
    if (!call && !m_eventCalls)
        return;
    // The array covers every event kind at once and stays for the life of the element.
    if (!m_eventCalls)
        m_eventCalls = std::make_unique<UIEventCall[]>(TE_EVENT_COUNT);
    m_eventCalls[kind] = std::move(call);
}

const UIEventCall* UI::getEventCall(TEventType kind) const
{
    if (kind < 0 || kind >= TE_EVENT_COUNT || !m_eventCalls || !m_eventCalls[kind])
        return nullptr;
    // Points into the element's own array, so it is good only until that slot is set again or the
    // element goes.
    return &m_eventCalls[kind];
}

bool UI::runEvent(TEventType kind)
{
    // The callback may destroy the element, so nothing of it is touched after the call.
    if (const EventFunData& event = getEvent(kind); event.fun) {
        event.fun(this, event.data);
        return true;
    }
    if (const UIEventCall* call = getEventCall(kind)) {
        const UIEventCall run = *call;  // the callback may replace its own slot or destroy the element
        run(this);
        return true;
    }
    return false;
}

const EventFunData& UI::getEvent(TEventType kind) const
{
    // Gives callers an empty event for a kind out of range, so they can test fun without checking
    // the kind.
    static const EventFunData none;
    return kind >= 0 && kind < TE_EVENT_COUNT ? m_events[kind] : none;
}

void UI::OnEvent(TEventType kind, eng::Touch*)
{
    const EventFunData& event = getEvent(kind);
    // Being disabled stops the handler but not the click sound below.
    if (m_bEnabled) {
        if (event.fun)
            UIManager::Instance()->PushEvent(this, event);
        else if (const UIEventCall* call = getEventCall(kind))
            UIManager::Instance()->PushEvent(this, *call);
    }
    if (m_bPlaySound && kind == TE_CLICK && m_soundKind >= 0 && m_soundKind < UI_EFFECT_COUNT)
        eng::AudioEngine::getInstance()->playEffect(m_strMusicEffectFileName[m_soundKind]);
}

// ---- colour, visibility, stacking, frame ------------------------------------------------------------

void UI::setColor(const eng::Color4B& color)
{
    // The element takes the whole colour, the ones below only its alpha: a child of 10,20,30,255
    // given an alpha of 128 becomes 10,20,30,128. Each child passes it on in the same way.
    m_color = color;
    for (eng::Node* child : getChildren()) {
        if (UI* ui = dynamic_cast<UI*>(child)) {
            eng::Color4B c = ui->getColor();
            c.a = color.a;
            ui->setColor(c);
        }
    }
}

void UI::setVisible(bool visible)
{
    // Without a real change the manager is not told, so a window is not reported twice for gaining
    // or losing the top.
    if (visible == isVisible())
        return;
    eng::Node::setVisible(visible);
    if (!m_bTop)
        return;
    if (visible)
        UIManager::Instance()->onGetTop(this);
    else
        UIManager::Instance()->onLoseTop(this);
}

void UI::bringToFront() { UIBringToFront(this); }

void UI::Top()
{
    bringToFront();
    // Raising among siblings works for any element; only one marked as a top window is also moved
    // in the manager's stack.
    if (m_bTop)
        UIManager::Instance()->topUI(this);
}

namespace {

// The children of the UI nodes being walked (updated, told of the top window), each walk's
// list above the lists of the walks it is inside, kept from frame to frame so that a walk
// allocates nothing once the stack has its size.
// Never destroyed: windows may still be told of the top as the program's statics go.
std::vector<eng::Node*>& walkStack()
{
    static auto* stack = new std::vector<eng::Node*>;
    return *stack;
}

// One walk's list, a copy of `nodes` as the walk starts, while it lives (read by index: the
// walks inside it may move the stack).
class WalkList {
public:
    // Remembers where its part of the shared stack begins instead of holding a pointer, as a
    // nested walk may make the vector move its memory.
    explicit WalkList(const std::vector<eng::Node*>& nodes) : m_stack(walkStack()), m_first(m_stack.size())
    {
        m_stack.insert(m_stack.end(), nodes.begin(), nodes.end());
        m_size = nodes.size();
    }
    // Cuts the stack back to where this walk began, so lists must end in the reverse order of
    // their start, as local variables do.
    ~WalkList() { m_stack.resize(m_first); }
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;
    size_t size() const { return m_size; }
    eng::Node* operator[](size_t i) const { return m_stack[m_first + i]; }

private:
    std::vector<eng::Node*>& m_stack;
    size_t m_first;
    size_t m_size;
};

}  // namespace

// Passes the news down the tree. The walk runs over a copy, so a child that changes its siblings
// does not upset the loop.
void UI::onGetTop()
{
    const WalkList children(getChildren());
    for (size_t i = 0; i < children.size(); ++i)
        if (UI* ui = dynamic_cast<UI*>(children[i]))
            ui->onGetTop();
}

void UI::onLoseTop()
{
    const WalkList children(getChildren());
    for (size_t i = 0; i < children.size(); ++i)
        if (UI* ui = dynamic_cast<UI*>(children[i]))
            ui->onLoseTop();
}

UI* UI::setUpdateFunc(UIUpdateFun fun)
{
    // Setting the same function again must not mark the lists stale, or it would cost every
    // ancestor a rebuild.
    if (fun != m_updateFun) {
        m_updateFun = fun;
        elementsChanged();
    }
    return this;
}

// Marks the cached lists stale from here up to the first ancestor that is not an element: a change
// deep down can decide whether each ancestor has anything to update. The counter is how an update
// walk in progress notices.
void UI::elementsChanged()
{
    for (UI* ui = this; ui; ui = dynamic_cast<UI*>(ui->getParent())) {
        ui->m_updatingChildrenKnown = false;
        ++ui->m_elementChanges;
    }
}

// Tells whether an update could have any effect. The exact type is compared, so a class derived
// from UI counts as updating even without a function.
bool UI::updates()
{
    // A text's update does nothing; another kind of element may do anything in its own.
    const std::type_info& type = typeid(*this);
    if (type == typeid(UIText))
        return false;
    if (type != typeid(UI))
        return true;
    // Asks the children in turn through their own cached lists, so an unchanged subtree is not
    // walked again.
    return m_updateFun || !updatingChildren().empty();
}

const std::vector<eng::Node*>& UI::updatingChildren()
{
    // Rebuilt in place on demand, so a reference to the list stays good but its contents may shift
    // once the counter has moved.
    if (!m_updatingChildrenKnown) {
        m_updatingChildren.clear();
        for (eng::Node* child : getChildren())
            if (UI* ui = dynamic_cast<UI*>(child); ui && ui->updates())
                m_updatingChildren.push_back(child);
        m_updatingChildrenKnown = true;
    }
    return m_updatingChildren;
}

namespace {

// Counts how often an update walk had to copy a child list.
unsigned long g_walkCopies = 0;

}  // namespace

unsigned long UI::walkCopies() { return g_walkCopies; }

void UI::childrenChanging()
{
    // Must run before the list changes, as it saves the children as the current walk found them.
    // Only the first change in a walk copies; without a walk there is nothing to save.
    if (m_walkStart && !m_walkStartKept) {
        *m_walkStart = getChildren();
        m_walkStartKept = true;
        ++g_walkCopies;
    }
}

// Runs the element's own function, then updates the visible children that have something to do.
void UI::update(float dt)
{
    // True from the function ends the update here: the children are left out and the element is
    // not touched again.
    if (m_updateFun && m_updateFun(this, dt))
        return;
    if (getChildren().empty() || updatingChildren().empty())
        return;
    // The children as they stand at the start: one that an update adds waits for the next
    // frame, one that it removes is skipped, and the walk keeps removed ones alive. The
    // updating children are walked where they are listed while nothing below changes; the
    // children are copied only when they change, and always in a walk inside a walk of this
    // element.
    eng::Node::ChildrenWalk walk;
    std::vector<eng::Node*> start;
    // Set when this call happens inside another update of the same element, for instance when a
    // child's update calls back into its parent.
    std::vector<eng::Node*>* const outer = m_walkStart;
    const bool outerKept = m_walkStartKept;
    if (outer) {
        start = getChildren();
        ++g_walkCopies;
    }
    m_walkStart = &start;
    // An inner walk has copied its list already, so childrenChanging must not overwrite that copy.
    m_walkStartKept = outer != nullptr;
    auto updateChild = [this, dt](UI* ui) {
        // The parent check skips a child that an earlier update removed or moved elsewhere;
        // visibility is read at its turn, not at the start.
        if (ui && ui->isVisible() && ui->getParent() == this)
            ui->update(dt);
    };
    const unsigned changes = m_elementChanges;
    const std::vector<eng::Node*>& updating = updatingChildren();
    eng::Node* last = nullptr;
    // The counter is tested before the list is read: after a change the list may have been rebuilt
    // and the index would mean another child.
    for (size_t i = 0; m_elementChanges == changes && i < updating.size(); ++i) {
        last = updating[i];
        updateChild(static_cast<UI*>(last));
    }
    // With children A, B, C, D of which B and D update, B may give C a function: the loop above
    // stops after B, the search below finds B at 1, and C and D follow.
    if (m_elementChanges != changes) {
        // The elements below changed while they were updated: the rest of the children are
        // looked at one by one, as one passed over may do something now.
        const std::vector<eng::Node*>& children = m_walkStartKept ? start : getChildren();
        size_t next = 0;
        while (next < children.size() && children[next] != last)
            ++next;
        // The list may change again as the rest are updated: they are read from the copy.
        if (!m_walkStartKept) {
            // Up to now only something deeper or a function changed, not this child list, so the
            // current children are still those of the start.
            start = children;
            m_walkStartKept = true;
            ++g_walkCopies;
        }
        // Starts behind the child updated last, so none is updated twice.
        for (++next; next < start.size(); ++next)
            updateChild(dynamic_cast<UI*>(start[next]));
    }
    // A walk of this element around this one saw the children as this one's start did,
    // unless they changed before it began.
    if (outer && !outerKept)
        *outer = std::move(start);
    // `start` is a local of this call, so the member must point back to the outer list, or to
    // nothing, before it goes. After an inner walk the outer list counts as saved, either from
    // before or by the move above.
    m_walkStart = outer;
    m_walkStartKept = outer != nullptr;
}

// ---- pictures --------------------------------------------------------------------------------------

void UI::setImage(const std::string& name, bool resize)
{
    // An empty name keeps the present picture.
    if (name.empty())
        return;
    ImageCenter& images = ImageCenter::instance();
    // The loading pictures are looked up first, then the general folder; `path` ends as the folder
    // in which the pressed picture is sought too.
    std::string path = "UI/LoadingRes/" + name;
    RenderBatchData* normal = images.GetRenderBatch(path.c_str());
    if (!normal) {
        path = "UI/Res/" + name;
        normal = images.GetRenderBatch(path.c_str());
    }
    m_image.m_pNormal = normal;
    // "ok.png" in UI/Res has its pressed picture at "UI/Res/ok_down.png"; when it is null, draw
    // shifts a selected button instead.
    m_image.m_pDown = images.GetRenderBatch(replaceTail(path, 4, "_down.png").c_str());
    if (resize && normal) {
        m_width = normal->width;
        m_height = normal->height;
    }

    // The nine-slice file lies outside the picture folders: "ok.png" leads to "UI/ok.txt",
    // whichever folder the picture came from.
    const std::string key = replaceTail("UI/" + name, 3, "txt");
    auto it = m_sRect9Datatable.find(key);
    if (it == m_sRect9Datatable.end()) {
        std::vector<char> bytes;
        UIRect9Data entry;
        // Most pictures have no nine-slice file: one that is not there is no fault.
        if (datafile::Exists(key) && datafile::ReadAll(key, bytes) && !bytes.empty())
            entry = ParseRect9(bytes.data(), bytes.size());
        // An entry that was not found is stored too, so the file is looked for once per name.
        it = m_sRect9Datatable.emplace(key, entry).first;
    }
    if (it->second.found)
        setRect9(it->second.rect);
}

void UI::setImageByFullPath(const std::string& fullPath, bool resize)
{
    std::string path = fullPath;
    const size_t slash = path.find('/');
    const std::string first = slash == std::string::npos ? std::string() : path.substr(0, slash);
    // Only paths under these two folders are exchanged for the ones of the current language.
    if (first == "Origin" || first == "ImageCenter")
        path = _fixPathByLanguage(path.c_str());
    // Cuts at the first dot, so "Icon/item/5.png" becomes "Icon/item/5.pvr.ccz"; a dot in a folder
    // name would cut there already. A path without a dot just gets the ending.
    path = path.substr(0, path.find('.')) + ".pvr.ccz";

    RenderBatchData* normal = ImageCenter::instance().GetRenderBatch(path.c_str());
    m_image.m_pNormal = normal;
    // The picture centre comes first; a texture is loaded only when it has none. The same path
    // again keeps the texture at hand.
    if (!normal && path != m_image.m_strTexturePath) {
        m_image.releaseTexture();
        eng::TextureCache* cache = eng::TextureCache::getInstance();
        eng::Texture2D* texture = cache->textureForKey(path);
        // adoptTexture takes over a reference, so a texture found in the cache needs one of its
        // own.
        if (texture)
            texture->retain();
        else if (datafile::Exists(path))
            texture = cache->addImage(path);
        if (!texture && first == "Icon") {
            std::string folder;
            const size_t last = path.rfind('/');
            if (last != std::string::npos && last != 0) {
                folder = path.substr(0, last);
                const size_t inner = folder.rfind('/');
                if (inner != std::string::npos && inner != 0)
                    folder = folder.substr(inner + 1);
            }
            // The placeholder is named after the icon's folder: "Icon/item/5.pvr.ccz" falls back
            // to "Icon/item/item_null.pvr.ccz".
            const std::string placeholder = "Icon/" + folder + "/" + folder + "_null.pvr.ccz";
            texture = cache->textureForKey(placeholder);
            if (texture)
                texture->retain();
            else if (datafile::Exists(placeholder))
                texture = cache->addImage(placeholder);
        }
        // A picture read from its file keeps its pixels: it may draw from a shared page.
        if (texture && !texture->getFilePath().empty())
            eng::sheetatlas::offer(texture);
        m_image.adoptTexture(texture);
        if (resize && texture) {
            m_width = int(texture->getContentSize().width);
            m_height = int(texture->getContentSize().height);
        }
    }
    m_image.m_pDown = nullptr;
    // Stored even when nothing loaded, so the same missing texture is not sought on disk at each
    // call.
    m_image.m_strTexturePath = path;
    if (resize && normal) {
        m_width = normal->width;
        m_height = normal->height;
    }
}

void UI::setIconTex(eng::Texture2D* texture, bool resize)
{
    // The caller keeps its own reference; this one is for the element. Null takes the present
    // texture away.
    if (texture)
        texture->retain();
    m_image.adoptTexture(texture);
    // Forgetting the path makes the next setImageByFullPath load again, even for the path used
    // before this texture.
    m_image.m_strTexturePath.clear();
    if (resize && texture) {
        m_width = int(texture->getContentSize().width);
        m_height = int(texture->getContentSize().height);
    }
}

UI* UI::setSubImage(int tag, std::string path)
{
    if (tag < 1)
        assertBox("setSubImage", __LINE__);
    UI* picture = nullptr;
    if (eng::Node* existing = getChildByTag(tag)) {
        // A child of that tag which is no element is left alone, and null is returned.
        picture = dynamic_cast<UI*>(existing);
        if (!picture)
            return nullptr;
        // An empty path hides the picture instead of removing it, so that a later path can reuse
        // it.
        if (path.empty()) {
            picture->setVisible(false);
            return nullptr;
        }
        picture->setVisible(true);
    } else {
        if (path.empty())
            return nullptr;
        UIData data;
        data.m_strName = path;
        data.m_type = 0;
        data.m_x = data.m_y = 0;
        // A stand-by size: setImageByFullPath below replaces it with that of the picture when one
        // is found.
        data.m_width = data.m_height = 1;
        data.m_radioGroup = 0;
        data.m_align = 0;
        picture = data.createUI();
        addChild(picture, 0, tag);
    }
    picture->setImageByFullPath(path, true);
    // Centres with whole numbers: 40 wide in 100 gives 30. A larger picture gets a negative offset
    // and sticks out evenly.
    picture->setPosition(float((m_width - picture->m_width) / 2), float((m_height - picture->m_height) / 2));
    // Touches on the picture then fall to the element that carries it.
    picture->setIgnoreTouch(true);
    return picture;
}

void UI::rermoveImag(int tag)
{
    if (tag < 1)
        assertBox("rermoveImag", __LINE__);
    if (getChildByTag(tag))
        removeChildByTag(tag, true);
}

// ---- text -----------------------------------------------------------------------------------------

void UI::setText(const std::string& text) { setText(text, 24, eng::Size(float(m_width), float(m_height)), 17, true); }

void UI::setText(const std::string& text, int fontSize)
{
    setText(text, fontSize, eng::Size(float(m_width), float(m_height)), 17, true);
}

void UI::setText(const std::string& text, int fontSize, int alignment)
{
    setText(text, fontSize, eng::Size(float(m_width), float(m_height)), alignment, true);
}

void UI::setText(int number) { setText(std::to_string(number)); }

void UI::setText(const std::string& text, int fontSize, const eng::Size& box, int alignment, bool autoBreak)
{
    setText(text, fontSize, box, alignment, m_strTextFontName[m_textType], autoBreak);
}

void UI::setText(const std::string& text, int fontSize, const eng::Size& box, int alignment,
                 const std::string& fontName, bool autoBreak)
{
    // Only the text is compared: another size, box, alignment or font with the same text changes
    // nothing.
    if (text == m_strText)
        return;
    if (m_pLabel)
        removeChild(m_pLabel, true);
    if (m_pDownLabel)
        removeChild(m_pDownLabel, true);
    // Stored after the old labels went, as removing them runs forgetLabel, which clears the stored
    // text.
    m_strText = text;
    if (text.empty())
        return;
    m_pLabel = UIText::initUITextWithString(text, float(fontSize), box, alignment, fontName, autoBreak);
    // A button has a second label in another colour for its pressed look. It starts hidden, and
    // draw shows one or the other by the selected state.
    if (m_type == UI_TYPE_BUTTON) {
        m_pDownLabel = UIText::initUITextWithString("<C=149,212,251>" + text + "</C>", float(fontSize), box, alignment,
                                                    fontName, autoBreak);
        if (m_pDownLabel) {
            m_pDownLabel->setVisible(false);
            addChild(m_pDownLabel);
        }
    }
    if (m_pLabel)
        addChild(m_pLabel);
}

void UI::forgetLabel(const eng::Node* child)
{
    // Keeps the label pointers from outliving their labels, whoever removes them; any other child
    // is ignored.
    if (!child || (child != m_pLabel && child != m_pDownLabel))
        return;
    if (child == m_pLabel)
        m_pLabel = nullptr;
    else
        m_pDownLabel = nullptr;
    // The element shows no text once its label went.
    if (!m_pLabel)
        m_strText.clear();
}

void UI::addChild(eng::Node* child, int zOrder, int tag)
{
    // childrenChanging has to see the list before the change, elementsChanged after it; the other
    // overrides below keep the same order.
    if (dynamic_cast<UI*>(child))
        childrenChanging();
    eng::Node::addChild(child, zOrder, tag);
    // The parent is checked again, so an add that did not take place marks nothing.
    if (child && child->getParent() == this && dynamic_cast<UI*>(child))
        elementsChanged();
}

void UI::reorderChild(eng::Node* child, int zOrder)
{
    if (child && child->getParent() == this && dynamic_cast<UI*>(child))
        childrenChanging();
    eng::Node::reorderChild(child, zOrder);
    // The updating children are listed in child order, so a new order makes that list stale as
    // well.
    if (child && child->getParent() == this && dynamic_cast<UI*>(child))
        elementsChanged();
}

void UI::removeChild(eng::Node* child, bool cleanup)
{
    // Decided before the removal, which may destroy the child.
    const bool element = child && child->getParent() == this && dynamic_cast<UI*>(child);
    if (child && child->getParent() == this)
        forgetLabel(child);
    if (element)
        childrenChanging();
    eng::Node::removeChild(child, cleanup);
    if (element)
        elementsChanged();
}

void UI::removeAllChildrenWithCleanup(bool cleanup)
{
    // The base class clears the list without going through removeChild for the labels here, so
    // both are forgotten by hand first.
    forgetLabel(m_pDownLabel);
    forgetLabel(m_pLabel);
    const std::vector<eng::Node*>& children = getChildren();
    const bool elements = std::any_of(children.begin(), children.end(),
                                      [](const eng::Node* child) { return dynamic_cast<const UI*>(child); });
    if (elements)
        childrenChanging();
    eng::Node::removeAllChildrenWithCleanup(cleanup);
    if (elements)
        elementsChanged();
}

// A type out of range becomes 0. The font is picked when the next new text is set; a label already
// shown keeps its own.
void UI::setTextType(eTextType type) { m_textType = type >= 0 && type < TEXT_TYPE_COUNT ? type : 0; }

bool UI::isHaveUnKnowChar() const { return m_pLabel && m_pLabel->isHaveUnKnowChar(); }

// ---- drawing ----------------------------------------------------------------------------------------

void UI::draw()
{
    eng::Director* director = eng::Director::getInstance();
    if (m_bMasking) {
        if (!m_MaskingBack)
            m_MaskingBack = ImageCenter::instance().GetRenderBatch(kMaskingPicture);
        if (m_MaskingBack) {
            const eng::Size win = director->getWinSize();
            // Reaches around the element's origin, not its corner: in a 960 by 640 window it spans
            // -480 to 480 across and -420 to 320 in height.
            DrawImage(m_MaskingBack, int(-win.width / 2), int(-win.height / 2 - 100), int(win.width),
                      int(win.height + 100), eng::Color4B{255, 255, 255, 255});
        }
    }
    RenderBatchData* image = m_image.m_pNormal;
    int yOffset = 0;
    if (m_type == UI_TYPE_BUTTON || m_type == UI_TYPE_BUTTON_CODE) {
        // A selected button shows its pressed picture or, without one, the normal picture moved by
        // 2. Other element types ignore the selected state here.
        if (m_bSelected) {
            if (m_image.m_pDown)
                image = m_image.m_pDown;
            else
                yOffset = -2;
        }
        if (m_pLabel)
            m_pLabel->setVisible(!m_bSelected);
        if (m_pDownLabel)
            m_pDownLabel->setVisible(m_bSelected);
    }
    UIBatchRenderer* renderer = UIBatchRenderer::instance();
    if (image) {
        renderer->setShader(eng::ShaderCache::instance().programForKey(
            m_bVertexColorOnly ? eng::kShaderPositionColor : eng::kShaderPositionTextureColor));
        // With a nine-slice rectangle the picture is stretched by its parts, otherwise as a whole.
        if (m_pRect9)
            DrawImage9(image, 0, yOffset, m_width, m_height, m_color, *m_pRect9);
        else
            DrawImage(image, 0, yOffset, m_width, m_height, m_color);
    }
    // Drawn after the batch picture, so it lies on top when both are set.
    if (m_image.m_pTexture)
        DrawImage(m_image.m_pTexture, 0, yOffset, m_width, m_height, m_color);
    if (m_pClip)
        renderer->flush();
}

void UI::visit()
{
    // A window flagged for removal stays until the UI manager's next sweep,
    // but is no longer drawn.
    if (!isVisible() || m_bRemove)
        return;
    UIManager* manager = UIManager::Instance();
    UIBatchRenderer* renderer = UIBatchRenderer::instance();
    // An enclosing clip, restored after this one: its subtree stays clipped
    // by it after a clipped descendant.
    const bool outerClip = m_pClip && myIsScissorTestEnabled();
    const eng::Rect outerBox = manager->getScissorRect();
    if (m_pClip) {
        // What is queued so far belongs outside the clip and must be drawn before the scissor box
        // changes.
        renderer->flush();
        myGLEnableScissorTest();
        const eng::Point p = getRealPos();
        const eng::Rect box = UIScreenRect(
            eng::Rect(p.x + m_pClip->origin.x, p.y + m_pClip->origin.y, m_pClip->size.width, m_pClip->size.height));
        // The manager keeps the box in pixels, so the elements below can be tested against it.
        manager->setScissorRect(box);
        UISetScissorBox(box);
    }
    if (myIsScissorTestEnabled()) {
        const eng::Point origin = convertToWorldSpace(eng::Point(0.f, 0.f)) + manager->getScrollOffset();
        const eng::Rect screen = UIScreenRect(eng::Rect(origin.x, origin.y, float(m_width), float(m_height)));
        // Only the element's own drawing is dropped when it lies outside the box; its children are
        // still visited and decide for themselves. One without width or height has no area to
        // test, so it draws.
        setDrawSelf(m_width == 0 || m_height == 0 || screen.intersectsRect(manager->getScissorRect()));
    } else {
        // The flag lasts from frame to frame, so it must be set again once no clip is active.
        setDrawSelf(true);
    }
    eng::Node::visit();
    if (m_pClip) {
        // The clipped subtree is still queued and has to be drawn before its scissor box is given
        // up.
        renderer->flush();
        if (outerClip) {
            manager->setScissorRect(outerBox);
            UISetScissorBox(outerBox);
        } else {
            myGLDisableScissorTest();
        }
    }
}
