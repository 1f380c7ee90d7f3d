#include "VideoPlayer/VideoPlayer.h"

#include <cassert>

namespace {

// The frame buffer a decoder would write into; nothing sets it in this build.
void* g_frameBuffer = nullptr;

// Decoder callbacks of a video back end; nothing registers them here.
[[maybe_unused]] void* lock(void*, void** planes)
{
    if (planes)
        *planes = g_frameBuffer;
    return nullptr;
}

[[maybe_unused]] void unlock(void*, void* picture, void* const*)
{
    assert(picture == nullptr);
    (void)picture;
}

[[maybe_unused]] void display(void*, void* picture)
{
    assert(picture == nullptr);
    (void)picture;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { destory(); }

bool VideoPlayer::init() { return true; }

void VideoPlayer::play(const char*) {}

void VideoPlayer::stop() {}

void VideoPlayer::pause() {}

void VideoPlayer::destory() {}

void VideoPlayer::draw() {}
