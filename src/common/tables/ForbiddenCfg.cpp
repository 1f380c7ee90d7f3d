/*
 * Loads the forbidden words by id, then searches a text for them by plain byte comparison, so
 * upper and lower case differ. CheckForbidden only reports a hit, while ModifyForbidden overwrites
 * hits in the caller's string without changing its length.
 */
#include "common/tables/ForbiddenCfg.h"

#include <vector>

#include "common/tables/TableReader.h"

namespace {
// An empty word occurs in every text, so without this test CheckForbidden would report them all.
bool usable(const std::string& word) { return !word.empty() && word[0] != ' '; }
}  // namespace

ForbiddenCfg* ForbiddenCfg::instance()
{
    return loadCfgOnce(Singleton<ForbiddenCfg, Tag_Singleton_Auto>::instance(), "offstring");
}

bool ForbiddenCfg::init(const char* groupName)
{
    using F = ForbiddenData;
    static const CfgColumn<F> kColumns[] = {{"id", &F::id}, {"offstring", &F::offstring}};
    return loadFirstRecords(
        m_map, "ForbiddenCfg", groupName, "offstring",
        [](F& d, const TTable& t, int r) {
            readCfgRow(t, r, d, kColumns);
            return d.id;
        },
        [](const F& d) { return !d.offstring.empty() && d.offstring != "NULL"; });
}

const ForbiddenData* ForbiddenCfg::findForbiddenDataByID(int id) const { return findRecord(m_map, id); }

bool ForbiddenCfg::CheckForbidden(std::string text)
{
    for (const auto& [id, d] : m_map)
        if (usable(d.offstring) && text.find(d.offstring) != std::string::npos)
            return true;
    return false;
}

void ForbiddenCfg::ModifyForbidden(std::string& text, Map::iterator from)
{
    std::vector<bool> masked(text.size(), false);
    // Leftmost occurrence of `word` that covers a byte not masked yet.
    auto find = [&](const std::string& word) -> size_t {
        // The words are searched in the partly masked text, so one containing '*' can match
        // earlier masking. With words "ab" and "*", "ab*" becomes "***"; the second word then
        // skips bytes 0 and 1 and is found at 2.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            for (size_t i = at; i < at + word.size(); ++i)
                if (!masked[i])
                    return at;
        }
        return std::string::npos;
    };
    for (;;) {
        bool replaced = false;
        for (auto it = from; it != m_map.end(); ++it) {
            const std::string& word = it->second.offstring;
            if (!usable(word))
                continue;
            size_t at = find(word);
            if (at == std::string::npos)
                continue;
            for (size_t i = at; i < at + word.size(); ++i) {
                text[i] = '*';
                masked[i] = true;
            }
            replaced = true;
            // Starting over from the first word keeps the id order: with "abc" before "bcd",
            // "abcd" ends as "***d".
            break;
        }
        if (!replaced)
            return;
    }
}
