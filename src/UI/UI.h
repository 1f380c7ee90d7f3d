// The element of the UI toolkit: one node of a window tree. A window is a
// root element whose children are the elements of its layout file; buttons,
// pictures, label hosts and every widget are elements.
//
// Coordinates are the engine's (points, y up); an element's anchor is its
// bottom-left corner, so its own rectangle is (0, 0, width, height).
//
// Events: an element keeps one callback per event kind, a function with user
// data or a callable (a lambda holding what it needs); the last one set, of
// either form, replaces the former. A touch event queues that callback with
// the UI manager, which runs it in its next update, never inside the touch
// handling.
//
// Pictures come from the image atlases by name (setImage) or from a path
// (setImageByFullPath), texts are rich-text labels added as children, and
// drawing goes through the UI batch renderer. An element with a clip
// rectangle clips its subtree with the scissor box; while a scissor box is
// on, elements outside it skip their own drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class Texture2D;
class Touch;
}
class RenderBatchData;
class UIText;

enum TEventType : int {
    TE_TOUCH_DOWN = 0,  // a touch started on the element
    TE_CLICK = 1,       // released over the element that took the press
    TE_DRAG = 2,        // moved 5 points or more
    TE_DRAG_END = 3,    // released after such a move
    TE_EVENT_COUNT = 4,
};

// Index into UI::m_strTextFontName.
enum eTextType : int {
    TEXT_TYPE_NORMAL = 0,
    TEXT_TYPE_BUTTON = 1,
    TEXT_TYPE_TITLE = 2,
    TEXT_TYPE_PROPERTY = 3,
    TEXT_TYPE_COUNT = 4,
};

// Index into UI::m_strMusicEffectFileName.
enum UIMusicEffect_Type : int {
    UI_EFFECT_BUTTON = 0,
    UI_EFFECT_CLOSE = 1,
    UI_EFFECT_SELECT = 2,
    UI_EFFECT_COUNT = 3,
};

// Element type codes of the layout files.
enum UIType {
    UI_TYPE_NORMAL = 0,
    UI_TYPE_TEXT = 1,
    UI_TYPE_BUTTON = 2,
    UI_TYPE_SCROLLVIEW = 3,
    UI_TYPE_DRAWABLE = 4,
    UI_TYPE_EDIT = 5,
    UI_TYPE_SCROLL = 6,
    UI_TYPE_ANIMATION = 7,
    UI_TYPE_BUTTON_CODE = 10,  // set by code only: drawn like a button
};

// Alignment flag bits: horizontal 1, 2, 4 and vertical 8, 16, 32.
enum UIAlignFlag {
    UI_ALIGN_LEFT = 1,
    UI_ALIGN_HCENTER = 2,
    UI_ALIGN_RIGHT = 4,
    UI_ALIGN_TOP = 8,
    UI_ALIGN_VCENTER = 16,
    UI_ALIGN_BOTTOM = 32,
};

// The flags of a layout alignment code 0-8 (row times 3 plus column); any
// other code counts as 0 (top left).
short UIAlignFlagsFromCode(int code);

// A float as an int, saturated at the int range (NaN gives 0): sizes from
// layout files may be anything an int32 holds.
int UIFloatToInt(float v);

// A rectangle of design points (y up) in frame pixels: scaled as the view
// draws and moved to where the design area lies in a letterboxed frame.
eng::Rect UIScreenRect(const eng::Rect& designRect);
// The GL scissor box, each value saturated to an int.
void UISetScissorBox(const eng::Rect& box);

class UI;
using UIEventFun = void (*)(UI*, void*);
// The callable form of an event callback; it gets the element.
using UIEventCall = std::function<void(UI*)>;
using UIUpdateFun = bool (*)(UI*, float);

// An element's callback pair for one event kind.
struct EventFunData {
    UIEventFun fun = nullptr;
    void* data = nullptr;
};

// An element's pictures: normal and pressed atlas regions (not owned) and a
// texture (one reference while held) with its path.
class UIImage {
public:
    UIImage() = default;
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;
    ~UIImage();

    // Takes over one reference of the caller (none for null).
    void adoptTexture(eng::Texture2D* texture);
    void releaseTexture();

    RenderBatchData* m_pNormal = nullptr;
    RenderBatchData* m_pDown = nullptr;
    eng::Texture2D* m_pTexture = nullptr;
    std::string m_strTexturePath;
};

class UI : public eng::Node {
public:
    // One cached nine-slice file.
    struct UIRect9Data {
        bool found = false;
        eng::Rect rect;
    };

    // Sound files by sound kind, fonts by text type, nine-slice files by path.
    static const std::string m_strMusicEffectFileName[UI_EFFECT_COUNT];
    static const std::string m_strTextFontName[TEXT_TYPE_COUNT];
    static std::map<std::string, UIRect9Data> m_sRect9Datatable;
    // The cover picture behind masking elements ("UI/Res/NPCCover2.png").
    static RenderBatchData* m_MaskingBack;

    UI();
    ~UI() override;

    // A plain element, autoreleased.
    static UI* node();

    // ---- the element's own operations, in order ---------------------------------
    bool init() override;
    virtual void setText(const std::string& text);
    virtual void setText(const std::string& text, int fontSize);
    virtual void setText(const std::string& text, int fontSize, int alignment);
    virtual void setText(const std::string& text, int fontSize, const eng::Size& box, int alignment, bool autoBreak);
    virtual void setText(const std::string& text, int fontSize, const eng::Size& box, int alignment,
                         const std::string& fontName, bool autoBreak);
    // Queues the kind's callback (when set and the element is enabled) and
    // plays the click sound (kind 1 with the sound flag on).
    virtual void OnEvent(TEventType kind, eng::Touch* touch);
    // The descendant under the touch (never this element), the deepest first.
    virtual UI* getTouchUI(int x, int y, eng::Touch* touch);
    // Every child element gets its own red, green and blue with this alpha.
    virtual void setColor(const eng::Color4B& color);
    // True without a clip rectangle, else whether the touch lies in it.
    virtual bool isInClipRect(eng::Touch* touch);
    // Reaching or leaving the top of the UI manager's top-window stack;
    // forwarded to every child element.
    virtual void onGetTop();
    virtual void onLoseTop();

    // ---- tree ---------------------------------------------------------------
    const std::string& getName() const { return m_strName; }
    void setName(const std::string& name) { m_strName = name; }
    // The first direct child element of that name, or null.
    UI* findUI(std::string_view name) const;
    // The element at a path of names separated by "/", each a direct child of
    // the one before ("List/Row"); null when a step is missing or the element
    // is not a T.
    template <class T = UI>
    T* find(std::string_view path) const
    {
        UI* found = findPath(path);
        if constexpr (std::is_same_v<T, UI>)
            return found;
        else
            return dynamic_cast<T*>(found);
    }
    // A shown element named `second`, below a shown element named `first`
    // when `first` is not empty.
    UI* findUsingUI(const std::string& first, const std::string& second);
    // setText of the direct child of that name; returns it or null.
    UI* SetSubValue(std::string name, std::string text);
    // Loads a layout file as a subtree of this element; returns its root or null.
    UI* loadChild(const std::string& layoutFile);
    using eng::Node::addChild;
    void addChild(eng::Node* child, int zOrder, int tag) override;
    void reorderChild(eng::Node* child, int zOrder) override;
    // Removing the element's label (or all children) forgets it and its text.
    void removeChild(eng::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using eng::Node::removeAllChildren;
    void remove() { m_bRemove = true; }
    bool isRemove() const { return m_bRemove; }

    // ---- fields -------------------------------------------------------------
    short getAlign() const { return m_align; }
    void setAlign(short flags) { m_align = flags; }
    short getRadioGroup() const { return m_radioGroup; }
    void setRadioGroup(short group) { m_radioGroup = group; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }
    void setSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    const eng::Color4B& getColor() const { return m_color; }
    bool isSelected() const { return m_bSelected; }
    void setSelected(bool selected) { m_bSelected = selected; }
    bool isTopUI() const { return m_bTop; }
    void setTopUI(bool top) { m_bTop = top; }
    void onlyUseVertexColor(bool on) { m_bVertexColorOnly = on; }
    bool isVertexColorOnly() const { return m_bVertexColorOnly; }
    UIImage& getImage() { return m_image; }
    const UIImage& getImage() const { return m_image; }
    UIText* getLabel() const { return m_pLabel; }
    UIText* getDownLabel() const { return m_pDownLabel; }
    void setMasking(bool on) { m_bMasking = on; }
    bool isMasking() const { return m_bMasking; }
    const eng::Rect* getRect9() const { return m_pRect9.get(); }
    void setRect9(const eng::Rect& rect);
    int getTextType() const { return m_textType; }
    long long getParam64() const { return m_param64; }
    void setParam64(long long value) { m_param64 = value; }
    void setUIEffectType(UIMusicEffect_Type kind) { m_soundKind = kind; }
    int getUIEffectType() const { return m_soundKind; }
    void setPlayEffect(bool on) { m_bPlaySound = on; }
    bool isPlayEffect() const { return m_bPlaySound; }

    // ---- geometry ---------------------------------------------------------------
    // Own position plus every ancestor's (and each scroll view's start position).
    eng::Point getRealPos() const;
    eng::Rect getGlobalRect() const;
    // The UI manager's last touch location, in view coordinates.
    eng::Point getCurPos() const;
    // A negative width or height becomes 0.
    void SetClip(const eng::Rect& clip);
    const eng::Rect* getClip() const { return m_pClip.get(); }

    // ---- touch --------------------------------------------------------------
    void setIgnoreTouch(bool on) { m_bIgnoreTouch = on; }
    bool isIgnoreTouch() const { return m_bIgnoreTouch; }
    void setPenetrateTouch(bool on) { m_bPenetrate = on; }
    bool isPenetrateTouch() const { return m_bPenetrate; }
    void setEnable(bool on) { m_bEnabled = on; }
    bool isEnable() const { return m_bEnabled; }
    void setIsEnlarge(bool on) { m_bEnlarge = on; }
    bool isEnlarge() const { return m_bEnlarge; }
    // Setting it also brings the element to the front (Top).
    void setMonopolizeTouch(bool on);
    bool isMonopolizeTouch() const { return m_bMonopolize; }
    UI* getTouchUI(eng::Touch* touch) { return getTouchUI(0, 0, touch); }
    // Seconds the current touch has been held on this element, else -1.
    float GetHoldTime() const;

    // ---- events ---------------------------------------------------------------
    // Sets the kind's callback, replacing the one set before in either form;
    // a null function (or an empty callable) clears it.
    void setEvent(TEventType kind, UIEventFun fun, void* data);
    void setEvent(TEventType kind, UIEventCall call);
    const EventFunData& getEvent(TEventType kind) const;
    // The kind's callable, or null when none is set.
    const UIEventCall* getEventCall(TEventType kind) const;
    // Whether a callback of either form is set for the kind.
    bool hasEvent(TEventType kind) const { return getEvent(kind).fun || getEventCall(kind); }
    // Runs the kind's callback of either form now, not queued (scripted and test
    // presses); false when none is set. The callback may destroy the element.
    bool runEvent(TEventType kind);

    // ---- pictures -------------------------------------------------------------
    void setImage(const std::string& name, bool resize);
    void setImageByFullPath(const std::string& path, bool resize);
    void setIconTex(eng::Texture2D* texture, bool resize);
    // A centred picture child under the tag (tags from 1); null for an empty path.
    UI* setSubImage(int tag, std::string path);
    void rermoveImag(int tag);

    // ---- text -----------------------------------------------------------------
    void setText(int number);
    void setTextType(eTextType type);
    const std::string& getText() const { return m_strText; }
    bool isHaveUnKnowChar() const;

    // ---- colour, visibility, stacking, frame -------------------------------------
    void setVisible(bool visible) override;
    // Brings the element to the front of its parent (and a top window onto
    // the top of the stack).
    void Top();
    UI* setUpdateFunc(UIUpdateFun fun);
    // The update function, then each shown child element's update, in the children's
    // order as they stand at the start. Children whose update does nothing (plain elements
    // with no function and none below, texts) are passed over without being looked at.
    void update(float dt) override;
    void draw() override;
    void visit() override;

protected:
    bool m_bVertexColorOnly = false;
    std::string m_strName;
    std::string m_strText;
    short m_align = 0;
    short m_radioGroup = 0;
    int m_type = 0;
    int m_width = 0;
    int m_height = 0;
    eng::Color4B m_color;
    bool m_bSelected = false;
    bool m_bTop = false;
    UIImage m_image;
    UIText* m_pLabel = nullptr;
    UIText* m_pDownLabel = nullptr;
    EventFunData m_events[TE_EVENT_COUNT];
    std::unique_ptr<UIEventCall[]> m_eventCalls;  // one a kind, made when the first is set
    bool m_bRemove = false;
    bool m_bMonopolize = false;
    bool m_bIgnoreTouch = false;
    bool m_bPenetrate = false;
    bool m_bEnabled = true;
    bool m_bMasking = false;
    std::unique_ptr<eng::Rect> m_pClip;
    std::unique_ptr<eng::Rect> m_pRect9;
    bool m_bEnlarge = false;
    int m_textType = 0;
    long long m_param64 = 0;
    UIUpdateFun m_updateFun = nullptr;
    int m_soundKind = 0;
    bool m_bPlaySound = false;

private:
    UI* findPath(std::string_view path) const;
    // Whether update() does anything here or below.
    bool updates();
    // The child elements that update, in the children's order (built again after a change).
    const std::vector<eng::Node*>& updatingChildren();
    // A change of the elements below: this and every element above build their lists again.
    void elementsChanged();

    std::vector<eng::Node*> m_updatingChildren;
    bool m_updatingChildrenKnown = false;
    // Counts elementsChanged(), so that a walk sees a change made while it goes on.
    unsigned m_elementChanges = 0;
    // While update() walks the children: where the children as they stood at its start are
    // kept, the first time a child element is added, removed or moved (no copy while none is).
    std::vector<eng::Node*>* m_walkStart = nullptr;
    bool m_walkStartKept = false;
    // A child element is about to be added, removed or moved: a walk over the children keeps
    // them as they stand.
    void childrenChanging();

public:
    // Copies of child lists that update walks made (tests): only where children were
    // added, removed or moved while the walk went on, or a walk of an element went on
    // inside a walk of the same element.
    static unsigned long walkCopies();

private:
    // Brings the element to the front of its parent without clean-up.
    void bringToFront();
    // Drops the pointer to a label child that is being removed.
    void forgetLabel(const eng::Node* child);
};

// Reads a nine-slice description: four decimal numbers x1, y1, x2, y2
// separated by commas (other bytes skipped, numbers past the fourth
// ignored). The entry's rectangle is (x1, y1, x2 - x1, y2 - y1); not found
// for an empty text.
UI::UIRect9Data ParseRect9(const char* text, size_t size);

// Brings a node to the front of its parent: after every sibling of its z order, kept
// alive in between. One already there is left as it is.
void UIBringToFront(eng::Node* node);
