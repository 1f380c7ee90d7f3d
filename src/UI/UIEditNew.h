// The edit box, element type 5 of the layout files. It hosts the engine's
// text-input field (a child, clipped to the box) and is that field's
// delegate: it limits the number of characters, can take digits only, can
// show asterisks for the text, and lets a screen refuse insertions and
// deletions through two callbacks. The UI manager attaches it to the input
// method when a touch lands on it; the next touch anywhere detaches it.
//
// The element's own text is the placeholder the layout gives; getText is
// what the player entered. Characters are UTF-8 code points.
#pragma once

#include <string>

#include "UI/UI.h"
#include "engine/TextInputField.h"

// A screen's veto on an insertion or deletion: true refuses it.
using UIEditTextCallBack = bool (*)(eng::TextInputField* field, const char* text, int length);

class UIEditNew : public UI, public eng::TextInputFieldDelegate {
public:
    // The font of every edit box (text type 0), in the language's folder.
    static constexpr const char* kFont = "Font/ms_font.fnt";
    static constexpr float kFontSize = 24.f;

    UIEditNew();
    ~UIEditNew() override;

    // Builds the field from the element's size, alignment flags and text.
    bool init() override;
    // Builds the field with another box, font size, placeholder and
    // alignment (0 left, 1 centre, 2 right); the multi-line flag is not used.
    void userDefinedInit(int width, int height, float fontSize, const char* placeholder, int alignment, bool multiline);
    void setIsMultiline(bool) {}

    // The entered text; empty without a field.
    std::string getText() const;
    // The element's text (the placeholder before init) and the entered text.
    using UI::setText;
    void setText(const std::string& text) override;

    // Forwarded to the field; false without one or when refused.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const;

    // 1 or more limits the entered text to that many characters.
    void setMaxCharCount(int count) { m_maxCharCount = count; }
    int getMaxCharCount() const { return m_maxCharCount; }
    int getCharCount() const;
    void setOnlyNumber(bool on) { m_bOnlyNumber = on; }
    // Asterisks instead of the text; also the password flag.
    void setHideChar(bool on);
    void setIsPassword(bool on) { m_bPassword = on; }
    bool isPassword() const { return m_bPassword; }
    void setNotChiniese(bool on) { m_bNotChinese = on; }
    void setMaxNumber(int number) { m_maxNumber = number; }
    void setInsertTextCallBack(UIEditTextCallBack callback) { m_insertCallBack = callback; }
    void setDelTextCallBack(UIEditTextCallBack callback) { m_delCallBack = callback; }
    // Whether the field shows characters its font cannot draw; false without one.
    bool isHaveUnKnowChar() const;
    // The edit box keeps the field's colours.
    void setColor(const eng::Color4B&) override {}

    // Keeps the typing end in view (left and right modes); no update callback.
    void update(float dt) override;

    int getAlignMode() const { return m_alignMode; }
    eng::TextInputField* getTextField() const { return m_pTextField; }

    // ---- the field's reports ------------------------------------------------------
    bool onTextFieldAttachWithIME(eng::TextInputField* sender) override;
    bool onTextFieldDetachWithIME(eng::TextInputField* sender) override;
    bool onTextFieldInsertText(eng::TextInputField* sender, char* text, int length) override;
    bool onTextFieldDeleteBackward(eng::TextInputField* sender, const char* text, int length) override;
    bool onDraw(eng::TextInputField* sender) override;

private:
    // Replaces the field: made with these values, placed at (x, height div 2).
    void buildField(const std::string& placeholder, const eng::Size& box, int alignment, float fontSize, float x);

    int m_alignMode = 1;
    int m_maxCharCount = -1;
    bool m_bHide = false;
    bool m_bNotChinese = false;
    bool m_bOnlyNumber = false;
    int m_maxNumber = 0;
    bool m_bPassword = false;
    UIEditTextCallBack m_insertCallBack = nullptr;
    UIEditTextCallBack m_delCallBack = nullptr;
    eng::TextInputField* m_pTextField = nullptr;
};

// Characters of a UTF-8 text: the bytes up to its terminating zero whose
// top two bits are not 10.
int __calcCharCount(const char* text);
// Ends the text (in place) before its character `count + 1`; a text of
// `count` characters or fewer stays as it is.
void cutCharByCount(char* text, int count);
// The current language's tag as a folder before the path's last component
// ("Font/ms_font.fnt" -> "Font/cht/ms_font.fnt"); unchanged for the default
// language.
std::string _fixFilePathByLanguage(const std::string& path);
