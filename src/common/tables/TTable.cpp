#include "common/tables/TTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "common/tables/DataFile.h"
#include "common/util/Singleton.h"

namespace {

std::vector<std::string> g_localedDataStr;
bool g_localedDataStrLoaded = false;
int g_localedDataStrMalformed = 0;

int32_t readI32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return static_cast<int32_t>(v);
}

// Lenient decimal: leading blanks (spaces only), an optional sign, digits up
// to the first other character. No digits reads as 0; a value beyond int32
// reads as -1 (outside every pool).
long long lenientNumber(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > INT32_MAX)
            return -1;
    }
    return neg ? -v : v;
}

// The string pool's entries end at carets, which a scan finds eight bytes a step: for each
// eight bytes of the text at offset (the last ones padded with zeros), found(marks, offset)
// with 0x80 in each byte of marks that holds a caret, the lowest byte the first.
constexpr uint64_t kByteOnes = 0x0101010101010101ull;

template <class Found>
void forEachWord(std::string_view text, Found found)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kCarets = kByteOnes * uint64_t('^');
    auto look = [&](uint64_t w, size_t at) {
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        const uint64_t x = w ^ kCarets;
        // 0x80 in each byte of x that is 0, and in no other (no carry crosses a byte); the
        // padding's zero bytes are no carets.
        found(~(((x & kLow7) + kLow7) | x | kLow7), at);
    };
    size_t at = 0;
    for (; text.size() - at >= 8; at += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + at, 8);
        look(w, at);
    }
    if (at < text.size()) {
        uint64_t w = 0;
        std::memcpy(&w, text.data() + at, text.size() - at);
        look(w, at);
    }
}

// caretAt(offset) for every caret of the text, in order.
template <class CaretAt>
void forEachCaret(std::string_view text, CaretAt caretAt)
{
    forEachWord(text, [&](uint64_t marks, size_t at) {
        for (; marks; marks &= marks - 1)
            caretAt(at + size_t(std::countr_zero(marks)) / 8);
    });
}

std::string localedDataStrPath(const char* tag) { return MakeLocaledName("Data/Data_utf8str", ".bin", tag); }

}  // namespace

// ---------------------------------------------------------------- TTable

int TTable::GetFiledIndex(const std::string& columnName) const
{
    auto known = m_columnByName.find(columnName);
    if (known != m_columnByName.end())
        return known->second;
    const int column = findColumn(columnName);
    m_columnByName.emplace(columnName, column);
    return column;
}

int TTable::findColumn(const std::string& columnName) const
{
    if (!m_pGroup)
        return -1;
    int key = m_pGroup->GetStringKey(columnName);
    if (key < 0)
        return -1;
    for (size_t i = 0; i < m_vColNameKeys.size(); ++i)
        if (m_vColNameKeys[i] == key)
            return static_cast<int>(i);
    return -1;
}

int TTable::GetField(int row, int column) const
{
    if (row < 1 || row > m_nRowCount || column < 0 || column >= m_nColCount)
        return 0;
    return m_cells[static_cast<size_t>(row - 1) * static_cast<size_t>(m_nColCount) + static_cast<size_t>(column)];
}

int TTable::GetField(int row, const std::string& columnName) const { return GetField(row, GetFiledIndex(columnName)); }

std::string TTable::GetFieldString(int row, int column) const
{
    int cell = GetField(row, column);
    if (cell < 1 || !m_pGroup)
        return std::string();
    return std::string(m_pGroup->GetString(cell));
}

std::string TTable::GetFieldString(int row, const std::string& columnName) const
{
    return GetFieldString(row, GetFiledIndex(columnName));
}

bool TTable::FindRecords(const std::string& columnName, int value, std::vector<int>& rows) const
{
    rows.clear();
    int col = GetFiledIndex(columnName);
    if (col < 0)
        return false;
    for (int r = 1; r <= m_nRowCount; ++r)
        if (GetField(r, col) == value)
            rows.push_back(r);
    return !rows.empty();
}

bool TTable::GetOneColumFileds(const std::string& columnName, std::map<int, int>& out) const
{
    out.clear();
    int col = GetFiledIndex(columnName);
    if (col < 0)
        return false;
    for (int r = 1; r <= m_nRowCount; ++r)
        out.emplace(GetField(r, col), col);
    return true;
}

// ----------------------------------------------------------- TTableGroup

TTableGroup::TTableGroup() = default;
TTableGroup::~TTableGroup() = default;

void TTableGroup::Load(const std::string& name)
{
    if (!g_localedDataStrLoaded)
        _ReloadLocaledDataStr();
    // Read as they are, unfilled beforehand: the cell file becomes the tables' cells.
    eng::FileData str, bin;
    bool haveStr = datafile::ReadAll("Data/" + name + ".str", str);
    bool haveBin = datafile::ReadAll("Data/" + name + ".bin", bin);
    reset(name);
    parseStrings(std::string_view(str.data(), str.size), &str);
    parseTables(std::move(bin));
    if (!haveStr)
        m_issues.missingStringFile = true;
    if (!haveBin)
        m_issues.missingCellFile = true;
}

void TTableGroup::reset(const std::string& name)
{
    m_strName = name;
    m_strings.clear();
    m_stringBytes.reset();
    m_stringFile = eng::FileData();
    m_tables.clear();
    m_cellFile = eng::FileData();
    m_keyIndex.clear();
    m_bKeyIndexBuilt = false;
    m_bLocaled = false;
    m_issues = TableLoadIssues();
}

void TTableGroup::LoadFromMemory(const std::string& name, std::string_view strFile, std::string_view binFile)
{
    reset(name);
    parseStrings(strFile, nullptr);
    eng::FileData bin;
    bin.bytes.reset(new std::byte[binFile.size() ? binFile.size() : 1]);
    bin.size = binFile.size();
    if (!binFile.empty())
        std::memcpy(bin.data(), binFile.data(), binFile.size());
    parseTables(std::move(bin));
}

void TTableGroup::parseStrings(std::string_view data, eng::FileData* file)
{
    // A file shorter than its head has no entries.
    if (data.size() < 3) {
        m_issues.missingStringFile = true;
        return;
    }
    m_bLocaled = data[0] == ' ' && data[1] == ' ' && data[2] == ' ';
    const std::string_view entries = data.substr(3);
    // Entries end at a NUL byte; most files hold none, so look for them only when there are.
    const bool hasNul = entries.find('\0') != std::string_view::npos;
    const bool localise = m_bLocaled && !g_localedDataStr.empty();
    size_t carets = 0;
    forEachWord(entries, [&](uint64_t marks, size_t) { carets += size_t(((marks >> 7) * kByteOnes) >> 56); });
    size_t from = 0;  // where the next entry starts
    if (!hasNul && !localise) {
        // The common case: each entry is the bytes before its caret.
        m_strings.resize(carets);
        std::string_view* to = m_strings.data();
        forEachCaret(entries, [&](size_t caret) {
            *to++ = std::string_view(entries.data() + from, caret - from);
            from = caret + 1;
        });
    } else {
        m_strings.reserve(carets);
        forEachCaret(entries, [&](size_t caret) {
            std::string_view entry(entries.data() + from, caret - from);
            if (hasNul)
                entry = entry.substr(0, entry.find('\0'));
            if (localise) {
                long long idx = lenientNumber(entry);
                if (idx >= 0 && idx < static_cast<long long>(g_localedDataStr.size())) {
                    entry = g_localedDataStr[static_cast<size_t>(idx)];
                } else {
                    entry = {};  // index outside the localised pool
                    ++m_issues.localIndicesOutsidePool;
                }
            }
            m_strings.push_back(entry);
            from = caret + 1;
        });
    }
    m_issues.droppedStringBytes = entries.size() - from;  // bytes after the last caret
    // Entries that lie in the group's own file stay there: the group keeps the file.
    if (file && !localise) {
        m_stringFile = std::move(*file);
        return;
    }
    // The entries still point into the caller's bytes or the localised pool: copy them, back
    // to back, into the group's own text, which outlives both.
    size_t total = 0;
    for (const std::string_view& entry : m_strings)
        total += entry.size();
    m_stringBytes.reset(new char[total ? total : 1]);
    char* to = m_stringBytes.get();
    for (std::string_view& entry : m_strings) {
        if (!entry.empty())
            std::memcpy(to, entry.data(), entry.size());
        entry = std::string_view(to, entry.size());
        to += entry.size();
    }
}

void TTableGroup::parseTables(eng::FileData cellFile)
{
    m_cellFile = std::move(cellFile);
    char* p = m_cellFile.data();
    size_t left = m_cellFile.size;
    while (left > 0) {
        // A table that does not fit in what is left ends the reading: its
        // counts cannot be trusted and the next table cannot be found.
        m_issues.droppedCellBytes = left;
        if (left < 12)
            break;
        int32_t nameKey = readI32(p);
        int32_t cols = readI32(p + 4);
        int32_t rows = readI32(p + 8);
        if (cols < 0 || rows < 0)
            break;
        uint64_t nameBytes = 4ull * static_cast<uint32_t>(cols);
        uint64_t cellCount = static_cast<uint64_t>(static_cast<uint32_t>(rows)) * static_cast<uint32_t>(cols);
        if (12 + nameBytes > left || cellCount > (left - 12 - nameBytes) / 4)
            break;
        m_issues.droppedCellBytes = 0;

        auto t = std::make_unique<TTable>();
        t->m_strName = GetString(nameKey);
        t->m_nColCount = cols;
        // Without columns a table has no cells, so it has no rows either.
        t->m_nRowCount = cols == 0 ? 0 : rows;
        t->m_pGroup = this;
        t->m_vColNameKeys.resize(static_cast<size_t>(cols));
        for (int32_t c = 0; c < cols; ++c)
            t->m_vColNameKeys[c] = readI32(p + 12 + 4 * c);
        // Every table starts a multiple of 4 bytes into the file, whose bytes are
        // aligned for int32: the cells are used where they lie.
        char* cells = p + 12 + nameBytes;
        if constexpr (std::endian::native == std::endian::big) {
            for (uint64_t i = 0; i < cellCount; ++i) {
                const int32_t v = readI32(cells + 4 * i);
                std::memcpy(cells + 4 * i, &v, 4);
            }
        }
        t->m_cells = std::launder(reinterpret_cast<const int32_t*>(cells));
        m_tables.push_back(std::move(t));
        size_t used = static_cast<size_t>(12 + nameBytes + cellCount * 4);
        p += used;
        left -= used;
    }
}

TTable* TTableGroup::GetTable(const std::string& name)
{
    for (auto& t : m_tables)
        if (t->m_strName == name)
            return t.get();
    return nullptr;
}

const TTable* TTableGroup::GetTable(const std::string& name) const
{
    return const_cast<TTableGroup*>(this)->GetTable(name);
}

TTable* TTableGroup::GetTable(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tables.size()))
        return nullptr;
    return m_tables[static_cast<size_t>(index)].get();
}

const TTable* TTableGroup::GetTable(int index) const { return const_cast<TTableGroup*>(this)->GetTable(index); }

int TTableGroup::GetStringKey(const std::string& text) const
{
    if (!m_bKeyIndexBuilt) {
        m_keyIndex.reserve(m_strings.size());
        for (size_t i = 0; i < m_strings.size(); ++i)
            m_keyIndex.emplace(m_strings[i], static_cast<int>(i + 1));  // first kept
        m_bKeyIndexBuilt = true;
    }
    auto it = m_keyIndex.find(std::string_view(text));
    return it == m_keyIndex.end() ? -1 : it->second;
}

std::string_view TTableGroup::GetString(int key) const
{
    if (key < 1 || key > static_cast<int>(m_strings.size()))
        return {};
    return m_strings[static_cast<size_t>(key - 1)];
}

// -------------------------------------------------------------- BinTable

BinTable* BinTable::instance() { return &Singleton<BinTable>::instance(); }

TTableGroup* BinTable::GetTalbeGroup(const std::string& name)
{
    BinTable* self = instance();
    for (auto& g : self->m_groups)
        if (g->GetName() == name)
            return g.get();
    auto g = std::make_unique<TTableGroup>();
    g->Load(name);
    self->m_groups.push_back(std::move(g));
    return self->m_groups.back().get();
}

void BinTable::ForgetGroups() { instance()->m_groups.clear(); }

TTable* getSingleGroupTable(const char* name)
{
    if (!name)
        return nullptr;
    TTableGroup* g = BinTable::GetTalbeGroup(name);
    return g->GetTable(std::string(name));
}

// ------------------------------------------------ localised data strings

int ParseLengthPrefixedPool(std::string_view data, std::vector<std::string>& out)
{
    int malformed = 0;
    size_t pos = 0;
    while (data.size() - pos >= 4) {
        int32_t len = readI32(data.data() + pos);
        pos += 4;
        if (len <= 0) {
            if (len < 0)
                ++malformed;
            out.emplace_back();
            continue;
        }
        if (static_cast<size_t>(len) > data.size() - pos) {
            pos -= 4;
            break;
        }
        out.emplace_back(data.substr(pos, static_cast<size_t>(len)));
        pos += static_cast<size_t>(len);
    }
    if (pos < data.size())
        ++malformed;  // a record cut off by the end
    return malformed;
}

void _LoadLocaledDataStr(std::string_view poolFile)
{
    g_localedDataStr.clear();
    g_localedDataStrMalformed = ParseLengthPrefixedPool(poolFile, g_localedDataStr);
    g_localedDataStrLoaded = true;
}

int _ReloadLocaledDataStr()
{
    std::vector<char> data;
    datafile::ReadAll(localedDataStrPath(GetCurrentLanguageTag()), data);  // missing: empty pool
    _LoadLocaledDataStr(std::string_view(data.data(), data.size()));
    return 1;
}

bool _IsLanguageEnable_LocaledDataStr(Language type)
{
    return datafile::Exists(localedDataStrPath(GetLanguageTypeString(type)));
}

const std::vector<std::string>& _GetLocaledDataStr() { return g_localedDataStr; }

bool _IsLocaledDataStrLoaded() { return g_localedDataStrLoaded; }

int _GetLocaledDataStrMalformed() { return g_localedDataStrMalformed; }
