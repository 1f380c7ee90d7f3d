#pragma once
// The engine's debug console log (standard output) and the Android error log
// (standard error on this machine). A sink, when set, receives every line
// instead (tests, the host's own log window).

#include <functional>
#include <string>

namespace eng {

class Console {
public:
    enum class Channel { Debug, AndroidError };
    using Sink = std::function<void(Channel, const std::string& tag, const std::string& text)>;

    // printf-style debug line; a newline is added. Lines are cut at 16 KiB.
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // One error-priority line under a tag; the text is written as it stands.
    static void androidError(const char* tag, const char* text);

    // Replaces the output; an empty sink restores standard output/error. The
    // sink is called under the console's lock and must not log itself.
    static void setSink(Sink sink);
};

}  // namespace eng
