// The batched UI drawer.
#pragma once

class UIBatchRenderer {
public:
    // The one UIBatchRenderer, created on first use.
    static UIBatchRenderer* instance();

    // Sets the drawer up once at start.
    void initilize();
    // Shuts the drawer down at exit.
    void unintilize();
    // Draws everything batched so far.
    void flush();
};
