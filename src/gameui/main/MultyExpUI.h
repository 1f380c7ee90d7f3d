// The experience-bonus indicator on the experience bar: how much experience
// the hero earns now against normal (100 %), and a tips panel that lists the
// active bonuses with their shares and the time left of the timed one.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "common/util/Singleton.h"

class UI;

// One active bonus.
struct MultyExpInfo {
    std::string name;
    int time = 0;   // seconds left; 0 for a bonus without end
    int value = 0;  // hundredths of a percent: 10000 is +100 %
};

class MultyExpUI : public Singleton<MultyExpUI, Tag_Singleton_Auto> {
public:
    using Clock = std::time_t (*)();

    // Recomputes the total and the bar's percentage.
    void update(float dt);
    // Opens (when some bonus is active) or closes the tips panel.
    void Show(bool show);
    void Load();
    void updateUI();
    void OnClose() { Show(false); }
    // The active bonuses: guild, timed, VIP.
    std::vector<MultyExpInfo> getMultyExpInfo() const;

    int getTotal() const { return m_total; }
    // The device clock in whole seconds; null restores the real one.
    static void setClock(Clock clock);
    // "hh:mm" of a time left, "--" below one second.
    static std::string timeLeftText(int seconds);

private:
    friend class Singleton<MultyExpUI, Tag_Singleton_Auto>;
    MultyExpUI() = default;

    int m_total = 0;
    std::string m_tipsText;
};

void OnBtnExpUIClose(UI* ui, void* data);
