// Head pictures a peer sends (the profile's picture answer) over a loopback connection
// on the off-screen GL view: a plain picture is shown from the file the editor writes,
// and one declaring a huge size is refused before a pixel of it is made, without the
// memory its pixels would take (bench/avatar_decode times the refusal: pngbomb). The
// texture cache keeps a bounded set of them however many are seen, lets go those the
// folder's cap removes, and pictures that come together are decoded one a frame, in
// order, each reaching its window (bench/head_pictures measures the longest frame).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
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
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/playerinfo/PlayerPersonalInfoCheck.h"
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
    static constexpr long long kOtherId = 7;

    // The profile windows of the sample resource set.
    std::vector<std::string> searchPaths() const override
    {
        std::vector<std::string> paths = UISceneTest::searchPaths();
        paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
        return paths;
    }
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
        PlayerPersonalInfoCheck::getInstance()->destory();
        GameScene::GetActorManager()->SetHero(nullptr);
        updateGlobal::getInstance()->set_sdCardPath_android("");
        UISceneTest::TearDown();
    }

    static std::string pathOf(const std::vector<uint8_t>& bytes)
    {
        return headpic::customFolder() + MD5_2(bytes.data(), unsigned(bytes.size())).toString();
    }
    // A player's picture answer framed as the server sends it.
    static std::string pictureFrame(long long playerId, const std::vector<uint8_t>& bytes)
    {
        pk::GS2U_SendSpecialDataPic msg;
        msg.playerId = playerId;
        msg.picture = MD5_2(bytes.data(), unsigned(bytes.size())).toString();
        msg.pictureData.size = int32_t(bytes.size());
        msg.pictureData.data = reinterpret_cast<const char*>(bytes.data());
        return worldtest::frameOf(pk::MSG_GS2U_SendSpecialDataPic, msg, pk::WriteGS2U_SendSpecialDataPic,
                                  pk::SizeOfGS2U_SendSpecialDataPic);
    }
    // Whether every picture's file is written and no picture waits to be decoded.
    static bool handled(const std::vector<std::vector<uint8_t>>& pictures)
    {
        for (const std::vector<uint8_t>& bytes : pictures)
            if (testsupport::readFile(pathOf(bytes)).size() != bytes.size())
                return false;
        return headpic::waitingPictures() == 0;
    }
    // Runs frames until the pictures are handled.
    void settle(const std::vector<std::vector<uint8_t>>& pictures)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!handled(pictures) && std::chrono::steady_clock::now() < deadline)
            frame();
        EXPECT_TRUE(handled(pictures)) << "the pictures' files written and their decoding done";
    }
    // Sends the hero's picture answer and runs frames until the editor has written the
    // picture's file and decoded it.
    void answer(const std::vector<uint8_t>& bytes)
    {
        EXPECT_TRUE(peer.sendAll(pictureFrame(kHeroId, bytes)));
        settle({bytes});
    }
    // Stores pictures of 8 + n x 8 pixels, n from 0; their names.
    static std::vector<std::string> storeSome(uint32_t count)
    {
        const std::string folder = headpic::customFolder();
        genPath(folder);
        std::vector<std::string> names;
        for (uint32_t n = 0; n < count; ++n) {
            const std::vector<uint8_t> bytes = picturesamples::png(8 + n, 8);
            names.push_back(MD5_2(bytes.data(), unsigned(bytes.size())).toString());
            EXPECT_TRUE(
                headpic::storePicture(folder, names.back(), reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        return names;
    }
    static UI* addedNode()
    {
        UI* node = UI::node();
        GameScene::GetUI()->addChild(node);
        return node;
    }
    static UI* headOf(UI* window) { return window ? window->findUI("HeadIcon") : nullptr; }
    static eng::Texture2D* shownOn(UI* element) { return element ? element->getImage().m_pTexture : nullptr; }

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
        const std::string path = pathOf(c.bytes);
        const long before = statusKb("VmRSS");
        ASSERT_TRUE(resetPeakMemory());
        answer(c.bytes);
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

// Twenty pictures seen in turn on the editor's head: each is shown, and the cache holds
// the one shown and the few kept unshown, never the twenty.
TEST_F(HeadPictures, ManyPicturesSeenInTurnLeaveTheTextureCacheBounded)
{
    UI* head = headOf(PlayerPersonalInfoBase::getInstance()->getWindow());
    ASSERT_NE(nullptr, head) << "PlayerInfo_Person.ui";
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    const size_t cached = cache->count();
    const size_t live = eng::Texture2D::liveTextures().size();
    for (uint32_t n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> bytes = picturesamples::png(32 + n, 32);
        answer(bytes);
        eng::Texture2D* shown = shownOn(head);
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(32 + n, shown->getPixelsWide()) << "the latest picture shown";
        EXPECT_EQ(cache->textureForKey(pathOf(bytes)), shown);
        EXPECT_LE(cache->count(), cached + 1 + headpic::kKeptUnshown);
        EXPECT_LE(eng::Texture2D::liveTextures().size(), live + 1 + headpic::kKeptUnshown);
    }
}

// The folder's cap removes the oldest picture's file: its texture leaves the cache with
// it, while the element that shows it keeps it.
TEST_F(HeadPictures, APictureTheFolderCapRemovesLeavesTheTextureCache)
{
    UI* head = headOf(PlayerPersonalInfoBase::getInstance()->getWindow());
    ASSERT_NE(nullptr, head) << "PlayerInfo_Person.ui";
    const std::vector<uint8_t> first = picturesamples::png(24, 24);
    answer(first);
    eng::Texture2D* shown = shownOn(head);
    ASSERT_NE(nullptr, shown);
    ASSERT_EQ(eng::TextureCache::getInstance()->textureForKey(pathOf(first)), shown);
    const std::string folder = headpic::customFolder();
    for (size_t n = 0; n < headpic::kMaxFolderFiles; ++n) {
        const std::string bytes = "picture " + std::to_string(n);
        ASSERT_TRUE(headpic::storePicture(folder, MD5_2(bytes).toString(), bytes.data(), bytes.size())) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(pathOf(first))) << "the oldest file went";
    EXPECT_EQ(nullptr, eng::TextureCache::getInstance()->textureForKey(pathOf(first)));
    EXPECT_EQ(shown, shownOn(head)) << "the editor keeps showing it";
    EXPECT_EQ(24u, shown->getPixelsWide());
}

// Eight pictures asked for at once, as the handlers of one read ask: one is decoded each
// frame, in the order asked, until every element shows its own. A second ask for an
// element replaces its first.
TEST_F(HeadPictures, PicturesAskedForTogetherAreDecodedOneAFrameInOrder)
{
    const std::string folder = headpic::customFolder();
    genPath(folder);
    std::vector<UI*> elements;
    std::vector<std::string> paths;
    for (uint32_t n = 0; n < 8; ++n) {
        const std::vector<uint8_t> bytes = picturesamples::png(16 + n, 16);
        ASSERT_TRUE(headpic::storePicture(folder, MD5_2(bytes.data(), unsigned(bytes.size())).toString(),
                                          reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        paths.push_back(pathOf(bytes));
        elements.push_back(UI::node());
        GameScene::GetUI()->addChild(elements.back());
    }
    headpic::showFile(elements[0], paths[7]);
    for (size_t n = 0; n < elements.size(); ++n)
        headpic::showFile(elements[n], paths[n]);
    EXPECT_EQ(elements.size(), headpic::waitingPictures());
    size_t shown = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shown < elements.size() && std::chrono::steady_clock::now() < deadline) {
        frame();
        size_t now = 0;
        while (now < elements.size() && shownOn(elements[now]))
            ++now;
        for (size_t later = now; later < elements.size(); ++later)
            ASSERT_EQ(nullptr, shownOn(elements[later])) << "element " << later << " before " << now;
        ASSERT_LE(now, shown + 1) << "one picture a frame";
        shown = now;
    }
    ASSERT_EQ(elements.size(), shown);
    for (uint32_t n = 0; n < elements.size(); ++n)
        EXPECT_EQ(16 + n, shownOn(elements[n])->getPixelsWide()) << n;
    EXPECT_EQ(0u, headpic::waitingPictures());
}

// The information window takes the hero's pictures while its ability page, whose head
// would show them, is not built: none of them waits to be decoded, and a picture an
// element asks for after them is shown in the next frame.
TEST_F(HeadPictures, APictureNoElementShowsWaitsForNothing)
{
    const std::vector<std::string> names = storeSome(201);
    CPlayerInfoUI* info = CPlayerInfoUI::instance();
    ASSERT_EQ(nullptr, info->getAbilityPage());
    pk::GS2U_SendSpecialData profile;
    profile.playerId = kHeroId;
    profile.head = names[0];
    info->onRequestBaseInfo(&profile);
    for (size_t n = 0; n < 200; ++n) {
        pk::GS2U_SendSpecialDataPic picture;
        picture.playerId = kHeroId;
        picture.picture = names[n];
        info->onPicDataReturn(&picture);
    }
    EXPECT_EQ(0u, headpic::waitingPictures());
    profile.head.clear();
    info->onRequestBaseInfo(&profile);

    UI* element = addedNode();
    headpic::showFile(element, headpic::customFolder() + names[200]);
    for (int n = 0; n < 2 && !shownOn(element); ++n)
        frame();
    ASSERT_NE(nullptr, shownOn(element)) << "shown within two frames";
    EXPECT_EQ(208u, shownOn(element)->getPixelsWide());
}

// Two elements asking for one picture wait for one decoding; an element gone before its
// picture's turn has it decoded for nothing no more.
TEST_F(HeadPictures, OnePictureWaitsOnceForTheElementsThatShowIt)
{
    const std::vector<std::string> names = storeSome(2);
    const std::string folder = headpic::customFolder();
    UI* both[] = {addedNode(), addedNode()};
    for (UI* element : both)
        headpic::showFile(element, folder + names[0]);
    EXPECT_EQ(1u, headpic::waitingPictures()) << "one picture per path";
    for (int n = 0; n < 2 && !(shownOn(both[0]) && shownOn(both[1])); ++n)
        frame();
    for (UI* element : both) {
        ASSERT_NE(nullptr, shownOn(element));
        EXPECT_EQ(8u, shownOn(element)->getPixelsWide());
    }
    EXPECT_EQ(0u, headpic::waitingPictures());

    UI* gone = addedNode();
    frame();  // from here the scene alone holds the new element
    headpic::showFile(gone, folder + names[1]);
    gone->removeFromParent();
    frame();
    EXPECT_EQ(0u, headpic::waitingPictures());
    EXPECT_EQ(nullptr, eng::TextureCache::getInstance()->textureForKey(folder + names[1])) << "not decoded";
}

// Eight picture answers in one read, for the hero and for the other player whose profile
// is open: every file is written, the windows take their pictures in frames of their own
// (one decoded a frame), and each ends showing the last picture sent for it.
TEST_F(HeadPictures, EightPicturesInOneReadEachReachTheirWindow)
{
    PlayerPersonalInfoCheck* check = PlayerPersonalInfoCheck::getInstance();
    ASSERT_NE(nullptr, check->getWindow()) << "PlayCheck_Infor.ui";
    check->setPlayerId(kOtherId);
    check->show(true);
    pk::GS2U_SendSpecialData profile;
    profile.playerId = kOtherId;
    check->onGS2U_PersonalBaseInfo(&profile);
    ASSERT_TRUE(check->getWindow()->isVisible());
    UI* heads[] = {headOf(PlayerPersonalInfoBase::getInstance()->getWindow()), headOf(check->getWindow())};
    ASSERT_NE(nullptr, heads[0]) << "PlayerInfo_Person.ui";
    ASSERT_NE(nullptr, heads[1]);
    std::vector<std::vector<uint8_t>> pictures;
    std::string read;
    for (uint32_t n = 0; n < 8; ++n) {
        pictures.push_back(picturesamples::png(40 + n, 40));
        read += pictureFrame(n % 2 == 0 ? kHeroId : kOtherId, pictures.back());
    }
    ASSERT_TRUE(peer.sendAll(read));
    eng::Texture2D* before[] = {shownOn(heads[0]), shownOn(heads[1])};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!handled(pictures) && std::chrono::steady_clock::now() < deadline) {
        frame();
        int changed = 0;
        for (int w = 0; w < 2; ++w) {
            changed += shownOn(heads[w]) != before[w];
            before[w] = shownOn(heads[w]);
        }
        ASSERT_LE(changed, 1) << "both windows' pictures decoded in one frame";
    }
    ASSERT_TRUE(handled(pictures)) << "the pictures' files written and their decoding done";
    ASSERT_NE(nullptr, shownOn(heads[0]));
    ASSERT_NE(nullptr, shownOn(heads[1]));
    EXPECT_EQ(46u, shownOn(heads[0])->getPixelsWide()) << "the hero's last picture";
    EXPECT_EQ(47u, shownOn(heads[1])->getPixelsWide()) << "the other player's last picture";
}

}  // namespace
