/*
 * Ends an object's life when release() finds a count of one or less, or queues that release with
 * the pool.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Console.h"

namespace eng {

Ref::~Ref() = default;

void Ref::releaseLast()
{
    if (m_referenceCount == 0) {
        Console::log("Ref::release: object %p has no reference left", static_cast<void*>(this));
        return;
    }
    // Zeroed before the delete, so an unmatched release() from a destructor is logged instead of
    // deleting twice.
    m_referenceCount = 0;
    delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

void Ref::update(float) {}

}  // namespace eng
