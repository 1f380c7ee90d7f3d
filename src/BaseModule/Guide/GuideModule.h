// Tutorial guides: a table of guides, each started by a game event (its
// trigger) and ended by its finish condition; the end of one guide is the
// trigger of the next. While a guide is shown, the template "Guide.ui"
// darkens the screen except for one focus rectangle.
#pragma once

#include <map>
#include <vector>

#include "BaseModule/Guide/GuideTypes.h"
#include "UI/UIHandle.h"
#include "common/util/Singleton.h"

class GuideItem;
class UI;

class GuideModule : public Singleton<GuideModule, Tag_Singleton_Auto> {
public:
    static constexpr const char* kLayout = "Guide.ui";

    // The module; the first call loads the table group "guide".
    static GuideModule& instance();

    // Replaces the guides by the rows of table "guide" of the group; false
    // when the group has no such table.
    bool LoadCfg(const char* group);
    // Builds the template; returns 1.
    int Initialize();
    // Forgets the current guide (without exiting it) and the template.
    void UnInitialize();
    void Update(float dt);
    void HandleTriggerEvent(GuideTriggerType type, std::vector<TypeData>& event);
    void HandleFinishEvent(GuideFinishType type, std::vector<TypeData>& event);
    bool IsInGuide() const { return m_current != nullptr; }
    // Lays the mask around a rectangle of screen coordinates (origin at the
    // bottom-left corner, y upward).
    void FocusRect(int left, int right, int bottom, int top);
    void FocusRect(float left, float right, float bottom, float top);

    void SetCurGuideItem(GuideItem* item) { m_current = item; }
    GuideItem* GetCurGuideItem() const { return m_current; }
    UI* GetTemplateUI() const { return m_root; }
    UI* GetFocusRectAnimation() const { return m_focusAnimation; }
    UI* GetDirectorAnimation() const { return m_directorAnimation; }
    UI* GetPanel(const char* name) const;

    static void onClickButton(UI* ui, void* user);

    GuideItem* CreateGuideItem(GuideType kind, GuideTriggerType trigger, GuideFinishType finish);
    void AddGuideItem(GuideItem* item);
    void ReleaseGuideItem(GuideItem* item);
    void ReleaseGuideItem(GuideKey key);
    void Destroy();
    GuideItem* FindGuideItem(const GuideKey& key) const;
    size_t GuideCount() const { return mGuideItems.size(); }

protected:
    GuideModule() = default;
    virtual ~GuideModule();
    friend class Singleton<GuideModule, Tag_Singleton_Auto>;

private:
    int LoadUITemplate();

    UIHandle m_root = nullptr;
    UI* m_guideRect = nullptr;
    UI* m_left = nullptr;
    UI* m_right = nullptr;
    UI* m_up = nullptr;
    UI* m_down = nullptr;
    UI* m_focusAnimation = nullptr;
    UI* m_directorAnimation = nullptr;
    std::map<GuideKey, GuideItem*> mGuideItems;
    GuideItem* m_current = nullptr;
};
