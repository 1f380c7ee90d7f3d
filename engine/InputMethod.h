#pragma once
// The platform's input method (the on-screen keyboard). At most one client
// is attached at a time: it gets the typed text and the deletions. Attaching
// asks the client first (it may refuse) and, when another client holds the
// input method, detaches that one first (which may refuse too, and then
// nothing changes). Attaching raises the keyboard, detaching the last client
// lowers it; the platform's reports of the keyboard's movement go to every
// client, attached or not. Main thread only: the platform hands its reports
// to the thread that runs the frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

// Where the keyboard was and will be, in design coordinates (y up).
struct KeyboardInfo {
    Rect begin;
    Rect end;
    float duration = 0.f;
};

class InputMethodClient {
public:
    InputMethodClient();
    InputMethodClient(const InputMethodClient&) = delete;
    InputMethodClient& operator=(const InputMethodClient&) = delete;
    // An attached client leaves the input method (without being asked).
    virtual ~InputMethodClient();

    // False when this client or the one attached before refuses.
    virtual bool attachWithIME();
    // False when this client refuses or is not attached.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

protected:
    friend class InputMethod;
    // Asked before attaching and detaching; false refuses.
    virtual bool canAttachWithIME() { return true; }
    virtual bool canDetachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}
    // Typed text (UTF-8, not zero-terminated) and the delete key.
    virtual void insertText(const char* text, size_t length)
    {
        (void)text;
        (void)length;
    }
    virtual void deleteBackward() {}
    virtual void keyboardWillShow(const KeyboardInfo& info) { (void)info; }
    virtual void keyboardWillHide(const KeyboardInfo& info) { (void)info; }
};

class InputMethod {
public:
    static InputMethod& instance();

    InputMethodClient* getAttached() const { return m_attached; }
    bool isKeyboardShown() const { return m_keyboardShown; }

    // The platform's keyboard: told to open (true) and close (false).
    using KeyboardSwitch = std::function<void(bool open)>;
    void setKeyboardSwitch(KeyboardSwitch keyboard) { m_keyboard = std::move(keyboard); }

    // ---- the platform's reports, handed to the attached client ----------------
    void insertText(const std::string& text);
    void deleteBackward();
    void keyboardWillShow(const KeyboardInfo& info);
    void keyboardWillHide(const KeyboardInfo& info);

    // Detaches the attached client without asking and forgets the keyboard
    // switch (tests, a reset of the engine).
    void reset();

private:
    friend class InputMethodClient;
    bool attach(InputMethodClient* client);
    bool detach(InputMethodClient* client);
    void join(InputMethodClient* client);
    void forget(InputMethodClient* client);
    void switchKeyboard(bool open);
    template <class Report>
    void toEveryClient(Report report);

    std::vector<InputMethodClient*> m_clients;
    InputMethodClient* m_attached = nullptr;
    bool m_keyboardShown = false;
    KeyboardSwitch m_keyboard;
};

}  // namespace eng
