/*
 * Drives a clock label and a battery gauge inside the experience-bar window. Init hooks the
 * window's update function, which passes each frame's dt to UpdateUI; there the time adds up until
 * a refresh is due. The battery figures are the two atomics that setBattery stores, so a new
 * report shows at the next refresh. The step for leaving drops the element pointers.
 */
#include "gameui/main/MFTimeAndBattery.h"

#include <ctime>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"

namespace {

UI* part(UI* parent, int w, int h, float x, float y, const char* image)
{
    UI* ui = UI::node();
    ui->setSize(w, h);
    ui->setContentSize(eng::Size(float(w), float(h)));
    ui->setPosition(x, y);
    ui->setIgnoreTouch(true);
    if (image)
        ui->setImageByFullPath(image, false);
    parent->addChild(ui);
    return ui;
}

}  // namespace

MFTimeAndBattery* MFTimeAndBattery::ShareInstance() { return &Singleton<MFTimeAndBattery>::instance(); }

void MFTimeAndBattery::Init()
{
    setBattery(0, 0);
    m_clock = m_fill = m_light = nullptr;
    m_fillPicture = nullptr;
    UI* window = UIManager::Instance()->findUI("Main_Exp.ui");
    if (!window)
        return;
    // The hook and the clock are set before the battery is looked up, so a window without
    // "Battery" still shows the time.
    window->setUpdateFunc(MFTimeUIUpdateFunc);
    m_clock = window->findUI("Time");
    UI* battery = window->findUI("Battery");
    if (!battery)
        return;
    const int w = battery->getWidth(), h = battery->getHeight();
    m_fill = part(battery, w, h, 0.f, -1.f, nullptr);
    part(battery, w, h, 0.f, -1.f, "Battery_black");
    m_light = part(battery, w / 3, 2 * h, float(w / 2), float(-(h / 2)), "Battery_light");
    m_light->setVisible(false);
}

void MFTimeAndBattery::UnInit()
{
    m_clock = m_fill = m_light = nullptr;
    m_fillPicture = nullptr;
}

void MFTimeAndBattery::UpdateUI(float dt)
{
    m_waited += dt;
    if (m_waited < kRefreshSeconds)
        return;
    // The gauge comes before the clock check, so it is refreshed even where the window has no
    // "Time" label.
    UpdateBattery(float(getBatteryLevel()), getCharging() != 0);
    m_waited = 0.f;
    if (!m_clock)
        return;
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    m_clock->setText(checkedFormat("%.2d:%.2d", local.tm_hour, local.tm_min));
}

void MFTimeAndBattery::UpdateBattery(float level, bool charging)
{
    if (m_fill) {
        // Set again only when it changes: looking a picture up builds its path.
        const char* picture = level >= 20.f ? "Battery_green.png" : "Battery_red.png";
        // Pointers are compared, not text; the null left by Init makes the first call set the
        // picture.
        if (picture != m_fillPicture) {
            m_fill->setImageByFullPath(picture, false);
            m_fillPicture = picture;
        }
        // The clip narrows with the level: at 25 a fill 40 wide shows 10.
        m_fill->SetClip(eng::Rect(0.f, 0.f, level / 100.f * float(m_fill->getWidth()), float(m_fill->getHeight())));
    }
    if (m_light)
        m_light->setVisible(charging);
}

bool MFTimeUIUpdateFunc(UI*, float dt)
{
    MFTimeAndBattery::ShareInstance()->UpdateUI(dt);
    return false;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "MFTimeAndBattery::UnInit", [] { MFTimeAndBattery::ShareInstance()->UnInit(); }),
};

}  // namespace
