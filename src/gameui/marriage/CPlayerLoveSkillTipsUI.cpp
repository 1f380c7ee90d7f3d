#include "gameui/marriage/CPlayerLoveSkillTipsUI.h"

#include "common/util/Singleton.h"

CPlayerLoveSkillTipsUI* CPlayerLoveSkillTipsUI::instance() { return &Singleton<CPlayerLoveSkillTipsUI>::instance(); }

void CPlayerLoveSkillTipsUI::open(const SWeddingRingInfo*, int)
{
    // TODO: filled in with the marriage features: open the ring skill's tips.
}

void CPlayerLoveSkillTipsUI::unInit()
{
    // TODO: filled in with the marriage features: release the tips window.
}
