// The random-dungeon window "InstanceRandom.ui": a description, the entries
// left today and the entry through the NPC last talked to.
#pragma once

#include <string>

#include "UI/UIHandle.h"

class UI;

class randCopyMapUI {
public:
    // The one randCopyMapUI, created on first use.
    static randCopyMapUI* instance();
    virtual ~randCopyMapUI() = default;

    // Builds the window, hidden; called when the HUD loads.
    void init();
    // Forgets the NPC and the elements.
    void uninit();
    // Refreshes the entries left and shows or hides the window; nothing before init.
    void show(bool);
    void setMapRemainCnt(int n);
    void setMapContent(const std::string& text);
    // The NPC of the later entry request.
    void setNpcActorID(long long id) { m_npcActorId = id; }
    long long getNpcActorID() const { return m_npcActorId; }
    UI* getWindow() const { return m_window; }

private:
    long long m_npcActorId = 0;
    UI* m_content = nullptr;
    UI* m_remain = nullptr;
    UIHandle m_window = nullptr;
};

void OnBtnCloseRandCopyMap(UI*, void*);
void OnBtnEnterRandCopyMap(UI*, void*);
