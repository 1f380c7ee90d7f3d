// The rich-text markup on its own: the four passes as a table of texts and
// the runs and lines they give, with a data source of known answers; peer
// text escaping; the game's own data source over the real hero, colour and
// item tables.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "UI/UIMarkup.h"
#include "UI/UIText.h"

namespace {

// Answers of known data: hero "Hero" of faction 1 and sex 0 in guild
// "Guild", pet "Pet", items 7 "Sword" (quality 2), 8 "Cap" (quality 9, no
// colour) and 6, named in markup characters by the server (quality 2), equipment 30 "Helm", map 3 "Town", colour ids 4
// and 5 (quality 2), chat emoticons 0 to 40, texts "t<id>".
class KnownData : public MarkupData {
public:
    // Returned by each of the hero, guild, faction, sex and pet getters. They fill their output
    // even when this is false, so a parser that ignores the return value would show "Hero" or
    // "Guild" and fail SubstitutionsNeedTheirData.
    bool hero = true;
    std::string heroNameText = "Hero";
    // Each lookup item() could not answer, as id and key in call order with repeats kept. Tests
    // read it both to see what was asked for and to prove that escaped text asked for nothing.
    std::vector<std::pair<int, std::string>> itemRequests;

    bool heroName(std::string& name) override
    {
        name = heroNameText;
        return hero;
    }
    bool heroGuildName(std::string& name) override
    {
        name = "Guild";
        return hero;
    }
    bool heroFaction(int& faction) override
    {
        faction = 1;
        return hero;
    }
    bool heroSex(int& sex) override
    {
        sex = 0;
        return hero;
    }
    bool fightPetName(std::string& name) override
    {
        name = "Pet";
        return hero;
    }
    // Ids 6, 7 and 8 are answered and leave no trace; any other id is recorded and refused. A test
    // that wants a request must therefore use another id, as 41 and 42 do below.
    bool item(int id, const std::string& key, std::string& name, int& quality) override
    {
        if (id == 7 || id == 8) {
            name = id == 7 ? "Sword" : "Cap";
            quality = id == 7 ? 2 : 9;
            return true;
        }
        if (id == 6) {
            // The name holds a colour tag, an emoticon escape, an item tag and a lone "<" at the
            // end. Parsed as markup it would change colour, add an icon and fail on the cut tag,
            // so showing it unchanged proves that names from data are not read again.
            name = "<C=1,2,3>Axe@12<X=7><";
            quality = 2;
            return true;
        }
        itemRequests.emplace_back(id, key);
        return false;
    }
    // The name is written for any id and only the return value tells whether it counts, so callers
    // must test that and not whether the name is empty. mapName() works the same way.
    bool equipmentName(int id, std::string& name) override
    {
        name = "Helm";
        return id == 30;
    }
    bool mapName(int mapId, std::string& name) override
    {
        name = "Town";
        return mapId == 3;
    }
    // Qualities are shifted by three into the colour table: quality 1 gives id 4 and (10,20,30),
    // quality 2 gives id 5 and (40,50,60). Quality 9 gives id 12, which has no entry, so "Cap"
    // keeps the default white.
    bool qualityColor(int quality, eng::Color3B& color) override { return tableColor(quality + 3, color); }
    // An unknown id returns false and leaves the colour as the caller set it.
    bool tableColor(int id, eng::Color3B& color) override
    {
        if (id == 4)
            color = eng::Color3B{10, 20, 30};
        else if (id == 5)
            color = eng::Color3B{40, 50, 60};
        else
            return false;
        return true;
    }
    std::string text(int id) override { return "t" + std::to_string(id); }
    bool hasChatEmoticon(int number) override { return number >= 0 && number <= 40; }
};

// A parse written as text: lines joined by " | ", runs by " + ", each run
// as its text in brackets, then its colour when not white and its kind,
// id and arguments when it is a link or an icon.
std::string describe(const MarkupLines& lines)
{
    // An empty line writes nothing between the separators, while a run with empty text writes
    // "[]". So " | [] | [abc]" is a line without runs, a line with one empty run, and a line with
    // text. No lines at all and a single line without runs both give "".
    std::ostringstream out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l)
            out << " | ";
        for (size_t r = 0; r < lines[l].size(); ++r) {
            const MarkupRun& run = lines[l][r];
            if (r)
                out << " + ";
            out << "[" << run.text << "]";
            // The casts make the components print as numbers; a byte-sized one streamed as it is
            // would come out as a character.
            if (!(run.color == eng::Color3B{255, 255, 255}))
                out << "(" << int(run.color.r) << "," << int(run.color.g) << "," << int(run.color.b) << ")";
            // The kind is printed as its enum value, so renumbering TextNodeType breaks the
            // expected strings. For plain text runs the id and arguments are left out, and a stale
            // id on such a run would not be noticed here.
            if (run.type != NODE_TEXT)
                out << "{" << int(run.type) << ":" << run.id << ":" << run.args[0] << "," << run.args[1] << ","
                    << run.args[2] << "}";
        }
    }
    return out.str();
}

// One row of the table. The name also becomes part of the test's name, so it has to stay distinct
// after the clean-up done where the suite is instantiated.
struct Case {
    const char* name;
    MarkupLevel level;
    // A std::string because some rows build their text with MarkupEscape or MarkupEscapeChat.
    // Those calls run while globals are being initialised, before main, so the two functions must
    // not depend on anything set up later.
    std::string text;
    // What ParseMarkup returns. Rows with false expect "" because a failed parse must hand out no
    // lines, not even the text before the bad tag.
    bool ok;
    std::string expected;  // describe() of the lines
};

// Several inputs appear at both levels to fix the border between them: "@12" is an icon when
// extended and plain text when basic, and "<N=5>Bob</N>" keeps its text but loses its link when
// basic.
constexpr MarkupLevel B = MarkupLevel::Basic;
constexpr MarkupLevel X = MarkupLevel::Extended;

// Some results are less obvious than their names. "<C=,,5>" gives (5,255,255): empty components
// hold no place, so the 5 lands in red and the rest default to 255. "<C=256,257,-1>" keeps the low
// byte of each, 0, 1 and 255. "<N=5>Bob" stays plain, as a link takes effect only with its closing
// tag. In "<N=5>a<D=1,2,3>b</N>c" the "b" becomes a place that still carries id 5.
const Case kCases[] = {
    // Plain text and colours.
    {"plain", B, "hello world", true, "[hello world]"},
    {"empty", B, "", true, ""},
    {"tags only", X, "<C=1,2,3></C><N=4></N>", true, ""},
    {"colour then white", B, "<C=255,0,0>red</C> rest", true, "[red](255,0,0) + [ rest]"},
    {"nested colours", B, "<C=255,0,0>a<O=4>b</O>c</C>", true, "[a](255,0,0) + [b](10,20,30) + [c](255,0,0)"},
    {"missing components read 255", B, "<C=,,5>x", true, "[x](5,255,255)"},
    {"colour word pushes white", B, "<C=9,9,9><Color>x", true, "[x]"},
    {"components cut to a byte", B, "<C=256,257,-1>x", true, "[x](0,1,255)"},
    {"unknown colour id is white", B, "<O=99>x</O>", true, "[x]"},
    {"surplus closings do nothing", B, "</C></O>a</C>b", true, "[a] + [b]"},
    {"colour numbers with blanks and signs", B, "<C= +12,x7,3z>q", true, "[q](12,0,3)"},
    // Malformed markup.
    {"unclosed tag fails", B, "abc<C=1,2,3", false, ""},
    {"cut at the end fails", X, "abc<", false, ""},
    {"lone greater-than shows", B, "a>b", true, "[a>b]"},
    {"unknown tags show nothing", X, "<Q>x<ZZ>y", true, "[x] + [y]"},
    {"stray less-than inside a tag", B, "<<C=1,2,3>>x", true, "[>x]"},
    {"empty tag", B, "a<>b", true, "[a] + [b]"},
    // Substitutions.
    {"line tags", B, "a<L>b<Line>c", true, "[a] | [b] | [c]"},
    {"matename is removed", B, "a<matename>b", true, "[ab]"},
    {"hero name", B, "hi <playername>!", true, "[hi Hero!]"},
    {"guild name", B, "<guildname>", true, "[Guild]"},
    {"faction and sex", B, "<factionname>/<sex>", true, "[t230/t310]"},
    {"pet name", B, "<petname>", true, "[[Pet]]"},
    {"item in quality colour", B, "<X=7>", true, "[[Sword]](40,50,60)"},
    {"item without quality colour", B, "<X=8>", true, "[[Cap]]"},
    {"an item's name shows as written", X, "<X=6>", true, "[[<C=1,2,3>Axe@12<X=7><]](40,50,60)"},
    {"unknown item shows nothing", B, "a<X=9>b", true, "[a] + [b]"},
    {"equipment in its quality colour", B, "<E=30,1>", true, "[[Helm]](10,20,30)"},
    {"place of a known map", X, "<A=3,10,20>", true,
     "[[](10,20,30) + [Town,10,20](10,20,30){6:0:3,10,20} + []](10,20,30)"},
    {"place is extended only", B, "<A=3,10,20>", true, ""},
    {"substitutions are not substituted again", B, "<playername>", true, "[Hero]"},
    // Links, icons and their closings.
    {"player link", X, "<N=5>Bob</N>!", true, "[Bob]{1:5:0,0,0} + [!]"},
    {"unclosed link ends plain", X, "<N=5>Bob", true, "[Bob]"},
    {"player id runs to the next equals sign", X, "<N=12,3>a</N>", true, "[a]{1:12:0,0,0}"},
    {"item link", X, "<I=77>[Ring]</I>", true, "[[Ring]]{2:77:0,0,0}"},
    {"p-link", X, "<P=9>go</P>", true, "[go]{3:9:0,0,0}"},
    {"voice link and after", X, "<voice=123>5</voice>after", true, "[5]{7:123:0,0,0} + [after]"},
    {"place link keeps the id", X, "<N=5><D=1,2,3>x</D>", true, "[x]{6:5:1,2,3}"},
    {"a place opened inside a player link", X, "<N=5>a<D=1,2,3>b</N>c", true, "[a]{1:5:0,0,0} + [b]{6:5:1,2,3} + [c]"},
    {"icon tag", X, "a<T=12>b", true, "[a] + [12]{4:0:0,0,0} + [b]"},
    {"icon without a name", X, "a<T>b", true, "[a] + [b]"},
    {"links are extended only", B, "<N=5>Bob</N><T=12>", true, "[Bob]"},
    // At-sign escapes.
    {"chat emoticon", X, "@12x", true, "[12]{4:0:0,0,0} + [x]"},
    {"missing emoticon stays", X, "@77", true, "[@77]"},
    {"vip 1 is removed", X, "a@V1b", true, "[ab]"},
    {"vip 3 mark", X, "@V3", true, "[V3]{4:0:0,0,0}"},
    {"game emoticon", X, "@S12z", true, "[S12]{4:0:0,0,0} + [z]"},
    {"game emoticon cut at the end stays", X, "hi@S1", true, "[hi@S1]"},
    {"at sign at the end stays", X, "hi@", true, "[hi@]"},
    {"at sign and one character stay", X, "hi@1", true, "[hi@1]"},
    {"at signs are extended only", B, "@12", true, "[@12]"},
    // Line split.
    {"two leading line feeds", B, "\n\nabc", true, " | [] | [abc]"},
    {"line feed ends a run", B, "ab\n", true, "[ab] | []"},
    {"a colour run across lines", B, "<C=1,2,3>a\nb</C>", true, "[a](1,2,3) | [b](1,2,3)"},
    // Escaped peer text.
    {"escaped markup shows as written", X, MarkupEscape("<C=255,0,0>x</C>@12<X=9>"), true,
     "[<C=255,0,0>x</C>@12<X=9>]"},
    {"escaped lone less-than", B, MarkupEscape("a<b"), true, "[a<b]"},
    {"escaped name inside a link", X, "<N=5>" + MarkupEscape("<I=9>evil") + "</N>", true, "[<I=9>evil]{1:5:0,0,0}"},
    // Peer chat lines keep the links and emoticons the chat input writes.
    {"chat item link stays a link", X, MarkupEscapeChat("see <C=1,2,3><I=7>[Sword]</I></C>!"), true,
     "[see ] + [[Sword]](1,2,3){2:7:0,0,0} + [!]"},
    {"chat place link stays a link", X, MarkupEscapeChat("<O=4><D=3,10,20>[Town,10,20]</D></O>"), true,
     "[[Town,10,20]](10,20,30){6:0:3,10,20}"},
    {"chat link text is escaped", X, MarkupEscapeChat("<C=1,2,3><I=7>[<N=9>x@V3]</I></C>"), true,
     "[[<N=9>x@V3]](1,2,3){2:7:0,0,0}"},
    {"chat emoticons stay", X, MarkupEscapeChat("@12@S14"), true, "[12]{4:0:0,0,0} + [S14]{4:0:0,0,0}"},
    {"chat VIP marks and other tags show as written", X, MarkupEscapeChat("@V3<N=5>x</N><O=4>y</O>"), true,
     "[@V3<N=5>x</N><O=4>y</O>]"},
    {"chat link cut short shows as written", X, MarkupEscapeChat("<C=1,2,3><I=7>[Sword</I></C>"), true,
     "[<C=1,2,3><I=7>[Sword</I></C>]"},
    {"chat link with a bad number shows as written", X, MarkupEscapeChat("<C=1,2><I=7>[a]</I></C>"), true,
     "[<C=1,2><I=7>[a]</I></C>]"},
    {"chat at signs at the end stay plain", X, MarkupEscapeChat("a@S1@"), true, "[a@S1@]"},
    {"literal tag of a four-byte character", B, "a<#1F600>b", true,
     "[a\xF0\x9F\x98\x80"
     "b]"},
    {"literal tag that names no character", B, "a<#D800>b", true, "[ab]"},
};

class MarkupCases : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(MarkupCases, ParsesToTheseRunsAndLines)
{
    const Case& c = GetParam();
    // New for each row, so requests recorded by one case cannot reach another.
    KnownData data;
    MarkupLines lines;
    // EXPECT and not ASSERT, so that a wrong return value still lets the next check print the runs
    // that were produced. The label key has no influence on the expected strings.
    EXPECT_EQ(c.ok, ParseMarkup(c.text, c.level, "UIText,1", data, lines)) << c.text;
    EXPECT_EQ(c.expected, describe(lines)) << c.text;
    // Checked apart from the string because describe() gives "" for one line without runs as well
    // as for no lines.
    if (!c.ok) {
        EXPECT_TRUE(lines.empty()) << "a failed parse leaves nothing";
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique. Every other character turns into an underscore, so "p-link" becomes "p_link", and two
// row names that differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupCases, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(Markup, SubstitutionsNeedTheirData)
{
    KnownData data;
    data.hero = false;
    MarkupLines lines;
    // The tags that could not be replaced reach the later passes as unknown tags, which show
    // nothing but end the run, hence two runs. A replaced tag joins the text around it instead, as
    // in "hi Hero!".
    ASSERT_TRUE(
        ParseMarkup("a<playername><guildname><factionname><sex><petname>b", MarkupLevel::Basic, "", data, lines));
    EXPECT_EQ("[a] + [b]", describe(lines)) << "without a hero the tags stay and show nothing";
    EXPECT_EQ("<playername>", MarkupSubstitute("<playername>", MarkupLevel::Basic, "", data));
}

TEST(Markup, MissingItemsAreRequestedWithTheLabelKey)
{
    KnownData data;
    MarkupLines lines;
    // Item 7 between the two unknown ones shows that known items are not requested and that the
    // requests follow the order of the text. An unknown item does not make the parse fail.
    ASSERT_TRUE(ParseMarkup("<X=41><X=7><X=42>", MarkupLevel::Extended, "UITextEx,17", data, lines));
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{41, "UITextEx,17"}, {42, "UITextEx,17"}}), data.itemRequests);
}

TEST(Markup, EscapedPeerTextAsksForNoItemAndOpensNoTag)
{
    KnownData data;
    // One sample of each thing a peer might send: an item tag, a link, a substitution, a VIP mark
    // and an emoticon. The final "<" would fail the whole parse if it were not escaped.
    const std::string peer = "<X=41><N=1>x</N><playername>@V3@12<";
    MarkupLines lines;
    // Only the peer's part goes through MarkupEscape; escaping the joined string would turn the
    // colour tags into visible text too.
    ASSERT_TRUE(ParseMarkup("<C=1,2,3>" + MarkupEscape(peer) + "</C>", MarkupLevel::Extended, "k", data, lines));
    EXPECT_TRUE(data.itemRequests.empty());
    ASSERT_EQ(1u, lines.size());
    // A single run shows that the escapes do not split the text, however many characters they
    // stand for.
    ASSERT_EQ(1u, lines[0].size());
    EXPECT_EQ(peer, lines[0][0].text);
    EXPECT_EQ((eng::Color3B{1, 2, 3}), lines[0][0].color) << "the surrounding colour still applies";
    EXPECT_EQ(NODE_TEXT, lines[0][0].type);
    EXPECT_EQ("plain name", MarkupEscape("plain name")) << "ordinary names stay as they are";
}

TEST(Markup, TappedLinksAreCheckedAgain)
{
    KnownData data;
    // The arguments of a place are map, x and y; the fourth entry is zero in all of these.
    const int none[4] = {0, 0, 0, 0};
    const int town[4] = {3, 10, 20, 0};
    const int elsewhere[4] = {4, 10, 20, 0};
    const int offMap[4] = {3, -1, 20, 0};
    struct Tap {
        TextNodeType type;
        long long id;
        const int* args;
        bool sound;
    };
    // Text and icons pass with id 0, while players, voices, items and p-links need a positive id.
    // 1LL << 40 does not fit the int that MarkupData::item() takes. Places are judged by their
    // arguments, not their id: KnownData has no map 4, and a negative x is refused.
    const Tap taps[] = {
        {NODE_TEXT, 0, none, true},          {NODE_ICON, 0, none, true},        {NODE_PLAYER, 5, none, true},
        {NODE_PLAYER, 0, none, false},       {NODE_PLAYER, -5, none, false},    {NODE_VOICE, 9, none, true},
        {NODE_VOICE, 0, none, false},        {NODE_ITEM, 7, none, true},        {NODE_ITEM, 0, none, false},
        {NODE_ITEM, 1LL << 40, none, false}, {NODE_PLINK, 2, none, true},       {NODE_PLINK, -2, none, false},
        {NODE_PLACE, 0, town, true},         {NODE_PLACE, 0, elsewhere, false}, {NODE_PLACE, 0, offMap, false},
    };
    for (const Tap& t : taps)
        EXPECT_EQ(t.sound, MarkupLinkIsSound(t.type, t.id, t.args, data)) << t.type << " " << t.id;
}

TEST(Markup, TheHerosOwnNameIsShownAsWritten)
{
    KnownData data;
    // Item 41 is unknown to KnownData, so if the inserted name were parsed again it would show up
    // as a recorded request as well as a red "X".
    data.heroNameText = "<C=255,0,0>X</C><X=41>";
    MarkupLines lines;
    ASSERT_TRUE(ParseMarkup("<playername>", MarkupLevel::Extended, "k", data, lines));
    EXPECT_EQ("[<C=255,0,0>X</C><X=41>]", describe(lines));
    EXPECT_TRUE(data.itemRequests.empty());
}

TEST(Markup, NumbersReadLikeDecimalPrefixes)
{
    // Without leading digits the result is 0, so callers cannot tell "x12" from a real zero.
    // Blanks and one sign may come first, and reading stops at the first character that is no
    // digit.
    EXPECT_EQ(0, MarkupNumber(""));
    EXPECT_EQ(0, MarkupNumber("x12"));
    EXPECT_EQ(12, MarkupNumber("  12abc"));
    EXPECT_EQ(-7, MarkupNumber("-7"));
    EXPECT_EQ(5, MarkupNumber("+5"));
    // Values beyond 64 bits stop at the nearest limit and do not wrap. The lower limit is written
    // as a subtraction because its digits alone do not fit a long long literal.
    EXPECT_EQ(9223372036854775807LL, MarkupNumber("99999999999999999999"));
    EXPECT_EQ(-9223372036854775807LL - 1, MarkupNumber("-99999999999999999999"));
}

TEST(Markup, AddStrItemToStringAppendsAColouredText)
{
    std::string out = "a";
    UIText::addStrItemToString(out, "b", eng::Color3B{1, 2, 3}, false);
    // With true as the last argument the line feed goes before the opening tag, so it separates
    // this text from what is already in the string and does not trail it.
    UIText::addStrItemToString(out, "c", eng::Color3B{4, 5, 6}, true);
    EXPECT_EQ("a<C=1,2,3>b</C>\n<C=4,5,6>c</C>", out);
}

TEST(Markup, CharacterBreakingKeepsWholeCharacters)
{
    // One unit per byte: a piece is never cut inside a character.
    auto bytes = [](const std::string& t) { return float(t.size()); };
    // The literal is split before "b" because a hex escape takes every hex digit that follows, and
    // "\x80b" would be read as one escape.
    const std::string text = "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
                             "b\xF0\x9F\x98";  // a, 中, 😀, b, a cut 😀
    // Even the smallest character measures 1, more than the 0.5 given here, so nothing fits and
    // each character still has to get a piece of its own. The three bytes of the cut character
    // stay together as the last piece and are not dropped.
    const std::vector<TextPiece> pieces = UIBreakByCharacters(text, 0.f, 0.5f, 0.f, bytes);
    std::vector<std::string> texts;
    for (const TextPiece& p : pieces)
        texts.push_back(p.text);
    EXPECT_EQ((std::vector<std::string>{"a", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "b", "\xF0\x9F\x98"}), texts);
    EXPECT_TRUE(pieces[0].lineBreakAfter);
    EXPECT_FALSE(pieces.back().lineBreakAfter) << "the rest of a run ends on the line";
    // The four-byte character, measured at one unit per byte.
    EXPECT_EQ(4.f, pieces[2].width);

    // A Thai vowel never begins a line: the piece grows past the margin.
    const std::string thai = "\xE0\xB8\x81\xE0\xB8\xB1\xE0\xB8\x81";  // ก ั ก
    std::vector<std::string> thaiTexts;
    for (const TextPiece& p : UIBreakByCharacters(thai, 0.f, 0.5f, 0.f, bytes))
        thaiTexts.push_back(p.text);
    // U+0E31 may not start a line, so it stays with the consonant before it in a piece of six
    // bytes, and the next consonant starts a new one.
    EXPECT_EQ((std::vector<std::string>{"\xE0\xB8\x81\xE0\xB8\xB1", "\xE0\xB8\x81"}), thaiTexts);
}

TEST(Markup, ThaiLineStartRule)
{
    // Null and the empty string give opposite answers, so one cannot be passed in place of the
    // other.
    EXPECT_FALSE(IsPexaSpecialCanNewLine(nullptr));
    EXPECT_TRUE(IsPexaSpecialCanNewLine(""));
    EXPECT_TRUE(IsPexaSpecialCanNewLine("a"));
    EXPECT_TRUE(IsPexaSpecialCanNewLine("\xE0\xB8\x81"));   // U+0E01
    // The refused characters are U+0E31 and the ends of two groups, U+0E33 to U+0E3A and U+0E47 to
    // U+0E4E. U+0E32, U+0E3F and U+0E4F are probed because they lie just outside and must stay
    // allowed; a change to a range limit should show up here.
    EXPECT_FALSE(IsPexaSpecialCanNewLine("\xE0\xB8\xB1"));  // U+0E31
    EXPECT_TRUE(IsPexaSpecialCanNewLine("\xE0\xB8\xB2"));   // U+0E32
    EXPECT_FALSE(IsPexaSpecialCanNewLine("\xE0\xB8\xB3"));  // U+0E33
    EXPECT_FALSE(IsPexaSpecialCanNewLine("\xE0\xB8\xBA"));  // U+0E3A
    EXPECT_TRUE(IsPexaSpecialCanNewLine("\xE0\xB8\xBF"));   // U+0E3F
    EXPECT_FALSE(IsPexaSpecialCanNewLine("\xE0\xB9\x87"));  // U+0E47
    EXPECT_FALSE(IsPexaSpecialCanNewLine("\xE0\xB9\x8E"));  // U+0E4E
    EXPECT_TRUE(IsPexaSpecialCanNewLine("\xE0\xB9\x8F"));   // U+0E4F
    EXPECT_TRUE(IsPexaSpecialCanNewLine("\xE0\xB8"));       // a cut character is no mark
}
