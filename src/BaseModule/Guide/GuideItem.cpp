/*
 * Puts guides on the screen and takes them off again. Initialize reads a guide's cells and, for
 * the masked kinds, works out its rectangle for the window. EnterGuide shows the module's shared
 * template and lays the mask through FocusRect, Update keeps it in place, and ExitGuide undoes
 * what entering added. Derived kinds call the base step and add their own, so the template is
 * visible before they build on it. The template may be missing, so it is tested before each use.
 */
#include "BaseModule/Guide/GuideItem.h"

#include "BaseModule/Guide/GuideCondition.h"
#include "BaseModule/Guide/GuideModule.h"
#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "common/tables/CText.h"
#include "engine/Director.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/shortcut/CShortPage.h"

GuideItem::~GuideItem()
{
    delete m_finish;
    delete m_trigger;
}

void GuideItem::SetConditions(GuideTriggerCondition* trigger, GuideFinishCondition* finish)
{
    // The old pair is deleted first, so passing a condition the item already holds would leave it
    // with a dangling pointer.
    delete m_trigger;
    delete m_finish;
    m_trigger = trigger;
    m_finish = finish;
}

void GuideItem::Initialize(std::vector<TypeData>& params)
{
    // With a list of another length the id and the side code keep their old values, 0 on a new
    // item.
    if (params.size() != eGuideParam_Num)
        return;
    m_guideId = params[eGuideParam_ID].getInt();
    m_side = params[eGuideParam_Side].getInt();
}

void GuideItem::EnterGuide()
{
    if (UI* root = m_module->GetTemplateUI())
        root->setVisible(true);
}

void GuideItem::ExitGuide()
{
    // The module forgets the item but does not delete it, so the same guide can be entered again
    // later.
    m_module->SetCurGuideItem(nullptr);
    if (UI* root = m_module->GetTemplateUI())
        root->setVisible(false);
}

void GuideItem::Update(float)
{
    if (UI* root = m_module->GetTemplateUI())
        root->Top();
}

void MaskingGuideItem::Initialize(std::vector<TypeData>& params)
{
    // The base call comes first because it sets m_side, which the shift below reads.
    GuideItem::Initialize(params);
    if (params.size() != eGuideParam_Num)
        return;
    int x = params[eGuideParam_X].getInt();
    int y = params[eGuideParam_Y].getInt();
    const int width = params[eGuideParam_Width].getInt();
    const int height = params[eGuideParam_Height].getInt();
    m_text = params[eGuideParam_Text].getText();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const int w = static_cast<int>(win.width);
    const int h = static_cast<int>(win.height);
    // The tens digit of the side code shifts x. In a window 1136 wide, 2 adds 568 - 480 = 88 to
    // keep the distance from the centre, 3 adds 1136 - 960 = 176 to keep the distance from the
    // right edge, and other digits leave x alone.
    if (w != 960) {
        const int tens = m_side / 10;
        if (tens == 2)
            x += w / 2 - 480;
        else if (tens == 3)
            x += w - 960;
    }
    // The units digit shifts y, which grows upward. In a window 720 high, 1 adds 80 and follows
    // the top edge, while 2 adds 360 - 320 = 40 and follows the centre.
    if (h != 640) {
        const int units = m_side % 10;
        if (units == 1)
            y += h - 640;
        else if (units == 2)
            y += h / 2 - 320;
    }
    m_left = x;
    m_right = x + width;
    m_bottom = y;
    m_top = y + height;
}

void MaskingGuideItem::EnterGuide()
{
    GuideItem::EnterGuide();
    m_module->FocusRect(m_left, m_right, m_bottom, m_top);
}

void PackageItemGuideItem::Initialize(std::vector<TypeData>& params)
{
    MaskingGuideItem::Initialize(params);
    if (params.size() == eGuideParam_Num)
        m_itemDataId = params[eGuideParam_ItemID].getInt();
}

// The cell is looked up anew on each call and no pointer to it is kept, so a cell that has moved
// is found at its present place.
bool PackageItemGuideItem::focusCell()
{
    ItemPage* bag = ItemBag::instance()->getItemPage(0);
    UI* cell = bag ? bag->getClientItemBackUIByItemID(m_itemDataId) : nullptr;
    if (!cell)
        return false;
    const eng::Point at = cell->getRealPos();
    m_module->FocusRect(at.x, at.x + static_cast<float>(cell->getWidth()), at.y,
                        at.y + static_cast<float>(cell->getHeight()));
    return true;
}

void PackageItemGuideItem::EnterGuide()
{
    // The plain guide's step: the mask goes over the bag cell below, not the table's rectangle.
    GuideItem::EnterGuide();  // NOLINT(bugprone-parent-virtual-call)
    if (!ItemBag::instance()->getItemPage(0))
        return;
    // The page exists but holds no cell for the item, so the rectangle worked out by Initialize is
    // used.
    if (!focusCell())
        m_module->FocusRect(m_left, m_right, m_bottom, m_top);
}

void PackageItemGuideItem::Update(float dt)
{
    GuideItem::Update(dt);
    // The result is not needed: when the cell is gone, the mask stays where it was last laid.
    focusCell();
}

void PromptBoxGuideItem::EnterGuide()
{
    MaskingGuideItem::EnterGuide();
    if (UI* focus = m_module->GetFocusRectAnimation())
        focus->setVisible(false);
    // The list is kept in the member so that ExitGuide unloads the same images, even when the
    // template or the box was missing here.
    m_images = m_second ? std::vector<std::string>{"Origin/Loli1.png", "Origin/Loli.png"}
                        : std::vector<std::string>{"Origin/Loli.png", "Origin/Loli1.png"};
    for (const std::string& image : m_images)
        Singleton<ImageCenter, Tag_Singleton_Auto>::instance().LoadResource(image.c_str());
    UI* root = m_module->GetTemplateUI();
    if (!root)
        return;
    m_box = root->loadChild("GuideTips.ui");
    m_guideRect = root->findUI("GuideRect");
    m_director = root->findUI("DirectorAnimation");
    if (!m_box)
        return;
    UI* cont = m_box->findUI("BtnContinue");
    if (m_guideRect && m_director && cont) {
        m_guideRect->setPenetrateTouch(false);
        m_director->setVisible(false);
        cont->setText(CText::Instance()->GetText(785));
    }
    UI* text = m_box->findUI("Text");
    UI* loli = m_box->findUI("Loli");
    UI* loli1 = m_box->findUI("Loli1");
    UI* chat = m_box->findUI("Npc_ChatText1");
    if (text)
        text->setText(m_text);
    // Both pictures are in the box; the one that does not belong to this kind is hidden.
    if (UI* hidden = m_second ? loli : loli1)
        hidden->setVisible(false);
    for (UI* ui : {text, loli, loli1, chat, cont})
        if (ui)
            ui->setIgnoreTouch(true);
}

void PromptBoxGuideItem::ExitGuide()
{
    MaskingGuideItem::ExitGuide();
    // The box of this entry is taken off the template: the next entry loads a fresh one.
    if (m_box) {
        m_box->setVisible(false);
        if (m_box->getParent())
            m_box->getParent()->removeChild(m_box, true);
    }
    if (m_guideRect)
        m_guideRect->setPenetrateTouch(true);
    if (m_director)
        m_director->setVisible(true);
    // The box may be destroyed by now and the other two belong to the template, so no pointer is
    // kept between two entries.
    m_box = m_guideRect = m_director = nullptr;
    for (const std::string& image : m_images)
        Singleton<ImageCenter, Tag_Singleton_Auto>::instance().UnLoadResource(image.c_str());
    m_images.clear();
}

void ShortCutItemGuideItem::EnterGuide()
{
    MaskingGuideItem::EnterGuide();
    CShortPage* bar = CShortPage::instance();
    if (bar->getCurPage() == 1)
        bar->switchPage();
    // This call must stay last: it can finish the guide, and ExitGuide has then already run when
    // it returns.
    bar->setShortKey(1, 0, 0, true);
}

void ShortCutGestureGuideItem::EnterGuide()
{
    MaskingGuideItem::EnterGuide();
    if (UI* focus = m_module->GetFocusRectAnimation())
        focus->setVisible(false);
    // The time is set before the template is tested, so the limit also runs when nothing can be
    // shown.
    m_remaining = kLimit;
    UI* root = m_module->GetTemplateUI();
    if (!root)
        return;
    m_gesture = createEffectAnimation("GestureAnimation", 0);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Template positions count from the window's centre. At 960 x 640 a rectangle from 100 to 300
    // with its bottom at 200 puts the animation at x = -480 + 200 = -280 and y = -320 + 200 + 50 =
    // -70.
    m_gesture->setPosition(-win.width / 2 + (m_left + m_right) / 2, -win.height / 2 + m_bottom + 50);
    root->addChild(m_gesture);
    m_gesture->Top();
}

void ShortCutGestureGuideItem::Update(float dt)
{
    MaskingGuideItem::Update(dt);
    m_remaining -= dt;
    if (m_remaining <= 0.f) {
        std::vector<TypeData> none;
        // The event can run ExitGuide on this item and start another guide, so nothing of this
        // item is touched after it.
        m_module->HandleFinishEvent(GuideFinish_ShortCutGesture, none);
    }
}

void ShortCutGestureGuideItem::ExitGuide()
{
    if (m_gesture && m_gesture->getParent())
        m_gesture->getParent()->removeChild(m_gesture, true);
    m_gesture = nullptr;
    MaskingGuideItem::ExitGuide();
}
