// Small helpers of the HUD's panels: windows and elements found by name
// and elements made in code.
#pragma once

#include <string>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "game/sprite/QVUIAnimation.h"

namespace hud {

inline UI* window(const char* name) { return UIManager::Instance()->findUI(name); }

using uiparts::part;

inline void shown(UI* ui, bool on)
{
    if (ui)
        ui->setVisible(on);
}

inline void onClick(UI* ui, UIEventFun fun, void* data = nullptr)
{
    if (ui)
        ui->setEvent(TE_CLICK, fun, data);
}

// A plain element made in code: the given size and name, alignment code 4.
inline UI* element(int w, int h, const std::string& name = std::string(), int type = UI_TYPE_NORMAL)
{
    UI* ui = UI::node();
    ui->setType(type);
    ui->setName(name);
    ui->setAlign(UIAlignFlagsFromCode(4));
    ui->setSize(w, h);
    ui->setContentSize(eng::Size(float(w), float(h)));
    return ui;
}

// An animation element (kind 7) of the given size, alignment code 4, its
// animation at the element's centre.
inline QVUIAnimation* animation(const std::string& name, int w, int h)
{
    auto* anim = new QVUIAnimation();
    anim->setSize(w, h);
    anim->init();
    anim->autorelease();
    anim->setType(UI_TYPE_ANIMATION);
    anim->setName(name);
    anim->setAlign(UIAlignFlagsFromCode(4));
    return anim;
}

// A text in a box of the element's own size, no automatic line break.
inline void boxText(UI* ui, const std::string& text, int fontSize, int alignment)
{
    if (ui)
        ui->setText(text, fontSize, eng::Size(float(ui->getWidth()), float(ui->getHeight())), alignment, false);
}

}  // namespace hud
