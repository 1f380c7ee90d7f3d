#pragma once

#include <cstdint>
#include <vector>

#include "Store.h"
#include "protocol/pk_player_items.h"

// The activated equipment of a character (GameEquip.cpp), from the store; a character
// without any gets the sample pieces in their slots first. The one source of the
// equipment list that entering the world sends.
std::vector<pk::PlayerEquipNetData> equipmentOf(Store& store, std::int64_t character);
