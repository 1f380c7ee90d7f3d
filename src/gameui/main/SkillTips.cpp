/*
 * Fills a single tooltip window with a skill's data and shows it beside a given point. instance()
 * runs init through initOnce and the m_bIsInit flag; init loads the window and keeps pointers to
 * its labels, which ShowTips refills on each call. The close button leads to Close, which only
 * hides the window. unInit clears the flag alone, so the pointers stay until init runs again.
 */
#include "gameui/main/SkillTips.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/item/ItemCfg.h"

bool SkillTips::m_bIsInit = false;

namespace {

constexpr int kFontSize = 24;
constexpr int kAlign = 18;

}  // namespace

SkillTips* SkillTips::instance() { return initOnce(Singleton<SkillTips>::instance(), m_bIsInit); }

void SkillTips::init()
{
    m_window = UIManager::Instance()->loadUI("TipsSkill1.ui", true, 0);
    // Cleared before the window check, so that a failed load leaves no label pointers from an
    // earlier window.
    m_name = m_type = m_desc = m_level = m_item = m_money = m_icon = nullptr;
    if (!m_window)
        return;
    m_name = m_window->findUI("skillname");
    m_type = m_window->findUI("SkillType");
    m_desc = m_window->findUI("skilltext");
    m_level = m_window->findUI("NeedLevel");
    m_item = m_window->findUI("NeedItem");
    m_money = m_window->findUI("PlayerAttribut11");
    if (UI* frame = m_window->findUI("skillimage")) {
        // The icon is not part of the layout: it is made here as a child of the frame and stays
        // hidden until a skill gives it a picture.
        m_icon = UI::node();
        m_icon->setName("skillicon");
        m_icon->setSize(68, 68);
        m_icon->setContentSize(eng::Size(68.f, 68.f));
        m_icon->setAlign(UIAlignFlagsFromCode(4));
        m_icon->setVisible(false);
        m_icon->setPosition(2.f, 2.f);
        m_icon->setIgnoreTouch(true);
        frame->addChild(m_icon);
    }
    if (UI* close = m_window->findUI("TipsClose1")) {
        close->setEvent(TE_CLICK, onSkillTipsCloseBtnUP, nullptr);
        close->setPlayEffect(true);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
}

void SkillTips::ShowTips(const SkillInfo* skill, const eng::Point& point)
{
    if (!m_window)
        return;
    if (!skill) {
        m_window->setVisible(false);
        return;
    }
    m_window->setVisible(true);
    // Only the point's x counts: 500 puts the window at 335, whatever its y.
    m_window->setPosition(point.x - 165.f, eng::Director::getInstance()->getWinSize().height / 2.f);
    m_window->Top();
    CText* texts = CText::Instance();
    if (m_icon) {
        m_icon->setVisible(true);
        m_icon->setImageByFullPath(skill->SkillIcon, false);
    }
    if (m_name)
        m_name->setText(skill->SkillName, kFontSize, kAlign);
    if (m_type) {
        // Trigger type 0 takes text 367, type 1 takes 368, and all other values share 369.
        const int id = skill->SkillTriggerType == 0 ? 367 : skill->SkillTriggerType == 1 ? 368 : 369;
        m_type->setText(texts->GetText(id), kFontSize, kAlign);
    }
    if (m_desc)
        m_desc->setText(skill->SkillDesc, kFontSize, kAlign);
    if (m_level)
        m_level->setText(checkedFormat("%s%d", texts->GetText(70), skill->Studylevel), kFontSize, kAlign);
    if (m_money)
        m_money->setText(checkedFormat("%d", skill->CastMoney));
    if (m_item) {
        const ItemData* item = ItemCfg::instance()->findItemDataByID(skill->UseItemID, "");
        // The item's name is escaped so that its characters are not read as markup. A skill whose
        // item is not found empties the label, which would otherwise keep the previous skill's
        // item.
        m_item->setText(item ? checkedFormat("%s%s", texts->GetText(71), MarkupEscape(item->name)) : std::string(),
                        kFontSize, kAlign);
    }
}

void SkillTips::Close()
{
    if (m_window)
        m_window->setVisible(false);
}

void SkillTips::unInit() { m_bIsInit = false; }

void onSkillTipsCloseBtnUP(UI*, void*) { SkillTips::instance()->Close(); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "SkillTips::unInit", [] { SkillTips::instance()->unInit(); }),
};

}  // namespace
