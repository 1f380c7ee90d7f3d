// A guide of the guide table brought to life: its focus rectangle, its text
// and what it shows while it is the current guide.
#pragma once

#include <string>
#include <vector>

#include "BaseModule/Guide/GuideTypes.h"

class GuideModule;
class GuideTriggerCondition;
class GuideFinishCondition;
class UI;

class GuideItem {
public:
    explicit GuideItem(GuideModule* module) : m_module(module) {}
    GuideItem(const GuideItem&) = delete;
    GuideItem& operator=(const GuideItem&) = delete;
    virtual ~GuideItem();

    // Takes the guide id (cell 0) and the side code (cell 5) of the 8 guide parameters.
    virtual void Initialize(std::vector<TypeData>& params);
    virtual void UnInitialize() {}
    // Shows the template.
    virtual void EnterGuide();
    // Leaves no guide current and hides the template.
    virtual void ExitGuide();
    // Keeps the template above the windows opened meanwhile.
    virtual void Update(float dt);

    const GuideKey& GetGuideKey() const { return m_key; }
    void SetGuideKey(GuideKey& key) { m_key = key; }
    GuideFinishCondition* GetFinishCondition() const { return m_finish; }
    GuideTriggerCondition* GetTriggerCondition() const { return m_trigger; }
    int GetGuideID() const { return m_guideId; }
    int GetSide() const { return m_side; }
    // The item owns both conditions from here on.
    void SetConditions(GuideTriggerCondition* trigger, GuideFinishCondition* finish);

protected:
    GuideModule* m_module;
    int m_guideId = 0;
    int m_side = 0;
    GuideKey m_key{GuideTrigger_TaskAccept, 0};
    GuideFinishCondition* m_finish = nullptr;
    GuideTriggerCondition* m_trigger = nullptr;
};

// The screen darkened around the table's rectangle, moved by the side code
// from the 960 x 640 reference screen to the window.
class MaskingGuideItem : public GuideItem {
public:
    using GuideItem::GuideItem;
    void Initialize(std::vector<TypeData>& params) override;
    void EnterGuide() override;

    int getLeft() const { return m_left; }
    int getRight() const { return m_right; }
    int getTop() const { return m_top; }
    int getBottom() const { return m_bottom; }
    const std::string& getText() const { return m_text; }

protected:
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    std::string m_text;
};

// The mask over the bag cell that holds an item (the table's rectangle while
// the item is not in the bag), following the cell every frame.
class PackageItemGuideItem : public MaskingGuideItem {
public:
    using MaskingGuideItem::MaskingGuideItem;
    void Initialize(std::vector<TypeData>& params) override;
    void EnterGuide() override;
    void Update(float dt) override;
    int getItemDataID() const { return m_itemDataId; }

private:
    // Masks the item's cell; false when the bag page or the cell is missing.
    bool focusCell();

    int m_itemDataId = 0;
};

// The mask over the table's rectangle with the shortcut bar brought to its
// first page and slot 1 emptied for the player to fill. Emptying the slot
// raises the bar's finish event 1, so a guide finished by it ends (and
// chains) while it is being entered.
class ShortCutItemGuideItem : public MaskingGuideItem {
public:
    using MaskingGuideItem::MaskingGuideItem;
    void EnterGuide() override;
};

// The mask and a prompt box ("GuideTips.ui") with a picture and the guide
// text; kind 5 shows picture "Loli", kind 6 "Loli1". The box is detached
// from the template when the guide ends.
class PromptBoxGuideItem : public MaskingGuideItem {
public:
    PromptBoxGuideItem(GuideModule* module, bool second) : MaskingGuideItem(module), m_second(second) {}
    void EnterGuide() override;
    void ExitGuide() override;
    UI* getPromptBox() const { return m_box; }

private:
    bool m_second;
    UI* m_guideRect = nullptr;
    UI* m_director = nullptr;
    UI* m_box = nullptr;
    std::vector<std::string> m_images;
};

// The mask with a time limit: 10 seconds after entering it raises the
// gesture finish event, every frame until it ends.
class ShortCutGestureGuideItem : public MaskingGuideItem {
public:
    static constexpr float kLimit = 10.f;
    using MaskingGuideItem::MaskingGuideItem;
    void EnterGuide() override;
    void ExitGuide() override;
    void Update(float dt) override;
    float getRemaining() const { return m_remaining; }

private:
    UI* m_gesture = nullptr;
    float m_remaining = 0.f;
};
