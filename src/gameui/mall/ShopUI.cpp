/*
 * Turns item data and text numbers into what the shop screens show: image paths, coloured names,
 * icon elements, boxes and tooltips. Coloured names all come from qualityName, which the bracketed
 * and head-only forms build on. The only state kept here is the replaceable clock read by nowMs.
 */
#include "gameui/mall/ShopUI.h"

#include <chrono>
#include <cstdio>

#include "UI/UI.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "engine/MessageBox.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemTipsUI.h"

namespace shopui {

namespace {
// Null selects the steady clock, so setClock(nullptr) goes back to real time.
Clock s_clock = nullptr;

int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void hideTips() { ItemTipsUI::instance()->setSelectedCell(nullptr, false); }

void tipsBeside(int itemId, UI* element, int width, int height)
{
    if (!element)
        return;
    const eng::Point at = element->getRealPos();
    // A negative width or height is replaced by the element's own, each side separately.
    ItemTipsUI::instance()->setSelectedCell(itemId,
                                            eng::Rect(at.x, at.y, float(width < 0 ? element->getWidth() : width),
                                                      float(height < 0 ? element->getHeight() : height)));
}

void okBox(int textId) { okBoxText(text(textId)); }

void okBoxText(const std::string& body) { MessageBoxUI::UIMessageBox(text(36), body, 1); }

void askBox(const std::string& body, MessageBoxFun answer, void* user1, void* user2)
{
    MessageBoxUI::UIMessageBox(text(36), body, 3, answer, user1, user2);
}

std::string iconPath(const ItemData& data) { return "Icon/ItemIcon/" + data.iconPath; }

std::string qualityFrame(int quality)
{
    if (quality == 0)
        return std::string();
    // Room to spare: even an eleven-character number makes a path of 32 bytes with its terminator.
    char path[48];
    std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", quality);
    return path;
}

std::string qualityName(int quality, const std::string& name)
{
    return itemColourTag(ColorCfg::instance()->getQualityColorCfgData(quality), name);
}

std::string qualityBracketName(int quality, const std::string& name) { return qualityName(quality, "[" + name + "]"); }

std::string qualityHead(int quality)
{
    const std::string tag = qualityName(quality, "");
    // Cuts the closing "</C>", four characters: "<C=255,0,0></C>" becomes "<C=255,0,0>". This
    // relies on the tag ending that way even around an empty name.
    return tag.substr(0, tag.size() - 4);
}

UI* picture(const char* name, int width, int height, const std::string& path)
{
    UI* element = createCellPart(name, width, height, "Null.png");
    element->setIgnoreTouch(true);
    // With an empty path the element keeps "Null.png" until showItemIcon gives it a picture.
    if (!path.empty())
        element->setImageByFullPath(path, false);
    return element;
}

void showItemIcon(UI* icon, const ItemData& data)
{
    if (!icon)
        return;
    icon->setImageByFullPath(iconPath(data), false);
    icon->setSubImage(1, qualityFrame(data.quality));
}

void assertBox(const char* source, const char* function, int line)
{
    char body[256];
    std::snprintf(body, sizeof body, "%s function:%s line:%d", source, function, line);
    eng::MessageBox::show(body, "Assert error");
}

int64_t nowMs() { return s_clock ? s_clock() : steadyMs(); }

void setClock(Clock clock) { s_clock = clock; }

}  // namespace shopui
