/*
 * Hands messages to one process-wide handler, which show and setHandler share under a mutex, with
 * null strings turned into empty ones.
 */
#include "engine/MessageBox.h"

#include <mutex>

#include "engine/Console.h"

namespace eng {

namespace {
std::mutex g_boxMutex;
MessageBox::Handler& boxHandler()
{
    static MessageBox::Handler* h = new MessageBox::Handler();
    return *h;
}
}  // namespace

void MessageBox::show(const char* text, const char* title)
{
    const std::string t = text ? text : "";
    const std::string ti = title ? title : "";
    // Copied under the lock but called after its release, so a handler may itself call show or
    // setHandler without deadlock.
    Handler h;
    {
        std::lock_guard<std::mutex> lock(g_boxMutex);
        h = boxHandler();
    }
    if (h)
        h(t, ti);
    else
        Console::log("MessageBox: %s: %s", ti.c_str(), t.c_str());
}

void MessageBox::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(g_boxMutex);
    boxHandler() = std::move(handler);
}

}  // namespace eng
