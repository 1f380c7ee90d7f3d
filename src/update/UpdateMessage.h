// The data-update prompt.
#pragma once

class UpdateMessage {
public:
    // The one UpdateMessage, created on first use.
    static UpdateMessage* instance();

    // Builds the hidden prompt on entering the world.
    void load();
    // Opens the prompt.
    void show(int);
};
