/*
 * Holds the guides in a map by trigger type and key, and runs at most one of them at a time.
 * LoadCfg builds an item from each usable table row, and the map owns it from then on. A trigger
 * event is turned into a key, looked up and confirmed by the item's condition before the guide is
 * entered. A finish event exits the current guide and sends its id back in as a trigger, which
 * chains guides together. The items draw through one shared template, whose panels FocusRect
 * places. The core steps at the end tie loading, updating and forgetting the template to the
 * phases of the program.
 */
#include "BaseModule/Guide/GuideModule.h"

#include <string>

#include "BaseModule/Guide/GuideCondition.h"
#include "BaseModule/Guide/GuideItem.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/tables/TTable.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/main/HudAnimation.h"

GuideModule& GuideModule::instance()
{
    return *loadOnce(Singleton<GuideModule, Tag_Singleton_Auto>::instance(),
                     [](GuideModule& module) { module.LoadCfg("guide"); });
}

GuideModule::~GuideModule()
{
    // UnInitialize only drops pointers to the template's parts; Destroy is what deletes the
    // guides.
    UnInitialize();
    Destroy();
}

bool GuideModule::LoadCfg(const char* group)
{
    // The old guides go before the new table is looked for, so a failed load leaves the module
    // with no guides.
    Destroy();
    if (!group)
        return false;
    TTableGroup tables;
    tables.Load(group);
    const TTable* table = tables.GetTable("guide");
    if (!table)
        return false;
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        auto cell = [&](const char* column) { return table->GetField(row, column); };
        // The table counts its types from 1 and the enums from 0, so a trigger cell of 1 becomes
        // type 0. A row whose types have no class gives null and is skipped.
        GuideItem* item = CreateGuideItem(static_cast<GuideType>(cell("guidetype") - 1),
                                          static_cast<GuideTriggerType>(cell("trigger") - 1),
                                          static_cast<GuideFinishType>(cell("finish_type") - 1));
        if (!item)
            continue;
        std::vector<TypeData> guide(eGuideParam_Num);
        guide[eGuideParam_ID].setInt(cell("guide_ID"));
        guide[eGuideParam_X].setInt(cell("guidetype_X"));
        guide[eGuideParam_Y].setInt(cell("guidetype_Y"));
        guide[eGuideParam_Width].setInt(cell("guidetype_wide"));
        guide[eGuideParam_Height].setInt(cell("guidetype_long"));
        guide[eGuideParam_Side].setInt(cell("side"));
        guide[eGuideParam_ItemID].setInt(cell("item_ID"));
        guide[eGuideParam_Text].setText(table->GetFieldString(row, "guide_text"));
        item->Initialize(guide);
        std::vector<TypeData> trigger(eTriggerParam_Num);
        trigger[eTriggerParam_Task].setInt(cell("trigger_task"));
        trigger[eTriggerParam_TaskOver].setInt(cell("trigger_taskover"));
        trigger[eTriggerParam_Level].setInt(cell("trigger_leve"));
        trigger[eTriggerParam_GuideID].setInt(cell("trigger_ID"));
        trigger[eTriggerParam_Instance].setInt(cell("instance_ID"));
        // This must come before AddGuideItem, which asks the condition for its key to file the
        // guide under.
        item->GetTriggerCondition()->Initialize(trigger);
        std::vector<TypeData> finish(2);
        finish[0].setInt(cell("finishtype_par1"));
        finish[1].setInt(cell("finishtype_par2"));
        item->GetFinishCondition()->Initialize(finish);
        // The map takes the item here, or deletes it when its key is taken, so it must not be used
        // after this call.
        AddGuideItem(item);
    }
    return true;
}

GuideItem* GuideModule::CreateGuideItem(GuideType kind, GuideTriggerType trigger, GuideFinishType finish)
{
    GuideItem* item = nullptr;
    switch (kind) {
    case GuideType_Masking: item = new MaskingGuideItem(this); break;
    case GuideType_ShortCutItem: item = new ShortCutItemGuideItem(this); break;
    case GuideType_PackageItem: item = new PackageItemGuideItem(this); break;
    case GuideType_ShortCutGesture: item = new ShortCutGestureGuideItem(this); break;
    case GuideType_PromptBox1: item = new PromptBoxGuideItem(this, false); break;
    case GuideType_PromptBox2: item = new PromptBoxGuideItem(this, true); break;
    default: return nullptr;
    }
    GuideTriggerCondition* t = GuideTriggerCondition::CreateTriggerCondition(trigger);
    GuideFinishCondition* f = GuideFinishCondition::CreateFinishCondition(finish);
    // The item gets both conditions before they are tested, so deleting it below also frees the
    // one that was made when the other is null.
    item->SetConditions(t, f);
    if (!t || !f) {
        delete item;
        return nullptr;
    }
    return item;
}

void GuideModule::AddGuideItem(GuideItem* item)
{
    if (!item)
        return;
    GuideKey key(item->GetTriggerCondition()->GetGuideTiggerType(), item->GetTriggerCondition()->GetTriggerKey());
    item->SetGuideKey(key);
    auto [it, added] = mGuideItems.emplace(key, item);
    if (!added) {
        // A key names one guide: the first row of a key stands.
        Log::GetInstance()->error_out("GuideModule: guide %d repeats trigger %d/%d of guide %d; left out",
                                      item->GetGuideID(), key.first, key.second, it->second->GetGuideID());
        delete item;
    }
}

GuideItem* GuideModule::FindGuideItem(const GuideKey& key) const
{
    auto it = mGuideItems.find(key);
    return it == mGuideItems.end() ? nullptr : it->second;
}

void GuideModule::ReleaseGuideItem(GuideItem* item)
{
    // The item is found by its stored key, which AddGuideItem sets, so only an item that was added
    // should be passed. The pointer is dangling afterwards.
    if (item)
        ReleaseGuideItem(item->GetGuideKey());
}

void GuideModule::ReleaseGuideItem(GuideKey key)
{
    auto it = mGuideItems.find(key);
    if (it == mGuideItems.end())
        return;
    // The current guide is forgotten before its item is deleted, or the next Update would call
    // into freed memory. ExitGuide is not run, so the template stays as it is.
    if (m_current == it->second)
        m_current = nullptr;
    delete it->second;
    mGuideItems.erase(it);
}

void GuideModule::Destroy()
{
    m_current = nullptr;
    for (auto& [key, item] : mGuideItems)
        delete item;
    mGuideItems.clear();
}

int GuideModule::Initialize() { return LoadUITemplate(); }

int GuideModule::LoadUITemplate()
{
    m_root = UIManager::Instance()->loadUI(kLayout, true, 0);
    if (!m_root) {
        Log::GetInstance()->error_out("GuideModule: %s cannot be loaded", kLayout);
        // The parts are cleared as well, so none left from an earlier template is used; FocusRect
        // and the items accept null here.
        m_guideRect = m_left = m_right = m_up = m_down = m_focusAnimation = m_directorAnimation = nullptr;
        return 1;
    }
    m_guideRect = m_root->findUI("GuideRect");
    m_left = m_root->findUI("Left");
    m_right = m_root->findUI("Right");
    m_up = m_root->findUI("Up");
    m_down = m_root->findUI("Down");
    // A layout may lack a panel, so each one is tested. The four panels get the same black with
    // alpha 128, about half opaque.
    for (UI* panel : {m_left, m_right, m_up, m_down}) {
        if (panel) {
            panel->onlyUseVertexColor(true);
            panel->setColor(eng::Color4B{0, 0, 0, 128});
        }
    }
    // The focus frame and the pointer: animations 8 and 1 of the shared effect sprite.
    m_focusAnimation = m_guideRect ? createEffectAnimation("FocusRectAnimation", 8) : nullptr;
    if (m_focusAnimation)
        m_guideRect->addChild(m_focusAnimation);
    m_directorAnimation = createEffectAnimation("DirectorAnimation", 1);
    m_root->addChild(m_directorAnimation);
    m_directorAnimation->Top();
    if (m_guideRect) {
        // A click on the rectangle reaches onClickButton with this module as its user pointer.
        m_guideRect->setEvent(TEventType(1), onClickButton, this);
        m_guideRect->setPenetrateTouch(true);
    }
    // The template stays loaded but hidden until a guide is entered.
    m_root->setVisible(false);
    return 1;
}

void GuideModule::UnInitialize()
{
    // The map is left alone, so the guides are still there when Initialize loads the template
    // again.
    m_current = nullptr;
    m_root = m_guideRect = m_left = m_right = m_up = m_down = m_focusAnimation = m_directorAnimation = nullptr;
}

UI* GuideModule::GetPanel(const char* name) const
{
    if (!m_root)
        return nullptr;
    // The name must not be null, since a std::string cannot be built from a null pointer.
    const std::string n(name);
    if (n == "GuideRect")
        return m_guideRect;
    if (n == "Left")
        return m_left;
    if (n == "Right")
        return m_right;
    if (n == "Up")
        return m_up;
    if (n == "Down")
        return m_down;
    return nullptr;
}

void GuideModule::Update(float dt)
{
    if (m_current)
        m_current->Update(dt);
}

void GuideModule::HandleTriggerEvent(GuideTriggerType type, std::vector<TypeData>& event)
{
    if (event.empty())
        return;
    // The id is brought to the form the map uses: accepting quest 150 looks for key 51, and
    // entering 22 looks for key 16, the one key an EnterInstanceTrigger has.
    int id = event[0].getInt();
    if (type == GuideTrigger_TaskAccept || type == GuideTrigger_TaskFinish)
        id = FoldTaskTriggerId(id);
    else if (type == GuideTrigger_EnterInstance && (id == 16 || id == 22))
        id = 16;
    GuideItem* item = FindGuideItem(GuideKey(type, id));
    // IsTriggered gets the event as it came and does its own folding. It is asked last because for
    // EnterInstance a true answer uses up the one start.
    if (!item || !item->GetTriggerCondition()->IsTriggered(type, event))
        return;
    // The old guide must leave first: its ExitGuide hides the template and clears m_current, which
    // would undo the entry of the new one.
    if (m_current)
        m_current->ExitGuide();
    // The item is made current before it is entered, because entering can raise a finish event,
    // and HandleFinishEvent looks at m_current.
    m_current = item;
    item->EnterGuide();
}

void GuideModule::HandleFinishEvent(GuideFinishType type, std::vector<TypeData>& event)
{
    if (!m_current || !m_current->GetFinishCondition()->IsFinished(type, event))
        return;
    // The id is read now because ExitGuide sets m_current to null.
    const int id = m_current->GetGuideID();
    m_current->ExitGuide();
    std::vector<TypeData> next(1);
    next[0].setInt(id);
    // When guide 7 ends, this starts the guide whose trigger is GuideFinish with key 7; without
    // one, no guide follows.
    HandleTriggerEvent(GuideTrigger_GuideFinish, next);
}

void GuideModule::FocusRect(float left, float right, float bottom, float top)
{
    // The casts cut off the fraction, so an edge at 100.9 becomes 100.
    FocusRect(static_cast<int>(left), static_cast<int>(right), static_cast<int>(bottom), static_cast<int>(top));
}

void GuideModule::FocusRect(int left, int right, int bottom, int top)
{
    CMainUIMove::instance()->setState(1);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const int w = static_cast<int>(win.width);
    const int h = static_cast<int>(win.height);
    auto place = [](UI* ui, int width, int height, int x, int y) {
        if (!ui)
            return;
        ui->setSize(width, height);
        ui->setPosition(static_cast<float>(x), static_cast<float>(y));
    };
    // Up and Down span the whole width, and Left and Right fill only the strip between them, so
    // the panels do not overlap. At 960 x 640, a rectangle of left 100, right 300, bottom 200 and
    // top 260 gives Up 960 x 380 at (-480, -60), Down 960 x 200 at (-480, -320), Left 100 x 60 at
    // (-480, -120) and Right 660 x 60 at (-180, -120).
    place(m_up, w, h - top, -w / 2, -h / 2 + top);
    place(m_down, w, bottom, -w / 2, -h / 2);
    place(m_left, left, top - bottom, -w / 2, -h / 2 + bottom);
    place(m_right, w - right, top - bottom, -w / 2 + right, -h / 2 + bottom);
    place(m_guideRect, right - left, top - bottom, -w / 2 + left, -h / 2 + bottom);
    // The focus frame's sprite is scaled to cover the rectangle and centred on it.
    if (auto* focus = dynamic_cast<QVUIAnimation*>(m_focusAnimation); focus && m_guideRect)
        focus->fitToHost(m_guideRect, 8);
    if (m_root && m_directorAnimation) {
        m_directorAnimation->setPositionY(static_cast<float>(-h / 2 + (top + bottom) / 2));
        // The pointer stands on the side with more room. For a rectangle from 100 to 300 in a
        // window 960 wide, the middle 200 is below 480, so it goes to the right edge at x = -180;
        // otherwise it is mirrored and goes to the left edge.
        if ((left + right) / 2 < w / 2) {
            m_directorAnimation->setScaleX(1.f);
            m_directorAnimation->setPositionX(static_cast<float>(-w / 2 + right));
        } else {
            m_directorAnimation->setScaleX(-1.f);
            m_directorAnimation->setPositionX(static_cast<float>(-w / 2 + left));
        }
    }
}

void GuideModule::onClickButton(UI*, void* user)
{
    auto* module = static_cast<GuideModule*>(user);
    if (!module)
        return;
    // A click carries no values, and the click condition looks only at the type, so an empty list
    // is enough.
    std::vector<TypeData> none;
    module->HandleFinishEvent(GuideFinish_Click, none);
}

namespace {

// The lambdas put off the call of instance(), and with it the loading of the table, until a step
// is run.
const core::Steps coreSteps{
    core::step(core::Phase::Entering, "GuideModule::Initialize", [] { GuideModule::instance().Initialize(); }),
    core::step(core::Phase::Frame, "GuideModule::Update", [](float dt) { GuideModule::instance().Update(dt); }),
    core::step(core::Phase::Leaving, "GuideModule::UnInitialize", [] { GuideModule::instance().UnInitialize(); }),
};

}  // namespace
