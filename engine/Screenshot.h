// Pictures of drawn frames.
#pragma once

#include <string>

namespace eng {

// Writes the pixels of the framebuffer bound now (origin at the bottom-left,
// width x height) as a PNG, the picture upright. False with a log line.
bool writeFramebufferPNG(const std::string& path, int width, int height);

} // namespace eng
