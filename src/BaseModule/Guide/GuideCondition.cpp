/*
 * Decides which game events start a guide and which end it. The two factories turn a type into a
 * new condition object that the caller owns, or null for a type without a case. A trigger
 * condition first takes its key from its own cell of the parameters, then answers IsTriggered by
 * comparing an event's type and first value with its own.
 */
#include "BaseModule/Guide/GuideCondition.h"

#include "app/ClientSetup.h"

// Both ends belong to the range: 100 gives 1 and 199 gives 100, while 99 and 200 stay as they are.
int FoldTaskTriggerId(int id) { return (id >= 100 && id <= 199) ? id - 99 : id; }

void GuideTriggerCondition::Initialize(std::vector<TypeData>& params)
{
    // A list of another length leaves the key as it was, 0 on a new condition.
    if (params.size() == eTriggerParam_Num)
        m_key = params[static_cast<size_t>(m_keyCell)].getInt();
}

GuideTriggerCondition* GuideTriggerCondition::CreateTriggerCondition(GuideTriggerType type)
{
    switch (type) {
    case GuideTrigger_TaskAccept: return new TaskAcceptGuideTrigger();
    case GuideTrigger_TaskFinish: return new TaskFinishGuideTrigger();
    case GuideTrigger_LevelUp: return new LevelUpGuideTrigger();
    case GuideTrigger_GuideFinish: return new FinishGuideTrigger();
    case GuideTrigger_EnterInstance: return new EnterInstanceTrigger();
    }
    return nullptr;
}

bool TaskAcceptGuideTrigger::IsTriggered(GuideTriggerType type, std::vector<TypeData>& event)
{
    return type == m_type && !event.empty() && FoldTaskTriggerId(event[0].getInt()) == m_key;
}

bool TaskFinishGuideTrigger::IsTriggered(GuideTriggerType type, std::vector<TypeData>& event)
{
    return type == m_type && !event.empty() && FoldTaskTriggerId(event[0].getInt()) == m_key;
}

bool LevelUpGuideTrigger::IsTriggered(GuideTriggerType type, std::vector<TypeData>& event)
{
    return type == m_type && !event.empty() && event[0].getInt() == m_key;
}

bool FinishGuideTrigger::IsTriggered(GuideTriggerType type, std::vector<TypeData>& event)
{
    return type == m_type && !event.empty() && event[0].getInt() == m_key;
}

bool EnterInstanceTrigger::IsTriggered(GuideTriggerType type, std::vector<TypeData>& event)
{
    if (type != m_type)
        return false;
    ClientSetup* setup = &g_ClientSetup;
    if (setup->getEnteredInstance() != 0)
        return false;
    if (!event.empty() && (event[0].getInt() == 16 || event[0].getInt() == 22)) {
        // Asking has a lasting effect: the setting is stored before the answer is given, so a
        // second question for 16 or 22 returns false.
        setup->setEnteredInstance(1);
        setup->saveToFile("ClientSetup.xml");
    }
    return true;
}

GuideFinishCondition* GuideFinishCondition::CreateFinishCondition(GuideFinishType type)
{
    switch (type) {
    case GuideFinish_Click: return new ClickGuideFinish();
    case GuideFinish_ShortCutGesture: return new ShortCutGestureFinish();
    }
    return nullptr;
}
