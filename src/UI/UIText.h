// The rich-text label of the toolkit, element type 1 of the layout files.
//
// This version draws its text with the engine's bitmap-font labels: colour
// markup "<C=r,g,b>text</C>" colours the enclosed part; a box of (0, 0)
// sizes the label to its text, any other box makes the box the label's size
// and places the text in it by the alignment flags (bits of UIAlignFlag).
#pragma once

#include <string>
#include <vector>

#include "UI/UI.h"

namespace eng {
class LabelBMFont;
}

class UIText : public UI {
public:
    // Font "Font/ms_font.fnt", size 24, alignment flags 17 (middle left).
    UIText();
    ~UIText() override;

    // Size 18, no box, alignment 17, automatic line breaks; autoreleased.
    static UIText* initUITextWithString(const std::string& text);
    // The default font "Font/ms_font.fnt".
    static UIText* initUITextWithString(const std::string& text, float fontSize, const eng::Size& box, int alignment,
                                        bool autoBreak);
    static UIText* initUITextWithString(const std::string& text, float fontSize, const eng::Size& box, int alignment,
                                        const std::string& fontName, bool autoBreak);

    using UI::setText;
    void setText(const std::string& text) override;
    void setTextSize(float fontSize);
    void setTextAlignType(int alignment);
    float getTextSize() const { return m_fontSize; }
    int getTextAlignType() const { return m_alignType; }
    const std::string& getFontName() const { return m_fontName; }
    // Whether the text holds characters its font cannot draw.
    bool isHaveUnKnowChar() const;
    void draw() override;

    // The engine labels showing the text (one per colour run).
    const std::vector<eng::LabelBMFont*>& getLabels() const { return m_labels; }

    // Before the scene's visit: marks every cached label entry as not drawn.
    static void NotUsedCheck();
    // After the visit: releases the entries that stayed undrawn.
    static void NotUsedRelease();
    // The label of a "UIText" requester tag parses its text again, now that
    // item names have arrived; a label that no longer exists is ignored.
    static void OnServerReturnItemCfg(UIText* label);

private:
    void relayout();

    std::string m_fontName = "Font/ms_font.fnt";
    float m_fontSize = 24.f;
    int m_alignType = 17;
    eng::Size m_box;
    bool m_autoBreak = true;
    std::vector<eng::LabelBMFont*> m_labels;
};

// One coloured part of a text with colour markup.
struct UITextRun {
    std::string text;
    bool colored = false;
    eng::Color3B color;
};
// Splits "<C=r,g,b>...</C>" markup into runs; other text stays as it is.
std::vector<UITextRun> UITextColorRuns(const std::string& text);
