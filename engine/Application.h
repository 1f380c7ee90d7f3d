#pragma once
// The application object the platform drives: the program derives from it.
// The platform calls run() once the GL view exists, and the background and
// foreground handlers as the app moves between them. One at a time.

namespace eng {

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The application created last and not yet destroyed, or null.
    static Application* getInstance();

    virtual bool initInstance();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // initInstance(), then applicationDidFinishLaunching(); 0 when both
    // succeed, -1 otherwise.
    int run();
};

}  // namespace eng
