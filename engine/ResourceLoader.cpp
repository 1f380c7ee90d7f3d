/*
 * Runs posted commands on one worker thread and their completions on the thread that calls
 * deliverCompletions. A command moves from m_queue to the worker and then to m_finished, with its
 * target retained until the completion has run. One mutex guards both queues and the state flags;
 * it is released while worker steps and completions run, so these can post more commands. The
 * worker thread is started by a post and ended by stop.
 */
#include "engine/ResourceLoader.h"

#include <memory>

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/LazyInstance.h"
#include "engine/Ref.h"
#include "engine/ThreadSignalStack.h"

namespace eng {

namespace {
// Any thread may ask for it; stopped explicitly, never destroyed.
using TheLoader = DroppableInstance<ResourceLoader, AtExit::Leak, std::mutex>;
}  // namespace

ResourceLoader* ResourceLoader::getInstance() { return TheLoader::get(); }

ResourceLoader* ResourceLoader::getInstanceIfCreated() { return TheLoader::ifCreated(); }

ResourceLoader::ResourceLoader() = default;

ResourceLoader::~ResourceLoader()
{
    stop();
    deliverCompletions();
}

// Called with m_mutex held. m_running is set here and not by the thread, so a waitUntilIdle right
// after a post does not return before the worker has begun.
void ResourceLoader::startLocked()
{
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_running = true;
    m_thread = std::thread(&ResourceLoader::workerLoop, this);
}

void ResourceLoader::post(const std::string& file, Ref* target, ParseStep parse, FileDone done)
{
    // Shared by both steps: it turns true only once the parse step returns, so an unreadable file,
    // a parse that throws and a work step dropped by stop all give done(false).
    auto loaded = std::make_shared<bool>(false);
    auto work = [file, parse = std::move(parse), loaded] {
        std::vector<char> bytes;
        if (!FileUtils::getInstance()->getFileData(file, bytes)) {
            Console::log("ResourceLoader: cannot read %s", file.c_str());
            return;
        }
        if (parse)
            parse(bytes);
        *loaded = true;
    };
    auto finish = [done = std::move(done), loaded] {
        if (done)
            done(*loaded);
    };
    post(target, std::move(work), std::move(finish));
}

void ResourceLoader::post(Ref* target, std::function<void()> work, std::function<void()> done)
{
    if (target)
        target->retain();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(Command{target, std::move(work), std::move(done)});
    startLocked();
    m_wake.notify_one();
}

void ResourceLoader::workerLoop()
{
    ThreadSignalStack signalStack;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            break;
        Command cmd = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        if (cmd.work) {
            try {
                cmd.work();
            } catch (...) {
                Console::log("ResourceLoader: a worker step failed");
            }
        }
        lock.lock();
        m_busy = false;
        // The command is queued here even when its step threw, so its completion still runs and
        // its target is released.
        m_finished.push_back(std::move(cmd));
        if (m_queue.empty())
            m_idle.notify_all();
    }
    m_running = false;
    m_idle.notify_all();
}

std::size_t ResourceLoader::deliverCompletions()
{
    // A frame with nothing delivered makes no list (an empty deque allocates).
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_finished.empty())
        return 0;
    std::deque<Command> ready;
    // Taking the whole list lets completions run unlocked; a command that finishes meanwhile waits
    // for the next delivery.
    ready.swap(m_finished);
    lock.unlock();
    for (Command& cmd : ready) {
        if (cmd.done)
            cmd.done();
        if (cmd.target)
            cmd.target->release();
    }
    return ready.size();
}

void ResourceLoader::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return (m_queue.empty() && !m_busy) || !m_running || m_stopping; });
}

void ResourceLoader::stop()
{
    std::deque<Command> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
        m_wake.notify_all();
    }
    // Joined without the lock, because the worker needs the mutex to leave its loop.
    if (m_thread.joinable())
        m_thread.join();
    // The commands not worked still complete, as not done, at the next
    // delivery: what their completions hold is let go there.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
    // Appended behind the commands already worked, so completions keep the posting order.
    for (Command& cmd : dropped) {
        cmd.work = nullptr;
        m_finished.push_back(std::move(cmd));
    }
}

std::size_t ResourceLoader::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size() + m_finished.size() + (m_busy ? 1 : 0);
}

}  // namespace eng
