// The goals text of a quest, one line per aim, as the quest screens show it.
#pragma once

#include <string>

class CTask;

// The goals of `task` in order. An NPC, drop, use-item or server-item aim
// replaces the lines before it; an aim whose NPC, monster, object or item is
// unknown adds nothing. With `mapAims` a reach-a-map aim adds its map's name
// and sets `*mapMark`; without, it adds nothing.
std::string taskAimsText(const CTask& task, bool mapAims, bool* mapMark = nullptr);
