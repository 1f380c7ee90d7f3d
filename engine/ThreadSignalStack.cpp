#include "engine/ThreadSignalStack.h"

#include <csignal>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

namespace eng {

size_t ThreadSignalStack::size()
{
    // 0 where the kernel (or an emulator) does not say; the C library's
    // minimum then.
    size_t frame = getauxval(AT_MINSIGSTKSZ);
    if (frame < static_cast<size_t>(MINSIGSTKSZ))
        frame = static_cast<size_t>(MINSIGSTKSZ);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (kHandlerRoom + frame + page - 1) / page * page;
}

ThreadSignalStack::ThreadSignalStack()
{
    if (present())
        return;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t stackSize = size();
    const size_t length = page + stackSize;
    void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    // The lowest page stays inaccessible: a handler that overruns the stack
    // faults instead of writing over whatever lies below.
    mprotect(mapping, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + page;
    stack.ss_size = stackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(mapping, length);
        return;
    }
    m_mapping = mapping;
    m_length = length;
}

ThreadSignalStack::~ThreadSignalStack()
{
    if (!m_mapping)
        return;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == static_cast<char*>(m_mapping) + (m_length - size())) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
    munmap(m_mapping, m_length);
}

bool ThreadSignalStack::present()
{
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
}

}  // namespace eng
