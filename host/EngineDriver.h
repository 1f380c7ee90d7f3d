#pragma once
// What the host does to the engine in the Java part's place: the renderer's
// surface creation, one frame per tick of the animation interval, the back
// key, and the end of the activity.

#include <memory>
#include <string>
#include <vector>

namespace eng {
class GLView;
}

namespace host {

class EngineDriver {
public:
    EngineDriver();
    // Ends the director (the running scene exits) and releases the view.
    ~EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    // The renderer's surface of width x height was created. The resource root
    // is searched first for resource names until the driver goes.
    bool start(int width, int height, const std::string& sdcard, const std::string& resources);
    // Seconds between frames, as the game set it.
    double animationInterval() const;
    // One frame of the engine.
    void frame();
    // Delivers the back key; false when nothing in the game takes it.
    bool backKey();
    // Frames the engine has run.
    unsigned long framesRun() const;

private:
    std::unique_ptr<eng::GLView> view_;
    bool started_ = false;
    std::vector<std::string> savedSearchPaths_;
    bool searchPathsSet_ = false;
};

} // namespace host
