#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"

#include "common/util/Singleton.h"

CGaoShouDuiZhanBiaoUI* CGaoShouDuiZhanBiaoUI::instance() { return &Singleton<CGaoShouDuiZhanBiaoUI>::instance(); }

void CGaoShouDuiZhanBiaoUI::unInit()
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::OnGS2U_LoadGaoShouDuiZhanBiao(pk::GS2U_MasterPlayerRelationList*)
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::btnEnterDuiZhan()
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::btnExitDuiZhan()
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::setRemainTime(int)
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::setIsApplySuccess(bool)
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::ShowBattleMainBtn(bool)
{
    // TODO: filled in with the rank-list screens.
}

void CGaoShouDuiZhanBiaoUI::btnApplyDuiZhanMaster(long long)
{
    // TODO: filled in with that screen: the masters duel application.
}
