/*
 * Weak fallbacks for the module dispatchers, each claiming no message: the linker takes an
 * ordinary definition of the same name instead where there is one. The root dispatcher looks ids
 * up in the receiver table and calls none of these.
 */
#include "protocol/MessageDispatch.h"

// TODO: the generated module dispatchers replace these do-nothing defaults.
__attribute__((weak)) bool DoMessage_battle(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_team(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_task(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_player(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_LS2User(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_guild(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_friend(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_mount(char*, int) { return false; }
__attribute__((weak)) bool DoMessage_toplist(char*, int) { return false; }
