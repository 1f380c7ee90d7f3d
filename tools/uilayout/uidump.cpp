// uidump: prints what the client reads from layout files, in the source
// syntax of uic.py, so that a dump compiled again (with --no-pool) gives the
// same file.
//   uidump [--pool FILE] LAYOUT...
// With --pool, texts that are pool numbers are printed as the pool's text
// (the output then compiles to the layout as it was before pooling).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "UI/UIData.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: uidump [--pool UI_utf8str.bin] LAYOUT...\n");
    return 2;
}

bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// A quoted text token: printable UTF-8 as it stands, every other byte escaped.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            // Keep a whole, well-formed UTF-8 sequence; escape anything else.
            size_t len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
            bool ok = len > 0 && i + len <= s.size();
            for (size_t k = 1; ok && k < len; ++k)
                ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) {
                out.append(s, i, len);
                i += len - 1;
            } else {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            }
        }
    }
    return out + "\"";
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> layouts;
    std::vector<std::string> pool;
    bool havePool = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pool") == 0 && i + 1 < argc) {
            std::vector<uint8_t> bytes;
            if (!readFile(argv[++i], bytes)) {
                std::fprintf(stderr, "uidump: cannot read %s\n", argv[i]);
                return 1;
            }
            if (!ParseUIStringPool(bytes.data(), bytes.size(), pool))
                std::fprintf(stderr, "uidump: %s: a record runs past the end; %zu strings read\n", argv[i],
                             pool.size());
            havePool = true;
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            layouts.push_back(argv[i]);
        }
    }
    if (layouts.empty())
        return usage();
    int status = 0;
    for (const std::string& path : layouts) {
        std::vector<uint8_t> bytes;
        if (!readFile(path, bytes)) {
            std::fprintf(stderr, "uidump: cannot read %s\n", path.c_str());
            status = 1;
            continue;
        }
        int32_t root = 0;
        std::vector<UIData> records;
        std::string error;
        if (!ParseUILayout(bytes.data(), bytes.size(), root, records, error)) {
            std::fprintf(stderr, "uidump: %s: %s\n", path.c_str(), error.c_str());
            status = 1;
            continue;
        }
        std::printf("layout %s root=%d\n", baseName(path).c_str(), root);
        for (const UIData& d : records) {
            const std::string text = havePool ? UILocaledText(d.m_strText, pool) : d.m_strText;
            std::printf("element %s x=%d y=%d w=%d h=%d type=%d texttype=%d align=%d radio=%d image=%s text=%s "
                        "enlarge=%d keep=%d\n",
                        quoted(d.m_strName).c_str(), d.m_x, d.m_y, d.m_width, d.m_height, d.m_type, d.m_textType,
                        d.m_align, d.m_radioGroup, quoted(d.m_strImage).c_str(), quoted(text).c_str(), d.m_enlarge,
                        d.m_keepSize);
        }
    }
    return status;
}
