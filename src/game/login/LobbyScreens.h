// Helpers shared by the character lobby, character creation and the account
// windows: their pictures, centring a window and names put into markup.
#pragma once

#include <string>

class UI;

namespace lobbyscreens {

// The picture atlases of the lobby screens: the shared UI pictures and the
// lobby's own; each is loaded once and kept.
void loadPictures();
// Places a window at the centre of the screen.
void centre(UI* window);
// A character name as markup that shows its characters as they are.
std::string escapeMarkup(const std::string& name);

}  // namespace lobbyscreens
