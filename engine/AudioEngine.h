#pragma once
// Background music and sound effects. The engine keeps the state (what plays,
// volumes 0..1, paused effects) and hands each request to a back end. The
// built-in back end plays nothing and records every request, so that tests
// and the host can see what was asked. Main thread only.

#include <map>
#include <string>
#include <vector>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

// Plays nothing; keeps one line per request, e.g. "playMusic Music/a.spd loop".
class RecordingAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    const std::vector<std::string>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::vector<std::string> m_requests;
};

class AudioEngine {
public:
    static AudioEngine* getInstance();
    AudioEngine();

    // null restores the built-in recorder. Not owned.
    void setBackend(AudioBackend* backend);
    AudioBackend* getBackend() const { return m_backend; }
    RecordingAudioBackend* getRecorder() { return &m_recorder; }

    // ---- background music ---------------------------------------------------------
    // An empty path is refused; a bare file name (no "/") plays from the music
    // folder. Playing replaces the music that played.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }
    const std::string& getBackgroundMusicPath() const { return m_musicPath; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);
    // The folder background music is played from (the localised music
    // folder), ending in "/" unless empty.
    void setMusicFolder(const std::string& folder) { m_musicFolder = folder; }
    const std::string& getMusicFolder() const { return m_musicFolder; }

    // ---- effects -----------------------------------------------------------------
    // Returns the effect's id (0 for an empty path).
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    // Effects started and not stopped (looping ones, in this back-end-less build).
    std::size_t activeEffectCount() const { return m_effects.size(); }

    // Stops everything and restores the defaults (volumes 1, built-in recorder, cleared).
    void reset();

private:
    struct Effect {
        std::string path;
        bool loop;
        bool paused;
    };

    RecordingAudioBackend m_recorder;
    AudioBackend* m_backend;
    std::string m_musicPath;
    std::string m_musicFolder;
    bool m_musicLoop = false;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    unsigned m_nextEffectId = 1;
    std::map<unsigned, Effect> m_effects;
};

}  // namespace eng
