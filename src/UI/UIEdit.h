// A self-contained edit layer: a text-input field with its own touch
// handling (a tap on the field opens the keyboard, a tap elsewhere closes
// it, a drag does neither) and keyboard avoidance (when the keyboard would
// cover the field, the layer's children move up above it). The toolkit
// keeps it beside UIEditNew; a creating screen sets the two public limits.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/InputMethod.h"
#include "engine/Layer.h"
#include "engine/TextInputField.h"

class UIEdit : public eng::Layer, public eng::InputMethodClient, public eng::TextInputFieldDelegate {
public:
    static constexpr const char* kPlaceholder = "<click here for input>";
    // Points a touch may move and still count as a tap.
    static constexpr int kTapSlop = 5;

    UIEdit();
    ~UIEdit() override;

    // Placeholder "<click here for input>", font size 36, centred.
    void Create(int width, int height);
    // Enters the layer and makes the field (alignment 0 left, 1 centre,
    // 2 right), placed at the window's centre, 50 points up.
    void Create(int width, int height, float fontSize, const char* placeholder, int alignment);
    void SetTextInputPosition(int x, int y);
    std::string GetText() const;
    void setText(const std::string& text);
    // True attaches the field to the input method, false detaches it.
    void onClickTrackNode(bool clicked);
    eng::TextInputField* getTextField() const { return m_pTextField; }

    // ---- the layer's touches ----------------------------------------------------
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A targeted delegate of priority 0 that does not swallow touches.
    void registerWithTouchDispatcher() override;

    // ---- the input method and the field -------------------------------------------
    void keyboardWillShow(const eng::KeyboardInfo& info) override;
    bool onTextFieldInsertText(eng::TextInputField* sender, char* text, int length) override;
    bool onDraw(eng::TextInputField* sender) override;

    eng::TextInputField* m_pTextField = nullptr;
    eng::Point m_beginPos;
    // 1 or more: at most this many characters.
    int m_nMaxLength = 0;
    // Asterisks instead of the text.
    bool m_bPassword = false;

private:
    // The field's rectangle in the layer's space.
    eng::Rect fieldRect() const;
};
