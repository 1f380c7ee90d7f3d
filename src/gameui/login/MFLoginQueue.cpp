#include "gameui/login/MFLoginQueue.h"

MFLoginQueue* MFLoginQueue::shareInstance()
{
    static MFLoginQueue object;
    return &object;
}

void MFLoginQueue::show(bool)
{
    // TODO: filled in with the login screens.
}

void MFLoginQueue::unInit()
{
    // TODO: filled in with the login screens.
}

void MFLoginQueue::reseveQueueMessage(pk::GS2U_LoginQueueResult*)
{
    // TODO: filled in with the login screens.
}
