/*
 * Builds the artifact page on first use and redraws it from the window's current detail message
 * and level record. init loads the layout, wires the buttons and ends with a refresh; later
 * refreshes reuse the same widgets and swap only pictures, texts and tagged children. Widget tags
 * carry the item or skill id from the drawing code to the click handlers. uninit gives everything
 * back, after which getUI can build the page again.
 */
#include "MagicSystem/CMagicBaseInfoUI.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicTipsUI.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/SkillCfg.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/pk_player_artifacts.h"

using magicui::part;

namespace {

// These tags mark the children that updateUI adds, so the next refresh finds the count label to
// reuse and the skill icon to replace.
constexpr int kCountTag = 123;
constexpr int kSkillIconTag = 123321;

std::string levelPicture(int icon)
{
    // The longest path, with an eleven-character negative number, takes 31 characters and the
    // terminator, so 48 is enough.
    char path[48];
    std::snprintf(path, sizeof path, "Origin/ArtifactL%d.png", icon);
    return path;
}

void setText(UI* root, const char* name, const std::string& t)
{
    if (UI* ui = part(root, name))
        ui->setText(t);
}

// The cost cell, its count and the use button all take the id from here, so they speak of the same
// item.
int limitItem() { return GlobalSetup::instance()->geGlobalSetupData()->trump_add_exp; }

}  // namespace

CMagicBaseInfoUI* CMagicBaseInfoUI::instance() { return &Singleton<CMagicBaseInfoUI>::instance(); }

// If the layout fails to load, m_root stays null: the caller gets null and the next call tries
// again.
UI* CMagicBaseInfoUI::getUI()
{
    if (!m_root)
        init();
    return m_root;
}

void CMagicBaseInfoUI::init()
{
    ImageCenter::instance().LoadResource("Origin/ArtifactBak.png");
    m_root = getUIByName("Artifact_Info.ui");
    if (m_root) {
        // This reference keeps the page alive while it has no parent; uninit releases it.
        m_root->retain();
        magicui::onClick(m_root->findUI("Button11"), onClick_AddUpLimit);
        const ItemData* item = ItemCfg::instance()->findItemDataByID(limitItem(), "");
        if (UI* cost = m_root->findUI("cost_item"); cost && item) {
            cost->setImageByFullPath("UI/Res/FrameBase.png", false);
            cost->setSubImage(1, "Icon/ItemIcon/" + item->iconPath);
            cost->setSubImage(2, checkedFormat("UI/Res/ItemLevel%d.png", item->quality));
            cost->setEvent(TE_CLICK, onClick_item, nullptr);
            // onClick_item reads the item id back from this tag.
            cost->setTag(item->id);
        }
        if (UI* name = m_root->findUI("cost_item_name"); name && item)
            name->setText(magicui::qualityName(*item));
    }
    updateUI(0.f);
}

void CMagicBaseInfoUI::updateUI(float)
{
    CMagicSystemUI* window = CMagicSystemUI::instance();
    const pk::GS2U_TrumpDetail* info = window->getMagicInfo();
    const CMagicWeaponData* record = window->getCurMagicWeaponData();
    // init calls this too, possibly before the detail or the level record is there; the page then
    // keeps its layout texts until a later refresh.
    if (!m_root || !info || !record)
        return;
    if (UI* image = m_root->findUI("ArtifactImage")) {
        // The former picture is unloaded before the next is loaded; -1 means none has been loaded
        // yet.
        if (m_loadedIcon >= 0)
            ImageCenter::instance().UnLoadResource(levelPicture(m_loadedIcon).c_str());
        ImageCenter::instance().LoadResource(levelPicture(record->icon).c_str());
        m_loadedIcon = record->icon;
        image->setSubImage(1, levelPicture(record->icon));
    }
    const Variant& variants = Variant::instance();
    setText(m_root, "name", record->name);
    setText(m_root, "level", checkedFormat("%d%s", record->level, text(1986)));
    setText(m_root, "exp_cost", checkedFormat("%d/%d", info->exp, record->exp));
    setText(m_root, "attck_percent", checkedFormat("%d%%%s", record->attack, text(1096)));
    setText(m_root, "probability_percent", checkedFormat("%d%%", record->probability));
    setText(m_root, "magic_exp", checkedFormat("%d/%d", variants.getPlayerVariant(32), variants.getPlayerVariant(33)));
    if (UI* cost = m_root->findUI("cost_item")) {
        const std::string count = checkedFormat("%d", ItemBag::instance()->getItemCountInBag(limitItem()));
        // On the first refresh there is no such child, the cast of null stays null and the label
        // is made below. Later refreshes only change its text.
        if (auto* label = dynamic_cast<UI*>(cost->getChildByTag(kCountTag))) {
            label->setText(count, 20, 20);
        } else {
            UIData record20;
            record20.m_width = cost->getWidth() - 6;
            record20.m_height = 20;
            UI* made = record20.createUI();
            made->setText(count, 20, 20);
            made->setPosition(0.f, 10.f);
            cost->addChild(made, 0, kCountTag);
        }
    }
    setText(m_root, "add_attack", checkedFormat("+ %d", record->atk));
    setText(m_root, "add_defense", checkedFormat("+ %d", record->def));
    setText(m_root, "add__hp", checkedFormat("+ %d", record->hp));
    bool previewShown = false;
    for (int i = 1; i <= 8; ++i) {
        UI* slot = m_root->findUI(checkedFormat("PetHead%d", i));
        if (!slot)
            continue;
        // The old icon goes first, so a slot that has no skill at this level does not keep the one
        // drawn before.
        slot->removeChildByTag(kSkillIconTag);
        slot->setEvent(TE_CLICK, onPassiveSkillClick, nullptr);
        const int skillId = record->passiveSkills[i - 1];
        slot->setTag(skillId);
        if (skillId > 0) {
            if (const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(skillId))
                slot->setSubImage(kSkillIconTag, skill->SkillIcon);
        } else if (!previewShown) {
            // Only the first empty slot previews the skill in nextLevel. With skills in slots 1 to
            // 3, slot 4 shows the preview and 5 to 8 stay empty. The preview slot's tag remains
            // below 1, so a click on it opens nothing.
            previewShown = true;
            if (const SkillInfo* next = SkillCfg::instance()->getSkillCfgData(record->nextLevel))
                slot->setSubImage(kSkillIconTag, next->SkillIcon);
        }
    }
}

void CMagicBaseInfoUI::onClose()
{
    if (m_loadedIcon >= 0)
        ImageCenter::instance().UnLoadResource(levelPicture(m_loadedIcon).c_str());
}

void CMagicBaseInfoUI::uninit()
{
    if (m_root) {
        // The page leaves its parent before the reference taken in init is released.
        m_root->removeFromParentAndCleanup(true);
        m_root->release();
    }
    onClose();
    m_root = nullptr;
    m_loadedIcon = -1;
}

void CMagicBaseInfoUI::onPassiveSkillClick(UI* ui, void*)
{
    const CMagicWeaponData* record = CMagicSystemUI::instance()->getCurMagicWeaponData();
    if (!ui || ui->getTag() < 1 || !record)
        return;
    const int id = ui->getTag();
    const SkillInfo* skill = SkillCfg::instance()->getSkillCfgData(id);
    // A skill's next level is the following id, so skill 1001 is compared with 1002. At the
    // artifact's top level there is no next one and null is passed.
    const SkillInfo* next = record->level < CMagicWeaponConfig::instance()->getMaxLevel()
                                ? SkillCfg::instance()->getSkillCfgData(id + 1)
                                : nullptr;
    CMagicTipsUI::instance()->open(skill, next);
}

void onClick_AddUpLimit(UI*, void*)
{
    const int item = limitItem();
    // One item in the bag is used at once; without any, the mall opens on that item and a tip
    // names it.
    if (ItemBag::instance()->getItemCountInBag(item) >= 1) {
        if (ItemPage* bag = ItemBag::instance()->getBagPage())
            bag->useItem(item, 1);
        return;
    }
    const ItemData* data = ItemCfg::instance()->findItemDataByID(item, "");
    CBazzarItem::instance()->setIsUpdataUI(false);
    CBazzarItem::instance()->Open(item, 0);
    // The name is escaped because the tip text is read as markup; an unknown item leaves the name
    // empty.
    game::showTip(checkedFormat(text(582).c_str(), data ? MarkupEscape(data->name) : std::string()));
}

void onClick_item(UI* ui, void*)
{
    if (ui)
        ItemTipsUI::instance()->setSelectedCell(ui->getTag(), magicui::screenRect(ui));
}
