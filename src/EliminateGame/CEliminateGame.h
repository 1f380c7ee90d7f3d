// The tile-elimination game: a 10 x 10 board of five kinds of tiles; a tap
// selects the connected group of one kind, a second tap removes a group of
// two or more for n x n x 5 points; tiles fall with a bounce and empty
// columns close up to the left. A board without a pair ends the level.
#pragma once

#include <list>
#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "engine/Geometry.h"

class UI;

struct UIPicData {
    UI* m_pUI = nullptr;
    int m_nType = 0;
    int m_nRow = 0;
    int m_nCol = 0;
    bool m_bSelect = false;
    bool m_bBounce1 = false;
    bool m_bBounce2 = false;
    bool m_bBounce3 = false;
    eng::Point m_ptDest;
};

class CEliminateGame {
public:
    static constexpr int kRows = 10;
    static constexpr int kCols = 10;
    static constexpr int kCell = 48;
    static constexpr float kSpeed = 450.f;
    static constexpr int kBurstTag = 2;
    static constexpr int kMarkerTag = 1;

    static CEliminateGame* instance();
    virtual ~CEliminateGame() = default;

    void init();
    void unInit();
    void Open();
    void Close();
    void startElimateGame();
    void initPic();
    void clickPic(eng::Point& position);
    void onPicSelect(UIPicData& tile);
    void clearSelectPic();
    void onReduce();
    bool isHorizontalMove() const;
    int getCheckEndCol() const;
    int needScroe() const { return needScroe(m_nLevel); }
    static int needScroe(int level);
    bool isLevelEnd() const;
    int getLeftPicNum() const;
    void cleanPicOneByOne();
    void gotoNextLevel();
    void gameOver();
    void update(float dt);
    void setPicPos(eng::Point at, UIPicData* pic);
    void setDestPicPos(eng::Point at, UIPicData* pic);
    eng::Point getDestPicPos(UIPicData* pic) const;
    static std::string getPath(int kind);
    void setEffectPicPath(const std::string& path);
    void setTopScore(int score) { m_nTopScore = score; }
    void setIsShowMessageBox(bool on) { m_bShowMessageBox = on; }
    void setIsCloseGame(bool on) { m_bCloseGame = on; }

    // Read by tests.
    UI* getWindow() const { return m_pWindow; }
    UI* getShow() const { return m_pShow; }
    int getScore() const { return m_nScore; }
    int getLevel() const { return m_nLevel; }
    int getTopScore() const { return m_nTopScore; }
    int getTargetScore() const { return m_nTargetScore; }
    int getEffectState() const { return m_nEffectState; }
    bool isLevelPass() const { return m_bLevelPass; }
    static bool isCleaning() { return m_bCleanPic; }
    static bool isResultSent();
    const UIPicData& pic(int row, int col) const { return m_Pics[row][col]; }
    UIPicData& pic(int row, int col) { return m_Pics[row][col]; }
    const std::list<UIPicData>& selected() const { return m_vSelectPics; }
    // Puts a tile of a kind (0 empty) at a cell, at rest: for set boards.
    void setTile(int row, int col, int kind);

private:
    void showNumber(UI* e, int value);
    void addBurst(const UIPicData& pic);
    void emptyBoard();

    bool m_bInit = false;
    bool m_bLevelPass = false;
    bool m_bShowMessageBox = false;
    bool m_bCloseGame = false;
    UIHandle m_pWindow = nullptr;
    UI* m_pShow = nullptr;
    UI* m_pFraction = nullptr;
    UI* m_pTarget = nullptr;
    UI* m_pBegin = nullptr;
    UI* m_pLevel = nullptr;
    UI* m_pNum = nullptr;
    UI* m_pSprit2 = nullptr;
    UI* m_pSprit1 = nullptr;
    int m_nTopScore = 0;
    int m_nScore = 0;
    int m_nTargetScore = 0;
    int m_nLevel = 1;
    int m_nLeftPicNum = 0;
    int m_nEffectState = 0;
    float m_fCleanTime = 0.f;
    float m_fCleanInterval = 0.3f;
    UIPicData m_Pics[kRows][kCols];
    std::list<UIPicData> m_vSelectPics;

    static bool m_bCleanPic;
};

void OnBtnEliminateClose(UI*, void*);
void OnBtnEliminateBegin(UI*, void*);
void OnBtnEliminatePicClick(UI*, void*);
void ReStartGameAsk(enMSG, void*, void*);
void CloseEliminateGame(enMSG, void*, void*);
