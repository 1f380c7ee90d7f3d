#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "CfgTestSupport.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemResolveCfg.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_player_items.h"

using namespace cfgtest;

namespace {

// The game connection to a loopback listener, whose accepted end reads what
// the client sends.
class LoopbackPeer {
public:
    bool open()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return false;
        if (!g_Net.connect("127.0.0.1", ntohs(addr.sin_port)))
            return false;
        m_peer = ::accept(m_listen, nullptr, nullptr);
        return m_peer >= 0;
    }
    ~LoopbackPeer()
    {
        g_Net.closeSocket();
        if (m_peer >= 0)
            ::close(m_peer);
        if (m_listen >= 0)
            ::close(m_listen);
    }

    // The next frame the client sent: message id (sequence bits masked) and
    // body. False when none arrives in time.
    bool nextFrame(int& id, std::string& body)
    {
        std::string head;
        if (!read(6, head))
            return false;
        uint32_t length;
        uint16_t word;
        std::memcpy(&length, head.data(), 4);
        std::memcpy(&word, head.data() + 4, 2);
        id = word & Net::ID_MASK;
        return length >= 6 && read(length - 6, body);
    }

private:
    bool read(size_t n, std::string& out)
    {
        out.clear();
        while (out.size() < n) {
            pollfd pfd{m_peer, POLLIN, 0};
            if (::poll(&pfd, 1, 10000) <= 0)
                return false;
            char buf[4096];
            const ssize_t got = ::recv(m_peer, buf, std::min(sizeof buf, n - out.size()), 0);
            if (got <= 0)
                return false;
            out.append(buf, static_cast<size_t>(got));
        }
        return true;
    }

    int m_listen = -1;
    int m_peer = -1;
};

// The body of a query: int32 item id, int16 tag length, tag bytes.
std::pair<int, std::string> Query(const std::string& body)
{
    if (body.size() < 6)
        return {0, "<short body>"};
    int32_t id;
    int16_t len;
    std::memcpy(&id, body.data(), 4);
    std::memcpy(&len, body.data() + 4, 2);
    if (len < 0 || body.size() != 6u + static_cast<size_t>(len))
        return {id, "<bad length>"};
    return {id, body.substr(6)};
}

// The item table with the refreshes recorded instead of performed.
class RecordingItemCfg : public ItemCfg {
public:
    void OnServerAddItemCallBack(int id, std::string tag) override { refreshes.emplace_back(id, tag); }
    std::vector<std::pair<int, std::string>> refreshes;
};

pk::ItemCfgInfo Info(int id, const std::string& name)
{
    pk::ItemCfgInfo info{};
    info.itemDataId = id;
    info.name = name;
    return info;
}

pk::GS2U_GetItemInfo Reply(int id, const std::string& tag, std::vector<pk::ItemCfgInfo> items)
{
    pk::GS2U_GetItemInfo reply;
    reply.items = std::move(items);
    reply.itemDataId = id;
    reply.tag = tag;
    return reply;
}

class ItemCfgTest : public CommonCfgTest {
protected:
    // Asks for the marker item, then collects the queries sent up to it.
    std::vector<std::pair<int, std::string>> queriesSent(ItemCfg& cfg)
    {
        EXPECT_EQ(cfg.findItemDataByID(kMarker, ""), nullptr);
        std::vector<std::pair<int, std::string>> out;
        int id;
        std::string body;
        while (peer.nextFrame(id, body)) {
            EXPECT_EQ(id, pk::MSG_U2GS_GetItemCfgInfo);
            auto q = Query(body);
            if (q.first == kMarker) {
                ++kMarker;
                return out;
            }
            out.push_back(q);
        }
        ADD_FAILURE() << "the marker query did not arrive";
        return out;
    }

    int kMarker = 900000;
    LoopbackPeer peer;
};

using Queries = std::vector<std::pair<int, std::string>>;
using Refreshes = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST_F(ItemCfgTest, LoadKeepsTheFirstRecordOfAnId)
{
    ItemCfg cfg;
    ASSERT_TRUE(cfg.init("itemMain"));
    const ItemData* sword = cfg.findItemDataByID(1001, "");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name, "Sword");
    EXPECT_EQ(sword->desc, "A blade");
    EXPECT_EQ(sword->unility, "Equip it");
    EXPECT_EQ(sword->product, "Smithy");
    EXPECT_EQ(sword->iconPath, "i55.png");
    EXPECT_EQ(sword->id, 1001);
    EXPECT_TRUE(sword->isQuestItem);  // a cell of 2
    const int numbers[] = {sword->maxAmount,      sword->itemType,  sword->detailedType, sword->level,
                           sword->usePlayerClass, sword->price,     sword->quality,      sword->cdTime,
                           sword->cdTypeID,       sword->bindType,  sword->usefulLife,   sword->useType,
                           sword->useParam1,      sword->useParam2, sword->useParam3,    sword->useParam4,
                           sword->useMaxCount};
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(numbers[i], expected[i]) << i;
    EXPECT_EQ(sword->operate, 6);
    EXPECT_EQ(sword->itemjump, 18);
    EXPECT_FALSE(cfg.findItemDataByID(1002, "")->isQuestItem);
    EXPECT_EQ(cfg.getItemCfgMap().size(), 3u);
    EXPECT_EQ(countLogged("ItemCfg::init false exist id[1001] pszItemCfgName[itemMain]"), 1);
    EXPECT_EQ(countLogged("exist id["), 1);

    ItemCfg few;
    ASSERT_TRUE(few.init("itemFew"));
    const ItemData* stone = few.findItemDataByID(7, "");
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->iconPath, "i0.png");  // the column is missing
    EXPECT_EQ(stone->maxAmount, 0);
    EXPECT_EQ(stone->desc, "");
}

TEST_F(ItemCfgTest, FailedLoadsAreLogged)
{
    ItemCfg cfg;
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_TRUE(logged("ItemCfg::init false pszItemCfgName=NULL"));
    EXPECT_FALSE(cfg.init("noItems"));
    EXPECT_TRUE(logged("ItemCfg::init false GetTable pszItemCfgName[noItems]"));
    EXPECT_TRUE(cfg.getItemCfgMap().empty());
}

TEST_F(ItemCfgTest, RestrictionBits)
{
    ASSERT_TRUE(peer.open());
    ItemCfg cfg;
    ASSERT_TRUE(cfg.init("itemMain"));
    struct Case {
        int id;
        bool trade, discard, mail, sale, sell;
    };
    const Case cases[] = {
        {1001, true, false, false, true, true},     // operate 6
        {1002, true, true, true, true, true},       // operate 0
        {1003, false, false, false, false, false},  // operate 31
        {5000, false, false, false, false, false},  // unknown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cfg.isCanTrade(c.id), c.trade) << c.id;
        EXPECT_EQ(cfg.isCanDiscard(c.id), c.discard) << c.id;
        EXPECT_EQ(cfg.isCanMail(c.id), c.mail) << c.id;
        EXPECT_EQ(cfg.isCanSale(c.id), c.sale) << c.id;
        EXPECT_EQ(cfg.isCanSell(c.id), c.sell) << c.id;
    }
    // The unknown item was asked for once, with no requester.
    EXPECT_EQ(queriesSent(cfg), (Queries{{5000, ""}}));
}

TEST_F(ItemCfgTest, UnknownItemsAreAskedForOnceAndRequestersRefreshedInOrder)
{
    ASSERT_TRUE(peer.open());
    RecordingItemCfg cfg;
    ASSERT_TRUE(cfg.init("itemMain"));

    EXPECT_EQ(cfg.findItemDataByID(42, "bazzar"), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(42, "consalesbankoder"), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(42, "bazzar"), nullptr);  // waits once: not added again
    EXPECT_EQ(cfg.findItemDataByID(0, "bazzar"), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(-5, "bazzar"), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(43, ""), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(43, ""), nullptr);
    EXPECT_NE(cfg.findItemDataByID(1002, "bazzar"), nullptr);  // known: nothing asked
    EXPECT_EQ(queriesSent(cfg), (Queries{{42, "bazzar"}, {43, ""}}));

    // The reply for 42 stores the definition and refreshes every requester
    // in arrival order, then forgets them.
    pk::GS2U_GetItemInfo reply = Reply(42, "ignored", {Info(42, "Late sword")});
    cfg.OnServerAddItem(&reply);
    EXPECT_EQ(cfg.refreshes, (Refreshes{{42, "bazzar"}, {42, "consalesbankoder"}}));
    ASSERT_NE(cfg.findItemDataByID(42, "again"), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(42, "")->name, "Late sword");
    cfg.refreshes.clear();
    cfg.OnServerAddItem(&reply);  // no requesters left: the reply's own tag
    EXPECT_EQ(cfg.refreshes, (Refreshes{{42, "ignored"}}));

    // 43 was asked with no requester: the reply's tag is refreshed.
    cfg.refreshes.clear();
    pk::GS2U_GetItemInfo forUi = Reply(43, "UIText,5", {Info(43, "Ring")});
    cfg.OnServerAddItem(&forUi);
    EXPECT_EQ(cfg.refreshes, (Refreshes{{43, "UIText,5"}}));

    // An empty list is ignored and leaves the requesters waiting.
    cfg.refreshes.clear();
    EXPECT_EQ(cfg.findItemDataByID(44, "bazzarItem"), nullptr);
    pk::GS2U_GetItemInfo empty = Reply(44, "bazzar", {});
    cfg.OnServerAddItem(&empty);
    EXPECT_TRUE(cfg.refreshes.empty());
    EXPECT_EQ(cfg.findItemDataByID(44, "UITextEx,9"), nullptr);
    pk::GS2U_GetItemInfo two = Reply(44, "bazzar", {Info(44, "First"), Info(45, "Second")});
    cfg.OnServerAddItem(&two);
    EXPECT_EQ(cfg.refreshes, (Refreshes{{44, "bazzarItem"}, {44, "UITextEx,9"}}));
    EXPECT_EQ(cfg.findItemDataByID(44, "")->name, "First");
    EXPECT_EQ(cfg.getItemCfgMap().count(45), 0u);  // later records are ignored

    // A query whose reply never comes is not repeated.
    EXPECT_EQ(cfg.findItemDataByID(46, "a"), nullptr);
    EXPECT_EQ(cfg.findItemDataByID(46, "b"), nullptr);
    EXPECT_EQ(queriesSent(cfg), (Queries{{44, "bazzarItem"}, {46, "a"}}));
}

TEST_F(ItemCfgTest, ServerDefinitionsFillEveryFieldAndReplaceTableRows)
{
    RecordingItemCfg cfg;
    ASSERT_TRUE(cfg.init("itemMain"));
    pk::ItemCfgInfo info = Info(1002, "Elixir");
    info.desc = "Heals";
    info.unility = "Drink";
    info.product = "Shop";
    info.icon = 77;
    info.maxAmount = 2;
    info.itemType = 3;
    info.detailedType = 4;
    info.questItem = 5;
    info.useType = 6;
    info.useParam1 = 7;
    info.useParam2 = 8;
    info.useParam3 = 9;
    info.useParam4 = 10;
    info.useMaxCount = 11;
    info.level = 12;
    info.usePlayerClass = 13;
    info.price = 14;
    info.quality = 15;
    info.cdTime = 16;
    info.cdTypeId = 17;
    info.unused23 = 18;
    info.unused24 = 19;
    info.bindType = 20;
    info.usefulLife = 21;
    info.unused27 = 22;
    info.operate = 23;
    info.unused29 = 24;
    pk::GS2U_GetItemInfo reply = Reply(1002, "", {info});
    cfg.OnServerAddItem(&reply);

    const ItemData* d = cfg.findItemDataByID(1002, "");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "Elixir");
    EXPECT_EQ(d->desc, "Heals");
    EXPECT_EQ(d->unility, "Drink");
    EXPECT_EQ(d->product, "Shop");
    EXPECT_EQ(d->iconPath, "i77.png");
    EXPECT_EQ(d->id, 1002);
    EXPECT_TRUE(d->isQuestItem);
    const int numbers[] = {d->maxAmount,      d->itemType,  d->detailedType, d->useType,     d->useParam1,
                           d->useParam2,      d->useParam3, d->useParam4,    d->useMaxCount, d->level,
                           d->usePlayerClass, d->price,     d->quality,      d->cdTime,      d->cdTypeID};
    const int expected[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};  // 5 is the quest flag
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(numbers[i], expected[i]) << i;
    EXPECT_EQ(d->bindType, 20);
    EXPECT_EQ(d->usefulLife, 21);
    EXPECT_EQ(d->operate, 23);
    EXPECT_EQ(d->itemjump, 0);
    EXPECT_EQ(cfg.refreshes, (Refreshes{{1002, ""}}));
    cfg.OnServerAddItem(nullptr);  // ignored
    EXPECT_EQ(cfg.refreshes.size(), 1u);
}

TEST_F(ItemCfgTest, ItemTypeNames)
{
    _SetCurrentLanguage(LT_CHS);
    CText* text = CText::Instance();
    text->Uninit();
    ASSERT_TRUE(text->Init());
    struct Case {
        int type;
        const char* name;
    };
    for (Case c : {Case{0, "Other"}, Case{1, "Weapon"}, Case{2, "Armour"}, Case{7, "Quest"}, Case{8, ""}, Case{-1, ""},
                   Case{27, ""}})
        EXPECT_EQ(getItemTypeName(c.type), c.name) << c.type;
    text->Uninit();
}

TEST_F(ItemCfgTest, ResolveTable)
{
    ItemResolveCfg cfg;
    ASSERT_TRUE(cfg.init("itemResolve"));
    const ItemResolveData* sword = cfg.getItemResolveData(1001);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->item1, 3001);  // the later row
    EXPECT_EQ(sword->min1, 7);
    EXPECT_EQ(sword->max1, 8);
    EXPECT_EQ(sword->item2, 0);
    const ItemResolveData* potion = cfg.getItemResolveData(1002);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->item_id, 1002);
    EXPECT_EQ(potion->item1, 2001);
    EXPECT_EQ(cfg.getItemResolveData(1003), nullptr);

    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_NE(cfg.getItemResolveData(1002), nullptr);
    EXPECT_FALSE(cfg.init("itemMain"));  // no table "sign": the records stay
    EXPECT_NE(cfg.getItemResolveData(1002), nullptr);
    EXPECT_FALSE(logged("ItemResolveCfg"));
}

TEST_F(ItemCfgTest, InstancesLoadOnce)
{
    ExpectLoadedOnce(
        "readers1_common", [] { return ItemCfg::instance(); },
        [](ItemCfg* c) { return c->getItemCfgMap().count(1) == 1; });
    ExpectLoadedOnce(
        "readers1_common", [] { return ItemResolveCfg::instance(); },
        [](ItemResolveCfg* c) { return c->getItemResolveData(1001) != nullptr; });
}
