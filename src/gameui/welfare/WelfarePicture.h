// Pictures that several welfare screens show at once ("Origin/Loli1.png"):
// loaded by the first holder and unloaded when the last one lets go, so that
// closing one screen never blanks another.
#pragma once

namespace welfare {

void holdPicture(const char* path);
void releasePicture(const char* path);
// How many holders the picture has (tests).
int pictureHolders(const char* path);

constexpr const char* kLoliPicture = "Origin/Loli1.png";

}  // namespace welfare
