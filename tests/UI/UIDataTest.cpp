// Layout files and UI string pools: the records as read, the elements made
// from them, the pool look-up of texts, and the readers on damaged input.
#include <gtest/gtest.h>

#include <filesystem>

#include "LayoutBytes.h"
#include "UI/UIDrawable.h"
#include "UI/UIEditNew.h"
#include "UI/UIScroll.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "UITestSupport.h"
#include "common/tables/DataFile.h"

using namespace uitest;

namespace {

// These tests follow a UI layout from its bytes to live elements. ParseUILayout turns the bytes
// into a flags word and UIData records, UIDataGroup loads them and replaces pool numbers with
// texts, and createUIBase, loadUI or loadChild builds the element tree. The string pool and the
// current language are shared state: a pool once read stays in use until it is forgotten or
// reloaded, so tests that add a pool file must do one of these before its texts appear. Damaged
// input must leave a group with no records, an error text and one log line.
class LayoutTest : public WindowSceneTest {};

// A layout of three records with every field set.
std::vector<uint8_t> threeRecords()
{
    Record a;
    a.name = "Alpha";
    a.x = 10;
    a.y = 20;
    a.w = 40;
    a.h = 30;
    a.type = 0x10002;  // low 16 bits: a button
    // This is negative as an int32, but its low 16 bits are 1, and those are what the reader
    // keeps.
    a.textType = int32_t(0xFFFF0001);
    a.align = 4;
    a.radio = 3;
    a.image = "red.png";
    a.text = "hello";
    a.enlarge = 3;  // bit 0 only
    a.keep = 2;     // bit 0 only: 0
    Record b;
    b.name = "Beta";
    b.type = 1;
    b.text = "text";
    Record c;
    c.name = "";
    // The second argument is the layout's flags word, which is stored once for the file and not
    // per record.
    return layout({a, b, c}, 36);
}

// Under resources/UI: a string pool file whose string 1 is "Hint", and layout One.ui of
// one record whose text is "1".
void writeHintPoolAndOneLayout(const std::string& resources, const std::string& poolFile)
{
    // Pool entries are numbered from 0 in file order. The empty string takes number 0, so "Hint"
    // becomes number 1.
    Bytes pool;
    pool.str("").str("Hint");
    std::filesystem::create_directories(resources + "/UI");
    // The string is built from iterators because the length fields contain zero bytes, at which a
    // C string would end.
    testsupport::writeFile(resources + "/UI/" + poolFile, std::string(pool.data.begin(), pool.data.end()));
    Record r;
    r.text = "1";
    const std::vector<uint8_t> b = layout({r});
    testsupport::writeFile(resources + "/UI/One.ui", std::string(b.begin(), b.end()));
}

}  // namespace

TEST(LayoutReader, ReadsEveryFieldOfARecord)
{
    const std::vector<uint8_t> bytes = threeRecords();
    int32_t flags = 0;
    std::vector<UIData> records;
    std::string error;
    ASSERT_TRUE(ParseUILayout(bytes.data(), bytes.size(), flags, records, error)) << error;
    EXPECT_EQ(36, flags);
    ASSERT_EQ(3u, records.size());
    const UIData& a = records[0];
    EXPECT_EQ("Alpha", a.m_strName);
    EXPECT_EQ(10, a.m_x);
    EXPECT_EQ(20, a.m_y);
    EXPECT_EQ(40, a.m_width);
    EXPECT_EQ(30, a.m_height);
    EXPECT_EQ(2, a.m_type) << "the low 16 bits of the int32";
    EXPECT_EQ(1, a.m_textType);
    EXPECT_EQ(4, a.m_align);
    EXPECT_EQ(3, a.m_radioGroup);
    EXPECT_EQ("red.png", a.m_strImage);
    EXPECT_EQ("hello", a.m_strText);
    EXPECT_EQ(1, a.m_enlarge);
    EXPECT_EQ(0, a.m_keepSize) << "keep size 2 counts as 0: only bit 0 is read";
    // Records follow each other without separators, so a correct second and third name shows that
    // the reader consumed exactly the bytes of the records before them.
    EXPECT_EQ("Beta", records[1].m_strName);
    EXPECT_EQ("", records[2].m_strName);
}

TEST(LayoutReader, AlignmentCodesGiveTheirFlags)
{
    // A code is row * 3 + column. The columns give the flags 1, 2 and 4 and the rows 8, 16 and 32,
    // so code 5 is row 1, column 2: 16 + 4 = 20.
    const short expected[9] = {9, 10, 12, 17, 18, 20, 33, 34, 36};
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(expected[code], UIAlignFlagsFromCode(code)) << code;
    EXPECT_EQ(9, UIAlignFlagsFromCode(-1)) << "codes outside 0-8 count as top left";
    EXPECT_EQ(9, UIAlignFlagsFromCode(9));
}

TEST(UIStringPool, PoolNumbersOfLayoutTexts)
{
    const std::vector<std::string> pool = {"zero", "one", "two", "three", "four"};
    // The text is read as atoi would read it: blanks and a sign may lead, and reading stops at the
    // first character that is no digit. "2abc" is therefore 2, and "abc" or an empty text is 0. A
    // number outside the pool, such as 7 with five entries, -1 or one too large for an int, leaves
    // the text unchanged.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"3", "three"},  {"7", "7"},      {"", "zero"},
        {"2abc", "two"}, {"-1", "-1"},    {"  4", "four"},
        {"+1", "one"},   {"abc", "zero"}, {"99999999999999999999", "99999999999999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, UILocaledText(c.text, pool)) << '"' << c.text << '"';
    EXPECT_EQ("3", UILocaledText("3", {})) << "without a pool a text stands as it is";
}

TEST(UIStringPool, RecordsToTheEndOfTheFile)
{
    Bytes b;
    // The length -5 has no bytes after it and counts as an empty string, so the four length fields
    // give four entries.
    b.i32(0).str("ab").i32(-5).str("");
    std::vector<std::string> pool;
    EXPECT_TRUE(ParseUIStringPool(b.data.data(), b.data.size(), pool));
    EXPECT_EQ((std::vector<std::string>{"", "ab", "", ""}), pool);

    // A record running past the end ends the pool; the records before it stay.
    Bytes cut;
    // The length field promises 10 bytes, but only the 5 of "short" follow.
    cut.str("first").i32(10).raw("short");
    EXPECT_FALSE(ParseUIStringPool(cut.data.data(), cut.data.size(), pool));
    // The vector still held the four strings of the parse before, so this also shows that a parse
    // replaces the old contents and does not add to them.
    EXPECT_EQ((std::vector<std::string>{"first"}), pool);
    Bytes half;
    half.str("x").i16(2);  // a length field cut in two
    EXPECT_FALSE(ParseUIStringPool(half.data.data(), half.data.size(), pool));
    EXPECT_EQ((std::vector<std::string>{"x"}), pool);
    // No bytes at all is a valid, empty pool. The "x" from the parse before must be gone too.
    EXPECT_TRUE(ParseUIStringPool(nullptr, 0, pool));
    EXPECT_TRUE(pool.empty());
}

TEST_F(LayoutTest, CompiledLayoutReadsThroughThePool)
{
    // The compiler wrote pool numbers into the layout...
    std::vector<char> raw;
    ASSERT_TRUE(datafile::ReadAll("UI/Panel.ui", raw));
    int32_t flags = 0;
    std::vector<UIData> records;
    std::string error;
    ASSERT_TRUE(ParseUILayout(reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), flags, records, error));
    EXPECT_EQ(9, flags) << "left | top";
    ASSERT_GE(records.size(), 5u);
    EXPECT_EQ("Label", records[4].m_strName);
    EXPECT_NE("提示", records[4].m_strText);
    // atoi gives 0 for a text that is no number, and entry 0 is the empty string, so a real label
    // must have a number above 0.
    EXPECT_GT(atoi(records[4].m_strText.c_str()), 0) << "a pool number: " << records[4].m_strText;

    // ...and the loader turns them back into the texts.
    ASSERT_FALSE(_GetLocaledUIStrings().empty());
    UIDataGroup group;
    // Load takes the bare file name and looks under UI/ itself, while ReadAll above needs the
    // whole relative path.
    ASSERT_TRUE(group.Load("Panel.ui"));
    EXPECT_EQ("Panel.ui", group.getName());
    EXPECT_EQ(14, group.getCount());
    EXPECT_EQ("提示", group.getRecords()[4].m_strText);
    EXPECT_EQ("OK", group.getRecords()[3].m_strText);
    EXPECT_EQ("", group.getRecords()[0].m_strText) << "an empty text is pool entry 0, the empty string";
}

class PlainLayoutTest : public WindowSceneTest {
protected:
    // The test's own resources directory comes first, so a pool file that a test writes there is
    // found. The plain root behind it supplies layouts without a pool.
    std::vector<std::string> searchPaths() const override { return {resources + "/", plainRoot()}; }
};

TEST_F(PlainLayoutTest, WithoutAPoolFileTextsStandAsTheyAre)
{
    EXPECT_TRUE(_GetLocaledUIStrings().empty());
    EXPECT_FALSE(_IsLanguageEnable_LocaledUI(LT_CHS));
    UIDataGroup group;
    ASSERT_TRUE(group.Load("Panel.ui"));
    EXPECT_EQ("提示", group.getRecords()[4].m_strText);
    EXPECT_EQ("OK", group.getRecords()[3].m_strText);
}

TEST_F(PlainLayoutTest, AForgottenPoolIsReadAgainOnItsNextUse)
{
    const Language before = GetCurrentLanguage();
    _SetCurrentLanguage(LT_CHS);
    // This first use already reads the pool and keeps the empty result. The file written next is
    // therefore not seen until the pool is forgotten.
    EXPECT_TRUE(_GetLocaledUIStrings().empty());
    writeHintPoolAndOneLayout(resources, "UI_utf8str.bin");
    UIDataGroup group;
    ASSERT_TRUE(group.Load("One.ui"));
    EXPECT_EQ("1", group.getRecords()[0].m_strText) << "the pool read before the file came stays";
    // Forgetting reads nothing by itself. The Load that follows is the next use, and it picks up
    // the new file.
    _ForgetLocaledUI();
    ASSERT_TRUE(group.Load("One.ui"));
    EXPECT_EQ("Hint", group.getRecords()[0].m_strText);
    // The language is global, so the value found at the start is put back for the tests that
    // follow.
    _SetCurrentLanguage(before);
}

TEST_F(LayoutTest, PoolFilesByLanguage)
{
    EXPECT_TRUE(_IsLanguageEnable_LocaledUI(LT_CHS));
    EXPECT_FALSE(_IsLanguageEnable_LocaledUI(LT_EN));
    const std::string cht = _GetLocaledUIPath(LT_CHT);
    // Only the end of the path is compared, because the directory in front depends on where the
    // resources lie. The 21 is the length of the expected text and must change with it.
    EXPECT_EQ("UI/UI_utf8str_cht.bin", cht.substr(cht.size() - 21));
    const std::string chs = _GetLocaledUIPath(LT_CHS);
    EXPECT_EQ("/UI/UI_utf8str.bin", chs.substr(chs.size() - 18));
    EXPECT_TRUE(std::filesystem::exists(chs)) << chs;
    // A language's pool file, then a reload, changes the texts of layouts loaded afterwards.
    const Language before = GetCurrentLanguage();
    _SetCurrentLanguage(LT_EN);
    writeHintPoolAndOneLayout(resources, "UI_utf8str_en.bin");
    // English had no pool file until the line above wrote one, so the reload is what brings "Hint"
    // into use.
    EXPECT_TRUE(_ReloadLocaledUI());
    UIDataGroup group;
    ASSERT_TRUE(group.Load("One.ui"));
    EXPECT_EQ("Hint", group.getRecords()[0].m_strText);
    _SetCurrentLanguage(before);
}

TEST_F(PlainLayoutTest, ATruncatedPoolKeepsItsWholeRecordsWithALogLine)
{
    Bytes pool;
    // The last length field promises 50 bytes and only 9 follow. Records are counted from 0, so
    // the log line calls it record 3 and reports three strings kept.
    pool.str("").str("first").str("second").i32(50).raw("cut short");
    std::filesystem::create_directories(resources + "/UI");
    testsupport::writeFile(resources + "/UI/UI_utf8str.bin", std::string(pool.data.begin(), pool.data.end()));
    // The reload counts as a success even though the file is cut short, because the whole records
    // before the cut can be used.
    EXPECT_TRUE(_ReloadLocaledUI());
    EXPECT_EQ((std::vector<std::string>{"", "first", "second"}), _GetLocaledUIStrings());
    EXPECT_EQ(1, logCount("UI string pool")) << "with a line naming the file";
    EXPECT_EQ(1, logCount("record 3 runs past the end; 3 strings kept"));
}

TEST_F(LayoutTest, ElementsFromRecords)
{
    Record r;
    r.name = "Box";
    r.x = 10;
    r.y = 20;
    r.w = 40;
    r.h = 30;
    r.align = 8;
    r.radio = 2;
    r.textType = 3;
    r.enlarge = 1;
    const std::vector<uint8_t> bytes = layout({r});
    UIDataGroup group;
    // The given name is not opened as a file. It becomes the name of the root element and appears
    // in log lines.
    ASSERT_TRUE(group.LoadFromMemory("Box.ui", bytes.data(), bytes.size()));
    UI* root = group.createUIBase();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("Box.ui", root->getName());
    // The root's alignment is the layout's flags word, while each element's comes from its own
    // record's code.
    EXPECT_EQ(9, root->getAlign());
    UI* box = root->findUI("Box");
    ASSERT_NE(nullptr, box);
    // The record measures y downward from the top to the element's upper edge, so the lower edge
    // is at 20 + 30 = 50, which is -50 with y upward.
    EXPECT_EQ(eng::Point(10.f, -50.f), box->getPosition()) << "bottom-left corner, y turned upward";
    EXPECT_EQ(40, box->getWidth());
    EXPECT_EQ(30, box->getHeight());
    EXPECT_EQ(eng::Size(40.f, 30.f), box->getContentSize());
    EXPECT_EQ(eng::Point(0.f, 0.f), box->getAnchorPoint());
    // Code 8 is the last row and column: 32 + 4 = 36.
    EXPECT_EQ(36, box->getAlign());
    EXPECT_EQ(2, box->getRadioGroup());
    EXPECT_EQ(3, box->getTextType());
    EXPECT_TRUE(box->isEnlarge());
    EXPECT_EQ(UI_EFFECT_SELECT, box->getUIEffectType());
    EXPECT_FALSE(box->isPlayEffect());
}

TEST_F(LayoutTest, ClassesByElementType)
{
    // The animation view is the game's: it fills the toolkit's registration point as this stand-in does.
    struct AnimationStandIn : UI {};
    UIData::setElementMaker(UI_TYPE_ANIMATION, []() -> UI* { return new AnimationStandIn(); });
    UI* window = UIManager::Instance()->loadUI("Panel.ui", false, 0);
    // The maker is global, so it is removed straight after the load and before the first assertion
    // that could end the test early.
    UIData::setElementMaker(UI_TYPE_ANIMATION, nullptr);
    ASSERT_NE(nullptr, window);
    // dynamic_cast gives null for a null pointer as well, so each of these lines fails both for a
    // missing element and for one of the wrong class.
    EXPECT_NE(nullptr, dynamic_cast<UIText*>(window->findUI("Label")));
    EXPECT_NE(nullptr, dynamic_cast<UIEditNew*>(window->findUI("Edit")));
    EXPECT_NE(nullptr, dynamic_cast<UIScrollView*>(window->findUI("Scroll")));
    EXPECT_NE(nullptr, dynamic_cast<UIDrawable*>(window->findUI("Draw")));
    EXPECT_NE(nullptr, dynamic_cast<UIScroll*>(window->findUI("Pick")));
    EXPECT_NE(nullptr, dynamic_cast<AnimationStandIn*>(window->findUI("Anim")));
    UI* button = window->findUI("Btn");
    EXPECT_EQ(UI_TYPE_BUTTON, button->getType());
    EXPECT_EQ(UI_EFFECT_BUTTON, button->getUIEffectType()) << "Music/button1.spd";
    EXPECT_TRUE(button->isPlayEffect());
    UI* odd = window->findUI("Odd");
    ASSERT_NE(nullptr, odd);
    EXPECT_EQ(99, odd->getType());
    // typeid compares the exact class. A dynamic_cast to UI would also accept any class derived
    // from it.
    EXPECT_EQ(typeid(UI), typeid(*odd)) << "an unknown type makes a plain element";
    EXPECT_EQ(1, logCount("UIData::createUI Odd: unknown element type 99"));
}

TEST_F(LayoutTest, AnEmptyLayoutGivesAWindowWithoutChildren)
{
    UI* window = UIManager::Instance()->loadUI("Empty.ui", false, 0);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(0u, window->getChildrenCount());
    // 18 is 16 + 2, the middle row and centre column. The flags word is applied even though there
    // is no record.
    EXPECT_EQ(18, window->getAlign());
}

TEST_F(LayoutTest, GB2312TextsAreConverted)
{
    Record gbk;
    gbk.name = "G";
    // These bytes are not valid UTF-8: the lead byte cc would need a byte from 80 to bf after it,
    // and e1 is not one. Such a text can thus be told from the UTF-8 one below, which must stay as
    // it is.
    gbk.text = "\xcc\xe1\xca\xbe";  // "提示" in GB2312
    Record ascii;
    ascii.name = "A";
    ascii.text = "plain";
    Record utf8;
    utf8.name = "U";
    utf8.text = "确定";
    const std::vector<uint8_t> bytes = layout({gbk, ascii, utf8});
    UIDataGroup group;
    // No pool here: the fixture pool would turn the texts into entry 0.
    eng::FileUtils::getInstance()->setSearchPaths({resources + "/"});
    // Changing the search paths alone would leave the pool already read in use, so it is reloaded
    // from paths that have none.
    _ReloadLocaledUI();
    ASSERT_TRUE(group.LoadFromMemory("G.ui", bytes.data(), bytes.size()));
    UI* root = group.createUIBase();
    EXPECT_EQ("提示", root->findUI("G")->getText());
    EXPECT_EQ("plain", root->findUI("A")->getText());
    EXPECT_EQ("确定", root->findUI("U")->getText());
}

TEST_F(LayoutTest, TruncatedLayoutFailsAtEveryOffset)
{
    const std::vector<uint8_t> bytes = threeRecords();
    UIDataGroup whole;
    // The complete bytes must load first, so that each failure below is due to the cut alone.
    ASSERT_TRUE(whole.LoadFromMemory("Three.ui", bytes.data(), bytes.size()));
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so that a read past its end is a read outside the buffer.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
        UIDataGroup group;
        // An empty vector's data() may or may not be null, so null is passed explicitly to fix
        // what the case with 0 bytes tests.
        EXPECT_FALSE(group.LoadFromMemory("Three.ui", cut.empty() ? nullptr : cut.data(), cut.size())) << n;
        EXPECT_EQ(0, group.getCount()) << n;
        EXPECT_TRUE(group.getRecords().empty()) << n;
        EXPECT_FALSE(group.getError().empty()) << n;
    }
    // The loop makes one attempt for each length from 0 to size - 1, and each of them must log
    // exactly one line.
    EXPECT_EQ(int(bytes.size()), logCount("UIDataGroup::Load UI/Three.ui:"));
}

TEST_F(LayoutTest, DamagedLayoutsAreRefusedWithAReason)
{
    Record longName;
    // 1024 is one more than the longest string allowed, 1023.
    longName.name = std::string(1024, 'n');
    Record okay;
    // In the cases built by hand the first two numbers are the record count and the flags word,
    // and the next is the length of the first record's name. The third argument of layout() writes
    // a count that differs from the records present. Filler bytes after a bad number make sure
    // that the number is refused for itself and not because the data ends.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"count past the end", layout({okay, okay}, 9, 5), "needs more than"},
        {"count above 10000", layout({okay}, 9, 10001), "outside 0 to 10000"},
        {"negative count", Bytes().i32(-1).i32(9).raw(std::string(60, '\0')).data, "outside 0 to 10000"},
        {"over-long string", layout({longName}), "(0 to 1023 allowed)"},
        {"negative string length", Bytes().i32(1).i32(9).i32(-4).raw(std::string(60, '\0')).data, "of -4 bytes"},
        {"string past the end", Bytes().i32(1).i32(9).i32(100).raw(std::string(50, 'x')).data, "runs past the end"},
    };
    for (const auto& c : cases) {
        // Each case gets a new group, so an error text left by the case before cannot satisfy the
        // check.
        UIDataGroup group;
        EXPECT_FALSE(group.LoadFromMemory("Bad.ui", c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_NE(std::string::npos, group.getError().find(c.reason)) << c.what << ": " << group.getError();
        EXPECT_EQ(0, group.getCount()) << c.what;
    }
    EXPECT_EQ(6, logCount("UIDataGroup::Load UI/Bad.ui:"));
}

TEST_F(LayoutTest, MissingLayoutGivesNoWindow)
{
    UIDataGroup group;
    EXPECT_FALSE(group.Load("Nowhere.ui"));
    EXPECT_EQ(1, logCount("UIDataGroup::Load UI/Nowhere.ui: missing or empty file"));
    // 253 characters is one more than the limit. The name is refused for its length, with a
    // different log line from that of a missing file.
    EXPECT_FALSE(group.Load(std::string(253, 'a')));
    EXPECT_EQ(1, logCount("the name is longer than 252 characters"));
    const size_t children = UIManager::uiRoot()->getChildrenCount();
    EXPECT_EQ(nullptr, UIManager::Instance()->loadUI("Nowhere.ui", true, 0));
    // A failed load must leave no trace: no window under that name in the manager, and no new
    // child of the root.
    EXPECT_EQ(nullptr, UIManager::Instance()->findUI("Nowhere.ui"));
    EXPECT_EQ(children, UIManager::uiRoot()->getChildrenCount());
    UI* host = UI::node();
    EXPECT_EQ(nullptr, host->loadChild("Nowhere.ui"));
}

TEST_F(LayoutTest, LoadChildAddsTheLayoutAsASubtree)
{
    UI* host = element(UIManager::uiRoot(), "Host", 0, 0, 10, 10);
    UI* sub = host->loadChild("Corner.ui");
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(host, sub->getParent());
    EXPECT_EQ("Corner.ui", sub->getName());
    EXPECT_NE(nullptr, sub->findUI("A"));
    // The elements are grandchildren of the host, and findUI called on the host does not reach
    // them. Callers have to search from the returned root.
    EXPECT_EQ(nullptr, host->findUI("A")) << "the layout's elements are the subtree root's children";
}
