#include "common/util/tthread.h"

#include <exception>
#include <map>
#include <unistd.h>

#include "engine/ThreadSignalStack.h"

namespace tthread {

mutex::mutex() { pthread_mutex_init(&mHandle, nullptr); }
mutex::~mutex() { pthread_mutex_destroy(&mHandle); }
void mutex::lock() { pthread_mutex_lock(&mHandle); }
void mutex::unlock() { pthread_mutex_unlock(&mHandle); }

condition_variable::condition_variable() { pthread_cond_init(&mHandle, nullptr); }
condition_variable::~condition_variable() { pthread_cond_destroy(&mHandle); }
void condition_variable::wait(mutex& m) { pthread_cond_wait(&mHandle, &m.mHandle); }
void condition_variable::notify_one() { pthread_cond_signal(&mHandle); }
void condition_variable::notify_all() { pthread_cond_broadcast(&mHandle); }

namespace {

// Handle -> id map. Created on first use and never destroyed, so threads
// still running at exit can ask for ids safely.
struct IdRegistry {
    mutex lock;
    std::map<pthread_t, unsigned long> ids;
    unsigned long next = 1;
};

IdRegistry& registry()
{
    static IdRegistry* r = new IdRegistry;
    return *r;
}

thread::id idOfHandle(pthread_t handle)
{
    IdRegistry& r = registry();
    lock_guard<mutex> guard(r.lock);
    auto it = r.ids.find(handle);
    if (it == r.ids.end())
        it = r.ids.emplace(handle, r.next++).first;
    return thread::id(it->second);
}

// The system reuses the handle of an ended thread; forgetting it keeps a
// later thread from inheriting the old id.
void forgetHandle(pthread_t handle)
{
    IdRegistry& r = registry();
    lock_guard<mutex> guard(r.lock);
    r.ids.erase(handle);
}

}  // namespace

struct thread::StartInfo {
    void (*function)(void*);
    void* argument;
    std::shared_ptr<State> state;
};

thread::thread() : mHandle(0), mHasHandle(false), mState(std::make_shared<State>()) {}

thread::thread(void (*func)(void*), void* arg) : mHandle(0), mHasHandle(false), mState(std::make_shared<State>())
{
    lock_guard<mutex> guard(mState->dataMutex);
    StartInfo* info = new StartInfo{func, arg, mState};
    mState->notAThread = false;
    if (pthread_create(&mHandle, nullptr, wrapper_function, info) != 0)
        mHandle = 0;
    if (!mHandle) {
        mState->notAThread = true;
        delete info;
    } else {
        mHasHandle = true;
    }
}

thread::~thread()
{
    {
        lock_guard<mutex> guard(mState->dataMutex);
        if (!mState->notAThread)
            std::terminate();
    }
    // The function has returned but the thread was never joined: reap it
    // (it is at its last steps) so its resources are released.
    if (mHasHandle)
        pthread_join(mHandle, nullptr);
}

void* thread::wrapper_function(void* arg)
{
    StartInfo* info = static_cast<StartInfo*>(arg);
    try {
        eng::ThreadSignalStack signalStack;
        info->function(info->argument);
    } catch (...) {
        std::terminate();
    }
    std::shared_ptr<State> state = info->state;
    state->dataMutex.lock();
    state->notAThread = true;
    delete info;
    state->dataMutex.unlock();
    forgetHandle(pthread_self());
    return nullptr;
}

void thread::join()
{
    if (!mHasHandle)
        return;
    pthread_join(mHandle, nullptr);
    mHasHandle = false;
}

bool thread::joinable() const
{
    lock_guard<mutex> guard(mState->dataMutex);
    return !mState->notAThread;
}

void thread::detach()
{
    lock_guard<mutex> guard(mState->dataMutex);
    if (!mHasHandle)
        return;
    pthread_detach(mHandle);  // also one whose function has returned: nobody joins it now
    mHasHandle = false;
    mState->notAThread = true;
}

thread::id thread::get_id() const
{
    lock_guard<mutex> guard(mState->dataMutex);
    if (mState->notAThread)
        return id();
    return idOfHandle(mHandle);
}

unsigned thread::hardware_concurrency()
{
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

thread::id this_thread::get_id() { return idOfHandle(pthread_self()); }

}  // namespace tthread
