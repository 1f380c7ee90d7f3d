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
    // A frame with nothing queued makes no list (an empty deque allocates).
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_tasks.empty())
        return 0;
    std::deque<std::function<void()>> due;
    due.swap(g_tasks);
    lock.unlock();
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
