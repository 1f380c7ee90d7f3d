#pragma once
// The platform's input method as the engine sees it. At most one receiver (a
// text-input field) holds the input at a time; while one does, the platform
// shows its keyboard and delivers the typed or composed text and the
// deletions to it. Main thread only.

#include <functional>
#include <string_view>

namespace eng {

class TextInputReceiver {
public:
    TextInputReceiver() = default;
    TextInputReceiver(const TextInputReceiver&) = delete;
    TextInputReceiver& operator=(const TextInputReceiver&) = delete;
    // Closes the input when this receiver holds it.
    virtual ~TextInputReceiver();

    // Committed text, valid UTF-8, never empty ("\n" for the enter key).
    virtual void insertText(std::string_view text) = 0;
    // The key that deletes the character before the caret.
    virtual void deleteBackward() = 0;
};

class TextInput {
public:
    static TextInput& instance();

    // The receiver takes the input (a former one loses it) and the keyboard
    // is asked to show. Null is refused.
    void open(TextInputReceiver* receiver);
    // Closes the input when the receiver holds it; the keyboard is asked to hide.
    void close(TextInputReceiver* receiver);
    TextInputReceiver* receiver() const { return m_receiver; }
    bool isOpen() const { return m_receiver != nullptr; }

    // ---- the platform's side ------------------------------------------------------
    // Hands the text to the receiver; false, with nothing done, when no
    // receiver holds the input or the text is empty or not valid UTF-8.
    bool insertText(std::string_view text);
    bool deleteBackward();
    // Told true when the input opens and false when it closes: the platform's
    // keyboard (the desktop window starts and stops its text input).
    using KeyboardListener = std::function<void(bool show)>;
    void setKeyboardListener(KeyboardListener listener) { m_keyboard = std::move(listener); }

private:
    TextInput() = default;
    void tellKeyboard(bool show);

    TextInputReceiver* m_receiver = nullptr;
    KeyboardListener m_keyboard;
};

} // namespace eng
