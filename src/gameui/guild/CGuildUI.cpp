#include "gameui/guild/CGuildUI.h"

#include "common/util/Singleton.h"
#include "game/task/CTaskMgr.h"
#include "protocol/pk_task.h"

CGuildUI* CGuildUI::instance() { return &Singleton<CGuildUI>::instance(); }

void CGuildUI::Uninitialize()
{
    // TODO: filled in with the guild screens.
}

void CGuildUI::OnGS2U_resultfightGuild(pk::GS2U_resultfightGuild*)
{
    // TODO: filled in with the guild screens.
}

bool CGuildUI::isShow() const
{
    // TODO: filled in with the guild window: whether it is shown.
    return false;
}

void onGuildAcceptTask(UI*, void*)
{
    const int questId = CTaskMgr::Instance()->getGuildTask()->questId;
    if (questId == 0)
        return;
    pk::U2GS_AcceptTaskRequest request{};
    request.questId = static_cast<int16_t>(questId);
    request.npcActorId = 0;
    request.Send();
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

void CGuildUI::updateSkillDisp()
{
    // TODO: filled in with the guild screens: redraw the guild skill page.
}
