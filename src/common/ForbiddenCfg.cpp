/*
 * Loads a list of banned words and tests or masks text against it by plain byte comparison, so
 * case matters. init fills m_map, which CheckForbidden scans until the first hit and
 * ModifyForbidden walks repeatedly, overwriting hits with stars.
 */
#include "common/ForbiddenCfg.h"

#include <vector>

#include "common/Log.h"
#include "common/TTable.h"
#include "common/TableReader.h"

namespace {
// An empty word would be found at position 0 of every text, so it must be skipped before
// searching.
bool usable(const std::string& word) { return !word.empty() && word[0] != ' '; }
}  // namespace

ForbiddenCfg* ForbiddenCfg::instance() {
    return loadCfgOnce(Singleton<ForbiddenCfg, Tag_Singleton_Auto>::instance(), "offstring");
}

bool ForbiddenCfg::init(const char* groupName) {
    if (!groupName) {
        Log::GetInstance()->error_out("ForbiddenCfg::init false pszItemCfgName=NULL");
        return false;
    }
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable("offstring");
    if (!table) {
        Log::GetInstance()->error_out("ForbiddenCfg::init false GetTable pszItemCfgName[%s]", groupName);
        return false;
    }
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        ForbiddenData d;
        d.id = table->GetField(row, "id");
        d.offstring = table->GetFieldString(row, "offstring");
        // The first stored row wins; a row skipped below for its empty word does not reserve the
        // id.
        if (m_map.count(d.id)) {
            Log::GetInstance()->error_out("ForbiddenCfg::init false exist id[%d] pszItemCfgName[%s]", d.id,
                                          groupName);
            continue;
        }
        if (d.offstring.empty() || d.offstring == "NULL") continue;
        m_map.emplace(d.id, std::move(d));
    }
    return true;
}

const ForbiddenData* ForbiddenCfg::findForbiddenDataByID(int id) const { return findRecord(m_map, id); }

bool ForbiddenCfg::CheckForbidden(std::string text) {
    for (const auto& [id, d] : m_map)
        if (usable(d.offstring) && text.find(d.offstring) != std::string::npos) return true;
    return false;
}

void ForbiddenCfg::ModifyForbidden(std::string& text, Map::iterator from) {
    // Stars replace bytes one for one, so the text keeps its length and these indexes stay valid.
    std::vector<bool> masked(text.size(), false);
    // Leftmost occurrence of `word` that covers a byte not masked yet.
    auto find = [&](const std::string& word) -> size_t {
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            for (size_t i = at; i < at + word.size(); ++i)
                if (!masked[i]) return at;
        return std::string::npos;
    };
    // Each replacement masks at least one new byte, so the loop ends even for a word made of
    // stars. The scan restarts at `from` because new stars can complete an earlier word: with "*c"
    // listed before "ab", "abc" becomes "**c", then "***".
    for (;;) {
        bool replaced = false;
        for (auto it = from; it != m_map.end(); ++it) {
            const std::string& word = it->second.offstring;
            if (!usable(word)) continue;
            size_t at = find(word);
            if (at == std::string::npos) continue;
            for (size_t i = at; i < at + word.size(); ++i) {
                text[i] = '*';
                masked[i] = true;
            }
            replaced = true;
            break;
        }
        if (!replaced) return;
    }
}
