/*
 * Keeps one count per path, so that loading and unloading happen only at the steps between 0 and
 * 1.
 */
#include "gameui/welfare/WelfarePicture.h"

#include <map>
#include <string>

#include "BaseModule/ImageCenter/ImageCenter.h"

namespace welfare {

namespace {
std::map<std::string, int>& holders()
{
    static std::map<std::string, int> counts;
    return counts;
}
}  // namespace

// The path must not be null, because it becomes a std::string key.
void holdPicture(const char* path)
{
    if (holders()[path]++ == 0)
        ImageCenter::instance().LoadResource(path);
}

void releasePicture(const char* path)
{
    auto it = holders().find(path);
    if (it == holders().end() || it->second == 0)
        return;
    if (--it->second == 0)
        ImageCenter::instance().UnLoadResource(path);
}

int pictureHolders(const char* path)
{
    auto it = holders().find(path);
    return it == holders().end() ? 0 : it->second;
}

}  // namespace welfare
