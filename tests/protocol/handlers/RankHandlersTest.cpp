// The rankings and the cross-server arena from frames sent by a loopback peer: the
// arena flag of the world variants, the windows' requests and what they keep of the
// answers, result codes to tips, the countdown boxes and timers, the statues' head
// pictures, the name panel and the settlement, and bad frames dropped with the
// connection kept.
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UI/UIMarkup.h"
#include "common/util/MD5_2.h"
#include "game/actor/StateMachine.h"
#include "gameui/battle/CTimerUI.h"
#include "gameui/gangwar/MFGangWarUI.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/servicefight/HideFunction.h"
#include "gameui/servicefight/ServiceFight.h"
#include "gameui/servicefight/ServiceFightAwardUI.h"
#include "gameui/servicefight/ServiceFightInfo.h"
#include "gameui/servicefight/ServiceFightRank.h"
#include "gameui/servicefight/ServiceFightRankKing.h"
#include "gameui/servicefight/ServiceFightRegisterUI.h"
#include "gameui/teamfight/TeamFightRank.h"
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"
#include "gameui/top/CGaoShouTopUi.h"
#include "gameui/top/CTopUi.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_toplist.h"
#include "tools/wire/Wire.h"

namespace {

namespace fs = std::filesystem;

// Texts with the conversions the windows fill; every other id reads "t<id>".
std::string rankTexts()
{
    // A text's id is its position among the '^'-ended entries. An id left out would shift the ones
    // after it, which is why unused ids get a filler entry as well.
    std::string data;
    for (int id = 0; id <= 2000; ++id) {
        switch (id) {
        // The conversions must agree in number, type and order with the arguments the windows pass
        // when they format the text.
        case 124: data += "Cannot reach %s:%d"; break;
        case 1514: data += "Place %d"; break;
        case 1532: data += "%d/%d %d:%d:%d won against %s, now %d"; break;
        case 1533: data += "%d/%d %d:%d:%d challenged %s, won, now %d"; break;
        case 1534: data += "%d/%d %d:%d:%d lost to %s, now %d"; break;
        case 1535: data += "%d/%d %d:%d:%d challenged %s, lost, now %d"; break;
        case 1946: data += "Enter the arena? %d"; break;
        default: data += "t" + std::to_string(id);
        }
        data += '^';
    }
    return data;
}

// The reader of each message, for the requests the client sent.
template <class T>
T read(const worldtest::Sent& s, bool (*reader)(pk::Reader&, T&))
{
    // ASSERT macros need a void function, so a failed parse is recorded with EXPECT and the caller
    // goes on with whatever the reader filled in; fields it did not reach keep their zero start
    // value.
    T msg{};
    pk::Reader in(s.body.data(), s.body.data() + s.body.size());
    EXPECT_TRUE(reader(in, msg));
    return msg;
}

class RankHandlers : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // asked for here before the rest touches a world that may not have been made.
        if (HasFatalFailure())
            return;
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(rankTexts());
        forgetAll();
        // Tests check that a request opens the waiting indicator, so it has to be closed before
        // they start.
        CWaitingUI::instance()->Close();
    }
    void TearDown() override
    {
        forgetAll();
        CTimerUI::stop();
        HandlerWorld::TearDown();
    }
    // These windows are singletons and keep their answers. A ranking still loaded from an earlier
    // test would be shown without a request, and the expected message ids would be missing. It
    // runs before each test as well as after, so leftovers of other suites in the same process do
    // not matter.
    static void forgetAll()
    {
        ServiceFight::destroy();
        CTopUi::instance()->uninit();
        CGaoShouTopUi::instance()->uninit();
        CGaoShouDuiZhanBiaoUI::instance()->unInit();
        CLadderUI::instance()->uninit();
        MFGangWarUI::ShareInstance()->UnInit();
        TeamFightRank::getInstance()->destroy();
    }

    // Reading takes the messages out: a second call returns what was sent since the first. The
    // tests rely on this to compare each step with its own requests and nothing older.
    std::vector<int> sentIds() { return worldtest::ids(sent()); }
    bool waitingShown() const
    {
        UI* window = CWaitingUI::instance()->getWindow();
        return window && window->isVisible();
    }
    // Gives an empty text both when no box is open and when the newest box has no label, so a
    // comparison with an expected text fails cleanly instead of following a null.
    std::string lastBoxText() const
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() || !boxes.back()->getTextLabel() ? std::string() : boxes.back()->getTextLabel()->getText();
    }
    // Presses a button of the newest box; its callback runs in the next frames.
    void pressBox(const char* button)
    {
        // The ASSERTs return from this helper and not from the test, which carries on after a
        // missing box or button with the failure recorded.
        const auto& boxes = MessageBoxUI::getBoxes();
        ASSERT_FALSE(boxes.empty());
        UI* b = boxes.back()->getWindow()->findUI(button);
        ASSERT_NE(nullptr, b);
        b->OnEvent(TE_CLICK, nullptr);
        frame();
        frame();
    }
    // Sends one variant in set 2, the set that the arena flag is read from. The index travels as
    // 16 bits, hence the cast.
    void worldVariant(int index, int value)
    {
        pk::GS2U_VariantDataSet set;
        set.set = 2;
        set.variants.push_back(pk::VariantData{static_cast<std::int16_t>(index), value});
        deliver(QV_FRAME(GS2U_VariantDataSet, set));
    }
};

// ---- the arena flag, the arena address -------------------------------------------------

TEST_F(RankHandlers, TheCrossServerFightIsBitTwentyOfWorldVariantOne)
{
    // Bit twenty is 1048576. The row with | 5 shows that other bits do not disturb it, bits 19 and
    // 21 that its neighbours do not count, and -1 has all bits set and so has this one too. The
    // same value in variant 2 means nothing.
    const struct {
        int index, value;
        bool fight;
    } cases[] = {{1, 1 << 20, true}, {1, (1 << 20) | 5, true}, {1, 1 << 19, false}, {1, 1 << 21, false},
                 {1, 0, false},      {2, 1 << 20, false},      {1, -1, true}};
    for (const auto& c : cases) {
        // Variants keep their value between rows, so both are zeroed first and the outcome depends
        // on the row's own value alone.
        worldVariant(1, 0);
        worldVariant(2, 0);
        worldVariant(c.index, c.value);
        EXPECT_EQ(c.fight, HideFunction::isServiceFight()) << c.index << " " << c.value;
    }
    clearTips();
    HideFunction::noticeServiceFight();
    HideFunction::noticeServiceFightCannotFly();
    HideFunction::noticeServiceFightCannotOpenWorldMap();
    EXPECT_EQ((std::vector<std::string>{"t1926", "t1927", "t1928"}), tips());
}

TEST(ArenaAddress, HostNamesAndDottedAddressesWithAPortOfOneTo65535)
{
    const struct {
        const char* host;
        int port;
        bool ok;
    } cases[] = {{"127.0.0.1", 7000, true},  {"arena.example.net", 1, true}, {"arena-2", 65535, true},
                 {"127.0.0.1", 0, false},    {"127.0.0.1", 65536, false},    {"", 7000, false},
                 {"256.1.1.1", 7000, false}, {"1.2.3", 7000, false},         {"a..b", 7000, false},
                 {"-arena", 7000, false},    {"bad host", 7000, false},      {"arena/../x", 7000, false},
                 {"host:7000", 7000, false}, {"10.0.0.1.", 7000, false},     {"x.123", 7000, false},
                 {"a;rm -rf", 7000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.ok, ServiceFightRegisterUI::isArenaAddress(c.host, c.port)) << c.host << ":" << c.port;
    EXPECT_FALSE(ServiceFightRegisterUI::isArenaAddress(std::string(254, 'a'), 7000)) << "past 253 characters";
    // The whole name is 68 characters, well under the total limit, so the refusal can come from
    // the 64-character label alone.
    EXPECT_FALSE(ServiceFightRegisterUI::isArenaAddress(std::string(64, 'a') + ".net", 7000)) << "a label past 63";
}

// ---- the registration window -----------------------------------------------------------

TEST_F(RankHandlers, TheSignUpNpcOpensTheWindowAboveLevelFortyNine)
{
    ServiceFightRegisterUI* reg = ServiceFightRegisterUI::instance();
    EXPECT_FALSE(reg->isServiceFightSignNPC(170));
    hero->setLevel(49);
    clearTips();
    // The return value tells whether the NPC is the sign-up one, not whether the window opened: at
    // level 49 it is true although the hero gets a tip and no request goes out.
    EXPECT_TRUE(reg->isServiceFightSignNPC(171));
    EXPECT_EQ((std::vector<std::string>{"t1954"}), tips());
    EXPECT_FALSE(reg->isShown());
    EXPECT_TRUE(sentIds().empty());
    hero->setLevel(50);
    EXPECT_TRUE(reg->isServiceFightSignNPC(171));
    EXPECT_TRUE(reg->isShown());
    EXPECT_TRUE(waitingShown());
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_getPlayerAcrossChallengeData}), sentIds());
    EXPECT_EQ(1, logCount("ServiceFightRegisterUI: opened; its screen is not part of this client"));

    // The rate is wins by battles in percent with two decimals: 3 of 4 gives 75.00% and 1 of 3
    // gives 33.33%. With 0 or -1 battles the text is 0.00%, so no division by zero and no negative
    // rate reaches the window.
    const struct {
        int wins, battles;
        const char* rate;
    } records[] = {{0, 0, "0.00%"}, {3, 4, "75.00%"}, {1, 3, "33.33%"}, {2, -1, "0.00%"}};
    for (const auto& r : records) {
        pk::GS2U_playerAcrossChallengeData data{};
        data.score = 1234;
        data.wins = r.wins;
        data.battles = r.battles;
        deliver(QV_FRAME(GS2U_playerAcrossChallengeData, data));
        EXPECT_EQ(r.rate, reg->getWinRateText()) << r.wins << "/" << r.battles;
    }
    EXPECT_FALSE(waitingShown());
    UI* score = UI::node();
    reg->updatePlayerInfoSFScore(score);
    EXPECT_EQ("1234", score->getText()) << "the character window's arena score";
}

TEST_F(RankHandlers, ApplyingShowsItsResultTexts)
{
    ServiceFightRegisterUI::instance()->show(false);
    // A null text means that the code must show no tip. -10 lies between two codes that have one,
    // and 3 is a positive code without a text.
    expectTips("apply", {{0, "t1935"}, {-1, "t1936"}, {-9, "t1944"}, {-10, nullptr}, {-11, "t1945"}, {3, nullptr}},
               QV_FRAMER(GS2U_applyAcrossChallengeResult, { m.result = static_cast<std::int8_t>(code); }));
    // The window's entry buttons ask first; yes applies with the kind.
    for (const int kind : {0, 1}) {
        // Both kinds go through the box, so a callback that lost the kind it was opened with would
        // fail for one of them.
        ServiceFightRegisterUI::instance()->askApply(kind);
        EXPECT_EQ("t1934", lastBoxText());
        pressBox("YES");
        const std::vector<worldtest::Sent> out = sent();
        ASSERT_EQ(1u, out.size());
        const auto apply = read(out[0], pk::ReadU2GS_applyAcrossChallenge);
        EXPECT_EQ(kind, apply.kind);
        EXPECT_EQ(0, apply.unused2);
    }
}

TEST_F(RankHandlers, TheEntryBoxCountsDownFifteenSecondsAndLapsesWithoutEntering)
{
    pk::GS2U_canEnterAcrossChallenge offer{};
    // Any tip but t1948 means no entry: result 1 shows its own text and must open no box, while 0
    // below opens the countdown.
    offer.result = 1;
    clearTips();
    deliver(QV_FRAME(GS2U_canEnterAcrossChallenge, offer));
    EXPECT_EQ((std::vector<std::string>{"t1949"}), tips());
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());

    offer.result = 0;
    clearTips();
    deliver(QV_FRAME(GS2U_canEnterAcrossChallenge, offer));
    EXPECT_EQ((std::vector<std::string>{"t1948"}), tips());
    EXPECT_EQ("Enter the arena? 15", lastBoxText());
    // Sixty frames of 0.1 s take 6 from the 15 seconds, which leaves 9. The hundred frames after
    // them bring the total to 16 seconds, past the end of the offer.
    frames(60, 0.1f);  // six seconds
    EXPECT_EQ("Enter the arena? 9", lastBoxText());
    frames(100, 0.1f);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty()) << "the lapsed offer closes its box";
    EXPECT_TRUE(sentIds().empty()) << "and asks for nothing";

    // A new offer after a lapsed one must open a box again, and an answer given after one second,
    // well inside the fifteen, sends the request once.
    deliver(QV_FRAME(GS2U_canEnterAcrossChallenge, offer));
    frames(10, 0.1f);
    pressBox("YES");
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_applyEnterAcrossMap}), sentIds());
}

TEST_F(RankHandlers, ABadArenaAddressKeepsTheHomeConnection)
{
    struct Move {
        int result;
        const char* host;
        int port;
    };
    // The first row has a usable address but a refusing result; the others have result 0 and a
    // host or port that fails the address check. Port 70000 would look like 4464 if it were cut to
    // 16 bits before the check. The same tip is expected for each row.
    const Move moves[] = {{3, "127.0.0.1", 7000}, {0, "", 7000},           {0, "bad host", 7000},
                          {0, "127.0.0.1", 0},    {0, "127.0.0.1", 70000}, {0, "a..b", 7000}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.host);
        clearTips();
        pk::GS2U_applyEnterAcrossMapResult msg;
        msg.result = static_cast<std::int8_t>(m.result);
        msg.host = m.host;
        msg.port = m.port;
        deliver(QV_FRAME(GS2U_applyEnterAcrossMapResult, msg));
        EXPECT_EQ((std::vector<std::string>{"t1947"}), tips());
        EXPECT_TRUE(g_Net.IsConnected());
    }
    // The connection is the one it was: a request still reaches the peer.
    pk::U2GS_applyEnterAcrossMap again{};
    again.Send();
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_applyEnterAcrossMap}), sentIds());
}

TEST_F(RankHandlers, TheArenaTimeIsKept)
{
    pk::GS2U_remainTime time{};
    time.timeLeft = 180;
    deliver(QV_FRAME(GS2U_remainTime, time));
    EXPECT_EQ(180, ServiceFightRegisterUI::instance()->getRemainTime());
}

// ---- the statues -------------------------------------------------------------------------

pk::sculptureTopFive champion(int overall, int job, int sex, const std::string& name, const std::string& head = "")
{
    // With no head name given the champion has no picture of its own, and the test expects the
    // built-in head for its job and sex.
    pk::sculptureTopFive king{};
    king.overall = static_cast<std::int8_t>(overall);
    king.job = static_cast<std::int8_t>(job);
    king.sex = static_cast<std::int8_t>(sex);
    king.name = name;
    king.head = head;
    return king;
}

TEST(StatueHeads, OnlyThirtyTwoLowerCaseHexDigitsNameAFileInTheFolder)
{
    // The pictures go into the inner folder, and the outer one is there to catch a name that
    // climbs out with "../". Both are made anew, since the entry counts below would be wrong with
    // files of an earlier run.
    const fs::path dir = fs::path(testing::TempDir()) / "statue_heads";
    fs::remove_all(dir);
    fs::create_directories(dir / "inner");
    const std::string folder = (dir / "inner").string() + "/";
    // A picture is kept under the digest of its bytes.
    const std::string digest = MD5_2(std::string("PNGBYTES")).toString();
    std::string upper = digest;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The path names are cut to 32 characters, 3 + 29 for "../" and 5 + 27 for "/tmp/", so a check
    // of the length alone would let them through. The other rows miss by one character: 31 digits,
    // 33 digits, or a "g" in the last place.
    const struct {
        std::string name;
        bool written;
    } cases[] = {{digest, true},
                 {"", false},
                 {digest.substr(1), false},
                 {digest + "0", false},
                 {upper, false},
                 {"../" + digest.substr(3), false},
                 {"..", false},
                 {"/tmp/" + digest.substr(5), false},
                 {digest.substr(0, 31) + "g", false}};
    for (const auto& c : cases) {
        // Storing and the name check must agree for each row, as other code may ask the check
        // before it uses a name.
        EXPECT_EQ(c.written, ServiceFightInfo::storeHeadPicture(folder, c.name, "PNGBYTES")) << c.name;
        EXPECT_EQ(c.written, ServiceFightInfo::isHeadPictureName(c.name)) << c.name;
    }
    std::ifstream in(folder + digest, std::ios::binary);
    EXPECT_EQ("PNGBYTES", std::string(std::istreambuf_iterator<char>(in), {}));
    // Nothing but that one file, and nothing outside the folder.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir / "inner"), fs::directory_iterator()));
    // The outer folder may hold nothing but "inner"; a picture written through "../" would be a
    // second entry here.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    EXPECT_FALSE(ServiceFightInfo::storeHeadPicture(folder, digest, "")) << "no bytes, no file";
    EXPECT_FALSE(ServiceFightInfo::storeHeadPicture("", digest, "PNGBYTES")) << "no folder, no file";
    // The folder has to exist already: storing neither creates it nor reports success without a
    // file.
    EXPECT_FALSE(ServiceFightInfo::storeHeadPicture((dir / "missing").string() + "/", digest, "PNG"));

    // The picture number is job * 2 + sex + 1: job 0 and sex 0 give p1, job 2 and sex 0 give p5,
    // job 3 and sex 1 give p8.
    const struct {
        int job, sex;
        const char* head;
    } heads[] = {{0, 0, "Head/PlayerHead/p1.png"},
                 {0, 1, "Head/PlayerHead/p2.png"},
                 {2, 0, "Head/PlayerHead/p5.png"},
                 {3, 1, "Head/PlayerHead/p8.png"}};
    for (const auto& h : heads)
        EXPECT_EQ(h.head, ServiceFightInfo::builtInHead(h.job, h.sex));
}

TEST_F(RankHandlers, StatueChampionsGoToTheirNpcsWithTheBuiltInHeadWithoutAPicture)
{
    ServiceFightInfo* info = ServiceFightInfo::instance();
    info->requestTopFiveData();
    EXPECT_FALSE(waitingShown()) << "the HUD's set-up asks without blocking its touches";
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_getSculptureTopFive}), sentIds());
    // The answer closes an indicator another request left open.
    CWaitingUI::instance()->Open();
    ASSERT_TRUE(waitingShown());
    pk::GS2U_sculptureTopFive kings;
    // The first argument marks the overall champion, whose statue is separate from that of the
    // job: Ann and Di both have job 2, but Ann goes to NPC 178 and Di to 177.
    kings.statues = {champion(1, 2, 0, "Ann"), champion(0, 0, 1, "Bo"), champion(0, 1, 0, "Cy"),
                     champion(0, 2, 1, "Di"),  champion(0, 3, 0, "Ed"), champion(0, 4, 0, "Fay")};
    deliver(QV_FRAME(GS2U_sculptureTopFive, kings));
    EXPECT_FALSE(waitingShown());
    // Jobs 0 to 2 stand at NPCs 175 to 177, while job 3 breaks the row and stands at 174. Fay's
    // job 4 has no statue, so 173 stays empty. The heads follow the built-in numbering: Di with
    // job 2 and sex 1 gets 2 * 2 + 1 + 1, p6.
    const struct {
        int npc;
        const char* name;
        const char* head;
    } cases[] = {{178, "Ann", "Head/PlayerHead/p5.png"}, {175, "Bo", "Head/PlayerHead/p2.png"},
                 {176, "Cy", "Head/PlayerHead/p3.png"},  {177, "Di", "Head/PlayerHead/p6.png"},
                 {174, "Ed", "Head/PlayerHead/p7.png"},  {173, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, info->getServiceFightKingsName(c.npc).name) << c.npc;
        EXPECT_EQ(c.head, info->getHeadPicture(c.npc)) << c.npc;
    }
    // The question has an effect: when the NPC's statue has a champion it also becomes the shown
    // one, which the next line reads.
    EXPECT_TRUE(info->isServiceFightInfoNPC(177));
    EXPECT_EQ(177, info->getShownNpc());
    EXPECT_FALSE(info->isServiceFightInfoNPC(171));
    // NPC 175 had Bo from the list before. That it opens nothing now shows that a new answer
    // replaces the old champion even when the new one has no name.
    kings.statues = {champion(0, 0, 0, "")};
    deliver(QV_FRAME(GS2U_sculptureTopFive, kings));
    EXPECT_FALSE(info->isServiceFightInfoNPC(175)) << "a champion without a name opens nothing";
}

// ---- the name panel and the settlement --------------------------------------------------

pk::acrossMapLookInfo participant(const std::string& name, long long side, const std::string& server, bool alive = true)
{
    // The members are set by position, so a change in the order of the message's fields has to be
    // followed here.
    return pk::acrossMapLookInfo{0, name, server, side, static_cast<std::int8_t>(alive ? 1 : 0)};
}

pk::acrossSettleAccounts settled(const std::string& name, bool won, int change)
{
    // The change is passed on as given, whatever the outcome, so that a test can send a loser's
    // change with either sign.
    pk::acrossSettleAccounts row{};
    row.name = name;
    row.won = static_cast<std::int8_t>(won ? 1 : 0);
    row.score = 1000;
    row.scoreChange = change;
    return row;
}

TEST_F(RankHandlers, TheNamePanelSplitsBySideOfTheHeroAndTheSettlementListsItsSideFirst)
{
    ServiceFightAwardUI* award = ServiceFightAwardUI::instance();
    pk::GS2U_acrossMapLookInfo look;
    // The hero's own entry decides the split: Hero is on side 1, so side 1 is the own side, and
    // sides 2 and 3 both count as the other one. Within a side the order received is kept.
    look.players = {participant("Ann", 2, "North"), participant("Hero", 1, "Home"), participant("<b>Bo", 1, "Home"),
                    participant("Cy", 3, "East", false)};
    deliver(QV_FRAME(GS2U_acrossMapLookInfo, look));
    ASSERT_EQ(2u, award->getOwnSide().size());
    EXPECT_EQ("Hero", award->getOwnSide()[0].name);
    // The stored name stays as received; it is escaped when the panel lines are built. Escaping it
    // here already would break the comparison with names in later messages.
    EXPECT_EQ("<b>Bo", award->getOwnSide()[1].name);
    ASSERT_EQ(2u, award->getOtherSide().size());
    EXPECT_EQ("Ann", award->getOtherSide()[0].name);
    EXPECT_EQ("Cy", award->getOtherSide()[1].name);
    // The server is looked up over both sides. An empty or unknown name gives an empty text
    // instead of a failure.
    const struct {
        const char* name;
        const char* server;
    } servers[] = {{"Ann", "North"}, {"<b>Bo", "Home"}, {"Cy", "East"}, {"", ""}, {"Zed", ""}};
    for (const auto& s : servers)
        EXPECT_EQ(s.server, award->getServiceNameByPlayer(s.name)) << s.name;
    EXPECT_EQ(
        (std::vector<std::string>{"<C=0,255,0>Hero[Home]</C>", "<C=0,255,0>" + MarkupEscape("<b>Bo") + "[Home]</C>"}),
        award->getPanelLines(true));
    // Cy arrives as not alive and is grey from the first line on, without a death message.
    EXPECT_EQ((std::vector<std::string>{"<C=0,255,0>Ann[North]</C>", "<C=192,192,192>Cy[East]</C>"}),
              award->getPanelLines(false));

    // A fallen participant: kept and grey from then on; only the hero is forced into death by
    // the name, another player in view falls by its own messages.
    CPlayer* ann = player(40, 120, 100);
    ann->SetName("Ann");
    // State 4 is the one the hero is put in by his own death message. Ann stands in view under the
    // reported name and must not enter it.
    const struct {
        std::string name;
        bool annDead, heroDead;
    } deaths[] = {{"Ann", false, false}, {hero->GetName(), false, true}};
    // Grows by one name per row, so the comparison also shows that a later death keeps the earlier
    // ones, in their order.
    std::vector<std::string> fallen;
    for (const auto& d : deaths) {
        pk::GS2U_acrossChallengePlayerDead dead{};
        dead.name = d.name;
        deliver(QV_FRAME(GS2U_acrossChallengePlayerDead, dead));
        fallen.push_back(d.name);
        EXPECT_EQ(fallen, award->getDeathPlayers());
        EXPECT_EQ(d.annDead, ann->GetStateMachine()->getCurrentState() == 4) << d.name;
        EXPECT_EQ(d.heroDead, hero->GetStateMachine()->getCurrentState() == 4) << d.name;
    }
    // Ann was sent as alive; her line turned grey through the death message alone.
    EXPECT_EQ("<C=192,192,192>Ann[North]</C>", award->getPanelLines(false)[0]);

    pk::GS2U_acrossSettleAccounts settle;
    // The outcome gives the sign and the message just the amount: Hero lost with +20 and <b>Bo
    // lost with -20, and both read "-20". Cy and Ann won and read "+20".
    settle.players = {settled("Cy", true, 20), settled("Hero", false, 20), settled("Zed", true, 5),
                      settled("<b>Bo", false, -20), settled("Ann", true, 20)};
    CWaitingUI::instance()->Open();
    deliver(QV_FRAME(GS2U_acrossSettleAccounts, settle));
    EXPECT_FALSE(waitingShown());
    const auto& rows = award->getSettlement();
    ASSERT_EQ(4u, rows.size()) << "Zed is on neither side";
    // Own side first, then the other, each in the order of the message: Cy comes first in the
    // frame but third here, and stays ahead of Ann.
    const struct {
        const char* name;
        const char* outcome;
        const char* change;
    } expected[] = {
        {"Hero", "t1952", "-20"}, {"<b>Bo", "t1952", "-20"}, {"Cy", "t1951", "+20"}, {"Ann", "t1951", "+20"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(expected[i].name, rows[i].record.name) << i;
        EXPECT_EQ(expected[i].outcome, rows[i].outcomeText) << i;
        EXPECT_EQ(expected[i].change, rows[i].changeText) << i;
    }
    EXPECT_TRUE(award->isSettlementShown());

    // Without the hero among the players every one is on the other side.
    look.players = {participant("Ann", 2, "North"), participant("Bo", 1, "Home")};
    deliver(QV_FRAME(GS2U_acrossMapLookInfo, look));
    EXPECT_TRUE(award->getOwnSide().empty());
    EXPECT_EQ(2u, award->getOtherSide().size());
}

TEST_F(RankHandlers, TheArenaRankListsAndKingsAreKeptAndDatedLocally)
{
    // Dates are made in local time, so the zone is fixed for the expected text to hold on any
    // machine; tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    ServiceFightRank::instance()->show(true);
    ServiceFightRankKing::instance()->show(true);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_getAcrossChallengeTop, pk::MSG_U2GS_getMaxKingHistory}), sentIds());
    EXPECT_FALSE(ServiceFightRankKing::instance()->isShown()) << "the history's window opens with its answer";
    pk::GS2U_AcrossChallengeTop top;
    // The rows come with place 2 before place 1 so that a sort would be noticed: this list is
    // shown as sent, unlike the ladder's, which is put in rank order.
    top.rows = {pk::acrossChallengeTopInfo{2, 8, "Bo", 60, 1, 0, "North", 7},
                pk::acrossChallengeTopInfo{1, 9, "Ann", 61, 2, 1, "East", 9}};
    deliver(QV_FRAME(GS2U_AcrossChallengeTop, top));
    ASSERT_EQ(2u, ServiceFightRank::instance()->getRows().size());
    EXPECT_EQ("Bo", ServiceFightRank::instance()->getRows()[0].name) << "in the order received";
    pk::GS2U_maxKingHistory kings;
    kings.kings = {pk::maxKingHistory{"Ann", 61, 2, 1, "East", 1700000000}};
    deliver(QV_FRAME(GS2U_maxKingHistory, kings));
    EXPECT_TRUE(ServiceFightRankKing::instance()->isShown());
    ASSERT_EQ(1u, ServiceFightRankKing::instance()->getKings().size());
    EXPECT_EQ("2023-11-14", ServiceFightRankKing::dateText(ServiceFightRankKing::instance()->getKings()[0]));
}

// ---- rank lists, the gate ranking -----------------------------------------------------------

pk::TopPlayerLevelInfo levelRow(int place, const std::string& name)
{
    // Rows carry a place and a name and are zero otherwise, so the hero's row can be told from the
    // others by its name alone.
    pk::TopPlayerLevelInfo row{};
    row.place = place;
    row.name = name;
    return row;
}

TEST_F(RankHandlers, EachRankingIsAskedForOnceAndKeptWithTheHerosPlace)
{
    CTopUi* top = CTopUi::instance();
    top->show(true);
    EXPECT_TRUE(waitingShown());
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerLevelList}), sentIds());
    // The ranking counts as loaded when its answer arrives, not when it is asked for, so a lost
    // answer does not leave the window empty for good.
    top->show(true);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerLevelList}), sentIds()) << "asked again while unanswered";
    pk::GS2U_LoadTopPlayerLevelList levels;
    // Five rows split into the first three and the rest, which leaves two listed. Hero is fourth
    // and so becomes the first of the listed rows, while his place stays 4.
    levels.rows = {levelRow(1, "Ann"), levelRow(2, "Bo"), levelRow(3, "Cy"), levelRow(4, "Hero"), levelRow(5, "Di")};
    deliver(QV_FRAME(GS2U_LoadTopPlayerLevelList, levels));
    EXPECT_FALSE(waitingShown());
    EXPECT_TRUE(top->isLoaded(TopKind_Level));
    EXPECT_EQ(3u, top->getTopThree(TopKind_Level).size());
    ASSERT_EQ(2u, top->getListed(TopKind_Level).size());
    EXPECT_EQ("Hero", top->getListed(TopKind_Level)[0].name);
    EXPECT_EQ(4, top->getHeroPlace(TopKind_Level));
    EXPECT_EQ("Place 4", top->getHeroPlaceText(TopKind_Level));
    top->show(true);
    EXPECT_TRUE(sentIds().empty()) << "a loaded ranking is shown from what is kept";

    // The tabs and the tower tab, each once.
    const struct {
        eTopKind kind;
        int request;
    } tabs[] = {{TopKind_FightingCapacity, pk::MSG_U2GS_LoadTopPlayerFightingCapacityList},
                {TopKind_Money, pk::MSG_U2GS_LoadTopPlayerMoneyList},
                {TopKind_LoveValue, pk::MSG_U2GS_LoadTopPlayerLoveValueList},
                {TopKind_Pet, pk::MSG_U2GS_LoadTopPlayerPetList}};
    for (const auto& t : tabs) {
        top->showTab(t.kind);
        EXPECT_EQ((std::vector<int>{t.request}), sentIds()) << t.kind;
    }
    // The button callback takes its number in a pointer argument; going through std::intptr_t
    // keeps the integer as wide as the pointer.
    BtnOnEnterZXTTop(nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(4)));
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerZXTList}), sentIds());
    pk::GS2U_LoadTopPlayerZXTList tower;
    tower.rows.resize(1);
    tower.rows[0].name = "Ann";
    tower.rows[0].storey = 3;
    tower.rows[0].pass = 2;
    deliver(QV_FRAME(GS2U_LoadTopPlayerZXTList, tower));
    // The tower's rows have arrived by now, so this second press shows what is kept and sends
    // nothing.
    BtnOnEnterZXTTop(nullptr, nullptr);
    EXPECT_TRUE(sentIds().empty());
    EXPECT_EQ(TopKind_ZXT, top->getCurrentTab());
    EXPECT_EQ(3, top->getRows(TopKind_ZXT)[0].storey);
    // Place 0 stands for a hero who is not in the list, and it has a text of its own, t1515,
    // instead of "Place 0".
    EXPECT_EQ(0, top->getHeroPlace(TopKind_ZXT));
    EXPECT_EQ("t1515", top->getHeroPlaceText(TopKind_ZXT));

    top->showBattleMainUI(true);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerBattleList}), sentIds());
    pk::GS2U_LoadTopPlayerPetList pets;
    // The pet ranking was asked for in the loop over the tabs and is answered just now, while
    // another tab is current: an answer is kept by its kind, not by what is on the screen.
    pets.rows = {pk::TopPlayerPetInfo{1, 7, "Ann", 3, "", 20, 900}};
    deliver(QV_FRAME(GS2U_LoadTopPlayerPetList, pets));
    EXPECT_EQ(900, top->getRows(TopKind_Pet)[0].value);

    // Leaving the world forgets them: the next visit asks again.
    top->uninit();
    top->show(true);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerLevelList}), sentIds());

    TeamFightRank::getInstance()->show();
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerTianGuanList}), sentIds());
    pk::GS2U_LoadTopPlayerTianGuanList gates;
    gates.teams.resize(2);
    gates.teams[0].gates = 7;
    deliver(QV_FRAME(GS2U_LoadTopPlayerTianGuanList, gates));
    EXPECT_FALSE(waitingShown());
    ASSERT_EQ(2u, TeamFightRank::getInstance()->getTeams().size());
    EXPECT_EQ(7, TeamFightRank::getInstance()->getTeams()[0].gates);
}

// ---- masters -------------------------------------------------------------------------------

pk::MasterInfo master(const std::string& name, int camp, int capacity, int state = 0)
{
    // State 2 marks a camp's champion; the default of 0 is an ordinary entry.
    pk::MasterInfo m{};
    m.name = name;
    m.camp = camp;
    m.fightingCapacity = capacity;
    m.state = state;
    return m;
}

TEST_F(RankHandlers, TheMastersRankingIsEightPlacesACampAndTheTableNamesEachGroupsWinner)
{
    CGaoShouTopUi::instance()->asktheRankList();
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_MasterTop}), sentIds());
    pk::GS2U_MasterTop ranking;
    // Capacities run from 100 to 190 in rising order, so the list has to be turned round: P9 with
    // 190 leads, P2 with 120 is eighth, and P1 and P0 fall off. P4 gets the champion's state at a
    // middling 140, which shows that the title does not follow capacity.
    for (int i = 0; i < 10; ++i)
        ranking.players.push_back(master("P" + std::to_string(i), 1, 100 + i * 10, i == 4 ? 2 : 0));
    // Camps 4 and -1 lie outside the range at either end. Their capacity of 999 would put them
    // first if they got into a camp, and used as an index they would reach outside the table.
    ranking.players.push_back(master("Odd", 4, 999));
    ranking.players.push_back(master("Low", -1, 999));
    deliver(QV_FRAME(GS2U_MasterTop, ranking));
    const auto& camp = CGaoShouTopUi::instance()->getCamp(1);
    ASSERT_EQ(8u, camp.size());
    EXPECT_EQ("P9", camp.front().name);
    EXPECT_EQ("P2", camp.back().name);
    ASSERT_NE(nullptr, CGaoShouTopUi::instance()->getChampion(1));
    EXPECT_EQ("P4", CGaoShouTopUi::instance()->getChampion(1)->name);
    EXPECT_EQ(nullptr, CGaoShouTopUi::instance()->getChampion(0));
    EXPECT_EQ(1, logCount("camp[4] dropped"));
    EXPECT_EQ(1, logCount("camp[-1] dropped"));

    pk::GS2U_MasterPlayerRelationList table;
    // Each row is a stage, a group and two names. Stages 1 and 2 of group 0 become matches, while
    // stage 4 names the winner and is not listed: an empty first name leaves Cy, and group 1 takes
    // Di over Ed. Stage 5 and group 4 are out of range and are dropped, each with its own log
    // line.
    table.matches = {{1, 0, "Ann", "Bo"}, {2, 0, "Ann", "Cy"}, {4, 0, "", "Cy"},
                     {4, 1, "Di", "Ed"},  {5, 1, "X", "Y"},    {1, 4, "X", "Y"}};
    deliver(QV_FRAME(GS2U_MasterPlayerRelationList, table));
    const CGaoShouDuiZhanBiaoUI::Group& first = CGaoShouDuiZhanBiaoUI::instance()->getGroup(0);
    ASSERT_EQ(2u, first.matches.size());
    EXPECT_EQ(2, first.matches[1].stage);
    EXPECT_EQ("Cy", first.winner) << "the first non-empty name";
    EXPECT_EQ("Di", CGaoShouDuiZhanBiaoUI::instance()->getGroup(1).winner);
    EXPECT_TRUE(CGaoShouDuiZhanBiaoUI::instance()->getGroup(1).matches.empty());
    EXPECT_EQ(1, logCount("stage[5] group[1] dropped"));
    EXPECT_EQ(1, logCount("stage[1] group[4] dropped"));

    // The number given to the button handler has to come back as the actor id of the request.
    CGaoShouDuiZhanBiaoUI::instance()->btnApplyDuiZhanMaster(77);
    const std::vector<worldtest::Sent> out = sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(77, read(out[0], pk::ReadU2GS_MasterEroll).npcActorId);
}

TEST_F(RankHandlers, OnTheMastersMapTheCountdownRunsAndTheBattleButtonShows)
{
    UI* panel = addWindow("Main_Map.ui", {"Battle1"});
    UI* overlay = addWindow(CTimerUI::kLayout, {"number"});
    // Both windows start hidden, so that finding them visible later is the work of the timer
    // message.
    overlay->setVisible(false);
    UI* button = panel->findUI("Battle1");
    button->setVisible(false);

    pk::GS2U_MasterReadyRemainTimer timer{};
    timer.timeLeft = 5;
    deliver(QV_FRAME(GS2U_MasterReadyRemainTimer, timer));
    EXPECT_FALSE(CTimerUI::isRunning()) << "not on the masters map";
    EXPECT_FALSE(button->isVisible());

    // The same message is sent again with nothing changed but the map, so the map id alone decides
    // whether the countdown and the button appear.
    map()->setMapID(120);
    deliver(QV_FRAME(GS2U_MasterReadyRemainTimer, timer));
    EXPECT_EQ(5, CGaoShouDuiZhanBiaoUI::instance()->getRemainTime());
    EXPECT_TRUE(CTimerUI::isRunning());
    EXPECT_TRUE(button->isVisible());
    // The number is cut down to whole seconds: 5 - 0.25 is 4.75 and reads 4. Ten more frames take
    // 2.5 off, and 2.25 reads 2. A quarter second is exact in binary, so no rounding creeps into
    // the sums.
    frame(0.25f);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ("4", overlay->findUI("number")->getText());
    frames(10, 0.25f);
    EXPECT_EQ("2", overlay->findUI("number")->getText());
    // Another five seconds run well past the 2.25 that are left; the countdown must stop and hide
    // its overlay instead of going below zero.
    frames(20, 0.25f);
    EXPECT_FALSE(CTimerUI::isRunning()) << "stopped at zero";
    EXPECT_FALSE(overlay->isVisible());

    // A remaining time of zero must not start a countdown.
    timer.timeLeft = 0;
    deliver(QV_FRAME(GS2U_MasterReadyRemainTimer, timer));
    EXPECT_FALSE(CTimerUI::isRunning());
    pk::GS2U_LeaveMaster left{};
    deliver(QV_FRAME(GS2U_LeaveMaster, left));
    EXPECT_FALSE(button->isVisible()) << "leaving hides the battle button";

    // The enter and leave questions.
    pk::GS2U_StartMasterBattle start{};
    deliver(QV_FRAME(GS2U_StartMasterBattle, start));
    EXPECT_EQ("t1284", lastBoxText());
    pressBox("YES");
    std::vector<worldtest::Sent> out = sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(1, read(out[0], pk::ReadU2GS_EnterMasterMap).unused);
    CGaoShouDuiZhanBiaoUI::instance()->btnExitDuiZhan();
    EXPECT_EQ("t1293", lastBoxText());
    // Declining must send nothing, and the question can be asked again afterwards.
    pressBox("NO");
    EXPECT_TRUE(sentIds().empty());
    CGaoShouDuiZhanBiaoUI::instance()->btnExitDuiZhan();
    pressBox("YES");
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LeaveMaster}), sentIds());
}

// ---- the ladder ----------------------------------------------------------------------------

TEST_F(RankHandlers, TheLadderKeepsItsListsInRankOrderAndItsLogWorded)
{
    setenv("TZ", "UTC", 1);
    tzset();
    CLadderUI* ladder = CLadderUI::instance();
    ladder->open();
    ladder->open();
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_OpenLadderUI, pk::MSG_U2GS_OpenLadderUI}), sentIds())
        << "no window stays open: each opening asks";
    pk::GS2U_LadderTopInfo top;
    // Each row is a rank, a player id and a name, sent out of order so that the sorting by rank is
    // seen. The ids 10, 20 and 30 differ from the ranks, so mixing the two up would show.
    top.players = {{3, 30, "Cy"}, {1, 10, "Ann"}, {2, 20, "Bo"}};
    deliver(QV_FRAME(GS2U_LadderTopInfo, top));
    ASSERT_EQ(3u, ladder->getTop().size());
    EXPECT_EQ("Ann", ladder->getTop()[0].name);
    EXPECT_EQ("Cy", ladder->getTop()[2].name);
    pk::GS2U_LadderRivalInfo rivals;
    // Hal has rank 8 and id 80 and is sent after Ida with rank 9, so the rivals are sorted by rank
    // as well.
    rivals.rivals = {{9, 0, 0, 0, 100, 90, "Ida"}, {8, 0, 0, 0, 100, 80, "Hal"}};
    deliver(QV_FRAME(GS2U_LadderRivalInfo, rivals));
    EXPECT_EQ("Hal", ladder->getRivals()[0].name);
    pk::GS2U_LadderMyTopInfo mine{};
    mine.rank = 10;
    mine.challengesLeft = 4;
    deliver(QV_FRAME(GS2U_LadderMyTopInfo, mine));
    EXPECT_EQ(10, ladder->getMyRank());
    EXPECT_EQ(4, ladder->getChallengesLeft());

    // 2023-11-14 22:13:20 UTC.
    const struct {
        int kind, outcome;
        const char* text;
    } wordings[] = {{0, 0, "11/14 22:13:20 won against Hal, now 8"},
                    {1, 0, "11/14 22:13:20 challenged Hal, won, now 8"},
                    {0, 3, "11/14 22:13:20 lost to Hal, now 8"},
                    {1, 1, "11/14 22:13:20 challenged Hal, lost, now 8"},
                    {2, 0, "11/14 22:13:20 won against Hal, now 8"}};
    for (const auto& w : wordings)
        EXPECT_EQ(w.text, CLadderUI::logText(pk::stLadderLog{1700000000, 8, w.kind, w.outcome, "Hal"}));
    pk::GS2U_LadderLogResult logs;
    logs.logs = {{1, 2, 0, 0, "A"}, {3, 4, 1, 1, "B"}};
    deliver(QV_FRAME(GS2U_LadderLogResult, logs));
    // The single log is added behind the two of the list message and does not replace them, hence
    // three entries with C last.
    pk::GS2U_LadderSinalLog single{};
    single.name = "C";
    deliver(QV_FRAME(GS2U_LadderSinalLog, single));
    ASSERT_EQ(3u, ladder->getLogs().size());
    EXPECT_EQ("C", ladder->getLogs()[2].name);

    // The id is looked up among the rivals, not in the top list, where 30 does stand. One message
    // in all afterwards shows that the refused call sent nothing.
    EXPECT_FALSE(ladder->requestFight(30)) << "Cy is no rival";
    EXPECT_TRUE(ladder->requestFight(80));
    const std::vector<worldtest::Sent> out = sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(80, read(out[0], pk::ReadU2GS_LadderRequestFight).playerId);

    // Result 1 is left out of the table because it starts the countdown, which is checked on its
    // own below. -7 and 2 are codes just past the known ones and show no tip.
    expectTips("fight",
               {{-1, "t1562"},
                {-2, "t1563"},
                {-3, "t1530"},
                {-4, "t1564"},
                {-5, "t1587"},
                {-6, "t1588"},
                {-7, nullptr},
                {2, nullptr}},
               QV_FRAMER(GS2U_LadderFightResult, { m.result = code; }));
    pk::GS2U_LadderFightResult starts{};
    starts.result = 1;
    deliver(QV_FRAME(GS2U_LadderFightResult, starts));
    EXPECT_TRUE(CTimerUI::isRunning());
    EXPECT_FLOAT_EQ(10.f, CTimerUI::getSecondsLeft()) << "the ten-second countdown";
}

// ---- the guild-war board -------------------------------------------------------------------

TEST_F(RankHandlers, TheGuildWarBoardRoundsItsEndTimeAndOffersTheMapElsewhere)
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    MFGangWarUI* board = MFGangWarUI::ShareInstance();
    pk::GS2U_showGuildFightIcon icon{};
    // Both icon messages go out in one delivery, so the second is handled with the first one's
    // icon already there.
    deliver(QV_FRAME(GS2U_showGuildFightIcon, icon) + QV_FRAME(GS2U_showGuildFightIcon, icon));
    EXPECT_TRUE(icons->isHaveIcon(Icon_GangWar));
    EXPECT_NE(-1, board->getIconId());
    int shown = 0;
    for (const IconData& i : icons->getIcons())
        shown += i.type == Icon_GangWar ? 1 : 0;
    EXPECT_EQ(1, shown) << "one icon however often it is shown";
    // -1 means that no score message has given an end time yet.
    EXPECT_EQ(-1, board->getEndTime());

    const struct {
        // A positive time goes up to the next full minute, and one already on a minute moves on
        // too: (end / 60 + 1) * 60 turns 1 into 60, 60 into 120 and 1700000001 into 1700000040.
        // Zero and negative times stay as they are, so -61 is not rounded.
        int end, shown;
    } ends[] = {{0, 0}, {-1, -1}, {-61, -61}, {1, 60}, {60, 120}, {119, 120}, {1700000001, 1700000040}};
    // The hero's guild must be set before the fighters are compared with it: Hero's row carries
    // guild 7 and Zed's 9.
    hero->setGuildID(7);
    for (const auto& e : ends) {
        pk::GS2U_getGuildFightScore score;
        score.score = 12;
        score.otherScore = 3;
        score.endTime = e.end;
        score.players = {pk::playerGuildFightScore{9, "Zed", 1, 2, 30, 4},
                         pk::playerGuildFightScore{7, "Hero", 5, 0, 10, 9}};
        deliver(QV_FRAME(GS2U_getGuildFightScore, score));
        EXPECT_EQ(e.shown, board->getEndTime()) << e.end;
    }
    EXPECT_TRUE(board->isShown());
    EXPECT_EQ(12, board->getOwnScore());
    EXPECT_FALSE(MFGangWarUI::isOwnGuild(board->getFighters()[0]));
    EXPECT_TRUE(MFGangWarUI::isOwnGuild(board->getFighters()[1]));
    // Zed is sent first, kills put Hero ahead and damage puts Zed back, so each sort has to move
    // the rows and one that did nothing would fail.
    board->sortBy(MFGangWarUI::SortKills);
    EXPECT_EQ("Hero", board->getFighters()[0].name);
    board->sortBy(MFGangWarUI::SortDamage);
    EXPECT_EQ("Zed", board->getFighters()[0].name);

    expectTips("entry", {{-1, "t1733"}, {0, nullptr}, {-2, nullptr}},
               QV_FRAMER(GS2U_enterGuildFightMapRequest, { m.result = code; }));

    // Elsewhere than the guild-war map the board offers the map; on it, it asks for the scores.
    board->ShowMainUI(true);
    EXPECT_EQ("t1731", lastBoxText());
    pressBox("YES");
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_enterGuildFightMap}), sentIds());
    map()->setMapID(136);
    board->ShowMainUI(true);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_getGuildFightingScore}), sentIds());
    board->leaveMap();
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_leaveGuildFightMap}), sentIds());

    // Taking the icon away also forgets its id and closes the board, so a later icon message
    // starts from nothing.
    board->ShowHoverBtn(false);
    EXPECT_FALSE(icons->isHaveIcon(Icon_GangWar));
    EXPECT_EQ(-1, board->getIconId());
    EXPECT_FALSE(board->isShown());
}

// ---- bad frames ------------------------------------------------------------------------------

TEST_F(RankHandlers, BadArenaFramesAreDroppedWithALogLineAndTheConnectionStays)
{
    // A statue list whose count passes the body.
    std::string tooMany = std::string("\x05\x00", 2);
    // One statue whose head picture's blob claims more bytes than the frame holds.
    pk::GS2U_sculptureTopFive one;
    one.statues = {champion(1, 0, 0, "Ann", "0123456789abcdef0123456789abcdef")};
    const char bytes[] = "head";
    // The length of 4 leaves out the zero that ends the literal, so the blob holds the four
    // letters alone.
    one.statues[0].headData = pk::_Binary{4, bytes};
    std::string blob(pk::SizeOfGS2U_sculptureTopFive(one), '\0');
    char* out = blob.data();
    pk::WriteGS2U_sculptureTopFive(out, one);
    const std::int32_t claimed = 4000;
    // The picture is the last field, so its 4-byte length stands in front of the 4 picture bytes,
    // 8 from the end. The 4 there becomes 4000, far more than the frame holds. memcpy is used
    // since the place need not be aligned for an int32.
    std::memcpy(blob.data() + blob.size() - 8, &claimed, 4);  // the blob's length head
    // A name panel and a settlement whose counts pass their bodies.
    const std::string panel = std::string("\x03\x00", 2) + std::string(10, '\0');
    const std::string settle = std::string("\x00\x09\x00", 3) + std::string(12, '\0');
    // The four frames go out as one run of bytes. Each bad one has to be skipped by its frame
    // length and not by what its body claims, or the next would be read from the wrong place.
    deliver(wire::frame(pk::MSG_GS2U_sculptureTopFive, 0, tooMany) +
            wire::frame(pk::MSG_GS2U_sculptureTopFive, 0, blob) +
            wire::frame(pk::MSG_GS2U_acrossMapLookInfo, 0, panel) +
            wire::frame(pk::MSG_GS2U_acrossSettleAccounts, 0, settle));
    EXPECT_TRUE(g_Net.IsConnected());
    // At least one line is asked for and not exactly one, because the statue message is dropped
    // twice.
    for (const char* line : {"GS2U_sculptureTopFive(1459) dropped", "GS2U_acrossMapLookInfo(1474) dropped",
                             "GS2U_acrossSettleAccounts(1476) dropped"})
        EXPECT_LE(1, logCount(line)) << line;
    // No name at NPC 178 shows that a list that fails part of the way is not taken in part: Ann's
    // fields before the blob were readable.
    EXPECT_EQ("", ServiceFightInfo::instance()->getServiceFightKingsName(178).name);
    EXPECT_TRUE(ServiceFightAwardUI::instance()->getOtherSide().empty());
    EXPECT_FALSE(ServiceFightAwardUI::instance()->isSettlementShown());
    // A good frame after them is taken.
    one.statues[0].headData = pk::_Binary{4, bytes};
    deliver(QV_FRAME(GS2U_sculptureTopFive, one));
    EXPECT_EQ("Ann", ServiceFightInfo::instance()->getServiceFightKingsName(178).name);
}

}  // namespace
