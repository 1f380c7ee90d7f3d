#include "gameui/welfare/CGiftShortUI.h"

CGiftShortUI* CGiftShortUI::instance()
{
    static CGiftShortUI object;
    return &object;
}

void CGiftShortUI::unInit()
{
    // TODO: filled in with the welfare screens.
}

bool CGiftShortUI::IsCanGetCommentGift()
{
    // TODO: filled in with the welfare screens.
    return false;
}

bool CGiftShortUI::IsCanFBAgree()
{
    // TODO: filled in with the welfare screens.
    return false;
}

void CGiftShortUI::OnShortBtnCheck()
{
    // TODO: filled in with the welfare screens.
}
