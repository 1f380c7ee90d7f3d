#include "gameui/practice/CPlayerExperienceUI.h"

CPlayerExperienceUI* CPlayerExperienceUI::Create()
{
    auto* page = new CPlayerExperienceUI();
    page->init();
    page->autorelease();
    return page;
}

void CPlayerExperienceUI::onOpen()
{
    // TODO: filled in with the experience stars: ask for the stars when the window opens.
}

void CPlayerExperienceUI::onClose()
{
    // TODO: filled in with the experience stars.
}

void CPlayerExperienceUI::updateUI()
{
    // TODO: filled in with the experience stars: redraw the page.
}
