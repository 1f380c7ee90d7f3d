/*
 * Turns a character's buff list into four cells of icon, remaining time and visibility.
 * fillBuffStrip walks the list and asks buffRemainingText for the text, which counts against a
 * clock that setBuffClock can replace. A cell's 64-bit value remembers the buff it shows between
 * calls, so an unchanged cell keeps its picture while its time is rewritten.
 */
#include "gameui/main/BuffStrip.h"

#include <vector>

#include "UI/UI.h"
#include "common/util/CheckedFormat.h"
#include "engine/Time.h"
#include "game/actor/BuffCfg.h"
#include "game/actor/Charactor.h"
#include "gameui/main/Target.h"

namespace {

BuffClock g_clock = nullptr;

long long nowSeconds()
{
    if (g_clock)
        return g_clock();
    eng::TimeVal now{};
    eng::Time::getTimeOfDay(&now);
    return now.tv_sec;
}

}  // namespace

void setBuffClock(BuffClock clock) { g_clock = clock; }

std::string buffRemainingText(const CharactorBuff& buff)
{
    if (buff.duration < 1)
        return std::string();
    // A 60 second buff started at 1000 has 15 left at 1045; past its end the result is held at 0.
    long long r = static_cast<long long>(buff.duration) + buff.startTime - nowSeconds();
    if (r < 0)
        r = 0;
    return checkedFormat("%d", Target::remainingShown(static_cast<int>(r)));
}

void fillBuffStrip(Charactor* character, UI* const cells[4], UI* const icons[4], int fontSize)
{
    int cell = 0;
    if (character) {
        const std::vector<CharactorBuff>& buffs = character->getBuffList();
        for (auto it = buffs.rbegin(); it != buffs.rend() && cell < 4; ++it) {
            const BuffData* row = BuffCfg::instance()->getBuffCfgData(it->buffID);
            // A buff without a table row is still shown.
            if (row && row->canBeenVisable == 0)
                continue;
            UI* c = cells[cell];
            UI* icon = icons[cell];
            // Counted before the null check, so a missing cell still uses up its place.
            ++cell;
            if (!c || !icon)
                continue;
            icon->setText(buffRemainingText(*it), fontSize,
                          eng::Size(float(icon->getWidth()), float(icon->getHeight())), 68, false);
            c->setVisible(true);
            if (c->getParam64() != it->buffID) {
                c->setParam64(it->buffID);
                icon->setImageByFullPath(checkedFormat("Icon/SkillIcon/s%d.png", it->icon), false);
            }
        }
    }
    for (; cell < 4; ++cell) {
        if (cells[cell]) {
            cells[cell]->setVisible(false);
            // Zero makes the next buff placed here load its picture again.
            cells[cell]->setParam64(0);
        }
    }
}
