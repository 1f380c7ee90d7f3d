/*
 * Splits the current language's text file at its carets and serves the pieces by position, the
 * first being id 0. Loading appends, so a second Init without Uninit puts the new entries at
 * higher ids. Lookups are bounded by both the list and a separate count that setCount can change.
 */
#include "common/tables/CText.h"

#include "common/tables/DataFile.h"
#include "common/util/Utf8Cut.h"
#include "engine/LazyInstance.h"

namespace {
std::string textPath(const char* tag) { return MakeLocaledName("Data/Config/gameUTF8", ".text", tag); }
}  // namespace

// Never destroyed: the update worker still shows its texts while the statics are
// destroyed at exit.
CText* CText::Instance() { return eng::leakedInstance<CText>(); }

bool CText::Init()
{
    std::vector<char> data;
    if (!datafile::ReadAll(textPath(GetCurrentLanguageTag()), data) || data.empty())
        return false;
    InitFromMemory(std::string_view(data.data(), data.size()));
    return true;
}

void CText::InitFromMemory(std::string_view data)
{
    size_t start = 0;
    while (start < data.size()) {
        // The byte at `start` always belongs to the entry, so an entry is
        // never empty.
        size_t caret = data.find('^', start + 1);
        if (caret == std::string_view::npos) {  // last entry lacks its caret
            m_leftOut += data.size() - start;
            break;
        }
        std::string_view entry = data.substr(start, caret - start);
        size_t nul = entry.find('\0');
        if (nul != std::string_view::npos)
            entry = entry.substr(0, nul);
        // The cut comes after the NUL trim, so the limit applies only to bytes that would be kept.
        entry = entry.substr(0, Misc::utf8CutLength(entry.data(), entry.size(), kMaxEntryBytes));
        // The caret itself is not counted: for "ab", a NUL, "cd" and a caret, 5 - 2 adds 3.
        m_leftOut += caret - start - entry.size();
        m_texts.emplace_back(entry);
        ++m_nCount;
        start = caret + 1;
    }
}

void CText::Uninit()
{
    m_nCount = 0;
    m_texts.clear();
    m_leftOut = 0;
}

const std::string& CText::GetRawText(int id) const
{
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string empty;
    // The count can be overwritten through setCount; the entries bound it too.
    if (id < 0 || id >= m_nCount || static_cast<size_t>(id) >= m_texts.size())
        return empty;
    return m_texts[static_cast<size_t>(id)];
}

std::string CText::GetText(int id) const
{
    if (id < 0 || id >= m_nCount || static_cast<size_t>(id) >= m_texts.size())
        return " ";
    const std::string& src = m_texts[static_cast<size_t>(id)];
    std::string out;
    out.reserve(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        // A backslash that ends the entry or precedes another character is copied as it is. There
        // is no escape for a literal backslash-n.
        if (src[i] == '\\' && i + 1 < src.size() && src[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += src[i];
        }
    }
    return out;
}

int CText::getCount() const { return m_nCount; }

void CText::setCount(int count) { m_nCount = count; }

std::string text(int id) { return CText::Instance()->GetText(id); }

bool _ReloadLocaledText()
{
    // Emptied first because Init appends; otherwise the old language's texts would keep their ids.
    // If Init then fails, the table stays empty and GetText answers " ".
    CText::Instance()->Uninit();
    return CText::Instance()->Init();
}

bool _IsLanguageEnable_LocaledText(Language type) { return datafile::Exists(textPath(GetLanguageTypeString(type))); }
