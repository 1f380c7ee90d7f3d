#include "gameui/main/MFLevelPrompt.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/CText.h"
#include "common/GameScene.h"
#include "common/Log.h"
#include "common/TTable.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/main/CGameMainUI.h"

namespace {

constexpr const char* kPanel = "LearnTips.ui";

CHero* hero()
{
    ActorManager* actors = GameScene::GetScene() ? GameScene::GetActorManager() : nullptr;
    return actors ? actors->GetHero() : nullptr;
}

int heroLevel()
{
    CHero* h = hero();
    return h ? h->getLevel() : 0;
}

// Whether recurring prompts take part at this level.
bool recurringLevel(int level) { return level % 2 == 0 && level >= 20 && level <= 70; }

} // namespace

MFLevelPrompt* MFLevelPrompt::shareInstance()
{
    static MFLevelPrompt object;
    if (!object.isInit())
        object.init();
    return &object;
}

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
    CHero* h = hero();
    if (!h)
        return false;
    static const char* kCampColumns[4] = {"iconName", "iconName2", "iconName3", "iconName4"};
    const int camp = h->getCamp();
    m_prompts.clear();
    m_hasGuidance = false;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        PromptData p;
        p.id = table->GetField(row, "id");
        p.name = table->GetFieldString(row, "name");
        p.level = table->GetField(row, "level");
        p.type = table->GetField(row, "mold");
        const std::string name = table->GetFieldString(row, "iconName");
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
            p.value = campKnown ? table->GetField(row, kCampColumns[camp]) : 0;
            p.icon = "UI/Res/ItemLevel" + std::to_string(p.value) + ".png";
            break;
        case 8:
        case 10: p.icon = "Icon/ItemIcon/" + name + ".png"; break;
        default: p.icon = name + ".png"; break;
        }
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

bool MFLevelPrompt::initWithUI()
{
    UIManager* ui = UIManager::Instance();
    UI* panel = ui->findUI(kPanel);
    if (!panel && (panel = ui->loadUI(kPanel, false, 0))) {
        panel->setVisible(false);
        CMainUIOpenCloseHandle::instance()->AddHandleUI(panel, 2, false);
        if (UI* close = panel->findUI("ButtonR2"))
            close->setEvent(TE_CLICK, onBtnClick_MFClose, nullptr);
        if (UI* action = panel->findUI("ButtonR1")) {
            action->setText(CText::Instance()->GetText(1185));
            action->setEvent(TE_CLICK, onBtnClick_MFButton, nullptr);
        }
    }
    // A missing panel leaves the prompts without a window: the chain still runs.
    m_panel = panel;
    m_iconSlot = panel ? panel->findUI("SkillGridNull1") : nullptr;
    m_nameText = panel ? panel->findUI("null1") : nullptr;
    return true;
}

void MFLevelPrompt::playerLevel()
{
    m_arrived = false;
    m_currentId = 0;
    m_recurringShown.clear();
    findPromptData();
    updateUI();
}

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

void MFLevelPrompt::nextPrompt()
{
    ++m_currentId;
    if (pick()) {
        m_hasCurrent = true;
        m_showPending = true;
        m_waiting = true;
    } else {
        m_showPending = false;
        --m_currentId;
    }
}

void MFLevelPrompt::showLevelPrompt(bool show, int)
{
    if (show) {
        updateUI();
        if (m_panel)
            CMainUIOpenCloseHandle::instance()->OpenUI(m_panel);
        m_showPending = false;
    } else {
        m_waiting = false;
        if (m_panel)
            CMainUIOpenCloseHandle::instance()->CloseUI(m_panel);
    }
}

void MFLevelPrompt::updateUI()
{
    if (!m_hasCurrent)
        return;
    if (m_iconSlot)
        m_iconSlot->setImageByFullPath(m_current.icon, false);
    if (m_nameText)
        m_nameText->setText(m_current.name);
}

void MFLevelPrompt::update(float dt)
{
    if (!m_inited)
        return;
    if (m_waiting) {
        m_waited += dt;
        if (m_waited >= kWaitSeconds) {
            m_waiting = false;
            m_waited = 0.f;
            m_showPending = true;
            nextPrompt();
        }
    }
    if (m_showPending && m_hasCurrent)
        showLevelPrompt(true, m_current.type);
}

void MFLevelPrompt::onAction()
{
    if (!m_hasCurrent)
        return;
    const int type = m_current.type;
    showLevelPrompt(false, type);
    switch (type) {
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
        m_waiting = true;
        break;
    case 10:
        break;
    default:
        // TODO: the flight of the icon to its HUD element; it arrives at once.
        m_arrived = true;
        nextPrompt();
        break;
    }
}

void MFLevelPrompt::onClose()
{
    if (!m_hasCurrent)
        return;
    showLevelPrompt(false, 1);
    if (m_current.type == 2)
        CGameMainUI::instance()->showMainShortBtnAnimation(eMainShortBtn_Welfare, true);
    if (m_current.type != 10)
        nextPrompt();
}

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
    m_showPending = false;
    m_hasCurrent = false;
    m_panel = m_iconSlot = m_nameText = nullptr;
    m_prompts.clear();
    m_pending.clear();
    m_recurringShown.clear();
}

void onBtnClick_MFButton(UI*, void*) { MFLevelPrompt::shareInstance()->onAction(); }

void onBtnClick_MFClose(UI*, void*) { MFLevelPrompt::shareInstance()->onClose(); }
