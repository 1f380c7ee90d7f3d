// The memory of movement: the characters' commands, their path points and the hero's
// walk segments come from one pool, so that a move, once the world has seen a few, takes
// nothing from the heap: what a walked or dropped path gives back, the next one takes.
// Main thread only, as the commands and the routing modules are.
#pragma once

#include <memory_resource>

namespace movepool {

// The pool (the plain heap in sanitizer builds, which then see every command and path).
std::pmr::memory_resource* resource();

}  // namespace movepool
