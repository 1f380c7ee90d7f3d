// The trigger and finish conditions of a guide.
#pragma once

#include <vector>

#include "BaseModule/Guide/GuideTypes.h"

class GuideTriggerCondition {
public:
    virtual ~GuideTriggerCondition() = default;
    // Takes the trigger key from the 5 trigger parameters.
    virtual void Initialize(std::vector<TypeData>& params);
    virtual bool IsTriggered(GuideTriggerType type, std::vector<TypeData>& event) = 0;
    virtual int GetTriggerKey() = 0;
    GuideTriggerType GetGuideTiggerType() const { return m_type; }

    // The condition of a trigger type, null for a value outside 0 to 4.
    static GuideTriggerCondition* CreateTriggerCondition(GuideTriggerType type);

protected:
    GuideTriggerCondition(GuideTriggerType type, int keyCell) : m_type(type), m_keyCell(keyCell) {}
    GuideTriggerType m_type;
    int m_keyCell;
    int m_key = 0;
};

// Quest ids 100 to 199 stand for 1 to 100 in the quest triggers.
int FoldTaskTriggerId(int id);

class TaskAcceptGuideTrigger : public GuideTriggerCondition {
public:
    TaskAcceptGuideTrigger() : GuideTriggerCondition(GuideTrigger_TaskAccept, eTriggerParam_Task) {}
    bool IsTriggered(GuideTriggerType type, std::vector<TypeData>& event) override;
    int GetTriggerKey() override { return m_key; }
};

class TaskFinishGuideTrigger : public GuideTriggerCondition {
public:
    TaskFinishGuideTrigger() : GuideTriggerCondition(GuideTrigger_TaskFinish, eTriggerParam_TaskOver) {}
    bool IsTriggered(GuideTriggerType type, std::vector<TypeData>& event) override;
    int GetTriggerKey() override { return m_key; }
};

class LevelUpGuideTrigger : public GuideTriggerCondition {
public:
    LevelUpGuideTrigger() : GuideTriggerCondition(GuideTrigger_LevelUp, eTriggerParam_Level) {}
    bool IsTriggered(GuideTriggerType type, std::vector<TypeData>& event) override;
    int GetTriggerKey() override { return m_key; }
};

class FinishGuideTrigger : public GuideTriggerCondition {
public:
    FinishGuideTrigger() : GuideTriggerCondition(GuideTrigger_GuideFinish, eTriggerParam_GuideID) {}
    bool IsTriggered(GuideTriggerType type, std::vector<TypeData>& event) override;
    int GetTriggerKey() override { return m_key; }
};

// Entering a map: keyed 16 whatever the row holds; once it has started on
// this installation (the setting "EnteredInstance") it never starts again.
class EnterInstanceTrigger : public GuideTriggerCondition {
public:
    EnterInstanceTrigger() : GuideTriggerCondition(GuideTrigger_EnterInstance, eTriggerParam_Instance) {}
    bool IsTriggered(GuideTriggerType type, std::vector<TypeData>& event) override;
    int GetTriggerKey() override { return 16; }
};

class GuideFinishCondition {
public:
    virtual ~GuideFinishCondition() = default;
    virtual void Initialize(std::vector<TypeData>&) {}
    // True exactly when the event's type is this condition's.
    virtual bool IsFinished(GuideFinishType type, std::vector<TypeData>& event) = 0;
    GuideFinishType GetGuideFinishType() const { return m_type; }

    static GuideFinishCondition* CreateFinishCondition(GuideFinishType type);

protected:
    explicit GuideFinishCondition(GuideFinishType type) : m_type(type) {}
    GuideFinishType m_type;
};

class ClickGuideFinish : public GuideFinishCondition {
public:
    ClickGuideFinish() : GuideFinishCondition(GuideFinish_Click) {}
    bool IsFinished(GuideFinishType type, std::vector<TypeData>&) override { return type == m_type; }
};

class ShortCutGestureFinish : public GuideFinishCondition {
public:
    ShortCutGestureFinish() : GuideFinishCondition(GuideFinish_ShortCutGesture) {}
    bool IsFinished(GuideFinishType type, std::vector<TypeData>&) override { return type == m_type; }
};
