#pragma once

#include <cstdint>

class PlayServer;

namespace pk {
struct LookInfoPlayer;
}

// The artifact level, the artifact fashion and the fashion worn that another player sees
// of a character (GameArtifact.cpp); nothing for a character that has none yet.
void artifactLook(PlayServer& server, std::int64_t character, pk::LookInfoPlayer& look);
