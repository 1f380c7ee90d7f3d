/*
 * Walks a hero through the prompts of the level just reached, one panel at a time. playerLevel
 * collects the level's prompts, nextPrompt picks one and marks it for showing, and the frame
 * update opens its panel. From there the wait running out, the action button or the close button
 * leads on: the action opens a screen or sends an icon flying to a HUD button, which then lights
 * up. m_currentId is the position in the chain, while m_waiting, m_moving and m_showPending tell
 * update what is due.
 */
#include "gameui/main/MFLevelPrompt.h"

#include <cmath>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/main/CBeaconMainUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/talent/CTalentSkillUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CLevelGiftUI.h"

namespace {

constexpr const char* kPanel = "LearnTips.ui";
constexpr const char* kEquipPanel = "Tips_ActivationEquipment.ui";
constexpr const char* kOverlay = "MFPromptFunction.ui";
constexpr const char* kMapPanel = "Main_Map.ui";

// The wait between prompts: time counted in a wait that ended early carries
// over to the next one.
float g_waited = 0.f;

void bindClick(UI* ui, UIEventFun fun)
{
    if (ui)
        ui->setEvent(TE_CLICK, fun, nullptr);
}

// An element's place on the screen, and placing it there.
eng::Point screenOf(UI* ui) { return ui->getRealPos(); }

// Positions are relative to the parent, so the parent's screen place is taken off: (300, 200)
// under a parent at (100, 50) becomes (200, 150). A parent that is not a UI counts as lying at the
// origin.
void placeOnScreen(UI* ui, const eng::Point& at)
{
    eng::Point origin;
    if (auto* parent = dynamic_cast<UI*>(ui->getParent()))
        origin = parent->getRealPos();
    ui->setPosition(at.x - origin.x, at.y - origin.y);
}

float distance(const eng::Point& a, const eng::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

int heroLevel()
{
    CPlayer* h = game::heroPlayer();
    return h ? h->getLevel() : 0;
}

// Whether recurring prompts take part at this level.
bool recurringLevel(int level) { return level % 2 == 0 && level >= 20 && level <= 70; }

}  // namespace

MFLevelPrompt* MFLevelPrompt::shareInstance() { return initOnce(Singleton<MFLevelPrompt>::instance()); }

// Without the table or a hero m_inited stays false and update does nothing.
bool MFLevelPrompt::init()
{
    if (!initWitData() || !initWithUI())
        return false;
    m_inited = true;
    updateUI();
    return true;
}

bool MFLevelPrompt::initWitData()
{
    TTableGroup* group = BinTable::GetTalbeGroup("functionCue");
    const TTable* table = group ? group->GetTable("functionCue") : nullptr;
    if (!table) {
        Log::GetInstance()->error_out("MFLevelPrompt: no table functionCue");
        return false;
    }
    CPlayer* h = game::heroPlayer();
    if (!h)
        return false;
    static const char* kCampColumns[4] = {"iconName", "iconName2", "iconName3", "iconName4"};
    const int camp = h->getCamp();
    m_prompts.clear();
    m_hasGuidance = false;
    // Table rows count from 1. The type decides the icon's folder and which column is read.
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        PromptData p;
        p.id = table->GetField(row, "id");
        p.name = table->GetFieldString(row, "name");
        p.level = table->GetField(row, "level");
        p.type = table->GetField(row, "mold");
        const std::string name = table->GetFieldString(row, "iconName");
        // The camp picks one of four columns; outside 0 to 3, type 3 falls back to iconName and
        // type 7 to the value 0.
        const bool campKnown = camp >= 0 && camp <= 3;
        switch (p.type) {
        case 1: p.icon = "UI/Menu/" + name + ".png"; break;
        case 2:
        case 6: p.icon = "UI/Res/" + name + ".png"; break;
        case 3:
            p.icon = "Icon/SkillIcon/" + (campKnown ? table->GetFieldString(row, kCampColumns[camp]) : name) + ".png";
            break;
        case 4: p.icon = "UI/Res/Instance.png"; break;
        case 5: p.icon = "UI/Res/Daily2.png"; break;
        case 7:
            // For type 7 the camp's column holds a number, not a file name. It is kept as the
            // equipment id for updateUI and openScreen and also names the icon: 3 gives
            // "UI/Res/ItemLevel3.png".
            p.value = campKnown ? table->GetField(row, kCampColumns[camp]) : 0;
            p.icon = "UI/Res/ItemLevel" + std::to_string(p.value) + ".png";
            break;
        case 8:
        case 10: p.icon = "Icon/ItemIcon/" + name + ".png"; break;
        default: p.icon = name + ".png"; break;
        }
        // Type 9 stays out of the chain, since showLevel presents it on its own. With several such
        // rows the last one counts.
        if (p.type == 9) {
            m_guidance = p;
            m_hasGuidance = true;
        } else {
            m_prompts.push_back(p);
        }
    }
    m_currentId = 0;
    return true;
}

UI* MFLevelPrompt::loadPanel(const char* layout)
{
    UIManager* ui = UIManager::Instance();
    // A panel that is already loaded returns here, so the shift below and the button events are
    // applied once per loaded window.
    if (UI* panel = ui->findUI(layout))
        return panel;
    UI* panel = ui->loadUI(layout, false, 0);
    if (!panel)
        return nullptr;
    const eng::Point at = panel->getRealPos();
    panel->setPosition(at.x - 200.f, at.y - 70.f);
    preparePanelWindow(panel, {.monopolize = false});
    if (std::string(layout) == kEquipPanel) {
        bindClick(panel->findUI("ButtonR1"), onBtnClick_MFButton);
    } else {
        bindClick(panel->findUI("ButtonR2"), onBtnClick_MFClose);
        if (UI* action = panel->findUI("ButtonR1")) {
            action->setText(CText::Instance()->GetText(1185));
            action->setEvent(TE_CLICK, onBtnClick_MFButton, nullptr);
        }
    }
    return panel;
}

bool MFLevelPrompt::initWithUI()
{
    // A missing panel leaves the prompts without a window: the chain still runs.
    m_equipPanel = loadPanel(kEquipPanel);
    m_equipText = uiparts::part(m_equipPanel, "null2");
    m_equipSlot = uiparts::part(m_equipPanel, "SkillGridNull1");
    m_panel = loadPanel(kPanel);
    m_iconSlot = uiparts::part(m_panel, "SkillGridNull1");
    m_nameText = uiparts::part(m_panel, "null1");
    // The icon slot's screen place is where each flight starts and what its length is measured
    // from, so it has to be known before the flying icon is placed.
    if (m_iconSlot)
        m_home = m_iconSlot->getRealPos();

    UIManager* ui = UIManager::Instance();
    // The flying icon is a child of a separate overlay, not of the panel, because the panel is
    // closed before the flight begins.
    if (!m_flyIcon && m_iconSlot) {
        UI* overlay = ui->findUI(kOverlay);
        if (!overlay)
            overlay = ui->loadUI(kOverlay, false, 0);
        if (overlay) {
            overlay->setVisible(true);
            overlay->setPosition(0.f, 0.f);
            m_flyIcon = UI::node();
            m_flyIcon->setAlign(UIAlignFlagsFromCode(4));
            m_flyIcon->setSize(m_iconSlot->getWidth(), m_iconSlot->getHeight());
            m_flyIcon->setIgnoreTouch(true);
            m_flyIcon->setVisible(false);
            overlay->addChild(m_flyIcon);
            placeOnScreen(m_flyIcon, m_home);
        }
    }
    if (UI* head = ui->findUI("PlayerHead.ui"))
        initHeadAnimtion(head->findUI("HeroIcon"), 0);
    UI* map = ui->findUI(kMapPanel);
    if (map)
        initHeadAnimtion(map->findUI("buttonHide"), 1);
    if (!map)
        map = ui->loadUI(kMapPanel, false, 0);
    initHeadAnimtion(uiparts::part(map, "BtnDaily"), 2);
    return true;
}

// Effect 0 sits on the hero's head, 1 on the map's hide button and 2 on the daily button. The
// number is also the element's tag, by which a touch on it is recognised later.
void MFLevelPrompt::initHeadAnimtion(UI* anchor, int no)
{
    if (!anchor || no < 0 || no >= kEffects)
        return;
    auto* anim = new QVUIAnimation();
    anim->setSize(anchor->getWidth(), anchor->getHeight());
    anim->init();
    anim->autorelease();
    anim->setType(UI_TYPE_ANIMATION);
    anim->setAlign(UIAlignFlagsFromCode(4));
    anim->setVisible(false);
    anim->setTag(no);
    // The anchor's screen place, kept as the end point for moveTo.
    eng::Point at = anchor->getRealPos();
    if (no == 0) {
        anim->setAnimationInfo(10, 6, 38, 1.f, -1, 0, 1);
        anim->setPosition(0.f, 0.f);
        anim->setAnimScaleX(1.f);
        anim->setAnimScaleY(1.f);
    } else {
        anim->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
        const bool fitted = no == 1 ? anim->fitToSize(anchor, 8, eng::Size(60.f, 60.f), eng::Point(-80.f, 0.f))
                                    : anim->fitToHost(anchor, 8);
        // A sprite without the effect's frame cannot size it: it is not kept.
        // One still loading is sized once its data has come.
        if (!fitted && !anim->fitPending())
            return;
        if (no == 1)
            at.x -= 60.f;
    }
    if (no == 1)
        anim->setIgnoreTouch(true);
    else
        anim->setEvent(TE_CLICK, onBtnClick_HeroHead, nullptr);
    anchor->addChild(anim);
    // Recorded last, so an effect that could not be sized leaves the entry empty, and users of
    // m_effects have to test for null.
    m_effects[no] = Effect{anim, at};
}

void MFLevelPrompt::playerLevel()
{
    m_arrived = false;
    m_currentId = 0;
    m_recurringShown.clear();
    findPromptData();
    updateUI();
}

// Sets up the chain for the hero's level. If the level has no prompt of its own, nothing is
// collected, and the recurring prompts (level 0) are not shown either.
void MFLevelPrompt::findPromptData()
{
    m_pending.clear();
    const int level = heroLevel();
    int first = 0, last = 0;
    bool any = false;
    for (const PromptData& p : m_prompts) {
        if (p.level != level)
            continue;
        if (!any)
            first = p.id;
        last = p.id;
        any = true;
    }
    if (!any || m_currentId > last)
        return;
    // One below the first id, because nextPrompt adds one before it looks. With ids 12 to 14 for
    // this level, m_currentId becomes 11 and the first search is for 12.
    if (m_currentId < first)
        m_currentId = first - 1;
    for (const PromptData& p : m_prompts)
        if ((p.id >= m_currentId && p.id <= last) || p.level == 0)
            m_pending.push_back(p);
    nextPrompt();
}

bool MFLevelPrompt::pick()
{
    const bool recurring = recurringLevel(heroLevel());
    // Table order decides. With recurring prompt 3 ahead of 12 and 13, the search for 12 meets 3
    // first and steps back to 11; the next call searches for 12 again, finds 3 already shown and
    // takes 12.
    for (const PromptData& p : m_pending) {
        if (p.level != 0 && p.id == m_currentId) {
            m_current = p;
            return true;
        }
        // A recurring prompt is shown once in a level's chain, and in its
        // turn: the level's prompt of this id comes next.
        if (p.level == 0 && recurring && !m_recurringShown.count(p.id)) {
            m_recurringShown.insert(p.id);
            m_current = p;
            --m_currentId;
            return true;
        }
    }
    return false;
}

// Starts the wait along with the prompt, so one that nobody answers gives way to the next after
// kWaitSeconds.
void MFLevelPrompt::nextPrompt()
{
    ++m_currentId;
    if (pick()) {
        m_hasCurrent = true;
        m_showPending = true;
        m_waiting = true;
    } else {
        m_showPending = false;
        // Takes the step back at the end of the chain, so repeated calls do not push the id
        // further. m_current keeps the last prompt, which the highlights still refer to.
        --m_currentId;
    }
}

void MFLevelPrompt::showLevelPrompt(bool show, int type)
{
    // Type 7 has a panel of its own and all other types share m_panel. The one not used is closed
    // first, so the two are not open together.
    UI* used = type == 7 ? m_equipPanel : m_panel;
    UI* other = type == 7 ? m_panel : m_equipPanel;
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    if (other)
        panels->CloseUI(other);
    if (show) {
        updateUI();
        if (used)
            panels->OpenUI(used);
        m_showPending = false;
    } else {
        // Stops the wait, so a caller that wants one after closing has to set m_waiting
        // afterwards, as animationMove does.
        m_waiting = false;
        if (used)
            panels->CloseUI(used);
    }
}

void MFLevelPrompt::updateUI()
{
    // Puts the flying icon back to its start. No wait runs during a flight started by
    // animationMove, so the timer does not bring this about halfway.
    if (m_flyIcon) {
        placeOnScreen(m_flyIcon, m_home);
        m_flyIcon->setVisible(false);
    }
    if (!m_hasCurrent)
        return;
    const int type = m_current.type;
    // For these types the picture is loaded before the slots below are given its path.
    if (type == 3 || type == 8 || type == 10)
        ImageCenter::instance().LoadResource(m_current.icon.c_str());
    if (m_iconSlot)
        m_iconSlot->setImageByFullPath(m_current.icon, false);
    if (m_flyIcon)
        m_flyIcon->setImageByFullPath(m_current.icon, false);
    if (m_nameText)
        m_nameText->setText(m_current.name);
    if (type != 7)
        return;
    const SEquipmentItem* equipment = CEquipmentCfg::GetInstance()->GetById(m_current.value);
    if (m_equipText)
        m_equipText->setText(
            checkedFormat(CText::Instance()->GetText(1461).c_str(), equipment ? equipment->name : std::string()));
    if (!m_equipSlot)
        return;
    // The layers are built anew on each call; without this they would pile up in the slot.
    m_equipSlot->removeAllChildrenWithCleanup(true);
    const int w = m_equipSlot->getWidth() - 6, h = m_equipSlot->getHeight() - 6;
    // Two layers, shifted by 1 and 2 units and 6 smaller than the slot: a slot 60 wide gets layers
    // 54 wide. The second carries the equipment's icon, if the id is known.
    for (int i = 1; i <= 2; ++i) {
        UI* layer = UI::node();
        layer->setAlign(UIAlignFlagsFromCode(4));
        layer->setSize(w, h);
        layer->setContentSize(eng::Size(float(w), float(h)));
        layer->setPosition(float(i), float(i));
        layer->setIgnoreTouch(true);
        if (i == 2 && equipment) {
            layer->setImageByFullPath("Icon/EquipmentIcon/" + equipment->icon, false);
            layer->rermoveImag(1);
        }
        m_equipSlot->addChild(layer);
    }
    m_equipSlot->setEvent(TE_CLICK, onBtnClick_back, nullptr);
}

// The order matters: the wait and the flight can both pick a new prompt, and the last step then
// opens it in the same frame.
void MFLevelPrompt::update(float dt)
{
    if (!m_inited)
        return;
    if (m_waiting) {
        g_waited += dt;
        if (g_waited >= kWaitSeconds) {
            m_waiting = false;
            g_waited = 0.f;
            m_showPending = true;
            nextPrompt();
        }
    }
    if (m_moving)
        moveTo(0, dt);
    if (m_showPending && m_hasCurrent)
        showLevelPrompt(true, m_current.type);
}

// Types 1, 2, 4 and 5 open nothing here; their action is the icon's flight to a HUD button.
void MFLevelPrompt::openScreen(const PromptData& p)
{
    switch (p.type) {
    case 3: CPlayerInfoUI::instance()->load(1); break;
    case 6: CLevelGiftUI::instance()->show(true); break;
    case 7: CPlayerInfoUI::instance()->showEquipTree(p.value); break;
    case 8: CPlayerInfoUI::instance()->load(4); break;
    case 9: CBeaconMainUI::instance()->open(); break;
    case 10: CTalentSkillUI::instance()->open(); break;
    default: break;
    }
}

void MFLevelPrompt::onAction()
{
    if (!m_hasCurrent)
        return;
    openScreen(m_current);
    animationMove();
}

void MFLevelPrompt::animationMove()
{
    const int type = m_current.type;
    showLevelPrompt(false, type);
    switch (type) {
    // These types have opened a screen, so the next prompt comes after a wait. Type 10 starts
    // neither a wait nor a flight, which leaves the chain resting until another call moves it on.
    case 3:
    case 6:
    case 7:
    case 8:
    case 9: m_waiting = true; break;
    case 10: break;
    default:
        m_moving = true;
        if (m_flyIcon)
            m_flyIcon->setVisible(true);
        break;
    }
}

void MFLevelPrompt::moveTo(int, float dt)
{
    if (!m_moving || !m_flyIcon)
        return;
    const int type = m_current.type;
    // The way to the hero head is measured once, at its first flight.
    static bool headWayTaken = false;
    static eng::Point headWay;
    eng::Point way;
    if (type == 1) {
        if (!m_effects[0].anim)
            return;
        if (!headWayTaken) {
            headWay = eng::Point(m_effects[0].at.x - 5.f, m_effects[0].at.y + 10.f) - m_home;
            headWayTaken = true;
        }
        way = headWay;
    } else if (type == 2 && m_effects[1].anim) {
        way = eng::Point(m_effects[1].at.x - 5.f, m_effects[1].at.y) - m_home;
    } else if ((type == 4 || type == 5) && m_effects[2].anim) {
        way = eng::Point(m_effects[2].at.x - 5.f, m_effects[2].at.y) - m_home;
        // Remembered because m_current moves on to the next prompt on arrival, while the daily
        // button may be touched much later.
        m_dailyPrompt = m_current;
    } else {
        return;
    }
    const eng::Point before = screenOf(m_flyIcon);
    // `way` serves as the speed, so a flight takes about one second whatever its length. For a way
    // of (300, -400) and a frame of 0.02 s the step is (6, -8).
    placeOnScreen(m_flyIcon, before + eng::Point(way.x * dt, way.y * dt));
    // Compares the place before this frame's step, so the icon goes one step beyond the full
    // length before it stops; arrival then hides it.
    if (distance(before, m_home) >= distance(way, eng::Point())) {
        m_arrived = true;
        m_moving = false;
        showLevelAnimtion(true);
    }
}

// Ends a prompt's turn: it lights the matching HUD button, hides the flying icon and asks for the
// next prompt. The type is read first because nextPrompt replaces m_current.
void MFLevelPrompt::showLevelAnimtion(bool show)
{
    const int type = m_current.type;
    auto hideIcon = [this] {
        if (m_flyIcon)
            m_flyIcon->setVisible(false);
    };
    switch (type) {
    case 1:
    case 4:
    case 5: {
        QVUIAnimation* effect = m_effects[type == 1 ? 0 : 2].anim;
        if (!effect)
            return;
        if (!show) {
            effect->setVisible(false);
            return;
        }
        effect->setVisible(true);
        hideIcon();
        m_arrived = false;
        nextPrompt();
        return;
    }
    case 2:
        CGameMainUI::instance()->showMainShortBtnAnimation(eMainShortBtn_Welfare, true);
        hideIcon();
        nextPrompt();
        return;
    case 10: return;
    default:
        hideIcon();
        nextPrompt();
        return;
    }
}

void MFLevelPrompt::onClose()
{
    if (!m_hasCurrent)
        return;
    // Type 1 stands for the common panel, whatever the current type is; the equipment panel is
    // closed along with it as the other one.
    showLevelPrompt(false, 1);
    // Closing skips the flight but still lights the button and moves the chain on at once.
    showLevelAnimtion(true);
}

void MFLevelPrompt::hideAnimation(int tag)
{
    if (QVUIAnimation* effect = getEffect(tag))
        effect->setVisible(false);
}

void MFLevelPrompt::onEffectTouched(int tag)
{
    switch (tag) {
    case 0: CGameMainUI::instance()->showMenu(true, m_current.level); break;
    case 1: CGiftShortUI::instance()->show(true); break;
    case 2:
        // A type 4 prompt opens the daily window with 2, others with 1.
        CDailyUI::instance()->show(true, m_dailyPrompt.type == 4 ? 2 : 1);
        CGameMainUI::instance()->hideDailyConvertNotify();
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(923),
                                   checkedFormat(CText::Instance()->GetText(1182).c_str(), m_dailyPrompt.name), 1);
        break;
    default: break;
    }
    hideAnimation(tag);
}

// Presents the guidance prompt directly, without pick, for heroes up to level 45.
void MFLevelPrompt::showLevel()
{
    if (!m_hasGuidance || heroLevel() > 45)
        return;
    m_showPending = true;
    m_arrived = false;
    m_currentId = 0;
    m_current = m_guidance;
    m_hasCurrent = true;
    showLevelPrompt(true, 9);
}

void MFLevelPrompt::unInit()
{
    m_inited = false;
    m_waiting = false;
    g_waited = 0.f;  // a wait cut short by leaving the world is not the next hero's
    m_moving = false;
    m_showPending = false;
    m_hasCurrent = false;
    m_dailyPrompt = PromptData{};  // the daily button names no prompt of the last hero
    // These windows and elements belong to the world being left, so no pointer to them is kept;
    // initWithUI looks them up again.
    m_panel = m_iconSlot = m_nameText = nullptr;
    m_equipPanel = m_equipText = m_equipSlot = nullptr;
    m_flyIcon = nullptr;
    for (Effect& effect : m_effects)
        effect = Effect{};
    m_prompts.clear();
    m_pending.clear();
    m_recurringShown.clear();
}

void onBtnClick_MFButton(UI*, void*) { MFLevelPrompt::shareInstance()->onAction(); }

void onBtnClick_MFClose(UI*, void*) { MFLevelPrompt::shareInstance()->onClose(); }

void onBtnClick_HeroHead(UI* ui, void*)
{
    if (ui)
        MFLevelPrompt::shareInstance()->onEffectTouched(ui->getTag());
}

// Does nothing itself; it is the click handler of the equipment slot.
void onBtnClick_back(UI*, void*) {}

namespace {

// The frame step drives the waits and flights, and the leaving step clears them before another
// hero enters.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "MFLevelPrompt::update",
               [](float dt) { MFLevelPrompt::shareInstance()->update(dt); }),
    core::step(core::Phase::Leaving, "MFLevelPrompt::unInit", [] { MFLevelPrompt::shareInstance()->unInit(); }),
};

}  // namespace
