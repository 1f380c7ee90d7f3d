#include "InputSystem/MovePool.h"

#include "engine/LazyInstance.h"

namespace movepool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Never destroyed: characters held by statics give their commands back at exit.
class Pool : public std::pmr::unsynchronized_pool_resource {};

}  // namespace

std::pmr::memory_resource* resource()
{
    if constexpr (kPooled)
        return eng::leakedInstance<Pool>();
    else
        return std::pmr::new_delete_resource();
}

}  // namespace movepool
