/*
 * Lays out marked-up text mixed with icons, voice buttons and links, and creates the child
 * elements that show it. parseText rebuilds the lines: it measures and wraps the runs, then stores
 * a lower-left position in each node. Game emoticons and voice buttons are created there; the
 * other objects wait for draw, which fills nodes whose object is null. Releasing an unused label
 * therefore only drops objects and keeps the layout. For clicks, getTouchUI must run first,
 * because OnEvent tests nodes against the origin it stored. The registry number ties an item reply
 * to the label that asked.
 */
#include "UI/UITextEx.h"

#include <algorithm>

#include "UI/UIData.h"
#include "UI/UIText.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/LabelBMFont.h"
#include "engine/Touch.h"

bool UITextEx::m_isUseSpaceNewLine = false;
UILabelRegistry<UITextEx> UITextEx::m_UITextExs;

namespace {

// Shared by all labels and null until setEmoticons is called, so each use tests its hook first;
// without a hook the icon simply gets no element.
UITextEx::Emoticons s_emoticons{nullptr, nullptr, nullptr};

// Fixed layout sizes, so wrapping can be decided before the element exists. A VIP picture of 28 by
// 24 still takes 34 units on its line.
constexpr float kIconSize = 34.f;
constexpr float kVoiceWidth = 102.f;

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A position past the end or holding another character reads as 0, so short icon names need no
// length check by the caller.
int digitAt(const std::string& text, size_t i)
{
    return i < text.size() && text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
}

// These icons are created while parsing and are skipped by releaseObjects, so they live until the
// next parse or the label's end.
bool isGameEmoticon(const TextLineEx::TextNode& node)
{
    return node.type == NODE_ICON && !node.text.empty() && node.text[0] == 'S';
}

// Gives a zero size while there is no view; callers test the height before dividing by it.
eng::Size frameSize()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : eng::Size(0.f, 0.f);
}

}  // namespace

UITextEx::UITextEx() { m_registryNumber = m_UITextExs.add(this); }

// The registry holds plain pointers, so the entry must go with the label; a later reply with this
// number then finds null.
UITextEx::~UITextEx() { m_UITextExs.remove(m_registryNumber); }

UITextEx* UITextEx::initUITextWithString(const std::string& text)
{
    return initUITextWithString(text, 24.f, eng::Size(0.f, 0.f), "Font/ms_font.fnt", 17, 0, 0);
}

UITextEx* UITextEx::initUITextWithString(const std::string& text, float textSize)
{
    return initUITextWithString(text, textSize, eng::Size(0.f, 0.f), "Font/ms_font.fnt", 17, 0, 0);
}

UITextEx* UITextEx::initUITextWithString(const std::string& text, float textSize, const eng::Size& box, int alignment,
                                         int maxLines, int lineSpan)
{
    return initUITextWithString(text, textSize, box, "Font/ms_font.fnt", alignment, maxLines, lineSpan);
}

// The size argument is unnamed and has no effect: the label starts at 24 whatever the caller
// passes. A box side below 1 means no limit on that side, and parseText then takes it from the
// content.
UITextEx* UITextEx::initUITextWithString(const std::string& text, float, const eng::Size& box,
                                         const std::string& fontPath, int alignment, int maxLines, int lineSpan)
{
    auto* label = new UITextEx();
    label->autorelease();
    label->m_textAlignType = alignment;
    label->setTextSize(24.f);
    label->m_width = UIFloatToInt(box.width);
    label->m_height = UIFloatToInt(box.height);
    label->m_maxLineWidth = 0;
    label->setContentSize(box);
    label->m_strText = text;
    label->m_maxLines = maxLines;
    label->m_lineSpan = lineSpan;
    // Must be set before parseText, which measures with this font and derives the screen scale
    // from its file name.
    label->m_fontName = UILocalizedFontPath(fontPath);
    if (!text.empty())
        label->parseText(text);
    return label;
}

void UITextEx::setText(const std::string& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    parseText(text);
}

void UITextEx::setNodeFunc(UITextExNodeFun fun, void* userValue)
{
    m_nodeFunc = fun;
    m_nodeFuncData = userValue;
}

// Returns 0 for no scaling. Only the file name counts, so a localized "Font/vn/ms_font.fnt"
// qualifies too. A frame of 800 by 480 gives 640 / 480 = 1.33; one of 900 by 640 is too narrow and
// gives 1, which still marks the font as scaled.
float UITextEx::screenScale() const
{
    const size_t slash = m_fontName.rfind('/');
    const std::string file = slash == std::string::npos ? m_fontName : m_fontName.substr(slash + 1);
    const eng::Size frame = frameSize();
    if (file != "ms_font.fnt" || frame.height <= 0.f || !(frame.height < 640.f || frame.width < 960.f))
        return 0.f;
    return std::max(1.f, 640.f / frame.height);
}

bool UITextEx::parseText(const std::string& text)
{
    // The lines are rebuilt: a caption child goes with them, the text stays.
    m_pLabel = nullptr;
    m_pDownLabel = nullptr;
    removeAllChildrenWithCleanup(true);
    m_textLines.clear();
    // Back to the unscaled values first, or repeated parses would multiply the size again and
    // again. At a scale of 1.33 the size becomes 32.
    m_textSize = 24.f;
    m_scale = 1.f;
    m_isFontScaled = false;
    if (const float scale = screenScale(); scale > 0.f) {
        m_isFontScaled = true;
        m_scale = scale;
        m_textSize *= scale;
    }
    UIGlobalLabelScale labelScale(true, m_scale);

    MarkupLines source;
    // On failure the label stays empty, since the old children and lines are already gone. The
    // name passed carries the number by which OnServerReturnItemCfg finds the label.
    if (!ParseMarkup(text, MarkupLevel::Extended, "UITextEx," + std::to_string(m_registryNumber), MarkupGameData(),
                     source))
        return false;
    if (source.empty())
        return true;
    // Read once before the loop: without a box m_width grows with the runs, and testing it later
    // would start wrapping at the first run's width.
    const bool noWidth = m_width < 1;
    const bool noHeight = m_height < 1;
    const float box = float(m_width);
    auto measure = [this](const std::string& t) { return calculateBmTextWidth(t, m_fontName) * m_scale; };

    TextLineEx templ;
    for (const std::vector<MarkupRun>& runs : source) {
        templ.width = 0.f;
        m_textLines.push_back(templ);
        for (const MarkupRun& run : runs) {
            TextLineEx::TextNode node;
            node.type = run.type;
            node.id = run.id;
            node.text = run.text;
            std::copy(std::begin(run.args), std::end(run.args), node.args);
            if (run.type == NODE_ICON) {
                node.width = node.height = kIconSize;
            } else if (run.type == NODE_VOICE) {
                node.width = kVoiceWidth;
                node.height = kIconSize;
                node.color = run.color;
            } else {
                node.width = measure(run.text);
                node.height = m_textSize;
                node.color = run.color;
            }
            TextLineEx& last = m_textLines.back();
            last.height = std::max(last.height, node.height);
            auto put = [](TextLineEx& line, TextLineEx::TextNode n) {
                line.width += n.width;
                line.nodes.push_back(std::move(n));
            };
            if (noWidth) {
                put(last, node);
                if (last.width > float(m_width))
                    m_width = UIFloatToInt(last.width);
            } else if (last.width + node.width > box) {
                if (node.type == NODE_ICON || node.type == NODE_VOICE) {
                    // An icon or voice button is not cut but moves whole to a new line. With a box
                    // of 100 and 80 used, an icon of 34 would reach 114, so it opens a line of
                    // width 34. The width is already in the template, so the node is pushed
                    // directly; put would add it twice.
                    templ.width = node.width;
                    templ.height = kIconSize;
                    m_textLines.push_back(templ);
                    m_textLines.back().nodes.push_back(node);
                } else {
                    // One text size is kept as margin: with a box of 200 and size 24, a line may
                    // break once it passes 176. Pieces go to m_textLines.back() because adding a
                    // line can move the vector's storage and leave `last` dangling.
                    for (TextPiece& piece : UIBreakByCharacters(node.text, last.width, box, m_textSize, measure)) {
                        TextLineEx::TextNode part = node;
                        part.text = std::move(piece.text);
                        part.width = piece.width;
                        put(m_textLines.back(), std::move(part));
                        if (piece.lineBreakAfter) {
                            templ.width = 0.f;
                            templ.height = m_textSize;
                            m_textLines.push_back(templ);
                        }
                    }
                }
            } else {
                put(last, node);
            }
        }
    }

    float block = 0.f;
    for (const TextLineEx& line : m_textLines)
        block += line.height;
    if (noHeight)
        m_height = UIFloatToInt(block);
    const float halfBox = float(m_height / 2);
    float y;
    // Here y is the top edge of the first line; the loop below subtracts each line's height before
    // placing it. With a height of 100 and two lines of 24, 0x10 gives 50 - 24 + 48 = 74, so the
    // lines sit at 50 and 26. For 0x20 they sit at 76 and 52, for 0x40 at 24 and 0.
    switch (m_textAlignType & 0xF0) {
    case 0x10: y = halfBox - block / 2.f + block; break;
    case 0x20: y = float(m_height); break;
    case 0x40: y = block; break;
    default: y = m_textLines.size() % 2 == 0 ? halfBox + block / 2.f : halfBox - block / 2.f; break;
    }
    m_maxLineWidth = 0;
    for (TextLineEx& line : m_textLines) {
        if (line.width > float(m_maxLineWidth))
            m_maxLineWidth = UIFloatToInt(line.width);
        float x = UITextLineStartX(m_textAlignType, m_width, line.width);
        y -= line.height;
        for (TextLineEx::TextNode& node : line.nodes) {
            node.position = eng::Point(x, y);
            x += node.width;
            // Comes after the position is set, since createObject copies it to the element. A
            // voice button has to exist now because setVoiceKey passes over nodes without an
            // object.
            if (isGameEmoticon(node) || node.type == NODE_VOICE)
                createObject(node, true);
        }
    }
    return true;
}

// Fills node.object and adds the object to the label. If nothing can be made, the pointer stays
// null and draw tries again on the next frame.
void UITextEx::createObject(TextLineEx::TextNode& node, bool withMarker)
{
    UI* element = nullptr;
    if (node.type == NODE_ICON) {
        const std::string& name = node.text;
        if (name.empty())
            return;
        if (allDigits(name)) {
            // Clamped before the cast so that a long digit string cannot overflow int: 3000000000
            // becomes 2147483647.
            const int number = int(std::min<long long>(MarkupNumber(name), 0x7FFFFFFF));
            element = s_emoticons.chat ? s_emoticons.chat(number) : nullptr;
        } else if (name[0] == 'V') {
            static const char* const kVip[] = {"UI/Res/VIP3icon.png", "UI/Res/VIP1icon.png", "UI/Res/VIP2icon.png",
                                               "UI/Res/VIP4icon.png"};
            const long long number = MarkupNumber(std::string_view(name).substr(1));
            // Keeps the table index within 0 to 3; other numbers give no element. The pictures are
            // not in numeric order: V2 shows VIP3icon and V3 shows VIP1icon.
            if (number >= 2 && number <= 5) {
                UIData data;
                data.m_width = 28;
                data.m_height = 24;
                data.m_align = 4;
                element = data.createUI();
                element->setImageByFullPath(kVip[number - 2], false);
                if (number == 5)
                    element->setSize(38, 26);
            }
        } else if (name[0] == 'S') {
            // The first digit picks the group and the second the index: S13 is group 18, index 3;
            // S24 is group 19, index 10; S05 is group 20, index 14. Any other first digit leaves
            // group 0.
            const int a = digitAt(name, 1), b = digitAt(name, 2);
            int group = 0, index = b;
            if (a == 1) {
                group = 18;
            } else if (a == 2) {
                group = 19;
                index = b + 6;
            } else if (a == 0) {
                group = 20;
                index = b + 9;
            }
            element = s_emoticons.game ? s_emoticons.game(group, index) : nullptr;
        }
        if (!element)
            return;
    } else if (node.type == NODE_VOICE) {
        element = UI::node();
        element->setImage(kVoiceButtonImage, true);
        // The run's text is shown, not parsed again: the element's label reads markup.
        element->setText(MarkupEscape(node.text) + "'");
        if (withMarker) {
            UI* marker = UI::node();
            marker->setImage(kVoiceMarkerImage, true);
            marker->setIgnoreTouch(true);
            marker->setPosition(float(element->getWidth() - marker->getWidth() - 5),
                                float((element->getHeight() - marker->getHeight()) / 2));
            // Tag 1 is how setVoiceKey finds the marker again to show or hide it.
            element->addChild(marker, 1, 1);
        }
    } else {
        // Returns early because the helper has already positioned the label and added it as a
        // child.
        node.object = UIAddRunLabel(this, node.text, m_fontName, node.position, node.color);
        return;
    }
    element->setPosition(node.position);
    // Touches are left to the label itself, whose OnEvent works out which node was hit.
    element->setIgnoreTouch(true);
    addChild(element);
    node.object = element;
}

void UITextEx::update(float dt) { UI::update(dt); }

void UITextEx::draw()
{
    {
        // The scale covers only the making of objects and ends before UI::draw runs.
        UIGlobalLabelScale labelScale(true, m_scale);
        for (TextLineEx& line : m_textLines) {
            for (TextLineEx::TextNode& node : line.nodes)
                if (!node.object)
                    createObject(node, node.unplayed);
        }
    }
    // Clearing the mark tells NotUsedRelease that the label was drawn in this frame.
    m_needRelease = false;
    UI::draw();
}

UI* UITextEx::getTouchUI(int x, int y, eng::Touch* touch)
{
    // Stored even if the base class finds no element under the touch.
    m_touchOrigin = eng::Point(float(x), float(y));
    return UI::getTouchUI(x, y, touch);
}

void UITextEx::OnEvent(TEventType kind, eng::Touch* touch)
{
    UI::OnEvent(kind, touch);
    if (kind != TE_CLICK || !touch)
        return;
    float scale = 1.f;
    if (m_isFontScaled) {
        const eng::Size frame = frameSize();
        if (frame.height > 0.f)
            scale = std::max(1.f, 640.f / frame.height);
    }
    for (TextLineEx& line : m_textLines) {
        for (TextLineEx::TextNode& node : line.nodes) {
            if (!node.object)
                continue;
            const eng::Rect area(m_touchOrigin.x / scale, m_touchOrigin.y / scale, node.width / scale, node.height);
            if (area.containsPoint(node.object->convertTouchToNodeSpaceAR(touch))) {
                // A link may come from peer text: it is checked again before anyone acts on it.
                if (m_nodeFunc && MarkupLinkIsSound(node.type, node.id, node.args, MarkupGameData()))
                    m_nodeFunc(&node, m_nodeFuncData);
                // The first node hit ends the search, even without a handler. Leaving at once also
                // matters after the call: a handler that sets new text clears m_textLines, and
                // both loops would run on destroyed nodes.
                return;
            }
        }
    }
}

// Only the first voice run that has an object takes the key. A parse builds fresh nodes, so the
// key has to be set again after the text changes.
void UITextEx::setVoiceKey(long long key, bool unplayed)
{
    m_voiceKey = key;
    for (TextLineEx& line : m_textLines) {
        for (TextLineEx::TextNode& node : line.nodes) {
            if (node.type != NODE_VOICE || !node.object)
                continue;
            node.voiceKey = key;
            // Kept in the node so that draw can decide on the marker when it makes a released
            // button again.
            node.unplayed = unplayed;
            if (eng::Node* marker = node.object->getChildByTag(1))
                marker->setVisible(unplayed);
            return;
        }
    }
}

void UITextEx::setColor(const eng::Color4B& color)
{
    m_color = color;
    UIColorLabelChildren(this, color);
    // A hidden emoticon still takes the alpha for its animation.
    if (!s_emoticons.isEmoticon)
        return;
    for (eng::Node* child : getChildren()) {
        if (auto* element = dynamic_cast<UI*>(child);
            element && s_emoticons.isEmoticon(element) && !element->isVisible())
            element->setColor(color);
    }
}

bool UITextEx::isHaveUnKnowChar() const { return UIHasUnknownChars(this); }

// Nodes keep their text and position, so draw can restore the objects without parsing. The pointer
// is set to null because that is what draw looks for.
void UITextEx::releaseObjects()
{
    for (TextLineEx& line : m_textLines) {
        for (TextLineEx::TextNode& node : line.nodes) {
            if (!node.object || isGameEmoticon(node))
                continue;
            removeChild(node.object, true);
            node.object = nullptr;
        }
    }
}

void UITextEx::OnServerReturnItemCfg(int registryNumber)
{
    // Calls parseText directly, as setText would ignore the unchanged text.
    if (UITextEx* label = m_UITextExs.find(registryNumber))
        label->parseText(label->m_strText);
}

// Replaces the hooks for all labels; elements already made stay as they are.
void UITextEx::setEmoticons(Emoticons emoticons) { s_emoticons = emoticons; }

void UITextEx::NotUsedCheck() { m_UITextExs.check(); }

void UITextEx::NotUsedRelease()
{
    m_UITextExs.release([](UITextEx* label) { label->releaseObjects(); });
}
