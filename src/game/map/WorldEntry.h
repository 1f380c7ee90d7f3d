// The handlers of the server messages that put the player into the world and
// keep the visible actors in step with the server: the hero's base record,
// the look lists of actors coming into view, the leave list, the map change
// and the answers and questions about entering a dungeon. The handlers
// themselves are the pk::On... functions of those messages.
#pragma once

#include "UI/MessageBoxUI.h"

class ParticleSFX;

// The scene's snow effect, or null.
extern ParticleSFX* g_pSceneSFX;

// Shows the floating tip of an enter-map failure code (nothing for codes
// without one); closes the waiting indicator first.
void showEnterMap_Fail(int code);
// The text id of a failure code: -1 when it has none, 0 for the level
// message (code's low 16 bits 13).
int enterMapFailTextId(int code);
// The message-box callback of a team's gathering call.
void OnGS2U_TeamCopyMapQuery_OK(enMSG result, void* userData, void* extra);
