// The login-queue window.
#pragma once

namespace pk {
struct GS2U_LoginQueueResult;
}

class MFLoginQueue {
public:
    // The one MFLoginQueue, created on first use.
    static MFLoginQueue* shareInstance();

    // Opens or closes the window.
    void show(bool);
    // Drops the window.
    void unInit();
    // Shows the player's place in the queue.
    void reseveQueueMessage(pk::GS2U_LoginQueueResult*);
};
