#include "gameui/npc/CNPCMissionUI.h"

CNPCMissionUI* CNPCMissionUI::Instance()
{
    static CNPCMissionUI object;
    return &object;
}

CNPCMissionUI& gNpcMissionUI = *CNPCMissionUI::Instance();

void CNPCMissionUI::HandleScenarioEvent(ScenarioEventType)
{
    // TODO: filled in with the NPC dialogue: event 1 rebuilds the dialogue list and page.
}

void CNPCMissionUI::Load(int npc)
{
    // TODO: filled in with the NPC dialogue: build and open "Npc_Dialog.ui".
    m_UINpcID = npc;
}

void CNPCMissionUI::Show(bool)
{
    // TODO: filled in with the NPC dialogue: open or close through the panel registry.
}

bool CNPCMissionUI::IsVisible() const
{
    // TODO: filled in with the NPC dialogue: whether the window is shown.
    return false;
}

void CNPCMissionUI::processTaskDialogAck(int)
{
    // TODO: filled in with the NPC functions: story pages or the next dialogue.
}

void CNPCMissionUI::dealTaskAutoRun(int)
{
    // TODO: filled in with the quest auto-walk through the hero's navigation.
}

void CNPCMissionUI::dealAcceptTaskAim(int)
{
    // TODO: filled in with the quest auto-walk through the hero's navigation.
}

void CNPCMissionUI::GoAction(int cutSceneId)
{
    ScenarioModule::instance().EnterScenario(cutSceneId, this);
}

void CNPCMissionUI::update(float)
{
    // TODO: filled in with the NPC dialogue: the press highlight.
}

void CNPCMissionUI::UnLoad()
{
    // TODO: filled in with the NPC dialogue: forget the highlight.
}
