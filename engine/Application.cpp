/*
 * Tracks the application created last and runs its start-up hooks in order, stopping at the first
 * failure.
 */
#include "engine/Application.h"

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application()
{
    // Destroying an older application must not unregister a newer one.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

bool Application::initInstance() { return true; }

int Application::run()
{
    if (!initInstance())
        return -1;
    return applicationDidFinishLaunching() ? 0 : -1;
}

}  // namespace eng
