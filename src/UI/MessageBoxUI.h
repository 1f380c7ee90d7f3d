// The shared modal dialog: a title, a text and one or two buttons, shown
// over everything else. A button press calls the caller's function with the
// result and removes the box. Each open box is its own window instance of
// "MessageBoxUI.ui" (elements "YES", "NO", "Title" and "textBox"), numbered
// by the box's index; the box created last takes every touch.
//
// Box types: 1 shows "YES" only, 3 shows "YES" and "NO"; other types keep
// the buttons as the layout places them, without callbacks.
#pragma once

#include <string>
#include <vector>

class UI;
class UIText;

// The result handed to a box's callback.
enum enMSG {
    MSG_YES = 1,
    MSG_NO = 2,
};

using MessageBoxFun = void (*)(enMSG result, void* userData, void* extra);

class MessageBoxUI {
public:
    static constexpr const char* kLayout = "MessageBoxUI.ui";
    // Text ids of the default captions.
    static constexpr int kYesText = 659;
    static constexpr int kNoText = 660;

    ~MessageBoxUI();

    // Each returns the box's window, or null when the layout does not load.
    static UI* UIMessageBox(std::string title, std::string text, int type);
    static UI* UIMessageBox(std::string title, std::string text, int type, std::string yesCaption,
                            std::string noCaption);
    static UI* UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback, void* userData,
                            void* extra);
    static UI* UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback,
                            std::string yesCaption, std::string noCaption, void* userData, void* extra);

    // Removes one box at once (nothing but the exclusive touch for a box no
    // longer listed); removes every box.
    static void deleteBox(MessageBoxUI* box);
    static void deleteAllBox();
    static const std::vector<MessageBoxUI*>& getBoxes() { return m_Boxs; }

    void SetMSGFun(MessageBoxFun fun) { m_fun = fun; }
    MessageBoxFun GetMSGFun() const { return m_fun; }
    void SetUserData(void* data) { m_userData = data; }
    void* GetUserData() const { return m_userData; }
    int GetIndex() const { return m_index; }
    void Show(bool) {}
    UI* getWindow() const { return m_window; }
    UIText* getTitleLabel() const { return m_titleLabel; }
    UIText* getTextLabel() const { return m_textLabel; }

    // The buttons' click callbacks: the box is the button's user data.
    static void OnBtnYes(UI* button, void* extra);
    static void OnBtnNo(UI* button, void* extra);

private:
    MessageBoxUI() = default;
    // Unregisters, hides and flags the window; it keeps no pointer to the box.
    void close();
    static void press(UI* button, void* extra, enMSG result);

    MessageBoxFun m_fun = nullptr;
    int m_index = 0;
    void* m_userData = nullptr;
    UIText* m_titleLabel = nullptr;
    UIText* m_textLabel = nullptr;
    UI* m_window = nullptr;

    static int m_iCounter;
    static std::vector<MessageBoxUI*> m_Boxs;
};
