// The text table: every fixed visible text, by its 0-based id, in the
// current language ("Data/Config/gameUTF8" [+ "_" tag] ".text").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/tables/base.h"

class CText {
public:
    CText() = default;

    static CText* Instance();

    // Appends the entries of the current language's text file; false when
    // the file cannot be read or is empty (the table is then left as it was).
    bool Init();
    // Appends the entries found in the bytes of a text file.
    void InitFromMemory(std::string_view data);
    void Uninit();
    // Bytes of the files read since the last Uninit that no entry holds:
    // an entry without its closing caret, the rest of an entry after a NUL
    // and what was cut from an over-long entry (the table tools report it).
    size_t GetLeftOutBytes() const { return m_leftOut; }

    // The text of `id`, each backslash-n turned into a newline; " " for an
    // id outside the table.
    std::string GetText(int id) const;
    // The entry of `id` as the file holds it (backslash-n kept); empty for
    // an id outside the table.
    const std::string& GetRawText(int id) const;

    // The two virtual operations, in this slot order.
    virtual int getCount() const;
    virtual void setCount(int count);
    virtual ~CText() = default;

    // Longest entry kept; longer ones are cut to at most this many bytes,
    // never inside a UTF-8 character.
    static constexpr size_t kMaxEntryBytes = 4095;

private:
    std::vector<std::string> m_texts;
    int m_nCount = 0;
    size_t m_leftOut = 0;
};

// The text of `id` in the current text table (CText::GetText).
std::string text(int id);

bool _ReloadLocaledText();
bool _IsLanguageEnable_LocaledText(Language type);
