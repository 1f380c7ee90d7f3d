/*
 * Thin layer that forwards data-file lookups and reads to the engine's FileUtils singleton,
 * keeping its own copy of the root so that GetRoot can return it.
 */
#include "common/DataFile.h"

#include "engine/FileUtils.h"

namespace datafile {

namespace {
std::string& root() {
    static std::string r;
    return r;
}
}  // namespace

void SetRoot(const std::string& r) {
    root() = r;
    // An empty root registers no search path at all, rather than one empty entry.
    if (r.empty())
        eng::FileUtils::getInstance()->setSearchPaths({});
    else
        eng::FileUtils::getInstance()->setSearchPaths({r});
}

const std::string& GetRoot() { return root(); }

std::string FullPath(const std::string& name) { return eng::FileUtils::getInstance()->fullPathForFilename(name); }

bool Exists(const std::string& name) { return eng::FileUtils::getInstance()->isFileExist(name); }

bool ReadAll(const std::string& name, std::vector<char>& out) {
    return eng::FileUtils::getInstance()->getFileData(name, out);
}

}  // namespace datafile
