/*
 * Holds settings as text in a sorted map, turning typed values into text on the way in and back on
 * the way out. The constructor fills the map from the file; from then on getters and setters work
 * in memory, and flush() writes the map back. m_mutex guards the map, while m_flushMutex is taken
 * first and kept for the whole save, so a slow disk holds up other saves but not readers. escape()
 * and unescape() have to stay exact opposites, or saved values would change on the next load.
 */
#include "engine/SettingsStore.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/LazyInstance.h"

namespace eng {

namespace {

// Any thread may ask for it; never destroyed at exit, where a detached worker (the
// resource updater's) may still reach it. Values are kept by flush() alone.
using TheStore = DroppableInstance<SettingsStore, AtExit::Leak, std::mutex>;

// The whole text has to be a number: "12" gives 12, while "12px", " 12", "+12" and a value out of
// T's range fail. out may have been written even on failure, as for "12px", so callers must test
// the result first.
template <class T>
bool parseNumber(const std::string& text, T& out)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// to_chars without a precision gives the shortest text that from_chars reads back to the same
// value, whatever the locale: 0.1f becomes "0.1".
template <class T>
std::string formatNumber(T value)
{
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

SettingsStore* SettingsStore::getInstance()
{
    return TheStore::get([] { return new SettingsStore(FileUtils::getInstance()->getWritablePath() + kFileName); });
}

void SettingsStore::destroyInstance() { TheStore::drop(); }

SettingsStore::SettingsStore(std::string filePath) : m_path(std::move(filePath)) { load(); }

// ---- escaping ----------------------------------------------------------------------

std::string SettingsStore::escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Taken as unsigned, so that UTF-8 bytes from 0x80 up pass through; as negative chars they
    // would count as below 0x20.
    for (unsigned char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '=': out += "\\="; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                static const char hex[] = "0123456789ABCDEF";
                out += "\\x";
                // Two digits each time, so that a digit following in the text is not taken into
                // the escape: byte 0x1B gives 1 and 11, written \x1B.
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

bool SettingsStore::unescape(const std::string& text, std::string& out)
{
    // Cleared before text is read, so the two must not be the same string. After a failure out
    // holds what was decoded up to there.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case '=': out += '='; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // i stands on the x, and both digits must lie inside the text: in "\x4" i is 1 and the
            // size 3, so 1 + 2 >= 3 fails it.
            if (i + 2 >= text.size())
                return false;
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// ---- file --------------------------------------------------------------------------

void SettingsStore::load()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.clear();
    FILE* f = std::fopen(m_path.c_str(), "rb");
    if (!f)
        return;  // first run
    std::string content;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        content.append(buf, n);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError)
        Console::log("SettingsStore: read error in %s", m_path.c_str());

    std::size_t lineNo = 0, bad = 0, pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos)
            end = content.size();
        const std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        // The separator is the first '=' not escaped.
        std::size_t sep = std::string::npos;
        // Skipping the character after a backslash steps over an escaped separator: in a\=b=c the
        // scan passes the '=' at 2 and stops at 4, giving key "a=b" and value "c".
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '=') {
                sep = i;
                break;
            }
        }
        std::string key, value;
        if (sep == std::string::npos || !unescape(line.substr(0, sep), key) || !unescape(line.substr(sep + 1), value) ||
            key.empty()) {
            ++bad;
            continue;
        }
        // With a key given twice, the later line wins.
        m_values[key] = value;
    }
    if (bad)
        Console::log("SettingsStore: %zu malformed line(s) skipped in %s", bad, m_path.c_str());
}

bool SettingsStore::flush()
{
    std::lock_guard<std::mutex> flushing(m_flushMutex);
    std::string content = "# quorvel settings\n";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [key, value] : m_values) {
            // A key written with a leading "#" would read back as a comment.
            std::string line = escape(key);
            // Done after escape(), which would double the backslash: "#a" is written as \x23a.
            if (line[0] == '#')
                line.replace(0, 1, "\\x23");
            content += line + "=" + escape(value) + "\n";
        }
    }
    const std::string tmp = m_path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        Console::log("SettingsStore: cannot write %s (errno %d)", tmp.c_str(), errno);
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // The call stands left of && ok so that it runs even after a failure; the file has to be
    // closed in any case.
    ok = std::fflush(f) == 0 && ok;
    // Forces the data to disk before the rename, so that a crash does not leave the real name on a
    // file with missing contents.
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), m_path.c_str()) != 0)
        ok = false;
    if (!ok) {
        Console::log("SettingsStore: cannot save %s (errno %d)", m_path.c_str(), errno);
        std::remove(tmp.c_str());
    }
    return ok;
}

// ---- values ------------------------------------------------------------------------

bool SettingsStore::lookup(const char* key, std::string& out) const
{
    if (!key)
        return false;
    // The value is copied out under the lock, so callers parse it without holding it.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return false;
    out = it->second;
    return true;
}

void SettingsStore::store(const char* key, std::string value)
{
    // An empty key would be saved as "=value", a line load() rejects.
    if (!key || !*key)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = std::move(value);
}

bool SettingsStore::getBoolForKey(const char* key, bool defaultValue) const
{
    std::string v;
    if (!lookup(key, v))
        return defaultValue;
    // Just these two spellings count; "1" or "True" gives the default.
    if (v == "true")
        return true;
    if (v == "false")
        return false;
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const char* key, int defaultValue) const
{
    std::string v;
    // Left unset, since it is read just when parseNumber() succeeded.
    int out;
    return lookup(key, v) && parseNumber(v, out) ? out : defaultValue;
}

float SettingsStore::getFloatForKey(const char* key, float defaultValue) const
{
    std::string v;
    float out;
    return lookup(key, v) && parseNumber(v, out) ? out : defaultValue;
}

double SettingsStore::getDoubleForKey(const char* key, double defaultValue) const
{
    std::string v;
    double out;
    return lookup(key, v) && parseNumber(v, out) ? out : defaultValue;
}

std::string SettingsStore::getStringForKey(const char* key, const std::string& defaultValue) const
{
    std::string v;
    return lookup(key, v) ? v : defaultValue;
}

void SettingsStore::setBoolForKey(const char* key, bool value) { store(key, value ? "true" : "false"); }
void SettingsStore::setIntegerForKey(const char* key, int value) { store(key, formatNumber(value)); }
void SettingsStore::setFloatForKey(const char* key, float value) { store(key, formatNumber(value)); }
void SettingsStore::setDoubleForKey(const char* key, double value) { store(key, formatNumber(value)); }
void SettingsStore::setStringForKey(const char* key, const std::string& value) { store(key, value); }

bool SettingsStore::hasKey(const char* key) const
{
    std::string v;
    return lookup(key, v);
}

void SettingsStore::removeKey(const char* key)
{
    if (!key)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Gone from memory now, from the file at the next successful flush().
    m_values.erase(key);
}

}  // namespace eng
