/*
 * Tracks the state of background music and sound effects and passes requests on to an exchangeable
 * backend. Until one is set, a built-in recorder stores the requests as lines of text. Stop, pause
 * and resume reach the backend only when they change the tracked state, so repeated calls send
 * nothing more. Looping effects are tracked by id, and the calls for all effects go through those
 * for a single one.
 */
#include "engine/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Console.h"
#include "engine/LazyInstance.h"

namespace eng {

namespace {
// NaN and both infinities become 0, so a bad value mutes the sound; other values are limited to
// 0..1.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

std::string volumeText(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
}  // namespace

// ---- recorder ------------------------------------------------------------------------

void RecordingAudioBackend::playMusic(const std::string& path, bool loop)
{
    // Gives a line such as "playMusic music/a.ogg loop".
    m_requests.push_back("playMusic " + path + (loop ? " loop" : ""));
}
void RecordingAudioBackend::stopMusic() { m_requests.push_back("stopMusic"); }
void RecordingAudioBackend::pauseMusic() { m_requests.push_back("pauseMusic"); }
void RecordingAudioBackend::resumeMusic() { m_requests.push_back("resumeMusic"); }
void RecordingAudioBackend::setMusicVolume(float v) { m_requests.push_back("musicVolume " + volumeText(v)); }
void RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    m_requests.push_back("playEffect " + std::to_string(id) + " " + path + (loop ? " loop" : ""));
}
void RecordingAudioBackend::stopEffect(unsigned id) { m_requests.push_back("stopEffect " + std::to_string(id)); }
void RecordingAudioBackend::pauseEffect(unsigned id) { m_requests.push_back("pauseEffect " + std::to_string(id)); }
void RecordingAudioBackend::resumeEffect(unsigned id) { m_requests.push_back("resumeEffect " + std::to_string(id)); }
void RecordingAudioBackend::setEffectsVolume(float v) { m_requests.push_back("effectsVolume " + volumeText(v)); }
void RecordingAudioBackend::preloadEffect(const std::string& path) { m_requests.push_back("preloadEffect " + path); }
void RecordingAudioBackend::unloadEffect(const std::string& path) { m_requests.push_back("unloadEffect " + path); }

// ---- engine --------------------------------------------------------------------------

AudioEngine* AudioEngine::getInstance()
{
    return leakedInstance<AudioEngine>();  // never destroyed
}

AudioEngine::AudioEngine() : m_backend(&m_recorder) {}

// Null switches back to the recorder, so m_backend is not null. The backend is not owned here and
// must outlive its use.
void AudioEngine::setBackend(AudioBackend* backend) { m_backend = backend ? backend : &m_recorder; }

// Folder and name are joined as they stand, so m_musicFolder must end with its own slash: "music/"
// and "a.ogg" give "music/a.ogg". A new start also clears the paused state.
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    if (path.empty()) {
        Console::log("AudioEngine: no music file given");
        return;
    }
    // A bare file name plays from the music folder.
    m_musicPath = path.find('/') == std::string::npos ? m_musicFolder + path : path;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
    m_backend->playMusic(m_musicPath, loop);
}

void AudioEngine::stopBackgroundMusic()
{
    if (!m_musicPlaying)
        return;
    m_musicPlaying = m_musicPaused = false;
    m_backend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    if (!m_musicPlaying || m_musicPaused)
        return;
    m_musicPaused = true;
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    if (!m_musicPlaying || !m_musicPaused)
        return;
    m_musicPaused = false;
    m_backend->resumeMusic();
}

// Also restarts music that was stopped, as stopping keeps the path and loop flag. A stored path
// with a slash passes through unchanged, so the folder is not added twice.
void AudioEngine::rewindBackgroundMusic()
{
    if (m_musicPath.empty())
        return;
    playBackgroundMusic(m_musicPath, m_musicLoop);
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    m_backend->setMusicVolume(m_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop)
{
    if (path.empty())
        return 0;
    const unsigned id = m_nextEffectId++;
    // 0 is the result for an empty path, so the counter skips it when it wraps round after the
    // largest unsigned value.
    if (m_nextEffectId == 0)
        m_nextEffectId = 1;
    // Only looping effects stay active; one-shots are done once handed over.
    if (loop)
        m_effects[id] = Effect{path, loop, false};
    m_backend->playEffect(id, path, loop);
    return id;
}

// Ids that are unknown, already stopped or belong to one-shot effects are not in the map and are
// ignored. The same holds for pausing and resuming.
void AudioEngine::stopEffect(unsigned id)
{
    if (m_effects.erase(id))
        m_backend->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id)
{
    auto it = m_effects.find(id);
    if (it == m_effects.end() || it->second.paused)
        return;
    it->second.paused = true;
    m_backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id)
{
    auto it = m_effects.find(id);
    if (it == m_effects.end() || !it->second.paused)
        return;
    it->second.paused = false;
    m_backend->resumeEffect(id);
}

void AudioEngine::pauseAllEffects()
{
    // pauseEffect() changes only a flag and does not erase, so the map can be walked directly.
    for (auto& [id, e] : m_effects)
        pauseEffect(id);
}

// Also resumes effects that were paused one by one before, as there is a single paused flag per
// effect.
void AudioEngine::resumeAllEffects()
{
    for (auto& [id, e] : m_effects)
        resumeEffect(id);
}

void AudioEngine::stopAllEffects()
{
    // The ids are copied first, because stopEffect() erases from the map and would invalidate the
    // loop's iterator.
    std::vector<unsigned> ids;
    for (auto& [id, e] : m_effects)
        ids.push_back(id);
    for (unsigned id : ids)
        stopEffect(id);
}

void AudioEngine::preloadEffect(const std::string& path)
{
    if (!path.empty())
        m_backend->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    if (!path.empty())
        m_backend->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::reset()
{
    // Stopping comes before the backend is replaced, so the one that is playing receives the stop
    // requests. The recorder is cleared after that and starts out empty.
    stopAllEffects();
    stopBackgroundMusic();
    m_backend = &m_recorder;
    m_recorder.clear();
    m_musicPath.clear();
    m_musicFolder.clear();
    m_musicLoop = m_musicPlaying = m_musicPaused = false;
    m_musicVolume = m_effectsVolume = 1.f;
    // Ids are handed out from 1 again, so ids kept from before the reset may later match new
    // effects.
    m_nextEffectId = 1;
    m_effects.clear();
}

}  // namespace eng
