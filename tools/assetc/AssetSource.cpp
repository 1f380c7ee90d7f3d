/*
 * Turns readable asset sources into tokens, colours and pixels, and stores the binary results. A
 * Source loads its whole file at once; next() and nextRaw() then advance one shared line position,
 * so a caller can read a statement and go on with the raw rows below it. Faults in a source are
 * thrown as SourceError, with the current line when they go through fail(), and runTool() turns
 * them into a message and an exit code. File helpers report failure by their return value instead.
 */
#include "AssetSource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace assetc {

Source::Source(const std::string& path) : m_path(path)
{
    std::ifstream in(path);
    if (!in)
        throw SourceError(path + ": cannot read");
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line end, which would stick to the last
        // token and make each pixel row one character too long.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(line);
    }
}

// m_next already points past the line being handled, which makes it that line's number counted
// from 1: after the first line, index 0, it is 1.
void Source::fail(const std::string& what) const
{
    throw SourceError(m_path + ":" + std::to_string(m_next) + ": " + what);
}

int Source::toInt(const std::string& token) const
{
    try {
        size_t used = 0;
        // Base 0 also reads hex and octal, so "0x10" is 16 and "010" is 8. Comparing `used` with
        // the length refuses trailing text such as "12ab".
        const long long v = std::stoll(token, &used, 0);
        if (used != token.size() || v < INT32_MIN || v > INT32_MAX)
            fail("not a number: " + token);
        return static_cast<int>(v);
    } catch (const std::logic_error&) {
        // stoll's two exceptions are logic errors and get the line number here. The SourceError
        // thrown above is a runtime error and passes this handler.
        fail("not a number: " + token);
    }
}

bool Source::nextRaw(std::string& line)
{
    if (m_next >= m_lines.size())
        return false;
    line = m_lines[m_next++];
    return true;
}

bool Source::next(std::vector<std::string>& tokens)
{
    while (m_next < m_lines.size()) {
        const std::string& line = m_lines[m_next++];
        tokens.clear();
        std::string token;
        // inToken is kept apart from the text so that "" yields an empty token instead of none.
        bool quoted = false, inToken = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c == '"') {
                    quoted = false;
                } else {
                    token += c;
                }
                continue;
            }
            if (c == '#')
                break;
            // A quote does not end a token: a"b c"d becomes the single token ab cd. Inside quotes
            // blanks and "#" are plain text.
            if (c == '"') {
                quoted = true;
                inToken = true;
                continue;
            }
            if (c == ' ' || c == '\t') {
                if (inToken)
                    tokens.push_back(token);
                token.clear();
                inToken = false;
                continue;
            }
            token += c;
            inToken = true;
        }
        // A quoted text cannot run on to the next line.
        if (quoted)
            fail("unterminated quote");
        if (inToken)
            tokens.push_back(token);
        if (!tokens.empty())
            return true;
    }
    return false;
}

bool Palette::charFor(uint32_t rgba, char& out)
{
    // A colour seen before keeps its character, so repeated calls for one picture agree.
    if (auto it = m_byColour.find(rgba); it != m_byColour.end()) {
        out = it->second;
        return true;
    }
    // Blank, "#" and the double quote are left out, as the tokenizer gives them a meaning of their
    // own. Characters already taken through add() are skipped below.
    static const std::string kChars =
        ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/=<>!?@$%&^~:;,_|()[]{}";
    for (char c : kChars) {
        if (!m_colours.count(c)) {
            m_colours[c] = rgba;
            m_byColour[rgba] = c;
            out = c;
            return true;
        }
    }
    return false;
}

// The check comes first because stoul alone would accept signs, blanks and a "0x" prefix. Eight
// digits always fit into 32 bits.
uint32_t parseColour(const Source& src, const std::string& hex)
{
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        src.fail("a colour is eight hex digits RRGGBBAA: " + hex);
    return static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
}

std::string colourHex(uint32_t rgba)
{
    // Eight digits and the terminating zero. Leading zeros are kept, so parseColour() can read the
    // text back.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", rgba);
    return text;
}

// The buffer must already hold the target area, as nothing is resized here. The stride is in
// bytes, while x0 and y0 are in pixels.
void readPixelRows(Source& src, const Palette& palette, uint32_t width, uint32_t height, std::vector<uint8_t>& rgba,
                   size_t stride, size_t x0, size_t y0)
{
    for (uint32_t y = 0; y < height; ++y) {
        std::string row;
        if (!src.nextRaw(row))
            src.fail("missing pixel row");
        // Rows may be indented, but blanks at the end count as characters and fail the width
        // check.
        const size_t start = row.find_first_not_of(" \t");
        row = start == std::string::npos ? "" : row.substr(start);
        if (row.size() != width)
            src.fail("a pixel row has " + std::to_string(row.size()) + " characters, not " + std::to_string(width));
        for (uint32_t x = 0; x < width; ++x) {
            if (!palette.has(row[x]))
                src.fail(std::string("no palette colour for '") + row[x] + "'");
            const uint32_t c = palette.colour(row[x]);
            // With a stride of 64, row 2 and column 3 start at byte 2 * 64 + 3 * 4 = 140.
            uint8_t* p = &rgba[(y0 + y) * stride + (x0 + x) * 4];
            p[0] = uint8_t(c >> 24);
            p[1] = uint8_t(c >> 16);
            p[2] = uint8_t(c >> 8);
            p[3] = uint8_t(c);
        }
    }
}

int runTool(const char* tool, const char* usage, int argc, char** argv,
            int (*build)(const std::string& source, const std::string& outDir),
            int (*dump)(const std::vector<std::string>& args), size_t minDump, size_t maxDump)
{
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "build" && argc == 4)
            return build(argv[2], argv[3]);
        // Guards the subtraction: without arguments, argc - 2 would be negative and become a huge
        // size_t.
        const size_t args = argc > 2 ? size_t(argc - 2) : 0;
        if (command == "dump" && args >= minDump && args <= maxDump)
            return dump(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return 1;
    }
    std::fprintf(stderr, "%s", usage);
    return 2;
}

// When the file cannot be opened, `out` keeps its old content.
bool readFile(const std::string& path, std::vector<char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // With an error code a folder that cannot be made throws nothing; opening the file then fails
    // and the result is false.
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool writeFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // An equal file is left alone and keeps its modification time. The sizes are compared first
    // because std::equal reads as many new bytes as there are old ones.
    std::vector<char> old;
    if (readFile(path, old) && old.size() == bytes.size() &&
        std::equal(old.begin(), old.end(), reinterpret_cast<const char*>(bytes.data())))
        return true;
    return writeFile(path, bytes);
}

void putU8(std::vector<uint8_t>& out, unsigned v) { out.push_back(uint8_t(v)); }

// Low byte first: 0x1234 is stored as 34 12 and -2 as fe ff. Bits above the sixteenth are dropped.
void putI16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(unsigned(v) >> 8));
}

void putI32(std::vector<uint8_t>& out, int v) { putU32(out, static_cast<uint32_t>(v)); }

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace assetc
