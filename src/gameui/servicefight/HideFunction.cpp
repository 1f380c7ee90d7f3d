/*
 * Reads one world flag as a yes or no and shows fixed tips; the notices do not test the flag, so
 * callers must.
 */
#include "gameui/servicefight/HideFunction.h"

#include "app/Variant.h"
#include "game/HeroAndTips.h"

bool HideFunction::isServiceFight() { return Variant::instance().getWorldVariantFlag(1, 20) != 0; }

void HideFunction::noticeServiceFightCannotFly() { game::showTextTip(1927); }

void HideFunction::noticeServiceFightCannotOpenWorldMap() { game::showTextTip(1928); }

void HideFunction::noticeServiceFight() { game::showTextTip(1926); }
