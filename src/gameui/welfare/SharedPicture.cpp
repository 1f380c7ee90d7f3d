/*
 * Keeps one count per path, shared by all callers: hold raises it and release lowers it, unloading
 * at the step from 1 to 0.
 */
#include "gameui/welfare/SharedPicture.h"

#include <map>
#include <string>

#include "BaseModule/ImageCenter/ImageCenter.h"

namespace sharedpicture {

namespace {
std::map<std::string, int>& counts()
{
    static std::map<std::string, int> holds;
    return holds;
}
}  // namespace

void hold(const char* path)
{
    if (!path)
        return;
    ++counts()[path];
    ImageCenter::instance().LoadResource(path);  // a loaded picture is simply returned
}

void release(const char* path)
{
    if (!path)
        return;
    auto it = counts().find(path);
    // A release beyond the holds stops here, so the count stays at 0 and no second unload follows.
    if (it == counts().end() || it->second <= 0)
        return;
    if (--it->second == 0)
        ImageCenter::instance().UnLoadResource(path);
}

int holders(const char* path)
{
    auto it = path ? counts().find(path) : counts().end();
    return it == counts().end() ? 0 : it->second;
}

}  // namespace sharedpicture
