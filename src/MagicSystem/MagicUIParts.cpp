/*
 * Small helpers with which screens build and dress their elements: layouts read into free trees,
 * picture loading, elements and labels made in code, clipped bars and names wrapped in colour
 * markup. They keep no state of their own. A new element is hung on the parent when one is given
 * and is otherwise returned unattached for the caller to place.
 */
#include "MagicSystem/MagicUIParts.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "engine/MessageBox.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"

UI* getUIByName(const char* layoutName)
{
    if (!layoutName)
        return nullptr;
    UIDataGroup group;
    if (!group.Load(layoutName))
        return nullptr;
    // Autoreleased already: the caller retains it or adds it to a parent.
    return group.createUIBase();
}

namespace magicui {

void assertBox(const char* source, const char* function, int line)
{
    char body[256];
    // A message over 255 characters is cut at its end, so a very long source path costs the line
    // number first.
    std::snprintf(body, sizeof body, "%s function:%s line:%d", source, function, line);
    eng::MessageBox::show(body, "Assert error");
}
void loadPictures()
{
    ImageCenter& images = ImageCenter::instance();
    const char* const atlases[][2] = {
        {"UI/Res/ui_common.bui", "btn_blue"},      {"UI/Res/ui_hud.bui", "FrameBase"},
        {"UI/Res/ui_items.bui", "Bagclock1"},      {"UI/Res/ui_shops.bui", "ItemSelect"},
        {"UI/Res/ui_playerinfo.bui", "gold_card"}, {"UI/Res/ui_artifact.bui", "PetHead"},
        {"UI/Res/ui_fashion.bui", "fa_null"},      {"Icon/ItemIcon/item_icons.bui", "i1001"}};
    for (const auto& atlas : atlases)
        images.LoadResourceHolding(atlas[0], atlas[1]);
    // The artifact window's back, before its layout takes the picture.
    images.LoadResource("Origin/ArtifactBak.png");
}

int heroLevel()
{
    CPlayer* h = game::heroPlayer();
    // Without a hero the level reads as 0.
    return h ? h->getLevel() : 0;
}

UI* element(UI* parent, int width, int height, float x, float y, int tag, int type)
{
    UIData record;
    record.m_width = width;
    record.m_height = height;
    record.m_type = static_cast<int16_t>(type);
    UI* ui = record.createUI();
    ui->setPosition(x, y);
    // With a parent the tag goes in through addChild; without one, -1 means that no tag was asked
    // for and the element keeps its own.
    if (parent)
        parent->addChild(ui, 0, tag);
    else if (tag != -1)
        ui->setTag(tag);
    return ui;
}

UI* label(UI* parent, const std::string& t, float x, float y, int tag, int fontSize)
{
    UIText* text = UIText::initUITextWithString(t, float(fontSize));
    text->setPosition(x, y);
    if (parent)
        parent->addChild(text, 1, tag);
    return text;
}

// The width is an absolute length, not a share: a bar 200 wide that is to look half full needs
// 100.
void clip(UI* bar, float width)
{
    if (bar)
        bar->SetClip(eng::Rect(0.f, 0.f, width, float(bar->getHeight())));
}

std::string qualityName(const ItemData& item)
{
    const ColorData* c = ColorCfg::instance()->getQualityColorCfgData(item.quality);
    // Item names may come from the server (GS2U_GetItemInfo): shown as written.
    const std::string name = MarkupEscape(item.name);
    if (!c)
        return name;
    // Only the name was escaped, since the tags around it must still work as markup: red 255,
    // green 0, blue 0 and Sword give "<C=255,0,0>Sword</C>".
    return checkedFormat("<C=%d,%d,%d>%s</C>", int(c->red), int(c->green), int(c->blue), name);
}

std::string goldName(const std::string& name) { return "<C=255,140,20>" + name + "(" + text(1250) + ")</C>"; }

eng::Rect screenRect(const UI* ui)
{
    return ui ? eng::Rect(ui->getRealPos(), eng::Size(float(ui->getWidth()), float(ui->getHeight()))) : eng::Rect();
}

}  // namespace magicui
