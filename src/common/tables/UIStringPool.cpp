/*
 * Loads the string pool of the current language into one static vector and resolves layout texts
 * against it. _GetLocaledUIStrings loads the pool on first use; after _ForgetLocaledUI the next
 * call loads it again. UILocaledText touches no shared state: the caller hands it the pool. A
 * missing or empty file still counts as loaded and leaves the pool empty.
 */
#include "common/tables/UIStringPool.h"

#include <climits>

#include "common/tables/DataFile.h"
#include "common/util/ByteReader.h"
#include "common/util/Log.h"

namespace {

std::vector<std::string> s_uiStrings;
bool s_uiStringsLoaded = false;

}  // namespace

bool ParseUIStringPool(const uint8_t* data, size_t size, std::vector<std::string>& pool)
{
    pool.clear();
    ByteReader r(data, size);
    while (r.left() > 0) {
        int32_t n = 0;
        if (!r.i32(n))
            return false;
        // Empty records keep their slot, since texts refer to entries by position. The bytes
        // 2,0,0,0,'O','K',0,0,0,0 give entry 0 "OK" and entry 1 empty.
        if (n <= 0) {
            pool.emplace_back();
            continue;
        }
        const uint8_t* bytes = r.take(size_t(n));
        if (!bytes)
            return false;
        pool.emplace_back(reinterpret_cast<const char*>(bytes), size_t(n));
    }
    return true;
}

std::string UILocaledText(const std::string& text, const std::vector<std::string>& pool)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // "+12px" gives 12. Stopping above INT_MAX keeps n far from overflowing long long.
        n = n * 10 + (text[i] - '0');
        if (n > INT_MAX)
            return text;  // past any pool
    }
    if (negative)
        n = -n;
    if (n >= 0 && size_t(n) < pool.size())
        return pool[size_t(n)];
    return text;
}

std::string _GetLocaledUIPath(Language type)
{
    const char* tag = type >= 0 && type < LT_MAX ? GetLanguageTypeString(type) : "";
    return datafile::FullPath(MakeLocaledName("UI/UI_utf8str", ".bin", tag));
}

bool _IsLanguageEnable_LocaledUI(Language type)
{
    const char* tag = type >= 0 && type < LT_MAX ? GetLanguageTypeString(type) : "";
    return datafile::Exists(MakeLocaledName("UI/UI_utf8str", ".bin", tag));
}

bool _ReloadLocaledUI()
{
    s_uiStrings.clear();
    const std::string path = _GetLocaledUIPath(GetCurrentLanguage());
    std::vector<char> bytes;
    if (datafile::ReadAll(path, bytes) && !bytes.empty()) {
        // Records count from 0, so the number of strings kept is also the index of the failing
        // record.
        if (!ParseUIStringPool(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s_uiStrings))
            Log::GetInstance()->error_out("UI string pool %s: record %zu runs past the end; %zu strings kept",
                                          path.c_str(), s_uiStrings.size(), s_uiStrings.size());
    }
    s_uiStringsLoaded = true;
    return true;
}

void _ForgetLocaledUI()
{
    s_uiStrings.clear();
    s_uiStringsLoaded = false;
}

const std::vector<std::string>& _GetLocaledUIStrings()
{
    if (!s_uiStringsLoaded)
        _ReloadLocaledUI();
    // The reference is to the shared vector, which a reload or _ForgetLocaledUI empties in place.
    return s_uiStrings;
}
