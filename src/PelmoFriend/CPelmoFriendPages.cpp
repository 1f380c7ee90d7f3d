/*
 * Fills the pages of the friend window: platform friends who have the game, friends to invite with
 * their reward tiers, the fight power ranking, and the game's own friend list and blacklist. A
 * page's init loads its layout into a container; updateUI then clears the rows and adds new ones,
 * each PageRow tying an element to the ids behind it. Buttons that act on a row carry its index as
 * tag, and the click leads back through that index to the current data. Avatars come from the
 * texture cache or are requested, and refreshFriendHead sets them by url afterwards.
 */
#include "PelmoFriend/CPelmoFriendPages.h"

#include <algorithm>

#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/CPelmoInviteRewardConfig.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/TextureCache.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/friend/CFriend.h"
#include "gameui/mail/MailSupport.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "protocol/pk_player_pelmo.h"

namespace pelmo {

namespace {

// Size of the plain text rows that addRow makes when it gets no row layout.
constexpr int kRowHeight = 40;
constexpr int kRowWidth = 420;

}  // namespace

void pageAssert(const char* function, int line)
{
    char message[512];
    checkedFormatTo(message, sizeof message, "%s function:%s line:%d", "PelmoFriend/PelmoFriendPages", function, line);
    eng::MessageBox::show(message, "Assert error");
}

// Loads the layout once; later calls return while m_root is set. A layout without "list" raises an
// assert box but keeps the page, whose rows then have no elements.
void ListPage::init(UI* container)
{
    if (m_root || !container)
        return;
    m_root = container->loadChild(m_layout);
    if (!m_root)
        return;
    m_list = m_root->findUI("list");
    if (!m_list)
        pageAssert("init", __LINE__);
}

// The elements leave the list before m_rows is cleared, because the rows hold the pointers needed
// to remove them. The selection is dropped too, since its index would point into the old rows.
void ListPage::resetList()
{
    if (m_root && m_list) {
        for (PageRow& row : m_rows)
            if (row.element)
                m_list->removeChild(row.element);
    }
    m_rows.clear();
    m_selected = -1;
}

namespace {

// The lock marks the selected row: it starts hidden and onSelect shows it. Ignoring touches keeps
// it from taking clicks meant for the panel.
void hideLock(UI* rowElement)
{
    if (UI* lock = uiparts::part(rowElement, "TargetLock1")) {
        lock->setIgnoreTouch(true);
        lock->setVisible(false);
    }
}

}  // namespace

void ListPage::wirePanel(UI* rowElement)
{
    if (UI* panel = uiparts::part(rowElement, m_panel)) {
        // Must run before the row is pushed: the current size is the index the row is about to
        // get, 0 for the first.
        panel->setTag(int(m_rows.size()));
        panel->setEvent(TE_CLICK, [this](UI* clicked) { onSelect(clicked); });
    }
}

// Finds the row by comparing panel pointers, not by tag. A null panel hides the locks of all rows
// but leaves m_selected as it is.
void ListPage::onSelect(UI* clickedPanel)
{
    if (clickedPanel) {
        m_selected = -1;
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].element && m_rows[i].element->findUI(m_panel) == clickedPanel)
                m_selected = int(i);
    }
    for (PageRow& row : m_rows) {
        if (UI* lock = row.element ? row.element->findUI("TargetLock1") : nullptr) {
            lock->setIgnoreTouch(true);
            lock->setVisible(clickedPanel && row.element->findUI(m_panel) == clickedPanel);
        }
    }
}

UI* rowTree(const char* layout)
{
    UIDataGroup group;
    if (!group.Load(layout))
        return nullptr;
    UI* root = group.createUIBase();
    if (root)
        root->setName(layout);
    return root;
}

// Adds a row whose element the caller has already built. Without a list or an element it falls
// back to addRow, which also always stores the row, so row indexes stay in step with a caller that
// counts its entries.
PageRow& ListPage::addPlacedRow(PageRow row, int gap)
{
    if (m_root && m_list && row.element) {
        // The row takes the lock's size first, because the position below is worked out from the
        // row's height.
        if (UI* lock = row.element->findUI("TargetLock1"))
            row.element->setSize(lock->getWidth(), lock->getHeight());
        hideLock(row.element);
        wirePanel(row.element);
        const int ordinal = int(m_rows.size()) + 1;
        // Rows run down from the top of the list, and a positive gap draws them closer. With list
        // height 400, row height 60 and gap 10, y is 340, then 400 - 120 + 10 = 290, then 240:
        // steps of 50.
        row.element->setPosition(0.f,
                                 float(m_list->getHeight() - ordinal * row.element->getHeight() + gap * (ordinal - 1)));
        m_list->addChild(row.element);
        m_rows.push_back(std::move(row));
        // The reference points into the m_rows vector, so it holds just until the next row is
        // added.
        PageRow& added = m_rows.back();
        setRowText(added, added.text, 18);
        return added;
    }
    row.element = nullptr;
    return addRow(std::move(row));
}

// Builds the row's element in one of two ways: from rowLayout, whose texts the caller fills in
// afterwards, or as a plain text element when no layout is given. In either case, and also without
// a list, the row is stored and a reference to it returned, valid until the next row is added.
PageRow& ListPage::addRow(PageRow row, const char* rowLayout, int margin, int gap)
{
    if (m_root && m_list && rowLayout) {
        row.element = rowTree(rowLayout);
        if (row.element) {
            if (UI* lock = row.element->findUI("TargetLock1"))
                row.element->setSize(lock->getWidth(), lock->getHeight());
            hideLock(row.element);
            wirePanel(row.element);
            const int ordinal = int(m_rows.size()) + 1;
            // Rows stand at their left edge (the toolkit's origin), margin units in.
            row.element->setPosition(
                float(margin), float(m_list->getHeight() - ordinal * row.element->getHeight() + gap * (ordinal - 1)));
            m_list->addChild(row.element);
        }
        // Stored even when the layout failed to load; the element is then null and callers must
        // test it.
        m_rows.push_back(std::move(row));
        return m_rows.back();
    }
    if (m_root && m_list) {
        UIData record;
        record.m_type = UI_TYPE_NORMAL;
        record.m_width = kRowWidth;
        record.m_height = kRowHeight;
        record.m_align = 4;
        row.element = record.createUI();
        if (row.element) {
            // Plain rows are placed at y 0, 40, 80 and so on, counted up from 0 instead of down
            // from the list's height as the layout rows are.
            row.element->setPosition(0.f, float(int(m_rows.size()) * kRowHeight));
            row.element->setIgnoreTouch(true);
            m_list->addChild(row.element);
        }
    }
    m_rows.push_back(std::move(row));
    PageRow& added = m_rows.back();
    setRowText(added, added.text);
    return added;
}

// The markup is remembered even when there is no element to show it. The align argument applies to
// a "name" element; a row without one shows the text itself with a fixed size and alignment.
void ListPage::setRowText(PageRow& row, const std::string& markup, int align)
{
    row.text = markup;
    if (!row.element)
        return;
    if (UI* name = row.element->findUI("name"))
        name->setText(markup, 20, align);
    else
        row.element->setText(markup, 18, 33);
}

// Sets a picture on the rows that carry this url, which may be several, as one friend can have a
// row for each character. An empty url matches rows without a picture and gives them the default
// art.
void ListPage::refreshFriendHead(const char* url)
{
    if (url == nullptr)
        return;
    // The full path is the cache key; showAvatar looks pictures up under the same key, so both
    // must build it alike.
    const std::string key = eng::FileUtils::getInstance()->fullPathForFilename(url);
    for (PageRow& row : m_rows) {
        if (!row.element || row.avatarUrl != url)
            continue;
        UI* avatar = row.element->findUI("Avatar");
        // Plain rows have no "Avatar" part, so the picture goes on the row element itself.
        UI* target = avatar ? avatar : row.element;
        if (*url == '\0')
            target->setImage(CFriendMainPeLmoUI::kAvatarArt, false);
        else
            target->setIconTex(eng::TextureCache::getInstance()->textureForKey(key), false);
    }
}

// Gives one markup line, for example "Ann (Annie) Mage Lv12" for a role Ann whose friend is shown
// as Annie. The bracket is left out when there is no friend or its display name is empty. Names
// are escaped so that characters typed by players are not read as markup.
std::string roleRowText(const SPelmoGameRoleInfo& role, const SPelmoFriendInfo* friendInfo)
{
    // Job names lie in a row in the text table from id 242, so job 3 reads text 245.
    const std::string job = CText::Instance()->GetText(242 + role.job);
    std::string line = MarkupEscape(role.name);
    if (friendInfo && !friendInfo->displayName().empty())
        line += " (" + MarkupEscape(friendInfo->displayName()) + ")";
    return line + " " + MarkupEscape(job) + checkedFormat(" Lv%d", int(role.level));
}

// An empty url gives the default art and a cached picture is set at once. Otherwise the picture is
// requested and the element keeps what it shows until refreshFriendHead or another fill sets it.
void showAvatar(UI* avatar, const std::string& url)
{
    if (!avatar)
        return;
    avatar->setIgnoreTouch(true);
    if (url.empty()) {
        avatar->setImage(CFriendMainPeLmoUI::kAvatarArt, false);
        return;
    }
    if (eng::Texture2D* cached =
            eng::TextureCache::getInstance()->textureForKey(eng::FileUtils::getInstance()->fullPathForFilename(url)))
        avatar->setIconTex(cached, false);
    else
        CPeLmoSDK::instance()->requestImage(url.c_str(), on_get_pelmo_image);
}

}  // namespace pelmo

using pelmo::PageRow;

namespace {

// Marks the nickname label among the name element's children, so that showNames can find the one
// it added before.
constexpr int kNicknameTag = 7101;

// The character's name in the name element, the platform nickname in a
// smaller label just under it.
std::string showNames(UI* rowElement, const std::string& roleName, const SPelmoFriendInfo* friendInfo)
{
    const std::string markup = "<O=4>" + MarkupEscape(roleName) + "</O>";
    UI* name = uiparts::part(rowElement, "name");
    // The markup is returned even without a name element, so the row's text is known whether or
    // not it can be drawn.
    if (!name)
        return markup;
    name->setIgnoreTouch(true);
    name->setText(markup, 20, 34);
    // Without this, filling the same element twice would leave two labels on top of each other.
    if (eng::Node* old = name->getChildByTag(kNicknameTag))
        name->removeChild(old);
    const std::string nickname = friendInfo ? friendInfo->displayName() : std::string();
    const eng::Size box(float(name->getWidth()), float(name->getHeight()));
    if (UIText* label = UIText::initUITextWithString(MarkupEscape(nickname), 18.f, box, 18, false)) {
        // Its left edge 5 in, its middle 5 under the name element's bottom.
        label->setPosition(5.f, -5.f - box.height / 2.f);
        name->addChild(label, 0, kNicknameTag);
    }
    return markup;
}

}  // namespace

bool is_same_server_role(const SPelmoGameRoleInfo* role)
{
    CPlayer* h = game::heroPlayer();
    if (!role || !h)
        return false;
    // The server is read from bits 52 to 62 of the id. For example 0x0050000000000001 and
    // 0x0050000000000002 both give 5 and count as the same server. The mask also removes bit 63
    // and any sign bits the shift brings in.
    return ((role->roleId >> 52) & 0x7FF) == ((h->getActorID() >> 52) & 0x7FF);
}

namespace {

CPelmoFriendInstalledQV* pageOf(void* data) { return static_cast<CPelmoFriendInstalledQV*>(data); }
void onRowChat(UI* b, void* d)
{
    if (auto* p = pageOf(d); p && b)
        p->chat(b->getTag());
}
void onRowFly(UI* b, void* d)
{
    if (auto* p = pageOf(d); p && b)
        p->flyTo(b->getTag());
}
void onRowGift(UI* b, void* d)
{
    if (auto* p = pageOf(d); p && b)
        p->giveGift(b->getTag());
}
void onSettingSwitch(UI* b, void* d)
{
    // The tag is the value the button stands for now, and the click sends the opposite:
    // PeLmoAccept2 has tag 0 and sends 1, PeLmoRefuse1 has tag 1 and sends 0.
    if (auto* p = pageOf(d); p && b)
        p->sendSetting(b->getTag() != 1 ? 1 : 0);
}

// The page travels as a void pointer, so the handler must cast it back to the very type whose this
// was passed, and the page must outlive the row. A part missing from the layout is skipped.
void wire(UI* row, const char* name, int tag, void (*handler)(UI*, void*), void* page)
{
    if (UI* e = uiparts::part(row, name)) {
        e->setTag(tag);
        e->setEvent(TE_CLICK, handler, page);
    }
}

void show(UI* row, const char* name, bool visible)
{
    if (UI* e = uiparts::part(row, name))
        e->setVisible(visible);
}

}  // namespace

// Goes from row index to role id to the window's current role list. The result is null for an
// index out of range and for a role that has left the list since the rows were filled, so callers
// must test it.
SPelmoGameRoleInfo* CPelmoFriendInstalledQV::roleOf(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    for (SPelmoGameRoleInfo* role : CFriendMainPeLmoUI::instance()->roleList())
        if (role->roleId == m_rows[size_t(row)].roleId)
            return role;
    return nullptr;
}

// Needs the row to be in m_rows already, as it writes its text there. Without an element the text
// is all that is set.
void CPelmoFriendInstalledQV::fillRow(int index, const SPelmoGameRoleInfo& role, const SPelmoFriendInfo& friendInfo)
{
    PageRow& row = m_rows[size_t(index)];
    UI* e = row.element;
    row.text = showNames(e, role.name, &friendInfo);
    if (!e)
        return;
    if (UI* job = e->findUI("jobLv")) {
        job->setIgnoreTouch(true);
        job->setText(MarkupEscape(CText::Instance()->GetText(242 + role.job)), 20, 18);
    }
    if (UI* lv = e->findUI("Lv")) {
        lv->setIgnoreTouch(true);
        lv->setText(checkedFormat("%d", int(role.level)), 20, 18);
    }
    // The handlers get the row index back from these tags, so the tags hold until the rows are
    // rebuilt. Button1 and Get1 both lead to giveGift.
    wire(e, "Button2", index, onRowChat, this);
    wire(e, "Button1", index, onRowGift, this);
    wire(e, "FlyMount1", index, onRowFly, this);
    wire(e, "Get1", index, onRowGift, this);
    // The gift setting switch is the player's own: on other rows the refusal only shows.
    if (row.own) {
        wire(e, "PeLmoAccept2", 0, onSettingSwitch, this);
        wire(e, "PeLmoRefuse1", 1, onSettingSwitch, this);
    }
    // The player's own row has no one to fly to.
    show(e, "FlyMount1", !row.own);
    pelmo::showAvatar(e->findUI("Avatar"), friendInfo.profile_image_url);
}

// Puts the player's current character first, then one row for each character of each installed
// friend: a friend with three characters takes three rows with the same avatar. Friends without
// any known role get no row.
void CPelmoFriendInstalledQV::updateUI(const PelmoFriendList& installed)
{
    resetList();
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    CPlayer* h = game::heroPlayer();
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    if (h && self) {
        if (PelmoRoleList* roles = window->getRoles(self->user_id.c_str())) {
            for (const SPelmoGameRoleInfo* role : *roles) {
                // Other characters on the player's own account are left out.
                if (role->roleId != h->getActorID())
                    continue;
                addRow(PageRow{nullptr, self->user_id, self->profile_image_url, role->roleId, true, std::string()},
                       kRowLayout);
                fillRow(int(m_rows.size()) - 1, *role, *self);
            }
        }
    }
    for (const SPelmoFriendInfo* info : installed) {
        // The own account may also stand in the friend list; skipping it avoids a second set of
        // rows.
        if (self && info->user_id == self->user_id)
            continue;
        PelmoRoleList* roles = window->getRoles(info->user_id.c_str());
        if (!roles)
            continue;
        for (const SPelmoGameRoleInfo* role : *roles) {
            addRow(PageRow{nullptr, info->user_id, info->profile_image_url, role->roleId, false, std::string()},
                   kRowLayout);
            fillRow(int(m_rows.size()) - 1, *role, *info);
        }
    }
    // Runs last because it needs the finished rows; it decides which gift marks each of them
    // shows.
    updateState(-1);
}

// Shows the gift marks of one role, or of all rows for -1. State 0 shows PeLmoAccept2 on the own
// row and Get1 on others, state 1 shows PeLmoRefuse1 on either, and state 2 shows HaveGet1 on
// others. A row whose role is not in the window's list keeps its marks.
void CPelmoFriendInstalledQV::updateState(int64_t roleId)
{
    for (PageRow& row : m_rows) {
        if (roleId != -1 && row.roleId != roleId)
            continue;
        const SPelmoGameRoleInfo* role = nullptr;
        for (const SPelmoGameRoleInfo* r : CFriendMainPeLmoUI::instance()->roleList())
            if (r->roleId == row.roleId)
                role = r;
        if (!role)
            continue;
        show(row.element, "PeLmoAccept2", row.own && role->state == 0);
        show(row.element, "PeLmoRefuse1", role->state == 1);
        show(row.element, "Get1", !row.own && role->state == 0);
        show(row.element, "HaveGet1", !row.own && role->state == 2);
        row.giftState = role->state;
    }
}

void CPelmoFriendInstalledQV::chat(int index)
{
    SPelmoGameRoleInfo* role = roleOf(index);
    if (!role)
        return;
    if (!is_same_server_role(role)) {
        game::showTextTip(1630);
        return;
    }
    // Copied before the window closes, so the chat does not depend on the role list still being
    // there.
    const std::string name = role->name;
    CFriendMainPeLmoUI::instance()->close();
    CChat::instance()->setChatToPlayer(name);
    CChat::instance()->switchChatUI(ChatUI_Middle);
}

void CPelmoFriendInstalledQV::flyTo(int index)
{
    SPelmoGameRoleInfo* role = roleOf(index);
    if (!role)
        return;
    if (!is_same_server_role(role)) {
        game::showTextTip(1629);
        return;
    }
    CFriendMainPeLmoUI::instance()->flyTo(role);
}

void CPelmoFriendInstalledQV::giveGift(int index)
{
    if (SPelmoGameRoleInfo* role = roleOf(index))
        CFriendMainPeLmoUI::instance()->giveGift(role);
}

void CPelmoFriendInstalledQV::sendSetting(int value)
{
    // The braces zero the fields that are not set here, so no leftover memory is sent.
    pk::GS2U_PelmoSetting request{};
    request.setting = value;
    request.Send();
    CWaitingUI::instance()->Open();
}

namespace {

// Checks the tag against the current rows, then passes on the user id instead of the index,
// because the question is answered later, when the rows may be different ones.
void onSendInviteClick(UI* button, void* page)
{
    auto* p = static_cast<CPelmoFriendUnInstalledQV*>(page);
    if (!button || !p || button->getTag() < 0 || button->getTag() >= int(p->rows().size()))
        return;
    p->invite(p->rows()[size_t(button->getTag())].userId);
}

void onRewardIconClick(UI* icon, void*)
{
    // The tag holds the item id that fillRewardRow stored; 0 means the icon has no item to show.
    if (!icon || icon->getTag() == 0)
        return;
    const eng::Point at = icon->getRealPos();
    ItemTipsUI::instance()->setSelectedCell(icon->getTag(),
                                            eng::Rect(at.x, at.y, float(icon->getWidth()), float(icon->getHeight())));
}

void fillRewardRow(UI* row, const SPelmoInviteReward& tier)
{
    if (UI* description = row->findUI("Description")) {
        description->setIgnoreTouch(true);
        char line[512];
        checkedFormatTo(line, sizeof line, CText::Instance()->GetText(1614).c_str(), tier.condition);
        description->setText(line, 20, 18);
    }
    for (int k = 0; k < 5; ++k) {
        // Slots count from 0 and element names from 1, so gift[0] belongs to PetHead1. A slot is
        // passed over when its icon is missing, its gift id is 0 or the id is not in the item
        // table.
        UI* icon = row->findUI(checkedFormat("PetHead%d", k + 1));
        const ItemData* item =
            icon && tier.gift[k] != 0 ? ItemCfg::instance()->findItemDataByID(tier.gift[k], "") : nullptr;
        if (!item)
            continue;  // left as laid out
        icon->setSubImage(3, "UI/Res/FrameBase.png");
        icon->setSubImage(123321, "Icon/ItemIcon/" + item->iconPath);
        icon->setSubImage(1, checkedFormat("UI/Res/ItemLevel%d.png", item->quality));
        if (UIText* count = UIText::initUITextWithString(checkedFormat("%d", tier.count[k]))) {
            // Aligned to the icon's right edge: an icon 80 wide with a count 20 wide puts the
            // count at x 60.
            count->setPosition(float(icon->getWidth() - count->getWidth()), 0.f);
            // Above the highlight, which would hide it.
            icon->addChild(count, 1, CPelmoFriendUnInstalledQV::kCountTag);
        }
        icon->setTag(tier.gift[k]);
        icon->setEvent(TE_CLICK, onRewardIconClick, nullptr);
        if (tier.highlight[k] != 0)
            addFittedFocusAnimation(icon, 8);  // the reward's highlight
    }
}

}  // namespace

// Splits the page between two lists. The base init finds "list" as m_list; that pointer moves to
// m_rewardList and m_list is set to "list2", so the inherited row methods work on the friends.
void CPelmoFriendUnInstalledQV::init(UI* container)
{
    // The base init has this test too, but it is needed here as well: on a second call m_list
    // already means "list2", which would then be taken for the reward list.
    if (m_root || !container)
        return;
    ListPage::init(container);
    if (!m_root)
        return;
    // "list" holds the reward tiers, "list2" the friends.
    m_rewardList = m_list;
    m_list = m_root->findUI("list2");
    if (!m_list)
        pelmo::pageAssert("init", __LINE__);
    setupRewardList();
}

// The reward rows are forgotten together with their list, so a later resetRewardList does not
// touch elements of the old layout.
void CPelmoFriendUnInstalledQV::uninit()
{
    ListPage::uninit();
    m_rewardList = nullptr;
    m_rewardRows.clear();
}

void CPelmoFriendUnInstalledQV::resetRewardList()
{
    if (m_rewardList)
        for (UI* row : m_rewardRows)
            m_rewardList->removeChild(row);
    m_rewardRows.clear();
}

// Builds one row per configured tier, in the configuration's order. It depends on the
// configuration alone, so it runs from init and not on each friend list update.
void CPelmoFriendUnInstalledQV::setupRewardList()
{
    resetRewardList();
    if (!m_root || !m_rewardList)
        return;
    if (auto* scroll = dynamic_cast<UIScrollView*>(m_rewardList))
        scroll->SetScrollType(4);
    int ordinal = 1;
    for (const auto& tier : CPelmoInviteRewardConfig::instance()->getDatas()) {
        UI* row = pelmo::rowTree(kRewardLayout);
        if (!row) {
            pelmo::pageAssert("setupRewardList", __LINE__);
            // The tiers share one layout, so if it fails for one the rest would fail too; stopping
            // shows a single assert box.
            return;
        }
        if (UI* lock = row->findUI("TargetLock1")) {
            row->setSize(lock->getWidth(), lock->getHeight());
            lock->setIgnoreTouch(true);
            lock->setVisible(false);
        }
        fillRewardRow(row, *tier);
        // Placed like the friend rows, with a fixed gap of 10 that draws them closer: list height
        // 300 and row height 100 give y 200, 110 and 20.
        row->setPosition(3.f, float(m_rewardList->getHeight() - ordinal * row->getHeight() + 10 * (ordinal - 1)));
        m_rewardList->addChild(row);
        m_rewardRows.push_back(row);
        ++ordinal;
    }
}

void CPelmoFriendUnInstalledQV::updateUI(const PelmoFriendList& uninstalled)
{
    resetList();
    if (auto* scroll = dynamic_cast<UIScrollView*>(m_list))
        scroll->SetScrollType(4);
    for (const SPelmoFriendInfo* info : uninstalled) {
        // Role id 0, as these friends are known by platform account and not by a character. The
        // escaped name goes into row.text, from which refreshFriendState writes it to the name
        // element.
        PageRow& row = addRow(
            PageRow{nullptr, info->user_id, info->profile_image_url, 0, false, MarkupEscape(info->displayName())},
            kRowLayout, 3, 10);
        UI* e = row.element;
        if (!e)
            continue;
        pelmo::showAvatar(e->findUI("Avatar"), info->profile_image_url);
        if (UI* name = e->findUI("name"))
            name->setIgnoreTouch(true);
        // Read once, before refreshFriendState puts colour markup around it; a later read would
        // return the tagged text and nest the tags.
        if (UI* send = e->findUI("send"); send && m_sendCaption.empty())
            m_sendCaption = send->getText();  // the layout's caption
    }
    refreshFriendState();
}

// Rewrites names, invite buttons and the explanation on the existing rows without rebuilding them,
// so it can also run alone when just the invitation count has changed. Rows without an element are
// passed over, but the tags still count them and so match m_rows.
void CPelmoFriendUnInstalledQV::refreshFriendState()
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        PageRow& row = m_rows[i];
        if (!row.element)
            continue;
        if (UI* name = row.element->findUI("name"))
            name->setText(row.text, 20, 18);
        if (UI* send = row.element->findUI("send")) {
            send->setText("<O=3>" + m_sendCaption + "</O>", 24, 17);
            send->setTag(int(i));
            send->setEvent(TE_CLICK, onSendInviteClick, this);
        }
    }
    const SPelmoInvitedInfo* invited = window->invitedInfo();
    // The explanation waits for the invitation info; until that exists the element keeps its text.
    UI* explanation = m_root && invited ? m_root->findUI("Explanation") : nullptr;
    if (!explanation)
        return;
    m_explanation = explanationText(invited->successCount);
    explanation->setText(m_explanation, 20, 18);
}

// Fills text 1615 with the number of successful invitations and the number still missing for the
// next reward, as the reward configuration works it out.
std::string CPelmoFriendUnInstalledQV::explanationText(int count)
{
    char line[512];
    checkedFormatTo(line, sizeof line, CText::Instance()->GetText(1615).c_str(), count,
                    CPelmoInviteRewardConfig::instance()->getGainNextRewardRemain(count), "");
    return line;
}

namespace {

// Holds the id of the friend being asked about while the question is on screen, since the message
// box gets no data of its own. There is one slot: a newer question replaces the id.
std::string& pendingInvite()
{
    static std::string userId;
    return userId;
}

void onInviteComfirm(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    // Looked up again: the friend list may have been replaced meanwhile.
    for (const SPelmoFriendInfo* info : CPeLmoSDK::instance()->GetUninstalled()) {
        if (info->user_id == pendingInvite()) {
            // Opened only once the friend has been found; if the friend has left the list, a yes
            // does nothing and no waiting window appears.
            CWaitingUI::instance()->Open();
            CPeLmoSDK::instance()->inviteFriend(*info);
            return;
        }
    }
}

}  // namespace

// Only asks the question; the invitation itself is sent from onInviteComfirm after a yes. An id
// that is not in the uninstalled list does nothing.
void CPelmoFriendUnInstalledQV::invite(const std::string& userId)
{
    for (const SPelmoFriendInfo* info : CPeLmoSDK::instance()->GetUninstalled()) {
        if (info->user_id != userId)
            continue;
        pendingInvite() = userId;
        char question[512];
        checkedFormatTo(question, sizeof question, CText::Instance()->GetText(1643).c_str(),
                        MarkupEscape(info->displayName()));
        MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), question, 3, onInviteComfirm, nullptr, nullptr);
        return;
    }
}

// Takes the same path as a click in the message box, for the friend last asked about.
void CPelmoFriendUnInstalledQV::answerInvite(bool yes) { onInviteComfirm(yes ? MSG_YES : MSG_NO, nullptr, nullptr); }

// Ranks roles by falling fight power, with at most one role of the player's own account. m_ownRank
// stays 0 when the current character is missing from the list or falls beyond kMaxRows.
void CPelmoFriendFightTop::updateUI(const PelmoRoleList& roles)
{
    resetList();
    m_ownRank = 0;
    // Sorts a copy of the pointers, so the caller's list keeps its order. The stable sort leaves
    // roles of equal power in the order they came.
    std::vector<const SPelmoGameRoleInfo*> sorted(roles.begin(), roles.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const SPelmoGameRoleInfo* a, const SPelmoGameRoleInfo* b) {
        return a->fightPower > b->fightPower;
    });
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    CPlayer* h = game::heroPlayer();
    int rank = 1;
    for (const SPelmoGameRoleInfo* role : sorted) {
        if (rank > kMaxRows)
            break;
        const SPelmoFriendInfo* info = nullptr;
        if (self && self->user_id == role->accountText) {
            if (!h || role->roleId != h->getActorID())
                continue;  // the player's other characters are not ranked
            m_ownRank = rank;
            info = self;
            setupSelfInfo(*role, rank);
        } else {
            info = CPeLmoSDK::instance()->getInsFriendByID(role->accountText);
        }
        std::string line = checkedFormat("%d. ", rank) + pelmo::roleRowText(*role, info);
        line += checkedFormat(" %d", role->fightPower);
        // A role whose account is not among the installed friends has no info; its row gets an
        // empty user id and url, and fillRankRow leaves its parts as laid out.
        PageRow& row = addRow(PageRow{nullptr, info ? info->user_id : std::string(),
                                      info ? info->profile_image_url : std::string(), role->roleId,
                                      info == self && self != nullptr, line},
                              kRowLayout, 0, 5);
        fillRankRow(row.element, *role, info, rank);
        ++rank;
    }
}

void CPelmoFriendFightTop::fillRankRow(UI* e, const SPelmoGameRoleInfo& role, const SPelmoFriendInfo* info, int rank)
{
    if (!e)
        return;
    if (!info) {
        // Not among the installed friends: the layout's defaults, not selectable.
        if (UI* panel = e->findUI("null1"))
            panel->setEvent(TE_CLICK, nullptr, nullptr);
        return;
    }
    auto label = [e](const char* name, const std::string& text) {
        if (UI* element = e->findUI(name)) {
            element->setIgnoreTouch(true);
            element->setText(text, 20, 18);
        }
    };
    label("rank", checkedFormat("%d", rank));
    pelmo::showAvatar(e->findUI("Avatar"), info->profile_image_url);
    // The returned markup is not used: row.text keeps the full ranking line made in updateUI.
    showNames(e, role.name, info);
    label("job", MarkupEscape(CText::Instance()->GetText(242 + role.job)));
    label("power", checkedFormat("%d", role.fightPower));
    // No earlier ranks are kept: the change marks never show.
    for (const char* mark : {"Up", "NoChange"}) {
        if (UI* element = e->findUI(mark)) {
            element->setIgnoreTouch(true);
            element->setVisible(false);
        }
    }
}

// Adds the player's own panel beside the list. The test at the top also keeps a second call from
// loading a second panel.
void CPelmoFriendFightTop::init(UI* container)
{
    if (m_root || !container)
        return;
    ListPage::init(container);
    if (m_root)
        m_selfPanel = m_root->loadChild(kPanelLayout);
}

// The panel is a child of the page's root, so it is forgotten together with it.
void CPelmoFriendFightTop::uninit()
{
    ListPage::uninit();
    m_selfPanel = nullptr;
}

// Called from updateUI when the own character gets its rank. The panel is not a list row, so its
// avatar is filled here and refreshed separately.
void CPelmoFriendFightTop::setupSelfInfo(const SPelmoGameRoleInfo&, int rank)
{
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    if (!m_selfPanel || !self)
        return;
    if (UI* text = m_selfPanel->findUI("Rank")) {
        text->setIgnoreTouch(true);
        text->setText(checkedFormat("%d", rank), 20, 18);
    }
    pelmo::showAvatar(m_selfPanel->findUI("Avtor"), self->profile_image_url);
    // No earlier ranks are kept: the change marks never show.
    for (const char* mark : {"Down", "4NoChange"}) {
        if (UI* e = m_selfPanel->findUI(mark)) {
            e->setIgnoreTouch(true);
            e->setVisible(false);
        }
    }
}

// The base method reaches the pictures in m_rows; the own panel stands outside them and is updated
// here when the url is the player's own.
void CPelmoFriendFightTop::refreshFriendHead(const char* url)
{
    if (url == nullptr)
        return;
    ListPage::refreshFriendHead(url);
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    UI* avatar = m_selfPanel && self && self->profile_image_url == url ? m_selfPanel->findUI("Avtor") : nullptr;
    if (!avatar)
        return;
    avatar->setIgnoreTouch(true);
    if (*url == '\0')
        avatar->setImage(CFriendMainPeLmoUI::kAvatarArt, false);
    else {
        avatar->setIconTex(
            eng::TextureCache::getInstance()->textureForKey(eng::FileUtils::getInstance()->fullPathForFilename(url)),
            false);
    }
}

namespace {

// Unlike rowTree it leaves the root's name as laid out. It returns null when the layout cannot be
// loaded.
UI* gameRow(pelmo::ListPage& page, const char* layout)
{
    (void)page;
    UIDataGroup group;
    if (!group.Load(layout))
        return nullptr;
    return group.createUIBase();
}

template <class Page>
Page* gamePageOf(void* data)
{
    return static_cast<Page*>(data);
}

void onGameFriendMenu(UI* b, void* d)
{
    if (auto* p = gamePageOf<CPeLmoGameFriendPage>(d); p && b)
        p->openMenu(b->getTag());
}
void onBlackRemove(UI* b, void* d)
{
    if (auto* p = gamePageOf<CPeLmoGameBlacklist>(d); p && b)
        p->remove(b->getTag());
}
void onBlackBefriend(UI* b, void* d)
{
    if (auto* p = gamePageOf<CPeLmoGameBlacklist>(d); p && b)
        p->befriend(b->getTag());
}

// The model's entry of a row's player, looked up again (the model may have changed).
const Friend_Info* entryOf(const std::vector<PageRow>& rows, int index, EFriend_Type type)
{
    if (index < 0 || index >= int(rows.size()))
        return nullptr;
    return CFriend::Instance()->GetFriendInfo(rows[size_t(index)].roleId, type);
}

void fillGameRow(UI* e, const Friend_Info& entry)
{
    if (!e)
        return;
    // Each camp takes two portraits in a row, picked by sex: camp 0, sex 0 gives 1, and camp 2,
    // sex 1 gives 2 * 2 + 1 + 1 = 6. That player shows poh6.png when online and poh6_b.png when
    // offline.
    const int portrait = entry.camp * 2 + entry.sex + 1;
    if (UI* avatar = e->findUI("Avatar")) {
        avatar->setIgnoreTouch(true);
        avatar->setImageByFullPath(
            checkedFormat(entry.online ? "Icon/PlayerIconOld/poh%d.png" : "Icon/PlayerIconOld/poh%d_b.png", portrait),
            false);
    }
    if (UI* level = e->findUI("level"))
        level->setText(checkedFormat("%d", int(entry.level)));
    if (UI* job = e->findUI("job"))
        job->setText(MarkupEscape(CText::Instance()->GetText(242 + entry.camp)));
}

}  // namespace

void CPeLmoGameFriendPage::updateUI()
{
    resetList();
    int index = 0;
    for (const Friend_Info* entry : CFriend::Instance()->GetVecData(EFriend_Friend)) {
        PageRow row{nullptr, std::string(), std::string(), entry->id, false, MarkupEscape(entry->name)};
        row.element = m_list ? gameRow(*this, "Friend_Main_PeLmo_Tab3List.ui") : nullptr;
        // Adds a row even when the element is null, so index below always equals the row's place
        // in m_rows, which entryOf relies on.
        PageRow& added = addPlacedRow(std::move(row), 10);
        fillGameRow(added.element, *entry);
        if (added.element) {
            int stars = 0;
            float percent = 0.f;
            CFriend::Instance()->getStarAndPercent(entry, &stars, &percent);
            for (int n = 1; n <= 5; ++n) {
                // The two sets of star elements complement each other: 3 stars show SizeNow 1 to 3
                // and SizeOFFLine 4 and 5.
                show(added.element, checkedFormat("Friend_SizeOFFLine%d", n).c_str(), stars < n);
                show(added.element, checkedFormat("Friend_SizeNow%d", n).c_str(), stars >= n);
            }
            if (UI* pct = added.element->findUI("Percentage"))
                pct->setText(checkedFormat("%d%%", std::min(100, int(percent * 100.f))));
            wire(added.element, "Button21", index, onGameFriendMenu, this);
        }
        ++index;
    }
}

// A player who has left the friend list since the rows were filled is no longer found, and no menu
// opens.
void CPeLmoGameFriendPage::openMenu(int index)
{
    if (const Friend_Info* entry = entryOf(m_rows, index, EFriend_Friend))
        CPlayerMenu::instance()->Open(entry->id, entry->name, 1023);
}

// Built like the friend page, without stars and percentage. Both buttons carry the row index;
// remove and befriend turn it back into the player's id.
void CPeLmoGameBlacklist::updateUI()
{
    resetList();
    int index = 0;
    for (const Friend_Info* entry : CFriend::Instance()->GetVecData(EFriend_Black)) {
        PageRow row{nullptr, std::string(), std::string(), entry->id, false, MarkupEscape(entry->name)};
        row.element = m_list ? gameRow(*this, "Friend_Main_PeLmo_Tab5List.ui") : nullptr;
        PageRow& added = addPlacedRow(std::move(row), 10);
        fillGameRow(added.element, *entry);
        wire(added.element, "Button21", index, onBlackRemove, this);
        wire(added.element, "Button1", index, onBlackBefriend, this);
        ++index;
    }
}

// Changes the model alone; the row itself is not touched here and goes when updateUI refills the
// list.
void CPeLmoGameBlacklist::remove(int index)
{
    if (const Friend_Info* entry = entryOf(m_rows, index, EFriend_Black))
        CFriend::Instance()->DelFriend(entry->id, EFriend_Black);
}

// Looks the player up among the blacklist entries but adds them under the friend type; this method
// does not itself delete the blacklist entry.
void CPeLmoGameBlacklist::befriend(int index)
{
    if (const Friend_Info* entry = entryOf(m_rows, index, EFriend_Black))
        CFriend::Instance()->AddFriend(entry->id, entry->name, EFriend_Friend);
}
