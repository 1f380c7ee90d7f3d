// Test support over the sample resource set's layouts at its own language and
// with its fonts: a label built from a layout record shows its text in the
// lines its element's height holds, under the label's own wrapping (between
// characters unless words break at blanks), and breaks inside no word.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "UI/ToolkitTestSupport.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIText.h"
#include "common/tables/TTable.h"
#include "common/tables/UIStringPool.h"
#include "engine/FileUtils.h"

namespace samplefit {

// Lines of a label are this far apart.
constexpr float kLineHeight = 24.f;

inline std::string lineText(const TextLine& line)
{
    std::string text;
    for (const TextLine::TextNode& node : line.nodes)
        text += node.text;
    return text;
}

inline bool wordChar(char c) { return c != 0 && std::isspace(static_cast<unsigned char>(c)) == 0; }

// A line that ends and a next line that begins with a character other than a
// blank, where the source runs on without a line feed: the label broke inside
// a word (or a number, an address).
inline bool brokenInsideWord(const std::string& source, const std::string& line, const std::string& next)
{
    if (line.empty() || next.empty() || !wordChar(line.back()) || !wordChar(next.front()))
        return false;
    const std::string tail = line.substr(line.size() - std::min<size_t>(line.size(), 3));
    const std::string head = next.substr(0, std::min<size_t>(next.size(), 3));
    return source.find(tail + head) != std::string::npos;
}

// A line that begins with a blank where the source has no line feed before
// it: the label wrapped at the blank and carried it over.
inline bool startsWithWrappedBlank(const std::string& source, const std::string& next)
{
    if (next.empty() || next.front() != ' ')
        return false;
    return source.find("\n" + next.substr(0, std::min<size_t>(next.size(), 4))) == std::string::npos;
}

// The label an element shows its text in.
inline const UIText* labelOf(UI* element)
{
    if (auto* text = dynamic_cast<UIText*>(element))
        return text;
    return element->getLabel();
}

// The lines the record's element, built with its text, shows it in; none,
// with a failure, when the element has no label.
inline std::vector<std::string> shownLines(const UIData& record, const std::string& where)
{
    UIData copy = record;
    copy.m_strImage.clear();
    const UIText* label = labelOf(copy.createUI());
    if (!label) {
        ADD_FAILURE() << where << ": no label";
        return {};
    }
    std::vector<std::string> lines;
    for (const TextLine& line : label->getTextLines())
        lines.push_back(lineText(line));
    return lines;
}

// The record's element, built with its text: the text takes no more lines
// than the element's height holds and breaks inside no word.
inline void expectFits(const UIData& record, const std::string& where)
{
    const std::vector<std::string> lines = shownLines(record, where);
    EXPECT_FALSE(lines.empty()) << where << ": the label shows nothing of it";
    const size_t held = std::max<size_t>(1, size_t(float(record.m_height) / kLineHeight));
    EXPECT_LE(lines.size(), held) << where << ": " << lines.size() << " lines in " << record.m_width << "x"
                                  << record.m_height;
    if (UIText::m_isUseSpaceNewLine)
        return;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_FALSE(brokenInsideWord(record.m_strText, lines[i], lines[i + 1]))
            << where << ": broken inside a word, \"" << lines[i] << "|" << lines[i + 1] << "\" in " << record.m_width
            << " wide";
        EXPECT_FALSE(startsWithWrappedBlank(record.m_strText, lines[i + 1]))
            << where << ": a wrapped line starts with a blank, \"" << lines[i] << "|" << lines[i + 1] << "\" in "
            << record.m_width << " wide";
    }
}

// The record of that element in a sample layout; false, with a failure, when
// the layout does not load or has no such element.
inline bool recordOf(const std::string& layout, const std::string& element, UIData& out)
{
    UIDataGroup group;
    if (!group.Load(layout)) {
        ADD_FAILURE() << layout << ": " << group.getError();
        return false;
    }
    for (const UIData& record : group.getRecords()) {
        if (record.m_strName == element) {
            out = record;
            return true;
        }
    }
    ADD_FAILURE() << layout << " has no " << element;
    return false;
}

// The widest of the texts in the font of the default label.
inline std::string widest(const std::vector<std::string>& texts)
{
    std::string best;
    float bestWidth = -1.f;
    for (const std::string& t : texts) {
        const float w = calculateBmTextWidth(t, UI::m_strTextFontName[0]);
        if (w > bestWidth) {
            bestWidth = w;
            best = t;
        }
    }
    return best;
}

// Every text of a column of a sample table (none when the table is missing).
inline std::vector<std::string> columnTexts(const char* groupName, const char* tableName, const char* column)
{
    TTableGroup group;
    group.Load(groupName);
    const TTable* table = group.GetTable(tableName);
    std::vector<std::string> texts;
    for (int row = 1; table && row <= table->GetRowCount(); ++row)
        texts.push_back(table->GetFieldString(row, column));
    return texts;
}

// A fresh toolkit on the sample resource set of `make run`, its string pool
// loaded and its fonts measuring texts.
class SampleResourcesFixture : public testsupport::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        if (HasFatalFailure())
            return;
        eng::FileUtils::getInstance()->setSearchPaths({std::string(QV_RUN_RESOURCES) + "/"});
        ASSERT_TRUE(_ReloadLocaledUI()) << "the sample string pool";
        for (const std::string& font : UI::m_strTextFontName)
            ASSERT_GT(calculateBmTextWidth("Wide", font), 0.f) << font << " measures texts";
    }
};

}  // namespace samplefit
