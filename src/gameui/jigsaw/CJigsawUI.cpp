#include "gameui/jigsaw/CJigsawUI.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "gameui/jigsaw/JigsawCfg.h"
#include "gameui/jigsaw/MiniGameRandom.h"
#include "protocol/pk_player_minigames.h"

namespace {

constexpr const char* kLayout = "Jigsaw.ui";
void show(UI* e, bool on)
{
    if (e)
        e->setVisible(on);
}

std::string picturePath(int image)
{
    char path[64];
    std::snprintf(path, sizeof path, "jigsaw/jigsaw_%d.wen", image);
    return path;
}

}  // namespace

CJigsawUI* CJigsawUI::instance()
{
    CJigsawUI* ui = &Singleton<CJigsawUI>::instance();
    if (!ui->m_bInit)
        ui->init();
    return ui;
}

CJigsawUI::~CJigsawUI()
{
    for (UIJigsawData*& t : m_pTiles) {
        delete t;
        t = nullptr;
    }
    if (m_pFrame)
        m_pFrame->release();
}

eng::Point CJigsawUI::slotPos(int n, int row, int column)
{
    const int cell = cellOf(n);
    return eng::Point(float((cell + 2) * column), float((cell + 2) * (n - 1 - row)));
}

int CJigsawUI::getSize() const { return m_pJigsawData ? m_pJigsawData->size : 0; }

int CJigsawUI::pieceAt(int slot) const
{
    const UIJigsawData* t = tileAt(slot);
    return t ? t->m_nIndex : -1;
}

bool CJigsawUI::isSolved() const
{
    const int n = getSize() * getSize();
    for (int i = 0; i < n; ++i)
        if (pieceAt(i) != i)
            return false;
    return n > 0;
}

void CJigsawUI::init()
{
    UI* window = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!window)
        return;
    m_pWindow = window;
    window->setVisible(false);
    window->setMonopolizeTouch(true);
    window->setUpdateFunc(OnJigsawUIUpdate);
    auto find = [&](const char* name, UIEventFun click = nullptr) {
        UI* e = window->findUI(name);
        if (e && click)
            e->setEvent(TE_CLICK, click, nullptr);
        return e;
    };
    m_pBeginStar1 = find("BeginStar1");
    m_pAfterStar1 = find("AfterStar1");
    m_pBeginStar2 = find("BeginStar2");
    m_pAfterStar2 = find("AfterStar2");
    m_pEnd = find("End");
    m_pBegin = find("Begin", OnJigsawStartBtnUP);
    m_pRestar = find("Restar", OnJigsawRestartBtnUP);
    m_pReChallenge = find("ReChallenge", OnJigsawOnceMoreBtnUP);
    m_pShow = find("Show");
    m_pSmallImage = find("smalImage");
    find("CloseButton1", OnJigsawColseBtnUP);
    m_pNum = find("Num");
    m_pTime = find("Time");
    if (m_pFrame) {
        m_pFrame->release();
        m_pFrame = nullptr;
    }
    if (UI* frame = window->findUI("TargetLock96")) {
        frame->retain();
        window->removeChild(frame, false);
        if (m_pShow)
            m_pShow->addChild(frame);
        frame->setIgnoreTouch(true);
        frame->setVisible(false);
        m_pFrame = frame;
    }
    m_bInit = true;
}

void CJigsawUI::unInit()
{
    m_bInit = false;
    m_nModel = -1;
    m_nState = 3;
    if (m_pFrame)
        m_pFrame->release();
    m_pFrame = nullptr;
    m_nDragIndex = -1;
    // The window belongs to the UI manager, which forgets it next.
    m_pWindow = m_pShow = m_pSmallImage = nullptr;
    m_pBeginStar1 = m_pAfterStar1 = m_pBeginStar2 = m_pAfterStar2 = m_pEnd = nullptr;
    m_pBegin = m_pRestar = m_pReChallenge = m_pNum = m_pTime = nullptr;
    for (UIJigsawData*& t : m_pTiles)
        if (t)
            t->m_pUI = nullptr;
}

bool CJigsawUI::buildFor(int model)
{
    if (model == JIGSAW_MAP) {
        Map* map = RootScene::GetMap();
        const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
        return setting && InitJigsawDataByMapID(setting->id);
    }
    if (model == JIGSAW_FREE)
        return InitJigsawDataBySize(5);
    return true;
}

void CJigsawUI::Open(int model)
{
    if (!m_pWindow)
        return;
    if (model != m_nModel || m_nState == 3) {
        m_nModel = model;
        if (!buildFor(model))
            return;
        m_nState = 0;
    }
    UpdatePage();
    m_pWindow->setVisible(true);
    m_pWindow->Top();
}

void CJigsawUI::Close()
{
    if (!m_pWindow)
        return;
    if (m_nModel == JIGSAW_MAP) {
        MessageBoxUI::UIMessageBox(text(36), text(1604), 3, JigsawColseAsk, nullptr, nullptr);
        return;
    }
    if (m_nState == 1 || m_nState == 2) {
        game::showTextTip(1550);
        return;
    }
    m_pWindow->setVisible(false);
}

void CJigsawUI::onGiveUpAnswer(enMSG answer)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_ReFreshBoss request{};
    request.Send();
    show(m_pWindow, false);
    m_nState = 3;
}

void CJigsawUI::OnStart()
{
    SetSelectIndex(-1);
    m_nState = 1;
    RandomJigsaw();
    UpdatePage();
}

void CJigsawUI::OnReStart()
{
    SetSelectIndex(-1);
    m_nState = 0;
    ReSetJigsaw();
    UpdatePage();
}

void CJigsawUI::OnOnceMore()
{
    if (m_nModel != JIGSAW_MAP && m_nModel != JIGSAW_FREE)
        return;
    if (!buildFor(m_nModel))
        return;
    m_nState = 0;
    SetSelectIndex(-1);
    UpdatePage();
}

bool CJigsawUI::InitJigsawDataByMapID(int mapId)
{
    const JigsawData* d = JigsawCfg::instance()->getRandomJigsawByMapID(mapId);
    return d && InitJigsawData(d);
}

bool CJigsawUI::InitJigsawDataBySize(int size)
{
    const JigsawData* d = JigsawCfg::instance()->getRandomJigsawBySize(size);
    return d && InitJigsawData(d);
}

bool CJigsawUI::InitJigsawData(const JigsawData* record)
{
    if (!record || record->size <= 0 || record->size * record->size > kMaxTiles || !m_pShow)
        return false;
    RelestAllJigsaw();
    m_pJigsawData = record;
    const int n = record->size;
    const int cell = cellOf(n);
    const std::string picture = picturePath(record->image);
    ImageCenter& images = ImageCenter::instance();
    images.LoadResource(picture.c_str());
    m_nImage = record->image;
    if (m_pWindow && m_pSmallImage)
        m_pSmallImage->setImageByFullPath(picture, false);
    if (m_pWindow && m_pFrame)
        m_pFrame->setSize(cell + 24, cell + 24);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const int i = row * n + column;
            char name[64];
            std::snprintf(name, sizeof name, "jigsaw_%d_%d_%d_%d_%d", record->image, n, n, row, column);
            if (!images.GetRenderBatch(name)) {
                images.AddRenderBatchByTexture(
                    name, picture.c_str(),
                    eng::Rect(float(column * cell), float(row * cell), float(cell), float(cell)));
            }
            auto* tile = new UIJigsawData;
            UIData record0;
            record0.m_width = cell;
            record0.m_height = cell;
            record0.m_align = 4;
            UI* e = record0.createUI();
            e->setName("Piece" + std::to_string(i));  // by its home slot, for scripted play
            m_pShow->addChild(e);
            m_ptSlotPos[i] = slotPos(n, row, column);
            e->setPosition(m_ptSlotPos[i]);
            m_nSlotTile[i] = i;
            e->setImage(name, false);
            void* user = reinterpret_cast<void*>(intptr_t{i});
            e->setEvent(TE_TOUCH_DOWN, OnJigsawTileDown, user);
            e->setEvent(TE_DRAG, OnJigsawTileMoved, user);
            e->setEvent(TE_CLICK, OnJigsawTileCheck, user);
            tile->m_pUI = e;
            tile->m_nIndex = i;
            m_pTiles[i] = tile;
        }
    }
    return true;
}

void CJigsawUI::RelestAllJigsaw()
{
    if (m_nImage)
        ImageCenter::instance().UnLoadResource(picturePath(m_nImage).c_str());
    m_nImage = 0;
    m_pJigsawData = nullptr;
    if (m_pWindow && m_pShow) {
        if (m_pWindow && m_pFrame && m_pFrame->getParent())
            m_pFrame->getParent()->removeChild(m_pFrame, false);
        m_pShow->removeAllChildren();
        if (m_pWindow && m_pFrame) {
            m_pShow->addChild(m_pFrame);
            m_pFrame->setIgnoreTouch(true);
        }
    }
    for (UIJigsawData*& t : m_pTiles) {
        delete t;
        t = nullptr;
    }
    m_nSelectIndex = -1;
    m_nMoveCount = 0;
    m_fTime = 0.f;
}

int CJigsawUI::findSlot(int piece) const
{
    for (int i = 0; i < kMaxTiles; ++i)
        if (m_pTiles[i] && m_pTiles[i]->m_nIndex == piece)
            return i;
    return -1;
}

void CJigsawUI::exchange(int a, int b)
{
    if (a < 0 || b < 0 || a >= kMaxTiles || b >= kMaxTiles)
        return;
    std::swap(m_pTiles[a], m_pTiles[b]);
}

void CJigsawUI::RandomJigsaw()
{
    m_nMoveCount = 0;
    m_fTime = 0.f;
    if (!m_pJigsawData)
        return;
    const int n = m_pJigsawData->size * m_pJigsawData->size;
    if (n < 2)
        return;
    // More kept pieces than n - 2 leaves nothing to play: keep n - 2.
    int keep = m_pJigsawData->right_count;
    if (keep > n - 2) {
        Log::GetInstance()->debug_out("jigsaw %d keeps %d of %d pieces; keeping %d", m_pJigsawData->id, keep, n, n - 2);
        keep = n - 2;
    }
    if (keep < 0)
        keep = 0;
    // Kept pieces: drawn from those not drawn yet, so the set always completes.
    int kept[kMaxTiles];
    int pool[kMaxTiles];
    for (int i = 0; i < n; ++i)
        pool[i] = i;
    int poolSize = n;
    for (int k = 0; k < keep; ++k) {
        const int r = int(minigame::draw() % poolSize);
        kept[k] = pieceAt(pool[r]);
        pool[r] = pool[--poolSize];
    }
    // One cycle over all slots: no piece is left at home.
    for (int j = 0; j <= n - 2; ++j) {
        const int k = j + 1 + int(minigame::draw() % (n - j - 1));
        exchange(j, k);
    }
    for (int k = 0; k < keep; ++k)
        exchange(findSlot(kept[k]), kept[k]);
    UpdateTilePos();
}

void CJigsawUI::ReSetJigsaw()
{
    const int n = getSize() * getSize();
    for (int i = 0; i < n; ++i)
        if (pieceAt(i) != i)
            exchange(i, findSlot(i));
    m_nMoveCount = 0;
    m_fTime = 0.f;
    UpdateTilePos();
}

void CJigsawUI::SetSelectIndex(int slot)
{
    const int n = getSize() * getSize();
    if (slot < 0 || !m_pJigsawData || slot >= n) {
        m_nSelectIndex = -1;
        show(m_pFrame, false);
        return;
    }
    m_nSelectIndex = slot;
    if (m_pWindow && m_pFrame) {
        m_pFrame->setPosition(m_ptSlotPos[slot].x - 12.f, m_ptSlotPos[slot].y - 12.f);
        m_pFrame->setVisible(true);
        UIBringToFront(m_pFrame);
    }
}

void CJigsawUI::OnTileCheck(int piece)
{
    m_nDragIndex = -1;
    const int slot = findSlot(piece);
    if (slot < 0 || m_nState != 1)
        return;
    if (m_nSelectIndex < 0) {
        SetSelectIndex(slot);
        return;
    }
    if (m_nSelectIndex == slot) {
        SetSelectIndex(-1);
        return;
    }
    if (m_nModel == JIGSAW_FREE) {
        const int n = getSize();
        const int r0 = m_nSelectIndex / n, c0 = m_nSelectIndex % n;
        const int r1 = slot / n, c1 = slot % n;
        const bool neighbours = (r0 == r1 && std::abs(c0 - c1) == 1) || (c0 == c1 && std::abs(r0 - r1) == 1);
        if (!neighbours) {
            game::showTextTip(1548);
            return;
        }
    }
    exchange(m_nSelectIndex, slot);
    UpdateTilePos();
    SetSelectIndex(-1);
    ++m_nMoveCount;
}

eng::Point CJigsawUI::touchPoint() const
{
    const eng::Point at = UIManager::Instance()->getLastTouchLocation();
    return eng::Point(at.x, eng::Director::getInstance()->getVisibleSize().height - at.y);
}

void CJigsawUI::OnTileDown(int piece)
{
    if (m_nState != 1)
        return;
    const int slot = findSlot(piece);
    if (slot < 0)
        return;
    m_ptTouchBegin = touchPoint();
    m_nDragIndex = slot;
}

void CJigsawUI::OnTileMoved(int piece)
{
    SetSelectIndex(-1);
    const int i = findSlot(piece);
    if (i < 0 || i != m_nDragIndex || m_nState != 1)
        return;
    const int n = getSize();
    const eng::Point at = touchPoint();
    const float dx = std::fabs(at.x - m_ptTouchBegin.x);
    const float dy = std::fabs(at.y - m_ptTouchBegin.y);
    const float t = float(480 / n) / 2.f;
    if (dx < t && dy < t)
        return;
    m_nDragIndex = -1;
    int other = -1;
    if (dx >= dy) {
        if (at.x >= m_ptTouchBegin.x) {
            if (i % n != n - 1)
                other = i + 1;
        } else if (i % n != 0) {
            other = i - 1;
        }
    } else if (at.y < m_ptTouchBegin.y) {
        if (i / n != n - 1)
            other = i + n;
    } else if (i / n != 0) {
        other = i - n;
    }
    if (other < 0)
        return;
    exchange(i, other);
    UpdateTilePos();
    ++m_nMoveCount;
}

void CJigsawUI::UpdateTilePos()
{
    if (!m_pJigsawData)
        return;
    bool changed = false;
    for (int i = 0; i < kMaxTiles; ++i) {
        UIJigsawData* t = m_pTiles[i];
        if (!t || !t->m_pUI)
            continue;
        if (m_nState == 1) {
            const eng::Point at = t->m_pUI->getPosition();
            const eng::Point d(m_ptSlotPos[i].x - at.x, m_ptSlotPos[i].y - at.y);
            if (d.x == 0.f && d.y == 0.f) {
                t->m_fDistance = -1.f;
            } else {
                const float len2 = d.x * d.x + d.y * d.y;
                const float len = std::sqrt(len2);
                t->m_ptStart = at;
                if (len > 0.f) {
                    t->m_fDistance = len2;
                    t->m_ptDirection = eng::Point(d.x / len, d.y / len);
                } else {
                    t->m_fDistance = -1.f;
                }
            }
            if (m_nSlotTile[i] != t->m_nIndex) {
                m_nSlotTile[i] = t->m_nIndex;
                changed = true;
            }
        } else {
            m_nSlotTile[i] = t->m_nIndex;
            t->m_pUI->setPosition(m_ptSlotPos[i]);
        }
    }
    if (changed) {
        m_nState = 2;
        UpdatePage();
    }
}

void CJigsawUI::Update(float dt)
{
    if (m_pNum)
        m_pNum->setText(checkedFormat(text(1553).c_str(), m_nMoveCount));
    if (m_pTime)
        m_pTime->setText(checkedFormat(text(1552).c_str(), int(m_fTime)));
    if (m_nState == 1 || m_nState == 2)
        m_fTime += dt;
    if (m_nState != 2 || !m_pJigsawData)
        return;
    bool moving = false;
    for (int i = 0; i < kMaxTiles; ++i) {
        UIJigsawData* t = m_pTiles[i];
        if (!t || !t->m_pUI)
            continue;
        if (t->m_fDistance > 0.f) {
            const eng::Point at = t->m_pUI->getPosition();
            const eng::Point next(at.x + t->m_ptDirection.x * kGlideSpeed * dt,
                                  at.y + t->m_ptDirection.y * kGlideSpeed * dt);
            const float gx = next.x - t->m_ptStart.x, gy = next.y - t->m_ptStart.y;
            if (gx * gx + gy * gy >= t->m_fDistance) {
                t->m_pUI->setPosition(m_ptSlotPos[i]);
                t->m_fDistance = -1.f;
            } else {
                t->m_pUI->setPosition(next);
                UIBringToFront(t->m_pUI);
                moving = true;
            }
        } else {
            t->m_pUI->setPosition(m_ptSlotPos[i]);
        }
    }
    if (moving)
        return;
    if (isSolved()) {
        m_nState = 3;
        if (m_nModel == JIGSAW_MAP)
            show(m_pWindow, false);
        PlayerFinishEffect();
        pk::U2GS_FinishJigsaw done{};
        done.mode = static_cast<int8_t>(m_nModel);
        done.moves = m_nMoveCount;
        done.seconds = int(m_fTime);
        done.Send();
    } else {
        m_nState = 1;
    }
    UpdatePage();
}

void CJigsawUI::UpdatePage()
{
    if (!m_pWindow)
        return;
    if (m_nModel == JIGSAW_MAP) {
        show(m_pBeginStar2, false);
        show(m_pAfterStar2, false);
        show(m_pEnd, false);
        if (m_nState == 0) {
            show(m_pBeginStar1, true);
            show(m_pBegin, true);
            show(m_pAfterStar1, false);
            show(m_pRestar, false);
            show(m_pReChallenge, false);
        } else if (m_nState == 1 || m_nState == 2) {
            show(m_pAfterStar1, true);
            show(m_pRestar, true);
            show(m_pBeginStar1, false);
            show(m_pBegin, false);
            show(m_pReChallenge, false);
        }
    } else if (m_nModel == JIGSAW_FREE) {
        show(m_pBeginStar1, false);
        show(m_pAfterStar1, false);
        const bool s0 = m_nState == 0, playing = m_nState == 1 || m_nState == 2, s3 = m_nState == 3;
        if (s0 || playing || s3) {
            show(m_pBeginStar2, s0);
            show(m_pBegin, s0);
            show(m_pAfterStar2, playing);
            show(m_pRestar, playing);
            show(m_pEnd, s3);
            show(m_pReChallenge, s3);
        }
    }
}

void CJigsawUI::PlayerFinishEffect()
{
    AnimSFX* effect = AnimSFX::create();
    Animation* anim = effect->GetAnimation();
    anim->LoadASprite(0, 19, 0, 1, true, false);
    anim->setAnim(22, 0, -1, 0);
    anim->setScale(2.f);
    effect->SetSFXLocation(eSFXLocation_SceneFrontUI);
    effect->SetLifeStyle(eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    effect->SetLifeTime(anim->getAnimTime(22));
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    effect->SetOriginPosition(int(size.width / 2), int(size.height / 2));
    if (SFXModule* scene = SceneInstance::instance().getSFXModule())
        scene->AddSFX(effect);
    else
        effect->release();
    eng::AudioEngine::getInstance()->playEffect("Music/Levelup.spd");
}

void OnJigsawStartBtnUP(UI*, void*) { CJigsawUI::instance()->OnStart(); }
void OnJigsawRestartBtnUP(UI*, void*) { CJigsawUI::instance()->OnReStart(); }
void OnJigsawOnceMoreBtnUP(UI*, void*) { CJigsawUI::instance()->OnOnceMore(); }
void OnJigsawColseBtnUP(UI*, void*) { CJigsawUI::instance()->Close(); }
void OnJigsawTileDown(UI*, void* user) { CJigsawUI::instance()->OnTileDown(int(reinterpret_cast<intptr_t>(user))); }
void OnJigsawTileMoved(UI*, void* user) { CJigsawUI::instance()->OnTileMoved(int(reinterpret_cast<intptr_t>(user))); }
void OnJigsawTileCheck(UI*, void* user) { CJigsawUI::instance()->OnTileCheck(int(reinterpret_cast<intptr_t>(user))); }

bool OnJigsawUIUpdate(UI*, float dt)
{
    CJigsawUI::instance()->Update(dt);
    return false;
}

void JigsawColseAsk(enMSG answer, void*, void*) { CJigsawUI::instance()->onGiveUpAnswer(answer); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CJigsawUI::unInit", [] { CJigsawUI::instance()->unInit(); }),
};

}  // namespace
