// The jigsaw puzzle: a picture cut into N x N square pieces that the player
// puts back by exchanging them (a tap selects, a second tap or a drag
// exchanges); exchanged pieces glide to their new slots.
#pragma once

#include <string>

#include "engine/Geometry.h"

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"

class UI;
struct JigsawData;

enum JigsawModel : int { JIGSAW_MAP = 0, JIGSAW_FREE = 1 };

// One piece of the board.
struct UIJigsawData {
    UI* m_pUI = nullptr;
    int m_nIndex = 0;          // home slot
    float m_fDistance = -1.f;  // squared glide length; -1 not gliding
    eng::Point m_ptDirection;  // unit vector of the glide
    eng::Point m_ptStart;      // where the glide began
};

class CJigsawUI {
public:
    static constexpr int kMaxTiles = 36;
    static constexpr float kGlideSpeed = 500.f;

    static CJigsawUI* instance();
    virtual ~CJigsawUI();

    void init();
    void unInit();
    void Open(int model);
    void Close();
    void OnStart();
    void OnReStart();
    void OnOnceMore();
    void OnTileDown(int piece);
    void OnTileMoved(int piece);
    void OnTileCheck(int piece);
    void SetSelectIndex(int slot);
    void Update(float dt);
    void UpdatePage();
    void UpdateTilePos();
    void RandomJigsaw();
    void ReSetJigsaw();
    bool InitJigsawData(const JigsawData* record);
    bool InitJigsawDataByMapID(int mapId);
    bool InitJigsawDataBySize(int size);
    void RelestAllJigsaw();
    void PlayerFinishEffect();
    void onGiveUpAnswer(enMSG answer);

    // Read by tests and the screens around.
    UI* getWindow() const { return m_pWindow; }
    int getState() const { return m_nState; }
    int getModel() const { return m_nModel; }
    int getSize() const;
    int getSelectIndex() const { return m_nSelectIndex; }
    int getMoveCount() const { return m_nMoveCount; }
    float getTime() const { return m_fTime; }
    int getDragIndex() const { return m_nDragIndex; }
    const JigsawData* getJigsawData() const { return m_pJigsawData; }
    // Home slot of the piece now at a slot; -1 for none.
    int pieceAt(int slot) const;
    UIJigsawData* tileAt(int slot) const { return slot >= 0 && slot < kMaxTiles ? m_pTiles[slot] : nullptr; }
    eng::Point slotPosition(int slot) const { return slot >= 0 && slot < kMaxTiles ? m_ptSlotPos[slot] : eng::Point(); }
    UI* getFrame() const { return m_pFrame; }
    bool isSolved() const;
    // Piece edge of a board of N pieces a side (480 / N).
    static int cellOf(int n) { return n > 0 ? 480 / n : 0; }
    // Bottom-left corner of slot (row, column) on a board of N, row 0 on top.
    static eng::Point slotPos(int n, int row, int column);

private:
    friend struct JigsawTest;
    int findSlot(int piece) const;
    void exchange(int a, int b);
    bool buildFor(int model);
    eng::Point touchPoint() const;

    UIHandle m_pWindow = nullptr;
    int m_nState = 3;
    bool m_bInit = false;
    UI* m_pBeginStar1 = nullptr;
    UI* m_pAfterStar1 = nullptr;
    UI* m_pBeginStar2 = nullptr;
    UI* m_pAfterStar2 = nullptr;
    UI* m_pEnd = nullptr;
    UI* m_pBegin = nullptr;
    UI* m_pRestar = nullptr;
    UI* m_pReChallenge = nullptr;
    UI* m_pShow = nullptr;
    UI* m_pSmallImage = nullptr;
    int m_nModel = -1;
    const JigsawData* m_pJigsawData = nullptr;
    UIJigsawData* m_pTiles[kMaxTiles] = {};
    eng::Point m_ptSlotPos[kMaxTiles];
    int m_nSlotTile[kMaxTiles] = {};
    int m_nSelectIndex = -1;
    UI* m_pFrame = nullptr;
    int m_nMoveCount = 0;
    UI* m_pNum = nullptr;
    float m_fTime = 0.f;
    UI* m_pTime = nullptr;
    eng::Point m_ptTouchBegin;
    int m_nDragIndex = -1;
    int m_nImage = 0;  // picture number loaded, 0 none
};

void OnJigsawStartBtnUP(UI*, void*);
void OnJigsawRestartBtnUP(UI*, void*);
void OnJigsawOnceMoreBtnUP(UI*, void*);
void OnJigsawColseBtnUP(UI*, void*);
void OnJigsawTileDown(UI*, void*);
void OnJigsawTileMoved(UI*, void*);
void OnJigsawTileCheck(UI*, void*);
bool OnJigsawUIUpdate(UI*, float);
void JigsawColseAsk(enMSG, void*, void*);
