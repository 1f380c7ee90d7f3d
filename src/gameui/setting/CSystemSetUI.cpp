/*
 * Keeps the player's settings in two live arrays with a backup of each, and runs the window that
 * edits them. A record from the server fills the live values, and received() then makes them the
 * backup, shows them and sets the volumes. Clicks and slider moves change the live values but not
 * the backup; sendSetting() sends them and makes them the new backup, while show() copies the
 * backup over them whether it opens or closes. Saving therefore has to come before closing. Panels
 * are built on first use, so the refresh methods return early while their panel is missing.
 */
#include "gameui/setting/CSystemSetUI.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/ClientSetup.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "engine/AudioEngine.h"
#include "game/HeroAndTips.h"
#include "gameui/main/CGameMainUI.h"
#include "protocol/pk_player_hud.h"

namespace {

// Indexed by EFunctionSet: the handle mode and the CG skip start off, the other switches on, and
// both volumes at 100 percent.
constexpr int kDefaultFunctions[eFunction_Count] = {1, 1, 1, 1, 0, 0, 1, 100, 100};
// Indexed by EShieldSet: the seven switches are off, and the last entry equals kNoDisplayLimit, so
// the default is no limit rather than a limit of 0.
constexpr int kDefaultShields[eShield_Count] = {0, 0, 0, 0, 0, 0, 0, 100};
// The index is the panel number, the same one that m_panels and m_curPanel use.
constexpr const char* kPanelLayouts[3] = {"Option_Setting.ui", "Option_Disable.ui", "Option_weibo.ui"};
constexpr const char* kClientSetupFile = "ClientSetup.xml";
constexpr int kUnlimitedText = 807;

CSystemSetUI* self() { return CSystemSetUI::instance(); }

using uiparts::part;
// The format is a plain prefix, not a printf pattern: "FunSet" and 3 give "FunSet3".
std::string numbered(const char* format, int n) { return format + std::to_string(n); }

// A clicked button with its touch sound, a tag and the callback.
void bindTagged(UI* ui, int tag, UIEventFun fun)
{
    if (!ui)
        return;
    ui->setEvent(TE_CLICK, fun, nullptr);
    ui->setPlayEffect(true);
    ui->setUIEffectType(UI_EFFECT_BUTTON);
    ui->setTag(tag);
}

void bindClick(UI* ui, UIEventFun fun)
{
    if (ui)
        ui->setEvent(TE_CLICK, fun, nullptr);
}

void ignoreTouch(UI* ui)
{
    if (ui)
        ui->setIgnoreTouch(true);
}

// The tick of each switch shows whether its value is on.
void showTicks(UI* panel, const char* format, const int* values, int count)
{
    // The element's number is also the index into values, so "FunSetSelected4" shows
    // m_functions[4]. The ticks ignore touches so that they don't take the click meant for the
    // button they belong to.
    for (int i = 0; i < count; ++i) {
        if (UI* tick = part(panel, numbered(format, i))) {
            tick->setIgnoreTouch(true);
            tick->setVisible(values[i] > 0);
        }
    }
}

// The buttons that both switch panels share: defaults, save, cancel.
void bindPanelButtons(UI* panel)
{
    bindClick(part(panel, "Button13"), onBtnRestoreDefaultClick);
    bindClick(part(panel, "Button11"), onBtnSaveSetttingClick);
    bindClick(part(panel, "Button12"), onBtnCancelClick);
}

// Any nonzero value counts as on and becomes 0, so a value of 5 from a record needs one click to
// switch off, not two.
void toggle(int& value) { value = value == 0 ? 1 : 0; }

// Switches and percentages from 0 to 100 fit the signed byte of the records; above 127 the value
// would change.
int8_t byteOf(int value) { return int8_t(value); }

}  // namespace

// This function hides the base class's instance(), so the call names the base explicitly;
// unqualified, it would call itself.
CSystemSetUI* CSystemSetUI::instance() { return &Singleton<CSystemSetUI, Tag_Singleton_Auto>::instance(); }

// No display limit until the server's values arrive, so other players are
// not hidden by a limit of 0 that nobody chose.
CSystemSetUI::CSystemSetUI()
{
    // The backup needs the value as well, because show() copies the backup over the live values
    // and would bring a limit of 0 back.
    m_shields[eShield_DisplayLimit] = m_shieldBackup[eShield_DisplayLimit] = kNoDisplayLimit;
}

int CSystemSetUI::getSetValueByIndex(int index) const
{
    return index >= 0 && index < eFunction_Count ? m_functions[index] : 0;
}

void CSystemSetUI::setSetValueByIndex(int index, int value)
{
    if (index >= 0 && index < eFunction_Count)
        m_functions[index] = value;
}

int CSystemSetUI::getShieldValueByIndex(int index) const
{
    return index >= 0 && index < eShield_Count ? m_shields[index] : 0;
}

void CSystemSetUI::setShieldValueByIndex(int index, int value)
{
    if (index >= 0 && index < eShield_Count)
        m_shields[index] = value;
}

// ---- messages ---------------------------------------------------------------------------

template <class Record>
void CSystemSetUI::takeCommon(const Record& r)
{
    // Takes the fields that both record types name alike. Functions 3 and 4 and shields 5 and 6
    // are left to the callers, and function 5 is not touched because it comes from the client's
    // own setup file.
    m_functions[0] = r.function0;
    m_functions[1] = r.function1;
    m_functions[2] = r.function2;
    m_functions[6] = r.function6;
    m_functions[7] = r.musicVolume;
    m_functions[8] = r.soundVolume;
    m_shields[0] = r.shield0;
    m_shields[1] = r.shield1;
    m_shields[2] = r.shield2;
    m_shields[3] = r.shield3;
    m_shields[4] = r.shield4;
    m_shields[7] = r.shield7;
}

// The counterpart of takeCommon: a field added to one has to be added to the other, or a saved
// value won't survive the next load from the server.
template <class Record>
void CSystemSetUI::fillCommon(Record& r) const
{
    r.function0 = byteOf(m_functions[0]);
    r.function1 = byteOf(m_functions[1]);
    r.function2 = byteOf(m_functions[2]);
    // A constant, not m_functions[4]; that value travels as function4, and only in the extended
    // record.
    r.unused4 = 1;
    r.function6 = byteOf(m_functions[6]);
    r.musicVolume = byteOf(m_functions[7]);
    r.soundVolume = byteOf(m_functions[8]);
    r.shield0 = byteOf(m_shields[0]);
    r.shield1 = byteOf(m_shields[1]);
    r.shield2 = byteOf(m_shields[2]);
    r.shield3 = byteOf(m_shields[3]);
    r.shield4 = byteOf(m_shields[4]);
    r.shield7 = byteOf(m_shields[7]);
}

void CSystemSetUI::onRecvSetting(const pk::GSWithU_GameSetMenu* r)
{
    if (!r)
        return;
    // Remembers the form of the record so that sendSetting() answers in the same one.
    m_extended = 0;
    takeCommon(*r);
    // The values that this form doesn't fill get fixed ones, so nothing is left over from an
    // earlier extended record. Functions 4 and 5 keep what they had.
    m_functions[3] = 1;
    m_shields[5] = m_shields[6] = 0;
    received();
}

void CSystemSetUI::onRecvSetting(const pk::GSWithU_GameSetMenu_3* r)
{
    if (!r)
        return;
    m_extended = 1;
    takeCommon(*r);
    // These four values are the ones the short form does without; they have to be in place before
    // received() copies the arrays to the backup.
    m_shields[5] = r->shield5;
    m_functions[3] = r->function3;
    m_functions[4] = r->function4;
    m_shields[6] = r->shield6;
    received();
}

void CSystemSetUI::received()
{
    // The backup comes first: a later show() restores from it and would otherwise undo what the
    // server has just sent.
    keepAsBackup();
    updateUI();
    applyVolumes();
}

void CSystemSetUI::sendSetting()
{
    // Before a record has arrived m_extended is 0, so the short form is sent, without functions 3
    // and 4 and shields 5 and 6.
    if (m_extended == 1) {
        pk::GSWithU_GameSetMenu_3 out{};
        fillCommon(out);
        out.shield5 = byteOf(m_shields[5]);
        out.function3 = byteOf(m_functions[3]);
        out.function4 = byteOf(m_functions[4]);
        out.shield6 = byteOf(m_shields[6]);
        out.Send();
    } else {
        pk::GSWithU_GameSetMenu out{};
        fillCommon(out);
        out.Send();
    }
    // From here on the sent values count as the saved ones, without waiting for an answer, and a
    // later cancel returns to them.
    keepAsBackup();
    applyVolumes();
    // The CG skip is in neither record as filled here, so the local setup file is the only place
    // where it is stored.
    g_ClientSetup.setSkipCG(m_functions[eFunction_SkipCG]);
    g_ClientSetup.saveToFile(kClientSetupFile);
}

void CSystemSetUI::keepAsBackup()
{
    for (int i = 0; i < eFunction_Count; ++i)
        m_functionBackup[i] = m_functions[i];
    for (int i = 0; i < eShield_Count; ++i)
        m_shieldBackup[i] = m_shields[i];
}

void CSystemSetUI::applyVolumes()
{
    auto* audio = eng::AudioEngine::getInstance();
    // The settings hold percentages and the audio engine is given a fraction: 80 becomes 0.8.
    audio->setBackgroundMusicVolume(float(m_functions[eFunction_MusicVolume]) / 100.f);
    audio->setEffectsVolume(float(m_functions[eFunction_EffectVolume]) / 100.f);
}

void CSystemSetUI::restoreLatestSetting()
{
    for (int i = 0; i < eFunction_Count; ++i)
        m_functions[i] = m_functionBackup[i];
    for (int i = 0; i < eShield_Count; ++i)
        m_shields[i] = m_shieldBackup[i];
    updateUI();
}

void CSystemSetUI::restoreDefault()
{
    for (int i = 0; i < eFunction_Count; ++i)
        m_functions[i] = kDefaultFunctions[i];
    for (int i = 0; i < eShield_Count; ++i)
        m_shields[i] = kDefaultShields[i];
    // The defaults are sent at once, with no click on save needed. Because sendSetting() also
    // replaces the backup, a cancel afterwards can't bring the former values back.
    sendSetting();
    updateUI();
}

void CSystemSetUI::cancel()
{
    // The values go back first and the window closes after that; show() restores once more, which
    // changes nothing the second time.
    restoreLatestSetting();
    show(false);
}

void CSystemSetUI::Uninitialize()
{
    for (int i = 0; i < eFunction_Count; ++i)
        m_functions[i] = m_functionBackup[i] = 0;
    for (int i = 0; i < eShield_Count; ++i)
        m_shields[i] = m_shieldBackup[i] = 0;
    // The loop above has zeroed the limit too, and 0 would be a real limit, so live value and
    // backup are both set back to the no-limit value.
    m_shields[eShield_DisplayLimit] = m_shieldBackup[eShield_DisplayLimit] = kNoDisplayLimit;
    // Only the pointers are dropped, nothing is destroyed here. A null panel is what makes
    // updateBasePanel() build it anew, and a null slider can't match an event.
    for (UI*& panel : m_panels)
        panel = nullptr;
    m_musicSlider = m_effectSlider = m_limitSlider = nullptr;
    m_limitLabel = nullptr;
}

// ---- the window -------------------------------------------------------------------------

void CSystemSetUI::load()
{
    UIManager* manager = UIManager::Instance();
    // The window's presence in the manager marks the work as done, so calling this from both the
    // Entering step and show() builds it once.
    if (manager->findUI(kWindow))
        return;
    // The sliders' and ticks' pictures, and the panel back.
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_autoplay.bui", "Slot1");
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_remind.bui", "opt_panel");
    UI* window = loadPanelWindow(
        kWindow,
        {.exclusive = true,
         .close = {.name = "BtnQuit", .fun = OnBtnSystemSetQuit, .sound = UI_EFFECT_CLOSE, .playSound = true}});
    if (!window)
        return;
    // Has to be set before the tabs and updateBasePanel() below, which read it to choose the
    // selected tab and the visible panel.
    m_curPanel = 0;
    const char* tabs[2] = {"setting", "Disable"};
    for (int tag = 0; tag < 2; ++tag) {
        if (UI* tab = part(window, tabs[tag])) {
            tab->setEvent(TE_TOUCH_DOWN, selectSetPanelType, nullptr);
            tab->setTag(tag);
            tab->setSelected(tag == m_curPanel);
        }
    }
    if (UI* share = part(window, "weibo"))
        share->setVisible(false);
    // Taken from the setup file before the first panel is built, so that its tick for switch 5 is
    // right from the start.
    m_functions[eFunction_SkipCG] = g_ClientSetup.getSkipCG();
    updateBasePanel(m_curPanel);
}

UI* CSystemSetUI::buildPanel(int panel, const char* layout)
{
    UI* host = part(UIManager::Instance()->findUI(kWindow), "SetPanel");
    if (!host)
        return nullptr;
    UI* built = host->loadChild(layout);
    if (!built)
        return nullptr;
    built->setPosition(eng::Point(float(host->getWidth()) / 2.f, float(host->getHeight()) / 2.f));
    // Stays hidden until the loop at the end of updateBasePanel() decides which panel is visible.
    built->setVisible(false);
    m_panels[panel] = built;
    return built;
}

UISlider* CSystemSetUI::addSlider(UI* panel, const char* name, UI* at)
{
    // Passing this makes HandleSliderEvent() the receiver. The caller stores the pointer only
    // after this method returns, so an event raised during the setup below would match none of the
    // slider members.
    UISlider* slider = UISlider::createSlider("Slot1.png", "HpNow.png", "Bar11.png", eng::Size(194.f, 25.f),
                                              eng::Size(180.f, 12.f), this);
    if (!slider)
        return nullptr;
    slider->setName(name);
    // The range is 0 to 1 while the settings run from 0 to 100, hence the factor of 100 wherever a
    // slider is read or set.
    slider->setMinimumValue(0.f);
    slider->setMaximumValue(1.f);
    if (at) {
        const eng::Point p = at->getPosition();
        // Places the slider by its label: with a label at y 100 and 30 high, it lands at y 75.
        // Without a label the caller has to position it.
        slider->setPosition(eng::Point(p.x, p.y - float(at->getHeight()) + 5.f));
    }
    panel->addChild(slider);
    return slider;
}

// The argument says which panel to build and refresh, but visibility follows m_curPanel, so
// callers set that first. Panels already built are kept and only refreshed.
void CSystemSetUI::updateBasePanel(int panel)
{
    UI* window = UIManager::Instance()->findUI(kWindow);
    if (!part(window, "SetPanel"))
        return;
    if (panel == 0) {
        if (!m_panels[0]) {
            if (UI* p = buildPanel(0, kPanelLayouts[0])) {
                for (int i = 0; i < 7; ++i) {
                    // The picture and the caption share one tag, so a click on either flips the
                    // same switch: "FunSet2" and "Text3" both carry 2.
                    bindTagged(part(p, numbered("FunSet", i)), i, clickAFunSet);
                    bindTagged(part(p, numbered("Text", i + 1)), i, clickAFunSet);
                }
                m_musicSlider = addSlider(p, "bgVolumeSlider", part(p, "BgVolumeLabel"));
                m_effectSlider = addSlider(p, "effectVolumeSlider", part(p, "EffectVolumeLabel"));
                bindPanelButtons(p);
                if (UI* language = part(p, "Button17")) {
                    language->setEvent(TE_CLICK, onBtnLanguageChange, nullptr);
                    // Offered only if both languages are enabled, since otherwise there is nothing
                    // to choose between.
                    language->setVisible(IsLanguageEnable(LT_CHS) && IsLanguageEnable(LT_CHT));
                }
            }
        }
        updateFunUI();
    } else if (panel == 1) {
        if (!m_panels[1]) {
            if (UI* p = buildPanel(1, kPanelLayouts[1])) {
                for (int j = 0; j < 8; ++j) {
                    ignoreTouch(part(p, numbered("ShieldSet", j)));
                    // Button names count from 1 and settings from 0, so "Btn3" carries tag 2 and
                    // belongs to "ShieldSet2". The picture and caption ignore touches, leaving the
                    // button as the one that reacts.
                    bindTagged(part(p, numbered("Btn", j + 1)), j, clickAShieldSet);
                    ignoreTouch(part(p, numbered("Text", j + 1)));
                }
                bindPanelButtons(p);
                if (UI* desc = part(p, "limit_desc"))
                    desc->setAlign(UIAlignFlagsFromCode(20));
                if ((m_limitLabel = part(p, "limit")))
                    m_limitLabel->setAlign(UIAlignFlagsFromCode(18));
                m_limitSlider = addSlider(p, "limitSlider", nullptr);
                if (UI* area = part(p, "bar_area"); m_limitSlider && area)
                    m_limitSlider->setPosition(area->getPosition());
            }
        }
        updateShieldUI();
    } else if (panel == 2 && !m_panels[2]) {
        if (UI* p = buildPanel(2, kPanelLayouts[2])) {
            const char* names[5] = {"SinaWeiBo1", "QQWeiBo1", "QQZone1", "RenRen1", "Button13"};
            for (int i = 0; i < 5; ++i) {
                if (UI* b = part(p, names[i])) {
                    b->setTag(i);
                    b->setEvent(TE_CLICK, onBtnWeiBoSet, nullptr);
                }
            }
        }
    }
    // Runs for built panels whichever branch was taken, so switching tabs hides the previous panel
    // as well as showing the new one.
    for (int i = 0; i < 3; ++i)
        if (m_panels[i])
            m_panels[i]->setVisible(i == m_curPanel);
}

void CSystemSetUI::updateUI()
{
    updateFunUI();
    updateShieldUI();
}

void CSystemSetUI::updateFunUI()
{
    UI* panel = m_panels[0];
    if (!panel)
        return;
    showTicks(panel, "FunSetSelected", m_functions, 7);
    // Showing a value is not the player's change: the round trip through the
    // slider's float would lose a unit and set the audio.
    m_refreshing = true;
    if (m_musicSlider)
        m_musicSlider->setValue(float(m_functions[eFunction_MusicVolume]) / 100.f);
    if (m_effectSlider)
        m_effectSlider->setValue(float(m_functions[eFunction_EffectVolume]) / 100.f);
    // The flag covers only events raised inside the setValue calls, so those calls have to stay
    // between setting and clearing it.
    m_refreshing = false;
    // The handle mode takes effect as soon as its switch is clicked, before saving. Restoring the
    // backup passes through here too and so puts the former mode back.
    CGameMainUI::instance()->ChangeHandleMode(m_functions[eFunction_HandleMode] != 0 ? 1 : 0);
    UI* window = UIManager::Instance()->findUI(kWindow);
    // An invisible window is not raised, since this also runs when a record arrives while the
    // window is closed.
    if (window && window->isVisible())
        window->Top();
}

void CSystemSetUI::updateShieldUI()
{
    UI* panel = m_panels[1];
    if (!panel)
        return;
    showTicks(panel, "ShieldSetSelected", m_shields, 8);
    m_refreshing = true;
    if (m_limitSlider)
        m_limitSlider->setValue(float(m_shields[eShield_DisplayLimit]) / 100.f);
    m_refreshing = false;
    showLimit();
}

void CSystemSetUI::showLimit()
{
    // 100 is shown as a text instead of a number, because it stands for no limit; 99 is the
    // highest limit shown as such.
    const int limit = m_shields[eShield_DisplayLimit];
    if (m_limitLabel)
        m_limitLabel->setText(limit == kNoDisplayLimit ? CText::Instance()->GetText(kUnlimitedText)
                                                       : std::to_string(limit));
}

// The slider is recognised by its pointer, and the kind of event is ignored. A volume is heard
// while it is being dragged, yet the backup stays as it was until sendSetting().
void CSystemSetUI::HandleSliderEvent(UI* slider, SliderEventType)
{
    if (!slider || m_refreshing)
        return;
    auto* audio = eng::AudioEngine::getInstance();
    if (slider == m_musicSlider) {
        m_functions[eFunction_MusicVolume] = int(m_musicSlider->getValue() * 100.f);
        audio->setBackgroundMusicVolume(float(m_functions[eFunction_MusicVolume]) / 100.f);
    } else if (slider == m_effectSlider) {
        m_functions[eFunction_EffectVolume] = int(m_effectSlider->getValue() * 100.f);
        audio->setEffectsVolume(float(m_functions[eFunction_EffectVolume]) / 100.f);
    } else if (slider == m_limitSlider) {
        // The limit is rounded while the volumes are cut off: a position of 0.456 gives a limit of
        // 46 but a volume of 45. Rounding also lets 0.996 reach 100, the no-limit value.
        m_shields[eShield_DisplayLimit] = int(std::lround(m_limitSlider->getValue() * 100.f));
        showLimit();
    }
}

void CSystemSetUI::show(bool on)
{
    UIManager* manager = UIManager::Instance();
    if (!manager->findUI(kWindow))
        load();
    UI* window = manager->findUI(kWindow);
    if (!window)
        return;
    // On opening, this shows the saved values; on closing, it drops unsaved edits. Edits that
    // sendSetting() has just stored survive, because the backup already equals them.
    restoreLatestSetting();
    if (on)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void CSystemSetUI::showChangeLanguage(bool on)
{
    UIManager* manager = UIManager::Instance();
    UI* dialog = manager->findUI(kLanguageDialog);
    // Built at the first request and found through the manager afterwards, so the buttons are
    // bound only when the dialog is loaded.
    if (!dialog) {
        dialog = loadPanelWindow(kLanguageDialog);
        if (!dialog)
            return;
        // The language number travels inside the user pointer, which is never dereferenced;
        // OnSystemSelectLanguageBtnUP() turns it back into 1 or 2.
        if (UI* b = part(dialog, "Simplified1"))
            b->setEvent(TE_CLICK, OnSystemSelectLanguageBtnUP, reinterpret_cast<void*>(intptr_t(1)));
        if (UI* b = part(dialog, "Traditional1"))
            b->setEvent(TE_CLICK, OnSystemSelectLanguageBtnUP, reinterpret_cast<void*>(intptr_t(2)));
        bindClick(part(dialog, "CloseButton1"), OnCloseSelectLanguageBtnUP);
    }
    m_languageDialog = dialog;
    if (on)
        CMainUIOpenCloseHandle::instance()->OpenUI(dialog);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(dialog);
}

// ---- callbacks --------------------------------------------------------------------------

void OnBtnSystemSetQuit(UI*, void*) { self()->show(false); }

void selectSetPanelType(UI* ui, void*)
{
    if (!ui)
        return;
    const int tag = ui->getTag();
    // Comes before updateBasePanel(), which would otherwise refresh the new panel but leave the
    // old one visible.
    self()->setCurPanelType(tag);
    if (UI* window = UIManager::Instance()->findUI(CSystemSetUI::kWindow)) {
        for (const char* name : {"setting", "Disable"})
            if (UI* tab = part(window, name))
                tab->setSelected(tab->getTag() == tag);
    }
    self()->updateBasePanel(tag);
}

void clickAFunSet(UI* ui, void*)
{
    if (!ui)
        return;
    // The tag is the index of the setting. A tag outside the table does no harm: it reads as 0, is
    // flipped to 1 and is then ignored by the setter.
    int value = self()->getSetValueByIndex(ui->getTag());
    toggle(value);
    self()->setSetValueByIndex(ui->getTag(), value);
    self()->updateFunUI();
}

void clickAShieldSet(UI* ui, void*)
{
    if (!ui)
        return;
    int value = self()->getShieldValueByIndex(ui->getTag());
    toggle(value);
    self()->setShieldValueByIndex(ui->getTag(), value);
    // Redraws the ticks from the stored values, so the display can't drift away from them.
    self()->updateShieldUI();
}

void onBtnRestoreDefaultClick(UI*, void*) { self()->restoreDefault(); }

void onBtnSaveSetttingClick(UI*, void*)
{
    // The order matters: if a volume went from 80 to 60, sending first makes 60 the backup, while
    // closing first would restore 80 and send that.
    self()->sendSetting();
    self()->show(false);
}

void onBtnCancelClick(UI*, void*) { self()->cancel(); }

void onBtnLanguageChange(UI*, void*) { self()->showChangeLanguage(true); }

void onBtnWeiBoSet(UI*, void*) {}

void OnSystemSelectLanguageBtnUP(UI*, void* data)
{
    const int language = int(reinterpret_cast<intptr_t>(data));
    // The choice goes to the client's setup file and not into the settings sent to the server.
    g_ClientSetup.setDefaultLanguage(language);
    g_ClientSetup.saveToFile(kClientSetupFile);
    game::showTextTip(language == 1 ? 1277 : 1278);
    self()->showChangeLanguage(false);
}

void OnCloseSelectLanguageBtnUP(UI*, void*) { self()->showChangeLanguage(false); }

namespace {

// The lambdas ask for the instance only when a step runs, so defining this object doesn't itself
// create the singleton.
const core::Steps coreSteps{
    core::step(core::Phase::Entering, "CSystemSetUI::load", [] { CSystemSetUI::instance()->load(); }),
    core::step(core::Phase::Leaving, "CSystemSetUI::unInit", [] { CSystemSetUI::instance()->unInit(); }),
};

}  // namespace
