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

void CGuildUI::show(bool)
{
    // TODO: filled in with the guild window: open or close it.
}

void CGuildUI::setCurPanelType(int)
{
    // TODO: filled in with the guild window: its current panel.
}

void CGuildUI::updatePage()
{
    // TODO: filled in with the guild window: its panels.
}

void CGuildUI::resContributeUI()
{
    // TODO: filled in with the guild window: the contribution panel.
}
