// The rank lists, the ladder, the masters tables, the guild-war board, the
// gate ranking and the arena windows keep their data in their objects; their
// screens are not part of this client. Opening one says so in the log.
#pragma once

// "<window>: opened; its screen is not part of this client".
void logAbsentScreen(const char* window);
