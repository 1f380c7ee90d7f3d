#pragma once
// The resource-loading worker: one background thread that runs posted
// commands in order. A command has a worker step (on the worker thread) and a
// completion (on the main thread, run by the director's frame step through
// deliverCompletions(), in posting order). Its target object is retained
// from posting until the completion has run. Everything the worker step
// writes is visible to the completion.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Ref;

class ResourceLoader {
public:
    // On the worker, with the whole file's bytes.
    using ParseStep = std::function<void(std::vector<char>& bytes)>;
    // On the main thread; `loaded` is false when the file could not be read
    // (the parse step was then not run).
    using FileDone = std::function<void(bool loaded)>;

    static ResourceLoader* getInstance();
    static ResourceLoader* getInstanceIfCreated();
    ResourceLoader();
    ~ResourceLoader();

    // Reads the file through FileUtils on the worker and parses it there.
    void post(const std::string& file, Ref* target, ParseStep parse, FileDone done);
    // A general command.
    void post(Ref* target, std::function<void()> work, std::function<void()> done);

    // Main thread: runs the completions that are ready; returns how many ran.
    std::size_t deliverCompletions();
    // Blocks until every posted command has done its worker step.
    void waitUntilIdle();
    // Ends the worker after the command it is running. The commands not yet
    // worked skip their worker step and complete at the next delivery as not
    // done: a file command hears loaded=false, a general one's completion runs
    // without its worker step. Main thread; the next post starts the worker
    // again.
    void stop();
    // Commands posted and not yet completed.
    std::size_t pendingCount() const;

private:
    struct Command {
        Ref* target = nullptr;
        std::function<void()> work;
        std::function<void()> done;
    };
    void workerLoop();
    void startLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Command> m_queue;
    std::deque<Command> m_finished;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_running = false;  // the worker thread is in its loop (m_thread itself is not read under the lock)
    std::thread m_thread;
};

}  // namespace eng
