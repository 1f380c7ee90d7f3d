/*
 * Drives the choice and change of the game's language over folders filled with empty or tiny
 * localised files. A language counts as available when its four files exist; SetupLanguage picks
 * one at the start, and ChangeLanguage switches later and can reload the texts, the strings and
 * the music folder. The current language, the audio engine and CText are shared by the process, so
 * the tests put them back after use. The tag and path tests need no shipped files and set the
 * language directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "TableTestUtil.h"
#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "common/tables/UIStringPool.h"
#include "common/tables/base.h"
#include "engine/AudioEngine.h"
#include "game/task/CTaskMgr.h"

using namespace tabletest;

namespace {

// Indexed by Language value; the empty first tag belongs to LT_CHS, whose files carry no suffix.
const char* const kTags[LT_MAX] = {"", "cht", "kor", "wqn", "vn", "pexa", "en"};

std::string Suffixed(const char* tag) { return *tag ? std::string("_") + tag : std::string(); }

// Ships the four localised files of a language, leaving out `skip` (0-3).
void Ship(const std::string& root, int lang, int skip = -1)
{
    // LT_KOR gives "_kor" and so /UI/UI_utf8str_kor.bin; LT_CHS gives /UI/UI_utf8str.bin.
    std::string s = Suffixed(kTags[lang]);
    const std::string files[4] = {"/UI/UI_utf8str" + s + ".bin", "/Data/Data_utf8str" + s + ".bin",
                                  "/Data/Config/gameUTF8" + s + ".text", "/Data/task" + s + ".bin"};
    // The text file (index 2) gets one entry ended by '^', as an empty one makes CText's Init
    // fail; the other three need only exist here.
    for (int i = 0; i < 4; ++i)
        if (i != skip)
            writeFile(root + files[i], i == 2 ? std::string("text of ") + kTags[lang] + "^" : "");
}

class LanguageTest : public testsupport::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        ASSERT_TRUE(open());
        dir = FreshRoot();
        // -1 stands for no language chosen yet; without this reset SetupLanguage would keep the
        // choice of an earlier test.
        _SetCurrentLanguage(static_cast<Language>(-1));
        // The quests' set, as the root scene registers it.
        RegisterLocaledSet({_IsLanguageEnable_LocaledTask, _ReloadLocaledTask});
    }
    void TearDown() override
    {
        _SetCurrentLanguage(static_cast<Language>(-1));
        LogFixture::TearDown();
    }
    std::string dir;
};

}  // namespace

TEST(LanguageTags, TagsAndParsing)
{
    for (int i = 0; i < LT_MAX; ++i) {
        EXPECT_STREQ(GetLanguageTypeString(static_cast<Language>(i)), kTags[i]);
        EXPECT_EQ(GetLanguageTypeFromString(kTags[i]), i);
    }
    EXPECT_EQ(GetLanguageTypeFromString("CHT"), LT_CHT);
    EXPECT_EQ(GetLanguageTypeFromString("Pexa"), LT_PEXA);
    // Unknown tags and null fall back to LT_CHS, so a caller can't tell them from the empty tag.
    EXPECT_EQ(GetLanguageTypeFromString("chinese"), LT_CHS);
    EXPECT_EQ(GetLanguageTypeFromString("ch"), LT_CHS);
    EXPECT_EQ(GetLanguageTypeFromString(nullptr), LT_CHS);
}

TEST(LanguageTagsDeathTest, OutOfRangeStopsTheProgram)
{
    // The expected text is the failed condition as the assertion prints it, so rewording that
    // condition breaks this test.
    EXPECT_DEATH(GetLanguageTypeString(LT_MAX), "type >= 0 && type < LT_MAX");
    EXPECT_DEATH(GetLanguageTypeString(static_cast<Language>(-1)), "type >= 0 && type < LT_MAX");
}

TEST(LanguagePaths, FixPathByLanguage)
{
    struct Case {
        Language lang;
        const char* in;
        const char* out;
    };
    // The tag goes in after the first slash: "a/b/c.png" becomes "a/kor/b/c.png", and a leading
    // slash counts as the first. A path without a slash, or a language with an empty tag, leaves
    // the path as it is.
    for (Case c : std::vector<Case>{{LT_CHT, "Origin/NPCCover2.pvr.ccz", "Origin/cht/NPCCover2.pvr.ccz"},
                                    {LT_EN, "Origin/mask.png", "Origin/en/mask.png"},
                                    {LT_CHS, "Origin/mask.png", "Origin/mask.png"},
                                    {LT_KOR, "a/b/c.png", "a/kor/b/c.png"},
                                    {LT_KOR, "nofolder.png", "nofolder.png"},
                                    {LT_KOR, "/abs.png", "/kor/abs.png"}}) {
        _SetCurrentLanguage(c.lang);
        EXPECT_EQ(_fixPathByLanguage(c.in), c.out) << c.in;
    }
    _SetCurrentLanguage(static_cast<Language>(-1));
    EXPECT_EQ(_fixPathByLanguage("Origin/mask.png"), "Origin/mask.png");  // no language yet
}

TEST(LanguagePaths, MusicFolderByTag)
{
    const char* const folders[LT_MAX] = {"Music/",    "Music/cht/",  "Music/kor/", "Music/wqn/",
                                         "Music/vn/", "Music/pexa/", "Music/en/"};
    for (int i = 0; i < LT_MAX; ++i) {
        _SetCurrentLanguage(static_cast<Language>(i));
        // The folder follows the language current at this call, so the language has to be set
        // first.
        EXPECT_TRUE(_ReloadLoacaledMusic());
        EXPECT_EQ(_GetLocaledMusicFolder(), folders[i]);
        // The engine's audio plays background music from that folder.
        EXPECT_EQ(eng::AudioEngine::getInstance()->getMusicFolder(), folders[i]);
        eng::AudioEngine::getInstance()->playBackgroundMusic("theme.spd");
        EXPECT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicPath(), std::string(folders[i]) + "theme.spd");
    }
    eng::AudioEngine::getInstance()->reset();
    _SetCurrentLanguage(static_cast<Language>(-1));
}

TEST_F(LanguageTest, OnlyKoreanShipped)
{
    Ship(dir, LT_KOR);
    EXPECT_TRUE(IsKOROnly());
    EXPECT_FALSE(IsCHSOnly());
    bool flags[LT_MAX];
    EXPECT_EQ(GetSupportedLanguages(flags), 1);
    for (int i = 0; i < LT_MAX; ++i)
        EXPECT_EQ(flags[i], i == LT_KOR);
    // -1 asks for no particular language, so the one shipped is taken.
    SetupLanguage(static_cast<Language>(-1));
    EXPECT_EQ(GetCurrentLanguage(), LT_KOR);
    EXPECT_NE(contents().find("[I]\t"), std::string::npos);
    EXPECT_NE(contents().find("Setup language: kor"), std::string::npos) << contents();
    // A language is chosen once.
    Ship(dir, LT_VN);
    // Vietnamese is complete by now, so its refusal comes from the choice already made, not from
    // absent files.
    SetupLanguage(LT_VN);
    EXPECT_EQ(GetCurrentLanguage(), LT_KOR);
}

TEST_F(LanguageTest, OnlyFunctionsAndEnglishWithChinese)
{
    using Fn = bool (*)();
    // In the order of the Language values, since index f is compared with lang.
    const Fn only[LT_MAX] = {IsCHSOnly, IsCHTOnly, IsKOROnly, IsWQNOnly, IsVNOnly, IsPexaOnly, IsENOnly};
    for (int lang = 0; lang < LT_MAX; ++lang) {
        dir = FreshRoot();
        Ship(dir, lang);
        for (int f = 0; f < LT_MAX; ++f)
            EXPECT_EQ(only[f](), f == lang) << lang << " " << f;
        EXPECT_FALSE(IsENAndCHS());
    }
    dir = FreshRoot();
    Ship(dir, LT_CHS);
    Ship(dir, LT_EN);
    EXPECT_TRUE(IsENAndCHS());
    EXPECT_FALSE(IsENOnly());
    EXPECT_FALSE(IsCHSOnly());
    // A third language is enough to end the English-with-Chinese case.
    Ship(dir, LT_CHT);
    EXPECT_FALSE(IsENAndCHS());
}

TEST_F(LanguageTest, EveryLocalisedFileIsNeeded)
{
    for (int skip = 0; skip < 4; ++skip) {
        dir = FreshRoot();
        Ship(dir, LT_VN, skip);
        EXPECT_FALSE(IsLanguageEnable(LT_VN)) << "missing file " << skip;
        // Shipping again without a skip adds the one absent file, which shows that it alone held
        // the language back.
        Ship(dir, LT_VN);
        EXPECT_TRUE(IsLanguageEnable(LT_VN));
    }
    dir = FreshRoot();
    // Index 2 is the game text, so just the text check fails: the four checks look at separate
    // files.
    Ship(dir, LT_EN, 2);
    EXPECT_FALSE(_IsLanguageEnable_LocaledText(LT_EN));
    EXPECT_TRUE(_IsLanguageEnable_LocaledUI(LT_EN));
    EXPECT_TRUE(_IsLanguageEnable_LocaledTask(LT_EN));
    EXPECT_TRUE(_IsLanguageEnable_LocaledDataStr(LT_EN));
}

TEST_F(LanguageTest, RequestedLanguageOrFirstAvailable)
{
    Ship(dir, LT_CHT);
    Ship(dir, LT_EN);
    SetupLanguage(LT_EN);
    EXPECT_EQ(GetCurrentLanguage(), LT_EN);
    EXPECT_EQ(contents().find("Setup language"), std::string::npos);

    _SetCurrentLanguage(static_cast<Language>(-1));
    // LT_CHT comes before LT_EN in the enum, hence it is the first found.
    SetupLanguage(LT_KOR);  // not shipped: the first available one
    EXPECT_EQ(GetCurrentLanguage(), LT_CHT);
    std::string log = contents();
    size_t failed = log.find("Setup language failed! no language file found!");
    size_t chosen = log.find("Setup language: cht");
    ASSERT_NE(failed, std::string::npos) << log;
    ASSERT_NE(chosen, std::string::npos) << log;
    EXPECT_LT(failed, chosen);
}

TEST_F(LanguageTest, NothingShipped)
{
    SetupLanguage(static_cast<Language>(-1));
    EXPECT_EQ(GetCurrentLanguage(), -1);
    EXPECT_NE(contents().find("\tSetup language failed!\n"), std::string::npos) << contents();
    EXPECT_FALSE(ChangeLanguage(LT_CHS, true));
    // 9 lies past the last language, and a refused change leaves the current one alone.
    EXPECT_FALSE(ChangeLanguage(static_cast<Language>(9), false));
    EXPECT_EQ(GetCurrentLanguage(), -1);
    // Files are still named, with the default language's names.
    EXPECT_EQ(_ReloadLocaledDataStr(), 1);
}

TEST_F(LanguageTest, ChangeLanguageReloadsTheLocalisedSets)
{
    Ship(dir, LT_CHS);
    Ship(dir, LT_CHT);
    // Replaces the empty pool from Ship, so that the three strings read back later prove the
    // reload.
    writeFile(dir + "/Data/Data_utf8str_cht.bin", PoolBytes({"t", "v", "cht text"}));
    SetupLanguage(static_cast<Language>(-1));
    ASSERT_EQ(GetCurrentLanguage(), LT_CHS);
    // Changing to the language already set still succeeds and loads its files.
    ASSERT_TRUE(ChangeLanguage(LT_CHS, true));
    EXPECT_EQ(CText::Instance()->GetText(0), "text of ");
    EXPECT_EQ(_GetLocaledMusicFolder(), "Music/");

    EXPECT_FALSE(ChangeLanguage(LT_KOR, true));
    EXPECT_EQ(GetCurrentLanguage(), LT_CHS);

    ASSERT_TRUE(ChangeLanguage(LT_CHT, true));
    EXPECT_EQ(GetCurrentLanguage(), LT_CHT);
    EXPECT_EQ(CText::Instance()->getCount(), 1);
    EXPECT_EQ(CText::Instance()->GetText(0), "text of cht");
    EXPECT_EQ(_GetLocaledDataStr(), (std::vector<std::string>{"t", "v", "cht text"}));
    EXPECT_EQ(_GetLocaledMusicFolder(), "Music/cht/");

    // Without reload only the current language changes.
    ASSERT_TRUE(ChangeLanguage(LT_CHS, false));
    EXPECT_EQ(GetCurrentLanguage(), LT_CHS);
    EXPECT_EQ(CText::Instance()->GetText(0), "text of cht");

    // A reload step that fails reports false; the language stays switched.
    std::remove((dir + "/Data/Config/gameUTF8_cht.text").c_str());
    writeFile(dir + "/Data/Config/gameUTF8_cht.text", "");  // present but empty: Init fails
    // The switch comes before the reload, so a caller that gets false must not assume the old
    // language.
    EXPECT_FALSE(ChangeLanguage(LT_CHT, true));
    EXPECT_EQ(GetCurrentLanguage(), LT_CHT);
    CText::Instance()->Uninit();
}
