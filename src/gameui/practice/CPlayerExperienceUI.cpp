/*
 * Shows pages of stars that the player lights one after another for experience points, with the
 * summed bonuses of those lit. init() asks the server for the record, loads the window and opens
 * page 1; onRecv_Experience stores the record and repaints everything from it. A click selects a
 * star through the element's user data, the button sends its id, and the answer plays a burst or
 * turns to the next page. That answer does not touch m_record: a star counts as lit only once a
 * new record says so.
 */
#include "gameui/practice/CPlayerExperienceUI.h"

#include <cstdio>
#include <map>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/actor/PropertyKinds.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/practice/CStarsCfg.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_hud.h"

namespace {

constexpr const char* kSheet = "Origin/PlayerExperience.png";
// The size getDescription assumes for its output; a caller's buffer must be at least this long.
constexpr size_t kLineSize = 512;

// The handlers get the page as plain data, which must point to a UI. Another kind of element gives
// null, and the handlers then do nothing.
CPlayerExperienceUI* pageOf(void* data) { return dynamic_cast<CPlayerExperienceUI*>(static_cast<UI*>(data)); }

using uiparts::part;

std::string numbered(const char* format, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

CPlayerExperienceUI::~CPlayerExperienceUI() { ImageCenter::instance().UnLoadResource(kSheet); }

// The page comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it.
CPlayerExperienceUI* CPlayerExperienceUI::Create()
{
    auto* page = new CPlayerExperienceUI();
    page->init();
    page->autorelease();
    return page;
}

void CPlayerExperienceUI::draw() { UI::draw(); }

void CPlayerExperienceUI::visit()
{
    if (m_pMain) {
        // The burst stays a child of the window for reuse, so it is only hidden when its run has
        // ended; onRecv_ActiveExperience shows it again.
        if (auto* burst = dynamic_cast<QVUIAnimation*>(m_pMain->getChildByTag(kBurstTag)))
            if (Animation* anim = burst->getAnimation(); anim && anim->isEnd())
                burst->setVisible(false);
    }
    UI::visit();
}

bool CPlayerExperienceUI::init()
{
    UI::init();
    ImageCenter::instance().LoadResource(kSheet);
    // The answer arrives later through onRecv_Experience; until then m_record is empty and no star
    // counts as lit or ready.
    pk::U2GS_Experience ask{};
    ask.unused = 0;
    ask.Send();
    m_pMain = loadChild("PlayerExperience.ui");
    if (m_pMain) {
        setWidth(m_pMain->getWidth());
        setHeight(m_pMain->getHeight());
        UI* null1 = m_pMain->findUI("null1");
        if (auto* list = dynamic_cast<UIScrollView*>(null1)) {
            m_pBar = list->loadChild("PlayerExperienceButton.ui");
            if (m_pBar) {
                // This is the bar's own "null1", not the list's of the same name; it gives the bar
                // its size.
                if (UI* size = m_pBar->findUI("null1")) {
                    m_pBar->setWidth(size->getWidth());
                    m_pBar->setHeight(size->getHeight());
                }
                list->SetScrollType(4);
                // Makes y plus the bar's height equal the list's height: a list of 300 and a bar
                // of 500 give y -200.
                m_pBar->setPosition(0.f, float(list->getHeight() - m_pBar->getHeight()));
                for (int i = 1; i <= kPages; ++i) {
                    if (UI* button = m_pBar->findUI(numbered("Button%d", i))) {
                        button->setEvent(TE_CLICK, onBtn_SubPage, this);
                        button->setTag(i);
                        // The plain caption is kept because updateUI writes it back wrapped in a
                        // colour tag; reading it from the button later would nest the tags.
                        m_pageNames[i] = button->getText();
                    }
                }
            }
        }
        if (UI* activate = null1 ? m_pMain->findUI("Button1") : nullptr)
            activate->setEvent(TE_CLICK, onBtn_ActiveProperty, this);
    }
    setExpType(1);
    return true;
}

void CPlayerExperienceUI::onOpen() { ImageCenter::instance().LoadResource(kSheet); }

void CPlayerExperienceUI::onClose() { ImageCenter::instance().UnLoadResource(kSheet); }

void CPlayerExperienceUI::setExpType(int page)
{
    // Done before the same-page return, so a click on the current tab also leaves the right button
    // selected.
    for (int i = 1; i <= kPages; ++i)
        if (UI* button = part(m_pBar, numbered("Button%d", i)))
            button->setSelected(i == page);
    if (page == m_curPage)
        return;
    if (UI* old = getPageElement(m_curPage))
        old->setVisible(false);
    m_curPage = page;
    if (page < 1 || page > kPages) {
        char message[256];
        std::snprintf(message, sizeof message, "%s function:%s line:%d", "gameui/PlayerExperienceUI", "setExpType",
                      185);
        eng::MessageBox::show(message, "Assert error");
        return;
    }
    // A page is loaded on its first visit and afterwards only hidden and shown.
    if (!m_pPages[page])
        m_pPages[page] = loadChild(numbered("PlayerExperienceStar%d.ui", page));
    if (m_pPages[page])
        m_pPages[page]->setVisible(true);
    updateCurPagesStar();
}

bool CPlayerExperienceUI::isActived(const SStar* star) const
{
    if (!star || !m_record)
        return false;
    if (star->page >= 1 && star->page <= kPages)
        return m_record->topStar[star->page - 1] >= star->id;
    return star->id <= 0;
}

bool CPlayerExperienceUI::isActivable(const SStar* star) const
{
    if (!star || !m_record)
        return false;
    // A star without a known predecessor can start the chain. The predecessor is judged by its own
    // page, so the chain may cross pages. Points equal to the cost are enough.
    const SStar* before = CStarsCfg::instance()->getData(star->pre_node);
    return (!before || isActived(before)) && !isActived(star) && m_record->exp >= star->consume;
}

void CPlayerExperienceUI::updateCurPagesStar()
{
    UI* page = getPageElement(m_curPage);
    if (!page)
        return;
    const CStarsCfg::StarList* stars = CStarsCfg::instance()->getDatas(m_curPage);
    UI* lastLit = nullptr;
    UI* lastReady = nullptr;
    UI* firstUnlit = nullptr;
    for (int i = 1; i <= kSlots; ++i) {
        // A slot beyond the page's stars gets null, which is neither lit nor ready and so shows as
        // unlit.
        SStar* star = stars && size_t(i) <= stars->size() ? (*stars)[size_t(i - 1)].get() : nullptr;
        const bool active = isActived(star);
        const bool ready = isActivable(star);
        UI* lit = page->findUI(numbered("Lit%d", i));
        UI* willLit = page->findUI(numbered("WillLit%d", i));
        UI* noLit = page->findUI(numbered("NoLit%d", i));
        // Exactly one of the three flags is true, since isActivable refuses a lit star; the hidden
        // elements also ignore touches so they cannot take the click.
        const std::pair<UI*, bool> states[3] = {{lit, active}, {willLit, ready}, {noLit, !active && !ready}};
        for (const auto& [element, shown] : states) {
            if (!element)
                continue;
            element->setEvent(TE_CLICK, onBtn_StarClick, this);
            // A bare pointer into the configuration's list, read back by onSelectStar, so that
            // list must outlive the page's elements.
            element->setUserData(star);
            element->setVisible(shown);
            element->setIgnoreTouch(!shown);
        }
        if (lit && active)
            lastLit = lit;
        if (willLit && ready)
            lastReady = willLit;
        if (noLit && !active && !ready && !firstUnlit)
            firstUnlit = noLit;
    }
    // Prefers a star that can be lit now, then the next unlit one, then the last lit. With 1 to 4
    // lit, star 5 is chosen whether or not the points suffice.
    onSelectStar(lastReady ? lastReady : firstUnlit ? firstUnlit : lastLit);
}

UI* CPlayerExperienceUI::decoration(int tag)
{
    // One view per tag, made on first use. Callers cast the result to QVUIAnimation without a
    // check, so these tags must not be used for other children, and m_pMain must be loaded.
    if (auto* existing = dynamic_cast<UI*>(m_pMain->getChildByTag(tag)))
        return existing;
    auto* view = new QVUIAnimation();
    view->init();
    view->autorelease();
    view->setName("FocusRectAnimation");
    view->setWidth(0);
    view->setHeight(0);
    m_pMain->addChild(view, 0, tag);
    return view;
}

void CPlayerExperienceUI::onSelectStar(UI* element)
{
    // A null element clears the selection: the texts stay as they are and the mark is hidden.
    m_pSelectedStar = element ? static_cast<const SStar*>(element->getUserData()) : nullptr;
    m_pSelected = element;
    const SStar* star = m_pSelectedStar;
    if (star && m_pMain) {
        if (UI* name = m_pMain->findUI("StarName"))
            name->setText(star->name);
        if (UI* status = m_pMain->findUI("ExperienceStatus")) {
            if (isActived(star))
                status->setText(checkedFormat("<O=4>%s</O>", text(1500)));
            else if (isActivable(star))
                status->setText(checkedFormat("<O=18>%s</O>", text(1501)));
            else
                status->setText(checkedFormat("<O=1>%s</O>", text(233)));
        }
        if (UI* virtue = m_pMain->findUI("GetVirtue")) {
            // Starts empty because getDescription writes nothing when both numbers are 0.
            char line[kLineSize] = "";
            getDescription(star->p1_type, star->p1_fix, star->p1_value, line);
            virtue->setText(line);
        }
        const bool active = isActived(star);
        if (UI* cost = m_pMain->findUI("ConsumeNum")) {
            const bool enough = m_record && m_record->exp >= star->consume;
            cost->setText(checkedFormat(enough ? "<O=4>%d</O>" : "<O=1>%d</O>", star->consume));
            cost->setVisible(!active);
        }
        if (UI* label = m_pMain->findUI("ConsumeExperience"))
            label->setVisible(!active);
        UI* anchor = m_pMain->findUI("PlayerExperience1");
        // Added only once, so later selections do not restart its animation.
        if (anchor && !m_pMain->getChildByTag(kDecorationTag)) {
            auto* view = static_cast<QVUIAnimation*>(decoration(kDecorationTag));
            view->setPosition(anchor->getPosition() +
                              eng::Point(float(anchor->getWidth()) / 2.f, float(anchor->getHeight()) * 0.635f));
            view->setAnimationInfo(0, 19, 19, 2.f, -1, 0, 1);
        }
    }
    setSelectStarFlag(m_pSelected);
}

void CPlayerExperienceUI::setSelectStarFlag(UI* element)
{
    if (!m_pMain)
        return;
    auto* mark = static_cast<QVUIAnimation*>(decoration(kMarkTag));
    if (element) {
        UI* page = getPageElement(m_curPage);
        const eng::Point base = page ? page->getPosition() : eng::Point();
        // The element's place is relative to its page while the mark is a child of the window, so
        // the page's place is added: page (10, 20), element (100, 50) of size 40 by 40 give (130,
        // 90).
        mark->setPosition(base + element->getPosition() +
                          eng::Point(float(element->getWidth()) / 2.f, float(element->getHeight()) / 2.f));
        mark->setAnimationInfo(0, 19, 18, 1.f, -1, 0, 1);
    }
    mark->setVisible(element != nullptr);
}

void CPlayerExperienceUI::getDescription(int type, int fix, int value, char* out)
{
    const std::string name = text(447 + type);
    // A non-zero fix wins over value. Rates are in hundredths of a percent and lose the remainder:
    // 1250 gives "+12%". A negative number brings its own minus sign, so only the plus is in the
    // format.
    if (fix != 0)
        checkedFormatTo(out, kLineSize, fix >= 0 ? "%s +%d%%" : "%s %d%%", name, fix / 100);
    else if (value != 0 && isPropertyShowRate(type))
        checkedFormatTo(out, kLineSize, value >= 0 ? "%s +%d%%" : "%s %d%%", name, value / 100);
    else if (value != 0)
        checkedFormatTo(out, kLineSize, value >= 0 ? "%s +%d" : "%s %d", name, value);
}

void CPlayerExperienceUI::onActiveStar()
{
    if (!m_pSelectedStar) {
        game::showTextTip(1507);
        return;
    }
    if (isActived(m_pSelectedStar)) {
        game::showTextTip(1508);
        return;
    }
    // Remembered apart from the selection, which a click or a new record may change before the
    // answer comes.
    m_pPending = m_pSelected;
    pk::U2GS_ActiveExperience request{};
    request.starId = m_pSelectedStar->id;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CPlayerExperienceUI::onRecv_Experience(pk::GS2U_Experience* msg)
{
    if (!msg)
        return;
    m_record = *msg;
    updateUI();
}

void CPlayerExperienceUI::updateUI()
{
    if (m_pMain && m_record) {
        if (UI* points = m_pMain->findUI("ExperienceNum"))
            points->setText(checkedFormat("%d", m_record->exp));
        struct SParam {
            int fix = 0;
            int value = 0;
        };
        // Adds up lit stars of all pages by property type: two of one type with values 10 and 15
        // give one line of 25. The map's order by type fixes the order of the lines.
        std::map<int, SParam> sums;
        for (int p = 1; p <= kPages; ++p) {
            const CStarsCfg::StarList* stars = CStarsCfg::instance()->getDatas(p);
            if (!stars || stars->empty())
                continue;
            for (const auto& s : *stars) {
                if (isActived(s.get())) {
                    sums[s->p1_type].fix += s->p1_fix;
                    sums[s->p1_type].value += s->p1_value;
                }
            }
            if (UI* button = part(m_pBar, numbered("Button%d", p))) {
                const SStar* before = CStarsCfg::instance()->getData(stars->front()->pre_node);
                // A page opens when the star before its first one is lit, or when there is no such
                // star; a closed tab is greyed and ignores touches.
                const bool open = !before || isActived(before);
                button->setText(checkedFormat(open ? "<O=3>%s</O>" : "<O=23>%s</O>", m_pageNames[p]));
                button->setIgnoreTouch(!open);
            }
        }
        int n = 1;
        for (const auto& [type, sum] : sums) {
            if (UI* line = m_pMain->findUI(numbered("Proper%d", n))) {
                char out[kLineSize] = "";
                getDescription(type, sum.fix, sum.value, out);
                line->setText(out, 20, 18);
                line->setVisible(true);
            }
            ++n;
        }
    }
    // Refreshes the texts even when no page is loaded. With a page, the next call selects by its
    // own order, so a star picked by hand is not kept.
    onSelectStar(m_pSelected);
    updateCurPagesStar();
}

void CPlayerExperienceUI::onRecv_ActiveExperience(pk::GS2U_ActiveExperience* msg)
{
    // Comes before the checks, so the wait ends on a refusal too.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    if (msg->result != 0) {
        if (const int textId = textOfCode({{-1, 1506}, {-2, 1505}, {-3, 1503}, {-4, 1504}}, msg->result))
            game::showTextTip(textId);
        return;
    }
    const SStar* pendingStar = m_pPending ? static_cast<const SStar*>(m_pPending->getUserData()) : nullptr;
    const CStarsCfg::StarList* list = pendingStar ? CStarsCfg::instance()->getDatas(pendingStar->page) : nullptr;
    // Compares pointers, which works because the user data points at the list's own star.
    const bool lastOfPage = list && !list->empty() && list->back().get() == pendingStar;
    if (m_pPending && m_curPage <= kPages - 1 && lastOfPage) {
        setExpType(m_curPage + 1);
    } else if (UI* page = getPageElement(m_curPage); page && m_pMain && m_pPending) {
        auto* burst = static_cast<QVUIAnimation*>(decoration(kBurstTag));
        burst->setPosition(page->getPosition() + m_pPending->getPosition() +
                           eng::Point(float(m_pPending->getWidth()) / 2.f, float(m_pPending->getHeight()) / 2.f));
        // visit() hid the burst after its last run, so it is shown again before it plays.
        burst->setVisible(true);
        burst->setAnimationInfo(0, 6, 37, 1.f, 1, 0, 1);
        m_pPending = nullptr;
    }
    game::showTextTip(1502);
}

void onBtn_SubPage(UI* ui, void* page)
{
    // init() set the button's tag to its page number.
    if (CPlayerExperienceUI* p = pageOf(page); p && ui)
        p->setExpType(ui->getTag());
}

void onBtn_StarClick(UI* ui, void* page)
{
    if (CPlayerExperienceUI* p = pageOf(page))
        p->onSelectStar(ui);
}

void onBtn_ActiveProperty(UI*, void* page)
{
    if (CPlayerExperienceUI* p = pageOf(page))
        p->onActiveStar();
}
