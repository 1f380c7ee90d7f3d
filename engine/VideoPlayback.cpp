/*
 * Passes video requests to the current back end, which is the object's own recorder until
 * setBackend() installs another, so m_backend is not null.
 */
#include "engine/VideoPlayback.h"

#include "engine/Console.h"
#include "engine/LazyInstance.h"

namespace eng {

bool RecordingVideoBackend::play(const std::string& path)
{
    m_requests.push_back("play " + path);
    return true;
}

void RecordingVideoBackend::stop() { m_requests.push_back("stop"); }

VideoPlayback* VideoPlayback::getInstance()
{
    return leakedInstance<VideoPlayback>();  // never destroyed
}

VideoPlayback::VideoPlayback() : m_backend(&m_recorder) {}

// The caller keeps the back end alive while it is installed. Switching does not stop a video
// running on the old one.
void VideoPlayback::setBackend(VideoBackend* backend) { m_backend = backend ? backend : &m_recorder; }

bool VideoPlayback::play(const std::string& path)
{
    // Refused here, so back ends get no empty path through this class.
    if (path.empty()) {
        Console::log("VideoPlayback: no video file given");
        return false;
    }
    return m_backend->play(path);
}

void VideoPlayback::stop() { m_backend->stop(); }

bool VideoPlayback::isPlaying() const { return m_backend->isPlaying(); }

}  // namespace eng
