// What the two update screens (CUpdateState and NewUpdateState) share of
// "Update.ui": the title picture, the version lines' texts, the progress
// bar, the picture carousel and the pictures released when they go.
#pragma once

#include <string>

namespace eng {
class ProgressTimer;
}
class UI;

namespace updatescreen {

// "Origin/GameNamePelmo.png" on platform 1651, else "Origin/GameName.png".
std::string titlePicture();
// A text-table format filled with one text, at most 1023 bytes.
std::string formatted(int textId, const std::string& value);
// The bar on "Origin/LoadingUInow.pvr.ccz", filling from left to right,
// added to the holder at 0 %; null when it cannot be made.
eng::ProgressTimer* addBar(UI* holder);
// The window's atlases (when it is there), the six carousel pictures and
// the title picture.
void releasePictures(bool windowLoaded);

// The picture carousel on "showimage": 0 slides a picture in, 1 holds it
// for 10 seconds, 2 slides it out; the pictures "Origin/updateImage1.wen"
// to "...6.wen" follow each other (the counter is process-wide).
class Carousel {
public:
    void change(UI* image, int state);
    void step(UI* image, float dt);

    int phase = 1;
    float speed = 0.f;
    float holdTime = 0.f;
};

}  // namespace updatescreen
