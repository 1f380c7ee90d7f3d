#pragma once
// The platform's plain message box (title and text, one button). Without a
// handler it writes "MessageBox: <title>: <text>" to the console.

#include <functional>
#include <string>

namespace eng {

class MessageBox {
public:
    using Handler = std::function<void(const std::string& text, const std::string& title)>;
    static void show(const char* text, const char* title);
    // An empty handler restores the console line.
    static void setHandler(Handler handler);
};

}  // namespace eng
