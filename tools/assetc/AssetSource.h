// Shared parts of the readable asset sources: a line tokenizer with file
// and line in its errors, palette pixel art, and file writing.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetc {

// A fault in a source, with "file:line: " in its text.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A source read as lines of whitespace-separated tokens; "#" starts a
// comment, a quoted token may hold blanks.
class Source {
public:
    explicit Source(const std::string& path);
    // The next line with tokens; false at the end.
    bool next(std::vector<std::string>& tokens);
    // The next raw line (pixel rows), comments included; false at the end.
    bool nextRaw(std::string& line);
    [[noreturn]] void fail(const std::string& what) const;
    int toInt(const std::string& token) const;

private:
    std::string m_path;
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};

// Characters to colours (straight RGBA).
class Palette {
public:
    void add(char c, uint32_t rgba) { m_colours[c] = rgba; }
    bool has(char c) const { return m_colours.count(c) != 0; }
    uint32_t colour(char c) const { return m_colours.at(c); }
    // A character for the colour, assigning the next free one; false when
    // no printable character is left.
    bool charFor(uint32_t rgba, char& out);
    const std::map<char, uint32_t>& colours() const { return m_colours; }

private:
    std::map<char, uint32_t> m_colours;
    std::map<uint32_t, char> m_byColour;
};

uint32_t parseColour(const Source& src, const std::string& hex);
std::string colourHex(uint32_t rgba);

// Reads `height` rows of exactly `width` palette characters into RGBA.
void readPixelRows(Source& src, const Palette& palette, uint32_t width, uint32_t height, std::vector<uint8_t>& rgba,
                   size_t stride, size_t x0, size_t y0);

// The command line of a builder: "build SOURCE OUTDIR" or "dump ARG..."
// with minDump to maxDump arguments. A fault of a source prints
// "TOOL: ..." and gives 1; a wrong command line prints the usage and gives 2.
int runTool(const char* tool, const char* usage, int argc, char** argv,
            int (*build)(const std::string& source, const std::string& outDir),
            int (*dump)(const std::vector<std::string>& args), size_t minDump, size_t maxDump);

bool readFile(const std::string& path, std::vector<char>& out);
// Creates the parent folders; false when the file cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian writers.
void putU8(std::vector<uint8_t>& out, unsigned v);
void putI16(std::vector<uint8_t>& out, int v);
void putI32(std::vector<uint8_t>& out, int v);
void putU32(std::vector<uint8_t>& out, uint32_t v);

}  // namespace assetc
