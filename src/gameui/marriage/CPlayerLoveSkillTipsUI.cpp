/*
 * Shows one ring skill's icon and text beside the text of the same skill one ring level higher.
 * open() builds the window if needed, shows it and fills it from the given record, looking up the
 * next level in CLoverConfig.
 */
#include "gameui/marriage/CPlayerLoveSkillTipsUI.h"

#include <cstdio>

#include "UI/UI.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "gameui/marriage/CLoverConfig.h"
#include "gameui/marriage/MarriageWindows.h"

using marriage::part;

CPlayerLoveSkillTipsUI* CPlayerLoveSkillTipsUI::instance() { return &Singleton<CPlayerLoveSkillTipsUI>::instance(); }

void CPlayerLoveSkillTipsUI::init()
{
    // Lets open() call this each time without loading the layout again.
    if (root)
        return;
    root = marriage::loadWindow(kLayout, false);
    for (const char* name : {"TipsClose1", "close"})
        if (UI* button = part(root, name))
            button->setEvent(TE_CLICK, onClick_closePlayerLoveSkillTipsUI, nullptr);
}

void CPlayerLoveSkillTipsUI::open(const SWeddingRingInfo* ring, int skill)
{
    init();
    if (root && !root->isVisible() && ring)
        marriage::openPanel(root);
    // A null ring opens nothing, and a window that is already showing keeps its present texts.
    if (!ring)
        return;
    const bool first = skill == 1;
    const int icon = first ? ring->skill_icon_1 : ring->skill_icon_2;
    if (UI* head = part(root, "HeadUI11")) {
        char path[64];
        std::snprintf(path, sizeof path, "Icon/SkillIcon/s%d.png", icon);
        head->setSubImage(1, path);
    }
    if (UI* name = part(root, "ItemName"))
        name->setText("");
    if (UI* desc = part(root, "ItemDesc"))
        desc->setText(first ? ring->describe_skill_1 : ring->describe_skill_2, 20, 18);
    // A ring of level 5 looks up level 6. If there is no such record, text 1469 appears in red and
    // the "next_level" label is hidden.
    const SWeddingRingInfo* next = CLoverConfig::instance()->getWeddingRingInfo(ring->leve + 1);
    if (UI* more = part(root, "ItemDescEx")) {
        if (next)
            more->setText(first ? next->describe_skill_1 : next->describe_skill_2, 20, 18);
        else
            more->setText("<C=255,0,0>" + text(1469) + "</C>", 20, 18);
    }
    if (UI* label = part(root, "next_level")) {
        label->setVisible(next != nullptr);
        label->setText(text(69), 20, 18);
    }
}

void CPlayerLoveSkillTipsUI::close()
{
    if (root && root->isVisible())
        marriage::closePanel(root);
}

void onClick_closePlayerLoveSkillTipsUI(UI*, void*) { CPlayerLoveSkillTipsUI::instance()->close(); }
