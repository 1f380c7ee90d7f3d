// The extended rich-text label of chat lines, banners and speech bubbles.
// Beyond the rich-text label it reads the whole markup (UIMarkup.h): player,
// item, place and voice links, chat emoticons, VIP marks and game emoticons.
// Lines take the height of their tallest run (icons and voice buttons are
// 34 high), text is scaled up on small screens with the default font, and a
// click reports the run under the touch to the run callback; what a run
// does is the callback's business.
//
// Layout always breaks between characters. The not-used check is the
// rich-text label's, with its own counter; game emoticons survive it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"

// One laid-out line of an extended label.
struct TextLineEx {
    // One run on the line.
    struct TextNode {
        float width = 0.f;
        float height = 0.f;
        eng::Point position;  // lower-left corner in the label's space
        TextNodeType type = NODE_TEXT;
        long long id = 0;
        eng::Color3B color{0, 0, 0};  // set for runs made from text
        std::string text;             // the icon name of NODE_ICON
        int args[4] = {0, 0, 0, 0};   // a place link: map id, x, y, 0
        eng::Node* object = nullptr;  // what shows the run: a child of the label, not owned here
        bool unplayed = true;         // the voice message was not played yet
        long long voiceKey = 0;
    };
    float width = 0.f;
    float height = 0.f;
    std::vector<TextNode> nodes;
};

using UITextExNodeFun = void (*)(TextLineEx::TextNode* node, void* userValue);

class UITextEx : public UI {
public:
    UITextEx();
    ~UITextEx() override;

    // No box, "Font/ms_font.fnt", alignment 17, no line limit or span.
    static UITextEx* initUITextWithString(const std::string& text);
    static UITextEx* initUITextWithString(const std::string& text, float textSize);
    static UITextEx* initUITextWithString(const std::string& text, float textSize, const eng::Size& box, int alignment,
                                          int maxLines, int lineSpan);
    // Autoreleased; the text size is always 24; parses a non-empty text at once.
    static UITextEx* initUITextWithString(const std::string& text, float textSize, const eng::Size& box,
                                          const std::string& fontPath, int alignment, int maxLines, int lineSpan);

    void update(float dt) override;
    void draw() override;
    using UI::setText;
    void setText(const std::string& text) override;
    // A click reports the first run whose rectangle holds the touch, when
    // its link passes MarkupLinkIsSound.
    void OnEvent(TEventType kind, eng::Touch* touch) override;
    // Remembers (x, y) as the origin of the runs' hit rectangles.
    UI* getTouchUI(int x, int y, eng::Touch* touch) override;
    void setColor(const eng::Color4B& color) override;

    virtual float getTextSize() const { return m_textSize; }
    virtual void setTextSize(float size) { m_textSize = size; }
    virtual int getTextAlignType() const { return m_textAlignType; }
    virtual void setTextAlignType(int alignment) { m_textAlignType = alignment; }
    virtual int getMaxLines() const { return m_maxLines; }
    virtual void setMaxLines(int lines) { m_maxLines = lines; }
    virtual int getLineSpan() const { return m_lineSpan; }
    virtual void setLineSpan(int span) { m_lineSpan = span; }
    virtual const std::string& getFontName() const { return m_fontName; }
    virtual void setFontName(const std::string& font) { m_fontName = font; }
    virtual bool getNeedRelease() const { return m_needRelease; }
    virtual void setNeedRelease(bool on) { m_needRelease = on; }

    bool parseText(const std::string& text);
    void setNodeFunc(UITextExNodeFun fun, void* userValue);
    std::vector<TextLineEx>& getTextLines() { return m_textLines; }
    // The first voice button takes the key and shows its unplayed marker by the flag.
    void setVoiceKey(long long key, bool unplayed);
    long long getVoiceKey() const { return m_voiceKey; }
    // A number the label's owner keeps on it (the chat's pane: 1 small, 2 middle, 3 large).
    void setPaneNumber(int pane) { m_paneNumber = pane; }
    int getPaneNumber() const { return m_paneNumber; }
    bool isHaveUnKnowChar() const;
    int getMaxLineWidth() const { return m_maxLineWidth; }
    bool isFontScaled() const { return m_isFontScaled; }
    int getRegistryNumber() const { return m_registryNumber; }

    static void OnServerReturnItemCfg(int registryNumber);
    static void NotUsedCheck();
    static void NotUsedRelease();

    // The chat emoticons the label shows ("@dd" and the game emoticons), as
    // autoreleased elements or null. The chat feature registers them
    // (CExpression); without them no emoticon shows.
    struct Emoticons {
        UI* (*chat)(int number);
        UI* (*game)(int animation, int index);
        // Whether a child is one of them (a hidden one still takes the alpha).
        bool (*isEmoticon)(const UI* element);
    };
    static void setEmoticons(Emoticons emoticons);

    // Set with the rich-text label's switch; this label does not read it.
    static bool m_isUseSpaceNewLine;
    static UILabelRegistry<UITextEx> m_UITextExs;

private:
    // The small-screen scale of the default font (1 elsewhere).
    float screenScale() const;
    void createObject(TextLineEx::TextNode& node, bool withMarker);
    void releaseObjects();

    float m_textSize = 18.f;
    int m_textAlignType = 0;
    int m_maxLines = 0;
    int m_lineSpan = 0;
    std::string m_fontName = "Font/ms_font.fnt";
    bool m_needRelease = false;
    int m_maxLineWidth = 0;
    std::vector<TextLineEx> m_textLines;
    UITextExNodeFun m_nodeFunc = nullptr;
    void* m_nodeFuncData = nullptr;
    eng::Point m_touchOrigin;
    bool m_isFontScaled = false;
    long long m_voiceKey = 0;
    int m_paneNumber = 0;
    float m_scale = 1.f;
    int m_registryNumber = 0;
};

// The images of the voice button and its unplayed marker.
inline constexpr const char* kVoiceButtonImage = "speak_green.png";
inline constexpr const char* kVoiceMarkerImage = "speak_listen.png";
