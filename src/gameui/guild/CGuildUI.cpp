#include "gameui/guild/CGuildUI.h"

CGuildUI* CGuildUI::instance()
{
    static CGuildUI object;
    return &object;
}

void CGuildUI::Uninitialize()
{
    // TODO: filled in with the guild screens.
}

void CGuildUI::OnGS2U_resultfightGuild(pk::GS2U_resultfightGuild*)
{
    // TODO: filled in with the guild screens.
}
