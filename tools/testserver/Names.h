#pragma once

#include <string>
#include <vector>

// The game server's rules for character names (creation and rename).
enum class NameCheck { Ok, TooShort, TooLong, Forbidden };

inline constexpr int kNameMinChars = 2;
inline constexpr int kNameMaxChars = 14;

// A name is valid UTF-8 of kNameMinChars to kNameMaxChars characters with no control,
// space or markup characters, does not end in "_" and digits only (the form of a name the
// server has to ask the player to change), and holds none of the forbidden words (ASCII
// case ignored).
NameCheck checkName(const std::string& name, const std::vector<std::string>& forbiddenWords);
