// An element's callback run as the UI manager runs a queued one, in either of
// its forms (a function with its user data, or a callable).
#pragma once

#include "UI/UI.h"

namespace testsupport {

// Whether the element has a callback of that kind, of either form.
inline bool hasEvent(const UI* element, TEventType kind = TE_CLICK) { return element && element->hasEvent(kind); }

// False when the element has no callback of that kind.
inline bool runEvent(UI* element, TEventType kind = TE_CLICK) { return element && element->runEvent(kind); }

}  // namespace testsupport
