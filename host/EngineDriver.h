#pragma once
// What the host does to the engine in the Java part's place: the renderer's
// surface creation, one frame per tick of the animation interval, the back
// key, and the end of the activity.

#include <cstdint>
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

    // The renderer's surface of width x height was created: the game's
    // renderer initialisation runs with the SD-card root; the resource root
    // goes first in the engine's search paths, the writable folder is
    // writableFolder(sdcard), which must exist for settings to be kept.
    bool start(int width, int height, const std::string& sdcard, const std::string& resources);
    // The same on a view that already has its surface and frame size (the
    // desktop window); the driver owns it from now on.
    bool start(std::unique_ptr<eng::GLView> view, const std::string& sdcard, const std::string& resources);
    static std::string writableFolder(const std::string& sdcard);
    // Seconds between frames, as the game set it.
    double animationInterval() const;
    // One frame of the engine.
    void frame();
    // Delivers the back key; false when nothing in the game takes it.
    bool backKey();
    // Writes the last frame as a PNG; false when frames are not drawn or the
    // file cannot be written.
    bool saveScreenshot(const std::string& path) const;
    // The last frame's pixels (empty when frames are not drawn), and a PNG of
    // such pixels.
    std::vector<uint8_t> capture() const;
    bool savePixels(const std::string& path, const std::vector<uint8_t>& pixels) const;
    // Frames the engine has run.
    unsigned long framesRun() const;

private:
    bool launch(std::unique_ptr<eng::GLView> view, bool draws, const std::string& sdcard, const std::string& resources);

    std::unique_ptr<eng::GLView> view_;
    bool drawing_ = false;  // the GL renderer draws into view_
    bool started_ = false;
};

}  // namespace host
