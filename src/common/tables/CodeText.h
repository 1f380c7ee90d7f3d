// Tables from result codes to ids of the text table, as the features write
// them beside the code that shows the text.
#pragma once

#include <initializer_list>
#include <utility>

// One row of a table from result codes to texts: the code, then the text id.
using CodeText = std::pair<int, int>;

// The text of the code in the table, or `otherwise` for a code without one.
inline int textOfCode(std::initializer_list<CodeText> table, int code, int otherwise = 0)
{
    for (const CodeText& row : table)
        if (row.first == code)
            return row.second;
    return otherwise;
}
