/*
 * Routes the platform's text and deletions to the one receiver holding the input, and tells the
 * keyboard listener when the input opens or closes.
 */
#include "engine/TextInput.h"

#include "engine/Console.h"
#include "engine/Utf8.h"

namespace eng {

TextInputReceiver::~TextInputReceiver() { TextInput::instance().close(this); }

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::tellKeyboard(bool show) {
    if (m_keyboard) m_keyboard(show);
}

void TextInput::open(TextInputReceiver* receiver) {
    if (!receiver) return;
    const bool wasOpen = m_receiver != nullptr;
    m_receiver = receiver;
    // Handing the input from one receiver to another leaves the keyboard as it is.
    if (!wasOpen) tellKeyboard(true);
}

void TextInput::close(TextInputReceiver* receiver) {
    // A receiver that has already lost the input must not close it for the current holder.
    if (!receiver || receiver != m_receiver) return;
    m_receiver = nullptr;
    tellKeyboard(false);
}

bool TextInput::insertText(std::string_view text) {
    if (!m_receiver || text.empty()) return false;
    if (!isValidUtf8(text)) {
        Console::log("TextInput: %zu bytes of text that is not UTF-8 dropped", text.size());
        return false;
    }
    m_receiver->insertText(text);
    return true;
}

bool TextInput::deleteBackward() {
    if (!m_receiver) return false;
    m_receiver->deleteBackward();
    return true;
}

} // namespace eng
