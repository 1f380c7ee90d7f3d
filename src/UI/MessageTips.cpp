#include "UI/MessageTips.h"

MessageTips* MessageTips::instance()
{
    static MessageTips object;
    return &object;
}

void MessageTips::showMessageTips(const std::string&)
{
    // TODO: filled in with the UI toolkit.
}

void MessageTips::update(float)
{
    // TODO: filled in with the UI toolkit.
}

void MessageTips::unInit()
{
    // TODO: filled in with the UI toolkit.
}
