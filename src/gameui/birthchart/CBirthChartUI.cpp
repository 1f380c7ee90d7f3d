/*
 * Runs the rune window: a chart page, where runes are inlaid into four charts of eight positions,
 * and a recast page, where four runes are given up for a new one. init builds the elements or
 * adopts a window built earlier; show(true) just requests the charts, and the window opens when
 * they arrive. Clicks reach static handlers that use the element's tag to call the shared object,
 * which sends requests and changes its records on the answer. Runes move between bagRunes and
 * recastRunes. One bag page per kind serves both pages and moves to whichever is on show.
 */
#include "gameui/birthchart/CBirthChartUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CProgressBar.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/item/ClientItem.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/playerinfo/EquipSlots.h"
#include "protocol/pk_player_cultivation.h"

using namespace birthchart;

namespace {

// Marks the recast effect inside a slot or bag frame, so that an older one can be removed by tag
// before a new one is added.
constexpr int kEffectTag = 9;
// Each pattern takes a number from 1 to 3, which makes twelve pictures in loadImages.
const char* const kRuneImages[] = {"Origin/Tiger%d", "Origin/Dragon%d", "Origin/Phoenix%d", "Origin/Basaltic%d"};
// Id 0 means no text, which is also what answerTip gives for an answer without a tip, so its
// result can be passed straight in.
void tip(int id)
{
    if (id != 0)
        game::showTextTip(id);
}

// Fills in one number, so "FrameBase%d" with 3 gives "FrameBase3". The buffer holds 47 characters
// and the end mark; snprintf cuts a longer name instead of writing past it.
std::string named(const char* format, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

using uiparts::part;
// A plain element: centred alignment, empty text, at (0, 0), ignoring touches.
UI* marker(const char* name, int w, int h, const char* image, bool hidden)
{
    UI* ui = UI::node();
    ui->setName(name);
    ui->setSize(w, h);
    ui->setAlign(UIAlignFlagsFromCode(4));
    ui->setIgnoreTouch(true);
    if (image && *image)
        ui->setImage(image, false);
    ui->setPosition(0.f, 0.f);
    if (hidden)
        ui->setVisible(false);
    return ui;
}

// Puts a over the middle of b by moving it back by half the difference in size: an 80 wide mark on
// a 64 wide frame starts 8 to the left of the frame. The position of b is used as it stands, so
// both elements must share the same coordinate space.
void centreOn(UI* a, const UI* b)
{
    if (!a || !b)
        return;
    const eng::Point at = b->getPosition();
    a->setPosition(at.x - float(a->getWidth() - b->getWidth()) / 2.f,
                   at.y - float(a->getHeight() - b->getHeight()) / 2.f);
}

// The handlers get no user data and tell the elements apart by this tag alone. A null element is
// passed over, so lookup results can be handed in unchecked.
void onClick(UI* ui, int tag, UIEventFun fun)
{
    if (!ui)
        return;
    ui->setTag(tag);
    ui->setEvent(TE_CLICK, fun, nullptr);
}

// Show calls this with true on opening and with false on closing, so the two lists of names must
// stay the same. The casts to void give both arms of the conditional the same type.
void loadImages(bool load)
{
    for (int n = 1; n <= 3; ++n) {
        for (const char* format : kRuneImages) {
            const std::string name = named(format, n);
            load ? (void)ImageCenter::instance().LoadResource(name.c_str())
                 : ImageCenter::instance().UnLoadResource(name.c_str());
        }
    }
    load ? (void)ImageCenter::instance().LoadResource("Origin/Rune.png")
         : ImageCenter::instance().UnLoadResource("Origin/Rune.png");
}

// Uses the real position, not the one relative to the parent, because the item tips are placed
// beside elements that sit deep inside scrolled pages.
eng::Rect screenRect(const UI* ui)
{
    const eng::Point at = ui->getRealPos();
    return eng::Rect(at.x, at.y, float(ui->getWidth()), float(ui->getHeight()));
}

UIScrollView* scrollOf(UI* page) { return uiparts::find<UIScrollView>(page, "La"); }

}  // namespace

CBirthChartUI::CBirthChartUI() { clear(); }

// At exit the pages' owners are gone already: the references are only forgotten.
CBirthChartUI::~CBirthChartUI()
{
    // With the pointers set to null, clear skips its release calls.
    for (KindUIs& k : kindUIs)
        k.bag = nullptr;
    clear();
}

// The static click handlers and the message box answer carry no object pointer; they reach the
// window's state through here.
CBirthChartUI* CBirthChartUI::shareInstance() { return initOnce(Singleton<CBirthChartUI>::instance()); }

// An item without a row in the table gets a record of zeros with an empty icon name, so callers
// need no check of their own; a price then shows as 0.
CBirthItemData CBirthChartUI::runeValue(int itemId) const
{
    const auto it = runeValues.find(itemId);
    return it == runeValues.end() ? CBirthItemData{} : it->second;
}

// Returns the object to its state before init. The elements of the main window are merely
// forgotten, not closed or destroyed, which is why init looks for a window that is already loaded.
void CBirthChartUI::clear()
{
    for (KindUIs& k : kindUIs) {
        // Balances the retain made in buildChartPage or adoptPages. It has to come before the
        // entry is overwritten, or the pointer needed for the release would be lost.
        if (k.bag)
            k.bag->release();
        k = KindUIs{};
    }
    mainUI = chartPage = recastPage = nullptr;
    for (UI*& slot : recastSlotUIs)
        slot = nullptr;
    playerModel = nullptr;
    initialised = shown = false;
    // Here -1 stands for "nothing chosen" or "no recast running". The value 0 would not do, since
    // it is a valid kind, bag position and recast slot.
    curPage = curKind = selectedBagPos = selectedStar = pendingInlayPos = selectedRecastSlot = recastState = -1;
    recastResultDataId = -1;
    // The value -1 also tells recastingResult that the new rune's item message has not come yet.
    recastResultDbId = -1;
    selectedDataId = -1;
    selectedDbId = -1;
    identifyDbId = 0;
    awaitingRecastRune = false;
    bagCellCount = 0;
    for (int k = 0; k < kKinds; ++k)
        upgradeMarkDbIds[k] = chartTotals[k] = 0;
    runeValues.clear();
    bagRunes.clear();
    recastRunes.clear();
    charts.reset();
}

void CBirthChartUI::unInit() { clear(); }

// ---- build -------------------------------------------------------------------------

void CBirthChartUI::init()
{
    // Prepares the data before the elements: rune values, number of bag cells and bag runes must
    // exist when the pages are built, because the page code loops up to bagCellCount and draws
    // from bagRunes. If the table is missing, mainUI stays null and show does nothing.
    initialised = true;
    curPage = kChartPage;
    curKind = 0;
    charts = std::make_unique<std::vector<Chart>>(kKinds);
    TTableGroup group;
    group.Load("RuneValue");
    const TTable* sheet = group.GetTable("RuneValue");
    if (!sheet) {
        Log::GetInstance()->error_out("birth chart: no \"RuneValue\" table; the window is not built");
        return;
    }
    runeValues = readRuneValues(*sheet);
    if (ItemBag* bag = ItemBag::instance()) {
        if (ItemPage* page = bag->getBagPage()) {
            // Limits the cells to 110: a bag of 200 cells gives 110, one of 109 stays at 109.
            // Without a bag page the count stays 0 and no bag frame is wired or filled.
            bagCellCount = page->getMaxCellCount();
            if (bagCellCount > 109)
                bagCellCount = 110;
        }
    }
    // Fills the list alone; the entries get their icons later, when loadBagPageItemCells binds
    // them to frames.
    reLoadBagPageItemCells();

    if (UI* loaded = UIManager::Instance()->findUI("Rune_Main.ui")) {
        // Built before (the object was reset, the window stayed): its pages are taken again.
        mainUI = loaded;
        adoptPages();
    } else {
        mainUI = loadPanelWindow("Rune_Main.ui", {.exclusive = true, .monopolize = false});
        if (!mainUI)
            return;
        // This per-frame call notices when a recast effect has ended.
        mainUI->setUpdateFunc(onBirthChartUIUpdate);
        // The tags 0, 1 and 2 are the cases of mainUIonBtnClick: close, chart page and recast
        // page.
        onClick(mainUI->findUI("CloseButton1"), 0, mainUIonBtnClick);
        onClick(mainUI->findUI("PageButton1"), 1, mainUIonBtnClick);
        onClick(mainUI->findUI("PageButton2"), 2, mainUIonBtnClick);
        // Only a loaded page without its scroll view "La" ends the build.
        buildChartPage();
        // A chart page that failed to load does not stop the build here; updatePage then returns
        // early because it needs both pages.
        if (chartPage && !scrollOf(chartPage))
            return;
        buildHelpPanel();
        buildRecastPage();
        if (recastPage && !scrollOf(recastPage))
            return;
    }
    updatePage(curPage);
    // updatePage already draws through updateChartPage, but that returns early when the current
    // kind lacks its chart or bag. This call still draws the totals in that case, provided the
    // chart page exists.
    updateUI();
}

// Loads the page, then one chart into "FrameList1" and one bag page into the scroll view for each
// kind. They start hidden; updateChartPage later shows the pair of the current kind.
void CBirthChartUI::buildChartPage()
{
    chartPage = mainUI->loadChild("Rune_Equip.ui");
    if (!chartPage)
        return;
    chartPage->setVisible(false);
    UIScrollView* la = scrollOf(chartPage);
    if (!la)
        return;
    la->SetScrollType(4);
    if (UI* play = chartPage->findUI("Play")) {
        playerModel = new QVUIAnimation();
        playerModel->init();
        playerModel->setName("PlayerEquipmentShow");
        playerModel->setType(UI_TYPE_ANIMATION);
        playerModel->setPosition(0.f, 0.f);
        // Gives up the reference from new, so that the parent added on the next line is what keeps
        // the model alive; playerModel is a plain pointer without ownership.
        playerModel->autorelease();
        play->addChild(playerModel);
        play->setIgnoreTouch(true);
    }
    if (UI* rune = chartPage->findUI("Rune1")) {
        rune->setIgnoreTouch(true);
        rune->setImageByFullPath("Origin/Rune.png", false);
    }
    UI* list = chartPage->findUI("FrameList1");
    UI* identify = chartPage->findUI("Identify");
    UI* help = chartPage->findUI("QuestComplete11");
    UI* kinds[kKinds];
    bool all = list && identify && help;
    // The lookup stands left of the && so that it runs for every kind, even after an earlier one
    // failed; the other way round, later entries of kinds would stay unset.
    for (int k = 0; k < kKinds; ++k)
        all = (kinds[k] = chartPage->findUI(named("ButtonR%d", k + 1))) && all;
    // If one of these elements is missing, no button gets a handler and no chart or bag is loaded.
    // kindUIs then stays empty, and updateChartPage returns at once.
    if (!all)
        return;
    list->Top();
    // The tag 4 is just the starting value: setSelectText changes it to 10 once an identified rune
    // is selected, and the same button then inlays.
    onClick(identify, 4, chartUIonBtnClick);
    for (int k = 0; k < kKinds; ++k)
        onClick(kinds[k], 5 + k, chartUIonBtnClick);
    onClick(help, 9, chartUIonBtnClick);
    // This picture is not in the list of loadImages, so closing the window does not unload it.
    ImageCenter::instance().LoadResource("Origin/RuneBlack.png");
    for (int k = 0; k < kKinds; ++k) {
        if (UI* chart = list->loadChild("Rune_Equip_Bule.ui")) {
            kindUIs[k].chart = chart;
            chart->setPosition(float(list->getWidth() / 2), float(list->getHeight() / 2));
            chart->setVisible(false);
            // Each chart has its own pair of marks: "ItemSelect" for the star clicked last and
            // "ItemUpdate" for the weakest rune when the bag holds a better one.
            chart->addChild(marker("ItemSelect", 80, 80, "ItemSelect.png", true));
            chart->addChild(marker("ItemUpdate", 80, 80, "RuneSmall.png", true));
            for (int n = 1; n <= kPositions; ++n) {
                // The tag counts from 0 while the positions count from 1: star 1 carries tag 0,
                // and runeItemUIonBtnClick adds the 1 again.
                onClick(chart->findUI(named("SevenBlackStar%d", n)), n - 1, runeItemUIonBtnClick);
                // The click handler sits on the black star, so the lit picture must let the touch
                // through or a filled position could not be selected.
                if (UI* lit = chart->findUI(named("SevenLightStars%d", n)))
                    lit->setIgnoreTouch(true);
            }
        }
        if (UI* bag = la->loadChild("Rune_Bag.ui")) {
            // The extra reference keeps the page alive while loadBagUI takes it out of one scroll
            // view and puts it into the other; in between it has no parent. clear gives the
            // reference back.
            bag->retain();
            bag->setTag(k);  // its kind, for a later build over the same window
            kindUIs[k].bag = bag;
            loadBagUI(la, bag);
            loadBagPageItemCells(bag, k);
            bag->setVisible(false);
        }
    }
}

// Finds the elements of a window that outlived a reset by their names, and rebuilds the pointers
// that buildChartPage and buildRecastPage would have set. Handlers are not set again, since they
// stayed on the elements.
void CBirthChartUI::adoptPages()
{
    chartPage = part(mainUI, "Rune_Equip.ui");
    recastPage = part(mainUI, "Rune_Again.ui");
    playerModel = uiparts::find<QVUIAnimation>(chartPage, "PlayerEquipmentShow");
    int k = 0;
    if (UI* list = part(chartPage, "FrameList1")) {
        // The charts carry no kind of their own, so they are numbered in child order. This relies
        // on buildChartPage having loaded them in the order of the kinds.
        for (eng::Node* n : list->getChildren())
            if (auto* ui = dynamic_cast<UI*>(n); ui && ui->getName() == "Rune_Equip_Bule.ui" && k < kKinds)
                kindUIs[k++].chart = ui;
    }
    // A bag page sits under whichever page showed it last, so both scroll views are searched. Its
    // kind comes from the tag set when it was built.
    for (UI* page : {chartPage, recastPage}) {
        if (UI* la = part(page, "La")) {
            for (eng::Node* n : la->getChildren()) {
                if (auto* ui = dynamic_cast<UI*>(n); ui && ui->getName() == "Rune_Bag.ui" && validKind(ui->getTag())) {
                    // A second retain for the same kind would not be balanced, because clear
                    // releases one reference per kind.
                    if (!kindUIs[ui->getTag()].bag) {
                        ui->retain();
                        kindUIs[ui->getTag()].bag = ui;
                    }
                }
            }
        }
    }
    for (int i = 1; i <= 5; ++i)
        recastSlotUIs[i - 1] = part(recastPage, named("FrameBase%d", i));
    // The entries in bagRunes are new after a reset and have no elements yet, so the icons are
    // drawn afresh and bound to them. A kind without a bag page is passed over inside the call.
    for (int k = 0; k < kKinds; ++k)
        loadBagPageItemCells(kindUIs[k].bag, k);
}

// The help panel is a window of its own, not a child of the main one; showHelperInfo later finds
// it by name, so no pointer is kept.
void CBirthChartUI::buildHelpPanel()
{
    UI* panel = loadPanelWindow("Rune_MainInfo.ui",
                                {.monopolize = false, .close = {.name = "btnQuit", .fun = helpBtnUIBtnClick}});
    if (!panel)
        return;
    panel->setIgnoreTouch(false);
    for (int n = 1; n <= 8; ++n) {
        if (UI* dis = panel->findUI(named("Dis%d", n))) {
            // The string is copied first, because the next line empties the element it came from
            // before the text is set again with the arguments 0 and 18.
            const std::string said = dis->getText();
            dis->setText(std::string());
            dis->setText(said, 0, 18);
        }
    }
}

// Builds the slots and buttons but no bag pages: those come over from the chart page when
// updateRecastPage calls loadBagUI.
void CBirthChartUI::buildRecastPage()
{
    recastPage = mainUI->loadChild("Rune_Again.ui");
    if (!recastPage)
        return;
    UIScrollView* la = scrollOf(recastPage);
    if (!la)
        return;
    la->SetScrollType(4);
    if (UI* rune = recastPage->findUI("Rune1")) {
        rune->setIgnoreTouch(true);
        rune->setImageByFullPath("Origin/Rune.png", false);
    }
    // Names and tags belong together by index, so a new button needs an entry in both arrays and a
    // higher loop limit. The handlers are set after all names were found, otherwise none is.
    const char* names[] = {"Identify", "Change", "ButtonR1", "ButtonR2", "ButtonR3", "ButtonR4", "QuestComplete11"};
    const int tags[] = {4, 2, 5, 6, 7, 8, 9};
    bool all = true;
    for (const char* n : names)
        all = recastPage->findUI(n) && all;
    if (all)
        for (int i = 0; i < 7; ++i)
            onClick(recastPage->findUI(names[i]), tags[i], recastUIonBtnClick);
    recastPage->addChild(marker("ItemSelect", 80, 80, "ItemSelect.png", true));
    for (int i = 1; i <= 5; ++i) {
        UI* slot = recastPage->findUI(named("FrameBase%d", i));
        // Slots 0 to 3 take the runes to recast and slot 4 shows the result. A missing slot is
        // stored as null, and the recast drawing in updateUI stops when it meets one.
        recastSlotUIs[i - 1] = slot;
        if (!slot)
            continue;
        onClick(slot, i - 1, recastUIBtnClick);
        // These two children start with an empty picture; updateUI finds them by name and puts in
        // the item icon and the quality frame.
        slot->addChild(marker("ItemBack", 72, 72, "Null.png", false));
        slot->addChild(marker("ItemQualityIcon", 72, 72, "Null.png", false));
    }
}

// ---- opening, pages, the chart page ------------------------------------------------

void CBirthChartUI::show(bool open)
{
    // Opening does not show the window yet. It sends the request, loads the pictures and dresses
    // the model; OnGS2U_playerStrikingrune opens the window once the charts are there, so that it
    // does not appear with old contents.
    if (!mainUI)
        return;
    if (open) {
        pk::U2GS_requestplayerStrikingrune request{};
        request.Send();
        CWaitingUI::instance()->Open();
        loadImages(true);
        loadPlayerAnimation();
        return;
    }
    shown = false;
    CMainUIOpenCloseHandle::instance()->CloseUI(mainUI);
    loadImages(false);
    // Runes left in the recast slots go back to the bag list, and their slots are zeroed but kept.
    // A result rune that is already in the list is not added twice, because onGetItemCell compares
    // database ids.
    for (CReastItemData& entry : recastRunes) {
        onGetItemCell(ItemMgr::instance()->findClientItemByDBID(entry.dbId));
        entry.dbId = 0;
        entry.dataId = 0;
    }
}

// Switches between the two pages and then draws the current kind on the new one. Nothing happens
// unless both pages were loaded.
void CBirthChartUI::updatePage(int page)
{
    if (page == -1 || !chartPage || !recastPage)
        return;
    curPage = page;
    // Drops the selection before the switch, so that a rune chosen on one page is not acted on by
    // the buttons of the other.
    setSelectUI(false, getBagPage(curKind));
    UI* first = part(mainUI, "PageButton1");
    UI* second = part(mainUI, "PageButton2");
    if (page == kChartPage) {
        if (first)
            first->setSelected(true);
        if (second)
            second->setSelected(false);
        recastPage->setVisible(false);
        chartPage->setVisible(true);
        updateChartPage(curKind);
    } else if (page == kRecastPage) {
        if (first)
            first->setSelected(false);
        if (second)
            second->setSelected(true);
        chartPage->setVisible(false);
        recastPage->setVisible(true);
        updateRecastPage(curKind);
    }
}

// Makes a kind the current one on the chart page. The selected bag cell and star are forgotten,
// since their numbers would point at other runes in the new kind.
void CBirthChartUI::updateChartPage(int kind)
{
    if (!validKind(kind) || !kindUIs[kind].bag || !kindUIs[kind].chart)
        return;
    curKind = kind;
    selectedBagPos = -1;
    selectedStar = -1;
    if (chartPage) {
        UIScrollView* la = scrollOf(chartPage);
        if (!la)
            return;
        la->resetStartPos();
        // Brings the kind's bag page back if the recast page showed it last; when it is already
        // here, it just gets its size, position and handlers again.
        loadBagUI(la, kindUIs[kind].bag);
    }
    for (int k = 0; k < kKinds; ++k) {
        if (UI* button = part(chartPage, named("ButtonR%d", k + 1)))
            button->setSelected(k == kind);
        if (kindUIs[k].bag)
            kindUIs[k].bag->setVisible(k == kind);
        if (kindUIs[k].chart)
            kindUIs[k].chart->setVisible(k == kind);
    }
    updateUI();
}

// Redraws the page given by curPage from the records, without asking the server. The recast page
// is drawn from recastRunes, the chart page from chartTotals and charts.
void CBirthChartUI::updateUI()
{
    if (curPage == kRecastPage) {
        // Recast page redraw.
        int cost = 0, filled = 0;
        bool resultFilled = false;
        for (int i = 0; i < 5; ++i) {
            UI* slot = recastSlotUIs[i];
            if (!slot)
                return;
            UI* back = slot->findUI("ItemBack");
            UI* quality = slot->findUI("ItemQualityIcon");
            const CReastItemData* entry = i < int(recastRunes.size()) ? &recastRunes[i] : nullptr;
            // An emptied slot counts the same as a missing entry: takeOutAction zeroes an entry
            // instead of erasing it, so that the runes behind it keep their slots.
            if (!entry || (entry->dataId == 0 && entry->dbId == 0)) {
                if (quality && back) {
                    quality->setVisible(false);
                    back->setVisible(false);
                }
            } else if (const ItemData* data = ItemCfg::instance()->findItemDataByID(entry->dataId, "")) {
                ++filled;
                if (i == 4)
                    resultFilled = true;
                if (quality && back) {
                    // Overwritten, not added up: the price shown is the one of the last filled
                    // slot.
                    cost = runeValue(data->id).recastNeedMoney;
                    back->setImageByFullPath("Icon/ItemIcon/" + data->iconPath, false);
                    back->setVisible(true);
                    if (data->quality != 0) {
                        quality->setImageByFullPath(named("UI/Res/ItemLevel%d.png", data->quality), false);
                        quality->setVisible(true);
                    } else {
                        quality->setVisible(false);
                    }
                }
            }
            if (UI* money = part(recastPage, "NumGridBase2"))
                money->setText(checkedFormat("%d", cost), 0, 18);
        }
        // Four runes in slots 0 to 3 give filled 4 with no result, and slot 4 gets the placeholder
        // icon. Three runes plus a result also give 4, but resultFilled then keeps the real icon
        // in place.
        if (filled == 4 && !resultFilled) {
            if (UI* result = recastSlotUIs[4]) {
                UI* back = result->findUI("ItemBack");
                UI* quality = result->findUI("ItemQualityIcon");
                if (back && quality) {
                    quality->setVisible(false);
                    back->setImageByFullPath("Icon/ItemIcon/ItemIcon_null.png", false);
                    back->setVisible(true);
                }
            }
        }
        return;
    }
    if (curPage != kChartPage || !chartPage)
        return;
    if (UI* grid = chartPage->findUI("NumGridBase1")) {
        // The labels are created anew on each redraw, so the old ones have to go first or the
        // texts would pile up on each other.
        grid->removeAllChildren();
        const eng::Size box(float(grid->getWidth() / 2), 0.f);
        const float w = float(grid->getWidth()), h = float(grid->getHeight());
        UIText* force =
            UIText::initUITextWithString(checkedFormat(text(1845).c_str(), chartTotals[0]), 0, box, 18, true);
        // The second total is shown as a rate: 250 becomes 250 / 10000 * 100 = 2.5.
        UIText* rate = UIText::initUITextWithString(checkedFormat(text(1847).c_str(), totalRate(chartTotals[1])), 0,
                                                    box, 18, true);
        UIText* third =
            UIText::initUITextWithString(checkedFormat(text(1848).c_str(), chartTotals[2]), 0, box, 18, true);
        UIText* fourth =
            UIText::initUITextWithString(checkedFormat(text(1846).c_str(), chartTotals[3]), 0, box, 18, true);
        force->setPosition(10.f, h - 40.f);
        rate->setPosition(w - float(rate->getWidth()) + 10.f, h - 40.f);
        third->setPosition(10.f, 10.f);
        fourth->setPosition(w - float(rate->getWidth()) + 10.f, 10.f);
        for (UIText* label : {force, rate, third, fourth})
            grid->addChild(label);
    }
    if (!charts)
        return;
    walk((*charts)[curKind], [&](int p, const pk::strikingruneInfo& rune) {
        std::string picture;
        const bool filled = isFilled(rune);
        // When the item data is unknown, the picture name stays empty. The position is still lit
        // below, but keeps the picture it had before.
        if (filled && ItemCfg::instance()->findItemDataByID(rune.itemDataId, ""))
            picture = "Origin/" + runeValue(rune.itemDataId).showIcon;
        setRuneItemImageAndVisable(p, picture.empty() ? nullptr : picture.c_str(), filled, curKind);
        return true;
    });
}

// Positions run from 1 to 8 here, and a kind of -1 means the current one. Calls made while the
// recast page is on show are ignored; the next updateUI on the chart page draws the stars from the
// records.
void CBirthChartUI::setRuneItemImageAndVisable(int pos, const char* image, bool visible, int kind)
{
    if (pos < 1 || pos > kPositions || curPage != kChartPage)
        return;
    if (kind == -1)
        kind = curKind;
    UI* lit = part(getChart(kind), named("SevenLightStars%d", pos));
    if (!lit)
        return;
    lit->setVisible(visible);
    if (visible && image)
        lit->setImageByFullPath(image, false);
}

// Called on each opening, before the charts arrive. Without a hero, a model or its place on the
// page, the model is left as it is.
void CBirthChartUI::loadPlayerAnimation()
{
    UI* play = part(chartPage, "Play");
    CHero* hero = game::hero();
    if (!playerModel || !play || !hero)
        return;
    equipslots::dressHero(playerModel, hero, true, true);
    equipslots::placeModel(playerModel, play, 0.f);
}

void CBirthChartUI::showHelperInfo(bool open)
{
    UI* panel = UIManager::Instance()->findUI("Rune_MainInfo.ui");
    if (!panel)
        return;
    open ? CMainUIOpenCloseHandle::instance()->OpenUI(panel) : CMainUIOpenCloseHandle::instance()->CloseUI(panel);
}

// Looks in the chart of the current kind alone. The pointer leads into the chart's map: adding
// records leaves it valid, but the next charts message clears the map, so it must not be kept.
pk::strikingruneInfo* CBirthChartUI::findStrikingInfo(std::int64_t runeId)
{
    return charts && validKind(curKind) ? findRune((*charts)[curKind], runeId) : nullptr;
}

// Only sets kind and page and then asks for the charts; the message handler draws with these two
// values when the answer comes. An item that is no rune falls back to kind 0.
void CBirthChartUI::updateShowResultByItemId(int itemId)
{
    const int kind = runeKindOf(itemId);
    curKind = kind < 0 ? 0 : kind;
    curPage = kRecastPage;
    show(true);
}

void CBirthChartUI::OnGS2U_playerStrikingrune(pk::GS2U_playerStrikingrune* msg)
{
    if (!msg)
        return;
    // The whole message is checked before the first chart is touched, so a bad one leaves the old
    // charts as they were. The waiting panel from show must be closed on this path too.
    const std::string why = checkCharts(*msg);
    if (!why.empty()) {
        Log::GetInstance()->error_out("GS2U_playerStrikingrune dropped: %s", why.c_str());
        CWaitingUI::instance()->Close();
        return;
    }
    // clear drops the charts, so a message that comes after a reset needs new ones.
    if (!charts)
        charts = std::make_unique<std::vector<Chart>>(kKinds);
    const std::vector<pk::strikingruneInfo>* lists[kKinds] = {&msg->chart1, &msg->chart2, &msg->chart3, &msg->chart4};
    const std::int32_t totals[kKinds] = {msg->total1, msg->total2, msg->total3, msg->total4};
    for (int k = 0; k < kKinds; ++k) {
        Chart& chart = (*charts)[k];
        chart.clear();
        // Records are keyed by their position, not by their order in the message, so gaps and
        // mixed order are fine. If a position came twice, the later record would stay.
        for (const pk::strikingruneInfo& r : *lists[k])
            chart[r.slot] = r;
        // Picks the upgrade mark, which needs a chart with all eight positions filled; a shorter
        // list cannot meet that.
        if (lists[k]->size() == std::size_t(kPositions))
            loadBagPageItemCells(getBagPage(k), k, true);
        chartTotals[k] = totals[k];
    }
    // Draws whatever page is current, which may be the recast page set by
    // updateShowResultByItemId.
    updatePage(curPage);
    CWaitingUI::instance()->Close();
    if (!mainUI)
        return;
    // The window opens after the drawing, and the charts above are kept even when there is no
    // window to open.
    shown = true;
    CMainUIOpenCloseHandle::instance()->OpenUI(mainUI);
}

// ---- the bag list and the bag pages ------------------------------------------------

CReastItemData CBirthChartUI::entryOf(ClientItem* item) const
{
    // Makes a list entry from an item that must not be null. The value param2 is 0 while a rune is
    // not identified; a negative one is stored as 0. The cell keeps the item's identifier, and the
    // elements are bound later.
    CReastItemData entry;
    const ServerItem& s = item->getServerItem();
    entry.dbId = s.id;
    entry.dataId = s.item_data_id;
    entry.kind = runeKindOf(s.item_data_id);
    entry.addValue = s.param2 < 0 ? 0 : s.param2;
    entry.cell.setIdentifier(item->getIdentifier(), true);
    return entry;
}

void CBirthChartUI::reLoadBagPageItemCells()
{
    // Rebuilds the list from the item manager, taking runes at location 0 and skipping everything
    // else. The new entries have no frames until loadBagPageItemCells runs.
    bagRunes.clear();
    for (const auto& [identifier, item] : ItemMgr::instance()->getClientItemListByIdentifier()) {
        if (!item || !item->getItemData() || runeKindOf(item->getServerItem().item_data_id) < 0 ||
            item->getServerItem().location != 0)
            continue;
        bagRunes.push_back(entryOf(item));
    }
}

// Adds a rune to the bag list, whether it is new from the server or comes back from a recast slot,
// and redraws the page of its kind. It also catches the rune made by a recast, whose item message
// may come before or after the recast answer.
void CBirthChartUI::onGetItemCell(ClientItem* item)
{
    if (!item || !item->getItemData() || runeKindOf(item->getServerItem().item_data_id) < 0 ||
        item->getServerItem().location != 0)
        return;
    CReastItemData entry = entryOf(item);
    // A rune already in the list ends the call, so returning it twice does not show it twice.
    for (const CReastItemData& e : bagRunes)
        if (e.dbId == entry.dbId)
            return;
    bagRunes.push_back(entry);
    loadBagPageItemCells(getBagPage(entry.kind), entry.kind);
    // State 1 means the recast was sent and not yet answered. The ids are noted here, and
    // recastingResult puts them into the result slot.
    if (recastState == 1 && curPage == kRecastPage) {
        recastResultDbId = entry.dbId;
        recastResultDataId = entry.dataId;
    } else if (recastState == 2 && awaitingRecastRune && curPage == kRecastPage) {
        // The answer came first: the rune it made takes the result slot now.
        awaitingRecastRune = false;
        recastResultDbId = entry.dbId;
        recastResultDataId = entry.dataId;
        if (recastRunes.size() > 4) {
            recastRunes[4].dbId = entry.dbId;
            recastRunes[4].dataId = entry.dataId;
        }
        updateUI();
    }
}

// Takes a rune out of the list and redraws its page, so that the runes behind it close the gap. A
// database id that is not in the list changes nothing.
void CBirthChartUI::onDestoryItemCell(long long dbId)
{
    for (auto it = bagRunes.begin(); it != bagRunes.end(); ++it) {
        if (it->dbId != dbId)
            continue;
        it->cell.setIdentifier(0, true);
        // The kind is copied because erase makes the iterator invalid; for the same reason the
        // loop ends with a return.
        const int kind = it->kind;
        bagRunes.erase(it);
        loadBagPageItemCells(getBagPage(kind), kind);
        return;
    }
}

// Moves a bag page into the given scroll view and prepares its cells. It runs on each change of
// page or kind, so each step has to bear being repeated.
void CBirthChartUI::loadBagUI(UIScrollView* view, UI* page)
{
    if (!view || !page)
        return;
    if (page->getParent() != view) {
        // An element can have just one parent, so it leaves the old one first. Passing false keeps
        // its callbacks, as the page is used again at once, and the reference held in kindUIs
        // keeps it alive.
        if (page->getParent())
            page->removeFromParentAndCleanup(false);
        view->addChild(page);
    }
    page->setSize(int(page->getContentSize().width), int(page->getContentSize().height));
    page->setType(0);
    page->setPosition(5.f, float(view->getHeight() - 1672));
    for (int i = 0; i < bagCellCount; ++i) {
        UI* cell = page->findUI(named("FrameBase%d", i + 1));
        if (!cell)
            return;
        // The cell's index from 0 is stored as the pointer value itself and is not an address;
        // bagItemUIonBtnClick turns it back into a number. "FrameBase1" holds 0.
        cell->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        cell->setEvent(TE_CLICK, bagItemUIonBtnClick, nullptr);
        cell->setPlayEffect(true);
        cell->setUIEffectType(UI_EFFECT_SELECT);
    }
    // The marks are added once; on later calls they are found and stay as they are.
    if (!page->findUI("ItemSelect"))
        page->addChild(marker("ItemSelect", 80, 80, "ItemSelect.png", true));
    if (!page->findUI("ItemUpdate"))
        page->addChild(marker("ItemUpdate", 80, 80, "RuneSmall.png", true));
}

// Redraws the bag page of one kind: it empties the frames, then packs the runes of that kind into
// them from the first frame on, without gaps. Entries are bound to the new elements as it goes.
void CBirthChartUI::loadBagPageItemCells(UI* page, int kind)
{
    if (!page || kind == -1)
        return;
    for (int i = 1; i <= bagCellCount; ++i) {
        UI* frame = page->findUI(named("FrameBase%d", i));
        if (!frame)
            return;
        // This also destroys the icons that the entries pointed to, so the cells must be bound
        // again below before they are used.
        frame->removeAllChildren();
    }
    int n = 0;
    for (CReastItemData& entry : bagRunes) {
        if (entry.kind != kind)
            continue;
        UI* frame = n < bagCellCount ? page->findUI(named("FrameBase%d", n + 1)) : nullptr;
        // Stops when the frames run out: with 110 cells, the 111th rune of a kind is not drawn.
        if (!frame)
            return;
        frame->removeAllChildren();
        UI* icon = marker(frame->getName().c_str(), 64, 64, "Null.png", false);
        frame->addChild(icon);
        // Centres the icon in its frame: in a frame 72 wide it starts at x = 4.
        icon->setPosition(float(frame->getWidth() - 64) / 2.f, float(frame->getHeight() - 64) / 2.f);
        icon->setAlign(2);
        UI* quality = marker("ItemQualityIcon", 64, 64, "Null.png", false);
        icon->addChild(quality);
        UI* lock = marker("ItemBindLockIcon", 24, 24, nullptr, false);
        lock->setPosition(4.f, 4.f);
        lock->setImageByFullPath("UI/Res/PlayerTrade_Lock.png", false);
        icon->addChild(lock);
        // The cell gets the frame and the new elements as its display. Other methods later use
        // getUIBack to place marks and effects on this frame.
        entry.cell.setUIBack(frame);
        entry.cell.setUIIcon(icon);
        entry.cell.setUIQuality(quality);
        entry.cell.setUIBindMark(lock);
        const std::string bar = _fixPathByLanguage("Origin/NPCCover2.pvr.ccz");
        if (CProgressBar* cd = CProgressBar::initPB(bar, eng::Size(68.f, 68.f), 1, false)) {
            cd->setPosition(7.f, 7.f);
            entry.cell.setCDBar(cd);
            frame->addChild(cd);
        }
        frame->setUpdateFunc(CItemCDUpdateFun);
        // The same index from 0 that loadBagUI stored in the frame, which is how a click on the
        // frame finds this cell through getItemCell.
        entry.cell.setCell(n);
        entry.cell.setEnable(true);
        // A rune with value 0 is not identified yet and gets a cover with red text.
        // appraisalResult looks for the cover by this name to take it off.
        if (ClientItem* item = entry.cell.getClientItem(); item && item->getServerItem().param2 == 0) {
            UI* mark = marker("unIndesty", 64, 64, nullptr, false);
            mark->setImageByFullPath("UI/Res/NPCCover1.png", false);
            mark->setText(checkedFormat("<C=255,0,0>%s</C>", text(1864)));
            frame->addChild(mark);
            mark->setPosition(float(frame->getWidth() - 64) / 2.f, float(frame->getHeight() - 64) / 2.f);
        }
        ++n;
    }
}

// The unnamed flag only selects this overload, which does a different job: it redraws no cells but
// picks the best rune in the bag and marks it, together with the weakest star, when a swap would
// pay. The cells must have been bound before.
void CBirthChartUI::loadBagPageItemCells(UI* page, int kind, bool)
{
    if (!page || !validKind(kind))
        return;
    CReastItemData* best = nullptr;
    for (CReastItemData& entry : bagRunes) {
        if (entry.kind != kind)
            continue;
        if (!best)
            best = &entry;
        ClientItem* mine = entry.cell.getClientItem();
        ClientItem* theirs = best->cell.getClientItem();
        // The comparison is strict, so the first of equal runes wins: of 30, 50 and 50 the first
        // 50 is kept.
        if (mine && theirs && theirs->getServerItem().param2 < mine->getServerItem().param2)
            best = &entry;
    }
    // Moves the mark to the best rune, but shows it only if that rune was marked before; whether
    // it earns a new mark is decided further down.
    showUpdateUI(kind, best ? best->cell.getUIBack() : nullptr, best && best->dbId == upgradeMarkDbIds[kind]);
    UI* bag = getBagPage(kind);
    UI* chart = getChart(kind);
    // The actions that change the bag or the slots set the id to -1, which hides the old mark
    // until a new choice is made.
    if (bag && upgradeMarkDbIds[kind] == -1)
        if (UI* mark = bag->findUI("ItemUpdate"))
            mark->setVisible(false);
    if (UI* mark = part(chart, "ItemUpdate"))
        mark->setVisible(false);
    if (!best || best->dbId == 0 || !chart || !charts)
        return;
    const Weakest weakest = weakestOf((*charts)[kind]);
    ClientItem* item = best->cell.getClientItem();
    // The mark needs eight filled positions and a bag rune that is truly better: against a weakest
    // value of 120, a rune of 120 gets no mark and one of 121 does.
    if (!item || weakest.filled != kPositions || weakest.rune.attrValue >= item->getServerItem().param2 || !bag)
        return;
    if (bag->findUI("ItemUpdate") && best->cell.getUIBack()) {
        showUpdateUI(kind, best->cell.getUIBack(), true);
        // Remembered so that the next pass can keep the mark on the same rune.
        upgradeMarkDbIds[kind] = best->dbId;
    }
    UI* mark = chart->findUI("ItemUpdate");
    UI* star = chart->findUI(named("SevenBlackStar%d", weakest.rune.slot));
    if (mark && star) {
        centreOn(mark, star);
        mark->setVisible(true);
    }
}

// The mark belongs to the bag page and is moved from frame to frame, so there is one per kind.
// Without a cell to put it on, it is hidden.
void CBirthChartUI::showUpdateUI(int kind, UI* cell, bool show)
{
    UI* mark = part(getBagPage(kind), "ItemUpdate");
    if (!mark)
        return;
    if (!cell) {
        mark->setVisible(false);
        return;
    }
    centreOn(mark, cell);
    mark->setVisible(show);
}

// The pointer leads into the bagRunes vector. Adding or removing a rune may move the entries, so
// fetch the cell again after such a change.
ItemCell* CBirthChartUI::getItemCell(int pos, int kind)
{
    ItemCell* found = nullptr;
    for (CReastItemData& entry : bagRunes)
        if (entry.kind == kind && entry.cell.getCell() == pos)
            found = &entry.cell;
    return found;
}

// ---- the recast page ---------------------------------------------------------------

void CBirthChartUI::updateRecastPage(int kind)
{
    // The counterpart of updateChartPage for the recast page: it drops the selection, pulls the
    // shared bag page into this page's scroll view and shows just the bag of the chosen kind. The
    // runes in the recast slots are left alone.
    if (kind == -1 || !getBagPage(curKind) || !validKind(kind))
        return;
    curKind = kind;
    selectedBagPos = -1;
    selectedStar = -1;
    if (recastPage) {
        UIScrollView* la = scrollOf(recastPage);
        if (!la)
            return;
        la->resetStartPos();
        loadBagUI(la, getBagPage(curKind));
    }
    for (int k = 0; k < kKinds; ++k) {
        if (UI* button = part(recastPage, named("ButtonR%d", k + 1)))
            button->setSelected(k == kind);
        if (UI* bag = getBagPage(k))
            bag->setVisible(k == kind);
    }
    updateUI();
}

// The first click on a slot moves the mark to it; a second click on the same slot opens the item
// tips. The result slot 4 can be marked but opens no tips.
void CBirthChartUI::recastSelectItem(int slot)
{
    if (slot < 0 || slot > 4)
        return;
    UI* mark = part(recastPage, "ItemSelect");
    UI* target = recastSlotUIs[slot];
    UI* previous = selectedRecastSlot >= 0 && selectedRecastSlot <= 4 ? recastSlotUIs[selectedRecastSlot] : nullptr;
    if (target != previous && mark) {
        selectedRecastSlot = slot;
        centreOn(mark, target);
        mark->setVisible(true);
        return;
    }
    if (slot == 4 || slot >= int(recastRunes.size()) || !target)
        return;
    const CReastItemData& entry = recastRunes[slot];
    if (!ItemCfg::instance()->findItemDataByID(entry.dataId, ""))
        return;
    const CBirthItemData value = runeValue(entry.dataId);
    ItemTipsUI::instance()->setSelectedCell(entry.dataId, entry.dbId, screenRect(target), value.maxValue,
                                            value.minValue, 5);
}

// Sends the four runes by their database ids, provided slots 0 to 3 are filled; otherwise a tip is
// shown and nothing is sent. The slots stay filled until the answer comes.
void CBirthChartUI::recastAction()
{
    bool ready = recastRunes.size() >= 4;
    for (int i = 0; ready && i < 4; ++i)
        ready = recastRunes[i].dbId != 0 && recastRunes[i].dataId != 0;
    if (!ready) {
        tip(1910);
        return;
    }
    pk::U2GS_recastStrikingrune request{};
    request.chart = std::int8_t(curKind);
    for (int i = 0; i < 4; ++i)
        request.itemIds[i] = recastRunes[i].dbId;
    request.Send();
    // From now on a rune that arrives on the recast page is taken for the result. The ids go back
    // to -1 so that one from an earlier recast is not mistaken for the new rune.
    recastState = 1;
    recastResultDbId = -1;
    recastResultDataId = -1;
    awaitingRecastRune = false;
    CWaitingUI::instance()->Open();
}

// Returns the rune of the marked slot to the bag list. This changes the window alone; no request
// is sent.
void CBirthChartUI::takeOutAction()
{
    if (selectedRecastSlot < 0 || selectedRecastSlot >= int(recastRunes.size()))
        return;
    // A copy, because the loop zeroes the very entry it was read from and still needs the ids and
    // the kind afterwards.
    const CReastItemData chosen = recastRunes[selectedRecastSlot];
    for (CReastItemData& entry : recastRunes) {
        if (entry.dbId != chosen.dbId || entry.dataId != chosen.dataId)
            continue;
        if (validKind(curKind))
            upgradeMarkDbIds[curKind] = -1;
        onGetItemCell(ItemMgr::instance()->findClientItemByDBID(chosen.dbId));
        // The entry is zeroed and stays in the list, so the runes in higher slots do not move down
        // and putInAction can fill the gap.
        entry.dbId = 0;
        entry.dataId = 0;
        updateUI();
        loadBagPageItemCells(getBagPage(chosen.kind), chosen.kind, true);
    }
}

// Puts the selected bag rune into the first free recast slot. With slot 0 filled and slot 1
// emptied it goes to slot 1; with just two entries, both filled, it is appended as slot 2.
void CBirthChartUI::putInAction()
{
    auto putIn = [&](std::size_t k) -> int {  // 1 put, 0 not here, -1 end the action
        ClientItem* item = ItemMgr::instance()->findClientItemByDBID(selectedDbId);
        if (!item)
            return 0;
        // A rune that is not identified is refused, and -1 ends the whole action instead of trying
        // the next slot.
        if (item->getServerItem().param2 == 0) {
            tip(1860);
            return -1;
        }
        CReastItemData entry;
        entry.dbId = selectedDbId;
        entry.dataId = selectedDataId;
        entry.kind = curKind;
        if (k < recastRunes.size())
            recastRunes[k] = entry;
        else
            recastRunes.push_back(entry);
        updateUI();
        // The rune leaves the bag list once it is in a slot, so it cannot be put in a second time.
        // This works on the window's list, not on the item itself.
        onDestoryItemCell(selectedDbId);
        if (validKind(curKind))
            upgradeMarkDbIds[curKind] = -1;
        return 1;
    };
    for (std::size_t k = 0; k < 4; ++k) {
        if (k < recastRunes.size()) {
            const CReastItemData& entry = recastRunes[k];
            // Ends the search when this rune is already in a slot or no item is selected.
            if (entry.dbId == selectedDbId || selectedDataId == 0)
                break;
            const ItemData* mine = ItemCfg::instance()->findItemDataByID(selectedDataId, "");
            const ItemData* theirs = entry.dataId ? ItemCfg::instance()->findItemDataByID(entry.dataId, "") : nullptr;
            // A filled slot passed on the way must agree with the new rune in useParam3, or the
            // action ends with a tip. An emptied slot has no item data and is not compared.
            if (mine && theirs && mine->useParam3 != theirs->useParam3) {
                tip(1870);
                return;
            }
            if (entry.dbId != 0)
                continue;
            const int put = putIn(k);
            if (put < 0)
                return;
            break;
        }
        if (recastRunes.size() > 3)
            continue;
        const int put = putIn(k);
        if (put < 0)
            return;
        if (put > 0)
            break;
    }
    // The bag has changed, so the upgrade mark is chosen again.
    loadBagPageItemCells(getBagPage(curKind), curKind, true);
}

// Ends the wait for a recast. On success the four runes vanish from their slots and the new one
// appears in slot 4 with an effect; on a refusal the runes stay where they are.
void CBirthChartUI::recastingResult(pk::GS2U_resultDoStrikingrune* msg)
{
    CWaitingUI::instance()->Close();
    if (msg->result != 1) {
        recastState = -1;  // a refusal ends the recast
    } else {
        recastState = 2;
        // Also empties a result left in slot 4 from before, which is filled again right below.
        for (CReastItemData& entry : recastRunes)
            entry.dbId = entry.dataId = 0;
        // Before the new rune's item message the result slot waits for it.
        awaitingRecastRune = recastResultDbId == -1;
        CReastItemData result;
        result.dbId = awaitingRecastRune ? 0 : recastResultDbId;
        result.dataId = awaitingRecastRune ? 0 : recastResultDataId;
        result.kind = curKind;
        // recastAction sends only with at least four entries in the list, so when there is no
        // fifth one yet, push_back lands on index 4.
        if (recastRunes.size() > 4)
            recastRunes[4] = result;
        else
            recastRunes.push_back(result);
        if (UI* slot = recastSlotUIs[4]) {
            QVUIAnimation* effect = createRecastAnimation(slot);
            // Removes an effect still running from an earlier recast, so that the slot holds one
            // at a time.
            slot->removeChildByTag(kEffectTag);
            slot->addChild(effect);
        }
        setSelectUI(false, getBagPage(curKind));
        updateUI();
    }
    tip(answerTip(4, msg->result));
}

// Runs with each update of the window and follows the recast effect in two places: on the slots,
// and on the bag frame that holds the new rune.
void CBirthChartUI::updateUI(float)
{
    auto ended = [](UI* parent) -> UI* {
        // The spelling must match the name given in createRecastAnimation, or the end of the
        // effect would go unnoticed.
        auto* effect = uiparts::find<QVUIAnimation>(parent, "RecastAnmation");
        return effect && effect->getAnimation() && effect->getAnimation()->isEnd() ? effect : nullptr;
    };
    for (UI* slot : recastSlotUIs) {
        if (!slot)
            continue;
        if (UI* effect = ended(slot)) {
            slot->removeChild(effect, true);
            if (recastRunes.size() > 4) {
                // The result is shown in slot 4 only while the effect runs; afterwards the slot is
                // emptied for the next recast. The rune itself stays in the bag list.
                recastRunes[4].dbId = recastRunes[4].dataId = recastRunes[4].addValue = 0;
                updateUI();
            }
        }
    }
    if (recastState != 2)
        return;
    for (CReastItemData& entry : bagRunes) {
        UI* back = entry.cell.getUIBack();
        // Waits for the new rune to be listed and bound to a frame. Until its item message has
        // come, nothing matches and the state stays 2.
        if (entry.dbId != recastResultDbId || entry.dataId != recastResultDataId || !back)
            continue;
        // A redraw of the bag page empties the frames and takes the effect with it; while the
        // state is 2, it is then started again here.
        if (!part(back, "RecastAnmation")) {
            QVUIAnimation* effect = createRecastAnimation(back);
            back->removeChildByTag(kEffectTag);
            back->addChild(effect);
            continue;
        }
        if (UI* effect = ended(back)) {
            effect->setVisible(false);
            back->removeChildByTag(kEffectTag);
            // The recast is over once the effect on the bag frame has ended; later updates stop at
            // the state check above.
            recastState = -1;
        }
        return;
    }
}

// ---- the selection and the actions -------------------------------------------------

void CBirthChartUI::setSelectUI(bool show, UI* page)
{
    // Hiding the mark also forgets the selected rune, so call it after the last use of
    // selectedDbId and selectedDataId. Showing the mark leaves those values alone.
    if (UI* mark = part(page, "ItemSelect"))
        mark->setVisible(show);
    if (!show) {
        selectedBagPos = -1;
        selectedDataId = -1;
        selectedDbId = -1;
    }
}

// Besides finding the cell, it copies the item's ids into selectedDataId and selectedDbId, and
// some callers want just that. With no cell found, the old ids stay.
ItemCell* CBirthChartUI::getSelectItem()
{
    if (curPage != kChartPage && curPage != kRecastPage)
        return nullptr;
    ItemCell* cell = getItemCell(selectedBagPos, curKind);
    if (cell) {
        if (ClientItem* item = cell->getClientItem()) {
            selectedDataId = item->getServerItem().item_data_id;
            selectedDbId = item->getServerItem().id;
        }
    }
    return cell;
}

// The first click on a bag cell selects it and updates the text and the button; a second click on
// the same cell opens the item tips.
void CBirthChartUI::selectUIChange(int pos)
{
    if (pos < 0 || pos >= bagCellCount || curPage == -1 || curKind == -1)
        return;
    if ((curPage != kChartPage && curPage != kRecastPage) || !getBagPage(curKind))
        return;
    ItemCell* cell = getItemCell(pos, curKind);
    UI* mark = getBagPage(curKind)->findUI("ItemSelect");
    // Read before selectedBagPos changes, since it serves to tell a first click from a second one.
    ItemCell* previous = getSelectItem();
    if (!cell || !mark)
        return;
    UI* back = cell->getUIBack();
    if (cell != previous) {
        if (!back)
            return;
        centreOn(mark, back);
        mark->setVisible(true);
        selectedBagPos = cell->getCell();
        // Called for its side effect: the ids now follow the new selectedBagPos.
        getSelectItem();
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        setSelectText(curPage == kRecastPage ? recastPage : chartPage, cell);
        return;
    }
    ClientItem* item = cell->getClientItem();
    if (!item || !item->getItemData() || !back)
        return;
    const CBirthItemData value = runeValue(item->getServerItem().item_data_id);
    ItemTipsUI::instance()->setSelectedCell(item->getServerItem().item_data_id, item->getServerItem().id,
                                            screenRect(back), value.maxValue, value.minValue,
                                            curPage == kChartPage ? 2 : 6);
}

// Shows the name and property of a bag rune and decides what the button "Identify" does next.
// Without a cell, the texts are emptied.
void CBirthChartUI::setSelectText(UI* page, ItemCell* cell)
{
    UI* button = part(page, "Identify");
    UI* name = part(page, "name");
    UI* status = part(page, "Status");
    if (!button || !name || !status)
        return;
    if (!cell) {
        button->setText(text(1913));
        name->setText(std::string());
        status->setText(std::string());
        return;
    }
    ClientItem* item = cell->getClientItem();
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return;
    const ServerItem& s = item->getServerItem();
    const bool identified = s.param2 != 0;
    if (curPage == kChartPage) {
        button->setText(text(identified ? 1908 : 1913));
        // The tag steers the next click: 4 identifies, 10 inlays on the chart page, and 11 puts
        // the rune into a recast slot.
        button->setTag(identified ? 10 : 4);
    } else {
        button->setText(text(identified ? 1911 : 1913));
        button->setTag(identified ? 11 : 4);
    }
    // The name goes into a markup string, so it is escaped to keep its characters from being read
    // as tags.
    name->setText(checkedFormat("<C=0,255,0>%s</C>", MarkupEscape(data->name)));
    status->setText(identified ? propertyLine(s.param1, s.param2) : checkedFormat("<C=200,20,200>%s</C>", text(1864)));
}

// The same display for a position of the chart, taken from its record instead of an item. A
// position without a known item empties the name and the property.
void CBirthChartUI::setSelectText(UI* page, pk::strikingruneInfo& rune)
{
    UI* button = part(page, "Identify");
    UI* name = part(page, "name");
    UI* status = part(page, "Status");
    if (!button || !name || !status)
        return;
    const ItemData* data = rune.itemDataId ? ItemCfg::instance()->findItemDataByID(rune.itemDataId, "") : nullptr;
    if (!data) {
        button->setText(text(1913));
        name->setText(std::string());
        status->setText(std::string());
        return;
    }
    name->setText(checkedFormat("<C=0,255,0>%s</C>", MarkupEscape(data->name)));
    status->setText(rune.attrValue != 0 ? propertyLine(rune.attrKind, rune.attrValue)
                                        : checkedFormat("<C=200,20,200>%s</C>", text(1864)));
}

// Like the bag cells, a star is marked by the first click and opens the item tips on the second,
// if the position holds a rune.
void CBirthChartUI::selectRuneItem(int pos)
{
    if (pos < 0 || pos > kPositions || curPage != kChartPage || !charts || !getChart(curKind))
        return;
    UI* chart = getChart(curKind);
    UI* mark = chart->findUI("ItemSelect");
    UI* star = chart->findUI(named("SevenBlackStar%d", pos));
    // Indexing the map adds an empty record when the position has none; the text call then empties
    // the labels.
    pk::strikingruneInfo& rune = (*charts)[curKind][pos];
    setSelectText(chartPage, rune);
    if (!mark || !star)
        return;
    if (pos != selectedStar) {
        centreOn(mark, star);
        mark->setVisible(true);
        selectedStar = pos;
        return;
    }
    if (rune.itemId != 0 && ItemCfg::instance()->findItemDataByID(rune.itemDataId, "")) {
        const CBirthItemData value = runeValue(rune.itemDataId);
        ItemTipsUI::instance()->setSelectedCell(rune.itemDataId, rune.itemId, screenRect(star), value.maxValue,
                                                value.minValue, 3);
    }
}

// Runs an action by its number. The item tips opened in this file are given 2, 3, 5 or 6, the same
// numbers as the matching cases here.
void CBirthChartUI::birthChartAction(int action, int)
{
    // Brings selectedDbId and selectedDataId up to date first, because putInAction works from
    // these ids and not from a cell.
    getSelectItem();
    switch (action) {
    case 1: identifyAction(); break;
    case 2: inlayAction(); break;
    case 3: takeDownAction(); break;
    case 4: recastAction(); break;
    case 5: takeOutAction(); break;
    case 6: putInAction(); break;
    default: break;
    }
}

// Asks the player before identifying the selected rune, naming the rune and its price. Nothing is
// sent here; recastingItemAsk sends the request if the answer is yes. An identified rune just gets
// a tip.
void CBirthChartUI::identifyAction()
{
    ItemCell* sel = getSelectItem();
    ClientItem* item = sel ? sel->getClientItem() : nullptr;
    const ItemData* data = item ? item->getItemData() : nullptr;
    if (!data)
        return;
    if (item->getServerItem().param2 != 0) {
        tip(1854);
        return;
    }
    const std::string message = checkedFormat(text(1849).c_str(), MarkupEscape(data->name),
                                              runeValue(item->getServerItem().item_data_id).identifyNeedMoney);
    // The box carries no item: the answer finds the rune again by its database id.
    identifyDbId = item->getServerItem().id;
    MessageBoxUI::UIMessageBox(text(36), message, 3, recastingItemAsk, nullptr, nullptr);
}

void CBirthChartUI::recastingItemAsk(enMSG answer, void*, void*)
{
    CBirthChartUI* w = shareInstance();
    // The item is looked up again at this point, because it may have gone while the box was open;
    // then nothing is sent.
    const ClientItem* item = ItemMgr::instance()->findClientItemByDBID(w->identifyDbId);
    if (answer != MSG_YES || !item)
        return;
    pk::U2GS_IdentifyStrikingrune request{};
    request.itemId = item->getServerItem().id;
    request.Send();
    CWaitingUI::instance()->Open();
}

// Asks the server to put the selected rune into the first free position of the current chart. The
// charts are not changed before the answer; the position is kept in pendingInlayPos for it.
void CBirthChartUI::inlayAction()
{
    ItemCell* sel = getSelectItem();
    ClientItem* item = sel ? sel->getClientItem() : nullptr;
    if (!item || !charts || !validKind(curKind))
        return;
    if (item->getServerItem().param2 == 0) {
        tip(1860);
        return;
    }
    const int position = freePosition((*charts)[curKind]);
    // No free position: 0 goes out and no stale position waits for the answer.
    pendingInlayPos = position == 0 ? -1 : position;
    pk::U2GS_InlayOrTakedownStrikingrune request{};
    request.action = 2;
    // This message counts the charts from 1, while curKind counts from 0.
    request.chart = std::int8_t(curKind + 1);
    request.slot = std::int8_t(position);
    request.itemId = item->getServerItem().id;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CBirthChartUI::takeDownAction()
{
    if (!charts || !validKind(curKind) || selectedStar < 0 || selectedStar > kPositions)
        return;
    // The lit picture shows whether the position is filled on screen; an unlit star has nothing to
    // take down.
    UI* lit = part(getChart(curKind), named("SevenLightStars%d", selectedStar));
    if (!lit || !lit->isVisible())
        return;
    const pk::strikingruneInfo& rune = (*charts)[curKind][selectedStar];
    if (rune.itemId == 0)
        return;
    pk::U2GS_InlayOrTakedownStrikingrune request{};
    request.action = 3;
    request.chart = std::int8_t(curKind + 1);
    request.slot = std::int8_t(selectedStar);
    request.itemId = rune.itemId;
    request.Send();
    CWaitingUI::instance()->Open();
}

// Checks the answer and hands it to the method for its action: 1 identify, 2 inlay, 3 take down, 4
// recast. A failed check changes no record, but the waiting panel is still closed.
void CBirthChartUI::OnGS2U_resultDoStrikingrune(pk::GS2U_resultDoStrikingrune* msg)
{
    if (!msg)
        return;
    const std::string why = checkAnswer(*msg);
    if (!why.empty()) {
        Log::GetInstance()->error_out("GS2U_resultDoStrikingrune dropped: %s", why.c_str());
        CWaitingUI::instance()->Close();
        return;
    }
    switch (msg->action) {
    case 1: appraisalResult(msg); break;
    case 2:
    case 3: inlayAndTakeDownResult(msg); break;
    case 4: recastingResult(msg); break;
    default: break;
    }
    CWaitingUI::instance()->Close();
}

// Writes the type and value of the property into the selected item; as param2 is no longer 0, the
// rune counts as identified from then on. The tip is shown for a refusal as well.
void CBirthChartUI::appraisalResult(pk::GS2U_resultDoStrikingrune* msg)
{
    if (msg->result == 1) {
        if (ItemCell* sel = getSelectItem()) {
            if (ClientItem* item = sel->getClientItem()) {
                item->getServerItem().param1 = msg->attrKind;
                item->getServerItem().param2 = msg->value;
                // With its value known, the rune may now be the best in the bag, so the mark is
                // chosen again. This overload leaves bagRunes unchanged, and sel stays valid.
                loadBagPageItemCells(getBagPage(curKind), curKind, true);
                if (UI* back = sel->getUIBack())
                    if (UI* mark = back->findUI("unIndesty"))
                        back->removeChild(mark, true);
                setSelectUI(false, getBagPage(curKind));
            }
        }
    }
    tip(answerTip(1, msg->result));
}

// Carries a successful inlay or take-down into the local chart. The position is not read from the
// answer: a take-down uses selectedStar, an inlay the position stored by inlayAction.
void CBirthChartUI::inlayAndTakeDownResult(pk::GS2U_resultDoStrikingrune* msg)
{
    if (msg->result == 1 && charts && validKind(curKind)) {
        Chart& chart = (*charts)[curKind];
        if (msg->action == 3 && selectedStar >= 0 && selectedStar <= kPositions) {
            pk::strikingruneInfo& rune = chart[selectedStar];
            // With the ids at 0 the record no longer counts as filled, so freePosition can offer
            // the position again.
            rune.itemId = 0;
            rune.slot = 0;
            rune.itemDataId = 0;
            rune.attrKind = 0;
            chartTotals[curKind] = msg->value;
            updateUI();
            loadBagPageItemCells(getBagPage(curKind), curKind, true);
        } else if (msg->action == 2 && pendingInlayPos >= 0 && pendingInlayPos <= kPositions) {
            pk::strikingruneInfo& rune = chart[pendingInlayPos];
            rune.itemId = selectedDbId;
            rune.slot = std::int8_t(pendingInlayPos);
            rune.itemDataId = selectedDataId;
            rune.attrKind = msg->attrKind;
            // The answer carries the new total of the chart, so the rune's own value is the
            // growth: a total of 500 before and 620 now gives 120. This has to be worked out
            // before the old total is overwritten.
            rune.attrValue = msg->value - chartTotals[curKind];
            chartTotals[curKind] = msg->value;
            if (upgradeMarkDbIds[curKind] == selectedDbId)
                upgradeMarkDbIds[curKind] = -1;
            loadBagPageItemCells(getBagPage(curKind), curKind, true);
            updateUI();
        }
    }
    // Must come after the inlay branch, which still needs selectedDbId and selectedDataId; this
    // call resets both to -1.
    if (msg->result == 1)
        setSelectUI(false, getBagPage(curKind));
    tip(answerTip(msg->action, msg->result));
}

// ---- element callbacks -------------------------------------------------------------

void CBirthChartUI::mainUIonBtnClick(UI* ui, void*)
{
    if (!ui)
        return;
    CBirthChartUI* w = shareInstance();
    switch (ui->getTag()) {
    case 0: w->show(false); break;
    case 1: w->updatePage(kChartPage); break;
    case 2: w->updatePage(kRecastPage); break;
    default: break;
    }
}

// Tags 5 to 8 are the kind buttons, so tag minus 5 gives the kind 0 to 3. Tags 4 and 10 come from
// the same button, depending on whether the selected rune is identified.
void CBirthChartUI::chartUIonBtnClick(UI* ui, void*)
{
    if (!ui)
        return;
    CBirthChartUI* w = shareInstance();
    const int tag = ui->getTag();
    if (tag == 4)
        w->birthChartAction(1, 0);
    else if (tag >= 5 && tag <= 8)
        w->updateChartPage(tag - 5);
    else if (tag == 9)
        w->showHelperInfo(true);
    else if (tag == 10)
        w->birthChartAction(2, 0);
}

void CBirthChartUI::helpBtnUIBtnClick(UI* ui, void*)
{
    if (ui)
        shareInstance()->showHelperInfo(false);
}

// Tag 2 is the button that starts the recast. Tag 11 is set by setSelectText when an identified
// bag rune is selected on this page, and puts that rune into a slot.
void CBirthChartUI::recastUIonBtnClick(UI* ui, void*)
{
    if (!ui)
        return;
    CBirthChartUI* w = shareInstance();
    const int tag = ui->getTag();
    if (tag == 2)
        w->birthChartAction(4, 0);
    else if (tag == 4)
        w->birthChartAction(1, 0);
    else if (tag >= 5 && tag <= 8)
        w->updateRecastPage(tag - 5);
    else if (tag == 9)
        w->showHelperInfo(true);
    else if (tag == 10)
        w->birthChartAction(2, 0);
    else if (tag == 11)
        w->birthChartAction(6, 0);
}

void CBirthChartUI::recastUIBtnClick(UI* ui, void*)
{
    if (ui)
        shareInstance()->recastSelectItem(ui->getTag());
}

void CBirthChartUI::runeItemUIonBtnClick(UI* ui, void*)
{
    if (ui)
        shareInstance()->selectRuneItem(ui->getTag() + 1);
}

void CBirthChartUI::bagItemUIonBtnClick(UI* ui, void*)
{
    if (ui)
        shareInstance()->selectUIChange(static_cast<int>(reinterpret_cast<intptr_t>(ui->getUserData())));
}

// ---- free functions ----------------------------------------------------------------

bool onBirthChartUIUpdate(UI*, float dt)
{
    CBirthChartUI::shareInstance()->updateUI(dt);
    return false;
}

// Runs for each filled bag frame and updates its cooldown bar. The frame is matched to its entry
// by pointer, as the frame carries no reference to the entry.
bool CItemCDUpdateFun(UI* cell, float)
{
    for (const CReastItemData& entry : CBirthChartUI::shareInstance()->getBagRunes()) {
        if (entry.cell.getUIBack() != cell)
            continue;
        float percent = 0.f;
        const ItemData* data = entry.cell.getItemData();
        if (const ItemCDData* cd = data ? CItemCD::instance()->getItemCDData(data->cdTypeID) : nullptr)
            if (cd->totalTime > 0.f)
                percent = cd->timeLeft / cd->totalTime * 100.f;
        // The loop sees the entries as const, but setting the bar changes the cell.
        const_cast<ItemCell&>(entry.cell).setCDPercent(percent);
        break;
    }
    return false;
}

// Creates the effect for a slot or bag frame but does not add it. After autorelease nothing else
// holds it, so the caller has to add it to a parent at once.
QVUIAnimation* createRecastAnimation(UI* slot)
{
    if (!slot)
        return nullptr;
    auto* effect = new QVUIAnimation();
    effect->init();
    effect->autorelease();
    // The name is how updateUI(float) finds the effect to see whether it has ended; the tag set
    // below is used to remove it.
    effect->setName("RecastAnmation");
    effect->setType(UI_TYPE_ANIMATION);
    effect->setPosition(0.f, 0.f);
    effect->setAnimationInfo(0, 19, 8, 1.0f, -1, 0, 1);
    effect->setVisible(true);
    effect->setTag(kEffectTag);
    if (Animation* animation = effect->getAnimation()) {
        animation->setAnim(8, 0, 1, 0);
        // Measured by animation 30; the caller adds it to the slot.
        const float w = float(slot->getWidth()), h = float(slot->getHeight());
        effect->fitToSize(slot, 30, eng::Size(w, h), eng::Point(w / 2.f - 2.f, 0.f));
    }
    return effect;
}

namespace {

// Ties unInit to the leaving phase, so that runes, charts and choices do not carry over. The
// loaded window may stay, and a later init then adopts its pages.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CBirthChartUI::unInit", [] { CBirthChartUI::shareInstance()->unInit(); }),
};

}  // namespace
