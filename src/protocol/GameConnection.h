// The game's one connection to the login and game server. Its messages go to
// the root dispatcher (MessageDispatch.h), beside which it is defined
// (DoMessage.cpp).
#pragma once

#include "common/net/Net.h"

extern Net g_Net;
