/*
 * Draws the escort window and its prompt and links both to ConvoySystem. initUI finds or loads
 * them and binds the buttons; server messages then arrive in the on... methods, which store the
 * new state first and redraw from it and from the ConvoyCfg tables. Clicks go the other way,
 * through the callbacks to ConvoySystem's checks and requests. The element pointers are null until
 * initUI has succeeded and again after unInitUI, so the drawing code tests them. The step
 * registered at the end runs unInitUI when the world is left.
 */
#include "gameui/convoy/ConvoyUI.h"

#include <cstdio>

#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/convoy/ConvoySystem.h"
#include "protocol/pk_player_convoy.h"

namespace {

constexpr const char* kWindow = "Convoy_UI.ui";
constexpr const char* kPrompt = "ConvoyPrompt.ui";
ConvoySystem* state() { return ConvoySystem::Instance(); }
// Raises the value for display only; ConvoySystem's stored quality isn't touched.
int atLeastTwo(int quality) { return quality <= 1 ? 2 : quality; }

void show(UI* e, bool on)
{
    if (e)
        e->setVisible(on);
}

// Codes 1 to `count` show the texts from `first` on, 0 the `done` text.
void codeTip(int code, int done, int first, int count)
{
    // With done 701, first 695 and count 6, code 0 shows text 701 and code 3 shows 697; code 7 or
    // a negative one shows nothing.
    if (code == 0)
        game::showTextTip(done);
    else if (code >= 1 && code <= count)
        game::showTextTip(first + code - 1);
}

}  // namespace

ConvoyUI* ConvoyUI::Instance() { return &Singleton<ConvoyUI>::instance(); }

UI* ConvoyUI::part(const char* name) const { return uiparts::part(m_window, name); }

void ConvoyUI::initUI()
{
    // Reset first, so that a failed load can't leave pointers to elements of an earlier window.
    m_window = m_prompt = m_costItem = m_costFrame = nullptr;
    m_itemId = 0;
    m_kind = 0;
    UIManager* ui = UIManager::Instance();
    // A window that the manager already has is used again; only a missing one is loaded.
    UI* window = ui->findUI(kWindow);
    if (!window)
        window = ui->loadUI(kWindow, true, 0);
    if (!window)
        return;
    // Must precede hideConvoyUI and the part calls below, which all work on m_window.
    m_window = window;
    hideConvoyUI();
    window->setMonopolizeTouch(true);
    m_prompt = ui->findUI(kPrompt);
    if (!m_prompt)
        m_prompt = ui->loadUI(kPrompt, false, 0);
    if (m_prompt) {
        m_prompt->setVisible(true);
        m_prompt->setPenetrateTouch(true);
        const eng::Size size = eng::Director::getInstance()->getWinSize();
        const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
        // Places the prompt from the right edge and the middle of the screen: 1280 by 720 gives
        // (1118, 330).
        m_prompt->setPosition(static_cast<float>(width - 162), static_cast<float>(height / 2 - 30));
    }
    // Both refresh buttons share one callback, as only their look differs between free and paid.
    // The order counts: the loop ends at the first name that isn't found, and the entries after it
    // stay unbound.
    const std::pair<const char*, UIEventFun> buttons[] = {
        {"btnQuit", OnBtnCloseConvoy},     {"FreeButton", OnBtnRefreshConvoy},       {"ReButton", OnBtnRefreshConvoy},
        {"StartButton", OnBtnStartConvoy}, {"ChooseUI2", OnBtnRefreshLegendQuality}, {"ChooseUI1", OnBtnBuy}};
    for (const auto& [name, fun] : buttons) {
        UI* button = part(name);
        if (!button)
            break;
        button->setEvent(TEventType(1), fun, nullptr);
        if (std::string(name) == "btnQuit") {
            button->setPlayEffect(true);
            button->setUIEffectType(UI_EFFECT_CLOSE);
        } else if (std::string(name) == "ReButton") {
            button->setVisible(false);
        }
    }
    // The check marks of the two options start hidden and take no touches, which leaves the clicks
    // to ChooseUI2 and ChooseUI1.
    for (const char* mark : {"ChooseUI12", "ChooseUI11"}) {
        if (UI* e = part(mark)) {
            e->setIgnoreTouch(true);
            e->setVisible(false);
        }
    }
    m_costFrame = part("ConvoyCostImage1");
    show(m_costFrame, false);
    m_costItem = part("ConvoyCostGold");
    if (m_costItem) {
        m_costItem->setEvent(TEventType(1), OnBtnItemTips, nullptr);
        if (UI* anchor = part("ConvoyCostImage")) {
            // Item and frame are both placed from the same anchor, so they move together: an
            // anchor at (100, 50) puts the item at (109, 59) and the frame at (106, 56).
            const eng::Point at = anchor->getPosition();
            m_costItem->setPosition(at.x + 9.f, at.y + 9.f);
            if (m_costFrame)
                m_costFrame->setPosition(at.x + 6.f, at.y + 6.f);
        }
    }
    if (UI* marker = part("ConvoyTargetLock1"))
        marker->setEvent(TEventType(1), OnClientPrompt, nullptr);
    // The four quality frames only answer a click with a tip; a quality can't be picked by hand.
    for (int q = 2; q <= 5; ++q) {
        char name[32];
        std::snprintf(name, sizeof name, "ConvoyFrameType%d", q);
        if (UI* frame = part(name))
            frame->setEvent(TEventType(1), OnClientPrompt, nullptr);
    }
    if (UI* count = part("ConvoyItemCount"))
        count->setIgnoreTouch(true);
}

// Only forgets the elements and neither hides nor destroys them. Calls that come later find null
// and leave the screen alone.
void ConvoyUI::unInitUI()
{
    m_itemId = 0;
    m_kind = 0;
    m_window = m_prompt = m_costItem = m_costFrame = nullptr;
    state()->setOpenFlags(false);  // no answer comes after leaving the world
}

void ConvoyUI::showConvoyUI()
{
    if (!m_window)
        return;
    updateTitle();
    m_window->setVisible(true);
}

// The item tips are not part of this window, so they have to be hidden along with it.
void ConvoyUI::hideConvoyUI()
{
    show(m_window, false);
    ItemTipsUI::instance()->show(false);
}

void ConvoyUI::showConvoyPromptUI() { show(m_prompt, true); }
void ConvoyUI::hideConvoyPromptUI() { show(m_prompt, false); }

void ConvoyUI::updateTitle()
{
    if (UI* title = part("ConvoyTittle")) {
        if (const ST_CONVOY_BASE_INFO* row = ConvoyCfg::Instance()->getConvoyNameOfType(m_kind)) {
            title->setText(row->Level);
            title->setVisible(true);
        }
    }
    // Runs even without a title row, so the cost and the buttons match the current state before
    // the window appears.
    refreshConvoyUI(m_kind, atLeastTwo(state()->getCurCarriageQuality()), state()->getFreeCnt());
}

void ConvoyUI::updateConvoyInfo()
{
    UI* line = part("ConvoyTittleType");
    const ST_CONVOY_BASE_INFO* row =
        ConvoyCfg::Instance()->getConvoyNameOfQuality(atLeastTwo(state()->getCurCarriageQuality()));
    if (!line || !row)
        return;
    char buffer[128];
    checkedFormatTo(buffer, sizeof buffer, "%s%s", text(969), row->Name);
    line->setText(buffer);
}

void ConvoyUI::hideConvoyInfo()
{
    for (const char* name : {"ConvoyTittleType", "ConvoyTittle"})
        if (UI* e = part(name))
            e->setText("");
}

void ConvoyUI::showDestPos(const std::string& npcName)
{
    if (UI* e = part("ConvoyTittleType12"))
        e->setText(checkedFormat("%s%s", text(970), npcName));
}

// Turns escorts left into escorts used: 2 low ones left show "0/2", 1 left shows "1/2". Zero or a
// negative count shows the full "2/2".
void ConvoyUI::setConvoyCntOfDay()
{
    const int low = state()->getLowConvoyCnt(), high = state()->getHighConvoyCnt();
    if (UI* e = part("LowConvoyCnt"))
        e->setText(low <= 0 ? std::string("2/2") : checkedFormat("%d/2", 2 - low));
    if (UI* e = part("HighConvoyCnt"))
        e->setText(high <= 0 ? std::string("1/1") : checkedFormat("%d/1", 1 - high));
}

void ConvoyUI::setSelectBackGround(int quality)
{
    // Only frames 2 to 5 exist by name; for another quality the marker stays where it was.
    if (quality < 2 || quality > 5)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "ConvoyFrameType%d", quality);
    UI* marker = part("ConvoyTargetLock1");
    UI* frame = part(name);
    if (marker && frame)
        marker->setPosition(frame->getPosition());
}

void ConvoyUI::displayAwardInfo(UI* expElement, UI* moneyElement, int exp, int money)
{
    // An amount of 0 or less leaves the element's present text.
    if (expElement && exp > 0)
        expElement->setText(checkedFormat("%d", exp));
    if (moneyElement && money > 0)
        moneyElement->setText(checkedFormat("%d", money));
}

// The second parameter is ignored because all four qualities are listed at once. The rewards
// depend on the hero's level; without a hero it is 0, and an unknown level or kind leaves the old
// figures.
void ConvoyUI::showAwardInfo(int kind, int)
{
    CPlayer* hero = game::heroPlayer();
    const int level = hero ? hero->getLevel() : 0;
    const ST_CONVOY_AWARD_BASE* award = nullptr;
    if (kind == 1)
        award = ConvoyCfg::Instance()->getDisplayLow(level);
    else if (kind == 2)
        award = ConvoyCfg::Instance()->getDisplayHigh(level);
    if (!award)
        return;
    for (int i = 0; i < 4; ++i) {
        // Array index 0 belongs to quality 2, so exp[0] goes to "Exp2" and exp[3] to "Exp5".
        const std::string n = std::to_string(i + 2);
        displayAwardInfo(part(("Exp" + n).c_str()), part(("Money" + n).c_str()), award->exp[i], award->money[i]);
    }
}

// Exactly one of the two refresh buttons is left visible: the free one while free refreshes
// remain, otherwise the paid one. A chance of 35 is shown as "35%", and one of 0 or less as a
// plain "0".
void ConvoyUI::setRefreshProbabilityAndFreeCntText(int percent, int freeRefreshes)
{
    if (UI* e = part("ConvoyNumGridBase1"))
        e->setText(percent > 0 ? checkedFormat("%d%%", percent) : std::string("0"));
    UI* free = part("ConvoyNumGridBase2");
    if (freeRefreshes > 0) {
        if (free)
            free->setText(checkedFormat("%d", freeRefreshes));
        show(part("ReButton"), false);
        show(part("FreeButton"), true);
    } else {
        if (free)
            free->setText("0");
        show(part("ReButton"), true);
        show(part("FreeButton"), false);
    }
}

// Redraws rewards, pictures and cost. Every row of the kind gets its picture and label, while the
// chance, the cost item and the marker come only from the row with the given quality.
void ConvoyUI::refreshConvoyUI(int kind, int quality, int freeRefreshes)
{
    if (!m_window || !m_costItem)
        return;
    // Both are 0 when onNoticeTimer reports the end of an escort; the marker then returns to the
    // lowest quality.
    if (kind == 0 && quality == 0)
        setSelectBackGround(2);
    showAwardInfo(kind, quality);
    const std::vector<ST_CONVOY_BASE_INFO>* rows = ConvoyCfg::Instance()->getConvoyOfType(kind);
    if (!rows)
        return;
    for (size_t i = 0; i < rows->size(); ++i) {
        const ST_CONVOY_BASE_INFO& row = (*rows)[i];
        char picture[32], label[32];
        // Numbered by the row's index and not by its Quality: the kind's first row draws
        // "ConvoyFrameImage2". The table must therefore list a kind's rows in ascending quality
        // from 2.
        std::snprintf(picture, sizeof picture, "ConvoyFrameImage%d", static_cast<int>(i) + 2);
        std::snprintf(label, sizeof label, "ConvoyLevel%d", static_cast<int>(i) + 2);
        if (UI* image = part(picture)) {
            image->setImageByFullPath("Icon/PetIcon/peh93.png", false);
            if (UI* name = part(label))
                name->setPosition(image->getPosition());
        }
        if (row.Quality != quality)
            continue;
        setRefreshProbabilityAndFreeCntText(row.RefreshPercent, freeRefreshes);
        // An id below 1 means that this quality needs no item, so the cost picture is emptied and
        // its frame hidden.
        if (row.RefreshConsumeID < 1) {
            m_costItem->setImageByFullPath("", false);
            show(m_costFrame, false);
            continue;
        }
        setSelectBackGround(quality);
        const ItemData* item = ItemCfg::instance()->findItemDataByID(row.RefreshConsumeID, "");
        if (!item)
            continue;
        // Remembered for OnBtnItemTips, which shows the tips of the item drawn here.
        m_itemId = row.RefreshConsumeID;
        ItemPage* bag = ItemBag::instance()->getBagPage();
        const int held = bag ? bag->getItemCount(row.RefreshConsumeID) : 0;
        // The needed amount stands before the held one. With 3 needed and none held it reads "3/0"
        // in red; with 1 held it reads "3/1" without the colour.
        if (UI* count = part("ConvoyItemCount"))
            count->setText(held == 0 ? checkedFormat("<C=230,10,10>%d/%d</C>", row.RefreshConsumeCnt, held)
                                     : checkedFormat("%d/%d", row.RefreshConsumeCnt, held));
        m_costItem->setImageByFullPath("Icon/ItemIcon/" + item->iconPath, false);
        if (item->quality != 0 && m_costFrame) {
            char frame[48];
            std::snprintf(frame, sizeof frame, "UI/Res/ItemLevel%d.png", item->quality);
            m_costFrame->setImageByFullPath(frame, false);
            m_costFrame->setVisible(true);
            m_costItem->setScale(1.1f);
        } else {
            show(m_costFrame, false);
        }
    }
}

// Kinds below 1 begin with text 972, others with 971. With no time left the prompt is hidden and
// keeps its old text.
void ConvoyUI::setPromptUI(int promptKind, int remainingMs)
{
    if (!m_prompt)
        return;
    const std::string first = text(promptKind < 1 ? 972 : 971);
    if (remainingMs < 1) {
        m_prompt->setVisible(false);
        return;
    }
    // The time is in milliseconds and is cut to whole minutes: 90000 shows 1 and 59999 shows 0.
    const std::string second = text(973) + checkedFormat(text(974).c_str(), remainingMs / 1000 / 60);
    m_prompt->setText(first + "\n" + second);
    m_prompt->setVisible(true);
}

void ConvoyUI::showDeadInfo()
{
    if (state()->getConvoyFlag())
        setPromptUI(1, state()->getRemainTime());
}

void ConvoyUI::resetConvoyInfo()
{
    ConvoySystem* s = state();
    if (s->getHighConvoyCnt() == 1 && s->getLowConvoyCnt() == 2)
        return;
    // The same values that ConvoySystem starts with: 3 free refreshes, 2 low escorts and 1 high
    // one.
    s->setFreeCnt(3);
    s->setLowConvoyCnt(2);
    s->setHighConvoyCnt(1);
    setConvoyCntOfDay();
}

void ConvoyUI::clearPrompt()
{
    if (!m_prompt)
        return;
    m_prompt->setText("");
    m_prompt->setVisible(false);
    hideConvoyInfo();
}

// The state is stored before anything is drawn, because updateConvoyInfo and setConvoyCntOfDay
// read it back from ConvoySystem.
void ConvoyUI::onCurConvoyInfo(const pk::GS2U_CurConvoyInfo& msg)
{
    ConvoySystem* s = state();
    s->setLowConvoyCnt(msg.lowCount);
    s->setHighConvoyCnt(msg.highCount);
    s->setRemainTime(msg.seconds);
    s->setFreeCnt(msg.freeRefreshes);
    s->setCurConvoyType(msg.convoyKind);
    s->setCurCarriageQuality(msg.quality);
    updateConvoyInfo();
    setConvoyCntOfDay();
    s->setRefreshFlag(msg.quality > 2);
    // Time left is what marks an escort as under way. The message calls the field seconds, but
    // setPromptUI treats the value as milliseconds.
    s->setConvoyFlag(msg.seconds > 0);
    if (msg.seconds > 0)
        setPromptUI(msg.prompt, msg.seconds);
    // Quality 5 can't be raised further, so the cost picture is emptied and no cost is drawn.
    if (msg.quality > 4) {
        if (m_costItem)
            m_costItem->setImageByFullPath("", false);
    } else if (m_costItem) {
        // A 0 in the message means no carriage yet and is drawn as a low escort of quality 2.
        refreshConvoyUI(msg.convoyKind == 0 ? 1 : msg.convoyKind, msg.quality == 0 ? 2 : msg.quality,
                        msg.freeRefreshes);
    }
}

// Free refreshes, kind and quality are taken over for each result, failed or not; only the refresh
// flag depends on success.
void ConvoyUI::onRefreshResult(const pk::GS2U_CarriageQualityRefreshResult& msg)
{
    ConvoySystem* s = state();
    s->setFreeCnt(msg.freeRefreshes);
    s->setCurConvoyType(msg.convoyKind);
    s->setCurCarriageQuality(msg.quality);
    if (msg.result == 0)
        s->setRefreshFlag(true);
    // Result 0 shows text 701, and results 1 to 6 show texts 695 to 700.
    codeTip(msg.result, 701, 695, 6);
    setSelectBackGround(msg.quality);
    updateConvoyInfo();
    refreshConvoyUI(msg.convoyKind, msg.quality, msg.freeRefreshes);
}

// Clears the pending flag and the waiting indicator even when there is no window to show;
// otherwise the next open request would be held back until the timeout.
void ConvoyUI::onConvoyCDResult()
{
    showConvoyUI();
    state()->setOpenFlags(false);
    CWaitingUI::instance()->Close();
}

void ConvoyUI::onBeginResult(const pk::GS2U_BeginConvoyResult& msg)
{
    // A refused start leaves the stored state untouched. The tip and the closing of the window
    // below follow in both cases.
    if (msg.result == 0) {
        ConvoySystem* s = state();
        s->setConvoyFlag(true);
        s->setLowConvoyCnt(msg.lowCount);
        s->setHighConvoyCnt(msg.highCount);
        s->setRemainTime(msg.seconds);
        s->setCurConvoyType(msg.convoyKind);
        s->setCurCarriageQuality(msg.quality);
        setConvoyCntOfDay();
        setPromptUI(0, msg.seconds);
        updateConvoyInfo();
    }
    codeTip(msg.result, 702, 703, 6);
    hideConvoyUI();
}

void ConvoyUI::onConvoyEnded(int kind, int quality)
{
    // The escort's state is cleared even when the window was never built.
    state()->clearEscort();
    if (!m_prompt)
        return;
    clearPrompt();
    // Reads the low byte of the kind as a signed number: 1 stays 1, but 255 becomes -1, for which
    // showAwardInfo has no rewards.
    refreshConvoyUI(static_cast<signed char>(kind & 0xFF), quality, state()->getFreeCnt());
}

void ConvoyUI::onNoticeTimer(int promptKind, int remainingMs)
{
    // At 0 the escort is over: state, window and prompt are reset here. The setPromptUI call that
    // follows then only hides the prompt again.
    if (remainingMs == 0) {
        state()->clearEscort();
        refreshConvoyUI(0, 0, state()->getFreeCnt());
        clearPrompt();
    }
    setPromptUI(promptKind, remainingMs);
    state()->setRemainTime(remainingMs);
}

void OnBtnCloseConvoy(UI*, void*) { ConvoyUI::Instance()->hideConvoyUI(); }

void OnBtnRefreshConvoy(UI*, void*)
{
    ConvoyUI* window = ConvoyUI::Instance();
    UI* main = window->getConvoyMainWindow();
    UI* topMark = uiparts::part(main, "ChooseUI12");
    UI* buyMark = uiparts::part(main, "ChooseUI11");
    // The options are read from the visible check marks and not from the flags that toggleOption
    // stores.
    const bool top = topMark && topMark->isVisible();
    const bool buy = buyMark && buyMark->isVisible();
    // canRefreshConvoy may show the reason for a refusal itself, so nothing more is said here.
    if (state()->canRefreshConvoy(window->getCurConvoyType(), buy))
        state()->refreshConvoy(window->getCurConvoyType(), top, buy);
}

void OnBtnStartConvoy(UI*, void*) { state()->startConvoy(ConvoyUI::Instance()->getCurConvoyType()); }

namespace {

// Flips an option's check mark; not while free refreshes remain.
void toggleOption(const char* markName, void (ConvoySystem::*store)(bool))
{
    // The options count only for paid refreshes, so they can't be changed while a free one is
    // left.
    if (state()->getFreeCnt() >= 1) {
        game::showTextTip(712);
        return;
    }
    UI* main = ConvoyUI::Instance()->getConvoyMainWindow();
    UI* mark = uiparts::part(main, markName);
    if (!mark)
        return;
    // The mark is flipped first and its new visibility then stored, so the flag follows what the
    // player sees.
    mark->setVisible(!mark->isVisible());
    (state()->*store)(mark->isVisible());
}

}  // namespace

void OnBtnRefreshLegendQuality(UI*, void*) { toggleOption("ChooseUI12", &ConvoySystem::setRefreshLegendState); }
void OnBtnBuy(UI*, void*) { toggleOption("ChooseUI11", &ConvoySystem::setBuyState); }
void OnClientPrompt(UI*, void*) { game::showTextTip(713); }

void OnBtnItemTips(UI* element, void*)
{
    const int itemId = ConvoyUI::Instance()->getItemID();
    // The id is 0 until a cost item has been drawn, and then there is nothing to explain.
    if (!element || itemId == 0)
        return;
    // The tips are given the element's real position and size, so they can be placed beside it.
    const eng::Point at = element->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(itemId, eng::Rect(at.x, at.y, static_cast<float>(element->getWidth()),
                                                              static_cast<float>(element->getHeight())));
}

namespace {

// Constructed at program start, before any window exists; the function itself runs only in the
// Leaving phase.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "ConvoyUI::unInitUI",
               [] {
                   if (ConvoyUI* convoy = ConvoyUI::Instance())
                       convoy->unInitUI();
               }),
};

}  // namespace
