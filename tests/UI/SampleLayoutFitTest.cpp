// Every layout of the sample resource set, at its own language and with its
// fonts: each label's text fits the lines its element's height holds under
// the label's own wrapping (between characters unless words break at
// blanks), no line ends inside a word, no text is lost as broken markup, the
// texts are English, and no two elements of a window overlap unless the list
// below says the layout means it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "UI/SampleLayoutFitSupport.h"
#include "UI/UIData.h"
#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "common/util/CheckedFormat.h"

namespace {

// Elements a layout places over each other on purpose: any two of a group
// may overlap; "*" lets the group's elements overlap any sibling.
struct MeantOverlap {
    const char* layout;
    const char* names;  // separated by blanks
    const char* why;
};
const MeantOverlap kMeantOverlaps[] = {
    // Alternatives on one spot: the code shows one of them at a time.
    {"InstanceEnd.ui", "RankC1 RankCp1 RankB1 RankBp1 RankA1 RankAp1 RankS1 RankSp1", "the one grade reached"},
    {"Convoy_UI.ui", "FreeButton ReButton", "a free refresh while one is left, else the paid one"},
    {"Chat_MainUI.ui", "Voice1 word1", "voice or text input"},
    {"ChatUI.ui", "Voice541 word541", "voice or text input"},
    {"FriendTalk.ui", "Voice541 word541", "voice or text input"},
    {"EquipTreeBase.ui",
     "Equip_type_0 Equip_type_1 Equip_type_2 Equip_type_3 Equip_type_4 Equip_type_5 Equip_type_6 Equip_type_7 "
     "Equip_type_8 Equip_type_9",
     "the name of the slot shown"},
    {"EquipTreeBase.ui", "addedClass addedALLRes", "the class bonus or the all-resistance bonus of the piece"},
    {"Guild_BaseUI.ui", "GuildList GuildInfo", "the guild list without a guild, its information with one"},
    {"Main_Map.ui", "BtnHangUp HangUping1", "start or stop auto-play"},
    {"SkillUI.ui", "Num11 Num21", "the number of the skill page shown"},
    {"StoragePasswordConfirm.ui", "TitleStorage TitleGold", "the storage's or the gold's password"},
    {"StoragePasswordList.ui", "Button11 Button13", "set or change the password"},
    {"GoldPasswordList.ui", "Button11 Button13", "set or change the password"},
    {"LoginInSTART.ui", "LoginWait ToStart1", "the wait line until the server answers, then Start"},
    {"Map_Base.ui", "SelectedLabel1 Label1", "a tab's caption, plain or selected"},
    {"Map_Base.ui", "SelectedLabel2 Label2", "a tab's caption, plain or selected"},
    {"Player_InfoBase.ui", "Label1 SelectedLabel1", "a tab's caption, plain or selected"},
    {"Player_InfoBase.ui", "Label2 SelectedLabel2", "a tab's caption, plain or selected"},
    {"Player_InfoBase.ui", "Label3 SelectedLabel3", "a tab's caption, plain or selected"},
    {"Jigsaw.ui", "BeginStar1 AfterStar1 BeginStar2 AfterStar2 End", "the star line of the game's state"},
    {"Jigsaw.ui", "Begin Restar ReChallenge", "start, restart or challenge again"},
    {"MountList.ui", "mountUI_but_5 mountUI_but_6", "equip or unequip the mount"},
    {"MountInfo.ui", "mountUI_but_2 mountUI_but_3", "equip or unequip the mount"},
    {"Friend_Main_PeLmoTabList.ui", "Get1 HaveGet1 PeLmoAccept2 PeLmoRefuse1", "the row's one action by its state"},
    {"Pet_BaseInfo.ui", "Button11 Button13", "summon or rest the pet"},
    {"SkillBranch.ui", "BtnActive BtnAddBranch BtnRemove", "the branch's one action by its state"},
    {"LevelUpJiangli.ui", "YES NO", "claim or close, by whether the reward is due"},
    {"GrowupMain.ui", "GrowupOK GrowupUndone GrowupComplete", "the goal's state"},
    {"VIP.ui", "InfoV1 Text2 Time", "no grade, or the days left with their count"},
    {"ItemExchangeMain.ui", "Prestige Honor", "the currency of the shop shown"},
    {"SpreadInviteList.ui", "null1 null2 Button1", "the invitation's state or its claim button"},
    {"SpreadBeInviteList.ui", "null1 null2 Button1", "the invitation's state or its claim button"},
    {"Welfare.ui", "RewardtBtn ReportBtn", "claim the reward or report, by the page"},
    // Marks the code moves onto the chosen cell.
    {"Wardrobe.ui", "Choose *", "the chosen outfit's frame"},
    {"AHSellUI.ui", "Selected *", "the chosen bag cell's frame"},
    {"GemList.ui", "ItemSelect1 *", "the chosen gem's frame"},
    {"PlayerEquip2.ui", "EquipedSelUI *", "the chosen slot's frame"},
    {"PlayCheck.ui", "EquipedSelUI *", "the chosen slot's frame"},
    {"PointLife_ChiMing.ui", "ItemSelect1 *", "the chosen point's frame"},
    {"Jigsaw.ui", "TargetLock96 *", "the picked piece's frame"},
    // Badges and marks on a corner or edge of what they belong to.
    {"Equip_tree1.ui", "EquipLine16x EquipArrow40x", "the arrow at the end of its line"},
    {"Equip_tree1.ui", "EquipLine16y EquipArrow40y", "the arrow at the end of its line"},
    {"Friend_FriendInfo.ui", "PetHead1 TeamLevelMate1", "the level on the head's corner"},
    {"PlayerHead.ui", "HeroIcon PlayerLevel", "the level on the portrait's corner"},
    {"PlayerHead.ui", "KillTime PlayerHpBack PlayerHP PlayerHpS InstanceNow1",
     "the PK count-down over the bars' end while it runs"},
    {"Main_mountUI.ui", "RideButton RideButtonN1", "the connection mark on the button's corner"},
    {"SkillUI.ui", "SkillGridNull1 SkillGridNull7 SelectedArrow", "the selection arrow over the first cell"},
    {"MoneyTree.ui", "card1 star1", "the star on the card's top edge"},
    {"MoneyTree.ui", "card2 star2", "the star on the card's top edge"},
    {"MoneyTree.ui", "card3 star3", "the star on the card's top edge"},
    {"MoneyTree.ui", "card4 star4", "the star on the card's top edge"},
    {"MoneyTree.ui", "card5 star5", "the star on the card's top edge"},
    {"GuideTips.ui", "Back Loli Loli1", "the guide figure leaning on the tip's box"},
    {"TeamInfoN.ui", "PetHead chickframe", "the selection frame over the member's head"},
    // Close buttons on the corner of the panel they close.
    {"Guild_BaseUI.ui", "GuildClose GuildBasePanel", "the close button on the panel's corner"},
    {"Player_InfoBase.ui", "btnQuit PlayerInfoPanel", "the close button on the panel's corner"},
    {"PlayerCheckBase.ui", "btnQuit PlayerInfoPanel", "the close button on the panel's corner"},
    {"EquipBase.ui", "PanelType21 CloseButton1", "the close button on the panel's corner"},
    {"SpreadMain.ui", "PanelType31 CloseButton1", "the close button on the panel's corner"},
    {"MenuUI1.ui", "FrameType21 CloseMenuButton", "the close button on the list's corner, above its entries"},
};

std::vector<std::string> words(const char* text)
{
    std::vector<std::string> out;
    std::string word;
    for (const char* c = text;; ++c) {
        if (*c == ' ' || *c == 0) {
            if (!word.empty())
                out.push_back(word);
            word.clear();
            if (*c == 0)
                return out;
        } else {
            word += *c;
        }
    }
}

// The entry that lets the two siblings overlap, or null.
const MeantOverlap* meant(const std::string& layout, const std::string& a, const std::string& b)
{
    for (const MeantOverlap& m : kMeantOverlaps) {
        if (layout != m.layout)
            continue;
        const std::vector<std::string> names = words(m.names);
        auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
        if ((has(a) && has(b)) || (has("*") && (has(a) || has(b))))
            return &m;
    }
    return nullptr;
}

struct Box {
    int x, y, w, h;
    bool contains(const Box& o) const { return x <= o.x && y <= o.y && x + w >= o.x + o.w && y + h >= o.y + o.h; }
    bool intersects(const Box& o) const
    {
        return std::min(x + w, o.x + o.w) > std::max(x, o.x) && std::min(y + h, o.y + o.h) > std::max(y, o.y);
    }
};

Box boxOf(const UIData& d) { return Box{d.m_x, d.m_y, d.m_width, d.m_height}; }

class SampleLayoutFit : public samplefit::SampleResourcesFixture {
protected:
    void SetUp() override
    {
        SampleResourcesFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_RUN_RESOURCES) + "/UI"))
            if (entry.is_regular_file() && entry.path().extension() == ".ui")
                layouts.insert(entry.path().filename().string());
        ASSERT_GT(layouts.size(), 100u) << "the sample layouts are built";
    }

    std::set<std::string> layouts;
};

}  // namespace

TEST_F(SampleLayoutFit, EveryLabelsTextFitsItsElementInEnglish)
{
    for (const std::string& name : layouts) {
        UIDataGroup group;
        ASSERT_TRUE(group.Load(name)) << name << ": " << group.getError();
        for (const UIData& record : group.getRecords()) {
            if (record.m_strText.empty())
                continue;
            const std::string where = name + " " + record.m_strName + " \"" + record.m_strText + "\"";
            EXPECT_TRUE(std::all_of(record.m_strText.begin(), record.m_strText.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                << where << ": not an English text";
            samplefit::expectFits(record, where);
        }
    }
}

// Texts the code writes into a sample element at run time, from a sample table.
TEST_F(SampleLayoutFit, TableTextsFitTheElementsTheCodeWritesThemInto)
{
    struct Source {
        const char *layout, *element, *group, *table, *column;
    };
    const Source sources[] = {
        {"LoadingUI.ui", "Loading", "Loading", "Loading", "Description"},  // the loading screen's hint
    };
    for (const Source& source : sources) {
        UIData record;
        ASSERT_TRUE(samplefit::recordOf(source.layout, source.element, record));
        TTableGroup group;
        group.Load(source.group);
        const TTable* table = group.GetTable(source.table);
        ASSERT_NE(nullptr, table) << source.group << " " << source.table;
        ASSERT_GT(table->GetRowCount(), 0) << source.table;
        for (int row = 1; row <= table->GetRowCount(); ++row) {
            UIData filled = record;
            filled.m_strText = table->GetFieldString(row, source.column);
            samplefit::expectFits(filled,
                                  std::string(source.layout) + " " + source.element + " \"" + filled.m_strText + "\"");
        }
    }
}

TEST_F(SampleLayoutFit, SiblingsOverlapOnlyWhereTheLayoutMeansIt)
{
    std::set<const MeantOverlap*> used;
    for (const std::string& name : layouts) {
        UIDataGroup group;
        ASSERT_TRUE(group.Load(name)) << name << ": " << group.getError();
        const std::vector<UIData>& records = group.getRecords();
        for (size_t i = 0; i < records.size(); ++i) {
            const UIData& a = records[i];
            const Box boxA = boxOf(a);
            if (boxA.w <= 0 || boxA.h <= 0)
                continue;
            for (size_t j = i + 1; j < records.size(); ++j) {
                const UIData& b = records[j];
                const Box boxB = boxOf(b);
                if (boxB.w <= 0 || boxB.h <= 0 || !boxA.intersects(boxB))
                    continue;
                // A picture, frame or host holding another element whole is how
                // windows are built; two captions on one spot are not.
                const bool nested = boxA.contains(boxB) || boxB.contains(boxA);
                const bool twoTexts = !a.m_strText.empty() && !b.m_strText.empty();
                if (nested && !twoTexts)
                    continue;
                if (const MeantOverlap* entry = meant(name, a.m_strName, b.m_strName)) {
                    used.insert(entry);
                    continue;
                }
                ADD_FAILURE() << name << ": " << a.m_strName << " (" << a.m_x << "," << a.m_y << " " << a.m_width << "x"
                              << a.m_height << ") and " << b.m_strName << " (" << b.m_x << "," << b.m_y << " "
                              << b.m_width << "x" << b.m_height << ") overlap" << (nested ? " with a text each" : "");
            }
        }
    }
    for (const MeantOverlap& m : kMeantOverlaps)
        EXPECT_TRUE(used.count(&m)) << m.layout << " " << m.names << ": listed as meant (" << m.why
                                    << "), but none of them overlap";
}

namespace {

using samplefit::widest;

// Every name the random-name table of creation makes, family part and given part.
std::vector<std::string> randomNames()
{
    TTableGroup group;
    group.Load("rndname");
    const TTable* table = group.GetTable("Sheet1");
    std::vector<std::string> names;
    if (!table)
        return names;
    for (int a = 1; a <= table->GetRowCount(); ++a) {
        for (int b = 1; b <= table->GetRowCount(); ++b) {
            for (const char* given : {"boyname", "girlname"})
                names.push_back(table->GetFieldString(a, "firstname") + table->GetFieldString(b, given));
        }
    }
    return names;
}

// The widest name a character of the sample world has: the random names of
// creation and the characters the test server's world shows beside the
// player's own.
std::string widestCharacterName()
{
    std::vector<std::string> names = randomNames();
    if (names.empty())
        return std::string();
    for (const char* other : {"Passerby", "Wanderer", "Trader", "Mira", "MiraAlt", "Rowan", "Brann", "Sela", "Rook",
                              "Junko", "Hana", "Taeo", "Zed"})
        names.emplace_back(other);
    return widest(names);
}

// The widest of a sample table's column, with more texts beside it when given.
std::string widestOf(const char* group, const char* table, const char* column, std::vector<std::string> more = {})
{
    std::vector<std::string> texts = samplefit::columnTexts(group, table, column);
    texts.insert(texts.end(), more.begin(), more.end());
    return widest(texts);
}

// The largest number of a sample table's column.
int largestOf(const char* groupName, const char* tableName, const char* column)
{
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable(tableName);
    int largest = 0;
    for (int row = 1; table && row <= table->GetRowCount(); ++row)
        largest = std::max(largest, table->GetField(row, column));
    return largest;
}

// The log of one re-login attempt as the re-login screen writes it, at its
// longest: each line after a line break, the whole in style 4.
std::string reLoginLog(const std::function<std::string(int)>& textOf)
{
    std::string log;
    for (int left = 5; left >= 0; --left)
        log += "\n" + checkedFormat(textOf(898).c_str(), left, 3);
    for (int id : {899, 901, 904, 906, 908})
        log += "\n" + textOf(id);
    return "<O=4>" + log + "</O>";
}

}  // namespace

// Texts the code writes into a sample element at run time, built as the code
// builds them from the text table, at their longest: the longest address, the
// longest name of the sample world, counts at their caps.
TEST_F(SampleLayoutFit, RunTimeTextsFitAtTheirLongest)
{
    CText::Instance()->Uninit();
    ASSERT_TRUE(CText::Instance()->Init()) << "the sample text table";
    const std::string name = widestCharacterName();
    ASSERT_FALSE(name.empty()) << "the random names of creation";
    const std::function<std::string(int)> textOf = [](int id) { return CText::Instance()->GetText(id); };
    struct Case {
        const char *layout, *element;
        std::string text;
    };
    const std::vector<Case> cases = {
        // The lobby's row: the character's name, its level and camp.
        {"LoginPlayerSelectPlayerInfo.ui", "PlayerName1", name},
        {"LoginPlayerSelectPlayerInfo.ui", "PlayerLevel1", "100"},
        {"LoginPlayerSelectPlayerInfo.ui", "CampInfo1", widest({textOf(229), textOf(230)})},
        // The camps by their names: the guild list's row (in the camps' styles),
        // the team's list rows, the character window.
        {"Guild_SingleList.ui", "GuildCamp", "<O=13>" + textOf(230) + "</O>"},
        {"Guild_SingleList.ui", "GuildCamp", "<O=14>" + textOf(229) + "</O>"},
        {"Guild_SingleList.ui", "GuildChairmanName", name},
        {"TeamPlayerListN.ui", "PlayerCareer", widest({textOf(242), textOf(243)})},
        {"TeamPlayerListN.ui", "PlayerName", name},
        // The name in the head and target frames, a teammate's card, a guild
        // member's and an applicant's row, a friend's row, the talk list, the
        // mail list's sender, the flowers' receiver.
        {"PlayerHead.ui", "PlayerName", name},
        {"TargetUI.ui", "TargetName", name},
        {"TeamInfoN.ui", "PlayerName", name},
        {"Guild_SingleMember.ui", "MemberName", name},
        {"Guild_SingleApply.ui", "PlayerName", name},
        {"Guild_Fight_info.ui", "GuildHostName", name},
        {"Friend_FriendInfo.ui", "PlayerName", name},
        {"FriendTalkInfo.ui", "name", name},
        {"Mail_Main_Info.ui", "PlayerName", name},
        {"SongHua.ui", "playerName", name},
        {"PlayerInfo.ui", "FactionValue", widest({textOf(229), textOf(230), textOf(1567), textOf(1568)})},
        // The experience bonus of the HUD.
        {"Main_Exp.ui", "ExpAdd", checkedFormat("%d%%", 999)},
        // The re-login's log of one attempt at its longest: the count-down line
        // at the start and once a second, each step of the chain, then the
        // time-out of the last.
        {"DisconnectionLogin.ui", "text", reLoginLog(textOf)},
        // The update screen's versions.
        {"Update.ui", "VerNow", checkedFormat(textOf(561).c_str(), "no")},
        {"Update.ui", "VerNow", checkedFormat(textOf(561).c_str(), "255.255.255")},
        {"Update.ui", "VerNew", checkedFormat(textOf(562).c_str(), "255.255.255")},
    };
    for (const Case& c : cases) {
        UIData record;
        ASSERT_TRUE(samplefit::recordOf(c.layout, c.element, record));
        record.m_strText = c.text;
        samplefit::expectFits(record, std::string(c.layout) + " " + c.element + " \"" + c.text + "\"");
    }
    CText::Instance()->Uninit();
}

// Every text the code puts in the shared message box with a name or a number
// in it, built as the code builds it from the text table, at its longest: the
// widest name of the sample world for a character's (a guild, a pet, a friend
// of the platform are named by players too), the widest row of the sample
// tables for an item's, a skill's, a mount's, a map's, an acupoint's, an
// activity's, amounts of money at the largest the wire holds, the largest item
// id of the sample tables.
TEST_F(SampleLayoutFit, MessageBoxTextsFitAtTheirLongest)
{
    CText::Instance()->Uninit();
    ASSERT_TRUE(CText::Instance()->Init()) << "the sample text table";
    // A text of the table; one the table lacks (read as a blank) fails.
    const auto textOf = [](int id) {
        const std::string text = CText::Instance()->GetText(id);
        EXPECT_NE(" ", text) << "the sample text table has no text " << id;
        return text;
    };
    const std::string address = "255.255.255.255";
    const int port = 65535;
    const std::string name = widestCharacterName();
    ASSERT_FALSE(name.empty()) << "the random names of creation";
    const std::string item = widestOf("item", "item", "name");
    const std::string skill = widestOf("skill", "skill", "SkillName");
    const std::string mount = widestOf("mount", "mount", "MountName");
    const std::string pet = widestOf("pet", "pet", "PetName", {name});
    const std::string map = widestOf("mapsetting", "mapsetting", "name");
    const std::string acupoint = widestOf("PointLevel", "PointLevel", "name");
    const std::string activity = widestOf("daily", "daily", "name");
    for (const std::string* found : {&item, &skill, &mount, &pet, &map, &acupoint, &activity})
        ASSERT_FALSE(found->empty()) << "a name of the sample tables";
    const int itemId = largestOf("item", "item", "id");
    ASSERT_GT(itemId, 0);
    const int money = INT32_MAX;
    const int count = 999;
    const int level = 100;
    // An item's name in a quality colour, plain or in brackets, as the shops write it.
    const auto coloured = [](const std::string& text) { return "<C=255,255,255>" + text + "</C>"; };
    const std::string bracketed = coloured("[" + item + "]");
    const auto f = [&](int id, const auto&... args) { return checkedFormat(textOf(id).c_str(), args...); };
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"the login server cannot be reached", f(891, address.c_str(), port)},
        {"the game server cannot be reached", f(124, address.c_str(), port)},
        {"the login is refused", f(129, address.c_str(), port)},
        {"the connection is lost", f(228, 10)},
        {"the update asks for a restart", textOf(1647)},
        {"the lobby's old top-up", f(773, money, name.c_str())},
        {"a trade invitation", f(137, name.c_str())},
        {"a friend request", f(406, name.c_str())},
        {"a duel invitation", f(512, name.c_str())},
        {"a team invitation", f(650, name.c_str())},
        {"a request to join the team", f(651, name.c_str())},
        {"removing a friend", f(405, name.c_str())},
        {"black-listing a player", f(412, name.c_str())},
        {"giving a flower", f(1268, itemId, name.c_str())},
        {"a marriage proposal", f(1482, name.c_str(), name.c_str())},
        {"a divorce", f(1464, name.c_str())},
        {"a platform friend's gift", f(1638, name.c_str(), name.c_str(), item.c_str())},
        {"inviting a platform friend", f(1643, name.c_str())},
        {"expelling a guild member", f(771, name.c_str())},
        {"appointing a guild member",
         f(263, name.c_str(), widest({textOf(248), textOf(249), textOf(250), textOf(251)}).c_str())},
        {"leaving the guild", f(841, name.c_str())},
        {"declaring a guild war", f(1737, name.c_str())},
        {"giving the guild resources", f(792, money, money)},
        {"founding a guild's level", f(258, level)},
        {"founding a guild's cost", f(259, money)},
        {"feeding the guild beast", f(1881, money)},
        {"calling the guild's boss", f(1891, widest({textOf(1893), textOf(1894), textOf(1895)}).c_str())},
        {"fusing a pet", f(307, pet.c_str())},
        {"a pet learning a skill", f(370, skill.c_str())},
        {"a pet forgetting a skill", f(371, skill.c_str())},
        {"sealing a pet's skill", f(372, skill.c_str(), item.c_str(), count)},
        {"opening a pet's skill slot", f(373, money)},
        {"a skill's branch", f(399, skill.c_str())},
        {"activating a skill's branch", f(583, skill.c_str(), item.c_str())},
        {"releasing a mount", f(1668, mount.c_str())},
        {"withdrawing from a battle", f(876, map.c_str())},
        {"entering a battle", f(877, map.c_str())},
        {"a team dungeon", f(511, map.c_str())},
        {"an activity's prompt", f(1182, activity.c_str())},
        {"travelling to a chat place", checkedFormat("%s<O=4>\n[%s,%d,%d]</O>?", textOf(794), map, 9999, 9999)},
        {"inlaying a jewel", f(1351, itemId, acupoint.c_str(), level)},
        {"composing jewels", f(1355, itemId, count, itemId, count, money)},
        {"digging for jewels", f(1473, count, count)},
        {"transferring attributes", f(1393, money, count)},
        {"renaming", f(1253, itemId)},
        {"upgrading the wing", f(1520, itemId)},
        {"the store comment", f(1279, money)},
        {"a prize draw", f(1607, money)},
        {"planting the money tree", f(1827, money, count, money)},
        {"offline experience for money", f(1488, money, money, money)},
        {"offline experience for gold", f(1489, money, money, money)},
        {"resetting talents", f(1584, 4, money)},
        {"choosing a talent branch", f(1559, "", "")},
        {"identifying a rune", f(1849, item.c_str(), money)},
        {"the arena's entry", f(1946, 15)},
        {"buying for points", f(1591, money, widest({textOf(51), textOf(52)}).c_str(), count, item.c_str())},
        {"buying in an NPC's item store", f(1171, money) + bracketed + textOf(1172) + bracketed + "?"},
        {"buying for tokens", f(722, money) + bracketed + f(725, count) + bracketed},
        {"short of tokens", item + textOf(723)},
        {"opening cells with keys", f(55, count, count, 255, 255, 255, item.c_str())},
        {"opening cells with keys and gold", f(57, count, count, 255, 255, 255, item.c_str(), money)},
        {"opening cells with gold", f(56, count, money)},
        {"selling an item", textOf(160) + "\n" + coloured(item)},
        {"destroying an item", checkedFormat("%s\n<C=%d,%d,%d>%s</C>", textOf(28), 255, 255, 255, item)},
        {"buying a listing", checkedFormat("%s\n%s%sx%d</C>\n%s:%d", textOf(188), "<C=255,255,255>", item, count,
                                           widest({textOf(1378), textOf(189)}), money)},
        {"taking a listing down", checkedFormat("%s%s%sx%d</C>", textOf(191), "<C=255,255,255>", item, count)},
    };
    UIData record;
    ASSERT_TRUE(samplefit::recordOf("MessageBoxUI.ui", "textBox", record));
    for (const Case& c : cases) {
        UIData filled = record;
        filled.m_strText = c.text;
        samplefit::expectFits(filled, std::string(c.what) + ": MessageBoxUI.ui textBox \"" + c.text + "\"");
    }
    CText::Instance()->Uninit();
}

// The talent window's requirement line at its longest: text 1565 with each
// tree's name of the sample tables and the 21 points a partner tree asks.
TEST_F(SampleLayoutFit, TheTalentRequirementFitsAtItsLongest)
{
    CText::Instance()->Uninit();
    ASSERT_TRUE(CText::Instance()->Init()) << "the sample text table";
    TTableGroup group;
    group.Load("talancebase");
    const TTable* trees = group.GetTable("talancebase");
    ASSERT_NE(nullptr, trees);
    ASSERT_GT(trees->GetRowCount(), 0);
    std::vector<std::string> names;
    for (int row = 1; row <= trees->GetRowCount(); ++row)
        names.push_back(trees->GetFieldString(row, "name"));
    UIData record;
    ASSERT_TRUE(samplefit::recordOf("TalentSkill.ui", "Unlock", record));
    record.m_strText = checkedFormat(CText::Instance()->GetText(1565).c_str(), widest(names).c_str(), 21);
    samplefit::expectFits(record, "TalentSkill.ui Unlock \"" + record.m_strText + "\"");
    CText::Instance()->Uninit();
}
