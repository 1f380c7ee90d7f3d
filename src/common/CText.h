// The text table: every fixed visible text, by its 0-based id, in the
// current language ("Data/Config/gameUTF8" [+ "_" tag] ".text").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/base.h"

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

    // The text of `id`, each backslash-n turned into a newline; " " for an
    // id outside the table.
    std::string GetText(int id) const;

    // The two virtual operations, in this slot order.
    virtual int getCount() const;
    virtual void setCount(int count);
    virtual ~CText() = default;

    // Longest entry kept; longer ones are cut to this many bytes.
    static constexpr size_t kMaxEntryBytes = 4095;

private:
    std::vector<std::string> m_texts;
    int m_nCount = 0;
};

bool _ReloadLocaledText();
bool _IsLanguageEnable_LocaledText(Language type);
