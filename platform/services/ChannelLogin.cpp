/*
 * Turns the text a login SDK returns into the login request of the build's channel. startGame
 * picks a builder by the scene's platform id; the builder cuts the text into pieces and places
 * them in a packet with that channel's code. Packets then pass through finish, which records the
 * account on the scene, refuses what cannot be sent, sends and opens the waiting window; the
 * compressed login does these steps itself. The piece order differs between channels, so the index
 * lists in the table are part of each channel's format. startGameZyq skips the table and uses one
 * fixed layout.
 */
#include "platform/services/ChannelLogin.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>

#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "protocol/CompressedLogin.h"
#include "protocol/pk_login.h"

namespace ChannelLogin {

namespace {

using Pieces = std::vector<std::string>;

// What a builder records on the root scene besides the account name.
struct Records {
    // Makes finish store the account name as the scene's account id as well; the korea builders
    // and startGameZyq ask for this.
    bool accountId = false;
    bool channelUid = false;  // the channel account id the server list shows
};

// Every channel request ends with (or holds near its end) these four values.
template <class M>
void fillTail(M& m)
{
    // Works on any packet type that has these four members, so it must run before finish measures
    // and sends the packet.
    m.tail1 = 1;
    m.appVersion = localAppVersionNumber();
    m.tail3 = 1;
    m.tail4 = 1;
}

// The same box serves each refusal, so only the log tells the causes apart; an empty account is
// refused without a log line.
void showRefusal() { MessageBoxUI::UIMessageBox(CText::Instance()->GetText(36), CText::Instance()->GetText(130), 1); }

// Records the account, then sends the request unless its account is empty or
// it does not fit the send buffer.
template <class M>
void finish(const M& m, std::size_t (*size)(const M&), const char* name, const std::string& account,
            const std::string& accountName, const Pieces& pieces, Records records)
{
    // The scene is updated before the checks below, so a refused login still leaves its account
    // name and platform code there. The name is passed apart from the account because ids 20 and
    // 2111 record the second piece while sending the first as the account.
    if (GameScene* scene = GameScene::GetScene()) {
        scene->setAccountName(accountName);
        if (records.accountId)
            scene->setAccountID(accountName);
        scene->setOperationPlatform(m.code);
        // The uid is the second piece of the cut, or empty when the cut gave fewer than two.
        if (records.channelUid)
            scene->setKeltoMoUID(pieces.size() > 1 ? pieces[1] : std::string());
    }
    if (account.empty()) {
        showRefusal();
        return;
    }
    // The measured size covers the packet without its frame head, so the head's bytes are taken
    // off the buffer first; a packet that fills the rest exactly is still sent.
    if (size(m) > pk::kSendBufferSize - pk::kFrameHead) {
        Log::GetInstance()->error_out("%s refused: the login text does not fit the request", name);
        showRefusal();
        return;
    }
    m.Send();
    // Opened only after the send, so a refusal does not leave the player behind a waiting window.
    CWaitingUI::instance()->Open();
}

// Pieces of a cut; false after the refusal box when the text has more pieces
// than a fixed cut has slots.
bool fixed(const std::string& text, std::size_t slots, Pieces& pieces)
{
    // On failure cutFixed leaves pieces empty, so callers have to return without indexing it.
    if (cutFixed(text, slots, pieces))
        return true;
    Log::GetInstance()->error_out("channel login refused: more than %zu pieces in the login text", slots);
    showRefusal();
    return false;
}

// ---- the requests, by layout ---------------------------------------------------------------

// string account; int16 code; int64 number; string token1 (the "Zyq" layout and its kin).
template <class M>
void accountNumberToken(const std::string& account, short code, long long number, const std::string& token,
                        std::size_t (*size)(const M&), const char* name, const Pieces& p, Records r = {})
{
    M m;
    m.account = account;
    m.code = code;
    m.number = number;
    m.token1 = token;
    fillTail(m);
    finish(m, size, name, m.account, m.account, p, r);
}

// string account; int16 code; string token1 [; string token2 [; string token3]].
template <class M>
void accountTokens(const std::string& account, short code, const Pieces& tokens, std::size_t (*size)(const M&),
                   const char* name, const Pieces& p, Records r = {})
{
    M m;
    m.account = account;
    m.code = code;
    // The requires tests drop the assignment for packet types without that member, so one template
    // serves layouts with different numbers of strings. A token missing from the list is sent as
    // an empty string.
    if constexpr (requires { m.token1; })
        m.token1 = tokens.size() > 0 ? tokens[0] : std::string();
    if constexpr (requires { m.token2; })
        m.token2 = tokens.size() > 1 ? tokens[1] : std::string();
    if constexpr (requires { m.token3; })
        m.token3 = tokens.size() > 2 ? tokens[2] : std::string();
    if constexpr (requires { m.token4; })
        m.token4 = tokens.size() > 3 ? tokens[3] : std::string();
    fillTail(m);
    finish(m, size, name, m.account, m.account, p, r);
}

// Expands to two arguments, the packet's size function and its name for the log. The name is
// pasted onto SizeOf, so it must be given without the pk:: prefix.
#define QV_LOGIN(M) pk::SizeOf##M, #M

// Platform ids 2, 37 and 2553 and the maker platform: fixed cut of three.
void zyqFixed(const std::string& text, short code, Records r = {})
{
    // The account comes last: "tok,42,bob" sends account bob, number 42 and token tok. A fourth
    // piece is refused instead of being ignored.
    Pieces p;
    if (!fixed(text, 3, p))
        return;
    accountNumberToken<pk::U2LS_Login_Zyq>(p[2], code, leadingNumber32(p[1]), p[0], QV_LOGIN(U2LS_Login_Zyq), p, r);
}

// string P2; code; int64 P1 (32); string P0 after a token cut of three.
template <class M>
void numberTokenCut(const std::string& text, short code, std::size_t (*size)(const M&), const char* name)
{
    // cutTokens returns exactly three entries, padded with empty strings, so the indexes hold for
    // short text. Empty pieces are skipped, so a missing number moves the account into slot 1,
    // leaves p[2] empty and ends in a refusal.
    const Pieces p = cutTokens(text, 3);
    accountNumberToken<M>(p[2], code, leadingNumber32(p[1]), p[0], size, name, p);
}

// string P0; code; then the given pieces as the further strings.
template <class M>
void tokensCut(const std::string& text, std::size_t slots, short code, std::initializer_list<int> order,
               std::size_t (*size)(const M&), const char* name, Records r = {})
{
    const Pieces p = cutTokens(text, slots);
    Pieces tokens;
    // Each index in order has to be below slots, since nothing checks it here. The list position
    // decides the field: {1, 3, 4, 2} puts piece 3 into token2 and piece 2 into token4.
    for (int i : order)
        tokens.push_back(p[static_cast<std::size_t>(i)]);
    accountTokens<M>(p[0], code, tokens, size, name, p, r);
}

// string P0; code; string P1; string P2 after a fixed cut of three.
template <class M>
void fixedThree(const std::string& text, short code, std::size_t (*size)(const M&), const char* name, Records r = {})
{
    Pieces p;
    if (fixed(text, 3, p))
        accountTokens<M>(p[0], code, {p[1], p[2]}, size, name, p, r);
}

// Platform id 1: the whole text in both strings.
template <class M>
void wholeText(const std::string& text, short code, std::size_t (*size)(const M&), const char* name)
{
    // Separators in the text are kept, because this path makes no cut.
    accountTokens<M>(text, code, {text}, size, name, {text});
}

// Platform ids 338, 339, 340, 1761 and 1771.
void korea(const std::string& text, short code)
{
    const Pieces p = cutTokens(text, 3);
    pk::U2LS_Login_Korea m;
    m.account = p[0];
    m.code = code;
    // The number is the third piece, read with the 64-bit range, and the account is repeated as
    // the second token.
    m.number = leadingNumber64(p[2]);
    m.token1 = p[1];
    m.token2 = p[0];
    fillTail(m);
    finish(m, QV_LOGIN(U2LS_Login_Korea), m.account, m.account, p, Records{true, false});
}

// Platform ids 337, 3370 and 3371: fixed cut of four, P0; code; P3; P2; P1.
void brolwick(const std::string& text, short code)
{
    Pieces p;
    if (fixed(text, 4, p))
        accountTokens<pk::U2LS_Login_Brolwick>(p[0], code, {p[3], p[2], p[1]}, QV_LOGIN(U2LS_Login_Brolwick), p);
}

// Platform id 1651: three of the strings carry zlib-compressed pieces, so the
// frame is built by hand.
void pelmo(const std::string& text)
{
    const Pieces p = cutTokens(text, 4);
    // This path does not use finish, so it makes its own empty-account check.
    if (p[0].empty()) {
        showRefusal();
        return;
    }
    // The scene's account name is set only after a successful send, unlike in finish, where it is
    // set before the checks.
    if (!pk::CompressedLogin::Send(p[0], p[1], p[2], p[3], localAppVersionNumber())) {
        showRefusal();
        return;
    }
    // The SDK's login-success handler sets the account name again.
    if (GameScene* scene = GameScene::GetScene())
        scene->setAccountName(p[1]);
    CWaitingUI::instance()->Open();
}

using Builder = std::function<void(const std::string&)>;

// Only chooses the function and runs nothing, so hasBuilder can ask about an id without side
// effects. An unknown id gives an empty function.
Builder builderFor(int platformId)
{
    using namespace pk;
    switch (platformId) {
    case 1: return [](const std::string& t) { wholeText<U2LS_Login_Orvik>(t, 111, QV_LOGIN(U2LS_Login_Orvik)); };
    case 2:
    case 37:
    case 2553: return [](const std::string& t) { zyqFixed(t, 108); };
    case 3: return [](const std::string& t) { wholeText<U2LS_Login_Fenlo>(t, 110, QV_LOGIN(U2LS_Login_Fenlo)); };
    // The last two pieces are swapped on the way into the tokens: "a,b,c" sends account a, token1
    // c and token2 b.
    case 4:
        return [](const std::string& t) {
            Pieces p;
            if (fixed(t, 3, p))
                accountTokens<U2LS_Login_Tesma>(p[0], 109, {p[2], p[1]}, QV_LOGIN(U2LS_Login_Tesma), p);
        };
    case 5:
        return [](const std::string& t) {
            Pieces p;
            if (fixed(t, 4, p))
                accountTokens<U2LS_Login_Brunn>(p[0], 113, {p[1], p[2], p[3]}, QV_LOGIN(U2LS_Login_Brunn), p);
        };
    // The second flag makes finish store piece 1 as the channel uid; ids 8 and 9 do the same.
    case 6:
        return [](const std::string& t) {
            fixedThree<U2LS_Login_KELTO>(t, 116, QV_LOGIN(U2LS_Login_KELTO), {false, true});
        };
    case 8:
        return [](const std::string& t) {
            fixedThree<U2LS_Login_Halcor>(t, 119, QV_LOGIN(U2LS_Login_Halcor), {false, true});
        };
    case 9:
        return [](const std::string& t) {
            fixedThree<U2LS_Login_Nuvet>(t, 124, QV_LOGIN(U2LS_Login_Nuvet), {false, true});
        };
    case 11:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_VORN>(t, 5, 121, {1, 3, 4, 2}, QV_LOGIN(U2LS_Login_VORN));
        };
    case 12:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 4);
            U2LS_Login_Sorvil m;
            m.account = p[0];
            m.token1 = p[1];
            m.code = 125;
            m.token2 = p[2];
            m.token3 = p[3];
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Sorvil), m.account, m.account, p, {});
        };
    case 13:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Pimbra>(t, 3, 122, {1, 2}, QV_LOGIN(U2LS_Login_Pimbra));
        };
    case 14:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Trandel>(t, 4, 129, {1, 2, 3}, QV_LOGIN(U2LS_Login_Trandel));
        };
    case 15:
        return [](const std::string& t) { numberTokenCut<U2LS_Login_Wexmor>(t, 136, QV_LOGIN(U2LS_Login_Wexmor)); };
    case 16:
        return [](const std::string& t) { numberTokenCut<U2LS_Login_Culdro>(t, 127, QV_LOGIN(U2LS_Login_Culdro)); };
    case 17:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 4);
            U2LS_Login_Farnet m;
            m.account = p[0];
            m.code = 137;
            // Here the number is the second piece and the account is sent again as token2.
            m.number = leadingNumber32(p[1]);
            m.token1 = p[2];
            m.token2 = p[0];
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Farnet), m.account, m.account, p, {});
        };
    case 18:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 4);
            short code = 0;
            long long number = 0;
            // The fourth piece selects the code. Pieces tok, 77, bob and 1 send code 133 with
            // number 77; with 2 at the end the code is 191 and the number stays 0. Any other
            // value, a missing one included, is refused before the scene is touched.
            if (p[3] == "2") {
                code = 191;
            } else if (p[3] == "1") {
                code = 133;
                number = leadingNumber32(p[1]);
            } else {
                Log::GetInstance()->error_out("U2LS_Login_Gostrel refused: unknown login kind \"%s\"", p[3].c_str());
                showRefusal();
                return;
            }
            accountNumberToken<U2LS_Login_Gostrel>(p[2], code, number, p[0], QV_LOGIN(U2LS_Login_Gostrel), p);
        };
    case 19:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Ambrik>(t, 3, 141, {1, 2}, QV_LOGIN(U2LS_Login_Ambrik));
        };
    // Piece 0 is the account sent and piece 1 the name recorded on the scene. Only piece 0 is
    // checked for being empty, so a text with one piece is still sent and records an empty name.
    case 20:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 2);
            U2LS_Login_Ostrevel m;
            m.code = 134;
            m.account = p[0];
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Ostrevel), m.account, p[1], p, {});
        };
    case 21:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 4);
            U2LS_Login_Plindor m;
            m.account = p[0];
            m.code = 140;
            m.token1 = p[1];
            m.number = leadingNumber32(p[2]);
            m.token2 = p[3];
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Plindor), m.account, m.account, p, {});
        };
    case 22:
        return [](const std::string& t) { numberTokenCut<U2LS_Login_Brasko>(t, 130, QV_LOGIN(U2LS_Login_Brasko)); };
    case 23:
        return
            [](const std::string& t) { tokensCut<U2LS_Login_Rumbeck>(t, 2, 142, {1}, QV_LOGIN(U2LS_Login_Rumbeck)); };
    case 24:
        return
            [](const std::string& t) { tokensCut<U2LS_Login_Saldoma>(t, 2, 139, {1}, QV_LOGIN(U2LS_Login_Saldoma)); };
    // Index 0 in the list sends the account a second time as token1; id 35 does this too.
    case 27:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Umbrose>(t, 2, 152, {0, 1}, QV_LOGIN(U2LS_Login_Umbrose));
        };
    case 28:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 5);
            U2LS_Login_Velisk m;
            m.account = p[0];
            m.code = 143;
            m.token1 = p[1];
            m.token2 = p[2];
            m.token3 = p[3];
            // The fifth piece is read with the 64-bit range, so values above 2147483647 survive
            // here, whereas the 32-bit reader would clamp them.
            m.number = leadingNumber64(p[4]);
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Velisk), m.account, m.account, p, {});
        };
    // Same packet and code as ids 2, 37 and 2553, but with the token cut: surplus pieces are
    // ignored instead of refused, and empty ones are skipped instead of keeping their slot.
    case 29:
    case 3553: return [](const std::string& t) { numberTokenCut<U2LS_Login_Zyq>(t, 108, QV_LOGIN(U2LS_Login_Zyq)); };
    case 30:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Elbrond>(t, 3, 155, {1, 2}, QV_LOGIN(U2LS_Login_Elbrond));
        };
    case 31:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Ferrocq>(t, 4, 156, {1, 2, 3}, QV_LOGIN(U2LS_Login_Ferrocq));
        };
    case 32:
        return [](const std::string& t) { numberTokenCut<U2LS_Login_Glimmick>(t, 153, QV_LOGIN(U2LS_Login_Glimmick)); };
    case 33:
        return [](const std::string& t) {
            // This channel separates with an underscore: "10_abc" gives account 10 and token abc,
            // and anything after a second underscore is dropped.
            const Pieces p = cutTokens(t, 2, '_');
            U2LS_Login_Pondrel m;
            m.code = 158;
            m.account = p[0];
            m.token1 = p[1];
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Pondrel), m.account, m.account, p, {});
        };
    case 34:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Mabbot>(t, 4, 161, {1, 3, 2}, QV_LOGIN(U2LS_Login_Mabbot));
        };
    case 35:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Lustrab>(t, 2, 157, {0, 1}, QV_LOGIN(U2LS_Login_Lustrab));
        };
    case 337: return [](const std::string& t) { brolwick(t, 114); };
    case 3370:
    case 3371: return [](const std::string& t) { brolwick(t, 118); };
    case 338: return [](const std::string& t) { korea(t, 107); };
    case 339: return [](const std::string& t) { korea(t, 117); };
    case 340: return [](const std::string& t) { korea(t, 154); };
    case 1761: return [](const std::string& t) { korea(t, 176); };
    case 1771: return [](const std::string& t) { korea(t, 177); };
    case 1651: return pelmo;
    case 1641:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Drovask>(t, 3, 188, {2, 1}, QV_LOGIN(U2LS_Login_Drovask));
        };
    case 1751:
    case 1752:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Drovask>(t, 3, 175, {2, 1}, QV_LOGIN(U2LS_Login_Drovask));
        };
    case 1871: return [](const std::string& t) { numberTokenCut<U2LS_Login_Zyq>(t, 187, QV_LOGIN(U2LS_Login_Zyq)); };
    case 1811:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 3);
            accountTokens<U2LS_Login_Drovask_Pexa>(p[1], 181, {p[0], p[2]}, QV_LOGIN(U2LS_Login_Drovask_Pexa), p);
        };
    // Shares its packet and code 188 with id 1641 but not the order. For pieces a, b, c, this one
    // sends account b with tokens a and c, while 1641 sends account a with tokens c and b.
    case 1881:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 3);
            accountTokens<U2LS_Login_Drovask>(p[1], 188, {p[0], p[2]}, QV_LOGIN(U2LS_Login_Drovask), p);
        };
    case 1851:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Zandro>(t, 4, 185, {1, 2, 3}, QV_LOGIN(U2LS_Login_Zandro));
        };
    case 1901:
        return [](const std::string& t) {
            tokensCut<U2LS_Login_Tobrek>(t, 3, 190, {1, 2}, QV_LOGIN(U2LS_Login_Tobrek));
        };
    // As with id 20, the recorded name is piece 1 while the request's account is piece 0.
    case 2111:
        return [](const std::string& t) {
            const Pieces p = cutTokens(t, 3);
            pk::U2LS_Login_Facebook m;
            m.account = p[0];
            m.code = 211;
            m.token1 = p[1];
            m.token2 = p[2];
            fillTail(m);
            finish(m, QV_LOGIN(U2LS_Login_Facebook), m.account, p[1], p, {});
        };
    default: return nullptr;
    }
}

#undef QV_LOGIN

// The text up to its first zero byte, as the Java glue's C text ends there.
std::string cText(const std::string& text)
{
    // A std::string can hold zero bytes, and without this cut they would travel on inside a piece.
    // Text without one is returned whole.
    const std::size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

// Skips leading white space, takes one optional sign and reads digits up to the first other
// character, so " -12ab" gives -12. Text without leading digits gives 0, and values outside low to
// high are clamped to the nearer bound.
long long leadingNumber(const std::string& piece, long long low, long long high)
{
    std::size_t i = 0;
    while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i])))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
        negative = piece[i++] == '-';
    long long value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        const int digit = piece[i] - '0';
        // Tested before multiplying, so the sum cannot overflow. With high 2147483647 and value
        // 214748364, a next digit 7 passes because 2147483640 / 10 equals the value, while 8
        // lowers the quotient to 214748363 and returns high.
        if (!negative && value > (high - digit) / 10)
            return high;
        // Negative numbers are built downwards from zero, because the lowest value has no positive
        // counterpart; -2147483648 is thus reached exactly, and a last digit of 9 there returns
        // low.
        if (negative && value < (low + digit) / 10)
            return low;
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}

}  // namespace

// Cuts at commas and keeps empty pieces, so a field's position survives when its neighbour is
// empty. On success pieces holds exactly slots entries.
bool cutFixed(const std::string& text, std::size_t slots, std::vector<std::string>& pieces)
{
    pieces.assign(slots, std::string());
    // Also keeps slots - 1 below from wrapping round when there are no slots.
    if (slots == 0)
        return text.empty();
    // Starts with one empty piece, so back() is valid for the first character and empty text
    // counts as one piece.
    Pieces found(1);
    for (char c : text) {
        if (c == ',')
            found.emplace_back();
        else
            found.back().push_back(c);
    }
    if (found.size() > slots) {
        pieces.clear();
        return false;
    }
    // The last piece found goes to the last slot, not the next one, and the gap stays empty: with
    // three slots "x,y" gives x, empty, y. A lone "bob" lands in slot 2, where zyqFixed takes the
    // account.
    for (std::size_t i = 0; i + 1 < found.size(); ++i)
        pieces[i] = std::move(found[i]);
    pieces[slots - 1] = std::move(found.back());
    return true;
}

std::vector<std::string> cutTokens(const std::string& text, std::size_t slots, char separator)
{
    // Runs of separators count as one, and so do leading ones: with '_' and two slots, "_a__b_c"
    // gives a and b. Text left over once the slots are full is ignored, and unused slots stay
    // empty.
    Pieces pieces(slots);
    std::size_t slot = 0;
    std::size_t pos = 0;
    while (slot < slots && pos < text.size()) {
        const std::size_t start = text.find_first_not_of(separator, pos);
        if (start == std::string::npos)
            break;
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        pieces[slot++] = text.substr(start, end - start);
        // Leaves pos on the separator, which the next search for a non-separator steps over.
        pos = end;
    }
    return pieces;
}

// The result is a long long but is held to the 32-bit range: "99999999999" gives 2147483647.
long long leadingNumber32(const std::string& piece) { return leadingNumber(piece, INT32_MIN, INT32_MAX); }

long long leadingNumber64(const std::string& piece) { return leadingNumber(piece, LLONG_MIN, LLONG_MAX); }

int localAppVersionNumber()
{
    GameScene* scene = GameScene::GetScene();
    // Only the digits before the first other character count, so a version text "12.3" would give
    // 12. Without a scene the version is 0.
    return scene ? static_cast<int>(leadingNumber32(scene->getLocalAppVersion())) : 0;
}

bool hasBuilder(int platformId) { return builderFor(platformId) != nullptr; }

void startGameForPlatform(int platformId, const std::string& text)
{
    // An id without a builder does nothing, with no box and no log line; hasBuilder tells such ids
    // beforehand.
    if (Builder build = builderFor(platformId))
        build(cText(text));
}

void startGame(const std::string& text)
{
    GameScene* scene = GameScene::GetScene();
    if (!scene) {
        Log::GetInstance()->error_out("channel login without a root scene: nothing sent");
        return;
    }
    // The platform id is read when this runs, so it has to be set on the scene before the login
    // text is handled.
    startGameForPlatform(scene->getPlatformID(), text);
}

// Needs no scene, unlike startGame: finish then skips the records and the request goes out with
// app version 0. When there is a scene, the account is also stored as its account id.
void startGameZyq(const std::string& text) { zyqFixed(cText(text), kMakerPlatformCode, Records{true, false}); }

}  // namespace ChannelLogin
