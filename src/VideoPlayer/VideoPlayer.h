// The video element of the cut-scene state. This build has no video back
// end: the element draws nothing and reports at once that playback ended.
#pragma once

#include "engine/Sprite.h"

class VideoPlayer : public eng::Sprite {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    bool init() override;
    void play(const char* file);
    void stop();
    void pause();
    void destory();
    // Draws nothing, not even the sprite.
    void draw() override;
    // Playback has ended: always.
    bool isEnd() const { return true; }
};
