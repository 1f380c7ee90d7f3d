#pragma once
// The autorelease pool: each entry is one pending release, given back by
// clear(). The director clears the pool once at the end of every frame.
// Main thread only.

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every entry once. Objects autoreleased while clearing (for
    // instance by a destructor) stay for the next clear.
    void clear();
    // Whether the object has a pending release.
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }
    bool isClearing() const { return m_clearing; }

private:
    std::vector<Ref*> m_objects;
    bool m_clearing = false;
};

}  // namespace eng
