// The character information screens' rules on their own: attribute lines, the viewer's
// colours against another player, wing grade and stars, constellations, the profile
// record's codec, pet power and growth bars, picture names, result-code texts and the
// picture store in a folder of the test's own.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/tables/CText.h"
#include "common/util/MD5_2.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "protocol/pk_player_playerinfo.h"
#include "support/TestFiles.h"

namespace {

using namespace playerinfo;

// An unknown element is marked as a failure without stopping the test. The first line is returned
// then, because the caller needs a reference that stays valid.
const AttributeLine& line(const std::string& element)
{
    for (const AttributeLine& l : attributeLines())
        if (element == l.element)
            return l;
    ADD_FAILURE() << "no line " << element;
    return attributeLines().front();
}

TEST(PlayerInfoRules, AttributeLinesAreWrittenByTheirFormatAndPage)
{
    constexpr AttributePage own = AttributePage::Ability, view = AttributePage::View;
    struct Case {
        AttributePage page;
        const char* element;
        std::vector<pk::CharPropertyData> list;
        const char* text;
    };
    // Entries are {type, value}. A rated line joins two of them: type 15 gives 560 and type 42
    // gives 1234 / 10000 x 100 = 12.34, shown as 12.3%. Attack speed is 1000 divided by the value,
    // so 800 gives 1.25 and the stand-by -1 gives -1000.00. Values such as 12.55 have no exact
    // binary form, so the two ways of dividing end on different sides of the rounding, 12.6
    // against 12.5; using one formula for both pages would change what one of them shows.
    const Case cases[] = {
        {own, "HitValue", {{42, 1234}, {15, 560}}, "560(12.3%)"},
        {view, "HitValue", {{42, 1234}, {15, 560}}, "560(12.3%)"},
        {own, "AtkSpeedValue", {{20, 800}, {47, 0}}, "1.25(0.0%)"},
        {view, "AtkSpeedValue", {{20, 800}, {47, 0}}, "1.25(0.0%)"},
        {view, "AtkSpeedValue", {{47, 0}}, "-1000.00(0.0%)"},           // a missing speed reads as -1
        {view, "AtkSpeedValue", {{20, 0}, {47, 0}}, "-1000.00(0.0%)"},  // and so does a 0
        {own, "AtkSpeedValue", {{20, 0}, {47, 250}}, "-1000.00(2.5%)"},
        {own, "stunValue", {{38, 250}}, "2.5%"},
        {view, "stunValue", {{38, 250}}, "2.5%"},
        // The ability page's resistance lines divide by 100, the view by 10000 x 100.
        {own, "stunValue", {{38, 1255}}, "12.6%"},
        {own, "FixedDefValue", {{39, 1235}}, "12.4%"},
        {own, "silentLabel", {{40, 1255}}, "12.6%"},
        {own, "SlowDefLabel", {{41, 1235}}, "12.4%"},
        {view, "stunValue", {{38, 1255}}, "12.5%"},
        {view, "FixedDefValue", {{39, 1235}}, "12.3%"},
        {view, "silentLabel", {{40, 1255}}, "12.5%"},
        {view, "SlowDefLabel", {{41, 1235}}, "12.3%"},
        {own, "CritDamageValue", {{22, 1255}}, "12.5%"},  // the others keep 10000 x 100
        {own, "CritDamageValue", {{22, 15000}}, "150.0%"},
        {view, "CritDamageValue", {{22, 15000}}, "150.0%"},
        {own, "BlockDamageValue", {{23, 3000}}, "3000(30.0%)"},
        {own, "stunValue", {}, "-0.0%"},  // a missing rate: minus zero
        {view, "stunValue", {}, "-0.0%"},
        {own, "AtkValue", {{0, 77}}, "77"},
        {own, "AtkValue", {}, "-1"},                   // a missing type reads as -1
        {view, "poisonValue", {{6, 5}, {6, 9}}, "5"},  // the first entry of the type
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, attributeText(c.page, line(c.element), c.list))
            << c.element << (c.page == own ? " on the ability page" : " on the view");
    // A line added or taken away breaks this count, which calls for a look at the cases above as
    // well.
    EXPECT_EQ(20u, attributeLines().size());
}

TEST(PlayerInfoRules, OwnValuesAreGreenWhereAtLeastAsStrongAndRatedLinesGoByTheRate)
{
    const std::string green = "<C=0,255,0>", red = "<C=255,0,0>";
    struct Case {
        const char* element;
        std::vector<pk::CharPropertyData> own, viewed;
        std::string colour;
    };
    // The first list is the player's own, the second the viewed player's. A rated line is judged
    // by its rate alone: 1300 against 1200 is green although 500 is below 900, and 1100 against
    // 1200 is red although 900 is above 500.
    const Case cases[] = {
        {"AtkValue", {{0, 100}}, {{0, 100}}, green},  // equal
        {"AtkValue", {{0, 99}}, {{0, 100}}, red},
        {"AtkValue", {{0, 101}}, {{0, 100}}, green},
        // A higher hit value but a lower hit rate on the viewed side: the own line is green.
        {"HitValue", {{15, 500}, {42, 1300}}, {{15, 900}, {42, 1200}}, green},
        {"HitValue", {{15, 900}, {42, 1100}}, {{15, 500}, {42, 1200}}, red},
        {"stunValue", {{38, 240}}, {{38, 250}}, red},
    };
    for (const Case& c : cases) {
        // The expected text comes from attributeText with the own list and the view's format, so
        // only the choice of colour and the closing tag are tested here.
        const std::string shown = ownValueColoured(line(c.element), c.own, c.viewed);
        EXPECT_EQ(c.colour + attributeText(AttributePage::View, line(c.element), c.own) + "</C>", shown) << c.element;
    }
}

TEST(PlayerInfoRules, WingGradeStarsAndBurst)
{
    struct Case {
        int level;
        bool top;
        int grade;
        int stars;  // stars 1..stars shown
        int burst;
    };
    // Ten levels make a grade. Level 23 is grade 23 / 10 + 1 = 3 with 23 % 10 = 3 stars, and the
    // burst falls on the last star shown, counted from 0, so 2. Level 30 starts grade 4 with no
    // star, and -1 means no burst. At the top, level 40 does not open a fifth grade: it stays in
    // grade 4 with all ten stars and the burst on 9.
    const Case cases[] = {
        {23, false, 3, 3, 2}, {30, false, 4, 0, -1}, {40, true, 4, 10, 9}, {0, false, 1, 0, -1}, {9, false, 1, 9, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.grade, wingGrade(c.level, c.top)) << c.level;
        // Stars are counted from 1 here while the burst star is counted from 0. All ten are asked
        // for, so a star shown beyond the expected number fails too.
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(k <= c.stars, wingStarShown(k, c.level, c.top)) << c.level << " star " << k;
        EXPECT_EQ(c.burst, wingBurstStar(c.level, c.top)) << c.level;
    }
}

TEST(PlayerInfoRules, ConstellationsByMonthAndDay)
{
    struct Case {
        const char *month, *day;
        int index;
    };
    // The sign that runs over the turn of the year has two places: 12/22 and 12/25 give 11, 1/5
    // gives 12. This is why there are thirteen names for twelve signs. Leading zeros are accepted,
    // a month outside 1 to 12 or a day below 1 gives -1, and the day is not held against the
    // month's length, so 2/30 still gives 1.
    const Case cases[] = {
        {"1", "20", 0},   {"01", "05", 12}, {"1", "5", 12},   {"12", "25", 11}, {"2", "30", 1},
        {"12", "22", 11}, {"12", "21", 10}, {"13", "1", -1},  {"0", "5", -1},   {"1", "0", -1},
        {"", "5", -1},    {"00", "10", -1}, {"123", "1", -1}, {"1", "-2", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, constellationIndex(c.month, c.day)) << c.month << "/" << c.day;

    // Empty pieces between separators are skipped, so B follows A directly, and the list is filled
    // up with empty names to thirteen. Any index from 0 to 12 can then be read without a length
    // check.
    const std::vector<std::string> few = constellationNames("A##B#");
    ASSERT_EQ(13u, few.size());
    EXPECT_EQ("A", few[0]);
    EXPECT_EQ("B", few[1]);
    EXPECT_EQ("", few[2]);
    std::string many;
    // Fifteen names are two too many; the list keeps the first thirteen, n0 to n12.
    for (int i = 0; i < 15; ++i)
        many += "n" + std::to_string(i) + "#";
    const std::vector<std::string> first13 = constellationNames(many);
    ASSERT_EQ(13u, first13.size());
    EXPECT_EQ("n12", first13[12]);
}

TEST(PlayerInfoRules, AgeFromTheBirthYear)
{
    struct Case {
        const char* year;
        const char* age;
    };
    // The age is the given year less the leading number of the text. Too large a number is held at
    // the int limit: 2026 - 2147483647 = -2147481621. At the lower limit the result is 2026 +
    // 2147483648 = 2147485674, more than an int holds, so the subtraction needs a wider type.
    const Case cases[] = {
        {"", "2026"},                    // an empty year reads as 0: the current year
        {"2000", "26"},                  //
        {"2026", "0"},                   // born this year
        {"2025", "1"},                   //
        {"2030", "-4"},                  // a year to come: a negative age
        {"2027", "-1"},                  //
        {"1990abc", "36"},               // the leading digits
        {"20x0", "2006"},                //
        {"x2000", "2026"},               // not a number: 0
        {"0", "2026"},                   //
        {"-5", "2031"},                  //
        {"1900", "126"},                 // the editor's default year
        {"99999999999", "-2147481621"},  // past the int range: its top
        {"-99999999999", "2147485674"},  // and its bottom
        {"99999999999999999999999", "-2147481621"},
    };
    // The current year is passed in as 2026, which keeps the expected ages independent of the
    // clock.
    for (const Case& c : cases)
        EXPECT_EQ(c.age, ageText(c.year, 2026)) << "birth year \"" << c.year << "\"";
}

TEST(PlayerInfoRules, BirthdayAsStored)
{
    // Only two empty parts give an empty text. With one part present the dash stays, so the side
    // it stands on still tells a month from a day.
    EXPECT_EQ("", birthdayText("", ""));
    EXPECT_EQ("1-20", birthdayText("1", "20"));
    EXPECT_EQ("12-", birthdayText("12", ""));
    EXPECT_EQ("-5", birthdayText("", "5"));
}

TEST(PlayerInfoRules, TheProfileRecordGoesBackAndForth)
{
    // The middle fields are what decoding must give, the last two what encoding must send back.
    // They differ from the input where a part was missing or unknown.
    struct Case {
        pk::GS2U_SendSpecialData in;
        const char *year, *month, *day;
        int blood;
        const char* sentBirthday;
        const char* sentBlood;
    };
    // The name, residence and signature carry blanks or a tab at their ends on purpose, to show
    // the trimming on the way through.
    auto msg = [](const char* birthday, const char* blood, std::int8_t sex) {
        pk::GS2U_SendSpecialData m;
        m.playerId = 7;
        m.name = " Ann\t";
        m.sex = sex;
        m.birthday = birthday;
        m.bloodType = blood;
        m.residence = "  North  Town ";
        m.signature = "hi there ";
        m.head = "p3.png";
        return m;
    };
    // Decoding splits the birthday at its dashes and leaves missing parts empty; encoding fills
    // them with 1900, 1 and 1, so 2001-3 goes out as 2001-3-1. A blood type that is empty or not
    // known becomes index 4 and is sent as Other, so the trip does not always return the text that
    // came in.
    const Case cases[] = {
        {msg("", "", 3), "", "", "", 4, "1900-1-1", "Other"},  // never saved
        {msg("1999-12-25", "AB", 1), "1999", "12", "25", 3, "1999-12-25", "AB"},
        {msg("2001-3", "B", 0), "2001", "3", "", 1, "2001-3-1", "B"},
        {msg("1980-1-2", "Q", 2), "1980", "1", "2", 4, "1980-1-2", "Other"},  // unknown blood type
    };
    for (const Case& c : cases) {
        const PPIBStruct r = decodeProfile(c.in);
        EXPECT_EQ(c.year, r.birthYear) << c.in.birthday;
        EXPECT_EQ(c.month, r.birthMonth) << c.in.birthday;
        EXPECT_EQ(c.day, r.birthDay) << c.in.birthday;
        EXPECT_EQ(c.blood, r.bloodType) << c.in.bloodType;
        EXPECT_EQ(c.in.sex, r.sexType);
        pk::U2GS_setSpecialData out;
        // The id sent is the one handed to encodeProfile, 42, and not the 7 of the received
        // record.
        encodeProfile(r, 42, out);
        EXPECT_EQ(42, out.playerId);
        EXPECT_EQ(c.sentBirthday, out.birthday);
        EXPECT_EQ(c.sentBlood, out.bloodType);
        EXPECT_EQ("Ann", out.name);
        EXPECT_EQ("North  Town", out.residence) << "blanks inside stay";
        EXPECT_EQ("hi there", out.signature);
        EXPECT_EQ("p3.png", out.head);
        EXPECT_EQ(c.in.sex, out.sex);
    }
}

TEST(PlayerInfoRules, PetPowerAndGrowthBars)
{
    // (def + hp) / 2 drops the half before the product: 100 + 101 / 2 = 150.
    EXPECT_EQ(150, petPower(true, 10000, 10000, 10000, 100, 51, 50, 0));
    // The last argument, the skills' part, is added on top: 150 + 30 = 180.
    EXPECT_EQ(180, petPower(true, 10000, 10000, 10000, 100, 51, 50, 30));
    // A rate of 5000 out of 10000 halves the whole sum, 150 to 75, and not just one of the values
    // in it.
    EXPECT_EQ(75, petPower(true, 10000, 5000, 10000, 100, 51, 50, 0));
    EXPECT_EQ(30, petPower(false, 10000, 10000, 10000, 100, 51, 50, 30)) << "no records: the skills only";
    struct Bar {
        int growth, maximum;
        float ratio;
    };
    // The ratio is held between 0 and 1, so 800 of 400 still gives a full bar. A maximum of 0 or
    // less gives an empty bar and is never divided by.
    const Bar bars[] = {{400, 400, 1.f}, {0, 400, 0.f}, {200, 400, 0.5f}, {5, 0, 0.f}, {5, -3, 0.f}, {800, 400, 1.f}};
    for (const Bar& b : bars)
        EXPECT_FLOAT_EQ(b.ratio, growthRatio(b.growth, b.maximum)) << b.growth << "/" << b.maximum;
}

TEST(PlayerInfoRules, ShareBands)
{
    // Pairs of amount and band. A band is 100000 wide, so 350000 / 100000 = 3. Band 5 is the last:
    // 600000 does not become 6 but falls back to 0, as do amounts below 100000 and negative ones.
    const int cases[][2] = {{99999, 0}, {100000, 1}, {199999, 1}, {350000, 3}, {599999, 5}, {600000, 0}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], shareBand(c[0])) << c[0];
}

TEST(PlayerInfoRules, PictureNames)
{
    struct Case {
        const char* name;
        bool stock, digest;
    };
    // A stock name is p, one to three digits and .png; a digest name is exactly 32 lowercase hex
    // digits. The long name starting with ../ is also 32 characters, so a check of the length
    // alone would let a path through. No name is both kinds.
    const Case cases[] = {
        {"p1.png", true, false},
        {"p123.png", true, false},
        {"p1234.png", false, false},
        {"p.png", false, false},
        {"px.png", false, false},
        {"../p1.png", false, false},
        {"0123456789abcdef0123456789abcdef", false, true},
        {"0123456789ABCDEF0123456789abcdef", false, false},
        {"0123456789abcdef0123456789abcde", false, false},
        {"../456789abcdef0123456789abcdef0", false, false},
        {"/", false, false},
        {"\\", false, false},
        {"..", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stock, isStockPicName(c.name)) << c.name;
        EXPECT_EQ(c.digest, isDigestPicName(c.name)) << c.name;
    }
}

TEST(PlayerInfoRules, ResultCodeTexts)
{
    // Pairs of result code and text id, where 0 means no text. Codes 0 to -5 fit 324 less the
    // code, but -6 and -9 leave that run with 255 and 801, so the ids cannot be computed from the
    // code throughout.
    const int study[][2] = {{0, 324}, {-1, 325}, {-5, 329}, {-6, 255}, {-9, 801}, {3, 0}, {-10, 0}};
    for (const auto& c : study)
        EXPECT_EQ(c[1], studyResultText(c[0])) << c[0];
    // From -1 to -18 the ends fit 1418 less the code, 1419 and 1436; -19, -20 and 1 have ids of
    // their own. Code 0 has no text here, unlike in the study codes.
    const int marriage[][2] = {{1, 1484}, {0, 0}, {-1, 1419}, {-18, 1436}, {-19, 1481}, {-20, 1485}, {-21, 0}};
    for (const auto& c : marriage)
        EXPECT_EQ(c[1], marriageErrText(c[0])) << c[0];
    // The ids do not follow the order of the codes: 2, 3 and 4 take the even ones, 5, 6 and 7 the
    // odd ones. Code 0 has a text of its own, 1817.
    const int save[][2] = {{2, 1812}, {3, 1814}, {4, 1816}, {5, 1811}, {6, 1813}, {7, 1815}, {0, 1817}};
    for (const auto& c : save)
        EXPECT_EQ(c[1], profileSaveText(c[0])) << c[0];
    struct Remark {
        int check;
        RemarkOutcome outcome;
    };
    // A negative check does not by itself stop a remark: -2 is sent like 0, while -1 and -3 each
    // have their own refusal.
    const Remark remarks[] = {{0, RemarkOutcome::Send},
                              {-2, RemarkOutcome::Send},  // one to three bytes pass
                              {-1, RemarkOutcome::TooLong},
                              {-3, RemarkOutcome::BadCharacter}};
    for (const Remark& r : remarks)
        EXPECT_EQ(r.outcome, remarkOutcome(r.check)) << r.check;
}

TEST(PlayerInfoRules, BonusLinesThroughTheTextTable)
{
    // Each text ends with ^ and its position is its id. An attribute's name stands at 447 plus its
    // type, so type 15 reads entry 462 and type 42 entry 489; the filler texts keep those two in
    // place.
    std::string texts;
    for (int id = 0; id <= 520; ++id)
        texts += (id == 447 + 15 ? std::string("Hit") : id == 447 + 42 ? std::string("Hit rate") : "t") + "^";
    // The text table is shared by the whole process, so it is emptied before it is filled here and
    // again at the end, which keeps these texts out of other tests.
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(texts);
    EXPECT_EQ("Hit +150", bonusLine(15, 150));
    EXPECT_EQ("Hit -20", bonusLine(15, -20));
    // A rate is shown in whole percent: 1234 / 100 = 12.34 becomes 12. The minus of a negative
    // value serves as the sign, and only positive values get a plus.
    EXPECT_EQ("Hit rate +12%", bonusLine(42, 1234));
    EXPECT_EQ("Hit rate -5%", bonusLine(42, -500));
    // fixLine shows type 15 as a rate, 300 / 100 = 3%, where bonusLine shows the same type as a
    // plain number.
    EXPECT_EQ("Hit +3%", fixLine(15, 300));
    CText::Instance()->Uninit();
}

// The picture store writes only digest names inside its folder; an upload reads only the
// clip file or a digest there.
TEST(PlayerInfoRules, ThePictureStoreKeepsToItsFolder)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps runs at the same time apart, and the removal clears what a
    // former run with that id left. The store's folder lies one level below the root, so a file
    // written through ../ would still land where the walk below finds it.
    const fs::path root = fs::temp_directory_path() / ("qv_headpic_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Customize");
    const std::string folder = (root / "Customize").string() + "/";
    const char bytes[] = "png!";
    // The length 4 leaves out the array's closing zero byte; the digest and the stored bytes must
    // cover the same four.
    const std::string digest = MD5_2(bytes, 4).toString();

    struct Store {
        std::string name;
        bool written;
    };
    // The ../ name drops three characters of the digest to make room for its prefix and so keeps
    // the length of 32; it must fail by its characters.
    const Store stores[] = {
        {digest, true},    {"/", false}, {"\\", false},          {"..", false}, {"../" + digest.substr(3), false},
        {"p1.png", false}, {"", false},  {"/etc/passwd", false},
    };
    for (const Store& s : stores)
        EXPECT_EQ(s.written, headpic::storePicture(folder, s.name, bytes, 4)) << s.name;
    EXPECT_FALSE(headpic::storePicture(folder, digest, bytes, 0)) << "no bytes, no file";
    std::size_t files = 0;
    // The walk goes through the whole root and not just the store's folder, so a file put beside
    // the folder is noticed as well.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory())
            continue;
        EXPECT_EQ(fs::path(folder + digest), entry.path());
        ++files;
    }
    EXPECT_EQ(1u, files) << "nothing else written under the root";

    struct Upload {
        std::string path;
        bool allowed;
    };
    // Allowed are the clip file's exact name and a digest, both directly in the folder. A step up,
    // a subfolder, the same name elsewhere, the bare folder and a longer name that merely begins
    // like the clip's are refused.
    const Upload uploads[] = {
        {folder + "tmpPic", true},         {folder + digest, true}, {folder + "../tmpPic", false},
        {folder + "sub/" + digest, false}, {"/tmp/tmpPic", false},  {folder, false},
        {folder + "tmpPic2", false},
    };
    for (const Upload& u : uploads)
        EXPECT_EQ(u.allowed, headpic::uploadable(folder, u.path)) << u.path;

    // The digest of a file is the MD5 of its bytes: "abc" is the classic example.
    {
        // The stream lives only for this block, so the file is closed and its bytes are written
        // out before the digest is taken.
        std::ofstream(folder + "abc") << "abc";
    }
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", FileToMD5(folder + "abc"));
    // A path that cannot be read as a file gives an empty text, which no real digest can equal.
    EXPECT_EQ("", FileToMD5(folder)) << "a directory";
    EXPECT_EQ("", FileToMD5(folder + "missing"));
    fs::remove_all(root);
}

// A picture is kept only under the digest of its own bytes, so that no one's bytes take
// the place of another player's picture; the folder holds at most its count and bytes,
// the oldest pictures going first, and the player's own clip stays.
TEST(PlayerInfoRules, ThePictureStoreChecksDigestsAndKeepsToItsCap)
{
    namespace fs = std::filesystem;
    const std::string folder = testsupport::freshDir("headpic_cap") + "/";
    const std::string picture = "the picture of one player";
    const std::string digest = MD5_2(picture).toString();
    ASSERT_TRUE(headpic::storePicture(folder, digest, picture.data(), picture.size()));
    const std::string other = "another player's bytes";
    // This is the right digest for these bytes, only in capitals, so the refusal below can come
    // from nothing but the letter case. The cast to unsigned char is needed because toupper is not
    // defined for negative values other than EOF.
    const std::string upper = [&] {
        std::string text = MD5_2(other).toString();
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }();
    const struct {
        const char* what;
        std::string name;
        std::string bytes;
    } refused[] = {
        {"other bytes under a held digest", digest, other},
        {"the bytes cut", digest, picture.substr(0, picture.size() - 1)},
        {"a digest of other bytes", MD5_2(std::string("x")).toString(), other},
        {"the digest in capitals", upper, other},
    };
    // Each pair of name and bytes disagrees in one way. The first two use a name already in the
    // folder, where a wrong acceptance would overwrite the picture.
    for (const auto& r : refused)
        EXPECT_FALSE(headpic::storePicture(folder, r.name, r.bytes.data(), r.bytes.size())) << r.what;
    // The refusals must leave the first picture byte for byte as it was, and the count of one
    // shows that they left no other file behind.
    EXPECT_EQ(picture, testsupport::readFile(folder + digest));
    EXPECT_EQ(1u, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));

    // The clip is written before the many pictures, so going by age alone it would be among the
    // first to be removed.
    testsupport::writeFile(folder + headpic::kClipFile, "own clip");
    std::vector<std::string> names;
    // With the picture already there, 21 more than the limit are stored in all. The 21 oldest go:
    // the first picture and names 0 to 19, which makes names[20] the oldest one kept.
    for (size_t n = 0; n < headpic::kMaxFolderFiles + 20; ++n) {
        const std::string bytes = "picture " + std::to_string(n);
        names.push_back(MD5_2(bytes).toString());
        ASSERT_TRUE(headpic::storePicture(folder, names.back(), bytes.data(), bytes.size())) << n;
    }
    size_t files = 0;
    // The comparison adds 1 for a picture and 0 for the clip, so the clip does not count towards
    // the limit.
    for (const auto& entry : fs::directory_iterator(folder))
        files += entry.path().filename() != headpic::kClipFile;
    EXPECT_EQ(headpic::kMaxFolderFiles, files);
    EXPECT_FALSE(fs::exists(folder + digest)) << "the oldest went first";
    EXPECT_FALSE(fs::exists(folder + names[19]));
    EXPECT_TRUE(fs::exists(folder + names[20]));
    EXPECT_TRUE(fs::exists(folder + names.back()));
    EXPECT_EQ("own clip", testsupport::readFile(folder + headpic::kClipFile));

    // The byte cap: a few large pictures take the place of the many small ones.
    const std::string large(headpic::kMaxFolderBytes / 3, 'L');
    for (int n = 0; n < 4; ++n) {
        std::string bytes = large;
        // A different first byte gives each large picture its own digest; with equal bytes all
        // four would share one name and so one file.
        bytes[0] = char('0' + n);
        ASSERT_TRUE(headpic::storePicture(folder, MD5_2(bytes).toString(), bytes.data(), bytes.size())) << n;
    }
    uint64_t bytes = 0;
    files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != headpic::kClipFile) {
            bytes += entry.file_size();
            ++files;
        }
    }
    // The count of three matters beside the byte limit: a store that removed more than it had to
    // would also stay below the limit.
    EXPECT_LE(bytes, headpic::kMaxFolderBytes);
    EXPECT_EQ(3u, files) << "three large pictures";
    fs::remove_all(folder);
}

}  // namespace
