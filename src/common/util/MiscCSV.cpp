/*
 * Turns CSV text, from a file or from memory, into rows of string fields. Both entry points share
 * one parser, which skips a UTF-8 byte order mark that has text after it, stops at the first zero
 * byte and cuts the text at line feeds before it looks at quotes, so a quoted field cannot span
 * lines. Backslash sequences are translated only once a field is complete, so they play no part in
 * finding its end.
 */
#include <cstring>

#include "common/util/Misc.h"

namespace Misc {
namespace {

// Backslash sequences of a completed field.
std::string translateEscapes(const std::string& f)
{
    if (f.find('\\') == std::string::npos)
        return f;
    std::string out;
    out.reserve(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 == f.size())
            break;  // a backslash at the end is dropped
        char e = f[++i];
        switch (e) {
        case '\\': out += '\\'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        default: break;  // both characters dropped
        }
    }
    return out;
}

// One line (without its line feed) into one row. A quote that is never
// closed runs to the end of the line.
void parseLine(const char* line, size_t len, std::vector<std::string>& row)
{
    std::string field;
    bool quoted = false;
    for (size_t p = 0; p < len; ++p) {
        char c = line[p];
        // A quote opens quoting only while the field is still empty: ab"c keeps its quote, and
        // "a"b gives ab.
        if (!quoted && field.empty() && c == '"') {
            quoted = true;
        } else if (quoted && c == '"') {
            // Inside quotes a doubled quote stands for one, so "a""b" gives a"b.
            if (p + 1 < len && line[p + 1] == '"') {
                field += '"';
                ++p;
            } else {
                quoted = false;
            }
        } else if (quoted || c != ',') {
            // Outside quotes a carriage return ends the row, so CRLF line ends leave no stray
            // character in the last field.
            if (!quoted && (c == '\r' || c == '\n')) {
                row.push_back(translateEscapes(field));
                return;
            }
            field += c;
        } else {
            row.push_back(translateEscapes(field));
            field.clear();
        }
    }
    // The last field is added even when empty: a,b, gives three fields and an empty line gives
    // one.
    row.push_back(translateEscapes(field));
}

void parse(const char* data, size_t size, CSVRows& rows)
{
    rows.clear();
    if (!data || size == 0)
        return;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(data);
    size_t start = 0;
    if (size > 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
        start = 3;
    else if (size == 3 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF)))
        start = 2;
    // The text ends at the first zero byte.
    const void* zero = std::memchr(data + start, 0, size - start);
    size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - data) : size;
    size_t p = start;
    while (p < end) {
        const void* nl = std::memchr(data + p, '\n', end - p);
        size_t lineEnd = nl ? static_cast<size_t>(static_cast<const char*>(nl) - data) : end;
        rows.emplace_back();
        parseLine(data + p, lineEnd - p, rows.back());
        // Stepping past the line feed ends the loop when the text ends with one, so no extra row
        // appears.
        p = lineEnd + 1;
    }
}

}  // namespace

bool readCSV(const char* path, CSVRows& rows)
{
    rows.clear();
    std::vector<char> bytes;
    if (!readFileAll(path, bytes))
        return false;
    bytes.push_back('\0');
    parse(bytes.data(), bytes.size(), rows);
    return true;
}

bool readCSVFromMemory(const std::vector<char>& bytes, CSVRows& rows)
{
    parse(bytes.data(), bytes.size(), rows);
    return true;
}

}  // namespace Misc
