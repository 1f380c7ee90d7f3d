// Head pictures a peer sends (the profile's picture answer) over a loopback connection
// on the off-screen GL view: a plain picture is shown from the file the editor writes,
// and one declaring a huge size is refused before a pixel of it is made, without the
// memory its pixels would take (bench/avatar_decode times the refusal: pngbomb).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/LoopbackPeer.h"
#include "common/UISceneTestSupport.h"
#include "common/util/MD5_2.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "game/WorldTestSupport.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "protocol/pk_player_playerinfo.h"
#include "support/TestFiles.h"
#include "tools/imgtool/PictureSamples.h"
#include "update/updateGlobal.h"

namespace {

// A figure of this process's /proc/self/status, in kilobytes.
long statusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

// The highest resident size from here on starts again from the resident size now.
bool resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

class HeadPictures : public uitest::UISceneTest {
protected:
    static constexpr long long kHeroId = 41;

    void SetUp() override
    {
        UISceneTest::SetUp();
        if (HasFatalFailure())
            return;
        // The custom picture folder lies on the SD card: a fresh one.
        updateGlobal::getInstance()->set_sdCardPath_android(testsupport::freshDir("sdcard"));
        hero = new CHero();
        hero->setActorID(kHeroId);
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        PlayerPersonalInfoBase::getInstance();
        ASSERT_TRUE(peer.connect());
    }
    void TearDown() override
    {
        PlayerPersonalInfoBase::getInstance()->destory();
        GameScene::GetActorManager()->SetHero(nullptr);
        updateGlobal::getInstance()->set_sdCardPath_android("");
        UISceneTest::TearDown();
    }

    // Sends the hero's picture answer and runs frames until the editor has written the
    // picture's file.
    void answer(const std::vector<uint8_t>& bytes, const std::string& path)
    {
        pk::GS2U_SendSpecialDataPic msg;
        msg.playerId = kHeroId;
        msg.picture = MD5_2(bytes.data(), unsigned(bytes.size())).toString();
        msg.pictureData.size = int32_t(bytes.size());
        msg.pictureData.data = reinterpret_cast<const char*>(bytes.data());
        EXPECT_TRUE(
            peer.sendAll(worldtest::frameOf(pk::MSG_GS2U_SendSpecialDataPic, msg, pk::WriteGS2U_SendSpecialDataPic,
                                            pk::SizeOfGS2U_SendSpecialDataPic)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (testsupport::readFile(path).size() != bytes.size() && std::chrono::steady_clock::now() < deadline) {
            frame();
        }
        EXPECT_EQ(bytes.size(), testsupport::readFile(path).size()) << "the editor writes the picture's file";
    }

    CHero* hero = nullptr;
    testsupport::LoopbackPeer peer;
};

TEST_F(HeadPictures, APlainPictureIsShownAndOneDeclaringAHugeSizeRefusedUnmade)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t side;  // of the texture made, 0 for none
    };
    const Case cases[] = {
        {"a plain picture", picturesamples::png(24, 24), 24},
        {"a blank picture of 2048 x 2048", picturesamples::blankPng(2048), 2048},
        {"a picture declaring 8192 x 8192", picturesamples::blankPng(8192), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        const std::string path = headpic::customFolder() + MD5_2(c.bytes.data(), unsigned(c.bytes.size())).toString();
        const long before = statusKb("VmRSS");
        ASSERT_TRUE(resetPeakMemory());
        answer(c.bytes, path);
        const long grown = statusKb("VmHWM") - before;
        eng::Texture2D* texture = eng::TextureCache::getInstance()->textureForKey(path);
        if (c.side == 0) {
            EXPECT_EQ(nullptr, texture);
            EXPECT_GT(logCount("head picture " + path + " refused: a side past the limit"), 0);
            // A generous bound, far below what its pixels would cost (256 MB at four
            // bytes a pixel).
            EXPECT_LT(grown, 32 * 1024) << "the peak memory's growth, in kB";
        } else {
            ASSERT_NE(nullptr, texture);
            EXPECT_EQ(c.side, texture->getPixelsWide());
            EXPECT_EQ(c.side, texture->getPixelsHigh());
        }
    }
}

}  // namespace
