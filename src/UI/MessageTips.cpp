#include "UI/MessageTips.h"

#include "common/Log.h"

MessageTips* MessageTips::instance()
{
    static MessageTips object;
    return &object;
}

void MessageTips::showMessageTips(const std::string& text)
{
    // TODO: filled in with the UI toolkit: the floating tip window; until then the tip is logged.
    if (!text.empty())
        Log::GetInstance()->write_logfile("I", ("MessageTips: " + text).c_str());
}

void MessageTips::update(float)
{
    // TODO: filled in with the UI toolkit.
}

void MessageTips::unInit()
{
    // TODO: filled in with the UI toolkit.
}
