#include "UI/CProgressBar.h"

void CProgressBar::initPB(const char*, const eng::Size&, int, bool)
{
    // TODO: filled in with the UI toolkit: the progress timer over the picture.
}

void CProgressBar::setType(int)
{
    // TODO: filled in with the UI toolkit: radial or bar shape.
}

void CProgressBar::setPercentage(float)
{
    // TODO: filled in with the UI toolkit: redraw the covered part.
}
