/*
 * Hands out the single rankings object and hooks its empty clean-up into the Leaving steps; no
 * state is kept.
 */
#include "gameui/gamecenter/MFGameCenterUI.h"

#include "app/CoreSteps.h"
#include "common/util/Singleton.h"

MFGameCenterUI* MFGameCenterUI::ShareInstance() { return &Singleton<MFGameCenterUI>::instance(); }

void MFGameCenterUI::Uninit() {}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "MFGameCenterUI::Uninit", [] { MFGameCenterUI::ShareInstance()->Uninit(); }),
};

}  // namespace
