/*
 * Turns the category XML into a list of categories with their sub-categories. The file and the
 * in-memory entry points differ only in where the parser gets its bytes; both hand the resulting
 * root to read, which rebuilds m_types and puts each numeric text through number. The parser lives
 * only as long as the calling method, so texts and numbers are copied out of the tree and no node
 * is kept.
 */
#include "gameui/consale/ConSalesBankSetup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "common/util/XMLDataParser.h"

std::string ConSalesBankSetup::localizedName(const std::string& fileName, const std::string& tag)
{
    if (tag.empty())
        return fileName;
    const size_t dot = fileName.rfind('.');
    // Setup.xml with tag en becomes Setup_en.xml; a name without a dot just gets _en at its end.
    if (dot == std::string::npos)
        return fileName + "_" + tag;
    return fileName.substr(0, dot) + "_" + tag + fileName.substr(dot);
}

int32_t ConSalesBankSetup::number(const std::string& text)
{
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll stops at its own limits on overflow, so longer digit strings land in these clamps
    // too: 3000000000 becomes 2147483647.
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool ConSalesBankSetup::load(const std::string& path)
{
    m_types.clear();
    CXMLDataParser parser;
    return read(parser.initWithTMXFile(path.c_str()));
}

bool ConSalesBankSetup::parse(const char* data, size_t size)
{
    m_types.clear();
    CXMLDataParser parser;
    return read(parser.initWithXMLData(data, size));
}

bool ConSalesBankSetup::read(XMLData* root)
{
    m_types.clear();
    XMLData* setup = root ? root->findChild("TypeSetup") : nullptr;
    if (!setup)
        return false;
    // A count past the elements there are names nothing more: the walk stops
    // at the number of children.
    const int32_t count = number(setup->keyValue("TypeNum"));
    const int32_t types = count < 0 ? 0 : std::min<int32_t>(count, int32_t(setup->children.size()));
    for (int32_t i = 0; i < types; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Type_%d", i);
        XMLData* type = setup->findChild(name);
        // A gap in the numbering is skipped and later categories are still read, so a position in
        // m_types need not equal the number in the element's name.
        if (!type)
            continue;
        ConSalesType entry;
        entry.id = number(type->keyValue("TypeId"));
        entry.name = type->keyValue("TypeName");
        const int32_t subCount = number(type->keyValue("DetTypeNum"));
        const int32_t subs = subCount < 0 ? 0 : std::min<int32_t>(subCount, int32_t(type->children.size()));
        for (int32_t j = 0; j < subs; ++j) {
            char subName[40], subId[40];
            std::snprintf(subName, sizeof subName, "DetType_%d_Name", j);
            std::snprintf(subId, sizeof subId, "DetType_%d_Id", j);
            // Unlike a missing category, a missing sub-category still adds an entry, with empty
            // name and id 0, so position j always matches DetType_j.
            entry.subTypes.push_back({type->keyValue(subName), number(type->keyValue(subId))});
        }
        m_types.push_back(std::move(entry));
    }
    return true;
}
