/*
 * Forwards each call to the engine's shared FileUtils and keeps no state here, so a root set
 * through SetRoot affects the engine's other file lookups too.
 */
#include "common/tables/DataFile.h"

#include "engine/FileUtils.h"

namespace datafile {

void SetRoot(const std::string& r)
{
    // An empty root passes an empty list, not a list holding one empty path.
    if (r.empty())
        eng::FileUtils::getInstance()->setSearchPaths({});
    else
        eng::FileUtils::getInstance()->setSearchPaths({r});
}

std::string FullPath(const std::string& name) { return eng::FileUtils::getInstance()->fullPathForFilename(name); }

bool Exists(const std::string& name) { return eng::FileUtils::getInstance()->isFileExist(name); }

bool ReadAll(const std::string& name, std::vector<char>& out)
{
    return eng::FileUtils::getInstance()->getFileData(name, out);
}

bool ReadAll(const std::string& name, eng::FileData& out)
{
    return eng::FileUtils::getInstance()->getFileData(name, out);
}

}  // namespace datafile
