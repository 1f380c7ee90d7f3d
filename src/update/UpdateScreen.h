// What the two update screens (CUpdateState and NewUpdateState) share of
// "Update.ui": the title picture, the version lines and the texts, the
// progress bar, the picture carousel and the pictures released when they go.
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

// The elements of the screen both states fill, kept under these names.
struct ScreenParts {
    UI* m_verNow = nullptr;  // "VerNow" and "VerNew": the version lines
    UI* m_verNew = nullptr;
    UI* m_text2 = nullptr;                        // "Text2": the status line
    UI* m_text1 = nullptr;                        // "Text1": the percentage
    UI* m_loadingBarHolder = nullptr;             // "LoadingUI1"
    eng::ProgressTimer* m_progressBar = nullptr;  // not owned: it goes with its holder

    // Looks up the version lines and the two texts in the window (none
    // without one) and adds the bar to its holder when there is none yet.
    void findTextsAndBar(UI* window);
    // Text 561 with the from-version and 562 with the to-version, font size
    // 20; an empty version leaves its line as it is.
    void showVersions(const std::string& from, const std::string& to);
};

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
