// The video element: no back end on the desktop.
#include <gtest/gtest.h>

#include "VideoPlayer/VideoPlayer.h"

TEST(VideoPlayer, HasNoBackEndAndEndsAtOnce)
{
    VideoPlayer player;
    EXPECT_TRUE(player.init());
    player.play("Video/intro.mp4");
    player.pause();
    player.stop();
    EXPECT_TRUE(player.isEnd());
    player.draw();
}
