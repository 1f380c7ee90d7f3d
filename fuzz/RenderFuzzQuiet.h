// Drawing-layer fuzz targets drop the log lines of rejected inputs.
#pragma once

#include "engine/RenderLog.h"

#include <string>

inline void quietRenderLog()
{
    static const bool done = [] {
        eng::setRenderLogSink([](const std::string&) {});
        return true;
    }();
    (void)done;
}
