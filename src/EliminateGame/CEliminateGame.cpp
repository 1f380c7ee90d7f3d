/*
 * A tile-clearing game: the first touch selects a group of equal neighbours, a second touch on it
 * scores and removes it, and the remaining tiles fall and close up. Once no equal neighbours are
 * left, the rest is cleared tile by tile, a bonus is added and the score decides between the next
 * level and the end. Touch handlers change only the board and its flags; update() does the moving,
 * the timed clearing and the change of level. Row 0 is the bottom row. A cell of m_Pics points at
 * an element that is a child of m_pShow, so the two must be removed together.
 */
#include "EliminateGame/CEliminateGame.h"

#include <cfloat>
#include <cmath>
#include <map>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/IntRange.h"
#include "common/util/Singleton.h"
#include "engine/AudioEngine.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/jigsaw/MiniGameRandom.h"
#include "protocol/pk_player_minigames.h"

namespace {

constexpr const char* kLayout = "SmallGame1.ui";
constexpr const char* kTiles[5] = {"SmallGame1/1.wen", "SmallGame1/2.wen", "SmallGame1/3.wen", "SmallGame1/4.wen",
                                   "SmallGame1/5.wen"};
constexpr const char* kBanners[5] = {"Origin/SmallGameC2.png", "Origin/SmallGameG2.png", "Origin/SmallGameP.png",
                                     "Origin/SmallGameG.png", "Origin/SmallGameC.png"};
constexpr const char* kBack = "Origin/SmallGame1Black.png";
constexpr int kNumberAlign = 2;
constexpr float kLevelPassDelay = 0.3f;

// Process-wide: the level-passed delay and whether its result went out.
float g_levelPassDelay = kLevelPassDelay;
bool g_resultSent = false;
// Reports a passed level, a lost game and a closed window alike.
void send(int level, int score)
{
    pk::U2GS_FinishXiaoXiaoLe done{};
    done.level = level;
    done.score = score;
    done.Send();
}

QVUIAnimation* effectView(int anim, int loops)
{
    UIData record;
    record.m_type = UI_TYPE_ANIMATION;
    auto* view = static_cast<QVUIAnimation*>(record.createUI());
    if (view)
        view->setAnimationInfo(0, 21, anim, 1.f, loops, 0, 1);
    return view;
}

// An element that is missing or is no animation counts as ended, so update() never waits for it.
bool animationEnded(UI* e)
{
    auto* view = dynamic_cast<QVUIAnimation*>(e);
    Animation* a = view ? view->getAnimation() : nullptr;
    return !a || a->isEnd();
}

}  // namespace

bool CEliminateGame::m_bCleanPic = false;

CEliminateGame* CEliminateGame::instance()
{
    CEliminateGame* game = &Singleton<CEliminateGame>::instance();
    // A layout that failed to load is tried again on the next call, because init() sets m_bInit
    // only at its end. After unInit() the next call builds the window anew.
    if (!game->m_bInit)
        game->init();
    return game;
}

bool CEliminateGame::isResultSent() { return g_resultSent; }

std::string CEliminateGame::getPath(int kind) { return kind >= 1 && kind <= 5 ? kTiles[kind - 1] : std::string(); }

int CEliminateGame::needScroe(int level)
{
    static const int kTargets[14] = {0,     1000,  3000,  6000,  8000,  10000, 13000,
                                     15000, 17000, 20000, 24000, 28000, 32000, 36000};
    if (level < 0)
        return 0;
    if (level < 14)
        return kTargets[level];
    // Level 14 needs 5000 * 14 - 30000 = 40000, continuing the table's 36000 for level 13. The
    // product is made in 64 bits, since from level 429497 on it no longer fits an int.
    return clampToInt(std::int64_t(5000) * level - 30000);
}

void CEliminateGame::showNumber(UI* e, int value)
{
    // Accepts null, so callers can pass elements that the layout may lack.
    if (e)
        e->setText(std::to_string(value), 20, kNumberAlign);
}

void CEliminateGame::init()
{
    UI* window =
        loadPanelWindow(kLayout, {.close = {.name = "CloseButton1", .fun = OnBtnEliminateClose, .on = TE_TOUCH_DOWN}});
    if (!window)
        return;
    m_pWindow = window;
    m_pShow = window->findUI("Show");
    if (m_pShow) {
        ImageCenter::instance().LoadResource(kBack);
        m_pShow->setImageByFullPath(kBack, false);
    }
    m_pFraction = window->findUI("Fraction");
    if (m_pFraction) {
        m_pFraction->setText("");
        showNumber(m_pFraction, 0);
    }
    m_pTarget = window->findUI("Target");
    m_pBegin = window->findUI("Begin");
    if (m_pBegin)
        m_pBegin->setEvent(TE_TOUCH_DOWN, OnBtnEliminateBegin, nullptr);
    m_pLevel = window->findUI("Level");
    m_pNum = window->findUI("Num");
    showNumber(m_pLevel, 0);
    showNumber(m_pNum, 0);
    m_pSprit2 = window->findUI("Sprit2");
    m_pSprit1 = window->findUI("Sprit1");
    // Neither the effect nor the banner takes touches, so they cannot keep one from a tile.
    if (m_pSprit2)
        m_pSprit2->setIgnoreTouch(true);
    if (m_pSprit1)
        m_pSprit1->setIgnoreTouch(true);
    if (UI* dis = window->findUI("Dis")) {
        const std::string own = dis->getText();
        dis->setText("");
        dis->setText(own, 20, 18);
    }
    m_bInit = true;
}

void CEliminateGame::unInit()
{
    if (m_pShow)
        m_pShow->removeAllChildren();
    m_pWindow = m_pShow = m_pFraction = m_pTarget = m_pBegin = m_pLevel = m_pNum = m_pSprit2 = m_pSprit1 = nullptr;
    for (auto& row : m_Pics)
        for (UIPicData& p : row)
            p = UIPicData{};
    m_vSelectPics.clear();
    m_nScore = m_nTargetScore = m_nLeftPicNum = 0;
    m_nLevel = 1;
    m_fCleanTime = m_fCleanInterval = 0.f;
    m_bInit = false;
    m_bLevelPass = false;
    m_bCleanPic = false;
    // These two live outside the object; left alone, they would carry a half-run level change into
    // the next session.
    g_levelPassDelay = kLevelPassDelay;
    g_resultSent = false;
}

void CEliminateGame::Open()
{
    if (!m_pWindow)
        return;
    m_bCloseGame = false;
    m_bShowMessageBox = false;
    eng::AudioEngine::getInstance()->playBackgroundMusic("Music/elimback.spd", true);
    pk::U2GS_RequestXiaoXiaoLeMaxScore ask{};
    ask.Send();
    m_nScore = 0;
    // Zero means that no game is running: update() leaves the target label alone until
    // startElimateGame sets a real target.
    m_nTargetScore = 0;
    m_nEffectState = 0;
    m_bLevelPass = false;
    showNumber(m_pTarget, 0);
    if (m_pFraction)
        m_pFraction->setText("");
    showNumber(m_pFraction, 0);
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pWindow);
}

// Elements and cells are emptied in one go, as a cell left behind would point at a removed
// element. Bursts still playing are children of m_pShow too and go with them.
void CEliminateGame::emptyBoard()
{
    if (m_pWindow && m_pShow)
        m_pShow->removeAllChildren();
    for (auto& row : m_Pics)
        for (UIPicData& p : row)
            p = UIPicData{};
    m_vSelectPics.clear();
}

void CEliminateGame::startElimateGame()
{
    if (!m_pWindow)
        return;
    // From level 2 on, a restart asks first. A yes sets m_bShowMessageBox and calls this method
    // again, which then gets past this test.
    if (m_nLevel > 1 && !m_bShowMessageBox) {
        MessageBoxUI::UIMessageBox(text(36), text(1988), 3, ReStartGameAsk, nullptr, nullptr);
        return;
    }
    emptyBoard();
    if (m_pFraction)
        m_pFraction->setText("");
    showNumber(m_pFraction, 0);
    if (m_pSprit2)
        m_pSprit2->setVisible(false);
    m_nLevel = 1;
    m_fCleanInterval = 0.3f;
    m_nTargetScore = needScroe(1);
    m_nScore = 0;
    m_nEffectState = 0;
    m_bCleanPic = false;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pWindow);
    initPic();
    // Reset so that the next restart asks again.
    m_bShowMessageBox = false;
}

void CEliminateGame::setTile(int row, int col, int kind)
{
    if (row < 0 || row >= kRows || col < 0 || col >= kCols || !m_pWindow || !m_pShow)
        return;
    UIPicData& p = m_Pics[row][col];
    // The old element goes before the cell is reset, since the cell holds the pointer needed to
    // remove it.
    if (p.m_pUI)
        m_pShow->removeChild(p.m_pUI);
    p = UIPicData{};
    // A kind outside 1 to 5 therefore just empties the cell.
    if (kind < 1 || kind > 5)
        return;
    UIData record;
    record.m_width = kCell;
    record.m_height = kCell;
    UI* e = record.createUI();
    ImageCenter::instance().LoadResource(kTiles[kind - 1]);
    e->setImageByFullPath(kTiles[kind - 1], false);
    // Each tile carries its own hidden selection marker, which the selection code finds by its
    // tag.
    if (QVUIAnimation* marker = effectView(12, -1)) {
        marker->setVisible(false);
        marker->setPosition(24.f, 24.f);
        e->addChild(marker, 0, kMarkerTag);
    }
    e->setEvent(TE_TOUCH_DOWN, OnBtnEliminatePicClick, nullptr);
    m_pShow->addChild(e);
    p.m_pUI = e;
    p.m_nType = kind;
    p.m_nRow = row;
    p.m_nCol = col;
    // Comes after the cell is filled, because it moves the element through p.m_pUI.
    setPicPos(eng::Point(float(kCell * col), float(kCell * row)), &p);
}

void CEliminateGame::initPic()
{
    if (!m_bInit)
        return;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            int kind = int(minigame::draw() % 5) + 1;
            // Keeps the kind within the bounds of kTiles whatever number was drawn.
            kind = kind < 1 ? 1 : kind > 5 ? 5 : kind;
            setTile(r, c, kind);
            UIPicData& p = m_Pics[r][c];
            // setTile has set the final place as destination; only the element is lifted here, so
            // update() lets it drop in. The tile of row 2, column 3 starts at 168 * 2 + 20 * 3 =
            // 396. The 20 per column makes a row land from left to right.
            if (p.m_pUI)
                p.m_pUI->setPosition(float(kCell * c), float(168 * r + 20 * c));
        }
    }
    if (m_pWindow && m_pBegin)
        m_pBegin->setEnable(true);
}

// Moves the tile at once, whereas setDestPicPos sets only the destination and leaves the way there
// to update().
void CEliminateGame::setPicPos(eng::Point at, UIPicData* pic)
{
    if (!pic)
        return;
    if (m_pWindow && pic->m_pUI)
        pic->m_pUI->setPosition(at);
    pic->m_ptDest = at;
}

void CEliminateGame::setDestPicPos(eng::Point at, UIPicData* pic)
{
    if (pic)
        pic->m_ptDest = at;
}

eng::Point CEliminateGame::getDestPicPos(UIPicData* pic) const { return pic ? pic->m_ptDest : eng::Point(); }

void CEliminateGame::clickPic(eng::Point& position)
{
    // Truncated toward zero: a tile bouncing just below the board still
    // counts for row 0.
    const int row = int(position.y) / kCell;
    const int col = int(position.x) / kCell;
    // The 9 is written out, so a change of kRows or kCols must be carried over here.
    if (row < 0 || col < 0 || row > 9 || col > 9)
        return;
    UIPicData& p = m_Pics[row][col];
    if (!p.m_pUI)
        return;
    // A second touch on a selected group cashes it in for 5 * n * n points: 3 tiles give 45, 10
    // give 500. A single tile cannot be removed.
    if (p.m_bSelect && m_vSelectPics.size() > 1) {
        const int n = int(m_vSelectPics.size());
        m_nScore += n * n * 5;
        if (m_pWindow && m_pFraction)
            m_pFraction->setText("");
        showNumber(m_pFraction, m_nScore);
        onReduce();
        return;
    }
    // onPicSelect writes to its argument; the copy keeps that away from the board.
    UIPicData copy = p;
    onPicSelect(copy);
}

void CEliminateGame::clearSelectPic()
{
    m_vSelectPics.clear();
    for (auto& row : m_Pics) {
        for (UIPicData& p : row) {
            p.m_bSelect = false;
            if (m_pWindow && p.m_pUI)
                if (auto* marker = static_cast<UI*>(p.m_pUI->getChildByTag(kMarkerTag)))
                    marker->setVisible(false);
        }
    }
}

void CEliminateGame::onPicSelect(UIPicData& tile)
{
    eng::AudioEngine::getInstance()->playEffect("Music/elimselect.spd");
    // State 0 lets update() hide the banner as soon as the effect has ended.
    m_nEffectState = 0;
    if (!m_pWindow)
        return;  // the tiles went with it
    for (auto& row : m_Pics) {
        for (UIPicData& p : row) {
            if (p.m_pUI)
                p.m_pUI->setColor(eng::Color4B{255, 255, 255, 255});
            p.m_bSelect = false;
        }
    }
    if (m_vSelectPics.size() == 1 && m_vSelectPics.front().m_nRow == tile.m_nRow &&
        m_vSelectPics.front().m_nCol == tile.m_nCol)
        tile.m_bSelect = false;
    // Must come before the fill, which reads m_bSelect as its mark for tiles already visited.
    clearSelectPic();
    // Flood fill through the four neighbours, candidates in key order.
    std::map<int, bool> candidates;
    // Row and column share one key: row 3, column 7 is 307, split again by / 100 and % 100. This
    // works for up to 100 columns.
    candidates[tile.m_nRow * 100 + tile.m_nCol] = true;
    const int kind = tile.m_nType;
    auto consider = [&](int r, int c) {
        if (r < 0 || r >= kRows || c < 0 || c >= kCols)
            return;
        const UIPicData& n = m_Pics[r][c];
        if (n.m_pUI && n.m_nType == kind && !n.m_bSelect)
            candidates.emplace(r * 100 + c, true);
    };
    while (!candidates.empty()) {
        // Inserting into a map leaves its iterators valid, so consider() may add keys during the
        // pass. Larger keys are met in this pass, smaller ones in the next round of the outer
        // loop.
        for (auto it = candidates.begin(); it != candidates.end();) {
            const int r = it->first / 100, c = it->first % 100;
            consider(r + 1, c);
            consider(r - 1, c);
            consider(r, c - 1);
            consider(r, c + 1);
            // Set as soon as the tile is handled, so a neighbour cannot add it again and it enters
            // the list once.
            m_Pics[r][c].m_bSelect = true;
            m_vSelectPics.push_back(m_Pics[r][c]);
            it = candidates.erase(it);
        }
    }
    for (const UIPicData& s : m_vSelectPics) {
        UIPicData& p = m_Pics[s.m_nRow][s.m_nCol];
        if (!p.m_pUI)
            continue;
        // Only the element is raised; the destination stays, so update() brings the tile back
        // down.
        p.m_pUI->setPosition(p.m_ptDest.x, p.m_ptDest.y + 2.f);
        if (auto* marker = static_cast<UI*>(p.m_pUI->getChildByTag(kMarkerTag)))
            marker->setVisible(true);
    }
}

void CEliminateGame::setEffectPicPath(const std::string& path)
{
    if (m_pWindow && m_pSprit1) {
        if (auto* view = dynamic_cast<QVUIAnimation*>(m_pSprit1))
            view->setAnimationInfo(0, 21, 11, 1.f, 2, 0, 1);
        m_pSprit1->setVisible(true);
    }
    if (m_pWindow && m_pSprit2) {
        ImageCenter::instance().LoadResource(path.c_str());
        m_pSprit2->setImageByFullPath(path, false);
        m_pSprit2->setVisible(true);
    }
}

void CEliminateGame::addBurst(const UIPicData& pic)
{
    if (!m_pWindow || !m_pShow || !pic.m_pUI)
        return;
    UIData record;
    record.m_type = UI_TYPE_ANIMATION;
    auto* burst = static_cast<QVUIAnimation*>(record.createUI());
    if (!burst)
        return;
    burst->setAnimationInfo(0, 19, 8, 1.f, 1, 0, 1);
    // Reads the tile's place, so a burst has to be added before its tile is removed.
    const eng::Point at = pic.m_pUI->getPosition();
    burst->setPosition(at.x + 24.f, at.y - 24.f);
    burst->setVisible(true);
    m_pShow->addChild(burst, 100, kBurstTag);
}

void CEliminateGame::onReduce()
{
    eng::AudioEngine::getInstance()->playEffect("Music/elimdelete.spd");
    const size_t n = m_vSelectPics.size();
    // Groups of 4 to 5, 6 to 8, and 9 or more each get their own banner; a smaller group clears
    // the picture instead.
    if (n >= 4 && n <= 5)
        setEffectPicPath(kBanners[0]);
    else if (n >= 6 && n <= 8)
        setEffectPicPath(kBanners[1]);
    else if (n >= 9)
        setEffectPicPath(kBanners[2]);
    else if (m_pWindow && m_pSprit2)
        m_pSprit2->setImageByFullPath("", false);
    for (const UIPicData& s : m_vSelectPics) {
        UIPicData& p = m_Pics[s.m_nRow][s.m_nCol];
        if (!p.m_pUI)
            continue;
        addBurst(p);
        m_pShow->removeChild(p.m_pUI);
        p = UIPicData{};
    }
    // Falling.
    for (int r = 0; r < kRows; ++r) {
        // Every gap takes the nearest tile above it. Working from the bottom up makes one pass
        // enough: tiles in rows 0, 2 and 5 end in rows 0, 1 and 2.
        for (int c = 0; c < kCols; ++c) {
            if (m_Pics[r][c].m_pUI)
                continue;
            for (int above = r + 1; above < kRows; ++above) {
                if (!m_Pics[above][c].m_pUI)
                    continue;
                UIPicData moved = m_Pics[above][c];
                moved.m_nRow = r;
                moved.m_nCol = c;
                // Arms the three bounces that update() plays once the tile lands.
                moved.m_bBounce1 = moved.m_bBounce2 = moved.m_bBounce3 = true;
                m_Pics[r][c] = moved;
                m_Pics[above][c] = UIPicData{};
                break;
            }
        }
    }
    // Closing empty columns.
    while (isHorizontalMove()) {
        // After the fall a column is empty exactly when its cell in row 0 is, so looking at row 0
        // is enough. With columns 0, 1, 3 and 4 filled, p is 2 and e is 4: columns 3 and 4 move to
        // 2 and 3, and 4 is emptied. Each round closes one empty column.
        const int e = getCheckEndCol();
        int p = 0;
        while (p <= e && m_Pics[0][p].m_pUI)
            ++p;
        for (int c = p + 1; c <= e; ++c) {
            for (int r = 0; r < kRows; ++r) {
                m_Pics[r][c - 1] = m_Pics[r][c];
                m_Pics[r][c - 1].m_nCol = c - 1;
            }
        }
        // Without this the last column would still point at the elements just moved left.
        for (int r = 0; r < kRows; ++r)
            m_Pics[r][e] = UIPicData{};
    }
    // So far only the cells have changed; the new destinations make update() slide the elements
    // after them.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            if (m_Pics[r][c].m_pUI)
                setDestPicPos(eng::Point(float(kCell * c), float(kCell * r)), &m_Pics[r][c]);
    }
    if (isLevelEnd()) {
        m_bCleanPic = true;
        // Counted now, because the bonus depends on the number of tiles before the clearing
        // starts.
        m_nLeftPicNum = getLeftPicNum();
    }
}

bool CEliminateGame::isHorizontalMove() const
{
    bool emptySeen = false;
    for (int c = 0; c < kCols; ++c) {
        if (!m_Pics[0][c].m_pUI)
            emptySeen = true;
        else if (emptySeen)
            return true;
    }
    return false;
}

int CEliminateGame::getCheckEndCol() const
{
    for (int c = kCols - 1; c >= 0; --c)
        if (m_Pics[0][c].m_pUI)
            return c;
    // No tile in the bottom row.
    return -1;
}

bool CEliminateGame::isLevelEnd() const
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const UIPicData& p = m_Pics[r][c];
            if (!p.m_pUI)
                continue;
            // Looking right and up is enough, as every pair of neighbours is met from its left or
            // lower tile. An empty board counts as ended.
            if (c + 1 < kCols && m_Pics[r][c + 1].m_pUI && m_Pics[r][c + 1].m_nType == p.m_nType)
                return false;
            if (r + 1 < kRows && m_Pics[r + 1][c].m_pUI && m_Pics[r + 1][c].m_nType == p.m_nType)
                return false;
        }
    }
    return true;
}

int CEliminateGame::getLeftPicNum() const
{
    int n = 0;
    for (const auto& row : m_Pics)
        for (const UIPicData& p : row)
            n += p.m_pUI ? 1 : 0;
    return n;
}

void CEliminateGame::cleanPicOneByOne()
{
    // No new game can begin during the clearing; the button comes back with the next level's board
    // or when the game is lost.
    if (m_pWindow && m_pBegin)
        m_pBegin->setEnable(false);
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = kCols - 1; c >= 0; --c) {
            UIPicData& p = m_Pics[r][c];
            if (!p.m_pUI)
                continue;
            addBurst(p);
            if (m_pWindow && m_pShow)
                m_pShow->removeChild(p.m_pUI);
            p = UIPicData{};
            // One tile per call, from the top row down and from right to left; update() sets the
            // pace.
            return;
        }
    }
}

void CEliminateGame::gotoNextLevel()
{
    // The score carries over, and update() works out the new target.
    ++m_nLevel;
    m_nLeftPicNum = 0;
    emptyBoard();
    m_fCleanInterval = 0.3f;
    initPic();
}

void CEliminateGame::gameOver() { send(m_nLevel, m_nScore); }

void CEliminateGame::Close()
{
    if (!m_pWindow)
        return;
    // The first call only asks. A yes sets m_bCloseGame and calls again, and then the window
    // really closes.
    if (!m_bCloseGame) {
        MessageBoxUI::UIMessageBox(text(36), text(1989), 3, CloseEliminateGame, nullptr, nullptr);
        return;
    }
    m_bCloseGame = false;
    eng::AudioEngine::getInstance()->stopBackgroundMusic();
    // Sent before the level is reset, so the result names the level that was reached.
    send(m_nLevel, m_nScore);
    m_fCleanTime = 0.f;
    // Level 0 also lets the next start go ahead without the restart question.
    m_nLevel = 0;
    m_fCleanInterval = 0.3f;
    m_bLevelPass = false;
    // A removal or a level-passed sequence under way ends with the window.
    m_bCleanPic = false;
    g_levelPassDelay = kLevelPassDelay;
    g_resultSent = false;
    emptyBoard();
    CMainUIOpenCloseHandle::instance()->CloseUI(m_pWindow);
}

void CEliminateGame::update(float dt)
{
    if (!m_bInit)
        return;
    if (m_bLevelPass) {
        // The result goes out and the banner is set up only in the first frame of the sequence.
        if (!g_resultSent) {
            send(m_nLevel, m_nScore);
            g_resultSent = true;
            if (auto* view = dynamic_cast<QVUIAnimation*>(m_pSprit1)) {
                view->setAnimationInfo(0, 21, 11, 1.f, 1, 0, 1);
                view->setVisible(true);
            }
            if (m_pSprit2) {
                ImageCenter::instance().LoadResource(kBanners[4]);
                m_pSprit2->setImageByFullPath(kBanners[4], false);
                m_pSprit2->setVisible(true);
                m_pSprit2->setIgnoreTouch(true);
            }
            m_nEffectState = 2;
        }
        // Counts frames and not time: 0.3 at 0.004 a frame lasts about 75 frames.
        g_levelPassDelay -= 0.004f;
        if (g_levelPassDelay <= 0.f) {
            g_levelPassDelay = kLevelPassDelay;
            m_bLevelPass = false;
            g_resultSent = false;
            if (m_pSprit2)
                m_pSprit2->setVisible(false);
            gotoNextLevel();
        }
    }
    // The score's label is built anew each frame while the window shows; a hidden one's
    // only when the score it shows changes, as nothing draws it meanwhile.
    if (m_pFraction && (m_pWindow->isVisible() || m_pFraction->getText() != std::to_string(m_nScore)))
        m_pFraction->setText("");
    showNumber(m_pFraction, m_nScore);
    // Shows the running score as the best one as soon as it is higher.
    showNumber(m_pNum, m_nTopScore < m_nScore ? m_nScore : m_nTopScore);
    showNumber(m_pLevel, m_nLevel);
    if (m_pShow) {
        for (eng::Node* child : m_pShow->getChildren()) {
            if (child->getTag() == kBurstTag && animationEnded(static_cast<UI*>(child))) {
                m_pShow->removeChild(child);
                // The removal changes the list being walked, so the loop has to stop; another
                // ended burst goes in the next frame.
                break;
            }
        }
    }
    if (m_pSprit1 && m_pSprit1->isVisible() && animationEnded(m_pSprit1)) {
        m_pSprit1->setVisible(false);
        // States 1 and 2 mark the banners for a lost game and a passed level, which stay up after
        // the effect has ended.
        if (m_nEffectState != 1 && m_nEffectState != 2) {
            if (m_pSprit2)
                m_pSprit2->setVisible(false);
            m_nEffectState = 0;
        }
    }
    if (m_bCleanPic) {
        m_fCleanTime += dt;
        // The interval shrinks each frame, so the clearing speeds up. From 0.3, with m_fCleanTime
        // at 0 and 60 frames a second, the first tile goes in frame 17; after about 150 frames the
        // interval is used up and a tile goes every frame.
        m_fCleanInterval -= 0.002f;
        if (m_fCleanTime >= m_fCleanInterval) {
            m_fCleanTime -= m_fCleanInterval;
            cleanPicOneByOne();
        }
        if (getLeftPicNum() == 0) {
            m_bCleanPic = false;
            // The bonus is 2000 for an empty board, 1500 with 5 tiles left and 0 with 10; beyond
            // that the formula would turn negative. It is added before the comparison, so it can
            // still carry the player over the target.
            if (m_nLeftPicNum <= 10)
                m_nScore += 2000 - 20 * m_nLeftPicNum * m_nLeftPicNum;
            if (m_nScore >= needScroe()) {
                m_bLevelPass = true;
            } else {
                if (m_pSprit2) {
                    ImageCenter::instance().LoadResource(kBanners[3]);
                    m_pSprit2->setImageByFullPath(kBanners[3], false);
                    m_pSprit2->setVisible(true);
                    m_pSprit2->setIgnoreTouch(true);
                }
                m_nEffectState = 1;
                gameOver();
                if (m_pBegin)
                    m_pBegin->setEnable(true);
            }
        }
    }
    if (m_pTarget && m_nTargetScore != 0) {
        m_nTargetScore = needScroe();
        showNumber(m_pTarget, m_nTargetScore);
    }
    for (auto& row : m_Pics) {
        for (UIPicData& p : row) {
            if (!p.m_pUI)
                continue;
            const eng::Point at = p.m_pUI->getPosition();
            // Tiles dropping in stay hidden until they are down to height 480.
            p.m_pUI->setVisible(at.y <= 480.f);
            // Moves one coordinate at kSpeed without passing its target. The speed keeps its sign
            // in the frame of arrival and is 0 when the tile was already there, which is how the
            // bounces below know the direction.
            auto step = [dt](float from, float to, float& speed) {
                const float d = to - from;
                if (std::fabs(d) < FLT_EPSILON) {
                    speed = 0.f;
                    return to;
                }
                speed = d > 0.f ? kSpeed : -kSpeed;
                const float next = from + speed * dt;
                return (d > 0.f && next > to) || (d < 0.f && next < to) ? to : next;
            };
            float vx = 0.f, vy = 0.f;
            eng::Point next(step(at.x, p.m_ptDest.x, vx), step(at.y, p.m_ptDest.y, vy));
            // Evaluated anew at each test, so a bounce that shifts next.y makes the later tests
            // fail, and the next bounce waits until the tile is back. A falling tile dips 8 below
            // its place, rises, dips 5, rises, hops 3 above and settles. If it arrives without
            // vertical movement, all three flags are used up without a bounce.
            auto atRest = [&] { return next.x == p.m_ptDest.x && next.y == p.m_ptDest.y; };
            if (atRest() && p.m_bBounce1) {
                if (vy > 0.f)
                    next.y = p.m_ptDest.y + 8.f;
                else if (vy < 0.f)
                    next.y = p.m_ptDest.y - 8.f;
                p.m_bBounce1 = false;
            }
            if (atRest() && p.m_bBounce2) {
                p.m_bBounce2 = false;
                if (vy > 0.f)
                    next.y = p.m_ptDest.y - 5.f;
                else if (vy < 0.f)
                    next.y = p.m_ptDest.y + 5.f;
            }
            if (atRest() && p.m_bBounce3) {
                p.m_bBounce3 = false;
                if (vy > 0.f)
                    next.y = p.m_ptDest.y + 3.f;
                else if (vy < 0.f)
                    next.y = p.m_ptDest.y - 3.f;
            }
            p.m_pUI->setPosition(next);
        }
    }
}

void OnBtnEliminateClose(UI*, void*) { CEliminateGame::instance()->Close(); }
void OnBtnEliminateBegin(UI*, void*) { CEliminateGame::instance()->startElimateGame(); }
void OnBtnEliminatePicClick(UI* tile, void*)
{
    if (!tile)
        return;
    // The cell follows from the tile's position, so the event needs no user data.
    eng::Point at = tile->getPosition();
    CEliminateGame::instance()->clickPic(at);
}

void ReStartGameAsk(enMSG answer, void*, void*)
{
    // Any other answer leaves the running game as it is.
    if (answer != MSG_YES)
        return;
    CEliminateGame::instance()->setIsShowMessageBox(true);
    CEliminateGame::instance()->startElimateGame();
}

void CloseEliminateGame(enMSG answer, void*, void*)
{
    if (answer != MSG_YES)
        return;
    // The flag must be set before the call, or Close() would only ask again.
    CEliminateGame::instance()->setIsCloseGame(true);
    CEliminateGame::instance()->Close();
}

namespace {

// No entering step is needed, since the first frame's instance() call loads the window.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CEliminateGame::update", [](float dt) { CEliminateGame::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CEliminateGame::unInit", [] { CEliminateGame::instance()->unInit(); }),
};

}  // namespace
