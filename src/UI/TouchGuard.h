// The touch-start guard of UIManager, as one who touches from outside reads it.
#pragma once

namespace uitouch {

// Whether a touch starting now would come within UIManager::kTouchStartGuardMs of
// the last accepted start, and so be ignored.
bool touchStartGuarded();

}  // namespace uitouch
