#pragma once
// Video playback. The engine hands requests to a back end; the built-in one
// shows nothing, records each request and reports a video as finished at
// once. Main thread only.

#include <string>
#include <vector>

namespace eng {

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // False when the video cannot be played.
    virtual bool play(const std::string& path) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

class RecordingVideoBackend : public VideoBackend {
public:
    bool play(const std::string& path) override;
    void stop() override;
    bool isPlaying() const override { return false; }
    const std::vector<std::string>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::vector<std::string> m_requests;
};

class VideoPlayback {
public:
    static VideoPlayback* getInstance();
    VideoPlayback();

    // null restores the built-in recorder. Not owned.
    void setBackend(VideoBackend* backend);
    RecordingVideoBackend* getRecorder() { return &m_recorder; }

    // An empty path is refused.
    bool play(const std::string& path);
    void stop();
    bool isPlaying() const;

private:
    RecordingVideoBackend m_recorder;
    VideoBackend* m_backend;
};

}  // namespace eng
