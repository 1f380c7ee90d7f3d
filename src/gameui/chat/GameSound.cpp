#include "gameui/chat/GameSound.h"

#include "engine/AudioEngine.h"

void pauseAllGameSound()
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void resumeAllGameSound()
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
