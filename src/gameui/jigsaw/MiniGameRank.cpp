/*
 * Runs a ranking window from a list of entries. The data enters through take, which splits it into
 * podium and rows, has show build and open the window if needed, and then has update write texts,
 * models and the hero's own place into it. Taps come back through onRow and onPodium, which share
 * m_selected: a first tap marks the entry, a tap on the marked one opens the player menu. Widgets
 * are looked up by name and a missing one is mostly skipped, so a partial layout still works.
 */
#include "gameui/jigsaw/MiniGameRank.h"

#include <cstdint>
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/WingCfg.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/playermenu/CPlayerMenu.h"

namespace minigamerank {

namespace {

UI* numbered(UI* root, const char* format, int n)
{
    // Both a null root and an unknown name give null, so callers test the result and need not
    // check the window first.
    if (!root)
        return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return root->findUI(name);
}

void setText(UI* e, const std::string& t)
{
    if (e)
        e->setText(t);
}

std::string heroName()
{
    CPlayer* hero = game::heroPlayer();
    // Without a hero the name is empty, which update treats as matching no entry.
    return hero ? hero->GetName() : std::string();
}

int spriteOf(int equipment)
{
    const SEquipmentItem* e = CEquipmentCfg::GetInstance()->GetById(equipment);
    // Equipment missing from the table is drawn with sprite 1.
    return e ? e->UseSpriteID : 1;
}

}  // namespace

int colourOf(int flag) { return flag == 0 ? 14 : flag == 1 ? 13 : 0; }

std::string markText(int colour, const std::string& text)
{
    // The text is escaped because a player name may hold markup characters that would otherwise be
    // read as tags; markNumber needs no such step.
    return checkedFormat("<O=%d>%s</O>", colour, MarkupEscape(text));
}

std::string markNumber(int colour, int value) { return checkedFormat("<O=%d>%d</O>", colour, value); }

void Board::build()
{
    // Everything is cleared before loading, so a failed load leaves null pointers instead of ones
    // into an earlier window.
    m_ownPlace = 0;
    m_root = m_listWindow = m_highlight = nullptr;
    m_list = nullptr;
    for (QVUIAnimation*& m : m_models)
        m = nullptr;
    PanelCloseButton close{.name = "CloseButton1", .fun = m_l.onClose};
    if (m_l.closeOnClick)
        close.sound = UI_EFFECT_CLOSE;
    else
        close.on = TE_TOUCH_DOWN;
    UI* root = loadPanelWindow(m_l.root, {.exclusive = m_l.exclusive, .monopolize = m_l.monopolize, .close = close});
    if (!root)
        return;
    m_root = root;
    for (int p = 1; p <= kPodium; ++p) {
        if (UI* lock = numbered(root, "TargetLock%d", p)) {
            lock->setIgnoreTouch(true);
            lock->setVisible(false);
        }
        if (UI* btn = numbered(root, "btn%d", p)) {
            // The tag carries the place, 1 to 3, which is the form onPodium expects.
            btn->setTag(p);
            btn->setEvent(TE_TOUCH_DOWN, m_l.onPodium, nullptr);
        }
    }
    // The list is loaded hidden and then looked up by name from the root; show makes it visible.
    if (UI* list = root->loadChild(m_l.list))
        list->setVisible(false);
    m_listWindow = root->findUI(m_l.list);
    if (m_listWindow) {
        m_listWindow->setVisible(false);
        m_list = m_listWindow->find<UIScrollView>("List");
        if (m_list)
            m_list->SetScrollType(4);
    }
    m_built = true;
}

void Board::forget()
{
    // Only the widget pointers and the own place are dropped, nothing is deleted here. Entries and
    // selection stay, and with both window pointers null the next show(true) builds again.
    m_ownPlace = 0;
    m_root = m_listWindow = m_highlight = nullptr;
    m_list = nullptr;
    for (QVUIAnimation*& m : m_models)
        m = nullptr;
}

void Board::show(bool on)
{
    if (on) {
        if (m_l.rebuildOnRootNull ? !m_root : !m_listWindow)
            build();
        // A failed build leaves the root null, and then there is nothing to open.
        if (!m_root)
            return;
        if (m_listWindow)
            m_listWindow->setVisible(true);
        CMainUIOpenCloseHandle::instance()->OpenUI(m_root);
        return;
    }
    if (m_l.closesMenu)
        showRankMenu(false);
    if (m_root)
        CMainUIOpenCloseHandle::instance()->CloseUI(m_root);
}

void Board::take(std::vector<Entry> entries)
{
    m_podium.clear();
    m_rows.clear();
    // Entries are taken in the order given, whatever their rank field says: indexes 0 to 2 go to
    // the podium, and index 3 becomes row 0.
    for (size_t i = 0; i < entries.size(); ++i)
        (i < kPodium ? m_podium : m_rows).push_back(std::move(entries[i]));
    // The window has to exist before update, which writes straight into its widgets.
    show(true);
    update(true);
}

void Board::dress(QVUIAnimation* view, const Entry& e)
{
    Animation* a = view->getAnimation();
    if (!a)
        return;
    const FashionData* fashion = FashionCfg::instance()->getFashionData(e.fashion);
    int wing = 0;
    // Wings show from level 40 on and only if the wing is in the table; otherwise the wing sprite
    // stays 0.
    if (e.level > 39)
        if (const WingData* w = WingCfg::instance()->getWingCfgData(e.wing))
            wing = w->model_id;
    // A known fashion takes the place of both armour and weapon, so neither of those is looked up
    // for it.
    if (fashion) {
        a->LoadASprite(0, 1, e.sex, fashion->mo_id, true, false);
        a->LoadASprite(0, 12, -1, -1, false, true);
    } else {
        a->LoadASprite(e.camp, 1, e.sex, spriteOf(e.armour), true, false);
        a->LoadASprite(e.camp, 12, e.sex, spriteOf(e.weapon), true, false);
    }
    a->LoadASprite(wing, 14, e.sex, 0, true, false);
    a->SetCampAndSex(e.camp, e.sex);
    a->setAnim(9, 0, -1, 0);
    a->setScale(1.f);
}

void Board::update(bool resetScroll)
{
    m_ownPlace = 0;
    const std::string hero = heroName();
    if (m_list) {
        const int h = m_list->getHeight();
        // The highlight is a child of the list and leaves with the old rows, so a new one is made
        // on each update.
        m_list->removeAllChildren();
        if (resetScroll)
            m_list->resetStartPos();
        UIData mark;
        UI* highlight = mark.createUI();
        highlight->setImage("TargetLock.png", false);
        highlight->setSize(513, 40);
        m_list->addChild(highlight, 1);
        highlight->setIgnoreTouch(true);
        highlight->setVisible(false);
        m_highlight = highlight;
        int i = 0;
        for (const Entry& e : m_rows) {
            UI* row = m_list->loadChild(m_l.row);
            if (!row)
                continue;
            UI* texts[5];
            bool complete = true;
            for (int k = 0; k < 5; ++k)
                complete = (texts[k] = row->findUI(m_l.rowTexts[k])) != nullptr && complete;
            UI* touch = row->findUI("PlayerTouch1");
            if (complete && touch) {
                const int c = colourOf(e.colour);
                const std::string values[5] = {markNumber(c, e.rank), markText(c, e.name), markNumber(c, e.level),
                                               e.game[0], e.game[1]};
                for (int k = 0; k < 5; ++k) {
                    texts[k]->setIgnoreTouch(true);
                    texts[k]->setText(values[k]);
                }
                // Rows go down in steps of 40: with a height of 400, row 0 is at y 372 and row 1
                // at 332.
                row->setPosition(300.f, float(h - 28 - 40 * i));
                touch->setTag(e.rank);
                // The row index travels inside the user pointer itself, so nothing has to be
                // allocated or freed for it.
                touch->setEvent(TE_CLICK, m_l.onRow, reinterpret_cast<void*>(intptr_t{i}));
                if (m_ownPlace == 0 && !hero.empty() && hero == e.name)
                    m_ownPlace = i + 4;
            }
            ++i;
        }
    }
    // All three places are emptied first, because the new podium may hold fewer entries than the
    // last one, and old models would otherwise stay on screen.
    for (int p = 1; p <= kPodium; ++p) {
        setText(numbered(m_root, "null%d", p), "");
        setText(numbered(m_root, "TextJob%d", p), "");
        setText(numbered(m_root, "TextLevel%d", p), "");
        setText(numbered(m_root, "TextName%d", p), "");
        if (QVUIAnimation*& m = m_models[p - 1]) {
            if (m->getParent())
                m->getParent()->removeChild(m);
            m = nullptr;
        }
    }
    for (size_t k = 0; k < m_podium.size(); ++k) {
        const Entry& e = m_podium[k];
        const int p = int(k) + 1;
        const int c = colourOf(e.colour);
        setText(numbered(m_root, "null%d", p), e.podium[0]);
        setText(numbered(m_root, "TextJob%d", p), e.podium[1]);
        setText(numbered(m_root, "TextLevel%d", p), markNumber(c, e.level));
        setText(numbered(m_root, "TextName%d", p), markText(c, e.name));
        if (UI* holder = numbered(m_root, "Player_Image%d", p)) {
            UIData record;
            record.m_strName = "PlayerEquipmentShow";
            record.m_type = UI_TYPE_ANIMATION;
            // The cast relies on the record type set just above, which makes createUI return an
            // animation widget.
            auto* view = static_cast<QVUIAnimation*>(record.createUI());
            m_models[k] = view;
            holder->addChild(view);
            holder->setIgnoreTouch(true);
            dress(view, e);
            view->setPosition(float(holder->getWidth() / 2), e.camp == 3 ? -1.f : 20.f);
        }
        if (m_ownPlace == 0 && !hero.empty() && hero == e.name)
            m_ownPlace = p;
    }
    // Text 1514 is used as a format and must take exactly one integer, the place; 1515 is shown
    // when the hero is not ranked.
    if (UI* own = uiparts::part(m_root, "null6"))
        own->setText(m_ownPlace != 0 ? checkedFormat(CText::Instance()->GetText(1514).c_str(), m_ownPlace)
                                     : CText::Instance()->GetText(1515));
}

void Board::onRow(UI* touch, int i)
{
    // Only indexes 0 to 49 are accepted, and a touch widget tagged -1 is ignored.
    if (i > 49 || i < 0 || (touch && touch->getTag() == -1))
        return;
    if (i == m_selected) {
        updateSelectUI(true);
        showRankMenu(true);
    } else {
        m_selected = i;
        updateSelectUI(true);
        showRankMenu(false);
    }
    // A selected row and a podium lock must not show together; onPodium does the reverse by hiding
    // the row highlight.
    showselectTopThreeOff();
}

void Board::onPodium(int tag)
{
    if (tag == -1)
        return;
    updateSelectUI(false);
    // This call also changes the selection: on the first tap it moves the lock and returns false,
    // on the second it finds the lock visible and returns true.
    if (isSelectOrNot(tag))
        showPlayerMenu(true, tag - 1);
    else
        showPlayerMenu(false, tag - 1);
}

bool Board::isSelectOrNot(int place)
{
    UI* lock = numbered(m_root, "TargetLock%d", place);
    if (lock && lock->isVisible())
        return true;
    for (int p = 1; p <= kPodium; ++p)
        if (UI* l = numbered(m_root, "TargetLock%d", p))
            l->setVisible(p == place);
    // Places count from 1 but the shared index from 0, so place 2 is stored as 1.
    m_selected = place - 1;
    return false;
}

void Board::showselectTopThreeOff()
{
    for (int p = 1; p <= kPodium; ++p)
        if (UI* l = numbered(m_root, "TargetLock%d", p))
            l->setVisible(false);
}

void Board::updateSelectUI(bool on)
{
    if (!m_highlight)
        return;
    if (on && m_list) {
        // Uses the same step of 40 as the rows in update, so both must change together: at height
        // 400, index 2 puts the highlight at 273 and its row at 292.
        m_highlight->setPosition(1.f, float(m_list->getHeight() - 47 - 40 * m_selected));
        m_highlight->setVisible(true);
    } else {
        m_highlight->setVisible(false);
    }
}

void Board::showRankMenu(bool on)
{
    if (!on) {
        CPlayerMenu::instance()->Close();
        return;
    }
    // The selection survives a new take, so it may lie beyond a shorter list.
    if (m_selected < 0 || m_selected >= int(m_rows.size()))
        return;
    const Entry& e = m_rows[size_t(m_selected)];
    CPlayerMenu::instance()->Open(e.playerId, e.name, kMenuMask);
}

void Board::showPlayerMenu(bool on, int place)
{
    // Unlike showRankMenu, off does nothing here and leaves an open menu alone.
    if (!on || place < 0 || place >= int(m_podium.size()))
        return;
    const Entry& e = m_podium[size_t(place)];
    CPlayerMenu::instance()->Open(e.playerId, e.name, kMenuMask);
}

}  // namespace minigamerank
