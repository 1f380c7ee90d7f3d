// One row of the spirit page's soul list ("GodSecretInfo.ui"): the soul's
// monster, collected / needed with a bar, and buttons that walk or fly the
// hero to the monster or to the NPC that stands for it.
#pragma once

#include "UI/UIHandle.h"

class UI;
struct SSoulMonster;

class CSoulCollectItem {
public:
    explicit CSoulCollectItem(UI* scrollView);
    // The row's elements belong to the scroll view.
    ~CSoulCollectItem() = default;

    void initUI(UI* parent);
    void setData(const SSoulMonster* soul, int collected, int needed);

    UI* getRoot() const { return m_pRoot; }
    const SSoulMonster* getSoul() const { return m_pSoul; }
    int getCollected() const { return m_collected; }
    int getNeeded() const { return m_needed; }

private:
    const SSoulMonster* m_pSoul = nullptr;
    UIHandle m_pRoot = nullptr;
    int m_collected = 0;
    int m_needed = 0;
};

void onBtnWalkToSoul(UI* ui, void* soul);
void onBtnFlyToSoul(UI* ui, void* soul);
