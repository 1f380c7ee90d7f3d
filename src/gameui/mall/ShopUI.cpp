#include "gameui/mall/ShopUI.h"

#include <chrono>
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemCell.h"
#include "gameui/bag/ItemTipsUI.h"

namespace shopui {

namespace {
Clock s_clock = nullptr;

int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

UI* part(UI* parent, const char* name) { return parent && name ? parent->findUI(name) : nullptr; }

UI* partAt(UI* window, std::initializer_list<const char*> path)
{
    UI* at = window;
    for (const char* name : path)
        at = part(at, name);
    return at;
}

void show(UI* element, bool visible)
{
    if (element)
        element->setVisible(visible);
}

void setText(UI* element, const std::string& text, int fontSize)
{
    if (element)
        element->setText(text, fontSize);
}

void bind(UI* element, int kind, UIEventFun fun, intptr_t value)
{
    if (element)
        element->setEvent(TEventType(kind), fun, reinterpret_cast<void*>(value));
}

intptr_t value(void* userData) { return reinterpret_cast<intptr_t>(userData); }

void openCentred(UI* window)
{
    if (!window)
        return;
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(screen.width / 2, screen.height / 2);
    CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

void openPanel(UI* window)
{
    if (window)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
}

void closePanel(UI* window)
{
    if (window)
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void bindYes(UI* window, UIEventFun fun)
{
    if (UI* yes = part(window, "YES"))
        yes->setEvent(TE_TOUCH_DOWN, fun, nullptr);
}

UIEditNew* editBox(UI* window, const char* name) { return dynamic_cast<UIEditNew*>(part(window, name)); }

std::string boxText(UI* window, const char* name)
{
    UIEditNew* edit = editBox(window, name);
    return edit ? edit->getText() : std::string();
}

void emptyBoxes(UI* window, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (UIEditNew* edit = editBox(window, name))
            edit->setText("");
}

void hideTips() { ItemTipsUI::instance()->setSelectedCell(nullptr, false); }

void tipsBeside(int itemId, UI* element, int width, int height)
{
    if (!element)
        return;
    const eng::Point at = element->getRealPos();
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
    char path[48];
    std::snprintf(path, sizeof path, "UI/Res/ItemLevel%d.png", quality);
    return path;
}

std::string qualityName(int quality, const std::string& name)
{
    // Item names come from the server as well as the tables: shown as the characters they hold.
    return itemColourTag(ColorCfg::instance()->getQualityColorCfgData(quality), MarkupEscape(name));
}

std::string qualityBracketName(int quality, const std::string& name) { return qualityName(quality, "[" + name + "]"); }

std::string qualityHead(int quality)
{
    const std::string tag = qualityName(quality, "");
    return tag.substr(0, tag.size() - 4);
}

UI* picture(const char* name, int width, int height, const std::string& path)
{
    UI* element = createCellPart(name, width, height, "Null.png");
    element->setIgnoreTouch(true);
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
