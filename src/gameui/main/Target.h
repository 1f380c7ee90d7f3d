// The target frame: the actor the hero has selected, with its portrait,
// name, level, health bar and first four visible buffs.
#pragma once

#include "UI/UIHandle.h"

class UI;

class Target {
public:
    // The one Target, created on first use.
    static Target* instance();

    // Builds the frame from "TargetUI.ui": 0 when the layout is missing.
    int init();
    // Forgets the frame's elements (their window goes when the world is left).
    void unInit();

    // The id of the current target, 0 for none.
    long long getTargetID() const { return m_targetID; }
    int getTargetType() const { return m_targetType; }
    // A registered actor of that id becomes the target; otherwise the old
    // target stays.
    void SetCurTargetID(long long id);
    // Redraws the frame for the current target and moves the target mark to
    // it; a target that is no longer registered is dropped.
    void update();
    // The per-frame health refresh.
    void updataTargetHP();
    // The per-frame buff refresh.
    void updataTargetBuff(float dt);
    // Detaches the mark, hides the frame and forgets the target.
    void HideTargetInfo();

    UI* getWindow() const { return m_window; }
    UI* getPortrait() const { return m_portrait; }
    UI* getBuffCell(int i) const { return i >= 0 && i < 4 ? m_buffCells[i] : nullptr; }
    UI* getBuffIcon(int i) const { return i >= 0 && i < 4 ? m_buffIcons[i] : nullptr; }
    // The remaining time of a buff as the cell shows it: hours above an
    // hour, minutes above a minute, else seconds.
    static int remainingShown(int seconds);

private:
    UIHandle m_window = nullptr;
    UI* m_portrait = nullptr;
    UI* m_nameLabel = nullptr;
    int m_targetType = 0;
    long long m_targetID = 0;
    UI* m_buffCells[4] = {};
    UI* m_buffIcons[4] = {};
};

void onTargetBuffListUP(UI* ui, void* data);
void onTargetHeadUP(UI* ui, void* data);
bool onTargetBuffUIUpdate(UI* ui, float dt);
