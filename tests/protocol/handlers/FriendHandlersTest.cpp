// The friend module's messages from a loopback peer: whole lists, single entries,
// deletions, remarks and add results, the model's requests, and entries of no player
// or with oversize names dropped with a log line while the connection stays.
#include <map>

#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "gameui/friend/CFriend.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_friend.h"

namespace {

// Fixture for the friend model. Helpers build one frame for each kind of server message, and
// names() reads a list back in the model's order. It also gives the model a clock that moves only
// when a test moves it, so the wait between queries can be checked to the second.
class FriendHandlers : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // Stops here when the base set-up failed, since a fatal assertion there does not end this
        // function.
        if (HasFatalFailure())
            return;
        // Only the texts that the tests compare get a wording; the %s ones are filled with the
        // friend's name.
        const std::map<int, std::string> texts = {
            {400, "List full"},    {401, "Friend already"}, {404, "No such player"}, {410, "Black already"},
            {411, "Not yourself"}, {416, "No such one"},    {818, "%s online"},      {819, "%s offline"},
            {1516, "%s friend"},   {1517, "%s black"},      {1518, "%s unfriend"},   {1519, "%s unblack"}};
        std::string table;
        // Writes every id in order, because the table finds a text by its position alone.
        for (int id = 0; id <= 2000; ++id) {
            const auto it = texts.find(id);
            table += (it != texts.end() ? it->second : "t" + std::to_string(id)) + "^";
        }
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(table);
        CFriend::Instance()->unInit();
        // The plus turns the lambda into a plain function pointer. That works only without
        // captures, which is why the time lives in a static function.
        CFriend::setClock(+[]() -> int64_t { return nowSeconds(); });
    }
    void TearDown() override
    {
        CFriend::setClock(nullptr);
        CFriend::Instance()->unInit();
        HandlerWorld::TearDown();
    }
    // The value is static and is not reset between tests, so time moved on in one test stays moved
    // on for later ones in the same run. Add to it rather than counting on 100000.
    static int64_t& nowSeconds()
    {
        static int64_t now = 100000;
        return now;
    }

    // One list entry as the server sends it: list 1 is friends and 3 is black, and value is the
    // friendship the friend list is sorted by. List and online state are cast to int8_t.
    static pk::FriendInfo entry(int list, long long id, const std::string& name, int value, int online = 0,
                                const std::string& remark = "")
    {
        pk::FriendInfo e;
        e.list = int8_t(list);
        e.playerId = id;
        e.name = name;
        e.level = 20;
        e.friendship = value;
        e.online = int8_t(online);
        e.remark = remark;
        return e;
    }
    std::string friends(std::vector<pk::FriendInfo> entries)
    {
        pk::GS2U_LoadFriend m;
        m.entries = std::move(entries);
        return QV_FRAME(GS2U_LoadFriend, m);
    }
    std::string blacks(std::vector<pk::FriendInfo> entries)
    {
        pk::GS2U_LoadBlack m;
        m.entries = std::move(entries);
        return QV_FRAME(GS2U_LoadBlack, m);
    }
    std::string update(const pk::FriendInfo& e)
    {
        pk::GS2U_FriendInfo m;
        m.entry = e;
        return QV_FRAME(GS2U_FriendInfo, m);
    }
    // The list number is free, so a test can also name a list that does not exist.
    std::string gone(int list, long long id)
    {
        pk::GS2U_DeteFriendBack m{};
        m.list = int8_t(list);
        m.playerId = id;
        return QV_FRAME(GS2U_DeteFriendBack, m);
    }
    // Names in the model's stored order, so comparing them checks sorting as well as content.
    static std::vector<std::string> names(EFriend_Type type)
    {
        std::vector<std::string> out;
        for (const Friend_Info* e : CFriend::Instance()->GetVecData(type))
            out.push_back(e->name);
        return out;
    }
    // The ids of what the client sent since the last call.
    std::vector<int> sentIds() { return worldtest::ids(sent()); }
};

using Names = std::vector<std::string>;

TEST_F(FriendHandlers, ListLoadsAppendAndTheFriendListIsSortedStablyByFriendship)
{
    CFriend* model = CFriend::Instance();
    EXPECT_FALSE(model->IsInit(EFriend_Friend));
    deliver(friends({entry(1, 11, "Ann", 5, 0, "Annie"), entry(1, 12, "Bo", 9), entry(1, 13, "Cy", 5)}));
    // Bo has 9 and comes first; Ann and Cy tie at 5 and keep the order in which they arrived.
    EXPECT_EQ((Names{"Bo", "Ann", "Cy"}), names(EFriend_Friend));
    EXPECT_TRUE(model->IsInit(EFriend_Friend));
    EXPECT_EQ(kHeroId, model->getHeroId());
    ASSERT_NE(nullptr, model->GetFriendInfo(11, EFriend_Friend));
    EXPECT_EQ("Annie", model->GetFriendInfo(11, EFriend_Friend)->remark) << "the friend list keeps remarks";

    // A second load appends to the first.
    deliver(friends({entry(1, 11, "Ann", 5), entry(1, 12, "Bo", 9), entry(1, 13, "Cy", 5)}));
    // Entries are not merged by id. The stable sort puts both Bos first, then the four entries of
    // 5 in arrival order: Ann and Cy of the first load, Ann and Cy of the second.
    EXPECT_EQ((Names{"Bo", "Bo", "Ann", "Cy", "Ann", "Cy"}), names(EFriend_Friend));

    // The black list keeps arrival order and no remark, until a deletion sorts it.
    deliver(blacks({entry(3, 21, "Dee", 1, 0, "x"), entry(3, 22, "Eve", 7), entry(3, 23, "Fay", 3)}));
    // Friendships of 1, 7 and 3 stay in that order, so loading the black list does not sort it.
    EXPECT_EQ((Names{"Dee", "Eve", "Fay"}), names(EFriend_Black));
    EXPECT_EQ("", model->GetFriendInfo(21, EFriend_Black)->remark);
    EXPECT_TRUE(model->IsBlack(22));
    // The hero's own id counts as both black and friend without being in either list, so a caller
    // must not take these answers as proof of an entry.
    EXPECT_TRUE(model->IsBlack(kHeroId) && model->IsFriend(kHeroId));
    // Kinds that have no list to load count as already loaded.
    EXPECT_TRUE(model->IsInit(EFriend_None) && model->IsInit(EFriend_Type(7)));
    deliver(gone(3, 21));
    EXPECT_EQ((Names{"Eve", "Fay"}), names(EFriend_Black));
    EXPECT_FALSE(model->IsBlack(21));
}

TEST_F(FriendHandlers, AFriendComingOnlineOrGoingOfflineIsToldOnceInTheChat)
{
    deliver(friends({entry(1, 11, "Ann", 5), entry(1, 12, "Bo", 3)}));
    clearTips();
    // Empties the chat, so that the lines counted below come from the updates alone.
    CChat::instance()->unInit();
    struct Case {
        const char* what;
        pk::FriendInfo record;
        std::vector<std::string> chat;  // the lines the update adds, newest first
        Names order;
    };
    // The cases build on each other: every one starts from the list the one before it left, so
    // their order matters. Cat with 9 goes ahead of Bo with 8, and Dan with 1 goes behind Ann with
    // 5.
    const Case cases[] = {
        {"offline to online, the list sorted again", entry(1, 12, "Bo", 8, 1), {"Bo online"}, {"Bo", "Ann"}},
        {"the same again adds nothing", entry(1, 12, "Bo", 8, 1), {}, {"Bo", "Ann"}},
        {"online to offline", entry(1, 12, "Bo", 8, 0), {"Bo offline"}, {"Bo", "Ann"}},
        {"a new friend starts offline and is told online",
         entry(1, 14, "Cat", 9, 1),
         {"Cat online"},
         {"Cat", "Bo", "Ann"}},
        {"a new friend offline is not told", entry(1, 15, "Dan", 1, 0), {}, {"Cat", "Bo", "Ann", "Dan"}},
        {"a hostile name shows as written",
         entry(1, 16, "<N=1>@V5", 0, 1),
         {MarkupEscape("<N=1>@V5") + " online"},
         {"Cat", "Bo", "Ann", "Dan", "<N=1>@V5"}},
        {"a list of no kind changes no list", entry(6, 17, "Eli", 0, 1), {}, {"Cat", "Bo", "Ann", "Dan", "<N=1>@V5"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> before = chatTexts();
        deliver(update(c.record));
        std::vector<std::string> added = chatTexts();
        // New lines stand at the front, so cutting the length down to the growth leaves just
        // those: 2 lines before and 3 after keep the first one. The subtraction needs a list that
        // never shrinks, which holds here because the few lines added stay far below the chat's
        // limit of 40.
        added.resize(added.size() - before.size());
        EXPECT_EQ(c.chat, added) << c.what;
        EXPECT_EQ(c.order, names(EFriend_Friend)) << c.what;
    }
    // Player 12 was online and went offline again, while 17 came with an unknown list and was
    // never stored.
    EXPECT_TRUE(CFriend::Instance()->isOnline(14));
    EXPECT_FALSE(CFriend::Instance()->isOnline(12));
    EXPECT_FALSE(CFriend::Instance()->isOnline(17));
}

TEST_F(FriendHandlers, AddResultsShowTheTextOfTheirListAndCode)
{
    struct Case {
        int list, code;
        std::vector<std::string> tips;
    };
    // The same code can mean different things per list: -4 is "Not yourself" for friends but
    // "Black already" for the black list. Pairs without a text, and lists other than 1 and 3, show
    // nothing.
    const Case cases[] = {
        {1, -5, {"List full"}},
        {1, -4, {"Not yourself"}},
        {1, -2, {"Friend already"}},
        {1, -1, {"No such player"}},
        {1, -3, {}},
        {1, 0, {}},
        {3, -5, {"List full"}},
        {3, -4, {"Black already"}},
        {3, -1, {"No such one"}},
        {3, -2, {}},
        {2, -1, {}},
        {0, -5, {}},
    };
    for (const Case& c : cases) {
        clearTips();
        pk::GS2U_FriendTips m{};
        m.list = int8_t(c.list);
        m.result = int8_t(c.code);
        deliver(QV_FRAME(GS2U_FriendTips, m));
        EXPECT_EQ(c.tips, tips()) << "list " << c.list << " code " << c.code;
    }
}

TEST_F(FriendHandlers, RequestsOfTheModelSendWhatTheyShouldAndNothingElse)
{
    CFriend* model = CFriend::Instance();
    deliver(friends({entry(1, 11, "Ann", 5)}));
    // A temporary entry is made on the client, with no message from the server.
    model->AddTempFriend(31, "Tim", 0, 12, 0, 1);
    ASSERT_NE(nullptr, model->GetFriendInfo(31, EFriend_Temp));
    // Discards what the set-up sent, so the first case starts from an empty record.
    sent();
    clearTips();
    struct Case {
        const char* what;
        // A plain function pointer, so the actions cannot capture anything and get the model as
        // their argument.
        void (*act)(CFriend*);
        std::vector<int> sent;
        std::vector<std::string> tips;
    };
    // The order matters for the queries: the second friend query is refused because the first has
    // just been sent and the clock stands still. The black list query right after it goes out,
    // since each list has its own wait.
    const Case cases[] = {
        {"no id and no name", [](CFriend* f) { f->AddFriend(0, "", EFriend_Friend); }, {}, {}},
        {"the temporary list", [](CFriend* f) { f->AddFriend(40, "Zed", EFriend_Temp); }, {}, {}},
        {"the hero's own id", [](CFriend* f) { f->AddFriend(kHeroId, "Other", EFriend_Friend); }, {}, {"Not yourself"}},
        {"the hero's own name", [](CFriend* f) { f->AddFriend(0, "Hero", EFriend_Friend); }, {}, {"Not yourself"}},
        {"a typed name", [](CFriend* f) { f->AddFriend(0, "Zed", EFriend_Friend); }, {pk::MSG_U2GS_AddFriend}, {}},
        {"onto the black list",
         [](CFriend* f) { f->AddFriend(40, "Zed", EFriend_Black); },
         {pk::MSG_U2GS_AddFriend},
         {}},
        {"a friend deleted by the server",
         [](CFriend* f) { f->DelFriend(11, EFriend_Friend); },
         {pk::MSG_U2GS_DeleteFriend},
         {}},
        {"a temporary entry deleted here", [](CFriend* f) { f->DelFriend(31, EFriend_Temp); }, {}, {}},
        {"a list of no kind", [](CFriend* f) { f->DelFriend(11, EFriend_Type(4)); }, {}, {}},
        {"no id", [](CFriend* f) { f->DelFriend(0, EFriend_Friend); }, {}, {}},
        {"a first query", [](CFriend* f) { f->SendQuery(EFriend_Friend); }, {pk::MSG_U2GS_QueryFriend}, {}},
        {"again within 30 seconds", [](CFriend* f) { f->SendQuery(EFriend_Friend); }, {}, {}},
        {"the black list's own time", [](CFriend* f) { f->SendQuery(EFriend_Black); }, {pk::MSG_U2GS_QueryBlack}, {}},
    };
    for (const Case& c : cases) {
        clearTips();
        c.act(model);
        frame(0.f);
        EXPECT_EQ(c.sent, sentIds()) << c.what;
        EXPECT_EQ(c.tips, tips()) << c.what;
    }
    // The temporary entry is gone at once without a message, whereas deleting a friend only sends
    // a request.
    EXPECT_EQ(nullptr, model->GetFriendInfo(31, EFriend_Temp));
    EXPECT_NE(nullptr, model->GetFriendInfo(11, EFriend_Friend)) << "kept until the server's answer";
    // Exactly 30 seconds after the first query, which is still too early: the wait has to be
    // exceeded, not just reached.
    nowSeconds() += 30;
    model->SendQuery(EFriend_Friend);
    frame(0.f);
    EXPECT_TRUE(sentIds().empty()) << "30 seconds are still within the wait";
    // At 31 seconds the query goes out, although one was refused a second earlier. A refused query
    // therefore does not start the wait again.
    nowSeconds() += 1;
    model->SendQuery(EFriend_Friend);
    frame(0.f);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_QueryFriend}, sentIds());
}

TEST_F(FriendHandlers, EntriesOfNoPlayerOrWithOversizeNamesAreDroppedAndTheConnectionStays)
{
    const std::string longName(CChat::kMaxNameBytes + 1, 'n');
    // One load with an id of 0, a sound entry and an oversize name: entries are judged one by one,
    // so a bad one does not cost the whole list.
    deliver(friends({entry(1, 0, "Nobody", 1), entry(1, 11, "Ann", 5), entry(1, 12, longName, 9)}));
    EXPECT_EQ(Names{"Ann"}, names(EFriend_Friend)) << "the sound entry of the list is kept";
    EXPECT_EQ(1, logCount("OnGS2U_LoadFriend player id[0] dropped"));
    EXPECT_EQ(1, logCount("OnGS2U_LoadFriend name bytes[65] dropped"));

    // Negative ids are refused like 0, and the log shows them with their sign.
    deliver(update(entry(1, -3, "Neg", 1, 1)));
    EXPECT_EQ(1, logCount("OnGS2U_FriendInfo player id[-3] dropped"));
    // Player 11 exists, so it is the unknown list 9 that gets this dropped. Ann stays in the
    // friend list, which the remark checks below rely on.
    deliver(gone(9, 11));
    EXPECT_EQ(1, logCount("OnGS2U_DeteFriendBack list[9] dropped"));
    pk::GS2U_UpdateFriendRemarks remark;
    remark.playerId = 11;
    // Remarks have the same byte limit as names, and a refused one leaves the old remark, here
    // empty, as it was.
    remark.remark = longName;
    deliver(QV_FRAME(GS2U_UpdateFriendRemarks, remark));
    EXPECT_EQ(1, logCount("OnGS2U_UpdateFriendRemarks remark bytes[65] dropped"));
    EXPECT_EQ("", CFriend::Instance()->GetFriendInfo(11, EFriend_Friend)->remark);
    pk::GS2U_AddAcceptResult ask;
    ask.playerId = 12;
    ask.name = longName;
    deliver(QV_FRAME(GS2U_AddAcceptResult, ask));
    EXPECT_EQ(1, logCount("OnGS2U_AddAcceptResult name bytes[65] dropped"));

    // A sound remark still lands: the connection kept reading.
    remark.remark = "Annie";
    // Sends the same record again with only the text changed, so the length alone decided the
    // earlier refusal.
    deliver(QV_FRAME(GS2U_UpdateFriendRemarks, remark));
    EXPECT_EQ("Annie", CFriend::Instance()->GetFriendInfo(11, EFriend_Friend)->remark);
    EXPECT_TRUE(g_Net.IsConnected());
}

}  // namespace
