// The territory war against a loopback peer with a pinned time zone: the
// requests by kind, map and weekday, the answers' tips with the waiting
// indicator closed, the score rows (kept in first-seen order, the score in 16
// bits), the reminder icon, the manor's holder in the NPC dialogue, the
// count-down and the official slot's expiry; bad frames dropped with a log
// line while the connection stays.
#include <cstdlib>
#include <ctime>
#include <string>

#include "UI/CWaitingUI.h"
#include "UI/ShownText.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "game/map/MapCfg.h"
#include "game/map/MapData.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_world.h"

namespace {

using handlertest::rawFrame;

// 2026-01-05 (a Monday) 12:00:00 UTC.
constexpr int kMonday = 1767614400;
constexpr int kDay = 86400;

// Decodes the body of a message the peer received, with T deduced from the reader passed in. The
// check is an EXPECT because an ASSERT cannot stand in a function that returns a value; a failed
// decode marks the test and msg is still returned.
template <class T>
T read(const worldtest::Sent& s, bool (*reader)(pk::Reader&, T&))
{
    T msg{};
    pk::Reader in(s.body.data(), s.body.data() + s.body.size());
    EXPECT_TRUE(reader(in, msg));
    return msg;
}

// Builds the text table in memory: 2001 entries, each closed by '^', so that an entry's position
// is its id. Filler entries read "t" plus the id, which lets a test name the text it expects, such
// as t1685. The three written out take names through %s.
std::string territoryTexts()
{
    std::string data;
    for (int id = 0; id <= 2000; ++id) {
        switch (id) {
        case 1689: data += "Held by %s"; break;
        case 1701: data += "%s is held by %s"; break;
        case 1703: data += "Nobody holds %s"; break;
        default: data += "t" + std::to_string(id);
        }
        data += '^';
    }
    return data;
}

pk::unionScore row(long long id, const char* name, int points, int count)
{
    pk::unionScore r;
    r.guildId = id;
    r.guildName = name;
    r.points = points;
    r.count = int16_t(count);
    return r;
}

class TerritoryHandlers : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        // The pointer from getenv may go stale once setenv runs, so the value is copied first.
        // hadTz separates a variable that was not set from one set to an empty string.
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        savedTz = tz ? tz : "";
        // The zone is fixed before the base set-up, so that no local time is worked out there in
        // the machine's own zone; tzset makes the C library take up the new value.
        setenv("TZ", "UTC0", 1);
        tzset();
        HandlerWorld::SetUp();
        // An ASSERT that fails in the base set-up leaves just that function, so the failure has to
        // be asked for here before going on.
        if (HasFatalFailure())
            return;
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(territoryTexts());
        // The shared window object is reset and then built after the table is in place, so that a
        // text it reads while building comes from this table.
        territory()->UnInit();
        territory()->Init();
        CWaitingUI::instance()->Close();
    }
    void TearDown() override
    {
        // The territory window is taken down before the world it was built in, and the time zone
        // is put back last.
        territory()->UnInit();
        HandlerWorld::TearDown();
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static TerritoryUI* territory() { return TerritoryUI::ShareInstance(); }
    // Reading uses the messages up: a call yields what came since the one before. Keep the result
    // of sent() when both the ids and a body are needed.
    std::vector<int> sentIds() { return worldtest::ids(sent()); }
    static bool waitingShown()
    {
        UI* window = CWaitingUI::instance()->getWindow();
        return window && window->isVisible();
    }
    // Counts the icons rather than looking for one, so that a second icon for the same event shows
    // as 2.
    static int territoryIcons()
    {
        int n = 0;
        for (const IconData& icon : CIconRemindPage::instance()->getIcons())
            n += icon.type == TerritoryUI::kIconType;
        return n;
    }
    static void at(int seconds) { GameScene::GetScene()->setServerTimeStamp(seconds); }

    bool hadTz = false;
    std::string savedTz;
};

TEST_F(TerritoryHandlers, EachRequestGoesOnlyOnItsMapAndDay)
{
    struct Case {
        int kind, map, day;  // day: days after a Monday
        std::vector<int> ids;
        const char* tip;
    };
    // Enrolling (kind 0) goes through on map 4 on Monday, map 8 on Wednesday and map 7 on Friday;
    // the other pairs tried get the tip t1685. Entering (kind 2) on the wrong map for the day
    // gives t1679, and kinds 1, 5 and 9 neither send nor show a tip.
    const Case cases[] = {
        {0, 4, 0, {pk::MSG_U2GS_EnrollUnionBattle}, nullptr},
        {0, 4, 2, {}, "t1685"},
        {0, 8, 2, {pk::MSG_U2GS_EnrollUnionBattle}, nullptr},
        {0, 7, 4, {pk::MSG_U2GS_EnrollUnionBattle}, nullptr},
        {0, 7, 6, {}, "t1685"},
        {0, 1, 0, {}, "t1685"},
        {2, 4, 0, {pk::MSG_U2GS_RequestEnterUnionBattle}, nullptr},
        {2, 8, 0, {}, "t1679"},
        {3, 1, 6, {pk::MSG_U2GS_GainUnionBattleAward}, nullptr},  // any map, any day
        {6, 8, 1, {pk::MSG_U2GS_GetManorOccupy}, nullptr},
        {1, 4, 0, {}, nullptr},
        {5, 4, 0, {}, nullptr},
        {9, 4, 0, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " map " << c.map << " day " << c.day);
        map()->setMapID(c.map);
        at(kMonday + c.day * kDay);
        clearTips();
        CWaitingUI::instance()->Close();
        territory()->RequestTerritory(c.kind);
        frame();
        const std::vector<worldtest::Sent> out = sent();
        EXPECT_EQ(c.ids, worldtest::ids(out));
        // The indicator has to open exactly when a request went out: one opened after a refusal
        // would wait for an answer that does not come.
        EXPECT_EQ(!c.ids.empty(), waitingShown());
        EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips());
        if (c.kind == 3 && !out.empty()) {
            EXPECT_EQ(c.map, read(out[0], pk::ReadU2GS_GainUnionBattleAward).mapId);
        }
        if (c.kind == 6 && !out.empty()) {
            EXPECT_EQ(c.map, read(out[0], pk::ReadU2GS_GetManorOccupy).mapId);
        }
    }
}

TEST_F(TerritoryHandlers, GivingUpAsksFirstAndSendsTheMapOnYesOnly)
{
    map()->setMapID(8);
    territory()->RequestTerritory(TerrotoryGiveUp);
    frame();
    EXPECT_TRUE(sentIds().empty()) << "nothing before the answer";
    const auto& boxes = MessageBoxUI::getBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("t1670", boxes.back()->getTextLabel()->getText());
    // Calls the box's callback by hand, once with each answer. No must send nothing, and Yes sends
    // the map set above, 8.
    TerritoryUI::GiveUpTerritory(MSG_NO, nullptr, nullptr);
    EXPECT_TRUE(sentIds().empty());
    TerritoryUI::GiveUpTerritory(MSG_YES, nullptr, nullptr);
    const std::vector<worldtest::Sent> out = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_U2GS_GaveUpManor}), worldtest::ids(out));
    EXPECT_EQ(8, read(out[0], pk::ReadU2GS_GaveUpManor).mapId);
    EXPECT_TRUE(waitingShown());
}

TEST_F(TerritoryHandlers, AnswersShowTheirCodesTextAndCloseTheWaitingIndicator)
{
    struct Family {
        const char* name;
        std::function<std::string(int)> frameOf;
        std::vector<handlertest::Code> codes;
    };
    // Each family lists the codes that have a text and then at least one that has none, where
    // nullptr means that no tip is expected. The result travels as a signed byte. For 1357 the
    // codes are tried on both sides of the range, -7 and 1.
    const Family families[] = {
        {"1357",
         QV_FRAMER(GS2U_EnrollUnionBattleAck, { m.result = int8_t(code); }),
         {{0, "t1683"},
          {-1, "t1684"},
          {-2, "t1685"},
          {-3, "t1686"},
          {-4, "t1687"},
          {-5, "t1688"},
          {-6, "t1739"},
          {-7, nullptr},
          {1, nullptr}}},
        {"1362",
         QV_FRAMER(GS2U_RequestEnterUnionBattleAck, { m.result = int8_t(code); }),
         {{0, "t1678"}, {-1, "t1679"}, {-2, "t1680"}, {-3, "t1681"}, {-4, "t1682"}, {-5, nullptr}}},
        {"1364",
         QV_FRAMER(GS2U_GainUnionBattleAwardAck, { m.result = int8_t(code); }),
         {{0, "t1674"}, {-1, "t1675"}, {-2, "t1676"}, {-3, "t1677"}, {-4, "t1700"}, {-5, nullptr}}},
        {"1366",
         QV_FRAMER(GS2U_GaveUpManorAck, { m.result = int8_t(code); }),
         {{0, "t1671"}, {-1, "t1672"}, {-2, "t1673"}, {-3, "t1702"}, {-4, nullptr}}},
    };
    for (const Family& f : families) {
        for (const handlertest::Code& c : f.codes) {
            SCOPED_TRACE(testing::Message() << f.name << " code " << c.code);
            // Opened again before each frame so that the closing can be seen, also for the codes
            // that show no text.
            CWaitingUI::instance()->Open();
            clearTips();
            deliver(f.frameOf(c.code));
            EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips());
            EXPECT_FALSE(waitingShown());
        }
    }
}

TEST_F(TerritoryHandlers, ScoreRowsAreKeptInFirstSeenOrderAndUpdatedWhereTheyStand)
{
    UI* panel = territory()->getScorePanel();
    ASSERT_NE(nullptr, panel) << "the score panel's layout";
    UI* list = panel->findUI("List");
    ASSERT_NE(nullptr, list);
    pk::GS2U__UnionScore first;
    // Both ids have the same low 32 bits, 1, so the two rows would run together if an id were cut
    // to 32 bits on the way.
    first.scores = {row(0x100000001LL, "Wolves", 12, 3), row(0x200000001LL, "<C=1>Bears", 40000, 5)};
    deliver(QV_FRAME(GS2U__UnionScore, first));
    pk::GS2U__UnionScore again;
    // The known guilds come in reverse order and one has a new name: they are found by id and
    // updated in place, and the new guild goes to the end.
    again.scores = {row(0x200000001LL, "<C=1>Bears", 70000, -2), row(0x100000001LL, "Wolves II", 13, 4),
                    row(0x300000001LL, "Owls", -1, 1)};
    deliver(QV_FRAME(GS2U__UnionScore, again));
    struct Want {
        long long id;
        const char* name;
        long long count;
        int score;
    };
    const Want want[] = {
        {0x100000001LL, "Wolves II", 4, 13},
        {0x200000001LL, "<C=1>Bears", -2, 4464},  // 70000 kept in 16 bits
        {0x300000001LL, "Owls", 1, -1},
    };
    const auto& rows = territory()->getScoreRows();
    ASSERT_EQ(3u, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].id, rows[i].unionID);
        EXPECT_EQ(want[i].name, rows[i].name);
        EXPECT_EQ(want[i].count, rows[i].count);
        EXPECT_EQ(want[i].score, rows[i].score);
    }
    pk::GS2U__UnionScore big;
    big.scores = {row(0x200000001LL, "<C=1>Bears", 40000, 5)};
    deliver(QV_FRAME(GS2U__UnionScore, big));
    // The kept score is a signed 16-bit number, so values above 32767 wrap: 40000 - 65536 =
    // -25536, just as 70000 - 65536 = 4464 above.
    EXPECT_EQ(-25536, territory()->getScoreRows()[1].score);

    ASSERT_EQ(3u, list->getChildrenCount());
    UI* second = dynamic_cast<UI*>(list->getChildren()[1]);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("5", second->findUI("Counts")->getText());
    EXPECT_EQ("-25536", second->findUI("Integration")->getText());
    EXPECT_EQ(std::string::npos, second->findUI("Name")->getText().find("<C=1>")) << "the name reaches markup escaped";
    // An empty list neither changes the rows nor rebuilds the panel.
    UI* kept = dynamic_cast<UI*>(list->getChildren()[0]);
    deliver(QV_FRAME(GS2U__UnionScore, pk::GS2U__UnionScore{}));
    EXPECT_EQ(3u, territory()->getScoreRows().size());
    // Compares the widget's address, since a rebuilt list could show the same text in a new
    // widget.
    EXPECT_EQ(kept, list->getChildren()[0]);
}

TEST_F(TerritoryHandlers, TheIconComesOnceForTheHerosGuildAndOpensTheRightWindow)
{
    hero->setGuildID(0x700000002LL);
    pk::GS2U_CanEnterManorUnionID others;
    // The second entry equals the low 32 bits of the hero's guild id, so it would match if the ids
    // were compared in 32 bits.
    others.guildIds = {0x700000001LL, 2};
    deliver(QV_FRAME(GS2U_CanEnterManorUnionID, others));
    EXPECT_EQ(0, territoryIcons()) << "another guild's entry";
    pk::GS2U_CanEnterManorUnionID mine;
    mine.guildIds = {5, 0x700000002LL};
    // The hero's guild stands second, so looking at the first entry is not enough. The message
    // comes twice and must still leave one icon.
    deliver(QV_FRAME(GS2U_CanEnterManorUnionID, mine) + QV_FRAME(GS2U_CanEnterManorUnionID, mine));
    EXPECT_EQ(1, territoryIcons());
    EXPECT_NE(-1, territory()->getHoverIconID());

    // Off the battle maps the icon opens the join dialog; its buttons act only on a manor day.
    map()->setMapID(1);
    at(kMonday + kDay);  // a Tuesday
    territory()->ShowScoreUI(true);
    frame();
    EXPECT_TRUE(sentIds().empty());
    UI* join = UIManager::Instance()->findUI("Active_Shouling_Join.ui");
    ASSERT_NE(nullptr, join);
    EXPECT_TRUE(join->isVisible());
    EXPECT_EQ("t1708", join->findUI("textBox")->getText());
    eng::Point point(-1.f, -1.f);
    // These are the days without a manor: Tuesday, Thursday, Saturday and Sunday. The answer is
    // map 0 and the caller's point stays as it was, so a caller has to test the map before using
    // the point.
    for (int day : {1, 3, 5, 6}) {
        at(kMonday + day * kDay);
        EXPECT_EQ(0, territory()->getTargetMap(point)) << day;
    }
    EXPECT_FLOAT_EQ(-1.f, point.x) << "no point on a day without a manor";
    TerritoryUI::OnBtnFlyTo(nullptr, nullptr);
    EXPECT_TRUE(join->isVisible()) << "the dialog stays on such a day";
    const struct {
        int day, map;
        float x, y;
    } manors[] = {{0, 4, 4225, 2289}, {2, 8, 553, 1377}, {4, 7, 933, 185}};
    for (const auto& m : manors) {
        at(kMonday + m.day * kDay);
        EXPECT_EQ(m.map, territory()->getTargetMap(point)) << m.day;
        EXPECT_FLOAT_EQ(m.x, point.x);
        EXPECT_FLOAT_EQ(m.y, point.y);
    }
    TerritoryUI::OnBtnBossClose(nullptr, nullptr);
    EXPECT_FALSE(join->isVisible());

    // On a battle map it asks for the scores, once per opening, and opens the panel.
    map()->setMapID(132);
    territory()->ShowScoreUI(true);
    frame();
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_RequestUnionScore}), sentIds());
    EXPECT_TRUE(territory()->getScorePanel()->isVisible());
    TerritoryUI::TerritoryClose(nullptr, nullptr);
    // The panel may need some frames to go, so the wait ends as soon as it is hidden and gives up
    // after 120.
    for (int i = 0; i < 120 && territory()->getScorePanel()->isVisible(); ++i)
        frame();
    EXPECT_FALSE(territory()->getScorePanel()->isVisible());

    territory()->ShowHoverBtn(false);
    EXPECT_EQ(0, territoryIcons());
    EXPECT_EQ(-1, territory()->getHoverIconID());
    territory()->ShowHoverBtn(false);
    EXPECT_EQ(0, territoryIcons()) << "nothing to remove";
}

TEST_F(TerritoryHandlers, TheHolderIsShownInTheNpcDialogueAndTheIndicatorClosesEitherWay)
{
    const MapData* one = MapCfg::instance()->getMapCfgData(1);
    ASSERT_NE(nullptr, one);
    UI* dialog = addWindow("Npc_Dialog.ui", {"MissionDesc"});
    UI* desc = dialog->findUI("MissionDesc");
    desc->setSize(300, 80);
    struct Case {
        int mapId, holder;
        const char* guild;
        std::string text;  // empty: nothing shown
    };
    // A holder of -1 means nobody, and the guild name sent with it is not shown; 0 and 1 both name
    // the guild. The third name looks like markup and must reach the label escaped.
    const Case cases[] = {
        {1, -1, "Wolves", "Nobody holds " + one->mapName},
        {1, 1, "Wolves", one->mapName + " is held by Wolves"},
        {1, 0, "<C=9>Owls", one->mapName + " is held by " + MarkupEscape("<C=9>Owls")},
        {999, 1, "Wolves", ""},  // no map data: the old text stays
    };
    std::string last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CWaitingUI::instance()->Open();
        pk::GS2U_GetManorOccupyAck a{};
        a.mapId = c.mapId;
        a.unused2 = 3;
        a.guildName = c.guild;
        a.holder = c.holder;
        deliver(QV_FRAME(GS2U_GetManorOccupyAck, a));
        EXPECT_FALSE(waitingShown());
        ASSERT_EQ(1u, desc->getChildrenCount());
        auto* label = dynamic_cast<UIText*>(desc->getChildren()[0]);
        ASSERT_NE(nullptr, label);
        const std::string shown = label->getText();
        EXPECT_EQ(c.text.empty() ? last : c.text, shown);
        // 40 is half of the height of 80 given to the box above, so this number changes with that
        // size.
        EXPECT_FLOAT_EQ(40.f, label->getPosition().y);
        last = shown;
    }
    // Without the dialogue window the indicator still closes.
    UIManager::Instance()->GetUIMap().erase("Npc_Dialog.ui");
    CWaitingUI::instance()->Open();
    pk::GS2U_GetManorOccupyAck a{};
    a.mapId = 1;
    deliver(QV_FRAME(GS2U_GetManorOccupyAck, a));
    EXPECT_FALSE(waitingShown());
}

TEST_F(TerritoryHandlers, TheCountDownRunsToHalfPastSevenInMinutesAndSeconds)
{
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    // The hour plays no part in the result: the time left runs to the next half past. So 18:59:59
    // gives 30:1, 19:40:00 gives 50:0, counted to 20:30, and 0:00:05 gives 29:55. Neither number
    // is padded with a zero.
    const Case cases[] = {
        {19, 10, 0, "20:0"}, {18, 59, 59, "30:1"}, {19, 40, 0, "50:0"}, {19, 30, 0, "0:0"},
        {19, 29, 59, "0:1"}, {12, 0, 0, "30:0"},   {0, 0, 5, "29:55"},
    };
    const int midnight = kMonday - 12 * 3600;
    for (const Case& c : cases) {
        const int now = midnight + c.hour * 3600 + c.minute * 60 + c.second;
        EXPECT_EQ(c.text, TerritoryUI::countdownText(now)) << c.hour << ":" << c.minute << ":" << c.second;
    }
    // The panel's label follows the server clock while shown.
    UI* label = territory()->getCountdownLabel();
    ASSERT_NE(nullptr, label);
    at(midnight + 19 * 3600 + 10 * 60);
    // A step of zero time is enough to refresh the label, because the text comes from the server
    // clock and not from the time elapsed.
    territory()->Update(0.f);
    EXPECT_EQ("20:0", label->getText());
}

TEST_F(TerritoryHandlers, TheOfficialExpiryIsKeptWhenReportedAsMinusOne)
{
    territory()->EquipBandsUpdate(41, 1800000000);
    // A time of -1 brings a new key but no new expiry: the key moves to 42 and 1800000000 stays. A
    // real time replaces the kept one even when it is earlier, as the next update shows.
    territory()->EquipBandsUpdate(42, -1);
    EXPECT_EQ(42, territory()->getOfficialEquipKey());
    EXPECT_EQ(1800000000, territory()->getOfficialExpiry());
    territory()->EquipBandsUpdate(43, 1700000000);
    EXPECT_EQ(1700000000, territory()->getOfficialExpiry());
    territory()->UnInit();
    EXPECT_EQ(0, territory()->getOfficialEquipKey());
    EXPECT_EQ(0, territory()->getOfficialExpiry());
}

// The marker's name is markup for the map's labels: the holder's name, which
// the server sends, shows as written.
TEST_F(TerritoryHandlers, MarkersAtAnObjectsPlaceTakeItsName)
{
    MapData* one = MapCfg::instance()->getMapCfgData(1);
    ASSERT_NE(nullptr, one);
    for (const std::string holder : {"Wolves", "Wolves<X=1001>@12"}) {
        SCOPED_TRACE(holder);
        // The map data is shared and outlasts this pass, so the objects left by the holder before
        // are cleared first.
        one->dynamicObjects.clear();
        for (int x : {300, 400}) {
            DanamicMapObject o;
            o.x = x;
            o.y = 200;
            o.name = "old";
            one->dynamicObjects.push_back(o);
        }
        pk::LookInfoObject obj{};
        obj.x = 400;
        obj.y = 200;
        obj.text = holder;
        territory()->UpdateWorldMap(&obj);
        // A null object is accepted and changes nothing: the checks below still find the names as
        // the call before left them.
        territory()->UpdateWorldMap(nullptr);
        EXPECT_EQ("old", one->dynamicObjects[0].name);
        // Compares the text as displayed, after the markup is resolved. "Wolves<X=1001>@12" must
        // come out letter for letter, which holds only if the name was escaped when it was stored.
        EXPECT_EQ("Held by " + holder, uitest::shownText(UIText::initUITextWithString(one->dynamicObjects[1].name)));
    }
}

TEST_F(TerritoryHandlers, BadFramesAreDroppedWithALogLineAndTheConnectionStays)
{
    pk::GS2U__UnionScore first;
    // One good row gives the table a known content, so a bad frame that cleared it or added to it
    // would show in the count.
    first.scores = {row(1, "Wolves", 12, 3)};
    deliver(QV_FRAME(GS2U__UnionScore, first));
    ASSERT_EQ(1u, territory()->getScoreRows().size());
    // Bodies that contain zero bytes are built with an explicit length, since a string made from
    // the bare literal would end at the first zero and test a shorter body.
    const struct {
        const char* what;
        std::string frame;
    } cases[] = {
        {"1357 without its result", rawFrame(pk::MSG_GS2U_EnrollUnionBattleAck, "")},
        {"1360 with a count past the body", rawFrame(pk::MSG_GS2U__UnionScore, std::string("\x02\x00\x01\x00", 4))},
        {"1378 cut short", rawFrame(pk::MSG_GS2U_GetManorOccupyAck, std::string(7, '\x01'))},
        {"1379 with a count past the body",
         rawFrame(pk::MSG_GS2U_CanEnterManorUnionID, std::string("\x03\x00\x01", 3))},
        {"1434 cut short", rawFrame(pk::MSG_GS2U_guildGodAnimal, std::string(6, '\x02'))},
        {"1438 without its result", rawFrame(pk::MSG_GS2U_resultGodAnimalFightBoss, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Log lines add up over the loop, so each frame is measured against the count taken just
        // before it.
        const int before = logCount("dropped: body of");
        deliver(c.frame);
        EXPECT_EQ(before + 1, logCount("dropped: body of"));
        EXPECT_TRUE(g_Net.IsConnected());
        EXPECT_EQ(1u, territory()->getScoreRows().size()) << "nothing taken from a bad frame";
        EXPECT_EQ(0, territoryIcons());
    }
}

}  // namespace
