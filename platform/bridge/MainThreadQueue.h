#pragma once
// Work that the Java part's threads hand to the main (GL) thread.
//
// The exports run on whatever thread the Java part calls them on; anything
// that touches the root scene, the send buffer or the windows is posted here
// and runs on the main thread, in posting order, at the start of the next
// frame of the root scene.

#include <cstddef>
#include <functional>

namespace bridge {

// Any thread.
void postToMainThread(std::function<void()> task);

// Main thread: runs the tasks posted before this call (tasks they post wait
// for the next call). Returns how many ran.
std::size_t runMainThreadTasks();

// Drops the tasks not yet run (tests, and the end of the root scene).
void clearMainThreadTasks();

// Tasks waiting.
std::size_t pendingMainThreadTasks();

}  // namespace bridge
