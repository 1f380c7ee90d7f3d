#include "update/updateGlobal.h"

#include <utility>

updateGlobal* updateGlobal::getInstance()
{
    static updateGlobal* instance = new updateGlobal;
    return instance;
}

void updateGlobal::set_sdCardPath_android(std::string path)
{
    // TODO: also hand the path to the engine's file utilities as their SD-card root.
    m_sdCardPath = std::move(path);
}

std::string updateGlobal::get_sdCardPath_android() const { return m_sdCardPath; }
