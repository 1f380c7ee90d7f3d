// Frames of the shot programs (hudshot, pelmoshot) on the host's engine, each
// after the loads under way have landed, and the waits for a settled window
// before its picture is kept.
#pragma once

#include <string>

#include "engine/ResourceLoader.h"
#include "host/EngineDriver.h"
#include "platform/services/HostDriver.h"

namespace shotframes {

// n frames, each once the resource loader is idle.
inline void frames(host::EngineDriver& engine, int n)
{
    for (int i = 0; i < n; ++i) {
        if (eng::ResourceLoader* loader = eng::ResourceLoader::getInstanceIfCreated())
            loader->waitUntilIdle();
        engine.frame();
    }
}

// Frames until `done` holds (the loads landing between them), at most `limit`; whether it held.
template <class Done>
bool frameUntil(host::EngineDriver& engine, Done done, int limit = 1200)
{
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        frames(engine, 1);
    }
    return done();
}

// Frames until the shown element stands still, its window grown and faded in whole,
// with no load under way: where a shot of it shows what a player sees once it has opened.
inline bool settle(host::EngineDriver& engine, const std::string& window, const std::string& element)
{
    float lastX = -1.f, lastY = -1.f;
    return frameUntil(engine, [&] {
        float x = 0.f, y = 0.f;
        const bool shown = hostdriver::elementCentre(window, element, x, y);
        const bool still = shown && x == lastX && y == lastY && !hostdriver::elementOpening(window, element);
        lastX = x;
        lastY = y;
        return still;
    });
}

}  // namespace shotframes
