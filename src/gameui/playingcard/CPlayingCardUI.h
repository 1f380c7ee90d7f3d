// The card-turning game: eight cards face down; a pick asks the server for
// a turn, the picked card turns over on the reward the server chose, then
// the seven others turn over on rewards drawn for show.
#pragma once

#include "UI/UIHandle.h"

class UI;

namespace pk {
struct GS2U_TurnCardCount;
struct GS2U_TurnCard;
}  // namespace pk

class CPlayingCardUI {
public:
    static constexpr int kCards = 8;
    static constexpr int kFaceTag = 123456;
    static constexpr int kIconTag = 123321;
    static constexpr int kCountTag = 123322;

    static CPlayingCardUI* instance();

    void init();
    void open();
    void close();
    void unInit();
    void request_state();
    void update(float dt);
    void setState(int state);
    void setState_DispAndWaiting();
    void setupCardItem(int card);
    void setRemainTimes(int n);
    void onBtn_CardClick(UI* card, void*);
    void onBtn_ResetClick(UI*, void*);
    void onRecv_RemainTimes(pk::GS2U_TurnCardCount* msg);
    void onRecv_TurnCardResult(pk::GS2U_TurnCard* msg);

    // Read by tests.
    UI* getWindow() const { return m_pRoot; }
    int getState() const { return m_nState; }
    int getRemainTimes() const { return m_nRemain; }
    int getPickedCard() const { return m_nPicked; }
    int getWonReward() const { return m_nWon; }
    bool isOpen() const { return m_bOpen; }
    // The reward shown on a card's face, 0 for none.
    int faceReward(int card) const;

private:
    UI* card(int n) const;
    UI* back(int n) const;
    void collapse(int n);

    UIHandle m_pRoot = nullptr;
    int m_nBackWidth = 0;
    int m_nCardWidth = 0;
    int m_nState = -1;
    int m_nRemain = 0;
    int m_nPicked = 0;
    int m_nWon = 0;
    bool m_bOpen = false;
    float m_fPause = 0.f;
    int m_faces[kCards + 1] = {};
};

void onCardClick(UI*, void*);
void onResetClick(UI*, void*);
void onCloseClick(UI*, void*);
