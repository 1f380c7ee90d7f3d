#include "gameui/guild/Guild_FeedingUI.h"

#include "common/util/Singleton.h"

Guild_FeedingUI* Guild_FeedingUI::instance() { return initOnce(Singleton<Guild_FeedingUI>::instance()); }

void Guild_FeedingUI::init()
{
    // TODO: filled in with the guild screens: build the window.
    m_bInit = true;
}

void Guild_FeedingUI::uninit()
{
    // TODO: filled in with the guild screens.
}

void Guild_FeedingUI::OnGS2U_guildGodAnimal(pk::GS2U_guildGodAnimal*)
{
    // TODO: filled in with the guild screens.
}

void Guild_FeedingUI::OnGS2U_resultGodAnimalInteraction(pk::GS2U_resultGodAnimalInteraction*)
{
    // TODO: filled in with the guild screens.
}

void Guild_FeedingUI::OnGS2U_resultGodAnimalFightBoss(pk::GS2U_resultGodAnimalFightBoss*)
{
    // TODO: filled in with the guild screens.
}

void Guild_FeedingUI::OnGS2U_resultEnterGodAnimalFightBossMap(pk::GS2U_resultEnterGodAnimalFightBossMap*)
{
    // TODO: filled in with the guild screens.
}

void Guild_FeedingUI::OnGS2U_GodAnimalFightBossResult(pk::GS2U_GodAnimalFightBossResult*)
{
    // TODO: filled in with the guild screens.
}
