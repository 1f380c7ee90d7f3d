// The one meaning of a resource-version comparison, shared by both updaters:
// dotted decimal numbers compared part by part from the left ("1.2.10" is
// newer than "1.2.9", "2" newer than "1"); a missing part counts as 0 ("1.2"
// and "1.2.0" are the same) and a part reads as its leading digits (0 when
// it has none, so "1.a" is "1.0").
#pragma once

#include <string>

// -1 when a is older than b, 0 when they are the same version, 1 when a is newer.
int compareVersionParts(const std::string& a, const std::string& b);
