#include "PelmoFriend/CPelmoFriendPages.h"

#include <algorithm>

#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/CPelmoInviteRewardConfig.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "gameui/chat/CChat.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "protocol/pk_player.h"
#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/TextureCache.h"
#include "game/actor/CHero.h"
#include "gameui/friend/CFriend.h"
#include "gameui/mail/MailSupport.h"

namespace pelmo {

namespace {

constexpr int kRowHeight = 40;
constexpr int kRowWidth = 420;

void pageAssert(const char* function, int line)
{
    char message[512];
    checkedFormatTo(message, sizeof message, "%s function:%s line:%d", "PelmoFriend/PelmoFriendPages", function, line);
    eng::MessageBox::show(message, "Assert error");
}

}  // namespace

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

void ListPage::resetList()
{
    if (m_list) {
        for (PageRow& row : m_rows)
            if (row.element)
                m_list->removeChild(row.element);
    }
    m_rows.clear();
}

namespace {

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

}  // namespace

PageRow& ListPage::addPlacedRow(PageRow row, int gap)
{
    if (m_list && row.element) {
        if (UI* lock = row.element->findUI("TargetLock1")) {
            row.element->setSize(lock->getWidth(), lock->getHeight());
            lock->setVisible(false);
        }
        const int ordinal = int(m_rows.size()) + 1;
        row.element->setPosition(0.f,
                                 float(m_list->getHeight() - ordinal * row.element->getHeight() + gap * (ordinal - 1)));
        m_list->addChild(row.element);
        m_rows.push_back(std::move(row));
        PageRow& added = m_rows.back();
        setRowText(added, added.text);
        return added;
    }
    row.element = nullptr;
    return addRow(std::move(row));
}

PageRow& ListPage::addRow(PageRow row, const char* rowLayout)
{
    if (m_list && rowLayout) {
        row.element = rowTree(rowLayout);
        if (row.element) {
            if (UI* lock = row.element->findUI("TargetLock1")) {
                row.element->setSize(lock->getWidth(), lock->getHeight());
                lock->setVisible(false);
            }
            const int ordinal = int(m_rows.size()) + 1;
            // Rows stand at their left edge (the toolkit's origin), 8 units in.
            row.element->setPosition(8.f,
                                     float(m_list->getHeight() - ordinal * row.element->getHeight() + 12 * (ordinal - 1)));
            m_list->addChild(row.element);
        }
        m_rows.push_back(std::move(row));
        return m_rows.back();
    }
    if (m_list) {
        UIData record;
        record.m_type = UI_TYPE_NORMAL;
        record.m_width = kRowWidth;
        record.m_height = kRowHeight;
        record.m_align = 4;
        row.element = record.createUI();
        if (row.element) {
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

void ListPage::setRowText(PageRow& row, const std::string& markup)
{
    row.text = markup;
    if (!row.element)
        return;
    if (UI* name = row.element->findUI("name"))
        name->setText(markup, 20, 34);
    else
        row.element->setText(markup, 18, 33);
}

void ListPage::refreshFriendHead(const char* url)
{
    if (url == nullptr)
        return;
    const std::string key = eng::FileUtils::getInstance()->fullPathForFilename(url);
    for (PageRow& row : m_rows) {
        if (!row.element || row.avatarUrl != url)
            continue;
        UI* avatar = row.element->findUI("Avatar");
        UI* target = avatar ? avatar : row.element;
        if (*url == '\0')
            target->setImage(CFriendMainPeLmoUI::kAvatarArt, false);
        else
            target->setIconTex(eng::TextureCache::getInstance()->textureForKey(key), false);
    }
}

std::string roleRowText(const SPelmoGameRoleInfo& role, const SPelmoFriendInfo* friendInfo)
{
    const std::string job = CText::Instance()->GetText(242 + role.job);
    std::string line = MarkupEscape(role.name);
    if (friendInfo && !friendInfo->displayName().empty())
        line += " (" + MarkupEscape(friendInfo->displayName()) + ")";
    return line + " " + MarkupEscape(job) + checkedFormat(" Lv%d", int(role.level));
}

}  // namespace pelmo

using pelmo::PageRow;

bool is_same_server_role(const SPelmoGameRoleInfo* role)
{
    CHero* h = mailui::hero();
    if (!role || !h)
        return false;
    return ((role->roleId >> 52) & 0x7FF) == ((h->getActorID() >> 52) & 0x7FF);
}

namespace {

CPelmoFriendInstalledQV* pageOf(void* data) { return static_cast<CPelmoFriendInstalledQV*>(data); }
void onRowChat(UI* b, void* d) { if (auto* p = pageOf(d); p && b) p->chat(b->getTag()); }
void onRowFly(UI* b, void* d) { if (auto* p = pageOf(d); p && b) p->flyTo(b->getTag()); }
void onRowGift(UI* b, void* d) { if (auto* p = pageOf(d); p && b) p->giveGift(b->getTag()); }
void onSettingSwitch(UI* b, void* d)
{
    if (auto* p = pageOf(d); p && b)
        p->sendSetting(b->getTag() != 1 ? 1 : 0);
}

void wire(UI* row, const char* name, int tag, void (*handler)(UI*, void*), void* page)
{
    if (UI* e = row ? row->findUI(name) : nullptr) {
        e->setTag(tag);
        e->setEvent(TE_CLICK, handler, page);
    }
}

void show(UI* row, const char* name, bool visible)
{
    if (UI* e = row ? row->findUI(name) : nullptr)
        e->setVisible(visible);
}

}  // namespace

SPelmoGameRoleInfo* CPelmoFriendInstalledQV::roleOf(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    for (SPelmoGameRoleInfo* role : CFriendMainPeLmoUI::instance()->roleList())
        if (role->roleId == m_rows[size_t(row)].roleId)
            return role;
    return nullptr;
}

void CPelmoFriendInstalledQV::fillRow(int index, const SPelmoGameRoleInfo& role, const SPelmoFriendInfo& friendInfo)
{
    PageRow& row = m_rows[size_t(index)];
    std::string names = "<O=4>" + MarkupEscape(role.name) + "</O>";
    if (!friendInfo.displayName().empty())
        names += " " + MarkupEscape(friendInfo.displayName());
    setRowText(row, names);
    UI* e = row.element;
    if (!e)
        return;
    if (UI* job = e->findUI("jobLv"))
        job->setText(MarkupEscape(CText::Instance()->GetText(242 + role.job)));
    if (UI* lv = e->findUI("Lv"))
        lv->setText(checkedFormat("%d", int(role.level)));
    wire(e, "Button2", index, onRowChat, this);
    wire(e, "Button1", index, onRowGift, this);
    wire(e, "FlyMount1", index, onRowFly, this);
    wire(e, "Get1", index, onRowGift, this);
    wire(e, "PeLmoAccept2", 0, onSettingSwitch, this);
    wire(e, "PeLmoRefuse1", 1, onSettingSwitch, this);
    show(e, "FlyMount1", !row.own);
    if (UI* avatar = e->findUI("Avatar"))
        avatar->setIgnoreTouch(true);
    if (friendInfo.profile_image_url.empty())
        refreshFriendHead("");
    else if (eng::TextureCache::getInstance()->textureForKey(
                 eng::FileUtils::getInstance()->fullPathForFilename(friendInfo.profile_image_url)))
        refreshFriendHead(friendInfo.profile_image_url.c_str());
    else
        CPeLmoSDK::instance()->requestImage(friendInfo.profile_image_url.c_str(), on_get_pelmo_image);
}

void CPelmoFriendInstalledQV::updateUI(const PelmoFriendList& installed)
{
    resetList();
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    CHero* h = mailui::hero();
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    if (h && self) {
        if (PelmoRoleList* roles = window->getRoles(self->user_id.c_str())) {
            for (const SPelmoGameRoleInfo* role : *roles) {
                if (role->roleId != h->getActorID())
                    continue;
                addRow(PageRow{nullptr, self->user_id, self->profile_image_url, role->roleId, true, std::string()},
                       kRowLayout);
                fillRow(int(m_rows.size()) - 1, *role, *self);
            }
        }
    }
    for (const SPelmoFriendInfo* info : installed) {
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
    updateState(-1);
}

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
        MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1630));
        return;
    }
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
        MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1629));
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
    pk::GS2U_PelmoSetting request{};
    request.setting = value;
    request.Send();
    CWaitingUI::instance()->Open();
}

void CPelmoFriendUnInstalledQV::updateUI(const PelmoFriendList& uninstalled)
{
    resetList();
    for (const SPelmoFriendInfo* info : uninstalled) {
        addRow(PageRow{nullptr, info->user_id, info->profile_image_url, 0, false, MarkupEscape(info->displayName())});
        if (!info->profile_image_url.empty())
            CPeLmoSDK::instance()->requestImage(info->profile_image_url.c_str(), on_get_pelmo_image);
    }
    refreshFriendState();
}

void CPelmoFriendUnInstalledQV::refreshFriendState()
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    for (PageRow& row : m_rows) {
        const std::string base = row.text.substr(0, row.text.find(" <O="));
        setRowText(row, base + (window->isInvited(row.userId.c_str()) ? " <O=3>v</O>" : ""));
    }
    const SPelmoInvitedInfo* invited = window->invitedInfo();
    UI* explanation = m_root && invited ? m_root->findUI("Explanation") : nullptr;
    if (!explanation)
        return;
    m_explanation = explanationText(invited->successCount);
    explanation->setText(m_explanation, 20, 18);
}

std::string CPelmoFriendUnInstalledQV::explanationText(int count)
{
    char line[512];
    checkedFormatTo(line, sizeof line, CText::Instance()->GetText(1615).c_str(), count,
                    CPelmoInviteRewardConfig::instance()->getGainNextRewardRemain(count), "");
    return line;
}

namespace {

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
            CWaitingUI::instance()->Open();
            CPeLmoSDK::instance()->inviteFriend(*info);
            return;
        }
    }
}

}  // namespace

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

void CPelmoFriendUnInstalledQV::answerInvite(bool yes) { onInviteComfirm(yes ? MSG_YES : MSG_NO, nullptr, nullptr); }

void CPelmoFriendFightTop::updateUI(const PelmoRoleList& roles)
{
    resetList();
    m_ownRank = 0;
    std::vector<const SPelmoGameRoleInfo*> sorted(roles.begin(), roles.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const SPelmoGameRoleInfo* a, const SPelmoGameRoleInfo* b) {
        return a->fightPower > b->fightPower;
    });
    const SPelmoFriendInfo* self = CPeLmoSDK::instance()->getSelfInfo();
    CHero* h = mailui::hero();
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
        } else {
            info = CPeLmoSDK::instance()->getInsFriendByID(role->accountText);
        }
        std::string line = checkedFormat("%d. ", rank) + pelmo::roleRowText(*role, info);
        line += checkedFormat(" %d", role->fightPower);
        addRow(PageRow{nullptr, info ? info->user_id : std::string(), info ? info->profile_image_url : std::string(),
                       role->roleId, info == self && self != nullptr, line});
        ++rank;
    }
    if (m_ownRank > 0 && m_root) {
        if (UI* panel = m_root->findUI("Rank"))
            panel->setText(checkedFormat("%d", m_ownRank));
    }
}

namespace {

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
    const int portrait = entry.camp * 2 + entry.sex + 1;
    if (UI* avatar = e->findUI("Avatar")) {
        avatar->setIgnoreTouch(true);
        avatar->setImageByFullPath(checkedFormat(entry.online ? "Icon/PlayerIconOld/poh%d.png"
                                                              : "Icon/PlayerIconOld/poh%d_b.png",
                                                 portrait),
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
        const std::string name = entry->remark.empty() ? entry->name : entry->remark;
        PageRow row{nullptr, std::string(), std::string(), entry->id, false, MarkupEscape(name)};
        row.element = m_list ? gameRow(*this, "Friend_Main_PeLmo_Tab3List.ui") : nullptr;
        PageRow& added = addPlacedRow(std::move(row), 10);
        fillGameRow(added.element, *entry);
        if (added.element) {
            int stars = 0;
            float percent = 0.f;
            CFriend::Instance()->getStarAndPercent(entry, &stars, &percent);
            for (int n = 1; n <= 5; ++n) {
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

void CPeLmoGameFriendPage::openMenu(int index)
{
    if (const Friend_Info* entry = entryOf(m_rows, index, EFriend_Friend))
        CPlayerMenu::instance()->Open(entry->id, entry->name, 1023);
}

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

void CPeLmoGameBlacklist::remove(int index)
{
    if (const Friend_Info* entry = entryOf(m_rows, index, EFriend_Black))
        CFriend::Instance()->DelFriend(entry->id, EFriend_Black);
}

void CPeLmoGameBlacklist::befriend(int index)
{
    if (const Friend_Info* entry = entryOf(m_rows, index, EFriend_Black))
        CFriend::Instance()->AddFriend(entry->id, entry->name, EFriend_Friend);
}
