// The shared modal dialog: a title, a text and one or two buttons. A button
// press calls the caller's function with the result and removes the box.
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

    ~MessageBoxUI();

    static UI* UIMessageBox(std::string title, std::string text, int type);
    static UI* UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback, void* userData,
                            void* extra);
    static UI* UIMessageBox(std::string title, std::string text, int type, MessageBoxFun callback,
                            std::string yesCaption, std::string noCaption, void* userData, void* extra);

    static void deleteBox(MessageBoxUI* box);
    static void deleteAllBox();
    static const std::vector<MessageBoxUI*>& getBoxes() { return m_Boxs; }

    MessageBoxFun GetMSGFun() const { return m_fun; }
    void* GetUserData() const { return m_userData; }
    int GetIndex() const { return m_index; }
    UI* getWindow() const { return m_window; }
    // The label of the box's text.
    UIText* getTextLabel() const { return m_textLabel; }

    static void OnBtnYes(UI* button, void* extra);
    static void OnBtnNo(UI* button, void* extra);

private:
    MessageBoxUI() = default;
    void close();

    MessageBoxFun m_fun = nullptr;
    int m_index = 0;
    void* m_userData = nullptr;
    UIText* m_titleLabel = nullptr;
    UIText* m_textLabel = nullptr;
    UI* m_window = nullptr;

    static int m_iCounter;
    static std::vector<MessageBoxUI*> m_Boxs;
};
