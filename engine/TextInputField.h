#pragma once
// A bitmap-font label that takes its text from the input method. It shows
// the entered text, or its placeholder (in the placeholder colour) while
// nothing is entered, on one line. Its content size is the shown text's
// width in points (the font drawn at the field's font size) by the box's
// height (the text's height when that is taller), the text vertically
// centred in it; the anchor point is the centre.
//
// A delegate hears every step and may refuse it: attaching, detaching,
// inserting typed text (it gets a zero-terminated copy it may cut short by
// writing a zero into it; the field inserts what is left), deleting the last
// character, and drawing (true: the delegate has drawn the field, which then
// draws nothing itself). A line break in typed text ends the typing: the
// text before it is inserted, then the field detaches.
//
// A font that does not load leaves a field without a label: it takes and
// holds text as usual, draws nothing, is as wide as nothing, and counts every
// shown character as one the font cannot draw.

#include <string>

#include "engine/Geometry.h"
#include "engine/InputMethod.h"
#include "engine/Node.h"

namespace eng {

class LabelBMFont;
class TextInputField;

class TextInputFieldDelegate {
public:
    virtual ~TextInputFieldDelegate() = default;
    // Each returns true to refuse the step.
    virtual bool onTextFieldAttachWithIME(TextInputField* sender)
    {
        (void)sender;
        return false;
    }
    virtual bool onTextFieldDetachWithIME(TextInputField* sender)
    {
        (void)sender;
        return false;
    }
    virtual bool onTextFieldInsertText(TextInputField* sender, char* text, int length)
    {
        (void)sender;
        (void)text;
        (void)length;
        return false;
    }
    virtual bool onTextFieldDeleteBackward(TextInputField* sender, const char* text, int length)
    {
        (void)sender;
        (void)text;
        (void)length;
        return false;
    }
    // True when the delegate has drawn the field.
    virtual bool onDraw(TextInputField* sender)
    {
        (void)sender;
        return false;
    }
};

class TextInputField : public Node, public InputMethodClient {
public:
    // Alignment within the box: 0 left, 1 centre, 2 right.
    static TextInputField* create(const std::string& placeholder, const Size& box, int alignment,
                                  const std::string& fntFile, float fontSize);
    TextInputField();
    ~TextInputField() override;
    bool initWithPlaceholder(const std::string& placeholder, const Size& box, int alignment, const std::string& fntFile,
                             float fontSize);

    TextInputFieldDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(TextInputFieldDelegate* delegate) { m_delegate = delegate; }

    // The entered text (never the placeholder).
    const std::string& getText() const { return m_text; }
    // Replaces the entered text without asking the delegate.
    void setText(const std::string& text);
    // Characters of the entered text (UTF-8 code points).
    int getCharCount() const { return m_charCount; }
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& text);

    // The label's shown string: the entered text or the placeholder, until
    // replaced here (until the next change of the entered text).
    const std::string& getDisplayString() const { return m_display; }
    void setDisplayString(const std::string& text);
    // Null when the font does not load.
    LabelBMFont* getLabel() const { return m_label; }

    const Color3B& getColor() const { return m_color; }
    void setColor(const Color3B& color);
    const Color3B& getPlaceholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const Color3B& color);
    // Whether the shown string holds characters the font cannot draw.
    bool isHaveUnKnowChar() const;

    float getFontSize() const { return m_fontSize; }
    const Size& getBoxSize() const { return m_box; }
    int getAlignment() const { return m_alignment; }

    // The input method's reports; the delegate may refuse each.
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;

    // The draw report first; the label is drawn unless the delegate did.
    void visit() override;

protected:
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;

private:
    // The label shows the entered text or the placeholder.
    void refreshLabel();
    // Sizes the field to the shown string and places the label in it.
    void relayout();

    TextInputFieldDelegate* m_delegate = nullptr;
    LabelBMFont* m_label = nullptr;
    std::string m_text;
    int m_charCount = 0;
    std::string m_placeholder;
    std::string m_display;
    Size m_box;
    int m_alignment = 0;
    float m_fontSize = 0.f;
    float m_scale = 1.f;
    Color3B m_color{255, 255, 255};
    Color3B m_placeholderColor{127, 127, 127};
};

}  // namespace eng
