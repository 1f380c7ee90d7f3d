// The characters a label shows once its markup is read: its runs, line after
// line (for the screens' tests of names that hold markup characters).
#pragma once

#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/UI.h"
#include "UI/UIText.h"

namespace uitest {

inline std::string shownText(const UIText* label)
{
    std::string text;
    if (label) {
        for (const TextLine& line : label->getTextLines())
            for (const TextLine::TextNode& node : line.nodes)
                text += node.text;
    }
    return text;
}

// The label that shows an element's text: its label, or the element itself.
inline UIText* labelOf(UI* element)
{
    if (!element)
        return nullptr;
    return element->getLabel() ? element->getLabel() : dynamic_cast<UIText*>(element);
}

// What an element shows of its text.
inline std::string shownText(UI* element) { return shownText(labelOf(element)); }

// What the newest floating tip shows; one still waiting for its turn is read
// as its label will read it. "" without a tip.
inline std::string shownTip()
{
    MessageTips* tips = MessageTips::instance();
    if (!tips->getPendingTips().empty())
        return shownText(UIText::initUITextWithString(tips->getPendingTips().back().text, 20.f));
    const auto& shown = tips->getShownTips();
    return shown.empty() ? std::string() : shownText(shown.back().label);
}

// What the newest message box shows, "" without one.
inline std::string shownBoxText()
{
    const auto& boxes = MessageBoxUI::getBoxes();
    return boxes.empty() ? std::string() : shownText(boxes.back()->getTextLabel());
}

}  // namespace uitest
