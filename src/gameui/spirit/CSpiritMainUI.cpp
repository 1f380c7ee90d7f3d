/*
 * Runs a two-page window in which the player raises a spirit level or trains a soul level, drawn
 * from one cached server record and the CSpiriteCfg tables. The widgets are built on first use,
 * and each opening asks the server for the record; its reply fills m_record and redraws the loaded
 * pages. An upgrade button carries its request type in its tag, and the type is kept in
 * m_requestType so that the result handler knows which request it is answering. Pages load when
 * first shown, and the redraw methods return early until both page and record exist.
 */
#include "gameui/spirit/CSpiritMainUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/acupoint/AcupointParts.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/main/Target.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "gameui/spirit/CSoulCollectItem.h"
#include "gameui/spirit/CSpiritInfoUI.h"
#include "gameui/spirit/CSpiriteCfg.h"
#include "protocol/pk_player_cultivation.h"

namespace {

constexpr const char* kSource = "gameui/SpiritMainUI";
constexpr const char* kSheet = "Origin/GodBlack.png";
constexpr int kFontSize = 20;

// A missing part is reported through acupoint::assertBox but still returned as null, so init
// carries on with the remaining widgets.
UI* required(UI* parent, const char* name, int line)
{
    UI* ui = uiparts::part(parent, name);
    if (!ui)
        acupoint::assertBox(kSource, "init", line);
    return ui;
}

void onClick(UI* ui, void (*fun)(UI*, void*), void* data = nullptr) { acupoint::onClick(ui, fun, data); }

// Appends to a bounded column, cut at its end.
void append(char* column, const char* part)
{
    const size_t used = std::strlen(column);
    // One byte is kept for the terminator: at 511 characters the column is full and further parts
    // are dropped, while a part that fits in part is cut short.
    if (used + 1 < size_t(CSpiritMainUI::kColumnSize))
        std::snprintf(column + used, CSpiritMainUI::kColumnSize - used, "%s", part);
}

// The frame's child of that name, created as a text element when missing.
UI* column(UI* frame, const char* name, float widthShare, float xShare)
{
    // Redraws run many times on the same frame, so the element is looked up by name first and new
    // text replaces the old instead of stacking a second element on it.
    if (UI* found = frame->findUI(name))
        return found;
    UI* ui = UI::node();
    ui->setName(name);
    ui->setType(UI_TYPE_TEXT);
    // Both shares are fractions of the frame's width: a frame 200 wide with shares of 0.73 gives
    // an element 146 wide starting at x 146.
    ui->setWidth(int(float(frame->getWidth()) * widthShare));
    ui->setHeight(frame->getHeight());
    ui->setPosition(float(frame->getWidth()) * xShare, 0.f);
    ui->setIgnoreTouch(true);
    frame->addChild(ui);
    return ui;
}

void showLayer(UI* page, const SSoulData* soul)
{
    if (UI* layer = page->findUI("layer1")) {
        char line[320];
        // With no soul record the name is an empty string, which clears whatever the layer showed
        // before.
        std::snprintf(line, sizeof line, "<O=%d>%s</O>", 7, soul ? soul->getName().c_str() : "");
        layer->setText(line);
    }
}

float clampedRatio(int value, int full)
{
    // A full value of zero or less gives an empty bar and avoids the division. Otherwise 30 of 120
    // gives 0.25, and 150 of 100 is held at 1.
    if (full <= 0)
        return 0.f;
    return std::min(1.f, std::max(0.f, float(value) / float(full)));
}

}  // namespace

CSpiritMainUI* CSpiritMainUI::instance() { return &Singleton<CSpiritMainUI>::instance(); }

// Defined here, where CSoulCollectItem is a complete type; the header only declares that class,
// and the unique_ptr rows need the full type to be destroyed.
CSpiritMainUI::~CSpiritMainUI() = default;

// Does nothing once a root exists. If the window fails to load, m_pRoot stays null and the next
// open tries again.
void CSpiritMainUI::init()
{
    if (m_pRoot)
        return;
    UI* root = loadPanelWindow("God.ui");
    if (!root)
        return;
    // The root must be stored before setPage runs, because loadPage gives up without it.
    m_pRoot = root;
    m_pClose = required(root, "CloseButton1", 108);
    onClick(m_pClose, s_onBtn_CloseButton1_Click, this);
    m_pPageButton1 = required(root, "PageButton1", 116);
    onClick(m_pPageButton1, s_onBtn_PageButton1_Click, this);
    m_pPageButton2 = required(root, "PageButton2", 124);
    onClick(m_pPageButton2, s_onBtn_PageButton2_Click, this);
    setPage(0);
}

// Forgets the widget pointers without destroying the widgets here, and drops the soul rows.
// m_record is kept, so a later init can draw from it before a new reply arrives.
void CSpiritMainUI::uninit()
{
    m_pRoot = m_pClose = m_pPageButton1 = m_pPageButton2 = nullptr;
    m_pPages[0] = m_pPages[1] = nullptr;
    // Back to -1, or setPage(0) in the next init would take page 0 as already shown and return
    // without loading it.
    m_curPage = -1;
    m_requestType = -1;
    clearCollects();
    CSpiritInfoUI::instance()->uninit();
    CSpiritUpdateInfoUI::instance()->uninit();
}

void CSpiritMainUI::open()
{
    ImageCenter::instance().LoadResource(kSheet);
    if (!m_pRoot)
        init();
    // An already visible window is left as it is, and no second request goes to the server.
    if (!m_pRoot || m_pRoot->isVisible())
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
    send_GetPlayerSpirit();
}

void CSpiritMainUI::close()
{
    ImageCenter::instance().UnLoadResource(kSheet);
    if (m_pRoot && m_pRoot->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
    // The two information windows and the bazaar window are closed even when the main window was
    // not visible.
    CSpiritInfoUI::instance()->close();
    CSpiritUpdateInfoUI::instance()->close();
    CBazzarItem::instance()->Close();
}

// Hides the old page, then loads the new one if it has no root yet and shows it. Any index but 0
// or 1 is ignored, which also keeps the m_pPages accesses in range.
void CSpiritMainUI::setPage(int page)
{
    if ((page != 0 && page != 1) || page == m_curPage)
        return;
    if ((m_curPage == 0 || m_curPage == 1) && m_pPages[m_curPage])
        m_pPages[m_curPage]->setVisible(false);
    m_curPage = page;
    if (!m_pRoot || !m_pPages[page])
        loadPage(page);
    if (m_pRoot && m_pPages[page])
        m_pPages[page]->setVisible(true);
}

void CSpiritMainUI::loadPage(int page)
{
    if (!m_pRoot)
        return;
    if (page == 0) {
        UI* root = m_pRoot->loadChild("GodSecret.ui");
        // Stored before the update call below, since updateSpiriteUI finds its page through
        // m_pPages. Page 1 follows the same order.
        m_pPages[0] = root;
        if (!root)
            return;
        // The width is measured before updateSpiriteUI, because resetSoulList at the end of that
        // call multiplies it by the collected share to clip the bar.
        if (UI* bar = root->findUI("ExpNow1"))
            m_barWidth = bar->getWidth();
        updateSpiriteUI();
        if (UI* promote = root->findUI("Button21")) {
            // The tag is the request type that onBtnSpiritUpgrade reads back: 0 here, 1 and 2 for
            // the two training buttons on page 1.
            promote->setTag(0);
            onClick(promote, onBtnSpiritUpgrade);
        }
        onClick(root->findUI("Button22"), onBtnOpenSpiritInstr);
    } else if (page == 1) {
        UI* root = m_pRoot->loadChild("GodTraining.ui");
        m_pPages[1] = root;
        if (!root)
            return;
        updateSoulUI();
        if (UI* train = root->findUI("Button3")) {
            train->setTag(1);
            onClick(train, onBtnSpiritUpgrade);
        }
        if (UI* train = root->findUI("Button2")) {
            train->setTag(2);
            onClick(train, onBtnSpiritUpgrade);
        }
        onClick(root->findUI("Button1"), onBtnOpenTrainingInfo);
    }
}

// With force both pages are redrawn, the hidden one included, so that switching pages needs no
// redraw. A page that was not loaded yet is skipped by its own update method.
void CSpiritMainUI::updateUI(bool force)
{
    if (force || m_curPage == 0)
        updateSpiriteUI();
    if (force || m_curPage == 1)
        updateSoulUI();
}

// Picks the soul record's multiplier for a property type. A null soul or a type without a
// multiplier gives 0, which getAttrs takes as a sign to leave the row out.
float CSpiritMainUI::soulFactor(const SSoulData* soul, int type)
{
    if (!soul)
        return 0.f;
    int multiplier = 0;
    switch (type) {
    case 0: multiplier = soul->AtkPower_Factor; break;
    case 1: multiplier = soul->DefClass_Factor; break;
    case 7: multiplier = soul->MaxHP_Factor; break;
    case 22: multiplier = soul->CriDam_Factor; break;
    case 37: multiplier = soul->MoveSpeed_Factor; break;
    case 46: multiplier = soul->PenetrateRate_Factor; break;
    case 49: multiplier = soul->ALLRes_Factor; break;
    default: return 0.f;
    }
    // Multipliers count in ten-thousandths with 10000 as neutral: 12000 gives a bonus of 0.2 and
    // 10000 gives 0.
    return float(multiplier) / 10000.f - 1.f;
}

// Writes one attribute's name and value into two kColumnSize buffers. When value and fix are both
// 0 neither buffer is written, so the caller has to empty them first. When both are set, the fix
// text replaces the value text.
void CSpiritMainUI::getDescription(int type, int fix, int value, float factor, char* name, char* text, bool isSpirit,
                                   bool isNext)
{
    const int style = isNext ? 4 : 3;
    // The small addition keeps float error from pulling a half down when printed to one decimal: a
    // factor of 0.0025 becomes 0.251 percent and prints as 0.3.
    const float percent = (factor + 0.00001f) * 100.f;
    auto writeName = [&] {
        if (isNext)
            std::snprintf(name, kColumnSize, "->");
        else
            std::snprintf(name, kColumnSize, "%s", ::text(type + 447).c_str());
    };
    // Spirit values are hundredths of a percent for rate types, so 250 prints as +2.50%, and plain
    // numbers otherwise, printing as +250. Soul rows print the factor and use value only to see
    // whether the slot is filled.
    if (value != 0) {
        writeName();
        if (!isSpirit)
            std::snprintf(text, kColumnSize, "<O=%d>+%0.1f%%</O>", style, double(percent));
        else if (playerinfo::isRateType(type))
            std::snprintf(text, kColumnSize, "<O=%d>+%0.2f%%</O>", style, double(value) / 100.0);
        else
            std::snprintf(text, kColumnSize, "<O=%d>+%d</O>", style, value);
    }
    // For the spirit a fix is always a percentage in hundredths, so 150 prints as +1.50%, whatever
    // the attribute type.
    if (fix != 0) {
        writeName();
        if (isSpirit)
            std::snprintf(text, kColumnSize, "<O=%d>+%0.2f%%</O>", style, double(fix) / 100.0);
        else
            std::snprintf(text, kColumnSize, "<O=%d>+%0.1f%%</O>", style, double(percent));
    }
}

// Builds the names and values as two parallel texts, one line per shown slot in each, so that the
// two columns line up side by side. In spirit mode the soul record has no effect on the result.
void CSpiritMainUI::getAttrs(const SSpiritData* spirit, const SSoulData* soul, char* names, char* values, bool isSpirit,
                             bool isNext)
{
    // On this and the camp check below the output buffers are left untouched, so callers pass them
    // in already emptied. A null spirit is normal here: it is what the next level lookup gives at
    // the top level.
    if (!spirit || !names || !values)
        return;
    CPlayer* h = game::heroPlayer();
    // Without a hero the attributes of camp 0 are shown. The camp indexes the record's arrays,
    // hence the range check.
    const int camp = h ? h->getCamp() : 0;
    if (camp < 0 || camp >= SSpiritData::kCamps)
        return;
    char nameColumn[kColumnSize] = "<L>";
    char valueColumn[kColumnSize] = "<L>";
    for (int slot = 0; slot < SSpiritData::kSlots; ++slot) {
        const int type = spirit->Atttype[camp][slot];
        const int fix = spirit->Attfix[camp][slot];
        const int value = spirit->Attalue[camp][slot];
        const float factor = soul && !isSpirit ? soulFactor(soul, type) : 0.f;
        // A soul row without a bonus is skipped whole; the tolerance stands in for comparing a
        // float with exactly 0.
        if (!isSpirit && std::fabs(factor) <= 0.000001f)
            continue;
        char name[kColumnSize] = "";
        char valueText[kColumnSize] = "";
        getDescription(type, fix, value, factor, name, valueText, isSpirit, isNext);
        // Only the names of the current soul level are wrapped in texts 1740 and 1741; spirit
        // names and the arrows of the next level stay bare.
        const bool marked = !isSpirit && !isNext;
        append(nameColumn, " ");
        if (marked)
            append(nameColumn, text(1740).c_str());
        append(nameColumn, name);
        if (marked)
            append(nameColumn, text(1741).c_str());
        append(nameColumn, "<L>");
        append(valueColumn, valueText);
        append(valueColumn, " ");
        append(valueColumn, "<L>");
    }
    std::snprintf(names, kColumnSize, "%s", nameColumn);
    std::snprintf(values, kColumnSize, "%s", valueColumn);
}

// Redraws page 0: the current level's title and attributes, the next level's beside them, the
// material cell and the soul list. Called before the first server reply, it does nothing.
void CSpiritMainUI::updateSpiriteUI()
{
    UI* page = m_pRoot.live(m_pPages[0]);
    if (!page || !m_record)
        return;
    CSpiriteCfg* cfg = CSpiriteCfg::instance();
    const SSpiritData* spirit = cfg->getSpiriteData(m_record->spiritLevel);
    const SSoulData* soul = cfg->getSoulData(m_record->soulLevel);
    if (UI* title = page->findUI("title1"))
        title->setText(spirit ? spirit->Title : std::string());
    showLayer(page, soul);
    if (UI* frame = page->findUI("FrameList2")) {
        char names[kColumnSize] = "";
        char values[kColumnSize] = "";
        getAttrs(spirit, soul, names, values, true, false);
        frame->setText(names, 0, 18);
        column(frame, "vals", 0.7f, 0.f)->setText(values, kFontSize, 20);
        char nextNames[kColumnSize] = "";
        char nextValues[kColumnSize] = "";
        // At the top level there is no next record, so both buffers stay empty and the two added
        // columns are cleared.
        getAttrs(cfg->getNextLevelSpiriteData(m_record->spiritLevel), soul, nextNames, nextValues, true, true);
        column(frame, "attr_add", 0.73f, 0.73f)->setText(nextNames, kFontSize, 18);
        column(frame, "val_add", 0.8f, 0.8f)->setText(nextValues, kFontSize, 18);
    }
    if (UI* cell = page->findUI("SkillGridNull1"); cell && spirit)
        fillMaterialCell(cell, kPromoteItem, spirit->material);
    resetSoulList();
}

void CSpiritMainUI::setBlessingBar(UI* page)
{
    const SSoulData* soul = m_record ? CSpiriteCfg::instance()->getSoulData(m_record->soulLevel) : nullptr;
    UI* bar = uiparts::part(page, "ExpNow1");
    // A soul implies a record, since it is looked up only when m_record is set, so reading the
    // blessing needs no check of its own.
    if (bar && soul)
        bar->setScaleX(clampedRatio(m_record->blessing, soul->Blessing_max));
}

// Redraws page 1. The attributes come from the spirit level's slots, with the soul level deciding
// which appear and how large the bonus is, so this page depends on both levels.
void CSpiritMainUI::updateSoulUI()
{
    UI* page = m_pRoot.live(m_pPages[1]);
    if (!page || !m_record)
        return;
    CSpiriteCfg* cfg = CSpiriteCfg::instance();
    const SSpiritData* spirit = cfg->getSpiriteData(m_record->spiritLevel);
    const SSoulData* soul = cfg->getSoulData(m_record->soulLevel);
    const SSoulData* next = cfg->getNextLevelSoulData(m_record->soulLevel);
    showLayer(page, soul);
    if (UI* frame = page->findUI("FrameList2")) {
        char names[kColumnSize] = "";
        char values[kColumnSize] = "";
        if (soul)
            getAttrs(spirit, soul, names, values, false, false);
        frame->setText(names, 0, 18);
        column(frame, "vals", 0.7f, 0.f)->setText(values, kFontSize, 20);
        char nextNames[kColumnSize] = "";
        char nextValues[kColumnSize] = "";
        // The same spirit record is paired with the next soul level, so the difference between the
        // columns comes from the soul level alone.
        if (next)
            getAttrs(spirit, next, nextNames, nextValues, false, true);
        column(frame, "add_attr", 0.73f, 0.73f)->setText(nextNames, kFontSize, 18);
        column(frame, "add_vals", 0.8f, 0.8f)->setText(nextValues, kFontSize, 18);
    }
    const int material = soul ? soul->material : 0;
    if (UI* cost = page->findUI("null11")) {
        char line[320];
        std::snprintf(line, sizeof line, "%d%s", material, text(1745).c_str());
        cost->setText(line);
    }
    if (UI* cell = page->findUI("SkillGridNull1"))
        fillMaterialCell(cell, kTrainItem, material);
    if (UI* chance = page->findUI("null12")) {
        char line[32];
        // The chance is stored in hundredths of a percent and the integer division drops the rest:
        // 2550 shows as 25%.
        std::snprintf(line, sizeof line, "%d%%", soul ? soul->chance / 100 : 0);
        chance->setText(line, 0, 34);
    }
    setBlessingBar(page);
}

// Fills a cell with an item's icon, quality frame and count. Frame and label are created on the
// first call and reused later, so repeated redraws add no children. An unknown item leaves the
// cell as it was.
void CSpiritMainUI::fillMaterialCell(UI* cell, int itemId, int need)
{
    const ItemData* item = ItemCfg::instance()->findItemDataByID(itemId, "");
    if (!item)
        return;
    onClick(cell, onBtnSpiritMaterialTips);
    cell->setSubImage(1, "Icon/ItemIcon/" + item->iconPath);
    // The tag holds the item id for onBtnSpiritMaterialTips, which has nothing else to tell it
    // which item was clicked.
    cell->setTag(itemId);
    UI* quality = cell->findUI("qualityIcon");
    if (item->quality != 0) {
        if (!quality) {
            UIData record;
            record.m_strName = "qualityIcon";
            record.m_type = UI_TYPE_DRAWABLE;
            record.m_width = int16_t(cell->getWidth());
            record.m_height = int16_t(cell->getHeight());
            quality = record.createUI();
            quality->setAlign(UIAlignFlagsFromCode(4));
            quality->setPosition(0.f, 0.f);
            quality->setIgnoreTouch(true);
            cell->addChild(quality);
        }
        char path[48];
        std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", item->quality);
        quality->setImageByFullPath(path, false);
        quality->setVisible(true);
    } else if (quality) {
        // The frame is hidden rather than removed, ready for a later item that has a quality.
        quality->setVisible(false);
    }
    // The label is found by its tag, not by a name. The cast also accepts a null child, so a
    // missing label leads to the creation below.
    auto* label = dynamic_cast<UI*>(cell->getChildByTag(kCountTag));
    if (!label) {
        UIData record;
        record.m_type = UI_TYPE_TEXT;
        record.m_width = int16_t(cell->getWidth());
        record.m_height = int16_t(cell->getHeight());
        label = record.createUI();
        label->setPosition(float(cell->getWidth() - label->getWidth()), 0.f);
        label->setIgnoreTouch(true);
        cell->addChild(label, 0, kCountTag);
    }
    const int have = ItemBag::instance()->getItemCountInBag(itemId);
    char line[64];
    // The needed amount comes first, then the amount in the bag: needing 5 with 3 in the bag
    // writes 5/3 in style 1, and having enough switches to style 4.
    std::snprintf(line, sizeof line, "<O=%d>%d/%d</O>", have < need ? 1 : 4, need, have);
    label->setText(line, kFontSize, 68);
}

// Rewrites just the count label on page 1, with the bag count alone. It does not create a label,
// so it has no effect until fillMaterialCell has run on that cell.
void CSpiritMainUI::updateItemNumber()
{
    UI* page = m_pRoot.live(m_pPages[1]);
    UI* cell = uiparts::part(page, "SkillGridNull1");
    if (!cell || !ItemCfg::instance()->findItemDataByID(kTrainItem, ""))
        return;
    auto* label = dynamic_cast<UI*>(cell->getChildByTag(kCountTag));
    if (!label)
        return;
    char line[16];
    std::snprintf(line, sizeof line, "%d", ItemBag::instance()->getItemCountInBag(kTrainItem));
    label->setText(line, kFontSize, 68);
}

void CSpiritMainUI::clearCollects() { m_rows.clear(); }

// Rebuilds the collected-soul rows from the record and sets the progress bar from their totals.
void CSpiritMainUI::resetSoulList()
{
    UI* page = m_pRoot.live(m_pPages[0]);
    if (!page || !m_record)
        return;
    // The row objects and the list's children are both emptied before rebuilding, so a redraw does
    // not add to the rows of the previous one.
    clearCollects();
    auto* list = page->find<UIScrollView>("null14");
    if (!list)
        return;
    list->removeAllChildrenWithCleanup(true);
    list->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    const SSpiritData* spirit = CSpiriteCfg::instance()->getSpiriteData(m_record->spiritLevel);
    // The needed amounts belong to the current spirit level and match the record's soul slots by
    // index; without a level record they are all 0.
    const int numbers[4] = {spirit ? spirit->soul1_number : 0, spirit ? spirit->soul2_number : 0,
                            spirit ? spirit->soul3_number : 0, spirit ? spirit->soul4_number : 0};
    // Summed in long long, as four int32 counts can exceed the int range.
    long long collected = 0;
    long long needed = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_record->soulId[i] <= 0)
            continue;
        auto row = std::make_unique<CSoulCollectItem>(list);
        row->setData(CSpiriteCfg::instance()->getSoulMonster(m_record->soulId[i]), m_record->soulCount[i], numbers[i]);
        if (UI* root = row->getRoot()) {
            const int n = int(m_rows.size());
            // The position uses the number of rows already kept, not the slot index, so an empty
            // slot leaves no gap. In a list 300 high with rows of 60, the first row sits at y 234
            // and the second at 174.
            root->setPosition(-5.f, float(list->getHeight() - (n + 1) * root->getHeight() - 6));
        }
        collected += m_record->soulCount[i];
        needed += numbers[i];
        m_rows.push_back(std::move(row));
    }
    if (UI* bar = page->findUI("ExpNow1")) {
        // Nothing needed shows an empty bar. More than needed widens the clip past the
        // bar, which draws no wider than itself: a full bar.
        const float share = needed > 0 ? float(collected) / float(needed) : 0.f;
        // The clip is a share of the width measured in loadPage: with a bar 200 wide and 5 of 10
        // souls, the first 100 are drawn.
        bar->SetClip(eng::Rect(0.f, 0.f, float(m_barWidth) * share, float(bar->getHeight())));
    }
}

// Opens the waiting window, which the handler of the spirit info reply closes again.
void CSpiritMainUI::send_GetPlayerSpirit()
{
    pk::U2GS_GetPlayerSpirit request{};
    request.Send();
    CWaitingUI::instance()->Open();
}

void CSpiritMainUI::sendUpgrade(int type)
{
    pk::U2GS_upPlayerSpiritLevel request{};
    request.mode = type;
    request.Send();
    CWaitingUI::instance()->Open();
}

// Entry point of the upgrade buttons. Types 1 and 2 are checked against the bag first, and type 2
// also needs a confirmation; type 0 goes straight to the server.
void CSpiritMainUI::send_upPlayerSpiritLevel(int type)
{
    m_requestType = type;
    if ((type == 1 || type == 2) && m_record) {
        const SSoulData* soul = CSpiriteCfg::instance()->getSoulData(m_record->soulLevel);
        // Too few training items opens the bazaar for that item and sends nothing. Without a
        // record or a soul row the check is skipped and the server decides.
        if (soul && ItemBag::instance()->getItemCountInBag(kTrainItem) < soul->material) {
            CBazzarItem::instance()->Open(kTrainItem, 0);
            game::showTextTip(1710);
            return;
        }
    }
    if (type == 2) {
        // Nothing is sent yet: the request goes out from confirmSoulTraining once the player
        // agrees.
        MessageBoxUI::UIMessageBox(text(36), text(1716), 3, confirmSoulTraining, nullptr, nullptr);
        return;
    }
    sendUpgrade(type);
}

void CSpiritMainUI::onRecv_upPlayerSpiritLevelResult(pk::GS2U_upPlayerSpiritLevelResult* msg)
{
    // Closed first, because a successful result requests the record again below and that reopens
    // the waiting window; closing at the end would shut the new one.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    const int type = m_requestType;
    // For type 2 this result ends quietly, without a tip or a count refresh.
    if (type == 2 && msg->result == -4)
        return;
    if (type == 1 && msg->result == -4 && m_pPages[1] && m_record) {
        // The local record is raised by one and the bar redrawn at once, without asking for the
        // whole record: 30 of 120 becomes 31 of 120.
        ++m_record->blessing;
        setBlessingBar(m_pRoot.live(m_pPages[1]));
    }
    if (type == 1 || type == 2)
        updateItemNumber();
    std::string tip;
    switch (msg->result) {
    case 1:
        send_GetPlayerSpirit();
        tip = text(1714);
        break;
    case -1: tip = text(1709); break;
    case -2:
        tip = text(1710);
        if (type == 2)
            send_GetPlayerSpirit();
        break;
    case -3: tip = text(1711); break;
    case -4: tip = text(1712); break;
    case -5: tip = text(1713); break;
    default: break;
    }
    // The used-items text is appended to the result's tip, or stands alone for a result code not
    // listed above. The name is escaped so that its characters are not read as markup.
    if (msg->itemsUsed > 0) {
        const ItemData* item = ItemCfg::instance()->findItemDataByID(type == 0 ? kPromoteItem : kTrainItem, "");
        tip += checkedFormat(text(1715).c_str(), msg->itemsUsed, item ? MarkupEscape(item->name) : std::string());
    }
    if (!tip.empty())
        game::showTip(tip);
}

void CSpiritMainUI::onRecv_PlayerSpiritInfo(pk::GS2U_PlayerSpiritInfo* msg)
{
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    // The record is created by the first reply and reused afterwards; until then the redraw
    // methods return early.
    if (!m_record)
        m_record = std::make_unique<SSpiritRecord>();
    const auto& v = msg->values;
    m_record->spiritLevel = v[0];
    m_record->soulLevel = v[1];
    m_record->blessing = v[2];
    for (int i = 0; i < 4; ++i) {
        // After the three leading values come four pairs of soul id and count: slot 0 uses values
        // 3 and 4, slot 3 uses 9 and 10.
        m_record->soulId[i] = v[3 + 2 * i];
        m_record->soulCount[i] = v[4 + 2 * i];
    }
    updateUI(true);
}

// The message's content is not used: the whole record is requested again, and its reply redraws
// the window.
void CSpiritMainUI::onRecv_soulGet(pk::GS2U_soulGet*)
{
    send_GetPlayerSpirit();
    ActorManager* actors = RootScene::GetActorManager();
    Actor* target = actors ? actors->FindActor(Target::instance()->getTargetID()) : nullptr;
    SFXModule* effects = target ? target->GetSFXModule() : nullptr;
    // A missing target skips only the effect, as the request has already gone out.
    if (!effects)
        return;
    AnimSFX* effect = AnimSFX::createLooping(19, 29, 1.25f, eSFXLocation_Front, eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    effects->AddSFX(effect);
}

void CSpiritMainUI::s_onBtn_CloseButton1_Click(UI*, void* self)
{
    if (self)
        static_cast<CSpiritMainUI*>(self)->onBtn_CloseButton1_Click();
}

void CSpiritMainUI::s_onBtn_PageButton1_Click(UI*, void* self)
{
    if (self)
        static_cast<CSpiritMainUI*>(self)->onBtn_PageButton1_Click();
}

void CSpiritMainUI::s_onBtn_PageButton2_Click(UI*, void* self)
{
    if (self)
        static_cast<CSpiritMainUI*>(self)->onBtn_PageButton2_Click();
}

// Shared by the three upgrade buttons; the tag set in loadPage tells them apart.
void onBtnSpiritUpgrade(UI* ui, void*)
{
    if (ui)
        CSpiritMainUI::instance()->send_upPlayerSpiritLevel(ui->getTag());
}

void onBtnOpenSpiritInstr(UI*, void*) { CSpiritInfoUI::instance()->open(); }

void onBtnOpenTrainingInfo(UI*, void*) { CSpiritUpdateInfoUI::instance()->open(); }

void onBtnSpiritMaterialTips(UI* ui, void*)
{
    if (!ui)
        return;
    const eng::Point at = ui->getRealPos();
    // The tag is the item id stored by fillMaterialCell, and the rectangle tells the tips window
    // where the clicked cell lies.
    ItemTipsUI::instance()->setSelectedCell(ui->getTag(),
                                            eng::Rect(at.x, at.y, float(ui->getWidth()), float(ui->getHeight())));
}

// Calls sendUpgrade directly, since going through send_upPlayerSpiritLevel would ask the question
// again. Any answer but yes sends nothing.
void confirmSoulTraining(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CSpiritMainUI::instance()->sendUpgrade(2);
}

void onBuyResponse() { CSpiritMainUI::instance()->updateItemNumber(); }

namespace {

// Registers uninit for the Leaving phase, so the window's pointers are dropped at that point
// without an explicit call from elsewhere in this code.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CSpiritMainUI::uninit", [] { CSpiritMainUI::instance()->uninit(); }),
};

}  // namespace
