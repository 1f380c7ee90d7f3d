/*
 * Applies each pause, resume or stop to both the effects and the background music, which the audio
 * engine controls separately. The two resume functions also hide the chat's voice indicator, so a
 * caller that resumes sound need not do so itself.
 */
#include "gameui/chat/GameSound.h"

#include "engine/AudioEngine.h"
#include "game/HeroAndTips.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"

void pauseAllGameSound()
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
}

void resumeAllGameSound()
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    CChat::instance()->showVoiceIndicator(false, false);
}

void ios_ResumeAllGameSound()
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
    game::showTextTip(1818);
    CChat::instance()->showVoiceIndicator(false, false);
}

void stopAllGameSound()
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
}
