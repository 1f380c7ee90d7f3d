// Pictures that several screens show: each screen holds the picture while it
// is open; it is loaded with the first hold and unloaded with the last
// release, so closing one screen never blanks another.
#pragma once

namespace sharedpicture {

void hold(const char* path);
// Nothing for a path this screen does not hold.
void release(const char* path);
int holders(const char* path);

}  // namespace sharedpicture
