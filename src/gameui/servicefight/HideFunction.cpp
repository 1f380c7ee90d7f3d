#include "gameui/servicefight/HideFunction.h"

#include "UI/MessageTips.h"
#include "app/Variant.h"
#include "common/tables/CText.h"

bool HideFunction::isServiceFight() { return Variant::instance().getWorldVariantFlag(1, 20) != 0; }

void HideFunction::noticeServiceFightCannotFly()
{
    MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1927));
}

void HideFunction::noticeServiceFightCannotOpenWorldMap()
{
    MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1928));
}

void HideFunction::noticeServiceFight() { MessageTips::instance()->showMessageTips(CText::Instance()->GetText(1926)); }
