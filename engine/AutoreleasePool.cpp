/*
 * Keeps a list of pending releases and gives them back in batches, with one shared pool serving
 * the whole program.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/LazyInstance.h"
#include "engine/Ref.h"

namespace eng {

AutoreleasePool* AutoreleasePool::getInstance()
{
    // Never destroyed: objects may be released during static destruction.
    return leakedInstance<AutoreleasePool>();
}

void AutoreleasePool::addObject(Ref* object)
{
    if (object)
        m_objects.push_back(object);
}

void AutoreleasePool::clear()
{
    if (m_clearing)
        return;
    m_clearing = true;
    std::vector<Ref*> pending;
    // The swap empties m_objects first, so an object autoreleased by a destructor cannot grow the
    // vector being walked.
    pending.swap(m_objects);
    for (Ref* obj : pending)
        obj->release();
    m_clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng
