// Portable thread layer over POSIX threads: a thread object running one
// function with one argument, small sequential thread ids, a mutex, a
// condition variable and a scoped lock.
#pragma once

#include <memory>
#include <pthread.h>

namespace tthread {

class condition_variable;

// A plain (non-recursive) mutex. Relocking a mutex the caller already holds
// blocks for ever.
class mutex {
public:
    mutex();
    ~mutex();
    mutex(const mutex&) = delete;
    mutex& operator=(const mutex&) = delete;

    void lock();
    void unlock();

private:
    pthread_mutex_t mHandle;
    friend class condition_variable;
};

class condition_variable {
public:
    condition_variable();
    ~condition_variable();
    condition_variable(const condition_variable&) = delete;
    condition_variable& operator=(const condition_variable&) = delete;

    // Releases the locked mutex, waits for a notification and relocks it.
    // Spurious wake-ups are possible: callers wait in a loop on their
    // condition.
    void wait(mutex& m);
    void notify_one();
    void notify_all();

private:
    pthread_cond_t mHandle;
};

template <class T>
class lock_guard {
public:
    explicit lock_guard(T& m) : mMutex(&m) { mMutex->lock(); }
    ~lock_guard()
    {
        if (mMutex)
            mMutex->unlock();
    }
    lock_guard(const lock_guard&) = delete;
    lock_guard& operator=(const lock_guard&) = delete;

private:
    T* mMutex;
};

class thread {
public:
    // Thread id: small numbers handed out in the order threads are first
    // asked for their id (1, 2, 3 ...), never reused; 0 means no thread.
    class id {
    public:
        id() : mId(0) {}
        explicit id(unsigned long v) : mId(v) {}
        unsigned long value() const { return mId; }
        friend bool operator==(const id& a, const id& b) { return a.mId == b.mId; }
        friend bool operator!=(const id& a, const id& b) { return a.mId != b.mId; }
        friend bool operator<(const id& a, const id& b) { return a.mId < b.mId; }

    private:
        unsigned long mId;
    };

    thread();
    // Starts a thread running func(arg). When the thread cannot be created
    // the object is not started (nor joinable).
    thread(void (*func)(void*), void* arg);
    // A thread object that is still joinable terminates the program.
    ~thread();
    thread(const thread&) = delete;
    thread& operator=(const thread&) = delete;

    // Waits for the thread to end; returns at once for a detached or
    // never-started thread.
    void join();
    // True while the thread function has not returned and the thread was
    // not detached.
    bool joinable() const;
    // True when the constructor started a thread, until it is joined or
    // detached; unlike joinable(), also after the function has returned, so
    // it tells whether the thread took its argument.
    bool started() const { return mHasHandle; }
    void detach();
    // The thread's id while joinable, else the null id.
    id get_id() const;
    pthread_t native_handle() const { return mHandle; }

    static unsigned hardware_concurrency();

private:
    // Shared with the running thread, so a detached thread that outlives
    // its object never touches freed memory.
    struct State {
        mutex dataMutex;         // guards the flag
        bool notAThread = true;  // true when no running, joinable thread
    };
    struct StartInfo;
    static void* wrapper_function(void* arg);

    pthread_t mHandle;  // 0 when no POSIX thread is owned
    bool mHasHandle;    // a POSIX thread that still needs joining or detaching
    std::shared_ptr<State> mState;
};

namespace this_thread {
thread::id get_id();
}

}  // namespace tthread
