// Log lines of the drawing layer (decoders, shaders, GL set-up).
#pragma once

#include <functional>
#include <string>

namespace eng {

// printf-style; the text goes to the engine's console log.
void renderLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A sink, when set, receives every line (without newline) instead (tests).
using RenderLogSink = std::function<void(const std::string&)>;
void setRenderLogSink(RenderLogSink sink);

}  // namespace eng
