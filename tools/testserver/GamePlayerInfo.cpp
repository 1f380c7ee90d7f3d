// The game server's character information: the hero's attributes, skill study and
// branches, the equipment list sent on entering the world (kept by GameEquip.cpp), a
// look at another player, the personal profiles with their head pictures, the wing
// upgrades and marriage.
// Profiles, head pictures, studied skills with their branches, wings and marriages
// are kept in the store, so a player finds them again after logging in anew.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameEquip.h"
#include "GameFeature.h"
#include "GameItems.h"
#include "common/util/MD5_2.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pelmo.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"

namespace {

// ---- what the server knows of the sample tables -------------------------------------------

struct SkillRow {
    // A zero branchOf marks a skill that can be studied; otherwise the row is a branch of that
    // main group, and item is what opening it consumes. studyLevel is the character level a study
    // asks for, cost what is paid, and camp must equal the character's own camp.
    std::int32_t id, group, level, studyLevel, cost, camp, branchOf, item;
};
// The sample skill rows (hud.tbl): the learnable skills and the branches of Slash.
const std::vector<SkillRow> kSkills = {
    {1, 1, 1, 1, 0, 0, 0, 0},          {141, 14, 1, 1, 0, 1, 0, 0},       {101, 10, 1, 5, 100, 0, 0, 0},
    {102, 10, 2, 15, 400, 0, 0, 0},    {111, 11, 1, 10, 250, 0, 0, 0},    {121, 12, 1, 8, 150, 0, 0, 0},
    {131, 13, 1, 20, 500, 0, 0, 0},    {151, 15, 1, 1, 50, 0, 0, 0},      {152, 15, 2, 12, 300, 0, 0, 0},
    {601, 60, 1, 30, 0, 0, 0, 0},      {1011, 101, 1, 1, 0, 0, 10, 1001}, {1012, 101, 2, 1, 0, 0, 10, 1001},
    {1021, 102, 1, 1, 0, 0, 10, 1001}, {1022, 102, 2, 1, 0, 0, 10, 1001},
};
// The skills every character starts with (the skill play's own list).
const std::vector<std::int32_t> kStartSkills = {1, 141, 101, 111, 121};

// The pointer leads into the constant table, so it stays valid for the whole run and two lookups
// of one id give the same address, which activateCode relies on. An unknown id gives null, which
// callers test for ids sent by a client.
const SkillRow* skillRow(std::int32_t id)
{
    for (const SkillRow& s : kSkills)
        if (s.id == id)
            return &s;
    return nullptr;
}

// The branches of a main skill group at a level, in table order: their slots 1 to 3.
std::vector<const SkillRow*> branchesOf(std::int32_t group, std::int32_t level)
{
    // The slot is the position in this list, so the order of rows in kSkills decides it. Group 10
    // at level 1 gives 1011 then 1021, at level 2 it gives 1012 then 1022. A group without
    // branches gives an empty list, and every slot is then refused.
    std::vector<const SkillRow*> out;
    for (const SkillRow& s : kSkills)
        if (s.branchOf == group && s.level == level)
            out.push_back(&s);
    return out;
}

// The wing levels (playerinfo.tbl): experience to leave a level, the upgrade item.
constexpr std::int32_t kWingTop = 12;
constexpr std::int32_t kWingItem = 1002;
constexpr std::int32_t kWingStep = 50;  // experience one upgrade gives
// Level 0 asks for 100, which is two upgrades of 50; level 11, the last one that can be left, asks
// for 320.
std::int32_t wingNeed(std::int32_t level) { return 100 + 20 * level; }

// Ring and love levels (playerinfo.tbl): what the next level needs, 0 at the top.
std::int32_t ringNeed(std::int32_t level) { return level == 1 ? 100 : level == 2 ? 200 : 0; }
// A level other than 1 or 2 gives 0, which giveGift reads as the top. The marry command can set
// love as high as 100, and such a couple gains no more points.
std::int32_t loveNeed(std::int32_t level) { return level == 1 ? 300 : level == 2 ? 600 : 0; }

// Result codes the client reads.
constexpr std::int32_t kStudyLevel = -1, kStudyMoney = -2, kStudyUnknown = -3, kStudyOrder = -4, kStudyClass = -5;
// kBranchNotLearned also answers a branch that does not belong to the slot asked for, not just a
// main skill the character does not hold.
constexpr std::int32_t kBranchNoItem = -1, kBranchNotLearned = -2, kBranchOpen = -3;
// kBadBirthday also answers a sex outside 0 to 3 and an unlisted blood type, as saveProfile tests
// the three together.
constexpr std::int8_t kSaved = 1, kNotSaved = 0, kNameLong = 2, kSignatureLong = 3, kBadBirthday = 4, kPlaceLong = 6,
                      kBadPicture = 7;
constexpr std::int32_t kMarried = 1, kRefused = 0;
constexpr std::int8_t kLookOffline = -1;

// UTF-8 characters of a text.
std::size_t characters(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a character, so counting all others counts the
    // characters. The bytes C3 A9 are one character: C3 is counted and A9 is not. The encoding
    // itself is not checked.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xc0) != 0x80; }));
}

bool digits(const std::string& text)
{
    // One to four digits pass; an empty part does not, so a date with a missing piece is refused.
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "year-month-day" of digits.
bool birthday(const std::string& text)
{
    // For 1990-5-12 the dashes are found at 4 and 6, and the middle part is the one character
    // between them. Any further dash falls into the last part, where digits refuses it. Only the
    // shape is checked, not the range of month or day.
    const std::size_t a = text.find('-');
    // Without a first dash the second search is skipped, because npos + 1 wraps to 0 and would
    // start the search over.
    const std::size_t b = a == std::string::npos ? a : text.find('-', a + 1);
    return b != std::string::npos && digits(text.substr(0, a)) && digits(text.substr(a + 1, b - a - 1)) &&
           digits(text.substr(b + 1));
}

bool stockName(const std::string& name)
{
    // The size bounds leave room for one to three digits between the p and the ending, from p1.png
    // to p123.png. They are tested first because the positions size - 4 and end - 4 need a text at
    // least that long.
    return name.size() >= 6 && name.size() <= 8 && name[0] == 'p' && name.compare(name.size() - 4, 4, ".png") == 0 &&
           std::all_of(name.begin() + 1, name.end() - 4, [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Two lower-case digits for each byte, so picture bytes fit in a text column; unhex reads them
// back.
std::string hex(const std::string& bytes)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps ch >> 4 within 0 to 15. A signed byte above 7f would be negative and
    // index before the digits.
    for (unsigned char ch : bytes) {
        out += kDigits[ch >> 4];
        out += kDigits[ch & 15];
    }
    return out;
}

std::string unhex(const std::string& text)
{
    std::string out;
    // Fits only what hex writes: digits and lower-case a to f. Upper-case letters would decode to
    // wrong values, so both functions must change together.
    auto value = [](char ch) { return ch <= '9' ? ch - '0' : ch - 'a' + 10; };
    // Takes whole pairs, so a single character left at the end is dropped and an empty text gives
    // no bytes.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out += static_cast<char>(value(text[i]) << 4 | value(text[i + 1]));
    return out;
}

// The attribute list of a character of a level.
std::vector<pk::CharPropertyData> attributes(std::int32_t level)
{
    std::vector<pk::CharPropertyData> out;
    // Each entry pairs a type number with a value computed from the level alone; equipment, skills
    // and wings play no part. At level 10, type 0 is 160, type 1 is 120 and type 2 is 42.
    auto add = [&](int type, std::int32_t value) { out.push_back({static_cast<std::int8_t>(type), value}); };
    add(0, 40 + 12 * level);
    add(1, 30 + 9 * level);
    for (int type = 2; type <= 6; ++type)
        add(type, 10 + 3 * level + type);
    add(7, 100 + 20 * level);
    add(15, 200 + 15 * level);
    add(16, 150 + 12 * level);
    add(17, 100 + 8 * level);
    add(18, 120 + 10 * level);
    add(19, 60 + 5 * level);
    add(20, 800);
    add(21, 80 + 6 * level);
    add(22, 15000);
    add(23, 3000);
    // The factor runs from 2 to 5 over these types, so at level 10 they are 210, 310, 410 and 510.
    for (int type = 38; type <= 41; ++type)
        add(type, 100 * (type - 36) + level);
    for (int type = 42; type <= 48; ++type)
        add(type, 500 + 20 * level + 10 * (type - 42));
    return out;
}

}  // namespace

class GamePlayerInfo : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        // One row per character in each table, except studied_skills, which has one row per
        // character and skill group. A couple takes two marriage rows, one for each side. An
        // existing table is left as it is, so a column added here does not reach a store that
        // already has the table.
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS profiles (character INTEGER PRIMARY KEY, name TEXT, sex INTEGER, "
            "birthday TEXT, blood TEXT, residence TEXT, signature TEXT, head TEXT)",
            "CREATE TABLE IF NOT EXISTS head_pictures (character INTEGER PRIMARY KEY, name TEXT, data TEXT)",
            "CREATE TABLE IF NOT EXISTS studied_skills (character INTEGER, skill_group INTEGER, skill INTEGER, "
            "branch1 INTEGER, branch2 INTEGER, branch3 INTEGER, bound INTEGER, PRIMARY KEY (character, skill_group))",
            "CREATE TABLE IF NOT EXISTS wings (character INTEGER PRIMARY KEY, level INTEGER, exp INTEGER)",
            "CREATE TABLE IF NOT EXISTS marriages (character INTEGER PRIMARY KEY, spouse INTEGER, spouse_name TEXT, "
            "ring INTEGER, ring_exp INTEGER, love INTEGER, love_points INTEGER)",
        };
        for (const char* sql : kTables) {
            // The first statement that fails ends the work, and the store's own message is handed
            // back as the reason.
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
            }
        }
        return true;
    }

    void worldEntered(Conn& c) override
    {
        // Equipment goes out to everyone who enters, while skills, wings and marriage are sent
        // only when the store has something to tell.
        pk::PlayerEquipInit equips;
        equips.equips = equipmentOf(server.store(), c.characterId);
        SEND(c, PlayerEquipInit, equips);
        pk::PlayerSkillInitInfo skills;
        // These are the stored skills only. A start skill is missing here until a study or an
        // opened branch has written a row for its group.
        for (const Learned& l : studied(c.characterId)) {
            pk::PlayerSkillInitData d{};
            d.skillId = static_cast<std::int16_t>(l.skill);
            d.branch1 = static_cast<std::int16_t>(l.branch[0]);
            d.branch2 = static_cast<std::int16_t>(l.branch[1]);
            d.branch3 = static_cast<std::int16_t>(l.branch[2]);
            d.boundBranch = static_cast<std::int16_t>(l.bound);
            skills.skills.push_back(d);
        }
        if (!skills.skills.empty())
            SEND(c, PlayerSkillInitInfo, skills);
        const Wing wing = wingOf(c.characterId);
        if (wing.level > 0 || wing.exp > 0) {
            // Wing level and experience travel as property types 30 and 31, which the attributes
            // list does not contain.
            pk::PlayerPropertyChanged changed;
            changed.values.push_back({30, wing.level});
            changed.values.push_back({31, wing.exp});
            SEND(c, PlayerPropertyChanged, changed);
        }
        if (const std::optional<Marriage> m = marriageOf(c.characterId)) {
            SEND(c, GS2U_MarriageInfo, info(*m));
            // Two notices cross here: this player learns whether the spouse is in the world, and a
            // spouse who is there learns that this player has arrived. The matching notice of
            // leaving is sent by closed.
            pk::GS2U_MarriageLoginOrOut online{};
            online.online = server.worldConn(m->spouse) ? 1 : 0;
            SEND(c, GS2U_MarriageLoginOrOut, online);
            if (Conn* spouse = server.worldConn(m->spouse)) {
                pk::GS2U_MarriageLoginOrOut back{};
                back.online = 1;
                SEND(*spouse, GS2U_MarriageLoginOrOut, back);
            }
        }
    }

    void closed(Conn& c) override
    {
        // Without a character there is no marriage to look up and no proposal to drop.
        if (c.characterId == 0)
            return;
        if (const std::optional<Marriage> m = marriageOf(c.characterId)) {
            if (Conn* spouse = server.worldConn(m->spouse)) {
                // The braces leave online at 0, which tells the spouse that this player has gone.
                pk::GS2U_MarriageLoginOrOut gone{};
                SEND(*spouse, GS2U_MarriageLoginOrOut, gone);
            }
        }
        // Drops the proposal waiting for this character's answer. One this character made is filed
        // under the player asked and stays; answerProposal turns it into a refusal if the proposer
        // is no longer in the world.
        proposals_.erase(c.characterId);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Each case hands the decoded fields to one method, which sends the answer itself. True
        // means the id belongs to this feature, whatever the outcome of the request; false means
        // it does not.
        switch (id) {
        case pk::MSG_U2GS_QueryHeroProperty: queryProperties(c); return true;
        case pk::MSG_U2GS_StudySkill:
            take(in, pk::ReadU2GS_StudySkill, [&](const auto& m) { study(c, m.skillId); });
            return true;
        case pk::MSG_activeBranchID:
            take(in, pk::ReadactiveBranchID, [&](const auto& m) { activate(c, m.slot, m.skillId, m.branchId); });
            return true;
        case pk::MSG_U2GS_AddSkillBranch:
            take(in, pk::ReadU2GS_AddSkillBranch, [&](const auto& m) { putOn(c, m.skillId, m.branchId); });
            return true;
        case pk::MSG_U2GS_RemoveSkillBranch:
            take(in, pk::ReadU2GS_RemoveSkillBranch, [&](const auto& m) { takeOff(c, m.skillId); });
            return true;
        case pk::MSG_RequestLookPlayer:
            take(in, pk::ReadRequestLookPlayer, [&](const auto& m) { look(c, m.playerId); });
            return true;
        case pk::MSG_U2GS_lookSpecialData:
            take(in, pk::ReadU2GS_lookSpecialData, [&](const auto& m) { lookProfile(c, m.playerId, m.what); });
            return true;
        case pk::MSG_U2GS_setSpecialData:
            take(in, pk::ReadU2GS_setSpecialData, [&](const auto& m) { saveProfile(c, m); });
            return true;
        case pk::MSG_U2GS_setSpecialDataPic:
            take(in, pk::ReadU2GS_setSpecialDataPic, [&](const auto& m) { savePicture(c, m); });
            return true;
        case pk::MSG_U2GS_UpgradeWing: upgradeWing(c, false); return true;
        case pk::MSG_U2GS_AKeyUpgradeWing: upgradeWing(c, true); return true;
        case pk::MSG_U2GS_RequestMarriage:
            take(in, pk::ReadU2GS_RequestMarriage, [&](const auto& m) { propose(c, m.marriageType); });
            return true;
        case pk::MSG_U2GS_MarriageEroll:
            take(in, pk::ReadU2GS_MarriageEroll, [&](const auto& m) { answerProposal(c, m); });
            return true;
        case pk::MSG_U2GS_Unmarry: divorce(c); return true;
        case pk::MSG_U2GS_UpgradeWeddingRing: upgradeRing(c); return true;
        case pk::MSG_U2GS_MarriageTrans: flyToSpouse(c); return true;
        case pk::MSG_U2GS_MarriageGive:
            take(in, pk::ReadU2GS_MarriageGive, [&](const auto&) { giveGift(c); });
            return true;
        case pk::MSG_U2GS_MarriageEnterMap: {
            pk::GS2U_MarriageEnterMapResult answer{};
            const std::optional<Marriage> m = marriageOf(c.characterId);
            // 1 when the character is married and the spouse is in the world, -1 in every other
            // case.
            answer.result = m && server.worldConn(m->spouse) ? 1 : -1;
            SEND(c, GS2U_MarriageEnterMapResult, answer);
            return true;
        }
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        // A verb other than marry and figure yields no answer at all, which differs from an Answer
        // that reports failure.
        if (verb == "marry")
            return marry(args);
        if (verb != "figure")
            return std::nullopt;
        // figure ID NAME [level=N camp=N sex=N wing=N]: a player the server plays itself,
        // described to a look at it.
        std::istringstream in(args);
        Figure f;
        // The stream splits at blanks, so a name is a single word. The id must be above zero.
        if (!(in >> f.id >> f.name) || f.id <= 0)
            return Answer{false, "figure ID NAME [level=N camp=N sex=N wing=N]"};
        for (std::string option; in >> option;) {
            // An option without an equals sign becomes the key as a whole and gets the value -1,
            // which fails every range below. A value such as level=x is read as 0 and refused too,
            // because a level must be above 0.
            const std::size_t eq = option.find('=');
            const std::string key = option.substr(0, eq);
            const int value = eq == std::string::npos ? -1 : std::atoi(option.c_str() + eq + 1);
            if (key == "level" && value > 0)
                f.level = value;
            else if (key == "camp" && value >= 0 && value <= 3)
                f.camp = static_cast<std::int8_t>(value);
            else if (key == "sex" && (value == 0 || value == 1))
                f.sex = static_cast<std::int8_t>(value);
            else if (key == "wing" && value >= 0 && value <= kWingTop)
                f.wing = value;
            else
                return Answer{false, "bad option " + option};
        }
        // Stored only after every option has passed, so a bad line changes nothing. Repeating an
        // id replaces the earlier figure completely, including options not given again.
        figures_[f.id] = f;
        return Answer{true, std::to_string(f.id) + " " + f.name};
    }

private:
    // The one skill held in a group. branch is indexed by slot minus one and holds the opened
    // branch's id, or 0 while the slot is closed. bound is one of those opened ids, or 0 when none
    // is put on.
    struct Learned {
        std::int32_t group = 0, skill = 0;
        std::int32_t branch[3] = {};
        std::int32_t bound = 0;
    };
    // The defaults describe a character with no stored row. exp counts toward leaving the current
    // level and restarts from the remainder at each step up.
    struct Wing {
        std::int32_t level = 0, exp = 0;
    };
    // A marriage as one side sees it. Ring values belong to that side alone, while giveGift keeps
    // love and its points equal on both. The defaults are those of a new marriage.
    struct Marriage {
        std::int64_t spouse = 0;
        std::string spouseName;
        std::int32_t ring = 1, ringExp = 0, love = 1, lovePoints = 0;
    };
    // A player without a connection or a character record, made by the figure command and found by
    // look.
    struct Figure {
        std::int64_t id = 0;
        std::string name;
        std::int32_t level = 1;
        std::int8_t camp = 0, sex = 0;
        std::int32_t wing = 0;
    };

    // ---- the character's stored state ------------------------------------------------------------

    std::vector<Learned> studied(std::int64_t character)
    {
        std::vector<Learned> out;
        Store::Statement q(server.store(),
                           "SELECT skill_group, skill, branch1, branch2, branch3, bound FROM studied_skills "
                           "WHERE character = ? ORDER BY skill_group");
        q.bind(character);
        while (q.row()) {
            Learned l;
            l.group = static_cast<std::int32_t>(q.integer(0));
            l.skill = static_cast<std::int32_t>(q.integer(1));
            // Columns 2 to 4 are the three slots, in the order the SELECT names them.
            for (int i = 0; i < 3; ++i)
                l.branch[i] = static_cast<std::int32_t>(q.integer(2 + i));
            l.bound = static_cast<std::int32_t>(q.integer(5));
            out.push_back(l);
        }
        return out;
    }

    // The skill of a group the character holds: the studied one, else a start skill.
    std::optional<Learned> learned(std::int64_t character, std::int32_t group)
    {
        // The stored row must win: a start skill that has been raised or has opened branches has a
        // row here, and the start list would bring back its first state. Someone who starts with
        // 101 and has studied 102 gets 102.
        for (const Learned& l : studied(character))
            if (l.group == group)
                return l;
        for (std::int32_t id : kStartSkills) {
            if (const SkillRow* s = skillRow(id); s && s->group == group) {
                // A start skill comes back with all slots closed and nothing bound, and reading it
                // writes nothing.
                Learned l;
                l.group = group;
                l.skill = id;
                return l;
            }
        }
        return std::nullopt;
    }

    void keep(std::int64_t character, const Learned& l)
    {
        // Replaces the whole row for this character and group. Callers therefore change a copy
        // that learned gave them, as fields left at their defaults would wipe opened branches.
        Store::Statement q(server.store(),
                           "INSERT OR REPLACE INTO studied_skills (character, skill_group, skill, branch1, branch2, "
                           "branch3, bound) VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(character)
            .bind(l.group)
            .bind(l.skill)
            .bind(l.branch[0])
            .bind(l.branch[1])
            .bind(l.branch[2])
            .bind(l.bound);
        q.done();
    }

    Wing wingOf(std::int64_t character)
    {
        Store::Statement q(server.store(), "SELECT level, exp FROM wings WHERE character = ?");
        q.bind(character);
        // Without a row the zeros remain, so a character who never upgraded has level 0 and not an
        // error.
        Wing w;
        if (q.row()) {
            w.level = static_cast<std::int32_t>(q.integer(0));
            w.exp = static_cast<std::int32_t>(q.integer(1));
        }
        return w;
    }

    std::optional<Marriage> marriageOf(std::int64_t character)
    {
        Store::Statement q(server.store(),
                           "SELECT spouse, spouse_name, ring, ring_exp, love, love_points FROM marriages WHERE "
                           "character = ?");
        q.bind(character);
        if (!q.row())
            return std::nullopt;
        Marriage m;
        m.spouse = q.integer(0);
        m.spouseName = q.text(1);
        m.ring = static_cast<std::int32_t>(q.integer(2));
        m.ringExp = static_cast<std::int32_t>(q.integer(3));
        m.love = static_cast<std::int32_t>(q.integer(4));
        m.lovePoints = static_cast<std::int32_t>(q.integer(5));
        return m;
    }

    void keep(std::int64_t character, const Marriage& m)
    {
        // Writes one side only. A change both partners must see, such as love, needs a second call
        // with the spouse's own record.
        Store::Statement q(server.store(),
                           "INSERT OR REPLACE INTO marriages (character, spouse, spouse_name, ring, ring_exp, love, "
                           "love_points) VALUES (?, ?, ?, ?, ?, ?, ?)");
        q.bind(character)
            .bind(m.spouse)
            .bind(m.spouseName)
            .bind(m.ring)
            .bind(m.ringExp)
            .bind(m.love)
            .bind(m.lovePoints);
        q.done();
    }

    static pk::GS2U_MarriageInfo info(const Marriage& m)
    {
        pk::GS2U_MarriageInfo msg;
        msg.spouseId = m.spouse;
        msg.spouseName = m.spouseName;
        msg.ringLevel = m.ring;
        msg.ringExp = m.ringExp;
        msg.loveLevel = m.love;
        msg.lovePoints = m.lovePoints;
        return msg;
    }

    // ---- attributes and skills ----------------------------------------------------------------------

    void queryProperties(Conn& c)
    {
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        pk::GS2U_HeroPropertyResult answer;
        // Falls back to the attributes of level 1 when no character record is found, so the query
        // always gets an answer.
        answer.properties = attributes(ch ? ch->level : 1);
        SEND(c, GS2U_HeroPropertyResult, answer);
    }

    void study(Conn& c, std::int32_t skillId)
    {
        pk::GS2U_StudySkillResult answer{};
        answer.skillId = skillId;
        answer.result = studyCode(c, skillId);
        SEND(c, GS2U_StudySkillResult, answer);
    }

    std::int32_t studyCode(Conn& c, std::int32_t skillId)
    {
        // Returns 0 on success. The checks that cost nothing come first and payment comes last, so
        // a refused study takes no money. Branch rows are refused as unknown because they are
        // opened through activate.
        const SkillRow* s = skillRow(skillId);
        const std::optional<Store::Character> ch = server.worldCharacter(c);
        if (!s || s->branchOf != 0 || !ch)
            return kStudyUnknown;
        // The camps must be equal, with 0 counted as a value like the others.
        if (s->camp != ch->camp)
            return kStudyClass;
        const std::optional<Learned> held = learned(c.characterId, s->group);
        // Nothing held counts as level 0, so a group begins with its level 1 row and no level can
        // be skipped. With 101 held, 102 is accepted and studying 101 again is out of order. Rows
        // named by the store or by kStartSkills must stay in kSkills, because this lookup expects
        // to find them.
        const std::int32_t heldLevel = held ? skillRow(held->skill)->level : 0;
        if (heldLevel + 1 != s->level)
            return kStudyOrder;
        if (ch->level < s->studyLevel)
            return kStudyLevel;
        GameItems* items = server.feature<GameItems>();
        // A skill that costs nothing does not need the items feature. When there is a price, a
        // missing feature counts as being unable to pay.
        if (s->cost > 0 && (!items || !items->pay(c, s->cost)))
            return kStudyMoney;
        // Starting from the held record carries the branches over to the new skill. The steps
        // below add 1 to each id, so 1011 becomes 1012 when 102 replaces 101; a branch's rows for
        // successive levels must therefore have successive ids.
        Learned next = held ? *held : Learned{};
        next.group = s->group;
        next.skill = skillId;
        // Opened and bound branches move to the next level's branch records.
        for (std::int32_t& b : next.branch)
            b = b != 0 ? b + 1 : 0;
        next.bound = next.bound != 0 ? next.bound + 1 : 0;
        keep(c.characterId, next);
        return 0;
    }

    void activate(Conn& c, std::int8_t slot, std::int32_t skillId, std::int32_t branchId)
    {
        pk::activeBranchIDResult answer{};
        answer.skillId = skillId;
        answer.branchId = branchId;
        answer.result = activateCode(c, slot, skillId, branchId);
        SEND(c, activeBranchIDResult, answer);
    }

    std::int32_t activateCode(Conn& c, std::int8_t slot, std::int32_t skillId, std::int32_t branchId)
    {
        const SkillRow* main = skillRow(skillId);
        const SkillRow* branch = skillRow(branchId);
        // The skill must be the one now held in its group. After 102 is studied, a request that
        // still names 101 is refused.
        std::optional<Learned> held = main ? learned(c.characterId, main->group) : std::nullopt;
        if (!main || !branch || !held || held->skill != skillId)
            return kBranchNotLearned;
        // The branch must be the very row at that slot. For skill 101 and slot 2 the list is 1011,
        // 1021, so only 1021 is accepted. The slot is checked against the list's size before it is
        // used as an index.
        const std::vector<const SkillRow*> slots = branchesOf(main->group, main->level);
        if (slot < 1 || slot > 3 || static_cast<std::size_t>(slot) > slots.size() || slots[slot - 1] != branch)
            return kBranchNotLearned;
        // Tested before the item is taken, so asking again for an open slot costs nothing.
        if (held->branch[slot - 1] != 0)
            return kBranchOpen;
        GameItems* items = server.feature<GameItems>();
        // The item goes only after all other checks have passed, and the row is written only if it
        // could be taken.
        if (!items || !items->consume(c, branch->item, 1))
            return kBranchNoItem;
        held->branch[slot - 1] = branchId;
        // For a start skill this writes the group's first row, and from then on learned reads the
        // stored state.
        keep(c.characterId, *held);
        return 0;
    }

    void putOn(Conn& c, std::int32_t skillId, std::int32_t branchId)
    {
        pk::GS2U_AddSkillBranchAck answer{};
        answer.skillId = skillId;
        answer.branchId = branchId;
        // Refusal is the starting value; 0 replaces it only where the change is stored.
        answer.result = -1;
        const SkillRow* main = skillRow(skillId);
        if (std::optional<Learned> held = main ? learned(c.characterId, main->group) : std::nullopt) {
            // Closed slots hold 0, so a request for branch 0 would be found among them; the last
            // condition keeps it from passing as an opened branch.
            if (held->skill == skillId &&
                std::find(std::begin(held->branch), std::end(held->branch), branchId) != std::end(held->branch) &&
                branchId != 0) {
                // There is one bound branch per skill, so this one takes the place of any bound
                // before. Opened slots are not touched.
                held->bound = branchId;
                keep(c.characterId, *held);
                answer.result = 0;
            }
        }
        SEND(c, GS2U_AddSkillBranchAck, answer);
    }

    void takeOff(Conn& c, std::int32_t skillId)
    {
        pk::GS2U_RemoveSkillBranch answer{};
        answer.skillId = skillId;
        answer.result = -1;
        const SkillRow* main = skillRow(skillId);
        if (std::optional<Learned> held = main ? learned(c.characterId, main->group) : std::nullopt) {
            // With nothing bound the request is refused. Otherwise only the binding goes: the
            // branch stays open and can be put on again without another item.
            if (held->skill == skillId && held->bound != 0) {
                held->bound = 0;
                keep(c.characterId, *held);
                answer.result = 0;
            }
        }
        SEND(c, GS2U_RemoveSkillBranch, answer);
    }

    // ---- a look at another player -------------------------------------------------------------------

    void look(Conn& c, std::int64_t playerId)
    {
        pk::RequestLookPlayer_Result answer;
        // Connected players are tried first, then the figures, then the refusal. A player's own id
        // skips the first step and is looked for among the figures only.
        if (Conn* other = playerId != c.characterId ? server.worldConn(playerId) : nullptr) {
            const std::optional<Store::Character> ch = server.worldCharacter(*other);
            if (ch) {
                describe(answer, ch->id, ch->name, ch->level, ch->camp, ch->sex, wingOf(ch->id).level);
                answer.equips = equipmentOf(server.store(), ch->id);
                // Love level 2 with 100 points gives 300. For an unmarried player the field is
                // left alone.
                if (const std::optional<Marriage> m = marriageOf(ch->id))
                    answer.number = 100 * m->love + m->lovePoints;
                SEND(c, RequestLookPlayer_Result, answer);
                return;
            }
        }
        const auto figure = figures_.find(playerId);
        if (figure == figures_.end()) {
            pk::RequestLookPlayerFailed_Result refusal{};
            refusal.result = kLookOffline;
            SEND(c, RequestLookPlayerFailed_Result, refusal);
            return;
        }
        const Figure& f = figure->second;
        describe(answer, f.id, f.name, f.level, f.camp, f.sex, f.wing);
        // A figure's equipment is read from the store under the figure's id, the same way as a
        // character's.
        answer.equips = equipmentOf(server.store(), f.id);
        SEND(c, RequestLookPlayer_Result, answer);
    }

    static void describe(pk::RequestLookPlayer_Result& a, std::int64_t id, const std::string& name, std::int32_t level,
                         std::int8_t camp, std::int8_t sex, std::int32_t wing)
    {
        // Shared by both kinds of look, so a figure and a real player are described alike. Apart
        // from the identity fields and wings, what is filled in here follows from id, name, level
        // and camp, and nothing is read from the store.
        a.base.playerId = id;
        a.base.name = name;
        a.base.level = static_cast<std::int16_t>(level);
        a.base.camp = camp;
        a.base.sex = sex;
        a.base.wingLevel = wing;
        a.properties = attributes(level);
        pk::PetProperty pet{};
        // The pet is made up from the player: id 7 gets pet 71, and at level 10 it has 600 life,
        // 200 attack and 150 defence.
        pet.petId = id * 10 + 1;
        pet.petDataId = 1;
        pet.level = level;
        pet.name = name + "'s Sprout";
        pet.soulLevel = 2;
        pet.growth1 = 300;
        pet.growth2 = 250;
        pet.growth3 = 200;
        pet.growthLimit1 = pet.growthLimit2 = pet.growthLimit3 = 400;
        pet.shareRate = 2550;
        pet.maxLife = 60 * level;
        pet.attack = 20 * level;
        pet.defence = 15 * level;
        // The values run from 100 to 1700 in steps of 100.
        for (int i = 0; i < 17; ++i)
            pet.combat[i] = 100 * (i + 1);
        pet.skills.push_back({101, 0});
        a.pets.push_back(pet);
        // Each camp starts 13 further on: 1, 14, 27, 40. Camp 2 therefore gets gems 27 and 29. A
        // camp outside 1 to 3 uses the first start.
        const int first = camp == 1 ? 14 : camp == 2 ? 27 : camp == 3 ? 40 : 1;
        a.gems.push_back({static_cast<std::int8_t>(first), 1});
        a.gems.push_back({static_cast<std::int8_t>(first + 2), 1});
        a.guildName = "";
        a.artifactLevel = 1;
    }

    // ---- profiles and head pictures -------------------------------------------------------------------

    void lookProfile(Conn& c, std::int64_t playerId, std::int8_t what)
    {
        // The value 2 asks for the head picture and any other value for the profile. Both are
        // answered even if nothing is stored, and the player need not be in the world.
        if (what == 2) {
            pk::GS2U_SendSpecialDataPic picture;
            picture.playerId = playerId;
            Store::Statement q(server.store(), "SELECT name, data FROM head_pictures WHERE character = ?");
            q.bind(playerId);
            // pictureData only points at these bytes, so the string has to live until the message
            // is sent; that is why it is declared outside the row test.
            std::string bytes;
            if (q.row()) {
                picture.picture = q.text(0);
                bytes = unhex(q.text(1));
            }
            picture.pictureData.size = static_cast<std::int32_t>(bytes.size());
            picture.pictureData.data = bytes.data();
            SEND(c, GS2U_SendSpecialDataPic, picture);
            return;
        }
        pk::GS2U_SendSpecialData profile;
        profile.playerId = playerId;
        // A player without a stored profile is reported with sex 3 and no profile texts.
        // saveProfile accepts 3 as well.
        profile.sex = 3;
        Store::Statement q(server.store(),
                           "SELECT name, sex, birthday, blood, residence, signature, head FROM profiles WHERE "
                           "character = ?");
        q.bind(playerId);
        if (q.row()) {
            profile.name = q.text(0);
            profile.sex = static_cast<std::int8_t>(q.integer(1));
            profile.birthday = q.text(2);
            profile.bloodType = q.text(3);
            profile.residence = q.text(4);
            profile.signature = q.text(5);
            profile.head = q.text(6);
        }
        SEND(c, GS2U_SendSpecialData, profile);
    }

    void answerSave(Conn& c, std::int8_t result)
    {
        pk::GS2U_SpecialDataResult answer{};
        // The character's id travels in the field called unused1. Profile and picture saves share
        // this answer, so their result codes come from one list.
        answer.unused1 = c.characterId;
        answer.result = result;
        SEND(c, GS2U_SpecialDataResult, answer);
    }

    void saveProfile(Conn& c, const pk::U2GS_setSpecialData& m)
    {
        // Only a character's own profile is written.
        if (m.playerId != c.characterId) {
            server.ignore(c, "U2GS_setSpecialData", "another character's profile");
            answerSave(c, kNotSaved);
            return;
        }
        // An empty blood type counts as not stated and passes; other texts must match the list
        // exactly, including case.
        const bool blood = m.bloodType.empty() || m.bloodType == "A" || m.bloodType == "B" || m.bloodType == "O" ||
                           m.bloodType == "AB" || m.bloodType == "Other";
        std::int8_t result = kSaved;
        // The first failing check decides the code, and nothing is stored unless all pass. Lengths
        // are counted in characters, so eight letters of several bytes each still make a valid
        // name. A custom head must be the 32-character name of the picture already stored for this
        // character, so the picture has to arrive before a profile that names it.
        if (characters(m.name) > 8)
            result = kNameLong;
        else if (characters(m.signature) > 45)
            result = kSignatureLong;
        else if (characters(m.residence) > 10)
            result = kPlaceLong;
        else if (!birthday(m.birthday) || m.sex < 0 || m.sex > 3 || !blood)
            result = kBadBirthday;
        else if (!m.head.empty() && !stockName(m.head) && !(m.head.size() == 32 && m.head == storedPictureName(c)))
            result = kBadPicture;
        if (result == kSaved) {
            // Replaces the whole profile, head included: saving with an empty head removes the
            // earlier choice from the profile, though the row in head_pictures remains.
            Store::Statement q(server.store(),
                               "INSERT OR REPLACE INTO profiles (character, name, sex, birthday, blood, residence, "
                               "signature, head) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            q.bind(c.characterId)
                .bind(m.name)
                .bind(m.sex)
                .bind(m.birthday)
                .bind(m.bloodType)
                .bind(m.residence)
                .bind(m.signature)
                .bind(m.head);
            q.done();
        }
        answerSave(c, result);
    }

    std::string storedPictureName(Conn& c)
    {
        Store::Statement q(server.store(), "SELECT name FROM head_pictures WHERE character = ?");
        q.bind(c.characterId);
        // Empty when no custom picture is stored, which cannot equal the 32-character name
        // saveProfile compares it with.
        return q.row() ? q.text(0) : std::string();
    }

    void setHead(Conn& c, const std::string& name)
    {
        // An update changes existing rows only. If the character has no profile yet, the picture
        // is kept but no head is set until saveProfile stores one.
        Store::Statement q(server.store(), "UPDATE profiles SET head = ? WHERE character = ?");
        q.bind(name).bind(c.characterId);
        q.done();
    }

    void savePicture(Conn& c, const pk::U2GS_setSpecialDataPic& m)
    {
        if (m.playerId != c.characterId) {
            server.ignore(c, "U2GS_setSpecialDataPic", "another character's picture");
            answerSave(c, kNotSaved);
            return;
        }
        const std::string bytes(m.pictureData.data ? m.pictureData.data : "",
                                m.pictureData.size > 0 ? static_cast<std::size_t>(m.pictureData.size) : 0);
        // Choosing a stock picture sends the name without bytes. Only the profile's head changes,
        // so a custom picture stored earlier stays available.
        if (stockName(m.picture) && bytes.empty()) {
            setHead(c, m.picture);
            answerSave(c, kSaved);
            return;
        }
        // A custom picture is named by the digest of its bytes.
        if (bytes.empty() || MD5_2(bytes.data(), static_cast<unsigned>(bytes.size())).toString() != m.picture) {
            // Reached for a custom name without bytes, and for bytes whose digest differs from the
            // name, as after a damaged transfer.
            answerSave(c, kBadPicture);
            return;
        }
        // Each character has one custom picture, so a new one takes the place of the last. The
        // bytes are stored as hex and lookProfile turns them back.
        Store::Statement q(server.store(),
                           "INSERT OR REPLACE INTO head_pictures (character, name, data) VALUES (?, ?, ?)");
        q.bind(c.characterId).bind(m.picture).bind(hex(bytes));
        q.done();
        setHead(c, m.picture);
        answerSave(c, kSaved);
    }

    // ---- wings --------------------------------------------------------------------------------------

    void upgradeWing(Conn& c, bool asFarAsItGoes)
    {
        Wing w = wingOf(c.characterId);
        pk::GS2U_UpgradeWing answer{};
        GameItems* items = server.feature<GameItems>();
        int upgrades = 0;
        // The order of the conditions matters: the level is tested before an item is consumed, so
        // a wing at the top costs nothing. Each turn takes one item, and the loop ends at the top,
        // when no item can be taken, or after one turn for a single upgrade.
        while (w.level < kWingTop && items && items->consume(c, kWingItem, 1)) {
            ++upgrades;
            w.exp += kWingStep;
            // Carries the surplus into the next level. From level 0, two items give 100 and reach
            // level 1 with 0 left; three more give 150 against a need of 120 and reach level 2
            // with 30 left.
            while (w.level < kWingTop && w.exp >= wingNeed(w.level)) {
                w.exp -= wingNeed(w.level);
                ++w.level;
            }
            if (!asFarAsItGoes)
                break;
        }
        // The row is written once, after all the items of this request have been used. Without an
        // upgrade the store stays as it was.
        if (upgrades > 0) {
            Store::Statement q(server.store(), "INSERT OR REPLACE INTO wings (character, level, exp) VALUES (?, ?, ?)");
            q.bind(c.characterId).bind(w.level).bind(w.exp);
            q.done();
            answer.result = 1;
        } else {
            // -4 means the wing is already at the top, -1 that no item could be taken.
            answer.result = w.level >= kWingTop ? -4 : -1;
        }
        answer.wingLevel = w.level;
        answer.wingExp = w.exp;
        SEND(c, GS2U_UpgradeWing, answer);
    }

    // ---- marriage -----------------------------------------------------------------------------------

    void propose(Conn& c, std::int8_t kind)
    {
        const std::optional<Store::Character> me = server.worldCharacter(c);
        Conn* partner = nullptr;
        // The proposal goes to the first other unmarried player in the world.
        for (std::int64_t candidate : worldCharacters()) {
            if (candidate != c.characterId && !marriageOf(candidate))
                if ((partner = server.worldConn(candidate)))
                    break;
        }
        pk::GS2U_RequestMarriage msg{};
        msg.marriageType = kind;
        // One code covers a missing character record, a proposer who is already married and a
        // world without a free partner.
        if (!me || marriageOf(c.characterId) || !partner) {
            msg.result = -2;
            SEND(c, GS2U_RequestMarriage, msg);
            return;
        }
        msg.result = 1;
        // The first id is the proposer and the second the player asked; the answer must repeat
        // both.
        msg.firstId = c.characterId;
        msg.secondId = partner->characterId;
        msg.name = me->name;
        // One proposal waits for each player asked, so a later one replaces an earlier one. The
        // proposer gets no message here and hears only when the other side answers.
        proposals_[partner->characterId] = msg;
        SEND(*partner, GS2U_RequestMarriage, msg);
    }

    void answerProposal(Conn& c, const pk::U2GS_MarriageEroll& m)
    {
        const auto it = proposals_.find(c.characterId);
        // Comparing both ids keeps an answer to a replaced proposal from being taken for the one
        // that now waits.
        if (it == proposals_.end() || it->second.firstId != m.firstId || it->second.secondId != m.secondId) {
            server.ignore(c, "U2GS_MarriageEroll", "no such proposal");
            return;
        }
        // Copied because erasing the entry ends the life of what the iterator refers to. Erasing
        // before the outcome is known means a proposal can be answered once, whether accepted or
        // refused.
        const pk::GS2U_RequestMarriage proposal = it->second;
        proposals_.erase(it);
        Conn* proposer = server.worldConn(proposal.firstId);
        const std::optional<Store::Character> me = server.worldCharacter(c);
        const std::optional<Store::Character> them = proposer ? server.worldCharacter(*proposer) : std::nullopt;
        pk::GS2U_MarriageErollResult result{};
        result.marriageType = proposal.marriageType;
        // Marriage needs an answer of 1 and both character records. If the proposer has left, them
        // is empty and the outcome is a refusal; this is also why proposer and them can be used
        // freely further down.
        result.result = m.answer == 1 && me && them ? kMarried : kRefused;
        if (proposer)
            SEND(*proposer, GS2U_MarriageErollResult, result);
        // A refusal is told to the proposer only, and nothing is stored.
        if (result.result != kMarried)
            return;
        SEND(c, GS2U_MarriageErollResult, result);
        // Each side's record names the other, and both start with ring and love at level 1 and no
        // points.
        Marriage mine, theirs;
        mine.spouse = them->id;
        mine.spouseName = them->name;
        theirs.spouse = me->id;
        theirs.spouseName = me->name;
        keep(me->id, mine);
        keep(them->id, theirs);
        SEND(c, GS2U_MarriageInfo, info(mine));
        SEND(*proposer, GS2U_MarriageInfo, info(theirs));
        pk::GS2U_MarriageEffect effect{};
        effect.flags = 3;
        SEND(c, GS2U_MarriageEffect, effect);
        SEND(*proposer, GS2U_MarriageEffect, effect);
    }

    // marry NAME NAME [love=N]: two unmarried characters marry at that love level.
    Answer marry(const std::string& args)
    {
        // The same text answers every failure, from a missing name to a character who is already
        // married.
        const char* usage = "usage: marry NAME NAME [love=1-100] (two unmarried characters)";
        std::istringstream in(args);
        std::string first, second, option;
        if (!(in >> first >> second))
            return Answer{false, usage};
        int love = 1;
        if (in >> option) {
            if (option.rfind("love=", 0) != 0)
                return Answer{false, usage};
            // The 5 skips the prefix love=. Text that is not a number is read as 0 and then fails
            // the range test.
            love = std::atoi(option.c_str() + 5);
        }
        std::optional<Store::Character> a, b;
        // The pairs hold pointers, so one loop body fills both a and b. A name that is not found
        // leaves its optional empty, which the test below refuses.
        for (auto [name, out] : {std::pair{&first, &a}, std::pair{&second, &b}}) {
            Store::Statement q(server.store(), "SELECT id FROM characters WHERE name = ?");
            q.bind(*name);
            if (q.row())
                *out = server.store().character(q.integer(0));
        }
        if (!a || !b || a->id == b->id || marriageOf(a->id) || marriageOf(b->id) || love < 1 || love > 100)
            return Answer{false, usage};
        Marriage mine, theirs;
        mine.spouse = b->id;
        mine.spouseName = b->name;
        theirs.spouse = a->id;
        theirs.spouseName = a->name;
        mine.love = theirs.love = love;
        // The two need not be in the world and no message is sent; a player sees the marriage on
        // entering, when worldEntered reads the row.
        keep(a->id, mine);
        keep(b->id, theirs);
        return Answer{true, first + " " + second};
    }

    void divorce(Conn& c)
    {
        pk::GS2U_UnmarryResult answer{};
        const std::optional<Marriage> m = marriageOf(c.characterId);
        answer.result = m ? 1 : -1;
        if (m) {
            // Both rows go in one statement, so neither side remains married to the other. The
            // spouse's id was read beforehand, as it could not be found after the delete.
            Store::Statement q(server.store(), "DELETE FROM marriages WHERE character = ? OR character = ?");
            q.bind(c.characterId).bind(m->spouse);
            q.done();
            if (Conn* spouse = server.worldConn(m->spouse)) {
                // The spouse had no part in the request, so a marriage message with spouse id 0
                // and no name tells them it is over.
                Marriage none;
                none.spouse = 0;
                SEND(*spouse, GS2U_MarriageInfo, info(none));
            }
        }
        SEND(c, GS2U_UnmarryResult, answer);
    }

    void upgradeRing(Conn& c)
    {
        pk::GS2U_UpgradeWeddingRingResult answer{};
        std::optional<Marriage> m = marriageOf(c.characterId);
        if (!m) {
            answer.result = -1;
        } else if (ringNeed(m->ring) == 0) {
            // At the top level nothing is added, and the answer repeats the ring as it stands.
            answer.result = -3;
        } else {
            // Level 1 needs 100, so two upgrades reach level 2, and four more cover the 200 to
            // level 3. A single step is smaller than either need, so one check for a new level is
            // enough.
            m->ringExp += 50;
            if (m->ringExp >= ringNeed(m->ring)) {
                m->ringExp -= ringNeed(m->ring);
                ++m->ring;
            }
            // Only this side's ring moves; the spouse's record keeps its own ring values.
            keep(c.characterId, *m);
            answer.result = 1;
        }
        // Without a marriage the level is reported as 0, a value no married character starts from.
        answer.ringLevel = m ? m->ring : 0;
        answer.ringExp = m ? m->ringExp : 0;
        SEND(c, GS2U_UpgradeWeddingRingResult, answer);
    }

    void flyToSpouse(Conn& c)
    {
        pk::GS2U_MarriageTransResult answer{};
        const std::optional<Marriage> m = marriageOf(c.characterId);
        // The place is the server's entry place, not the spouse's position, and it is filled in
        // whatever the result is.
        const PlayServer::Place place = server.entryPlace();
        if (!m)
            answer.result = -3;
        else if (!server.worldConn(m->spouse))
            answer.result = -1;
        else
            answer.result = 1;
        answer.mapId = static_cast<std::int32_t>(place.mapId);
        answer.x = place.x;
        answer.y = place.y;
        SEND(c, GS2U_MarriageTransResult, answer);
    }

    void giveGift(Conn& c)
    {
        pk::GS2U_MarriageGiveResult answer{};
        std::optional<Marriage> m = marriageOf(c.characterId);
        if (!m) {
            answer.result = -1;
        } else if (loveNeed(m->love) == 0) {
            answer.result = -5;
        } else {
            // Level 1 needs 300, so three gifts reach level 2, and six more cover the 600 to level
            // 3. The points beyond the need carry over.
            m->lovePoints += 100;
            if (m->lovePoints >= loveNeed(m->love)) {
                m->lovePoints -= loveNeed(m->love);
                ++m->love;
            }
            keep(c.characterId, *m);
            // The spouse's record moves with it.
            if (std::optional<Marriage> theirs = marriageOf(m->spouse)) {
                // Only love and its points are copied, so the spouse's own ring values survive the
                // write.
                theirs->love = m->love;
                theirs->lovePoints = m->lovePoints;
                keep(m->spouse, *theirs);
                // The record changes even when the spouse is away; only a spouse in the world gets
                // the message, and others see the new values on entering.
                if (Conn* spouse = server.worldConn(m->spouse)) {
                    pk::GS2U_MarriageChangeLoveValue change{};
                    change.loveLevel = m->love;
                    change.lovePoints = m->lovePoints;
                    SEND(*spouse, GS2U_MarriageChangeLoveValue, change);
                }
            }
            answer.result = 1;
        }
        answer.loveLevel = m ? m->love : 0;
        answer.lovePoints = m ? m->lovePoints : 0;
        SEND(c, GS2U_MarriageGiveResult, answer);
    }

    // Character ids of the players in the world, ascending.
    std::vector<std::int64_t> worldCharacters()
    {
        std::vector<std::int64_t> out;
        // The store gives every character in id order and the connection test keeps those now in
        // the world, so the cost grows with all characters and not with the players present.
        Store::Statement q(server.store(), "SELECT id FROM characters ORDER BY id");
        while (q.row())
            if (server.worldConn(q.integer(0)))
                out.push_back(q.integer(0));
        return out;
    }

    std::map<std::int64_t, pk::GS2U_RequestMarriage> proposals_;  // by the character asked, memory only
    // By figure id, filled by the figure command and held in memory only, so figures have to be
    // described again after a restart.
    std::map<std::int64_t, Figure> figures_;
};

QV_GAME_FEATURE(GamePlayerInfo)
