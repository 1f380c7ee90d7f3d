/*
 * Fills the dungeon result window from one server message and drives its two timed effects.
 * onCopyMapSAData writes the texts, restarts the two file-level timing values, picks one of eight
 * rank pictures and opens the window last. ScoreUpdateFunc and LeaveCopyMapUpdateFunc then run as
 * update callbacks on their elements; being static, they share state with that method through the
 * globals. Callers go through instance(), which builds the window on demand.
 */
#include "gameui/copymap/CCopyMapSAUI.h"

#include "BaseModule/Scenario/ScenarioModule.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player_dungeons.h"

namespace {
constexpr const char* kWindow = "InstanceEnd.ui";
// Plain and plus forms alternate, so a grade's pair sits at 2 * i and 2 * i + 1; onCopyMapSAData
// depends on this order.
constexpr const char* kRankNames[8] = {"RankC1", "RankCp1", "RankB1", "RankBp1",
                                       "RankA1", "RankAp1", "RankS1", "RankSp1"};
float g_leaveCountdown = 0.f;
}  // namespace

// Shrink speed of the rank picture in scale units per second; it grows while the picture shrinks,
// so each new result has to reset it.
float g_fScaleMoveSpeet = 0.f;

CCopyMapSAUI* CCopyMapSAUI::instance()
{
    CCopyMapSAUI& screen = Singleton<CCopyMapSAUI>::instance();
    if (!screen.m_built)
        screen.init();
    return &screen;
}

float CCopyMapSAUI::leaveCountdown() { return g_leaveCountdown; }

void CCopyMapSAUI::init()
{
    UI* window = UIManager::Instance()->loadUI(kWindow, true, 0);
    if (!window)
        return;
    m_window = window;
    window->setVisible(false);
    if (UI* leave = window->findUI("Button12"))
        leave->setEvent(TEventType(1), onCopyMapSALeaveMap, nullptr);
    if (UI* close = window->findUI("CloseButton1")) {
        close->setEvent(TEventType(1), onCopyMapSACloseBtn, nullptr);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    for (int i = 0; i < 8; ++i)
        m_ranks[i] = window->findUI(kRankNames[i]);
    // Set only after a successful load, so a failed one is tried again at the next instance()
    // call.
    m_built = true;
}

void CCopyMapSAUI::unInit()
{
    m_built = false;
    m_window = nullptr;
    for (UI*& rank : m_ranks)
        rank = nullptr;
}

void CCopyMapSAUI::Open()
{
    if (!m_window)
        return;
    // During a scenario the window is not shown here; its name is handed to the scenario module
    // instead.
    if (ScenarioModule::instance().IsInScenario())
        ScenarioModule::instance().PushExitOpenUI(kWindow);
    else
        m_window->setVisible(true);
}

void CCopyMapSAUI::Close()
{
    if (m_window)
        m_window->setVisible(false);
}

void CCopyMapSAUI::onCopyMapSAData(const pk::GS2U_CopyMapSAData& data)
{
    if (!m_window)
        return;
    auto set = [&](const char* name, const std::string& value) {
        if (UI* e = m_window->findUI(name))
            e->setText(value);
    };
    set("kill_count", checkedFormat("%d", data.kills));
    const int seconds = data.seconds;
    set("cost_time", checkedFormat("%2d:%2d:%2d", seconds / 3600, seconds % 3600 / 60, seconds % 60));
    set("finish_rate", checkedFormat("%d%%", static_cast<uint8_t>(data.finishRate)));
    set("exp", checkedFormat("%d", data.exp));
    set("money", checkedFormat("%d", data.money));
    if (UI* countdown = m_window->findUI("Text99"))
        countdown->setUpdateFunc(LeaveCopyMapUpdateFunc);
    g_leaveCountdown = 5.f;
    g_fScaleMoveSpeet = 5.f;
    // Grades run from 1 to 4, and any other value leaves all eight pictures hidden. Grade 3 with a
    // nonzero markForm matches i = 2 and shows m_ranks[5], "RankAp1".
    const int grade = static_cast<uint8_t>(data.grade);
    for (int i = 0; i < 4; ++i) {
        UI* plain = m_ranks[2 * i];
        UI* plus = m_ranks[2 * i + 1];
        for (UI* p : {plain, plus}) {
            if (p) {
                // Every picture is stopped and hidden first, otherwise the rank of an earlier
                // result would stay visible beside the new one.
                p->setUpdateFunc(nullptr);
                p->setVisible(false);
            }
        }
        if (i != grade - 1)
            continue;
        UI* shown = data.markForm != 0 ? plus : plain;
        if (shown) {
            shown->setVisible(true);
            shown->setScale(5.f);
            shown->setUpdateFunc(ScoreUpdateFunc);
        }
    }
    Open();
}

bool CCopyMapSAUI::ScoreUpdateFunc(UI* picture, float dt)
{
    if (!picture)
        return false;
    // The speed rises by 4 per second, so the shrink accelerates: with dt 0.1 the scale goes 5,
    // 4.5, 3.96. A step may overshoot below 1; the next call sets it to exactly 1.
    if (picture->getScale() <= 1.f) {
        picture->setScale(1.f);
    } else {
        picture->setScale(picture->getScale() - g_fScaleMoveSpeet * dt);
        g_fScaleMoveSpeet += 4.f * dt;
    }
    return false;
}

bool CCopyMapSAUI::LeaveCopyMapUpdateFunc(UI* label, float dt)
{
    if (!label)
        return false;
    // The cast drops the fraction, so 4.9 seconds left reads as 4. This callback only updates the
    // text and sends no leave request.
    label->setText(checkedFormat(CText::Instance()->GetText(1023).c_str(), static_cast<int>(g_leaveCountdown)));
    if (g_leaveCountdown > 0.f)
        g_leaveCountdown -= dt;
    return false;
}

void CCopyMapSAUI::onCopyMapSALeaveMap(UI*, void*)
{
    // As the HUD's leave confirmation does on yes.
    pk::U2GS_LeaveCopyMap leave{};
    leave.Send();
    instance()->Close();
}

void CCopyMapSAUI::onCopyMapSACloseBtn(UI*, void*) { instance()->Close(); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CCopyMapSAUI::unInit", [] { CCopyMapSAUI::instance()->unInit(); }),
};

}  // namespace
