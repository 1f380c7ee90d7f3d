// The one meaning of a resource-version comparison, shared by both updaters:
// a text is read as up to six dotted numbers ("1.2.10" is newer than
// "1.2.9"); a missing number counts as 0 ("1.2" and "1.2.0" are the same), a
// number reads as its leading digits (0 when it has none, so "1.a" is
// "1.0"), a text without any dot holds no number at all ("2" and "1" are the
// same), and numbers past the sixth do not count.
#pragma once

#include <string>

// -1 when a is older than b, 0 when they are the same version, 1 when a is newer.
int compareVersionParts(const std::string& a, const std::string& b);
