/*
 * Queues one popup line for each gain it accepts and scrolls the lines upward until they leave.
 * addItem and addExpAndMoney build a line through newLine, and finishLine stores it hidden in
 * m_lines. From then on update drives everything: updateState starts waiting lines and pushes
 * earlier ones up a row, then ItemMoveData::Update moves them and finished ones are removed. The
 * oldest line is at the front, and at most the first three are on the move or at rest.
 */
#include "gameui/bag/CItemGetUI.h"

#include <cstdio>
#include <string>

#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/item/ItemCfg.h"

namespace {
// Truncated to 32 bits, so the value wraps; use it for differences, not as a date.
uint32_t wallMillis()
{
    eng::TimeVal now;
    if (!eng::Time::getTimeOfDay(&now))
        return 0;
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_usec / 1000);
}
CItemGetUI::Clock g_clock = wallMillis;

constexpr float kLineX = 5;
constexpr float kRiseSpeed = 80;  // points per second
constexpr uint32_t kRestMs = 3000;

// Finds or makes a 24 x 24 picture element of that name in the holder.
UI* picture(UI* holder, const char* name)
{
    if (UI* found = holder->findUI(name))
        return found;
    UIData record;
    record.m_strName = name;
    record.m_type = 4;
    record.m_width = 24;
    record.m_height = 24;
    UI* made = record.createUI();
    made->setPosition(0, 0);
    holder->addChild(made);
    return made;
}
}  // namespace

void CItemGetUI::setClock(Clock clock) { g_clock = clock ? clock : wallMillis; }

// Waiting parks the line hidden at y -20, and the first rise reveals it. Other states leave the
// element untouched.
void ItemMoveData::ChangeState(ItemMoveState next)
{
    state = next;
    if (!element)
        return;
    if (next == kMoveWaiting) {
        element->setPosition(kLineX, -20);
        element->setVisible(false);
    } else if (next == kMoveRising1) {
        element->setVisible(true);
    }
}

void ItemMoveData::Update(float elapsed, bool advance)
{
    // Indexed by state: the three rising states stop at y 5, 30 and 55, and the zeros belong to
    // states that don't move. Reordering the enum breaks both this table and the state + 1 steps.
    static constexpr float kTargets[7] = {0, 5, 0, 30, 0, 55, 0};
    switch (state) {
    case kMoveRising1:
    case kMoveRising2:
    case kMoveRising3: {
        const float target = kTargets[state];
        if (!element)
            break;
        // The check comes before the move, so an overshoot is corrected one call later: from y 4
        // with 0.05 s the line goes to 8, and the next call snaps it to 5.
        if (element->getPositionY() >= target) {
            element->setPosition(element->getPositionX(), target);
            ChangeState(static_cast<ItemMoveState>(state + 1));
        } else {
            element->setPosition(element->getPositionX(), element->getPositionY() + elapsed * kRiseSpeed);
        }
        break;
    }
    case kMoveResting1:
    case kMoveResting2:
        if (advance)
            ChangeState(static_cast<ItemMoveState>(state + 1));
        break;
    default: break;
    }
}

CItemGetUI* CItemGetUI::instance() { return initOnce(Singleton<CItemGetUI>::instance()); }

void CItemGetUI::init()
{
    UI* window = UIManager::Instance()->loadUI("ItemGetMain.ui", false, 0);
    if (!window)
        return;
    // The old window is released only after the new one has loaded, so a failed load keeps it and
    // leaves m_bInit unset.
    if (m_window)
        m_window->release();
    m_window = window;
    window->retain();
    window->setPosition(140, 100);
    // Touches pass through the popup and its lines to the world below.
    window->setPenetrateTouch(true);
    window->setIgnoreTouch(true);
    if (auto* column = window->find<UIScrollView>("null1"))
        column->SetScrollType(4);
    m_bInit = true;
}

void CItemGetUI::unInit()
{
    m_bInit = false;
    // The records hold plain pointers to lines inside the window, so they go before it is
    // released.
    m_lines.clear();
    if (m_window)
        m_window->release();
    m_window = nullptr;
}

UI* CItemGetUI::newLine(UI*& icon)
{
    UI* column = uiparts::part(m_window, "null1");
    UI* line = column ? column->loadChild("ItemGetUI.ui") : nullptr;
    UI* holder = uiparts::part(line, "null1");
    if (!line || !holder) {
        // Takes the incomplete line out of the column again, so no blank row stays behind.
        if (line)
            line->removeFromParentAndCleanup(true);
        return nullptr;
    }
    icon = picture(holder, "ItemIcon");
    return line;
}

void CItemGetUI::finishLine(UI* line, const std::string& text)
{
    if (UI* label = line->findUI("null2"))
        label->setText(text, 16, eng::Size(float(label->getHeight()), float(label->getWidth())), 18, false);
    ItemMoveData data;
    data.element = line;
    data.ChangeState(kMoveWaiting);
    m_lines.push_back(data);
    // A new gain restarts the rest period for the lines already showing.
    m_lastGain = g_clock();
}

void CItemGetUI::addItem(int itemId, int amount)
{
    const ItemData* data = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!data)
        return;
    UI* icon = nullptr;
    UI* line = newLine(icon);
    if (!line)
        return;
    icon->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
    UI* quality = picture(line->findUI("null1"), "qualityIcon");
    if (data->quality != 0) {
        char path[48];
        std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", data->quality);
        quality->setImageByFullPath(path, false);
        quality->setVisible(true);
    } else {
        quality->setVisible(false);
    }
    const ColorData* colour = ColorCfg::instance()->getQualityColorCfgData(data->quality);
    char head[40];
    std::snprintf(head, sizeof head, "<C=%d,%d,%d>[", colour ? colour->red : 255, colour ? colour->green : 255,
                  colour ? colour->blue : 255);
    // The name is escaped so that its characters aren't read as markup. Without a colour entry,
    // three pieces give <C=255,255,255>[name]</C>x3.
    finishLine(line, head + MarkupEscape(data->name) + "]</C>x" + std::to_string(amount));
}

void CItemGetUI::addExpAndMoney(int iconId, int amount, int kind)
{
    if (amount <= 0)
        return;
    int textId = 0;
    const char* style = nullptr;
    if (iconId == 522 && kind >= 0 && kind <= 3) {
        // Kinds 0 to 3 map to texts 802 to 805, so kind 2 reads 804. Icon 546 ignores kind.
        textId = 802 + kind;
        style = "<O=18>";
    } else if (iconId == 546) {
        textId = 806;
        style = "<O=4>";
    } else {
        return;  // the callers use only these
    }
    UI* icon = nullptr;
    UI* line = newLine(icon);
    if (!line)
        return;
    char path[40];
    std::snprintf(path, sizeof path, "Icon/ItemIcon/i%d.png", iconId);
    icon->setImageByFullPath(path, false);
    finishLine(line, style + CText::Instance()->GetText(textId) + "+" + std::to_string(amount) + "</O>");
}

void CItemGetUI::updateState()
{
    if (m_lines.empty())
        return;
    auto first = m_lines.begin();
    if (first->state == kMoveWaiting)
        first->ChangeState(kMoveRising1);
    auto second = std::next(first);
    if (second == m_lines.end())
        return;
    // A waiting line enters only once the one ahead rests at y 5, which then makes room by rising
    // to 30.
    if (second->state == kMoveWaiting && first->state == kMoveResting1) {
        second->ChangeState(kMoveRising1);
        first->ChangeState(kMoveRising2);
    }
    auto third = std::next(second);
    if (third == m_lines.end())
        return;
    if (third->state == kMoveWaiting && second->state == kMoveResting1) {
        third->ChangeState(kMoveRising1);
        second->ChangeState(kMoveRising2);
        // Set whatever state the first line is in: if it is still climbing to 30, it simply
        // carries on to 55.
        first->ChangeState(kMoveRising3);
    }
}

void CItemGetUI::update(float elapsed)
{
    // Unsigned subtraction survives the clock's wrap: a gain at 4294967000 and a reading of 2800
    // give 3096 ms, which is past the rest. Once true it stays true until another gain, so a lone
    // line climbs from 5 to 55 without a second pause.
    const bool advance = static_cast<uint32_t>(g_clock() - m_lastGain) > kRestMs;
    updateState();
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
        it->Update(elapsed, advance);
        if (it->state == kMoveDone) {
            if (it->element && it->element->getParent())
                it->element->removeFromParentAndCleanup(true);
            m_lines.erase(it);
            // erase invalidates the iterator, so the loop ends here and the lines behind move on
            // the next call.
            return;
        }
    }
}

void CItemGetUI::ChangeHandleState(int8_t mode)
{
    if (!m_window)
        return;
    if (mode == 0)
        m_window->setPosition(140, 100);
    else if (mode == 1)
        m_window->setPosition(160, 140);
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CItemGetUI::unInit", [] { CItemGetUI::instance()->unInit(); }),
};

}  // namespace
