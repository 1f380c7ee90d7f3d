#include "BaseModule/Navigation/NavigationModule.h"

NavigationModule::NavigationModule() = default;

NavigationModule::~NavigationModule() { CancelNavigation(); }

void NavigationModule::AddTask(NavigationTask* task)
{
    if (task)
        m_tasks.push_back(task);
}

NavigationTask* NavigationModule::GetCurTask() const
{
    // TODO: filled in with the auto-navigation: the task that has begun running.
    return m_tasks.empty() ? nullptr : m_tasks.front();
}

void NavigationModule::Update(float)
{
    // TODO: filled in with the auto-navigation: advance the running task.
}

void NavigationModule::CancelNavigation()
{
    std::deque<NavigationTask*> tasks;
    tasks.swap(m_tasks);
    for (NavigationTask* task : tasks) {
        if (task->isBegun())
            task->EndTask();
        delete task;
    }
}

void NavigationModule::UnInitialize() { CancelNavigation(); }

void NavigationModule::ProcessEvent(NavigationEvent&)
{
    // TODO: filled in with auto-navigation: the cancel on the driven actor's death, the current task's events.
}
