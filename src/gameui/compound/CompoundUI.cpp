/*
 * Fills and drives the compound screen. initCompoundUI looks the elements up in the loaded layout
 * and keeps plain pointers to them, so the other methods test for null before use.
 * updateItemByLockStatus draws a recipe and records its product, materials and bound state;
 * tooltips, lock marks and the start path read those members later. A start click runs from its
 * callback through onStart, perhaps by way of a message box, to startCompound or
 * startOneKeyCompound, which pass the choice to CompoundSystem. Leaving the world drops all
 * references through release.
 */
#include "gameui/compound/CompoundUI.h"

#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "UI/UIScroll.h"
#include "app/CoreSteps.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/mall/CBazzarItem.h"

namespace {
void showIcon(UI* frame, const ItemData& data)
{
    if (!frame)
        return;
    frame->setImageByFullPath("Icon/ItemIcon/" + data.iconPath, false);
    frame->setVisible(true);
}

void showQuality(UI* frame, const ItemData& data)
{
    if (!frame)
        return;
    char path[48];
    // A quality of 3 gives "UI/Res/ItemLevel3.png"; the buffer has room for any int.
    std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", data.quality);
    frame->setImageByFullPath(path, false);
    frame->setVisible(true);
}

// The value is taken as long long so that every requirement fits through one helper; a met 500
// becomes "<O=3>500</O>".
void setStyled(UI* label, bool met, long long value)
{
    if (label)
        label->setText(compoundStyled(met, std::to_string(value)));
}

void setSmall(UI* label, const std::string& text)
{
    if (label)
        label->setText(text, 16, eng::Size(float(label->getWidth()), float(label->getHeight())), 18, true);
}

// Guards loops that dereference a whole group: one missing element makes the caller skip the group
// instead of treating part of it. The array is taken by reference so that its size is deduced.
template <size_t N>
bool allPresent(UI* const (&elements)[N])
{
    for (UI* e : elements)
        if (!e)
            return false;
    return true;
}
}  // namespace

// The text is inserted as it is, so markup in it stays active; callers here pass only numbers and
// counts such as "5/3".
std::string compoundStyled(bool met, const std::string& text) { return (met ? "<O=3>" : "<O=1>") + text + "</O>"; }

CompoundUI* CompoundUI::instance() { return &Singleton<CompoundUI>::instance(); }

// clearVec has to run first, while the members still hold the lists. Assigning a fresh object then
// puts every pointer, id and flag back to its default, after which the null tests turn most calls
// into no-ops.
void CompoundUI::release()
{
    // The elements belong to the layout tree; only the references go.
    clearVec();
    *this = CompoundUI();
}

void CompoundUI::loadOneKeyWindow(const std::string& file)
{
    m_oneKey = m_root ? m_root->loadChild(file) : nullptr;
    if (m_oneKey)
        m_oneKeyX = m_oneKey->getPositionX();
}

// Starts from release so that no pointer or id of an earlier build survives. The steps below
// depend on their order: the elements are looked up first, then the lists are made, and last the
// screen is closed into its empty state.
void CompoundUI::initCompoundUI()
{
    release();
    UI* root = loadPanelWindow("Compound.ui", {.monopolize = false});
    if (!root)
        return;
    m_root = root;
    // A second world entry finds the window already built: the one-key window is there.
    m_oneKey = root->findUI("CompoundMax.ui");
    if (m_oneKey)
        m_oneKeyX = m_oneKey->getPositionX();
    else
        loadOneKeyWindow("CompoundMax.ui");
    openOneKeyWindow(false);
    // Each row ties an element to its click handler; `keep` names the member that remembers it, or
    // is null where nothing needs the element later.
    const struct {
        const char* name;
        UIEventFun fun;
        UI** keep;
    } wired[] = {
        {"CompoundClose", OnBtnCloseCompound, nullptr},
        {"CompoundButton11", OnBtnStartCompound, nullptr},
        {"CompoundSearchButton", OnBtnSearchCompound, nullptr},
        {"CompoundBtnBinded", OnBtnCompoundBtnBinded, nullptr},
        {"CompoundBtnRule", OnBtnCompoundBtnRule, &m_ruleButton},
        {"CompoundFrameBase1Image", OnBtnCompoundFrameBase1, &m_frames[0]},
        {"CompoundFrameBase2Image", OnBtnCompoundFrameBase2, &m_frames[1]},
        {"CompoundFrameBase3Image", OnBtnCompoundFrameBase3, &m_frames[2]},
        {"CompoundFrameBase4Image", OnBtnCompoundFrameBase4, &m_frames[3]},
        {"CompoundButton12", OnBtnOneKeyCompound, &m_oneKeyButton},
    };
    for (const auto& w : wired) {
        UI* e = root->findUI(w.name);
        // A missing element ends the setup here: rows already handled stay wired, and the members
        // assigned further down stay null.
        if (!e)
            return;
        if (w.fun)
            e->setEvent(TEventType(1), w.fun, nullptr);
        if (w.keep)
            *w.keep = e;
    }
    if (UI* close = root->findUI("CompoundClose")) {
        close->setPlayEffect(true);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    if (!m_oneKey)
        return;
    // Both the corner button and Button11 close the window. The icon "null1" shares the handler of
    // the main product frame, since both show the tooltip of the same product.
    const struct {
        const char* name;
        UIEventFun fun;
    } oneKeyWired[] = {{"CloseButton1", OnBtnCloseOneKeyCompound},
                       {"Button11", OnBtnCloseOneKeyCompound},
                       {"Button12", OnBtnOneKeyStartCompound},
                       {"null1", OnBtnCompoundFrameBase1}};
    for (const auto& w : oneKeyWired) {
        UI* e = m_oneKey->findUI(w.name);
        if (!e)
            return;
        e->setEvent(TEventType(1), w.fun, nullptr);
    }
    m_oneKeyFrame = m_oneKey->findUI("null1");
    m_oneKeyName = m_oneKey->findUI("ItemName");
    m_oneKeyInfo = m_oneKey->findUI("ItemContent");
    m_oneKeyQuality = m_oneKey->findUI("ItemLevel11");
    m_oneKeyLock = m_oneKey->findUI("PlayerTrade_Lock1");
    m_oneKeyNum = m_oneKey->findUI("Num");
    m_oneKeyScroll = m_oneKey->find<UIScroll>("DialogBox31");
    // The scroll's update hook copies its number to the label, so the label needs no other refresh
    // when the player changes the count.
    if (m_oneKeyScroll) {
        m_oneKeyScroll->setShowAddAndReduce(true);
        m_oneKeyScroll->setUpdateFunc(UpdateOneKeyUIScroll);
    }
    m_levelN = root->findUI("CompoundLevelN");
    m_money = root->findUI("CompoundMoney");
    m_credit = root->findUI("CompoundSw");
    m_honour = root->findUI("CompoundHo");
    m_level = root->findUI("CompoundLevel");
    m_expBar = root->findUI("Compound_ExpNow1");
    m_expText = root->findUI("CompoundExpText");
    m_itemName = root->findUI("CompoundItemName");
    m_itemInfo = root->findUI("CompoundItemInfo");
    char name[32];
    for (int k = 0; k < 3; ++k) {
        std::snprintf(name, sizeof name, "CompoundItemN%d", k + 1);
        m_counts[k] = root->findUI(name);
    }
    m_boundTick = root->findUI("CompoundChooseBinded1");
    m_ruleTick = root->findUI("CompoundChooseRule1");
    m_ruleBox = root->findUI("CompoundChooseRule");
    m_ruleText = root->findUI("CompoundRuleText");
    // Index 0 is the product and 1 to 3 are the materials, as in m_frames, while the layout names
    // count from 1: m_locks[0] is "CompoundFrameBaseLock1". m_counts and m_needItem hold materials
    // only, so material k pairs with index k + 1 here.
    for (int k = 0; k < 4; ++k) {
        std::snprintf(name, sizeof name, "CompoundFrameBaseLock%d", k + 1);
        m_locks[k] = root->findUI(name);
        std::snprintf(name, sizeof name, "CompoundQualityImage%d", k + 1);
        m_quality[k] = root->findUI(name);
    }
    m_input = root->findUI("CompoundInput1");
    if (ticksPresent()) {
        m_boundTick->setVisible(false);
        m_ruleTick->setVisible(false);
    }
    // The marks only show a state, so they let touches go to the other elements; the quality
    // images below do the same.
    if (allPresent(m_locks) && m_oneKeyLock) {
        for (UI* lock : m_locks)
            lock->setIgnoreTouch(true);
        m_oneKeyLock->setIgnoreTouch(true);
    }
    if (allPresent(m_quality) && m_oneKeyQuality) {
        for (UI* q : m_quality)
            q->setIgnoreTouch(true);
        m_oneKeyQuality->setIgnoreTouch(true);
    }
    hideAllQualityImage();
    createButtonAndTreeBackGround();
    makeAllTree();
    // Emptied before the update fills it, so the bar stays empty if the level has no record and
    // the update returns early.
    resetSrcoll();
    updateCompoundLevelAndExpInfo();
    // Closing also closes and resets the recipe trees, so it has to follow their creation.
    Open(false);
    hideRuleUI();
}

// Opening shows the first category's list before the panel appears. Closing wipes the choice, the
// texts and the marks, so the next opening starts with no product and a start click then only
// shows tip 838.
void CompoundUI::Open(bool open)
{
    if (!m_root)
        return;
    CMainUIOpenCloseHandle* panels = CMainUIOpenCloseHandle::instance();
    if (open) {
        openBackGroundByID(m_firstCategory);
        panels->OpenUI(m_root);
        return;
    }
    panels->CloseUI(m_root);
    // The highlight is hidden but its pointer is kept.
    if (m_commonImage)
        m_commonImage->setVisible(false);
    if (m_input)
        m_input->setText("");
    if (m_lastCategoryButton)
        m_lastCategoryButton->setSelected(false);
    clearAllLockStatus();
    clearAllNeedWindowText();
    closeAllTree();
    resetTreeStatus();
    hideAllQualityImage();
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

// Looks up with find, because operator[] would insert a null list for an unknown category.
UIScrollView* CompoundUI::getCategoryList(int categoryID) const
{
    const auto it = m_lists.find(categoryID);
    return it == m_lists.end() ? nullptr : it->second;
}

bool CompoundUI::isVisible() const { return m_root && m_root->isVisible(); }

// Draws all or nothing: without a record for the level or with an element missing, the former
// level, bar and text stay.
void CompoundUI::updateCompoundLevelAndExpInfo()
{
    CompoundSystem* system = CompoundSystem::Instance();
    const ST_COMPOUND_LEVEL_BASE_INFO* record = CompoundCfg::Instance()->getExpByLevel(system->getLevel());
    if (!m_root || !m_level || !m_expBar || !m_expText || !record)
        return;
    m_level->setText(std::to_string(system->getLevel()));
    // Clamped: more experience than the level needs fills the bar, a level needing none leaves it empty.
    const float ratio = compoundExpPercent(system->getExp(), system->getLevel()) / 100.f;
    // The bar is cut rather than resized: 50 of 200 experience gives a ratio of 0.25, so a bar 200
    // wide shows its left 50. The text below keeps the raw numbers, so 300 of 200 reads "300/200"
    // beside a full bar.
    m_expBar->SetClip(eng::Rect(0, 0, float(m_expBar->getWidth()) * ratio, float(m_expBar->getHeight())));
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", system->getExp(), record->compoundExp);
    m_expText->setText(text);
}

// A clip of width 0 hides the bar and leaves the stored experience alone.
void CompoundUI::resetSrcoll()
{
    if (m_root && m_expBar)
        m_expBar->SetClip(eng::Rect(0, 0, 0, float(m_expBar->getHeight())));
}

// Redraws in stages: old marks off, materials, requirements, counts, then the product and the lock
// marks. An unknown recipe or a missing hero returns before anything changes. toggleBound calls
// this again for the same product, so it has to work from fresh counts and not from what the
// screen shows.
void CompoundUI::updateItemByLockStatus(int makeItemID)
{
    const CHero* h = game::hero();
    const ST_COMPOUND_BASE_INFO* recipe = CompoundCfg::Instance()->getBaseCompoundMap(makeItemID);
    if (!m_root || !h || !recipe)
        return;
    for (UI* q : m_quality)
        if (q)
            q->setVisible(false);
    openAllItemLockFlags(false);
    // Cleared before counting, since the loop below only ever turns it on; with the tick shown it
    // stays false and the request goes out as unbound.
    m_bound = false;
    m_ruleID = recipe->runeID;
    const int materials[3][2] = {{recipe->mixMaterial1ID, recipe->material1Amount},
                                 {recipe->mixMaterial2ID, recipe->material2Amount},
                                 {recipe->mixMaterial3ID, recipe->material3Amount}};
    ItemCfg* items = ItemCfg::instance();
    for (int k = 0; k < 3; ++k) {
        // An id of 0 or less is an unused slot; it and an item without table data get no icon.
        const ItemData* data = materials[k][0] > 0 ? items->findItemDataByID(materials[k][0], "") : nullptr;
        if (!data)
            continue;
        showIcon(m_frames[k + 1], *data);
        m_needItem[k] = materials[k][0];
        showQuality(m_quality[k + 1], *data);
    }
    CompoundSystem* system = CompoundSystem::Instance();
    setStyled(m_levelN, system->getLevel() >= recipe->mixLevel, recipe->mixLevel);
    setStyled(m_root->findUI("CompoundExper"), h->getexp() >= recipe->mixExperience, recipe->mixExperience);
    setStyled(m_honour, h->gethonor() >= recipe->mixHonour, recipe->mixHonour);
    // Widened before adding, as in getCompoundCondition, so the colour agrees with that check for
    // large balances.
    setStyled(m_money, static_cast<long long>(h->getmoney()) + h->getmoneyBinded() >= recipe->mixMoney,
              recipe->mixMoney);
    setStyled(m_credit, h->getcredit() >= recipe->mixCredit, recipe->mixCredit);
    ItemPage* bag = ItemBag::instance()->getBagPage();
    if (!bag || !m_boundTick)
        return;
    // The visible tick is the setting itself: shown means that only unbound materials count,
    // hidden means that bound and unbound count together.
    const bool unboundOnly = m_boundTick->isVisible();
    for (int k = 0; k < 3; ++k) {
        const int id = materials[k][0];
        if (id <= 0)
            continue;
        int held = 0;
        if (unboundOnly) {
            held = bag->getUnBindedItemCount(id);
        } else {
            held = bag->getItemCount(id);
            // A material counts as bound if at least one bound piece is held or none is held at
            // all. Three unbound pieces give false, two unbound and one bound give true, and so
            // does an empty stock.
            const bool bound = bag->getBindedItemCount(id) > 0 || held == 0;
            if (m_locks[k + 1])
                m_locks[k + 1]->setVisible(bound);
            m_bound = m_bound || bound;
        }
        char text[32];
        // Needed comes first, then held: 5 needed and 3 held reads "5/3" in the unmet style.
        std::snprintf(text, sizeof text, "%d/%d", materials[k][1], held);
        if (m_counts[k])
            m_counts[k]->setText(compoundStyled(held >= materials[k][1], text), 16,
                                 eng::Size(float(m_counts[k]->getWidth()), float(m_counts[k]->getHeight())), 18, true);
    }
    // Set before the marks are switched at the end, because the product's mark shows only for an
    // id of at least 1.
    m_makeItemID = makeItemID;
    if (const ItemData* product = items->findItemDataByID(makeItemID, "")) {
        // The product's maxAmount caps the one-key count, and the count returns to 0 on each
        // redraw, a toggled bound tick included.
        setOneKeyScroll(product->maxAmount);
        showIcon(m_frames[0], *product);
        showIcon(m_oneKeyFrame, *product);
        // Item names are escaped so that characters in them are not read as markup tags.
        setSmall(m_itemName, MarkupEscape(product->name));
        setSmall(m_oneKeyName, MarkupEscape(product->name));
        const std::string info = checkedFormat(CText::Instance()->GetText(968).c_str(), recipe->mixExp);
        setSmall(m_itemInfo, info);
        setSmall(m_oneKeyInfo, info);
        showQuality(m_quality[0], *product);
        showQuality(m_oneKeyQuality, *product);
    }
    // One bound material is enough to light the product's mark and those of the recorded
    // materials, replacing what the loop set for each slot. With unbound pieces only, every mark
    // goes dark.
    if (unboundOnly) {
        for (UI* lock : m_locks)
            if (lock)
                lock->setVisible(false);
        if (m_oneKeyLock)
            m_oneKeyLock->setVisible(false);
    } else if (m_bound) {
        openAllItemLockFlags(true);
    }
}

// The anchor is asked for through m_root.live, and a null answer ends the call before an effect is
// created, so nothing is left to free.
void CompoundUI::playEffect()
{
    UI* anchor = m_root.live(m_quality[0]);
    if (!anchor)
        return;
    AnimSFX* effect = AnimSFX::createLooping(6, 23, 1.5f, eSFXLocation_SceneFrontUI, eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    const eng::Point at = anchor->getRealPos();
    // Centres the effect on the product's quality image: a left edge of 100 and a width of 60 give
    // x 130.
    effect->SetOriginPosition(int(at.x + float(anchor->getWidth()) / 2), int(at.y + float(anchor->getHeight()) / 2));
    if (SFXModule* scene = SceneInstance::instance().getSFXModule())
        scene->AddSFX(effect);
    else
        effect->release();  // outside the world: nowhere to play it
}

// Hiding works for any id, but showing needs a real one: show with id 0 leaves the mark hidden, so
// an empty slot gets no lock.
void CompoundUI::setLock(UI* mark, int id, bool show)
{
    if (mark)
        mark->setVisible(show && id >= 1);
}

// Mark 0 goes with the product and mark k + 1 with material k. The ids are read at the moment of
// the call, so they have to be set before marks are shown.
void CompoundUI::openMakeItemLockFlags(bool show) { setLock(m_root.live(m_locks[0]), m_makeItemID, show); }
void CompoundUI::openNeedItem1LockFlags(bool show) { setLock(m_root.live(m_locks[1]), m_needItem[0], show); }
void CompoundUI::openNeedItem2LockFlags(bool show) { setLock(m_root.live(m_locks[2]), m_needItem[1], show); }
void CompoundUI::openNeedItem3LockFlags(bool show) { setLock(m_root.live(m_locks[3]), m_needItem[2], show); }
void CompoundUI::openOneKeyMakeItemLockFlags(bool show) { setLock(m_root.live(m_oneKeyLock), m_makeItemID, show); }

void CompoundUI::openAllItemLockFlags(bool show)
{
    openMakeItemLockFlags(show);
    openNeedItem1LockFlags(show);
    openNeedItem2LockFlags(show);
    openNeedItem3LockFlags(show);
    openOneKeyMakeItemLockFlags(show);
}

// The tick has to flip before the redraw, which reads its visibility to decide which pieces count
// and works out the bound flag anew.
void CompoundUI::toggleBound()
{
    if (!m_root || !m_boundTick)
        return;
    if (m_boundTick->isVisible()) {
        m_boundTick->setVisible(false);
        if (m_bound)
            openAllItemLockFlags(true);
    } else {
        m_boundTick->setVisible(true);
        openAllItemLockFlags(false);
    }
    updateItemByLockStatus(m_makeItemID);
}

// Nothing is redrawn, since the rule tick is read only when a compound starts.
void CompoundUI::toggleRule()
{
    if (m_root && m_ruleTick)
        m_ruleTick->setVisible(!m_ruleTick->isVisible());
}

// Sends at once unless bound materials are in play and the first material also has an unbound
// piece in the bag; then the player is asked, and the start waits for the answer. Without a
// product it only shows a tip.
void CompoundUI::onStart(bool oneKey)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    if (!m_root || !bag || !ticksPresent())
        return;
    if (m_makeItemID == 0) {
        game::showTextTip(838);
        return;
    }
    // The one-key window closes even if readyToStart refused and nothing was sent.
    auto start = [this, oneKey] {
        if (oneKey) {
            startOneKeyCompound();
            openOneKeyWindow(false);
        } else {
            startCompound();
        }
    };
    const ST_COMPOUND_BASE_INFO* recipe = CompoundCfg::Instance()->getBaseCompoundMap(m_makeItemID);
    if (!recipe || !m_bound) {
        start();
        return;
    }
    // The first slot in use stands for the recipe: ids 0, 712 and 0 give 712. If no slot is used
    // the result is not positive and the question is skipped.
    const int first = recipe->mixMaterial1ID > 0   ? recipe->mixMaterial1ID
                      : recipe->mixMaterial2ID > 0 ? recipe->mixMaterial2ID
                                                   : recipe->mixMaterial3ID;
    if (first > 0 && bag->getUnBindedItemCount(first) >= 1) {
        CText* texts = CText::Instance();
        // The box takes plain functions, which carry no recipe. They start whatever product and
        // flags the screen holds when they are called.
        MessageBoxUI::UIMessageBox(texts->GetText(839), texts->GetText(840), 3,
                                   oneKey ? ConfigureOneKeyCompound : ConfigureCompound, nullptr, nullptr);
        return;
    }
    start();
}

// The bag is searched only when the recipe names a rule item and the tick is shown. With a rule id
// of 0 a shown tick passes and still reaches the request as true.
bool CompoundUI::readyToStart(bool& rule)
{
    if (!ticksPresent())
        return false;
    rule = m_ruleTick->isVisible();
    if (m_ruleID > 0 && rule) {
        ItemPage* bag = ItemBag::instance()->getBagPage();
        if (!bag)
            return false;
        if (bag->getItemCount(m_ruleID) < 1) {
            CBazzarItem::instance()->Open(m_ruleID, 0);
            return false;
        }
    }
    return true;
}

// Level, money and materials are not weighed here; only the ticks and the rule item can hold the
// request back.
void CompoundUI::startCompound()
{
    bool rule = false;
    if (readyToStart(rule))
        CompoundSystem::Instance()->startCompound(m_makeItemID, m_bound, rule);
}

// The count is read from the scroll at the moment of sending, not from the label.
void CompoundUI::startOneKeyCompound()
{
    bool rule = false;
    if (readyToStart(rule))
        CompoundSystem::Instance()->startOneKeyCompound(m_makeItemID, m_bound, rule, getOneKeyItmeCnt());
}

// The tooltip is given the frame's real position and size, so the frame must be the element that
// was clicked.
void CompoundUI::showTooltip(UI* frame, int itemId)
{
    if (!frame || !m_root)
        return;
    const eng::Point at = frame->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(itemId,
                                            eng::Rect(at.x, at.y, float(frame->getWidth()), float(frame->getHeight())));
}

void CompoundUI::openOneKeyWindow(bool show)
{
    if (!m_root || !m_oneKey)
        return;
    m_oneKey->setVisible(show);
    m_oneKey->Top();
    // Works from the stored x and not the current one, so repeated calls do not make the window
    // creep: a stored 300 gives 280 each time.
    m_oneKey->setPosition(m_oneKeyX - 20, m_oneKey->getPositionY());
}

// The count goes back to 0 so that one chosen for the last product cannot outlast a lower maximum.
void CompoundUI::setOneKeyScroll(int maximum)
{
    if (!m_root || !m_oneKeyScroll)
        return;
    m_oneKeyScroll->setMaxNum(maximum);
    m_oneKeyScroll->setCurrentNum(0);
}

void CompoundUI::setOneKeyItemCnt(int count)
{
    if (m_root && m_oneKeyNum)
        m_oneKeyNum->setText(std::to_string(count));
}

void CompoundUI::updateOneKeyUIScroll() { setOneKeyItemCnt(getOneKeyItmeCnt()); }

// Without the window or its scroll the count is 0.
int CompoundUI::getOneKeyItmeCnt() const { return m_root && m_oneKeyScroll ? m_oneKeyScroll->getCurrentNum() : 0; }

// Hiding the tick also switches the rule off, because readyToStart takes its visibility as the
// setting.
void CompoundUI::hideRuleUI()
{
    if (!m_root || !m_ruleButton || !m_ruleTick || !m_ruleBox || !m_ruleText)
        return;
    for (UI* e : {m_ruleButton, m_ruleTick, m_ruleBox, m_ruleText})
        e->setVisible(false);
}

// Covers the four images of the main window; the one in the one-key window is left as it is.
void CompoundUI::hideAllQualityImage()
{
    if (!m_root || !allPresent(m_quality))
        return;
    for (UI* q : m_quality)
        q->setVisible(false);
}

// The ids are reset only if all marks are present, so Open relies on clearAllNeedWindowText to
// reset them in any case.
void CompoundUI::clearAllLockStatus()
{
    if (!m_root || !allPresent(m_locks) || !m_oneKeyLock)
        return;
    for (UI* lock : m_locks)
        lock->setVisible(false);
    m_oneKeyLock->setVisible(false);
    m_ruleID = m_makeItemID = 0;
    m_needItem[0] = m_needItem[1] = m_needItem[2] = 0;
}

void CompoundUI::clearAllNeedWindowText()
{
    // Reset before the window test, so the choice is forgotten even when there is nothing to draw
    // on.
    m_ruleID = m_makeItemID = 0;
    m_needItem[0] = m_needItem[1] = m_needItem[2] = 0;
    if (!m_root)
        return;
    if (allPresent(m_frames))
        for (UI* f : m_frames)
            f->setVisible(false);
    // Texts and requirements are cleared as separate groups, so an element missing from one does
    // not keep the other from being cleared.
    UI* const texts[5] = {m_itemName, m_itemInfo, m_counts[0], m_counts[1], m_counts[2]};
    if (allPresent(texts))
        for (UI* t : texts)
            t->setText("");
    UI* const requirements[4] = {m_levelN, m_money, m_credit, m_honour};
    if (allPresent(requirements))
        for (UI* t : requirements)
            t->setText("");
}

// The callbacks are free functions without user data, so they reach the screen through its single
// instance.
void OnBtnCloseCompound(UI*, void*) { CompoundUI::instance()->Open(false); }
void OnBtnStartCompound(UI* ui, void*)
{
    if (ui)
        CompoundUI::instance()->onStart(false);
}
void OnBtnOneKeyCompound(UI*, void*) { CompoundUI::instance()->openOneKeyWindow(true); }
void OnBtnCloseOneKeyCompound(UI*, void*) { CompoundUI::instance()->openOneKeyWindow(false); }
void OnBtnOneKeyStartCompound(UI* ui, void*)
{
    if (ui)
        CompoundUI::instance()->onStart(true);
}
void OnBtnCompoundBtnBinded(UI*, void*) { CompoundUI::instance()->toggleBound(); }
void OnBtnCompoundBtnRule(UI*, void*) { CompoundUI::instance()->toggleRule(); }
// Serves the product frames of both windows. Like its three siblings it reads the id at the click,
// so the tooltip follows the recipe shown at that time.
void OnBtnCompoundFrameBase1(UI* ui, void*)
{
    CompoundUI::instance()->showTooltip(ui, CompoundUI::instance()->getMakeItemID());
}
void OnBtnCompoundFrameBase2(UI* ui, void*)
{
    CompoundUI::instance()->showTooltip(ui, CompoundUI::instance()->getNeedItem1ID());
}
void OnBtnCompoundFrameBase3(UI* ui, void*)
{
    CompoundUI::instance()->showTooltip(ui, CompoundUI::instance()->getNeedItem2ID());
}
void OnBtnCompoundFrameBase4(UI* ui, void*)
{
    CompoundUI::instance()->showTooltip(ui, CompoundUI::instance()->getNeedItem3ID());
}
// Only result 1 starts the compound; any other answer drops it and leaves the choice on screen.
// readyToStart runs after the answer, so the rule item is checked against the bag as it is then.
void ConfigureCompound(enMSG result, void*, void*)
{
    if (result == 1)
        CompoundUI::instance()->startCompound();
}
void ConfigureOneKeyCompound(enMSG result, void*, void*)
{
    if (result == 1)
        CompoundUI::instance()->startOneKeyCompound();
}
bool UpdateOneKeyUIScroll(UI*, float)
{
    CompoundUI::instance()->updateOneKeyUIScroll();
    return false;
}

namespace {

// Runs release in the Leaving phase, so no element pointer is carried into the next world entry.
// initCompoundUI calls release again, which is harmless on an already reset object.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CompoundUI::release", [] { CompoundUI::instance()->release(); }),
};

}  // namespace
