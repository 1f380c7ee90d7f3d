// tabledump: prints table groups and text tables as the client reads them,
// in the table compiler's source syntax. Standard output holds nothing but
// the dump; log lines go to standard error. The exit status is 1 when
// something could not be read whole (a missing file, a table or pool record
// that runs past its file, an entry left out), with a line on standard error
// for each.
//
//   tabledump [--root DIR] [--lang TAG] [--text-columns A,B | --all-text]
//             [--strings] GROUP...
//   tabledump [--root DIR] [--lang TAG] --texts
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/tables/CText.h"
#include "common/tables/DataFile.h"
#include "common/tables/TTable.h"
#include "common/tables/base.h"
#include "engine/Console.h"

namespace {

// A quoted text of the source syntax. Bytes outside printable ASCII are
// escaped, so the dump is ASCII and any bytes (valid UTF-8 or not) come back.
std::string quote(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void usage()
{
    std::fprintf(stderr, "usage: tabledump [--root DIR] [--lang TAG] [--text-columns A,B | --all-text]\n"
                         "                 [--strings] GROUP...\n"
                         "       tabledump [--root DIR] [--lang TAG] --texts\n");
}

// Reports on standard error what the load of a group left out; true when
// it left out anything.
bool reportIssues(const TTableGroup& g)
{
    const TableLoadIssues& issues = g.GetLoadIssues();
    const char* name = g.GetName().c_str();
    if (issues.missingStringFile)
        std::fprintf(stderr, "tabledump: group '%s': no string file (or one shorter than its head)\n", name);
    if (issues.missingCellFile)
        std::fprintf(stderr, "tabledump: group '%s': no cell file\n", name);
    if (issues.droppedStringBytes) {
        std::fprintf(stderr,
                     "tabledump: group '%s': last %zu bytes of the string file dropped: no caret "
                     "ends them\n",
                     name, issues.droppedStringBytes);
    }
    if (issues.droppedCellBytes) {
        std::fprintf(stderr,
                     "tabledump: group '%s': last %zu bytes of the cell file dropped: the table there "
                     "runs past the end of the file\n",
                     name, issues.droppedCellBytes);
    }
    if (issues.localIndicesOutsidePool) {
        std::fprintf(stderr,
                     "tabledump: group '%s': %d localised entries lie outside the localised pool "
                     "(read as empty texts)\n",
                     name, issues.localIndicesOutsidePool);
    }
    bool noPool = g.IsLocaled() && _GetLocaledDataStr().empty();
    if (noPool) {
        std::fprintf(stderr,
                     "tabledump: group '%s' is localised but the localised pool is missing or empty "
                     "(entries kept as numbers)\n",
                     name);
    }
    return issues.any() || noPool;
}

void dumpGroup(const TTableGroup& g, const std::set<std::string>& textCols, bool allText, bool strings, const char* tag)
{
    std::printf("# group %s: %d tables, %d strings%s, language \"%s\"\n", quote(g.GetName()).c_str(), g.GetTableCount(),
                g.GetStringCount(), g.IsLocaled() ? ", localised" : "", tag);
    std::printf("group %s\n", quote(g.GetName()).c_str());
    if (strings)
        for (int k = 1; k <= g.GetStringCount(); ++k)
            std::printf("# string %d %s\n", k, quote(std::string(g.GetString(k))).c_str());
    for (int i = 0; i < g.GetTableCount(); ++i) {
        const TTable* t = g.GetTable(i);
        std::printf("\ntable %s\n", quote(t->GetName()).c_str());
        std::printf("columns");
        std::vector<bool> asText;
        for (int key : t->GetColumnNameKeys()) {
            const std::string name(g.GetString(key));
            std::printf(" %s", quote(name).c_str());
            asText.push_back(allText || textCols.count(name) != 0);
        }
        std::printf("\n");
        for (int r = 1; r <= t->GetRowCount(); ++r) {
            std::printf("row");
            for (int c = 0; c < t->GetColCount(); ++c) {
                if (asText[static_cast<size_t>(c)])
                    std::printf(" %s", quote(t->GetFieldString(r, c)).c_str());
                else
                    std::printf(" %d", t->GetField(r, c));
            }
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The engine's console lines (a file not found, for one) are no part of the dump.
    eng::Console::setSink([](eng::Console::Channel channel, const std::string& tag, const std::string& text) {
        if (channel == eng::Console::Channel::Debug)
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "E/%s: %s\n", tag.c_str(), text.c_str());
    });
    std::string lang;
    std::set<std::string> textCols;
    bool allText = false, strings = false, texts = false;
    std::vector<std::string> groups;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--root") {
            datafile::SetRoot(value());
        } else if (a == "--lang") {
            lang = value();
        } else if (a == "--text-columns") {
            std::string v = value();
            size_t s = 0;
            while (s <= v.size()) {
                size_t e = v.find(',', s);
                if (e == std::string::npos)
                    e = v.size();
                if (e > s)
                    textCols.insert(v.substr(s, e - s));
                s = e + 1;
            }
        } else if (a == "--all-text") {
            allText = true;
        } else if (a == "--strings") {
            strings = true;
        } else if (a == "--texts") {
            texts = true;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            usage();
            return 2;
        } else {
            groups.push_back(a);
        }
    }
    Language language = GetLanguageTypeFromString(lang.c_str());
    if (lang != GetLanguageTypeString(language) && lang != "-") {
        std::fprintf(stderr, "tabledump: unknown language tag '%s'\n", lang.c_str());
        return 2;
    }
    _SetCurrentLanguage(language);
    const char* tag = GetLanguageTypeString(language);

    if (texts) {
        CText* table = CText::Instance();
        if (!table->Init()) {
            std::fprintf(stderr, "tabledump: cannot read the text table of language \"%s\"\n", tag);
            return 1;
        }
        std::printf("# text table: %d entries, language \"%s\"\n", table->getCount(), tag);
        std::printf("text %s\n", *tag ? tag : "-");
        // The entries as stored: a backslash-n pair stays a pair.
        for (int id = 0; id < table->getCount(); ++id)
            std::printf("%d %s\n", id, quote(table->GetRawText(id)).c_str());
        if (table->GetLeftOutBytes()) {
            std::fprintf(stderr,
                         "tabledump: text table: %zu bytes left out (an entry without its closing caret, "
                         "after a NUL or over %zu bytes)\n",
                         table->GetLeftOutBytes(), CText::kMaxEntryBytes);
            return 1;
        }
        return 0;
    }
    if (groups.empty()) {
        usage();
        return 2;
    }
    int status = 0;
    for (const std::string& name : groups) {
        TTableGroup g;
        g.Load(name);
        if (reportIssues(g))
            status = 1;
        if (g.GetTableCount() == 0) {
            std::fprintf(stderr, "tabledump: group '%s' has no tables\n", name.c_str());
            status = 1;
        }
        dumpGroup(g, textCols, allText, strings, tag);
    }
    // The first group load read the localised pool.
    if (int bad = _GetLocaledDataStrMalformed()) {
        std::fprintf(stderr,
                     "tabledump: localised pool of language \"%s\": %d malformed records "
                     "(a negative length or one past the end of the file)\n",
                     tag, bad);
        status = 1;
    }
    return status;
}
