#include "gameui/welfare/CGiftShortUI.h"

#include "common/util/Singleton.h"

CGiftShortUI* CGiftShortUI::instance() { return &Singleton<CGiftShortUI>::instance(); }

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

namespace {
constexpr int kEntries[3] = {6, 2, 14};
}

void CGiftShortUI::SetShortShowAnimation(int page, int entry, bool on)
{
    if (page < 0 || page > 2 || entry < 0 || entry >= kEntries[page])
        return;
    m_animations[page][entry] = on;
    // TODO: filled in with the welfare shortcut: refresh the shortcut.
}

bool CGiftShortUI::getShortShowAnimation(int page, int entry) const
{
    return page >= 0 && page <= 2 && entry >= 0 && entry < kEntries[page] && m_animations[page][entry];
}

void CGiftShortUI::SetShortNeedLevel(int page, int entry, int level)
{
    if (page < 0 || page > 2 || entry < 0 || entry >= kEntries[page])
        return;
    m_needLevels[page][entry] = level;
}

int CGiftShortUI::getShortNeedLevel(int page, int entry) const
{
    return page >= 0 && page <= 2 && entry >= 0 && entry < kEntries[page] ? m_needLevels[page][entry] : 0;
}

void CGiftShortUI::OnComment()
{
    // TODO: filled in with the welfare gifts.
}

void CGiftShortUI::OnFBAgree()
{
    // TODO: filled in with the welfare gifts.
}

void CGiftShortUI::show(bool)
{
    // TODO: filled in with the welfare hub.
}
