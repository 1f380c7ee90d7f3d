/*
 * Turns text with angle-bracket tags into lines of coloured runs, some of them links or icons, and
 * escapes foreign text before it is put into such markup. ParseMarkup drives the passes in a fixed
 * order: name and item tags are replaced by text, at signs become icon tags (extended level), tags
 * are read into runs, and runs are cut at newlines. Earlier passes write tags that later ones
 * read, so the order matters. The passes share no state but the MarkupData they ask for names and
 * colours: the registered game data, or a fallback on the colour and text tables.
 */
#include "UI/UIMarkup.h"

#include <climits>
#include <cstdio>

#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "engine/Utf8.h"

namespace {

constexpr eng::Color3B kWhite{255, 255, 255};

// Compares plain characters rather than calling the C library's isdigit, which is undefined for
// the negative values that UTF-8 bytes take where char is signed.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The tokens of a letter tag's content cut at any of `cuts`, empty ones skipped.
std::vector<std::string_view> tokens(std::string_view content, std::string_view cuts)
{
    // The tokens are views into `content`, so its characters must outlive them. As empty tokens
    // are skipped, later ones move up: "C=,5,6" gives "C", "5", "6", and 5 is then read as the
    // first argument.
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= content.size(); ++i) {
        // The step at i == size acts as a last cut, so the final token is stored without code
        // after the loop.
        if (i == content.size() || cuts.find(content[i]) != std::string_view::npos) {
            if (i > start)
                out.push_back(content.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Argument `index` (1 = the first after the tag) as a 32-bit number; 0 when missing.
int arg32(const std::vector<std::string_view>& t, size_t index)
{
    // Keeps the low 32 bits instead of clamping: 4294967297 becomes 1, and -1 stays -1.
    return index < t.size() ? int(uint32_t(uint64_t(MarkupNumber(t[index])))) : 0;
}

long long arg64(const std::vector<std::string_view>& t, size_t index)
{
    return index < t.size() ? MarkupNumber(t[index]) : 0;
}

std::string colourTag(const eng::Color3B& c, const std::string& inner)
{
    return "<C=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ">" + inner + "</C>";
}

// A literal-character tag ("#" and 1 to 6 hex digits): true with the
// character's bytes (empty for a code point that is none).
bool literalTag(std::string_view content, std::string& bytes)
{
    // Two to seven characters are the hash and one to six digits, so the code point always fits in
    // 32 bits.
    if (content.size() < 2 || content.size() > 7 || content[0] != '#')
        return false;
    uint32_t cp = 0;
    for (size_t i = 1; i < content.size(); ++i) {
        const char c = content[i];
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            return false;
        cp = cp * 16 + uint32_t(v);
    }
    // A code point that gives no bytes still counts as a literal tag: it shows nothing, but does
    // not end the current run as other tags do.
    bytes = eng::codePointToUtf8(cp);
    return true;
}

// Until the game registers its data: no hero, pets, items, equipment, maps or
// emoticons; the colour and text tables answer.
class TableData final : public MarkupData {
public:
    // False tells the substitution pass that there is no answer. The tag then stays in the text,
    // and the run pass shows nothing for it.
    bool heroName(std::string&) override { return false; }
    bool heroGuildName(std::string&) override { return false; }
    bool heroFaction(int&) override { return false; }
    bool heroSex(int&) override { return false; }
    bool fightPetName(std::string&) override { return false; }
    bool item(int, const std::string&, std::string&, int&) override { return false; }
    bool equipmentName(int, std::string&) override { return false; }
    bool mapName(int, std::string&) override { return false; }
    bool qualityColor(int quality, eng::Color3B& color) override
    {
        return MarkupTableColor(ColorCfg::instance()->getQualityColorCfgData(quality), color);
    }
    bool tableColor(int id, eng::Color3B& color) override
    {
        return MarkupTableColor(ColorCfg::instance()->getColorCfgData(id), color);
    }
    // The leading :: is needed: inside the class the plain name means this method, which would
    // call itself without end.
    std::string text(int id) override { return ::text(id); }
    bool hasChatEmoticon(int) override { return false; }
};

// Not owned. Null means that the table fallback answers.
MarkupData* s_gameData = nullptr;

}  // namespace

bool MarkupTableColor(const ColorData* row, eng::Color3B& color)
{
    // Without a row the colour is left untouched, so callers set a default, here white, before
    // they ask.
    if (!row)
        return false;
    color = eng::Color3B{row->red, row->green, row->blue};
    return true;
}

// The object has to stay alive while it is registered, since just its pointer is kept. Passing
// null brings the table fallback back.
void SetMarkupGameData(MarkupData* data) { s_gameData = data; }

MarkupData& MarkupGameData()
{
    if (s_gameData)
        return *s_gameData;
    // Built at the first call that finds no game data and kept until the program ends, so the
    // returned reference stays valid.
    static TableData tables;
    return tables;
}

// Reads a number as the C library does: leading white space, an optional sign, then digits up to
// the first other character. "12ab" gives 12 and a token without digits gives 0, so malformed
// arguments are not reported to the caller.
long long MarkupNumber(std::string_view token)
{
    size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || (token[i] >= '\t' && token[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    unsigned long long value = 0;
    const unsigned long long limit = negative ? 1ull << 63 : (1ull << 63) - 1;
    for (; i < token.size() && isDigit(token[i]); ++i) {
        value = value * 10 + unsigned(token[i] - '0');
        if (value > limit) {
            value = limit;
            while (i < token.size() && isDigit(token[i]))
                ++i;
            break;
        }
    }
    // The magnitude 2^63 does not fit a positive long long, so the lowest value is returned by
    // name; negating a converted value would overflow.
    if (negative)
        return value == 1ull << 63 ? LLONG_MIN : -(long long)value;
    return (long long)value;
}

// The length comes from the lead byte's high bits: 0xE4 gives 3. ASCII, continuation bytes and
// invalid leads give 1, so a caller stepping by the result always moves on, but must check itself
// that the text holds that many bytes.
size_t Utf8CharBytes(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// ---- pass 1 --------------------------------------------------------------------------------

std::string MarkupSubstitute(const std::string& input, MarkupLevel level, const std::string& requestKey,
                             MarkupData& data)
{
    std::string text = input;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        if (lt == std::string::npos)
            break;
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string::npos)
            break;
        // A copy rather than a view, because the text is rewritten below while the tokens point
        // into this string.
        const std::string content = text.substr(lt + 1, gt - lt - 1);
        pos = gt + 1;
        bool replace = false;
        std::string with;
        if (content == "playername") {
            // Players choose their names: shown as written.
            std::string name;
            // The assignment in the condition is meant: the answer also decides whether the tag is
            // replaced.
            if ((replace = data.heroName(name)))
                with = MarkupEscape(name);
        } else if (content == "guildname") {
            std::string name;
            if ((replace = data.heroGuildName(name)))
                with = MarkupEscape(name);
        } else if (content == "factionname") {
            int faction = 0;
            // Faction 0 takes text 229 and faction 1 takes 230; with another value the tag stays
            // and is later shown as nothing.
            if (data.heroFaction(faction) && (faction == 0 || faction == 1)) {
                replace = true;
                with = data.text(faction == 0 ? 229 : 230);
            }
        } else if (content == "sex") {
            int sex = 0;
            if (data.heroSex(sex) && (sex == 0 || sex == 1)) {
                replace = true;
                with = data.text(sex == 0 ? 310 : 311);
            }
        } else if (content == "petname") {
            std::string name;
            if ((replace = data.fightPetName(name)))
                with = "[" + MarkupEscape(name) + "]";
        } else if (content == "matename") {
            // The tag is removed at both levels without asking the data, and the scan goes on from
            // the place where it stood.
            text.erase(lt, gt - lt + 1);
            pos = lt;
            continue;
        } else if (!content.empty() && content[0] == 'X') {
            // The test looks at the first letter alone, so the tag names are case-sensitive
            // prefixes. The item number is the first argument; `requestKey` is handed through to
            // the data unchanged.
            const auto t = tokens(content, "=,");
            std::string name;
            int quality = 0;
            if (data.item(arg32(t, 1), requestKey, name, quality)) {
                // The server may name items (its item answers): shown as written.
                eng::Color3B colour = kWhite;
                data.qualityColor(quality, colour);
                replace = true;
                with = colourTag(colour, "[" + MarkupEscape(name) + "]");
            }
        } else if (!content.empty() && content[0] == 'E') {
            const auto t = tokens(content, "=,");
            std::string name;
            if (data.equipmentName(arg32(t, 1), name)) {
                eng::Color3B colour = kWhite;
                // The second argument is the quality: "E=7,3" names equipment 7 in the colour of
                // quality 3. The colour starts white in case the lookup sets none.
                data.qualityColor(arg32(t, 2), colour);
                replace = true;
                with = colourTag(colour, "[" + name + "]");
            }
        } else if (!content.empty() && content[0] == 'A' && level == MarkupLevel::Extended) {
            // With a map 3 named M, "A=3,10,20" becomes colour tag O=4 around a bracketed
            // D=3,10,20 link that reads "M,10,20". Just the extended level does this, as the basic
            // run pass ignores D tags.
            const auto t = tokens(content, "=,");
            const int map = arg32(t, 1), x = arg32(t, 2), y = arg32(t, 3);
            std::string name;
            if (data.mapName(map, name)) {
                replace = true;
                const std::string xy = std::to_string(x) + "," + std::to_string(y);
                with = "<O=4>[<D=" + std::to_string(map) + "," + xy + ">" + name + "," + xy + "</D>]</O>";
            }
        } else if (!content.empty() && content[0] == 'L') {
            replace = true;
            // The newline stays inside the run's text until MarkupSplitLines cuts there.
            with = "\n";
        }
        if (replace) {
            text.replace(lt, gt - lt + 1, with);
            // Continues behind the inserted text, so tags inside a replacement are not substituted
            // again and the loop cannot feed itself.
            pos = lt + with.size();
        }
    }
    return text;
}

// ---- pass 2 --------------------------------------------------------------------------------

std::string MarkupAtSigns(const std::string& input, MarkupData& data)
{
    std::string text = input;
    size_t h = 0;
    while (h < text.size()) {
        h = text.find('@', h);
        if (h == std::string::npos)
            break;
        // An emoticon needs two characters after the sign; with fewer left the sign stays as text.
        if (h + 2 >= text.size()) {
            ++h;
            continue;
        }
        const char a = text[h + 1], b = text[h + 2];
        if (isDigit(a) && isDigit(b)) {
            // "@12" becomes the icon tag T=12 if the data knows emoticon 12. Otherwise the sign
            // and its digits stay visible.
            if (data.hasChatEmoticon((a - '0') * 10 + (b - '0'))) {
                text.replace(h, 3, std::string("<T=") + a + b + ">");
                h += 3;
            } else {
                h += 1;
            }
        } else if (a == 'V' && isDigit(b)) {
            // "@V3" becomes the tag T=V3, while a digit outside 2 to 5, as in "@V7", removes all
            // three characters. The position does not move after the removal, so the text that
            // closes up is examined next.
            if (b >= '2' && b <= '5') {
                text.replace(h, 3, std::string("<T=V") + b + ">");
                h += 3;
            } else {
                text.erase(h, 3);
            }
        } else if (a == 'S' && b >= '0' && b <= '2' && h + 3 < text.size()) {
            // The game emoticon takes the character after the digit too; at
            // the very end of the text there is none, and the at sign stays.
            text.replace(h, 4, "<T=" + text.substr(h + 1, 3) + ">");
            h += 4;
        } else {
            h += 1;
        }
    }
    return text;
}

// ---- pass 3 --------------------------------------------------------------------------------

namespace {

// What must be equal for two pieces of text to share a run: colour, link type, id and arguments.
struct Look {
    eng::Color3B color = kWhite;
    TextNodeType type = NODE_TEXT;
    long long id = 0;
    int args[4] = {0, 0, 0, 0};
    bool operator==(const Look& o) const
    {
        return color == o.color && type == o.type && id == o.id && args[0] == o.args[0] && args[1] == o.args[1] &&
               args[2] == o.args[2] && args[3] == o.args[3];
    }
};

// Collects text into runs, joining text of one look that only literal tags
// separate.
class RunBuilder {
public:
    explicit RunBuilder(std::vector<MarkupRun>& out) : m_out(out) {}
    void text(std::string_view bytes, const Look& look)
    {
        if (bytes.empty())
            return;
        // Tags that are not literal flush before they change the look, so this matters for the
        // text after the last tag, which is forced to plain. If a link is still open and a literal
        // tag came last, the link's text and the plain rest must not join.
        if (m_open && !(m_look == look))
            flush();
        if (!m_open) {
            m_open = true;
            m_look = look;
            m_text.clear();
        }
        m_text.append(bytes);
    }
    // Must be called before a run is added to the vector by other means and once at the end. There
    // is no destructor doing it, so text still held would be lost.
    void flush()
    {
        if (!m_open)
            return;
        MarkupRun run;
        run.text = std::move(m_text);
        run.color = m_look.color;
        run.type = m_look.type;
        run.id = m_look.id;
        for (int i = 0; i < 4; ++i)
            run.args[i] = m_look.args[i];
        m_out.push_back(std::move(run));
        // A moved-from string has an unspecified value, so it is emptied before it is used again.
        m_text.clear();
        m_open = false;
    }

private:
    std::vector<MarkupRun>& m_out;
    bool m_open = false;
    Look m_look;
    std::string m_text;
};

}  // namespace

bool MarkupRuns(const std::string& text, MarkupLevel level, MarkupData& data, std::vector<MarkupRun>& runs)
{
    runs.clear();
    const bool extended = level == MarkupLevel::Extended;
    // The bottom white entry is never popped, so there is always a current colour.
    std::vector<eng::Color3B> colours{kWhite};
    Look link;  // colour unused: the stack's top is taken
    auto current = [&] {
        Look l = link;
        l.color = colours.back();
        return l;
    };
    // Links do not nest: a closing tag of whatever kind returns to plain text, not to an outer
    // link.
    auto plain = [&] {
        link.type = NODE_TEXT;
        link.id = 0;
        for (int& a : link.args)
            a = 0;
    };
    RunBuilder out(runs);
    size_t pos = 0;
    while (true) {
        const size_t lt = text.find('<', pos);
        if (lt == std::string::npos)
            break;
        out.text(std::string_view(text).substr(pos, lt - pos), current());
        const size_t gt = text.find('>', lt + 1);
        // A "<" without a ">" fails the whole text. The runs found so far are dropped, so the
        // caller never sees half a result.
        if (gt == std::string::npos) {
            runs.clear();
            return false;
        }
        const std::string_view content = std::string_view(text).substr(lt + 1, gt - lt - 1);
        pos = gt + 1;
        std::string literal;
        if (literalTag(content, literal)) {
            // Added as text in the current look, without a flush, so an escaped name stays one run
            // and one link.
            out.text(literal, current());
            continue;
        }
        // Comes before the tag is handled, so that the text ahead of it keeps the old look and
        // stands before an icon pushed straight into `runs`.
        out.flush();
        const char first = content.empty() ? '\0' : content[0];
        if (first == 'C') {
            const auto t = tokens(content, "=,");
            // A missing component is 255 and a larger one keeps its low byte: "C=300,0" gives 44,
            // 0, 255.
            auto component = [&](size_t i) { return uint8_t(i < t.size() ? arg32(t, i) & 0xFF : 255); };
            colours.push_back(eng::Color3B{component(1), component(2), component(3)});
        } else if (content == "/C" || content == "/O") {
            // Both closing tags pop the newest colour, whichever tag pushed it; a surplus one is
            // ignored.
            if (colours.size() > 1)
                colours.pop_back();
        } else if (first == 'O') {
            eng::Color3B colour = kWhite;
            data.tableColor(arg32(tokens(content, "=,"), 1), colour);
            // Pushed even when the table has no such colour, so that the closing tag has its own
            // entry to pop.
            colours.push_back(colour);
        } else if (!extended) {
            // The basic label shows no links or icons: their tags show nothing.
        } else if (first == 'N') {
            link.type = NODE_PLAYER;
            link.id = arg64(tokens(content, "="), 1);
        } else if (content == "/N" || content == "/voice" || content == "/I" || content == "/P" || content == "/D") {
            // Has to come before the search for "voice" below, which would take the closing voice
            // tag for an opening one.
            plain();
        } else if (content.find("voice") != std::string_view::npos) {
            link.type = NODE_VOICE;
            link.id = arg64(tokens(content, "="), 1);
        } else if (first == 'I') {
            link.type = NODE_ITEM;
            // Cut at "=" alone, since the link has one 64-bit id. After a comma nothing is read:
            // "I=12,3" gives 12.
            link.id = arg64(tokens(content, "="), 1);
        } else if (first == 'P') {
            link.type = NODE_PLINK;
            link.id = arg64(tokens(content, "="), 1);
        } else if (first == 'D') {
            const auto t = tokens(content, "=,");
            link.type = NODE_PLACE;
            link.args[0] = arg32(t, 1);
            link.args[1] = arg32(t, 2);
            link.args[2] = arg32(t, 3);
        } else if (first == 'T') {
            const auto t = tokens(content, "=,");
            // An icon tag without a name adds nothing. The run's text holds the icon's name, not
            // text to show.
            if (t.size() > 1) {
                MarkupRun icon;
                icon.type = NODE_ICON;
                icon.text = std::string(t[1]);
                runs.push_back(std::move(icon));
            }
        }
    }
    // The text after the last tag: never a link.
    plain();
    out.text(std::string_view(text).substr(pos), current());
    out.flush();
    return true;
}

// ---- pass 4 --------------------------------------------------------------------------------

MarkupLines MarkupSplitLines(const std::vector<MarkupRun>& runs)
{
    // Starts with one line, so back() is valid from the first run on, and the result is never
    // empty.
    MarkupLines lines(1);
    for (const MarkupRun& run : runs) {
        size_t cut = 0;
        for (size_t i = 0; i < run.text.size(); ++i) {
            if (run.text[i] != '\n')
                continue;
            // A newline at the start of a run just ends the line that earlier runs filled. Later
            // ones first store the piece before them, a copy of the run that keeps its colour and
            // link: "A\nB" gives A and B on two lines.
            if (i > 0) {
                MarkupRun piece = run;
                piece.text = run.text.substr(cut, i - cut);
                lines.back().push_back(std::move(piece));
            }
            lines.emplace_back();
            cut = i + 1;
        }
        // Added even when empty: "A\n" ends with a second line that holds one empty run.
        MarkupRun rest = run;
        rest.text = run.text.substr(cut);
        lines.back().push_back(std::move(rest));
    }
    return lines;
}

bool ParseMarkup(const std::string& text, MarkupLevel level, const std::string& requestKey, MarkupData& data,
                 MarkupLines& lines)
{
    lines.clear();
    std::string work = MarkupSubstitute(text, level, requestKey, data);
    // Has to follow the substitution, which writes the at signs of escaped names as literal tags,
    // so a name with "@12" in it gets no icon.
    if (level == MarkupLevel::Extended)
        work = MarkupAtSigns(work, data);
    std::vector<MarkupRun> runs;
    if (!MarkupRuns(work, level, data, runs))
        return false;
    // Splitting no runs would still give one empty line; the check keeps `lines` empty for a text
    // that shows nothing, while the result is true.
    if (!runs.empty())
        lines = MarkupSplitLines(runs);
    return true;
}

// The run pass turns the tags back into the characters: "a<b" becomes "a<#3C>b" and shows as
// "a<b". Use it once per text, because a second pass would escape the tags themselves and show
// them.
std::string MarkupEscape(std::string_view peerText)
{
    std::string out;
    out.reserve(peerText.size());
    for (const char c : peerText) {
        switch (c) {
        case '<': out += "<#3C>"; break;
        case '>': out += "<#3E>"; break;
        case '@': out += "<#40>"; break;
        default: out += c; break;
        }
    }
    return out;
}

namespace {

// Decimal digits at `pos` (1 to 10 of them); the position after them, or npos.
size_t skipDigits(std::string_view text, size_t pos)
{
    size_t end = pos;
    while (end < text.size() && end - pos < 10 && isDigit(text[end]))
        ++end;
    // A longer number is refused as a whole, not cut after ten digits. A sign is no digit, so
    // negative numbers do not match either.
    if (end == pos || (end < text.size() && isDigit(text[end])))
        return std::string_view::npos;
    return end;
}

// A literal `word` at `pos`; the position after it, or npos.
size_t skipWord(std::string_view text, size_t pos, std::string_view word)
{
    // Passing npos through lets callers chain the steps and check once at the end. Any other
    // position must not lie beyond the text, or substr throws.
    if (pos == std::string_view::npos || text.substr(pos, word.size()) != word)
        return std::string_view::npos;
    return pos + word.size();
}

// `count` numbers apart by commas at `pos`.
size_t skipNumbers(std::string_view text, size_t pos, int count)
{
    for (int i = 0; i < count && pos != std::string_view::npos; ++i) {
        if (i > 0)
            pos = skipWord(text, pos, ",");
        if (pos != std::string_view::npos)
            pos = skipDigits(text, pos);
    }
    return pos;
}

// A whole link form of the chat input at `pos`: `head` with `numbers`
// numbers, ">[", a text, then `tail`. Appends it with its text escaped and
// returns the position after it, or npos (nothing appended).
size_t chatLink(std::string_view text, size_t pos, std::string_view head, int numbers, std::string_view middle,
                int moreNumbers, std::string_view tail, std::string& out)
{
    // For an item link this walks "<C=", three numbers, "><I=", and one number; a place link has
    // no middle part and goes straight on to ">[".
    size_t p = skipNumbers(text, skipWord(text, pos, head), numbers);
    if (!middle.empty())
        p = skipNumbers(text, skipWord(text, p, middle), moreNumbers);
    p = skipWord(text, p, ">[");
    if (p == std::string_view::npos)
        return p;
    // The text ends at the first full tail, so a lone "]" inside it is allowed.
    const size_t end = text.find(tail, p);
    if (end == std::string_view::npos)
        return end;
    // Written once the tail is found, so a failed attempt leaves `out` as it was and the caller
    // can try the other form.
    out.append(text.substr(pos, p - pos));
    out += MarkupEscape(text.substr(p, end - p));
    out.append(tail);
    return end + tail.size();
}

}  // namespace

// Lets two link forms and the numbered emoticons through and escapes the rest byte by byte. UTF-8
// characters survive this, since their bytes are never one of the three escaped ones.
std::string MarkupEscapeChat(std::string_view peerText)
{
    std::string out;
    out.reserve(peerText.size());
    size_t pos = 0;
    while (pos < peerText.size()) {
        const char c = peerText[pos];
        if (c == '<') {
            size_t next = chatLink(peerText, pos, "<C=", 3, "><I=", 1, "]</I></C>", out);
            if (next == std::string_view::npos)
                next = chatLink(peerText, pos, "<O=4><D=", 3, "", 0, "]</D></O>", out);
            if (next != std::string_view::npos) {
                pos = next;
                continue;
            }
        } else if (c == '@' && pos + 2 < peerText.size()) {
            const char a = peerText[pos + 1], b = peerText[pos + 2];
            if (isDigit(a) && isDigit(b)) {
                out.append(peerText.substr(pos, 3));
                pos += 3;
                continue;
            }
            // Stricter than the at-sign pass, which takes whatever follows the first digit: here
            // the fourth character must be a digit too, as in "@S12".
            if (a == 'S' && b >= '0' && b <= '2' && pos + 3 < peerText.size() && isDigit(peerText[pos + 3])) {
                out.append(peerText.substr(pos, 4));
                pos += 4;
                continue;
            }
        }
        // Also reached by a "<" or "@" that begins none of the accepted forms; it then shows as
        // typed.
        out += MarkupEscape(peerText.substr(pos, 1));
        ++pos;
    }
    return out;
}

// Judges the values a run carries after parsing, which turns missing arguments into 0, so an item
// link without an id fails here.
bool MarkupLinkIsSound(TextNodeType type, long long id, const int args[4], MarkupData& data)
{
    switch (type) {
    case NODE_PLAYER:
    case NODE_VOICE: return id > 0;
    case NODE_ITEM:
    // These ids must also fit an int, though the parser reads them as 64-bit numbers.
    case NODE_PLINK: return id > 0 && id <= INT_MAX;
    case NODE_PLACE: {
        std::string name;
        // The map has to be known to the data; the name itself is dropped. With the table
        // fallback, which knows no maps, no place link passes.
        return args[1] >= 0 && args[2] >= 0 && data.mapName(args[0], name);
    }
    default: return true;
    }
}
