/*
 * Runs a card-turning round as a state machine over one window. State 0 waits for a pick, 1
 * narrows the picked card's back to nothing, 2 widens its front, 3 pauses, 4 and 5 do the same to
 * the other cards, and 6 leaves them open for item tips. A click only sends a request; the
 * server's answer stores the won reward and enters state 1, and from there update() moves the
 * states on frame by frame. setState prepares each state once, and the card's tag changes its
 * meaning between states 0 and 6.
 */
#include "gameui/playingcard/CPlayingCardUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/jigsaw/MiniGameRandom.h"
#include "gameui/playingcard/CPlayCardConfig.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_minigames.h"

namespace {

constexpr const char* kLayout = "Deal.ui";
constexpr const char* kBack = "Origin/Card_Back.png";
// Lives outside the object, so unInit does not reset it. It starts at 0, so a first value other
// than 0 also counts as a change in update().
int g_lastVariant24 = 0;
UI* numbered(UI* root, const char* format, int n)
{
    if (!root)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return root->findUI(name);
}

}  // namespace

CPlayingCardUI* CPlayingCardUI::instance() { return &Singleton<CPlayingCardUI>::instance(); }

UI* CPlayingCardUI::card(int n) const { return numbered(m_pRoot, "Card%d", n); }
UI* CPlayingCardUI::back(int n) const { return numbered(m_pRoot, "Card_Image%d", n); }

int CPlayingCardUI::faceReward(int n) const
{
    if (n < 1 || n > kCards)
        return 0;
    // A stored id counts only while the card still carries its face child.
    UI* c = card(n);
    return c && c->getChildByTag(kFaceTag) ? m_faces[n] : 0;
}

void CPlayingCardUI::init()
{
    if (m_pRoot)
        return;
    m_bOpen = false;
    UI* root = loadPanelWindow(kLayout, {.close = {.name = "CloseButton1", .fun = onCloseClick}});
    if (!root)
        return;
    m_pRoot = root;
    if (UI* reset = root->findUI("Button1"))
        reset->setEvent(TE_CLICK, onResetClick, nullptr);
    // The full widths are measured here, before a turn changes them; they are the targets and the
    // speed base of the animations.
    UI* b = back(1);
    m_nBackWidth = b ? b->getWidth() : 0;
    UI* c = card(1);
    m_nCardWidth = c ? c->getWidth() : 0;
}

void CPlayingCardUI::open()
{
    if (!m_pRoot)
        init();
    if (!m_pRoot || m_bOpen)
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
    m_bOpen = true;
    // Loaded here as well as in setState_DispAndWaiting, because setState(0) returns at once when
    // the state is already 0, as after closing without a turn.
    ImageCenter::instance().LoadResource(kBack);
    setState(0);
    pk::U2GS_RequestTurnCardCount count{};
    count.Send();
    pk::U2GS_RequestActiveCount active{};
    active.Send();
    CWaitingUI::instance()->Open();
}

void CPlayingCardUI::close()
{
    // Comes before the open check, so the tips are hidden even when this window is not open.
    ItemTipsUI::instance()->show(false);
    if (!m_pRoot || !m_bOpen)
        return;
    CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
    ImageCenter::instance().UnLoadResource(kBack);
    // The state is left as it is and update() does not test m_bOpen, so a turn under way goes on;
    // the next open() cuts it short with setState(0).
    m_bOpen = false;
}

void CPlayingCardUI::unInit()
{
    m_pRoot = nullptr;
    m_bOpen = false;
    m_nPicked = 0;
    m_nRemain = 0;
    // No real state has this value, so the setState(0) of the next open() is not taken for a
    // repeat and sets up the newly loaded cards.
    m_nState = -1;
    for (int& f : m_faces)
        f = 0;
    ImageCenter::instance().UnLoadResource(kBack);
}

void CPlayingCardUI::request_state()
{
    pk::U2GS_RequestTurnCardCount count{};
    count.Send();
}

void CPlayingCardUI::setRemainTimes(int n)
{
    m_nRemain = n;
    if (m_pRoot) {
        if (UI* remain = m_pRoot->findUI("Remain"))
            remain->setText(n);
        const int v = Variant::instance().getPlayerVariant(35);
        // Picks how many lights are on from the highest threshold reached: 75 passes 70 but not
        // 100, so k is 3 and lights 1 to 3 show.
        const int k = v >= 130 ? 5 : v >= 100 ? 4 : v >= 70 ? 3 : v >= 50 ? 2 : v >= 30 ? 1 : 0;
        for (int i = 1; i <= 5; ++i)
            if (UI* light = numbered(m_pRoot, "active_light%d", i))
                light->setVisible(i <= k);
    }
    // Outside the window check, so the count asked for on entering the game drives the shortcut's
    // animation before this window is ever loaded.
    CGiftShortUI::instance()->SetShortShowAnimation(0, 1, n > 0);
}

void CPlayingCardUI::onBtn_CardClick(UI* clicked, void*)
{
    if (!clicked)
        return;
    if (m_nState == 0) {
        // In state 0 the tag is the card's number, set by setState_DispAndWaiting. In state 6 it
        // is the item id set by setupCardItem, which the tips below take. Clicks in states 1 to 5
        // do nothing.
        m_nPicked = clicked->getTag();
        if (m_nRemain > 0) {
            pk::U2GS_RequestTurnCard turn{};
            turn.Send();
            CWaitingUI::instance()->Open();
        } else {
            game::showTextTip(1123);
        }
    } else if (m_nState == 6) {
        const eng::Point at = clicked->getRealPos();
        ItemTipsUI::instance()->setSelectedCell(
            clicked->getTag(), eng::Rect(at.x, at.y, float(clicked->getWidth()), float(clicked->getHeight())));
    }
}

void CPlayingCardUI::onBtn_ResetClick(UI*, void*)
{
    if (m_nState == 6)
        setState(0);
}

void CPlayingCardUI::onRecv_RemainTimes(pk::GS2U_TurnCardCount* msg)
{
    if (msg)
        setRemainTimes(msg->turnsLeft);
}

void CPlayingCardUI::onRecv_TurnCardResult(pk::GS2U_TurnCard* msg)
{
    if (!msg)
        return;
    switch (msg->result) {
    case 0:
        // Stored before the turn starts, since setupCardItem reads it when state 2 ends. The
        // picked card's face comes from this value and not from a draw.
        m_nWon = msg->prizeId;
        setRemainTimes(msg->turnsLeft);
        setState(1);
        break;
    default:
        if (const int textId = textOfCode({{1, 1123}, {2, 943}, {3, 942}}, msg->result))
            game::showTextTip(textId);
    }
}

void CPlayingCardUI::collapse(int n)
{
    if (UI* c = card(n)) {
        // Shrinks the card around its middle, so that widening can move it left by half of each
        // step. A card 100 wide at x 40 goes to x 90 with width 0, and is back at 40 when it is
        // full again.
        c->setPositionX(c->getPositionX() + float(c->getWidth() / 2));
        c->setWidth(0);
    }
    if (UI* b = back(n))
        b->setVisible(false);
}

void CPlayingCardUI::setState(int state)
{
    // Entering the current state again does nothing, so the preparation below runs once per
    // change.
    if (state == m_nState || !m_pRoot)
        return;
    m_nState = state;
    switch (state) {
    case 1:
    // Nothing to prepare: the backs still have the full width that state 0 gave them, and update()
    // narrows them.
    case 4: break;
    case 2: collapse(m_nPicked); break;
    case 3: m_fPause = 1.f; break;
    case 5:
        for (int n = 1; n <= kCards; ++n)
            if (n != m_nPicked)
                collapse(n);
        break;
    default: setState_DispAndWaiting(); break;
    }
}

void CPlayingCardUI::setState_DispAndWaiting()
{
    if (!m_pRoot)
        return;
    if (UI* lock = m_pRoot->findUI("TargetLock1")) {
        // In the turn itself the lock is shown by update() at the end of state 2; here it is
        // hidden for a new round and kept for the finished one.
        lock->setVisible(m_nState == 6);
        lock->setIgnoreTouch(true);
    }
    if (m_nState == 0)
        ImageCenter::instance().LoadResource(kBack);
    else
        ImageCenter::instance().UnLoadResource(kBack);
    for (int n = 1; n <= kCards; ++n) {
        UI* c = card(n);
        if (!c)
            continue;
        c->setEvent(TE_CLICK, onCardClick, nullptr);
        if (m_nState == 0) {
            // A frame left narrow by a turn cut short (closed and opened
            // again) gets its width and place back.
            if (c->getWidth() != m_nCardWidth) {
                // Undoes the half-width shift of the animation: a card stopped at width 20 of 100
                // stands 40 too far right.
                c->setPositionX(c->getPositionX() - float((m_nCardWidth - c->getWidth()) / 2));
                c->setWidth(m_nCardWidth);
            }
            c->removeChildByTag(kFaceTag);
            m_faces[n] = 0;
            // Puts the card number back over the item id left by the last round; the next click
            // reads it as the pick.
            c->setTag(n);
            if (UI* b = back(n)) {
                b->setImageByFullPath(kBack, false);
                b->setIgnoreTouch(true);
                b->setVisible(true);
                // The last turn narrowed the back to nothing, so width and centred place are both
                // set again.
                b->setWidth(m_nBackWidth);
                b->setPosition(c->getPositionX() + float((c->getWidth() - m_nBackWidth) / 2),
                               c->getPositionY() + float((c->getHeight() - b->getHeight()) / 2));
            }
        } else if (m_nState == 6 && n != m_nPicked) {
            // The picked card got its face at the end of state 2 and must keep it; a second call
            // is made for the other cards only.
            setupCardItem(n);
        }
    }
    if (UI* reset = m_pRoot->findUI("Button1"))
        reset->setText(text(m_nState == 6 ? 1121 : 1122));
}

void CPlayingCardUI::setupCardItem(int n)
{
    UI* c = card(n);
    if (!m_pRoot || !c)
        return;
    c->removeChildByTag(kFaceTag);
    m_faces[n] = 0;
    CPlayCardConfig* table = CPlayCardConfig::instance();
    int id = 0;
    // The picked card shows the server's reward and takes the lock. The others draw evenly from 1
    // to the highest id, without regard to weight: with a highest id of 20, a draw of 45 gives 45
    // % 20 + 1 = 6.
    if (n == m_nPicked) {
        id = m_nWon;
        if (UI* lock = m_pRoot->findUI("TargetLock1"))
            lock->setPosition(c->getPositionX() + float((c->getWidth() - lock->getWidth()) / 2),
                              c->getPositionY() + float((c->getHeight() - lock->getHeight()) / 2));
    } else if (table->getMaxID() > 0) {
        // An empty table leaves nothing to draw from: no reward shown.
        id = int(minigame::draw() % table->getMaxID()) + 1;
    }
    // Only reports the bad id and goes on; the null row below is what ends the call, leaving the
    // card without a face.
    if (id < 1 || id > table->getMaxID()) {
        char body[128];
        std::snprintf(body, sizeof body, "%s function:%s line:%d", "gameui/PlayingCardUI", "setupCardItem", 306);
        eng::MessageBox::show(body, "Assert error");
    }
    const CPlayCard* row = table->getData(id);
    if (!row)
        return;
    UIData frame;
    UI* face = frame.createUI();
    face->setImageByFullPath("UI/Res/FrameBase.png", true);
    // An unknown item still gets a face with its count, but no icon, quality frame or name.
    const ItemData* item = ItemCfg::instance()->findItemDataByID(row->itemid, "");
    if (item) {
        face->setSubImage(kIconTag, "Icon/ItemIcon/" + item->iconPath);
        char quality[48];
        std::snprintf(quality, sizeof quality, "UI/Res/ItemLevel%d.png", item->quality);
        face->setSubImage(1, quality);
    }
    UIData countRecord;
    countRecord.m_type = 1;
    UI* count = countRecord.createUI();
    count->setText(checkedFormat("%d", row->itemnum));
    count->setPositionX(float(face->getWidth() - count->getWidth()));
    face->addChild(count, 0, kCountTag);
    if (item) {
        UIData nameRecord;
        nameRecord.m_type = 1;
        UI* name = nameRecord.createUI();
        const ColorData* colour = ColorCfg::instance()->getQualityColorCfgData(item->quality);
        // The name goes inside markup, so it is escaped to keep its own characters from being read
        // as tags. Without a colour record it is white.
        name->setText(checkedFormat("<C=%d,%d,%d>%s</C>", colour ? int(colour->red) : 255,
                                    colour ? int(colour->green) : 255, colour ? int(colour->blue) : 255,
                                    MarkupEscape(item->name)));
        face->addChild(name);
        name->setPosition(float((face->getWidth() - name->getWidth()) / 2), -1.5f * float(name->getHeight()));
    }
    // Lets touches through to the card, which holds the click handler.
    face->setIgnoreTouch(true);
    c->setTag(row->itemid);
    c->addChild(face, 0, kFaceTag);
    face->setPosition(float((c->getWidth() - face->getWidth()) / 2), float((c->getHeight() - face->getHeight()) / 2));
    m_faces[n] = row->id;
}

void CPlayingCardUI::update(float dt)
{
    if (!m_pRoot)
        return;
    switch (m_nState) {
    case 1: {
        UI* b = back(m_nPicked);
        if (!b) {
            setState(2);
            break;
        }
        // Eight full widths per unit of dt, so the back is gone in about an eighth of it: with
        // width 100 and dt 0.02 a frame takes 16 off and moves the back 8 right, keeping it
        // centred.
        float step = float(m_nBackWidth) * dt * 8.f;
        if (b->getWidth() > 0) {
            // The last step is cut to what is left, so the width ends at exactly 0: 4 left with a
            // step of 16 takes 4.
            if (b->getWidth() - int(step) < 0)
                step = float(b->getWidth());
            b->setWidth(b->getWidth() - int(step));
            b->setPositionX(b->getPositionX() + step / 2.f);
        }
        if (b->getWidth() <= 0)
            setState(2);
        break;
    }
    case 2: {
        UI* c = card(m_nPicked);
        if (!c) {
            setState(3);
            break;
        }
        float step = float(m_nCardWidth) * dt * 8.f;
        if (c->getWidth() + int(step) > m_nCardWidth)
            step = float(m_nCardWidth - c->getWidth());
        c->setWidth(c->getWidth() + int(step));
        c->setPositionX(c->getPositionX() - step / 2.f);
        if (c->getWidth() >= m_nCardWidth) {
            setState(3);
            if (UI* lock = m_pRoot->findUI("TargetLock1")) {
                lock->setVisible(true);
                lock->setIgnoreTouch(true);
            }
            // The face and the lock are centred from the card's width, so they are placed only now
            // that the card is full again.
            setupCardItem(m_nPicked);
        }
        break;
    }
    case 3:
        m_fPause -= dt;
        if (m_fPause < 0.f)
            setState(4);
        break;
    case 4: {
        float step = float(m_nBackWidth) * dt * 8.f;
        int gone = 0;
        for (int n = 1; n <= kCards; ++n) {
            if (n == m_nPicked)
                continue;
            UI* b = back(n);
            if (!b)
                continue;
            if (b->getWidth() - int(step) < 0)
                step = float(b->getWidth());
            b->setWidth(b->getWidth() - int(step));
            b->setPositionX(b->getPositionX() + step / 2.f);
            if (b->getWidth() <= 0)
                ++gone;
        }
        // Eight cards less the picked one make seven, so this means all the others are done. The
        // bound here and in state 5 must follow kCards.
        if (gone > 6)
            setState(5);
        break;
    }
    case 5: {
        int full = 0;
        for (int n = 1; n <= kCards; ++n) {
            if (n == m_nPicked)
                continue;
            UI* c = card(n);
            if (!c)
                continue;
            float step = float(m_nCardWidth) * dt * 8.f;
            if (c->getWidth() + int(step) > m_nCardWidth)
                step = float(m_nCardWidth - c->getWidth());
            c->setWidth(c->getWidth() + int(step));
            c->setPositionX(c->getPositionX() - step / 2.f);
            if (c->getWidth() >= m_nCardWidth)
                ++full;
        }
        // The fronts stay blank while they widen; entering state 6 puts the rewards on them.
        if (full > 6)
            setState(6);
        break;
    }
    default: break;
    }
    if (UI* remain2 = m_pRoot->findUI("Remain2")) {
        const int v = Variant::instance().getPlayerVariant(24);
        // A change of this variant may change the turns left, so the count is asked for again,
        // once per change and not each frame.
        if (v != g_lastVariant24) {
            g_lastVariant24 = v;
            request_state();
        }
        remain2->setText(v);
    }
}

void onCardClick(UI* card, void* user) { CPlayingCardUI::instance()->onBtn_CardClick(card, user); }
void onResetClick(UI* e, void* user) { CPlayingCardUI::instance()->onBtn_ResetClick(e, user); }
void onCloseClick(UI*, void*) { CPlayingCardUI::instance()->close(); }

namespace {

// Hooks the object into the game's phases: the count is requested on entering, the animation runs
// each frame, and leaving forgets the window.
const core::Steps coreSteps{
    core::step(core::Phase::Entering, "CPlayingCardUI::request_state",
               [] { CPlayingCardUI::instance()->request_state(); }),
    core::step(core::Phase::Frame, "CPlayingCardUI::update", [](float dt) { CPlayingCardUI::instance()->update(dt); }),
    core::step(core::Phase::Leaving, "CPlayingCardUI::unInit", [] { CPlayingCardUI::instance()->unInit(); }),
};

}  // namespace
