/*
 * Turns the text of a server script into a list of commands, stopping at the first line that
 * breaks a rule. The text is split into lines, and one parser object takes them in order, because
 * whether a line is allowed can depend on an earlier one. Each line becomes at most one command,
 * whose arguments are range-checked here so that the list holds parsed values rather than text.
 * After the last line, a closing check catches a compressed block left open.
 */
#include "Script.h"

#include <cstdlib>
#include <sstream>

#include "tools/wire/Wire.h"

namespace {

// Base 0 lets the prefix choose the radix: "16" and "0x10" both give 16, and "010" gives 8. The
// whole text must be used up, so "12ab" fails.
bool toNumber(const std::string& text, long long& out)
{
    // Without this test an empty text would pass as 0, since strtoll stops at once on the
    // terminating null.
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 0);
    return end && *end == '\0';
}

// "key=value" into value when the word starts with key=.
bool option(const std::string& word, const char* key, std::string& value)
{
    std::string prefix = std::string(key) + "=";
    if (word.compare(0, prefix.size(), prefix) != 0)
        return false;
    // "seq=" alone still matches and gives an empty value, which toNumber then refuses.
    value = word.substr(prefix.size());
    return true;
}

// Checks one line at a time and keeps the zip state between lines, so one object must see the
// whole script in order, with finish() called last.
class Parser {
public:
    Parser(std::vector<Command>& out, std::string& error) : m_out(out), m_error(error) {}

    bool line(int number, const std::string& text)
    {
        m_line = number;
        // The cut comes before any word is read, so a '#' ends the text of a print line too. Blank
        // and comment-only lines succeed without adding a command.
        std::string body = text.substr(0, text.find('#'));
        std::istringstream in(body);
        std::string word;
        if (!(in >> word))
            return true;
        std::vector<std::string> args;
        for (std::string a; in >> a;)
            args.push_back(a);

        Command c;
        c.line = number;
        if (word == "accept" || word == "close" || word == "reset") {
            c.kind = word == "accept" ? Command::Accept : word == "close" ? Command::Close : Command::Reset;
            if (!args.empty())
                return fail("'" + word + "' takes no arguments");
        } else if (word == "frame") {
            c.kind = Command::Frame;
            if (!frameArgs(args, c))
                return false;
        } else if (word == "raw") {
            c.kind = Command::Raw;
            std::string hex;
            // Words are joined before decoding, so "raw 01 02" is decoded as "0102".
            for (auto& a : args)
                hex += a;
            if (!wire::fromHex(hex, c.bytes))
                return fail("bad hex bytes");
        } else if (word == "zip") {
            if (args.empty() || (args[0] != "begin" && args[0] != "end"))
                return fail("'zip' needs begin or end");
            c.kind = args[0] == "begin" ? Command::ZipBegin : Command::ZipEnd;
            // Dropping the first argument is in bounds because the empty case was refused above.
            if (!zipArgs(std::vector<std::string>(args.begin() + 1, args.end()), c))
                return false;
        } else if (word == "flush") {
            c.kind = Command::Flush;
            // With no argument this stays -1, which means all bytes; a written negative count is
            // refused.
            long long n = -1;
            if (args.size() > 1 || (args.size() == 1 && (!toNumber(args[0], n) || n < 0)))
                return fail("'flush' takes an optional byte count");
            c.count = static_cast<int>(n);
        } else if (word == "expect" || word == "wait") {
            c.kind = word == "expect" ? Command::Expect : Command::Wait;
            if (!idArgs(args, c, word == "expect"))
                return false;
        } else if (word == "sleep") {
            c.kind = Command::Sleep;
            long long ms = 0;
            if (args.size() != 1 || !toNumber(args[0], ms) || ms < 0)
                return fail("'sleep' needs milliseconds");
            c.count = static_cast<int>(ms);
        } else if (word == "print") {
            c.kind = Command::Print;
            // The words are rejoined with single spaces, so runs of blanks in the script shrink to
            // one.
            for (size_t i = 0; i < args.size(); ++i)
                c.bytes += (i ? " " : "") + args[i];
        } else {
            return fail("unknown command '" + word + "'");
        }

        // Nesting is checked once the line itself has parsed, so a malformed line reports its own
        // error first.
        if (c.kind == Command::ZipBegin) {
            if (m_inZip)
                return fail("compressed frames do not nest in scripts");
            m_inZip = true;
        } else if (c.kind == Command::ZipEnd) {
            if (!m_inZip)
                return fail("'zip end' without 'zip begin'");
            m_inZip = false;
        } else if (m_inZip && c.kind != Command::Frame && c.kind != Command::Raw) {
            return fail("only frame and raw lines may stand inside zip");
        }
        // Reached only when every check passed, so a failing line leaves no partial command in the
        // list.
        m_out.push_back(c);
        return true;
    }

    bool finish()
    {
        if (m_inZip)
            return fail("'zip begin' without 'zip end'");
        return true;
    }

private:
    bool fail(const std::string& why)
    {
        // Returns false so that callers can report and leave in one statement.
        m_error = "line " + std::to_string(m_line) + ": " + why;
        return false;
    }

    bool parseInRange(const std::string& text, int low, int high, const char* what, int& out)
    {
        // The range is tested on the long long, before narrowing to int, so a huge number cannot
        // wrap into range.
        long long v = 0;
        if (!toNumber(text, v) || v < low || v > high)
            return fail(std::string(what) + " must be " + std::to_string(low) + ".." + std::to_string(high));
        out = static_cast<int>(v);
        return true;
    }
    bool parseId(const std::string& text, int& id) { return parseInRange(text, 0, 2047, "message id", id); }
    bool parseSeq(const std::string& text, int& seq) { return parseInRange(text, 0, 31, "seq", seq); }

    bool frameArgs(const std::vector<std::string>& args, Command& c)
    {
        if (args.empty())
            return fail("'frame' needs a message id");
        if (!parseId(args[0], c.id))
            return false;
        std::string hex;
        for (size_t i = 1; i < args.size(); ++i) {
            std::string v;
            if (option(args[i], "seq", v)) {
                if (!parseSeq(v, c.seq))
                    return false;
            } else if (option(args[i], "fill", v)) {
                // fill=COUNT:BYTE appends COUNT copies of one hex byte.
                size_t colon = v.find(':');
                long long n = 0;
                std::string b;
                if (colon == std::string::npos || !toNumber(v.substr(0, colon), n) || n < 0 ||
                    !wire::fromHex(v.substr(colon + 1), b) || b.size() != 1)
                    return fail("fill needs COUNT:BYTE");
                // Decodes the hex gathered so far first, to keep the bytes in written order: "01
                // fill=3:ff 02" gives 01 ff ff ff 02.
                if (!flushHex(hex, c.bytes))
                    return false;
                c.bytes.append(static_cast<size_t>(n), b[0]);
            } else {
                hex += args[i];
            }
        }
        return flushHex(hex, c.bytes);
    }

    bool flushHex(std::string& hex, std::string& out)
    {
        std::string b;
        if (!wire::fromHex(hex, b))
            return fail("bad hex bytes");
        out += b;
        // Emptied so that digits before a fill are not added again by the next call.
        hex.clear();
        return true;
    }

    bool zipArgs(const std::vector<std::string>& args, Command& c)
    {
        for (auto& a : args) {
            std::string v;
            long long n = 0;
            // Tested inside the loop, so a plain "zip begin" passes and any extra word fails.
            if (c.kind != Command::ZipEnd)
                return fail("'zip begin' takes no options");
            if (a == "corrupt") {
                // A value out of range, such as level=12, matches no branch here and ends as a bad
                // option.
                c.corrupt = true;
            } else if (option(a, "level", v) && toNumber(v, n) && n >= 0 && n <= 9) {
                c.level = static_cast<int>(n);
            } else if (option(a, "len", v) && toNumber(v, n) && n > 0 && n <= 0x7FFFFFFF) {
                // Zero is refused because declaredLength uses 0 for the real length.
                c.declaredLength = n;
            } else {
                return fail("bad zip option '" + a + "'");
            }
        }
        return true;
    }

    bool idArgs(const std::vector<std::string>& args, Command& c, bool allowSeq)
    {
        if (args.empty() || args.size() > 2)
            return fail("needs a message id");
        if (!parseId(args[0], c.id))
            return false;
        if (args.size() == 2) {
            std::string v;
            // Only expect allows seq; for wait any second word is an error.
            if (!allowSeq || !option(args[1], "seq", v))
                return fail("unexpected '" + args[1] + "'");
            return parseSeq(v, c.seq);
        }
        return true;
    }

    // Both references belong to the caller of parseScript and must outlive the parser.
    std::vector<Command>& m_out;
    std::string& m_error;
    int m_line = 0;
    bool m_inZip = false;
};

}  // namespace

bool parseScript(const std::string& text, std::vector<Command>& out, std::string& error)
{
    // Drops old commands; after a failure the list still holds those parsed before the bad line.
    out.clear();
    Parser parser(out, error);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts every line, blank ones included, so error messages match the script's own
        // numbering.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!parser.line(number, line))
            return false;
    }
    return parser.finish();
}
