// The four-cell buff strips of the HUD's heads (player, pet, target): the
// newest visible buffs of a character with their remaining times.
#pragma once

#include <string>

class Charactor;
class UI;
struct CharactorBuff;

// The remaining time of a buff as its cell shows it: empty without a time
// limit, else the largest whole unit (hours above an hour, minutes above a
// minute, else seconds) as a bare number.
std::string buffRemainingText(const CharactorBuff& buff);

// The clock the remaining times are counted against: whole seconds since the
// epoch; null (the default) is the wall clock. Tests set a fixed one.
using BuffClock = long long (*)();
void setBuffClock(BuffClock clock);

// Fills the four cells (and their icons) from the character's buffs, newest
// first, skipping buffs the buff table hides; cells left over are hidden and
// their user datum (the buff id, in the cell's 64-bit value) cleared. A null
// character hides every cell.
void fillBuffStrip(Charactor* character, UI* const cells[4], UI* const icons[4], int fontSize);
