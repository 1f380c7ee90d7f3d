/*
 * Runs the acupoint window: it builds the three pages and the jewel select panel, switches between
 * them, and handles inlaying and removing jewels on the first page. Clicks arrive at free
 * functions that carry an index in the user pointer and forward it to the single instance. The
 * server's jewel list fills m_acupoints, from which the totals, level pictures and tip text are
 * redrawn, totals first. Inlaying and removing go through a question box, a request and an answer;
 * the answers show tips and refresh the panel, but do not touch m_acupoints.
 */
#include "gameui/acupoint/CAcupointUI.h"

#include "UI/PanelWindow.h"
#include "gameui/acupoint/AcupointParts.h"

#include <cstdint>
#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "protocol/pk_player_cultivation.h"

namespace {

constexpr const char* kSheet = "Origin/AcupointImage.png";
const eng::Color3B kYellow{255, 255, 0};
const eng::Color3B kRed{255, 0, 0};
const eng::Color3B kGrey{130, 130, 130};

// What the icons of one colour share: the idle animation, the file name pattern that takes the
// jewel level, and the text id of the hint for an acupoint without a level record. colourGroup
// gives the index into kGroups.
struct ColourGroup {
    int idleAnim;
    const char* picture;
    int hint;
};
constexpr ColourGroup kGroups[4] = {{14, "PointLiveRed%d.png", 1373},
                                    {11, "PointLiveBlue%d.png", 1374},
                                    {12, "PointLiveGreen%d.png", 1375},
                                    {13, "PointLiveColor%d.png", 1376}};

using namespace acupoint;

// A macro and not a function, so that the file, function and line passed on are those of the
// lookup itself.
#define REQUIRED(parent, name) required(parent, name, __FILE__, __func__, __LINE__)

// The property lines of a level record, each on a new line.
void addPropertyLines(std::string& out, const AcupointLevelData& r, const eng::Color3B& colour)
{
    // Each row is type, percentage part, value. A part of 0 gives no line, so a record with one
    // property does not leave blank ones.
    const int parts[2][3] = {{r.p1_type, r.p1_fix, r.p1_value}, {r.p2_type, r.p2_fix, r.p2_value}};
    for (const auto& p : parts) {
        if (p[2] != 0)
            UIText::addStrItemToString(out, playerinfo::bonusLine(p[0], p[2]), colour, true);
        if (p[1] != 0)
            UIText::addStrItemToString(out, playerinfo::fixLine(p[0], p[1]), colour, true);
    }
    if (!r.skillinfo.empty())
        UIText::addStrItemToString(out, r.skillinfo, colour, true);
}

}  // namespace

CAcupointUI* CAcupointUI::instance() { return initOnce(Singleton<CAcupointUI>::instance()); }

// Each camp has its own run of 13 ids, starting at 14, 27 and 40 for camps 1 to 3 and at 1 for any
// other value. Camp 2 with index 4 gives 31. An index of 13 or more would run into the ids of the
// next camp.
int CAcupointUI::acupointIdOf(int camp, int index)
{
    const int base = camp == 1 ? 14 : camp == 2 ? 27 : camp == 3 ? 40 : 1;
    return base + index;
}

// The first nine icons repeat three colours, and those from 9 on share the fourth: index 4 gives
// group 1, index 9 gives group 3.
int CAcupointUI::colourGroup(int index) { return index >= 9 ? 3 : index % 3; }

// Builds all widgets and wires their clicks. The icon and panel members are cleared first, because
// unInit resets only the frame, pages and tabs, and a second build would otherwise start with old
// pointers and with m_bIconsBound still set.
void CAcupointUI::init()
{
    m_bIconsBound = false;
    m_selectedIcon = -1;
    m_selectedPanelCell = -1;
    m_pIconSelect = m_pPanelSelect = m_pGemName = m_pSelectPanel = nullptr;
    for (int i = 0; i < kIcons; ++i) {
        m_pIcons[i] = m_pLevelPics[i] = nullptr;
        m_iconIds[i] = 0;
    }
    for (int i = 0; i < kPanelCells; ++i) {
        m_pPanelCells[i] = m_pPanelIcons[i] = m_pPanelLocks[i] = nullptr;
        m_panelBagCells[i] = 0;
    }
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_cultivation.bui", "NPCCover1");
    ImageCenter::instance().LoadResource(kSheet);
    UI* frame = loadPanelWindow("PointLife.ui");
    m_pFrame = frame;
    if (!frame)
        return;
    // This hook drives the compose timers: AcupointUIUpdate passes the elapsed time on to
    // OnUpdate.
    frame->setUpdateFunc(AcupointUIUpdate);
    for (int page = 0; page < 3; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "Button%d", page + 1);
        m_pTabs[page] = REQUIRED(frame, name);
        onClick(m_pTabs[page], OnAcupointPageBtnUP, indexPointer(page));
    }
    onClick(REQUIRED(frame, "CloseButton1"), OnAcupointCloseBtnUP);
    const Language language = GetCurrentLanguage();
    // In these languages only the tab of the digging page is hidden; the page itself is still
    // loaded and built below.
    if (m_pTabs[2] && (language == LT_CHT || language == LT_KOR || language == LT_WQN))
        m_pTabs[2]->setVisible(false);

    const char* pages[3] = {"PointLife_ChiMing.ui", "PointLife_LianMing.ui", "PointLife_TanBao.ui"};
    for (int page = 0; page < 3; ++page)
        m_pPages[page] = frame->loadChild(pages[page]);
    if (UI* inlay = m_pPages[0]) {
        m_pIconSelect = REQUIRED(inlay, "ItemSelect1");
        if (m_pIconSelect)
            m_pIconSelect->setIgnoreTouch(true);
        for (int i = 0; i < kIcons; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "pointBack%d", i + 1);
            m_pIcons[i] = REQUIRED(inlay, name);
        }
        // Needs the icons looked up just above. If there is no hero yet it does nothing, and Open
        // tries again.
        bindIcons();
        onClick(REQUIRED(inlay, "Button1"), OnAcupointPutUPBtnUP);
        onClick(REQUIRED(inlay, "Button2"), OnAcupointPutDownBtnUP);
    }

    // Both builders read m_pPages, so they have to come after the pages are loaded.
    buildComposePage();
    buildDiggingPage();

    // The select panel is a window of its own, which is why OpenSelectUI and CloseSelectUI handle
    // it apart from the main frame.
    UI* panel = loadPanelWindow("GemList.ui", {.monopolize = false});
    m_pSelectPanel = panel;
    if (panel) {
        m_pPanelSelect = REQUIRED(panel, "ItemSelect1");
        if (m_pPanelSelect)
            m_pPanelSelect->setIgnoreTouch(true);
        m_pGemName = REQUIRED(panel, "GemName");
        onClick(REQUIRED(panel, "TipsClose1"), OnAcupointSelectUIClose);
        onClick(REQUIRED(panel, "Button2"), OnAcupointSelectInlayBtnUP);
        for (int n = 1; n <= kPanelCells; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "FrameBase%d", n);
            UI* cell = REQUIRED(panel, name);
            if (!cell)
                continue;
            m_pPanelCells[n - 1] = cell;
            cell->setEvent(TE_CLICK, OnAcupointSelectUISelect, indexPointer(n - 1));
            UI* icon = addCellIcon(cell, 62, true, &m_pPanelLocks[n - 1]);
            m_pPanelIcons[n - 1] = icon;
        }
    }
    buildProtectControls();
    m_bInit = true;
}

// Gives the icons their acupoint ids, which depend on the hero's camp and so have to wait for a
// hero. Both init and Open call it; the flag keeps a second call from adding the level pictures
// again.
void CAcupointUI::bindIcons()
{
    CPlayer* h = game::heroPlayer();
    if (m_bIconsBound || !h)
        return;
    m_bIconsBound = true;
    for (int i = 0; i < kIcons; ++i) {
        UI* icon = m_pIcons[i];
        if (!icon)
            continue;
        m_iconIds[i] = acupointIdOf(h->getCamp(), i);
        icon->setEvent(TE_CLICK, OnAcpointIconBackCheck, indexPointer(i));
        // An icon that is not an animation keeps its click and level picture and just goes without
        // the idle animation.
        if (auto* anim = dynamic_cast<QVUIAnimation*>(icon))
            anim->setAnimationInfo(0, 19, kGroups[colourGroup(i)].idleAnim, 1.f, -1, 0, 1);
        UI* picture = plainElement(64, 64);
        picture->setPosition(0.f, 0.f);
        // Stays hidden until UpdateJewelPage finds a jewel of level 1 or more for this acupoint.
        picture->setVisible(false);
        icon->addChild(picture);
        m_pLevelPics[i] = picture;
    }
}

// Releases the image sheet loaded by init and drops the pointers to frame, pages and tabs, so that
// later calls testing them find null and do nothing.
void CAcupointUI::unInit()
{
    ImageCenter::instance().UnLoadResource(kSheet);
    m_bInit = false;
    m_pFrame = nullptr;
    for (UI*& p : m_pPages)
        p = nullptr;
    for (UI*& t : m_pTabs)
        t = nullptr;
}

void CAcupointUI::Open()
{
    // Has to run before SwitchPage, which draws the jewel page by the acupoint ids set here.
    bindIcons();
    SwitchPage(0);
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pFrame);
}

// The item tip and the select panel are separate from the frame and would stay on screen if they
// were not closed here too.
void CAcupointUI::Close()
{
    CMainUIOpenCloseHandle::instance()->CloseUI(m_pFrame);
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    CloseSelectUI();
}

void CAcupointUI::SwitchPage(int page)
{
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    for (int i = 0; i < 3; ++i)
        if (m_pTabs[i])
            m_pTabs[i]->setSelected(i == page);
    // An index out of range still closes the tip and unselects all the tabs, but leaves the
    // visible page as it is.
    if (page < 0 || page > 2)
        return;
    for (int i = 0; i < 3; ++i)
        if (m_pPages[i])
            m_pPages[i]->setVisible(i == page);
    if (page == 0) {
        // While this flag is set, OnGS2U_DiamondDetail stores new data without redrawing the jewel
        // page.
        m_bComposePage = false;
        // Cleared before UpdateJewelPage, whose call to OnIconCheck then gets -1 and returns at
        // once, so the tip list stays empty until an icon is clicked.
        m_selectedIcon = -1;
        if (m_pIconSelect)
            m_pIconSelect->setVisible(false);
        m_tipText.clear();
        if (m_pPages[0])
            if (UI* list = m_pPages[0]->findUI("FrameList2"))
                list->removeAllChildren();
        UpdateJewelPage();
    } else if (page == 1) {
        // Stops countdowns left from an earlier compose, which could otherwise empty the slots
        // after the player has placed new jewels.
        m_composeTimer = m_resetTimer = -1.f;
        m_bComposePage = true;
        ResutComposePage();
        UpdateComposePage();
        CloseSelectUI();
    } else {
        showDiggingPage();
    }
}

// Gives 0 while no icon is selected; acupointIdOf starts at 1, so 0 never names an acupoint.
int CAcupointUI::selectedAcupointId() const
{
    return m_selectedIcon >= 0 && m_selectedIcon < kIcons ? m_iconIds[m_selectedIcon] : 0;
}

void CAcupointUI::UpdateJewelPage()
{
    // Comes first because OnIconCheck compares m_totalLevel with the level that the acupoint asks
    // for.
    calculatePropetry();
    OnIconCheck(m_selectedIcon);
    for (int i = 0; i < kIcons; ++i) {
        UI* picture = m_pLevelPics[i];
        if (!picture)
            continue;
        auto it = m_acupoints.find(m_iconIds[i]);
        const int level = it == m_acupoints.end() ? 0 : it->second.level;
        // An acupoint without a jewel counts as level 0, and an earlier picture is hidden, so a
        // removed jewel disappears.
        if (level < 1) {
            picture->setVisible(false);
            continue;
        }
        picture->setVisible(true);
        char name[64];
        // Icon 4 is in group 1, so level 3 gives "PointLiveBlue3.png", looked up under "Origin/".
        std::snprintf(name, sizeof name, kGroups[colourGroup(i)].picture, level);
        const std::string path = std::string("Origin/") + name;
        ImageCenter::instance().LoadResource(path.c_str());
        picture->setImage(path, true);
        UI* icon = m_pIcons[i];
        // Centred only after the image is set, since the size is read from the picture. An icon of
        // 80 by 80 with a picture of 64 by 64 gives x = 8 and y = 8 + 5 = 13.
        picture->setPosition(float((icon->getWidth() - picture->getWidth()) / 2),
                             float((icon->getHeight() - picture->getHeight()) / 2 + 5));
    }
}

// Selects an icon and rebuilds its tip text. UpdateJewelPage also calls it with the current
// selection to refresh the text after new data, and an index of -1 ends here without effect.
void CAcupointUI::OnIconCheck(int index)
{
    if (index < 0 || index >= kIcons || !m_pIcons[index])
        return;
    const int id = m_iconIds[index];
    auto it = m_acupoints.find(id);
    const int level = it == m_acupoints.end() ? 0 : it->second.level;
    if (m_pIconSelect) {
        const eng::Point at = m_pIcons[index]->getPosition();
        m_pIconSelect->setPosition(at.x - 7.f, at.y - 5.f);
        m_pIconSelect->setVisible(true);
    }
    m_selectedIcon = index;
    // An open panel lists the jewels of one acupoint, so it has to be refilled for the new one.
    if (m_pSelectPanel && m_pSelectPanel->isVisible())
        UpdateSelectUI(id);
    auto* list = m_pPages[0] ? dynamic_cast<UIScrollView*>(m_pPages[0]->findUI("FrameList2")) : nullptr;
    if (!list)
        return;
    list->SetScrollType(4);
    list->removeAllChildren();
    std::string out;
    const CAcupointCfg* cfg = CAcupointCfg::instance();
    if (const AcupointData* data = cfg->getAcupointData(id)) {
        UIText::addStrItemToString(out, data->name, kYellow, false);
        // No record for the current level, as for an acupoint without a jewel if the table has no
        // level 0, adds the hint with the text of the icon's colour group.
        if (!cfg->getAcupointLevelDataByLevel(id, level)) {
            const std::string hint = checkedFormat("(%s%s)", text(1377), text(kGroups[colourGroup(index)].hint));
            UIText::addStrItemToString(out, hint, kRed, false);
        }
        if (data->level != 0) {
            const std::string need = checkedFormat("%s %d", text(1396), data->level);
            // Grey while the total of all inlaid levels is below the needed one, yellow from
            // equality on.
            UIText::addStrItemToString(out, need, m_totalLevel < data->level ? kGrey : kYellow, true);
        }
    }
    char line[256];
    if (const AcupointLevelData* now = cfg->getAcupointLevelDataByLevel(id, level)) {
        checkedFormatTo(line, sizeof line, text(1362).c_str(), level);
        UIText::addStrItemToString(out, line, kYellow, true);
        addPropertyLines(out, *now, kYellow);
    }
    // The next level is shown in grey as a preview. At level 0 this is level 1; at the highest
    // level there is no record, so the part is left out.
    if (const AcupointLevelData* next = cfg->getAcupointLevelDataByLevel(id, level + 1)) {
        checkedFormatTo(line, sizeof line, text(1363).c_str(), level + 1);
        UIText::addStrItemToString(out, line, kGrey, true);
        addPropertyLines(out, *next, kGrey);
    }
    m_tipText = out;
    UIText* label = UIText::initUITextWithString(out, 0.f, eng::Size(float(list->getWidth() - 10), 0.f), 18, true);
    // Sets the label 5 below the top of the list: a list 300 high and a label 120 high give y =
    // 175.
    label->setPosition(5.f, float(list->getHeight() - label->getHeight() - 5));
    list->addChild(label);
}

// Rebuilds the totals from nothing, so repeated calls do not add up. A jewel whose level has no
// record adds neither to the properties nor to the total level.
void CAcupointUI::calculatePropetry()
{
    m_property.clear();
    m_totalLevel = 0;
    for (const auto& [id, jewel] : m_acupoints) {
        const AcupointLevelData* r = CAcupointCfg::instance()->getAcupointLevelDataByLevel(id, jewel.level);
        if (!r)
            continue;
        m_totalLevel += jewel.level;
        const int parts[2][3] = {{r->p1_type, r->p1_fix, r->p1_value}, {r->p2_type, r->p2_fix, r->p2_value}};
        for (const auto& p : parts) {
            // Properties of the same type merge, also when both come from one record: values 10
            // and 20 of one type end as a single line with 30.
            auto it = m_property.find(p[0]);
            if (it == m_property.end()) {
                m_property[p[0]] = PlayerAcpointPropetry{p[0], p[1], p[2]};
            } else {
                it->second.fix += p[1];
                it->second.value += p[2];
            }
        }
    }
    UpdateAllPropetryUI();
}

void CAcupointUI::UpdateAllPropetryUI()
{
    auto* list = m_pPages[0] ? dynamic_cast<UIScrollView*>(m_pPages[0]->findUI("FrameList3")) : nullptr;
    if (!list)
        return;
    list->SetScrollType(4);
    list->removeAllChildren();
    list->resetStartPos();
    if (UI* all = m_pPages[0]->findUI("allLevel")) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", m_totalLevel);
        all->setText(number);
    }
    std::string out;
    for (const auto& [type, p] : m_property) {
        // Totals of 0 are skipped; an unused property part can leave such an entry in the map.
        if (p.value != 0)
            UIText::addStrItemToString(out, playerinfo::bonusLine(type, p.value), kYellow, true);
        if (p.fix != 0)
            UIText::addStrItemToString(out, playerinfo::fixLine(type, p.fix), kYellow, true);
    }
    UIText* label = UIText::initUITextWithString(out, 0.f, eng::Size(0.f, 0.f), 18, true);
    label->setPosition(5.f, float(list->getHeight() - label->getHeight() - 5));
    list->addChild(label);
}

void CAcupointUI::OnPutUPBtnCheck()
{
    if (m_selectedIcon < 0) {
        game::showTextTip(1350);
        return;
    }
    OpenSelectUI(selectedAcupointId());
}

void CAcupointUI::OnPutDownBtnCheck()
{
    if (m_selectedIcon < 0) {
        game::showTextTip(1350);
        return;
    }
    // The acupoint id goes along with the box, so a yes removes the jewel asked about even if
    // another icon is selected meanwhile.
    MessageBoxUI::UIMessageBox(text(36), text(1358), 3, PutDownAcupointAsk, nullptr,
                               indexPointer(selectedAcupointId()));
}

void CAcupointUI::OpenSelectUI(int acupointId)
{
    if (!m_pSelectPanel)
        return;
    if (m_pPanelSelect)
        m_pPanelSelect->setVisible(false);
    // Cleared before UpdateSelectUI, which would otherwise bring back the name for the cell
    // selected when the panel was last used.
    m_selectedPanelCell = -1;
    if (m_pGemName)
        m_pGemName->setText("");
    UpdateSelectUI(acupointId);
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pSelectPanel);
}

void CAcupointUI::CloseSelectUI() { CMainUIOpenCloseHandle::instance()->CloseUI(m_pSelectPanel); }

void CAcupointUI::UpdateSelectUI(int acupointId)
{
    // Offers only jewels that give some level of this acupoint; the same lookup later supplies the
    // level named in the inlay question.
    fillBagCells(kPanelCells, m_pPanelIcons, m_pPanelLocks, m_panelBagCells, [acupointId](const ItemData& data) {
        return data.itemType == kJewelItemType &&
               CAcupointCfg::instance()->getAcupointLevelDataByItem(acupointId, data.id) != nullptr;
    });
    // After a refill the selected cell may hold another jewel or none, so its name is read again.
    if (m_selectedPanelCell >= 0 && m_selectedPanelCell < kPanelCells) {
        if (m_pPanelSelect && m_pPanelCells[m_selectedPanelCell]) {
            const eng::Point at = m_pPanelCells[m_selectedPanelCell]->getPosition();
            m_pPanelSelect->setPosition(at.x - 4.f, at.y - 4.f);
        }
        showPanelName(m_selectedPanelCell);
    }
}

ClientItem* CAcupointUI::panelItem(int cell) const
{
    return cell >= 0 && cell < kPanelCells ? bagItem(m_panelBagCells[cell]) : nullptr;
}

void CAcupointUI::showPanelName(int cell)
{
    if (m_pGemName)
        m_pGemName->setText(colouredName(panelItem(cell)));
}

// The first click on a cell selects it, the second opens the tip of its jewel, and a move to
// another cell closes that tip.
void CAcupointUI::OnSelectSelect(int cell)
{
    if (cell < 0 || cell >= kPanelCells || !m_pPanelCells[cell])
        return;
    if (m_pPanelSelect) {
        const eng::Point at = m_pPanelCells[cell]->getPosition();
        m_pPanelSelect->setPosition(at.x - 4.f, at.y - 4.f);
        m_pPanelSelect->setVisible(true);
    }
    ClientItem* item = panelItem(cell);
    if (cell == m_selectedPanelCell && item) {
        UI* frame = m_pPanelCells[cell];
        ItemTipsUI::instance()->setSelectedCell(
            item->getServerItem().item_data_id,
            eng::Rect(frame->getRealPos(), eng::Size(float(frame->getWidth()), float(frame->getHeight()))));
    } else if (cell != m_selectedPanelCell) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
    }
    showPanelName(cell);
    m_selectedPanelCell = cell;
}

// Only asks; nothing is sent before InlayAcupointAsk gets a yes and calls OnInlayRequest.
void CAcupointUI::OnInlayBtnUP()
{
    if (m_selectedPanelCell < 0) {
        game::showTextTip(190);
        return;
    }
    if (m_selectedIcon < 0) {
        game::showTextTip(1350);
        return;
    }
    ClientItem* item = panelItem(m_selectedPanelCell);
    if (!item) {
        game::showTextTip(190);
        return;
    }
    const int id = selectedAcupointId();
    const int itemId = item->getServerItem().item_data_id;
    const AcupointData* point = CAcupointCfg::instance()->getAcupointData(id);
    const AcupointLevelData* level = CAcupointCfg::instance()->getAcupointLevelDataByItem(id, itemId);
    // Both records are needed to word the question, so without them no box opens.
    if (!point || !level)
        return;
    const std::string question = checkedFormat(text(1351).c_str(), itemId, point->name, level->level);
    MessageBoxUI::UIMessageBox(text(36), question, 3, InlayAcupointAsk, nullptr, nullptr);
}

// Repeats the checks of OnInlayBtnUP, because the box carries no data: cell, icon and bag are read
// again now and may have changed while the question was open.
void CAcupointUI::OnInlayRequest()
{
    if (m_selectedPanelCell < 0) {
        game::showTextTip(190);
        return;
    }
    if (m_selectedIcon < 0) {
        game::showTextTip(1350);
        return;
    }
    ClientItem* item = panelItem(m_selectedPanelCell);
    if (!item)
        return;
    pk::U2GS_EquipDiamond request{};
    request.slot = int8_t(selectedAcupointId());
    request.itemId = item->getServerItem().id;
    request.Send();
}

void CAcupointUI::OnGS2U_DiamondDetail(pk::GS2U_DiamondDetail* msg)
{
    if (!msg)
        return;
    // The message replaces the whole list, so an acupoint it does not name counts as empty from
    // here on.
    m_acupoints.clear();
    for (const pk::diamondSlot& s : msg->gems)
        m_acupoints[s.slot] = PlayerAcupointData{s.slot, s.gem};
    // A hidden window needs no drawing; switching to the first page redraws it from the stored
    // data.
    if (m_pFrame && m_pFrame->isVisible() && !m_bComposePage)
        UpdateJewelPage();
}

void CAcupointUI::OnGS2U_EquipDiamondAck(pk::GS2U_EquipDiamondAck* msg)
{
    if (!msg)
        return;
    if (msg->result == 1) {
        game::showTextTip(1337);
        CloseSelectUI();
    } else if (msg->result >= -8 && msg->result <= -1) {
        // Codes -1 to -8 map to texts 1338 to 1345 by subtraction: -3 gives 1337 + 3 = 1340. The
        // range check keeps other codes from reaching unrelated texts.
        game::showTextTip(1337 - msg->result);
    }
}

void CAcupointUI::OnGS2U_UnEquipDiamondAck(pk::GS2U_UnEquipDiamondAck* msg)
{
    if (!msg)
        return;
    if (msg->result == 1) {
        game::showTextTip(1333);
        // The bag may have changed with the removal, so an open panel is filled again for the
        // selected acupoint.
        if (m_pSelectPanel && m_pSelectPanel->isVisible() && m_selectedIcon >= 0)
            UpdateSelectUI(selectedAcupointId());
    } else if (msg->result >= -3 && msg->result <= -1) {
        // Same scheme as for inlaying: -1 to -3 give texts 1334 to 1336.
        game::showTextTip(1333 - msg->result);
    }
}

void OnAcupointPageBtnUP(UI*, void* page) { CAcupointUI::instance()->SwitchPage(pointerIndex(page)); }
void OnAcupointCloseBtnUP(UI*, void*) { CAcupointUI::instance()->Close(); }
void OnAcpointIconBackCheck(UI*, void* index) { CAcupointUI::instance()->OnIconCheck(pointerIndex(index)); }
void OnAcupointPutUPBtnUP(UI*, void*) { CAcupointUI::instance()->OnPutUPBtnCheck(); }
void OnAcupointPutDownBtnUP(UI*, void*) { CAcupointUI::instance()->OnPutDownBtnCheck(); }
void OnAcupointSelectUISelect(UI*, void* index)
{
    const int cell = pointerIndex(index);
    if (cell < CAcupointUI::kPanelCells)
        CAcupointUI::instance()->OnSelectSelect(cell);
}
void OnAcupointSelectUIClose(UI*, void*) { CAcupointUI::instance()->CloseSelectUI(); }
void OnAcupointSelectInlayBtnUP(UI*, void*) { CAcupointUI::instance()->OnInlayBtnUP(); }

bool AcupointUIUpdate(UI*, float dt)
{
    CAcupointUI::instance()->OnUpdate(dt);
    return false;
}

void PutDownAcupointAsk(enMSG answer, void*, void* acupointId)
{
    if (answer != MSG_YES)
        return;
    pk::U2GS_UnEquipDiamond request{};
    // The value is the acupoint id stored by OnPutDownBtnCheck, not an icon index.
    request.slot = int8_t(pointerIndex(acupointId));
    request.Send();
}

void InlayAcupointAsk(enMSG answer, void*, void*)
{
    if (answer == MSG_YES)
        CAcupointUI::instance()->OnInlayRequest();
}

namespace {

// Ties unInit to the leaving phase; no other code here calls it.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CAcupointUI::unInit", [] { CAcupointUI::instance()->unInit(); }),
};

}  // namespace
