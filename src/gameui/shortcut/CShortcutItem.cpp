/*
 * Shows what one ShortData points at as a masked picture with a cool-down ring and an item count.
 * init builds the icon, ring and number label; setSetting then picks the picture by the setting's
 * type, and update reads the same setting again to work out the ring. The slot keeps only the
 * pointer to the setting, so the setting has to stay alive for as long as the slot holds it.
 */
#include "gameui/shortcut/CShortcutItem.h"

#include <cmath>

#include "UI/CProgressBar.h"
#include "UI/MaskTextureGenerator.h"
#include "app/Variant.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/base.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/CItemCD.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/shortcut/CShortPage.h"

namespace {

constexpr const char* kIconMask = "Origin/mask.png";

constexpr const char* kBackground = "UI/Res/Control_Button.png";

}  // namespace

CShortcutItem::CShortcutItem() = default;
CShortcutItem::~CShortcutItem() = default;

CShortcutItem* CShortcutItem::create()
{
    auto* item = new CShortcutItem();
    item->init();
    item->autorelease();
    return item;
}

// Runs again from setup, so the old children are removed before the new ones replace the element
// pointers. m_setting survives, but the new icon stays empty until setSetting or setIcon is called
// again.
bool CShortcutItem::init()
{
    UI::init();
    setType(UI_TYPE_BUTTON_CODE);
    removeAllChildrenWithCleanup(true);
    setImageByFullPath(kBackground, true);
    if (getWidth() <= 0 || getHeight() <= 0)
        setSize(80, 80);
    const int w = getWidth(), h = getHeight();
    setContentSize(eng::Size(float(w), float(h)));

    m_icon = UI::node();
    m_icon->setSize(64, 64);
    m_icon->setContentSize(eng::Size(64.f, 64.f));
    m_icon->setIgnoreTouch(true);
    // Centres the icon: on a slot 80 wide it starts at (80 - 64) / 2 = 8. The ring of 66 starts at
    // 7, so it reaches one unit past the icon on each side.
    m_icon->setPosition(float((w - 64) / 2), float((h - 64) / 2));
    addChild(m_icon);

    m_coolDownRing = CProgressBar::initPB("Origin/CD1.pvr.ccz", eng::Size(66.f, 66.f), 0, false);
    if (m_coolDownRing) {
        m_coolDownRing->setType(0);
        m_coolDownRing->setPercentage(0.f);
        m_coolDownRing->setPosition(float((w - 66) / 2), float((h - 66) / 2));
        addChild(m_coolDownRing);
    }

    m_numberLabel = UI::node();
    const int lh = int(float(h) * 0.7f);
    m_numberLabel->setSize(w, lh);
    m_numberLabel->setIgnoreTouch(true);
    m_numberLabel->setPosition(0.f, float((h - lh) / 2));
    addChild(m_numberLabel);
    // The new icon has no picture yet. With the old path left here, setIcon would take the same
    // picture for already shown and skip it.
    m_shownIconPath.clear();
    return true;
}

void CShortcutItem::setup(const eng::Rect& rect)
{
    setPosition(rect.origin);
    setSize(int(rect.size.width), int(rect.size.height));
    init();
}

// Puts the plain picture back but keeps the slot's present size, which is read before the change
// and set again after it. The default case of setSetting takes the picture's own size instead.
void CShortcutItem::resetBackground()
{
    const int w = getWidth(), h = getHeight();
    setImageByFullPath(kBackground, false);
    setSize(w, h);
}

void CShortcutItem::setRing(float percent)
{
    if (m_coolDownRing)
        m_coolDownRing->setPercentage(percent);
}

void CShortcutItem::setSetting(ShortData* data, bool force)
{
    m_setting = data;
    // Clears the fill left by the former setting; the next update works out the right one.
    setRing(0.f);
    if (m_numberLabel)
        m_numberLabel->setVisible(data && data->type == 2);
    if (data) {
        switch (data->type) {
        case 2:
            if (const ItemData* item = ItemCfg::instance()->findItemDataByID(data->id, "")) {
                setIcon(checkedFormat("Icon/ItemIcon/%s", item->iconPath).c_str(), force);
            } else {
                resetBackground();
                setIcon(nullptr, force);
            }
            break;
        case 3:
            if (const MenuData* menu = CGameMainUI::instance()->getMenuData(data->id)) {
                setIcon(("UI/Menu/" + menu->iconPath).c_str(), force);
            } else {
                resetBackground();
                setIcon(nullptr, force);
            }
            break;
        // The common attack's picture gives the slot (and its round hit area) its size.
        case 5: setImageByFullPath("UI/Res/Attack.png", true); break;
        case 1:
        case 4: {
            CHero* h = game::hero();
            Skill* skill = h ? h->getHeroSkill(data->id) : nullptr;
            if (!skill)
                break;
            // The record is looked up by the skillID in the hero's entry, not by the setting's id,
            // so the picture follows the entry the hero holds under that id.
            if (const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(skill->skillID)) {
                setIcon(row->SkillIcon.c_str(), force);
            } else {
                resetBackground();
                setIcon(nullptr, force);
            }
            break;
        }
        default:
            // An empty slot takes the plain picture's size back.
            setImageByFullPath(kBackground, true);
            setIcon(nullptr, force);
            setRing(0.f);
            break;
        }
    }
    setOpacity(m_opacity);
    updateNumber();
}

void CShortcutItem::setIcon(const char* path, bool force)
{
    if (!m_icon)
        return;
    if (!path) {
        // Forgetting the path along with the texture lets a later call with the same path load the
        // picture again.
        m_shownIconPath.clear();
        m_icon->getImage().m_pNormal = nullptr;
        m_icon->getImage().releaseTexture();
        return;
    }
    // Masking the same picture again would be wasted work, so a repeated path is skipped unless
    // force asks for a reload.
    if (m_shownIconPath == path && !force)
        return;
    // Recorded before loading, so a picture that fails to load is not tried again for the same
    // path without force.
    m_shownIconPath = path;
    ++m_iconLoads;
    // The picture cut to the round slot; without a mask picture or a render
    // target, the picture as it is.
    if (!MaskTextureGenerator::setMaskedImage(m_icon, _fixPathByLanguage(kIconMask), m_shownIconPath))
        m_icon->setImageByFullPath(m_shownIconPath, false);
    m_icon->setSize(64, 64);
}

// update does not call this, so a changed bag count shows only after a separate call or a new
// setSetting.
void CShortcutItem::updateNumber()
{
    if (!m_setting || m_setting->type != 2 || !m_numberLabel)
        return;
    const int count = ItemBag::instance()->getItemCountInBag(m_setting->id);
    m_numberLabel->setText(checkedFormat("%d", count), 20, 65);
}

// Hides the ring without touching its fill; update goes on writing the percentage meanwhile.
void CShortcutItem::setMask(bool shown)
{
    if (m_coolDownRing)
        m_coolDownRing->setVisible(shown);
}

float CShortcutItem::getCoolDownPercent() const { return m_coolDownRing ? m_coolDownRing->getPercentage() : 100.f; }

// The radius is the mean of half the width and half the height: 80 by 80 gives 160 / 4 = 40, 80 by
// 60 gives 35. Comparing squares spares the root, and a point on the edge counts as inside.
bool CShortcutItem::isPointInContentArea(const eng::Point& point)
{
    const eng::Point at = getRealPos();
    const float w = float(getWidth()), h = float(getHeight());
    const float dx = point.x - (at.x + w / 2.f), dy = point.y - (at.y + h / 2.f);
    const float radius = (w + h) / 4.f;
    return dx * dx + dy * dy <= radius * radius;
}

void CShortcutItem::update(float dt)
{
    UI::update(dt);
    if (!m_setting)
        return;
    const int type = m_setting->type;
    if (type == 1 || type == 4) {
        CHero* h = game::hero();
        if (!h) {
            setRing(0.f);
            return;
        }
        // Stays 0 unless a running cool-down is measured below; the type 4 check further down
        // relies on that.
        float p = 0.f;
        if (Skill* skill = h->getHeroSkill(m_setting->id)) {
            if (skill->cdRemaining <= 0.f) {
                setRing(0.f);
            } else if (!skill->publicCD) {
                // A bound branch, when set, supplies the cool-down length in place of the skill
                // itself.
                const int id = skill->boundBranch ? skill->boundBranch : skill->skillID;
                if (const SkillInfo* row = SkillCfg::instance()->getSkillCfgData(id)) {
                    // cdRemaining is scaled by 1000 to the unit of SkillCoolDown: 1.5 left is
                    // passed as 1500.
                    p = hudFraction(skill->cdRemaining * 1000.0, row->SkillCoolDown) * 100.f;
                    setRing(p);
                }
            } else {
                // A shared cool-down is measured against the attack speed, not against the skill's
                // own time.
                p = hudFraction(skill->cdRemaining * 1000.0, h->getAttackSpeed()) * 100.f;
                setRing(p);
            }
        }
        if (type == 4) {
            setVisible(m_setting->id > 0);
            // Tested on each update, so onSelect is called again for as long as the conditions
            // hold.
            if (m_setting->id >= 5590 && p == 0.f && Variant::instance().getPlayerVariantFlag(3, 9) && h->IsHangUp())
                CShortPage::instance()->onSelect(m_setting);
        }
        return;
    }
    if (type == 2) {
        const ItemData* item = ItemCfg::instance()->findItemDataByID(m_setting->id, "");
        if (!item) {
            setRing(0.f);
            return;
        }
        ItemPage* bag = ItemBag::instance()->getBagPage();
        // With no item left to use, the ring stays full, as at the start of a cool-down.
        if (!bag || bag->getItemCount(item->id) <= 0) {
            setRing(100.f);
            return;
        }
        const ItemCDData* cd = CItemCD::instance()->getItemCDData(item->cdTypeID);
        // An item without a cool-down entry counts as ready.
        setRing(cd ? hudFraction(cd->timeLeft, cd->totalTime) * 100.f : 0.f);
        return;
    }
    setRing(0.f);
}
