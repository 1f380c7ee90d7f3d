// The NPC dialogue window.
#pragma once

#include "BaseModule/Scenario/ScenarioModule.h"

class CNPCMissionUI : public IScenarioEventHandler {
public:
    // The one CNPCMissionUI, created on first use.
    static CNPCMissionUI* Instance();

    // Cut-scene event 1 (the scene ended) reopens the dialogue.
    void HandleScenarioEvent(ScenarioEventType event) override;

    int getUINpcID() const { return m_UINpcID; }
    void setUINpcID(int id) { m_UINpcID = id; }
    long long getNpcActorID() const { return m_NpcActorID; }
    void setNpcActorID(long long id) { m_NpcActorID = id; }

    // Opens the dialogue of an NPC.
    void Load(int npc);
    void Show(bool show);
    bool IsVisible() const;

    // Continues the dialogue after a quest changed.
    void processTaskDialogAck(int questId);
    // Walks the hero to the accept NPC, the deliver NPC or the current aim.
    void dealTaskAutoRun(int questId);
    // Walks the hero to the current aim of a quest in progress.
    void dealAcceptTaskAim(int questId);
    // Plays a cut scene with this window as its event handler.
    void GoAction(int cutSceneId);

    // Advances the window by the frame time.
    void update(float);
    // Drops the window.
    void UnLoad();

private:
    int m_UINpcID = 0;
    long long m_NpcActorID = 0;
};

extern CNPCMissionUI& gNpcMissionUI;
