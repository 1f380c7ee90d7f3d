// Channel SDK logins: the Java login text in, the login request's fields out,
// read back with the generated readers from what reached the login server.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <map>
#include <string>

#include "PlatformTestSupport.h"
#include "UI/MessageBoxUI.h"
#include "engine/Inflate.h"
#include "platform/services/ChannelLogin.h"
#include "protocol/pk_login.h"

namespace {

using testsupport::SentFrame;

// The request's fields by name (absent fields are not named), then the tail.
template <class M>
std::string describe(const M& m)
{
    std::string out;
    // The space goes in front of every field but the first, so the text can be compared as a
    // whole. An empty value still prints its name, as in "t2=", which tells a field sent empty
    // from a field the request does not have.
    auto add = [&out](const char* name, const std::string& value) {
        out += out.empty() ? "" : " ";
        out += name;
        out += "=";
        out += value;
    };
    // Each of these tests is settled at compile time for M, so one template serves requests with
    // different fields. The order here is fixed, and the expected texts in kCases have to follow
    // it: account, t1 to t4, n, code.
    if constexpr (requires { m.account; })
        add("account", m.account);
    if constexpr (requires { m.token1; })
        add("t1", m.token1);
    if constexpr (requires { m.token2; })
        add("t2", m.token2);
    if constexpr (requires { m.token3; })
        add("t3", m.token3);
    if constexpr (requires { m.token4; })
        add("t4", m.token4);
    if constexpr (requires { m.number; })
        add("n", std::to_string(m.number));
    // The code and the four tail values are read without a test, so a message type that lacks one
    // of them does not compile here.
    add("code", std::to_string(m.code));
    add("tail", std::to_string(m.tail1) + "," + std::to_string(m.appVersion) + "," + std::to_string(m.tail3) + "," +
                    std::to_string(m.tail4));
    return out;
}

// Hides the message type: M is deduced from the generated reader's signature, and the result has
// the same function type for every request, which lets one map hold them.
template <class M>
std::function<std::string(const std::string&)> reader(bool (*read)(pk::Reader&, M&))
{
    return [read](const std::string& body) {
        M m;
        // A body that does not decode gives a text no expected row contains, so the failure shows
        // up in the caller's comparison instead of needing a check of its own.
        return testsupport::decode(body, read, m) ? describe(m) : std::string("<not read whole>");
    };
}

// The generated reader of every channel request, by id.
const std::map<int, std::function<std::string(const std::string&)>>& readers()
{
    using namespace pk;
    // Built once, at the first call. The tests look ids up with at(), so an id without an entry
    // throws instead of quietly adding an empty function.
    static const std::map<int, std::function<std::string(const std::string&)>> table = {
        {505, reader(ReadU2LS_Login_Zyq)},      {511, reader(ReadU2LS_Login_Orvik)},
        {513, reader(ReadU2LS_Login_Fenlo)},    {515, reader(ReadU2LS_Login_Tesma)},
        {519, reader(ReadU2LS_Login_Brunn)},    {520, reader(ReadU2LS_Login_KELTO)},
        {522, reader(ReadU2LS_Login_Halcor)},   {523, reader(ReadU2LS_Login_Nuvet)},
        {525, reader(ReadU2LS_Login_VORN)},     {526, reader(ReadU2LS_Login_Pimbra)},
        {527, reader(ReadU2LS_Login_Sorvil)},   {528, reader(ReadU2LS_Login_Trandel)},
        {529, reader(ReadU2LS_Login_Wexmor)},   {530, reader(ReadU2LS_Login_Brolwick)},
        {531, reader(ReadU2LS_Login_Culdro)},   {532, reader(ReadU2LS_Login_Farnet)},
        {533, reader(ReadU2LS_Login_Gostrel)},  {534, reader(ReadU2LS_Login_Ambrik)},
        {535, reader(ReadU2LS_Login_Ostrevel)}, {536, reader(ReadU2LS_Login_Plindor)},
        {537, reader(ReadU2LS_Login_Korea)},    {538, reader(ReadU2LS_Login_Brasko)},
        {539, reader(ReadU2LS_Login_Rumbeck)},  {540, reader(ReadU2LS_Login_Saldoma)},
        {542, reader(ReadU2LS_Login_Umbrose)},  {543, reader(ReadU2LS_Login_Velisk)},
        {545, reader(ReadU2LS_Login_Elbrond)},  {546, reader(ReadU2LS_Login_Ferrocq)},
        {547, reader(ReadU2LS_Login_Glimmick)}, {548, reader(ReadU2LS_Login_Pondrel)},
        {552, reader(ReadU2LS_Login_Drovask)},  {553, reader(ReadU2LS_Login_Mabbot)},
        {557, reader(ReadU2LS_Login_Lustrab)},  {561, reader(ReadU2LS_Login_Drovask_Pexa)},
        {562, reader(ReadU2LS_Login_Zandro)},   {564, reader(ReadU2LS_Login_Tobrek)},
        {566, reader(ReadU2LS_Login_Facebook)},
    };
    return table;
}

// One row of the table: platform and text go in, the other columns are what must come out. A row
// with id 0 is compared only for the missing frame and the box; its last three columns are not
// looked at.
struct LoginCase {
    int platform;
    const char* text;
    int id;  // 0: nothing is sent and the refusal box shows
    // As describe() writes them, up to and including the code; withTail() adds the rest.
    const char* fields;
    // This can differ from the account in the request: platform 20 sends p0 as the account but
    // records p1, and so does platform 2111.
    const char* account;  // the account name recorded on the root scene
    // In the rows that send a request this is the same number as the code field, also where the
    // text picks it: platform 18 gives 133 for a last piece of 1 and 191 for a last piece of 2.
    int operation;        // the operation platform recorded
};

// The tail1, appVersion, tail3 and tail4 values in the form describe() prints them; the requests
// compared through withTail() all end with these four.
const char* const kTail = "tail=1,0,1,1";

// Turns "account=b t1=a n=0 code=108" into "account=b t1=a n=0 code=108 tail=1,0,1,1".
std::string withTail(const char* fields) { return std::string(fields) + " " + kTail; }

// Pieces are named after their place: "p0,p1,p2,...".
const LoginCase kCases[] = {
    {1, "u,t", 511, "account=u,t t1=u,t code=111", "u,t", 111},
    {2, "a,b", 505, "account=b t1=a n=0 code=108", "b", 108},
    {2, "a,,c", 505, "account=c t1=a n=0 code=108", "c", 108},
    {2, "a,42,c", 505, "account=c t1=a n=42 code=108", "c", 108},
    {37, "a,-7x,c", 505, "account=c t1=a n=-7 code=108", "c", 108},
    {2553, "a,99999999999,c", 505, "account=c t1=a n=2147483647 code=108", "c", 108},
    {3, "u,t", 513, "account=u,t t1=u,t code=110", "u,t", 110},
    {4, "p0,p1,p2", 515, "account=p0 t1=p2 t2=p1 code=109", "p0", 109},
    {5, "p0,p1,p2,p3", 519, "account=p0 t1=p1 t2=p2 t3=p3 code=113", "p0", 113},
    {6, "p0,p1,p2", 520, "account=p0 t1=p1 t2=p2 code=116", "p0", 116},
    {8, "p0,p1,p2", 522, "account=p0 t1=p1 t2=p2 code=119", "p0", 119},
    {9, "p0,p1,p2", 523, "account=p0 t1=p1 t2=p2 code=124", "p0", 124},
    {11, "p0,p1,p2,p3,p4", 525, "account=p0 t1=p1 t2=p3 t3=p4 t4=p2 code=121", "p0", 121},
    {12, "p0,p1,p2,p3", 527, "account=p0 t1=p1 t2=p2 t3=p3 code=125", "p0", 125},
    {13, "a,,c", 526, "account=a t1=c t2= code=122", "a", 122},
    {14, "p0,p1,p2,p3", 528, "account=p0 t1=p1 t2=p2 t3=p3 code=129", "p0", 129},
    {15, "p0,12,p2", 529, "account=p2 t1=p0 n=12 code=136", "p2", 136},
    {16, "p0,12,p2", 531, "account=p2 t1=p0 n=12 code=127", "p2", 127},
    {17, "p0,12,p2,p3", 532, "account=p0 t1=p2 t2=p0 n=12 code=137", "p0", 137},
    {18, "p0,12,p2,1", 533, "account=p2 t1=p0 n=12 code=133", "p2", 133},
    {18, "p0,12,p2,2", 533, "account=p2 t1=p0 n=0 code=191", "p2", 191},
    {19, "p0,p1,p2", 534, "account=p0 t1=p1 t2=p2 code=141", "p0", 141},
    {20, "p0,p1", 535, "account=p0 code=134", "p1", 134},
    {21, "p0,p1,77,p3", 536, "account=p0 t1=p1 t2=p3 n=77 code=140", "p0", 140},
    {22, "p0,12,p2", 538, "account=p2 t1=p0 n=12 code=130", "p2", 130},
    {23, "p0,p1", 539, "account=p0 t1=p1 code=142", "p0", 142},
    {24, "p0,p1", 540, "account=p0 t1=p1 code=139", "p0", 139},
    {27, "p0,p1", 542, "account=p0 t1=p0 t2=p1 code=152", "p0", 152},
    {28, "p0,p1,p2,p3,9876543210123", 543, "account=p0 t1=p1 t2=p2 t3=p3 n=9876543210123 code=143", "p0", 143},
    {29, "p0,12,p2", 505, "account=p2 t1=p0 n=12 code=108", "p2", 108},
    {30, "p0,p1,p2", 545, "account=p0 t1=p1 t2=p2 code=155", "p0", 155},
    {31, "p0,p1,p2,p3", 546, "account=p0 t1=p1 t2=p2 t3=p3 code=156", "p0", 156},
    {32, "p0,12,p2", 547, "account=p2 t1=p0 n=12 code=153", "p2", 153},
    {33, "uid,x_token", 548, "account=uid,x t1=token code=158", "uid,x", 158},
    {34, "p0,p1,p2,p3", 553, "account=p0 t1=p1 t2=p3 t3=p2 code=161", "p0", 161},
    {35, "p0,p1", 557, "account=p0 t1=p0 t2=p1 code=157", "p0", 157},
    {337, "p0,p1,p2,p3", 530, "account=p0 t1=p3 t2=p2 t3=p1 code=114", "p0", 114},
    {3370, "p0,p1,p2,p3", 530, "account=p0 t1=p3 t2=p2 t3=p1 code=118", "p0", 118},
    {3371, "p0,,p2", 530, "account=p0 t1=p2 t2= t3= code=118", "p0", 118},
    {338, "p0,p1,9876543210123", 537, "account=p0 t1=p1 t2=p0 n=9876543210123 code=107", "p0", 107},
    {339, "p0,p1,5", 537, "account=p0 t1=p1 t2=p0 n=5 code=117", "p0", 117},
    {340, "p0,p1,5", 537, "account=p0 t1=p1 t2=p0 n=5 code=154", "p0", 154},
    {1761, "p0,p1,5", 537, "account=p0 t1=p1 t2=p0 n=5 code=176", "p0", 176},
    {1771, "p0,p1,5", 537, "account=p0 t1=p1 t2=p0 n=5 code=177", "p0", 177},
    {3553, "a,,c", 0, "", "", 108},  // the token cut moves c forward: the account is empty
    {1641, "p0,p1,p2", 552, "account=p0 t1=p2 t2=p1 code=188", "p0", 188},
    {1751, "p0,p1,p2", 552, "account=p0 t1=p2 t2=p1 code=175", "p0", 175},
    {1752, "p0,p1,p2", 552, "account=p0 t1=p2 t2=p1 code=175", "p0", 175},
    {1871, "p0,12,p2", 505, "account=p2 t1=p0 n=12 code=187", "p2", 187},
    {1811, "p0,p1,p2", 561, "account=p1 t1=p0 t2=p2 code=181", "p1", 181},
    {1881, "p0,p1,p2", 552, "account=p1 t1=p0 t2=p2 code=188", "p1", 188},
    {1851, "p0,p1,p2,p3", 562, "account=p0 t1=p1 t2=p2 t3=p3 code=185", "p0", 185},
    {1901, "p0,p1,p2", 564, "account=p0 t1=p1 t2=p2 code=190", "p0", 190},
    {2111, "p0,p1,p2", 566, "account=p0 t1=p1 t2=p2 code=211", "p1", 211},
};

// Gives these tests their suite name; the scene and sent() used below come from the base fixture.
class ChannelLoginTest : public testsupport::ConnectedFixture {};

// All rows run on one connection and one scene, so a row must not leave anything behind that the
// next one counts. The check of exactly one frame per row relies on sent() handing over only what
// arrived since the call before it.
TEST_F(ChannelLoginTest, EachPlatformCutsTheTextIntoItsRequest)
{
    for (const LoginCase& c : kCases) {
        SCOPED_TRACE("platform " + std::to_string(c.platform) + " text '" + c.text + "'");
        // The row with id 0 leaves a box open, and the row after it expects none.
        MessageBoxUI::deleteAllBox();
        ChannelLogin::startGameForPlatform(c.platform, c.text);
        const std::vector<SentFrame> frames = sent();
        // The refused row ends here, because there is no frame to index below.
        if (c.id == 0) {
            EXPECT_TRUE(frames.empty());
            EXPECT_EQ(MessageBoxUI::getBoxes().size(), 1u);
            continue;
        }
        // An ASSERT, since frames[0] must exist for the next lines. It leaves the whole test, so
        // the rows after a failing one are not run.
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].id, c.id);
        EXPECT_EQ(readers().at(c.id)(frames[0].body), withTail(c.fields));
        EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
        EXPECT_EQ(scene->getAccountName(), c.account);
        EXPECT_EQ(scene->getOperationPlatform(), c.operation);
    }
}

// Two platforms with different side records: 338 stores its first piece as the account ID, while 6
// stores its second piece as the channel UID and leaves the account ID alone.
TEST_F(ChannelLoginTest, RecordsTheAccountIdAndChannelUidWhereTheChannelHasThem)
{
    ChannelLogin::startGameForPlatform(338, "kor,tok,5");
    EXPECT_EQ(scene->getAccountID(), "kor");
    // Without this the "kor" of the first login would still be there, and the empty account ID
    // expected below could not show that platform 6 writes none.
    scene->setAccountID("");
    ChannelLogin::startGameForPlatform(6, "acc,uid-6,x");
    EXPECT_EQ(scene->getKeltoMoUID(), "uid-6");
    EXPECT_EQ(scene->getAccountID(), "");
    // The frames were not fetched in between, so both logins are counted together here.
    EXPECT_EQ(sent().size(), 2u);
}

// Calls the login directly instead of through the platform switch. With platform 1881 set, the
// switch would send request 552 with code 188; the direct call must still send 505 with code 213.
TEST_F(ChannelLoginTest, MakerPlatformLoginUsesCode213OnAnyPlatform)
{
    scene->setPlatformID(1881);
    ChannelLogin::startGameZyq("tok,31,acc");
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].id, 505);
    // The pieces are token, number, account, the same order as in the platform 2 rows; only the
    // code differs.
    EXPECT_EQ(readers().at(505)(frames[0].body), withTail("account=acc t1=tok n=31 code=213"));
    EXPECT_EQ(scene->getAccountName(), "acc");
    EXPECT_EQ(scene->getAccountID(), "acc");
    EXPECT_EQ(scene->getOperationPlatform(), 213);
}

// A refusal has two halves that are both checked: no frame goes out, and exactly one box appears.
TEST_F(ChannelLoginTest, RefusedTextsSendNothingAndShowTheBox)
{
    struct Refused {
        int platform;
        // A std::string and not a plain pointer, because two rows build texts of 40000 characters.
        std::string text;
    };
    const Refused refused[] = {
        {2, ""},         // empty text
        {13, ""},        // token cut of nothing
        {13, ",,,"},     // separators only
        {2, "a,b,c,d"},  // more pieces than the fixed cut holds
        {337, "a,b,c,d,e"},
        {18, "p0,12,p2,3"},  // neither login kind
        {18, "p0,12,p2"},
        {1, std::string(40000, 'x')},  // longer than a string field carries
        {13, "a," + std::string(40000, 'y')},
        {1651, ""},
    };
    for (const Refused& r : refused) {
        // Names the length and not the text, which would flood the output for the long rows.
        SCOPED_TRACE("platform " + std::to_string(r.platform) + " text of " + std::to_string(r.text.size()));
        // The box of the previous row would otherwise be counted with this one.
        MessageBoxUI::deleteAllBox();
        ChannelLogin::startGameForPlatform(r.platform, r.text);
        EXPECT_TRUE(sent(20).empty());
        ASSERT_EQ(MessageBoxUI::getBoxes().size(), 1u);
    }
}

// The counterpart of the 40000-character rows above: on the same platform 13 a token of 5000
// characters must pass and arrive uncut.
TEST_F(ChannelLoginTest, LongTextsThatFitAreSentWhole)
{
    const std::string token(5000, 't');
    ChannelLogin::startGameForPlatform(13, "acc," + token + ",z");
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    // withTail() takes a plain pointer into a temporary string. That holds because the temporary
    // lives to the end of the full expression and withTail() copies the characters into its
    // result.
    EXPECT_EQ(readers().at(526)(frames[0].body), withTail(("account=acc t1=" + token + " t2=z code=122").c_str()));
}

// A platform without a builder is not a refusal: nothing is sent, but no box is shown either,
// unlike the texts in the test above.
TEST_F(ChannelLoginTest, PlatformsWithoutBuilderSendNothing)
{
    for (int platform : {7, 10, 25, 26, 36, 0, 99999}) {
        EXPECT_FALSE(ChannelLogin::hasBuilder(platform));
        ChannelLogin::startGameForPlatform(platform, "a,b,c");
    }
    // Checked once after the loop, so one stray frame or box from any of the platforms fails the
    // test.
    EXPECT_TRUE(sent(20).empty());
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
}

// The length 7 is given because a string built from the bare literal would itself stop at the zero
// byte, and the test would then pass without reaching the cut it is about.
TEST_F(ChannelLoginTest, TextEndsAtItsFirstZeroByte)
{
    ChannelLogin::startGameForPlatform(1, std::string("abc\0def", 7));
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    // Platform 1 uses the whole text for both the account and the token, so both must end at
    // "abc".
    EXPECT_EQ(readers().at(511)(frames[0].body), withTail("account=abc t1=abc code=111"));
}

// Unpacks one field into at most 1024 bytes, far more than the short pieces here need. A failure
// becomes a text that equals none of the expected pieces.
std::string inflate(const std::string& packed)
{
    std::vector<std::uint8_t> out;
    if (eng::inflateCapped(packed.data(), packed.size(), out, 1024) != Z_OK)
        return "<not zlib>";
    return std::string(out.begin(), out.end());
}

// Request 559 is read directly and not through readers(), since three of its fields hold
// compressed bytes that describe() would print as they are.
TEST_F(ChannelLoginTest, PelmoLoginCompressesThreePiecesOfFour)
{
    ChannelLogin::startGameForPlatform(1651, "user-0,token-1,plain-2,key-3");
    const std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].id, 559);
    pk::U2LS_Login_PeLmo m;
    ASSERT_TRUE(testsupport::decode(frames[0].body, pk::ReadU2LS_Login_PeLmo, m));
    EXPECT_EQ(inflate(m.account), "user-0");
    EXPECT_EQ(inflate(m.token1), "token-1");
    // The last two pieces change places: the fourth goes compressed into token2, and the third
    // goes plain into token3.
    EXPECT_EQ(inflate(m.token2), "key-3");
    EXPECT_EQ(m.token3, "plain-2");
    EXPECT_EQ(m.code, 165);
    // The account name is the plain second piece, not its compressed bytes.
    EXPECT_EQ(scene->getAccountName(), "token-1");
}

// The last piece always lands in the last slot and the others fill up from the front. With three
// slots "a,b" gives a, empty, b, and "only" gives empty, empty, only. The platform 3371 row shows
// the same with four slots: "p0,,p2" leaves the two middle ones empty.
TEST(ChannelLoginCuts, FixedCutKeepsEmptySlotsAndPutsTheLastPieceLast)
{
    std::vector<std::string> p;
    ASSERT_TRUE(ChannelLogin::cutFixed("a,b", 3, p));
    EXPECT_EQ(p, (std::vector<std::string>{"a", "", "b"}));
    // The same vector is passed again, so the cut has to replace its old contents and not append
    // to them.
    ASSERT_TRUE(ChannelLogin::cutFixed("a,,c", 3, p));
    EXPECT_EQ(p, (std::vector<std::string>{"a", "", "c"}));
    ASSERT_TRUE(ChannelLogin::cutFixed("only", 3, p));
    EXPECT_EQ(p, (std::vector<std::string>{"", "", "only"}));
    ASSERT_TRUE(ChannelLogin::cutFixed("", 4, p));
    EXPECT_EQ(p, (std::vector<std::string>(4)));
    // Too many pieces are refused and not shortened; what p holds afterwards is not checked.
    EXPECT_FALSE(ChannelLogin::cutFixed("a,b,c,d", 3, p));
}

// Here runs of separators count as one, the result is filled up with empty strings to the asked
// count, and surplus pieces are dropped without a refusal. So "a,,c" gives a, c, empty, where the
// fixed cut gives a, empty, c.
TEST(ChannelLoginCuts, TokenCutDropsEmptyPiecesAndExtraTokens)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(ChannelLogin::cutTokens("a,,c", 3), (V{"a", "c", ""}));
    EXPECT_EQ(ChannelLogin::cutTokens(",,a,b,", 3), (V{"a", "b", ""}));
    EXPECT_EQ(ChannelLogin::cutTokens("a,b,c,d", 2), (V{"a", "b"}));
    // With another separator the comma is an ordinary character, which the platform 33 login needs
    // to keep "uid,x" in one piece.
    EXPECT_EQ(ChannelLogin::cutTokens("uid,x_token", 2, '_'), (V{"uid,x", "token"}));
    EXPECT_EQ(ChannelLogin::cutTokens("", 2), (V{"", ""}));
}

// Reading skips a leading space, takes a sign and digits, and stops at the first other character;
// no digits give 0. Values out of range stop at the nearest limit, so 2147483648 becomes
// 2147483647 in 32 bits but stays whole in 64.
TEST(ChannelLoginCuts, LeadingNumbers)
{
    struct Case {
        const char* text;
        long long n32;
        long long n64;
    };
    // The lowest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
    // a long long literal.
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"42abc", 42, 42},
        {" -17", -17, -17},
        {"+5", 5, 5},
        {"2147483648", 2147483647, 2147483648LL},
        {"-2147483649", -2147483648LL, -2147483649LL},
        {"99999999999999999999", 2147483647, 9223372036854775807LL},
        {"-99999999999999999999", -2147483648LL, -9223372036854775807LL - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelLogin::leadingNumber32(c.text), c.n32) << c.text;
        EXPECT_EQ(ChannelLogin::leadingNumber64(c.text), c.n64) << c.text;
    }
}

}  // namespace
