// What the activity screens' tests share beside the HUD's support.
#pragma once

#include <string>

#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIText.h"

namespace activitytest {

// A shown tip's text without the white colour the tips wrap it in.
inline std::string tipText(const MSGTips_Data& tip)
{
    std::string text = tip.label ? tip.label->getText() : "";
    const std::string open = "<C=255,255,255>", close = "</C>";
    if (text.rfind(open, 0) == 0 && text.size() >= open.size() + close.size() &&
        text.compare(text.size() - close.size(), close.size(), close) == 0)
        text = text.substr(open.size(), text.size() - open.size() - close.size());
    return text;
}

}  // namespace activitytest
