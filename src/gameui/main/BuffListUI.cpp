/*
 * Shows the buffs of one character in two rows of cells, one row for each BUFF_Type, 0 and 1. Open
 * stores the character and shows the window, whose update callback then refills the cells through
 * update. Each cell keeps its buff id in its 64-bit parameter; update uses it to see whether the
 * icon must change, and onSelectBuff uses it to find the name to show. The character is held as a
 * plain pointer, which unInit clears when the Leaving phase runs.
 */
#include "gameui/main/BuffListUI.h"

#include <cstdio>
#include <vector>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/Charactor.h"
#include "gameui/main/BuffStrip.h"

BuffListUI* BuffListUI::instance() { return initOnce(Singleton<BuffListUI>::instance()); }

void BuffListUI::init()
{
    m_window = UIManager::Instance()->loadUI("Bufflist.ui", false, 0);
    // Leaving here skips the end of init, so m_bInit stays false when the layout could not be
    // loaded.
    if (!m_window)
        return;
    m_window->setVisible(false);
    m_window->setUpdateFunc(onBuffListUIUpdate);
    m_window->setEvent(TE_CLICK, onBuffListUICloseBtnUP, nullptr);
    m_lock = m_window->findUI("TargetLock1");
    if (m_lock) {
        m_lock->setVisible(false);
        m_lock->setIgnoreTouch(true);
    }
    m_info = m_window->findUI("BuffInfo");
    if (UI* close = m_window->findUI("TipsClose1"))
        close->setEvent(TE_CLICK, onBuffListUICloseBtnUP, nullptr);
    // The click events keep pointers into this array and read them long after init has returned,
    // so it has to be static.
    static int kIndex[2 * kPerRow];
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kPerRow; ++i) {
            char name[32];
            // The names count from 1 and the arrays from 0: m_grids[1][2] would be "BuffGrid23".
            std::snprintf(name, sizeof name, "BuffGrid%d%d", row + 1, i + 1);
            UI* grid = m_window->findUI(name);
            m_grids[row][i] = grid;
            m_icons[row][i] = nullptr;
            if (!grid)
                continue;
            kIndex[row * kPerRow + i] = row * kPerRow + i;
            grid->setEvent(TE_CLICK, onBuffListBuffIconUP, &kIndex[row * kPerRow + i]);
            grid->setPlayEffect(true);
            grid->setUIEffectType(UI_EFFECT_SELECT);
            UI* icon = UI::node();
            icon->setName("headicon");
            icon->setSize(32, 32);
            icon->setContentSize(eng::Size(32.f, 32.f));
            icon->setPosition(3.f, 3.f);
            // The click event sits on the cell beneath, so the icon covering it must let touches
            // through.
            icon->setIgnoreTouch(true);
            grid->addChild(icon);
            m_icons[row][i] = icon;
        }
    }
    m_bInit = true;
}

// Only the pointers are dropped here; the elements themselves are not destroyed.
void BuffListUI::unInit()
{
    m_bInit = false;
    m_showBuffCharactor = nullptr;
    m_window = m_lock = m_info = nullptr;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kPerRow; ++i)
            m_grids[row][i] = m_icons[row][i] = nullptr;
}

UI* BuffListUI::getGrid(int index) const
{
    // Reverses row * kPerRow + i from init: the quotient is the row and the remainder the column.
    // An index outside both rows gives null.
    return index >= 0 && index < 2 * kPerRow ? m_grids[index / kPerRow][index % kPerRow] : nullptr;
}

UI* BuffListUI::getIcon(int index) const
{
    return index >= 0 && index < 2 * kPerRow ? m_icons[index / kPerRow][index % kPerRow] : nullptr;
}

void BuffListUI::Open(Charactor* character, int x, int y)
{
    if (!character)
        return;
    BuffListUI* self = instance();
    self->setShowBuffCharactor(character);
    if (!self->m_window)
        return;
    self->m_window->setPosition(float(x), float(y));
    self->m_window->setVisible(true);
    // Close undoes this with a null argument, so the window should be hidden through Close and not
    // by setVisible alone.
    UIManager::Instance()->setOnlyMessage(self->m_window);
}

void BuffListUI::Close()
{
    if (m_window)
        m_window->setVisible(false);
    UIManager::Instance()->setOnlyMessage(nullptr);
    if (m_info)
        m_info->setVisible(false);
    if (m_lock)
        m_lock->setVisible(false);
}

void BuffListUI::update(float)
{
    if (!m_showBuffCharactor) {
        Close();
        return;
    }
    int used[2] = {0, 0};
    const std::vector<CharactorBuff>& buffs = m_showBuffCharactor->getBuffList();
    // Walks from the end of the list, so when a row is full it is the entries nearest the front
    // that are left out.
    for (auto it = buffs.rbegin(); it != buffs.rend(); ++it) {
        const BuffData* row = BuffCfg::instance()->getBuffCfgData(it->buffID);
        // The type is used as a row index below, so anything but 0 and 1 has to be skipped here.
        if (!row || row->canBeenVisable == 0 || row->BUFF_Type < 0 || row->BUFF_Type > 1)
            continue;
        const int r = row->BUFF_Type;
        if (used[r] >= kPerRow)
            continue;  // more than a row holds: the later ones are not shown
        UI* grid = m_grids[r][used[r]];
        UI* icon = m_icons[r][used[r]];
        // Counted before the null check, so a missing cell uses up its buff and the next buff
        // moves on to the next cell.
        ++used[r];
        if (!grid || !icon)
            continue;
        // The remaining time changes constantly and is written on each update; the picture is set
        // only when the cell's buff id changes.
        icon->setText(buffRemainingText(*it), 18, eng::Size(float(icon->getWidth()), float(icon->getHeight())), 68,
                      false);
        grid->setVisible(true);
        if (grid->getParam64() != it->buffID) {
            grid->setParam64(it->buffID);
            icon->setImageByFullPath(checkedFormat("Icon/SkillIcon/s%d.png", it->icon), false);
        }
    }
    for (int r = 0; r < 2; ++r) {
        // Starts behind the last cell used: with three buffs in a row, the cells from index 3 on
        // are hidden.
        for (int i = used[r]; i < kPerRow; ++i) {
            if (UI* grid = m_grids[r][i]) {
                grid->setVisible(false);
                // The zero marks the cell as empty and makes a buff with another id set its
                // picture again when the cell is next used.
                grid->setParam64(0);
            }
        }
    }
}

void BuffListUI::onSelectBuff(int index)
{
    UI* grid = getGrid(index);
    if (!grid)
        return;
    if (m_window && m_lock)
        m_lock->setPosition(grid->getPositionX() - 4.f, grid->getPositionY() - 2.f);
    // The id comes from the cell at the time of the click, so the name fits the buff shown there
    // now even if the buffs have shifted. The frame has already moved by then, but it is made
    // visible only once the buff's data is found.
    const BuffData* row = BuffCfg::instance()->getBuffCfgData(static_cast<int>(grid->getParam64()));
    if (!row)
        return;
    if (m_window && m_lock)
        m_lock->setVisible(true);
    if (m_window && m_info) {
        m_info->setText(row->BuffName);
        m_info->setVisible(true);
    }
}

void onBuffListUICloseBtnUP(UI*, void*) { BuffListUI::instance()->Close(); }

void onBuffListBuffIconUP(UI*, void* index)
{
    if (index)
        BuffListUI::instance()->onSelectBuff(*static_cast<int*>(index));
}

bool onBuffListUIUpdate(UI*, float dt)
{
    BuffListUI::instance()->update(dt);
    return false;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "BuffListUI::unInit", [] { BuffListUI::instance()->unInit(); }),
};

}  // namespace
