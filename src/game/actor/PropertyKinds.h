// Character property kinds (0 to 53; the name of kind k is text 447 + k).
#pragma once

// True for the kinds shown as a rate in hundredths of a percent: 22 to 48 and 51 to 53.
inline bool isPropertyShowRate(int kind) { return (kind >= 22 && kind <= 48) || (kind >= 51 && kind <= 53); }
