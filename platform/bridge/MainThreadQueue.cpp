#include "platform/bridge/MainThreadQueue.h"

#include <deque>
#include <mutex>

namespace bridge {

namespace {

std::mutex g_mutex;
std::deque<std::function<void()>> g_tasks;

}  // namespace

void postToMainThread(std::function<void()> task)
{
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tasks.push_back(std::move(task));
}

std::size_t runMainThreadTasks()
{
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        due.swap(g_tasks);
    }
    for (auto& task : due)
        task();
    return due.size();
}

void clearMainThreadTasks()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tasks.clear();
}

std::size_t pendingMainThreadTasks()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_tasks.size();
}

}  // namespace bridge
