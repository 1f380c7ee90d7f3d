// A progress timer over a picture (radial or bar), filled by a percentage.
#pragma once

#include "UI/UI.h"
#include "engine/Geometry.h"

class CProgressBar : public UI {
public:
    // Makes the bar over the picture with that size.
    void initPB(const char* image, const eng::Size& size, int mode, bool flag);
    // 0 radial, 1 bar.
    void setType(int type);
    // The covered part, 0 to 100.
    void setPercentage(float percent);
};
