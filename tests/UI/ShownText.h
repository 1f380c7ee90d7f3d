// The characters a label shows once its markup is read: its runs, line after
// line (for the screens' tests of names that hold markup characters).
#pragma once

#include <string>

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

}  // namespace uitest
