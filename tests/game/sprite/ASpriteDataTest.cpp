// The sprite data reader: the file's blocks, the queries over them, and the
// refusal of files that name indices outside their tables or end early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sprite/ASprite.h"
#include "game/SpriteTestSupport.h"

using spritetest::SpriteBytes;

namespace {

// A sprite with a marker, a tall module and two frames of two modules.
SpriteBytes sample()
{
    // The tables refer to one another by index. An entry of anims is a count and a first index
    // into aframes, an aframes entry opens with the frame it shows, an entry of frames is a count
    // and a first index into fmodules, and an fmodules entry opens with its module. Frame 1, {2,
    // 2}, therefore takes fmodules 2 and 3, which name modules 0 and 1. Both animations end on
    // aframes entry 1.
    SpriteBytes s;
    s.modules = {{0, 2, 4, 20, 30}, {253, 0, 0, 6, 8}, {0, 40, 50, 10, 300}};
    s.fmodules = {{0, 5, 6, 0}, {2, -3, 1, 1}, {0, 10, 20, 0}, {1, 7, 9, 0}};
    s.frames = {{2, 0}, {2, 2}};
    s.aframes = {{0, 3, 1, 2, 0}, {1, 0, -4, 5, 1}};
    s.anims = {{2, 0}, {1, 1}};
    return s;
}

bool load(ASprite& sprite, const std::vector<char>& bytes) { return sprite.LoadData(bytes.data(), bytes.size()); }

}  // namespace

TEST(SpriteData, ReadsTheBlocksAndAnswersTheQueries)
{
    ASprite sprite;
    const std::vector<char> bytes = sample().bytes();
    ASSERT_TRUE(load(sprite, bytes));
    EXPECT_FALSE(sprite.IsDataBroken());
    EXPECT_EQ(3, sprite.GetModuleNumber());
    EXPECT_EQ(2, sprite.GetFrameNumber());
    EXPECT_EQ(2, sprite.GetAnimNumber());
    EXPECT_EQ(2, sprite.GetAFrames(0));
    EXPECT_EQ(1, sprite.GetAnimFrame(0, 1));
    EXPECT_EQ(3, sprite.GetAFrameTime(0, 0));
    EXPECT_EQ(0, sprite.GetAFrameTime(0, 1)) << "a zero duration stays";
    EXPECT_EQ(2, sprite.GetFModules(1));
    EXPECT_EQ(253, sprite.GetModuleKind(1));
    EXPECT_EQ(6, sprite.GetModuleWidth(1)) << "after a marker's kind comes its width";
    EXPECT_EQ(0, sprite.GetModuleX(1));
    EXPECT_EQ(40, sprite.GetModuleX(2));
    EXPECT_EQ(50, sprite.GetModuleY(2));
    // 300 is 256 + 44. The two height queries agree up to 255, so a taller module's real height
    // has to be asked for through its frame.
    EXPECT_EQ(44, sprite.GetModuleHeight(2)) << "the height query gives the low 8 bits of 300";
    EXPECT_EQ(300, sprite.GetFrameModuleHeight(0, 1)) << "the frame-module query gives all 16";
    EXPECT_EQ(-3, sprite.GetFrameModuleX(0, 1));
    EXPECT_EQ(1, sprite.GetFrameModuleFlags(0, 1));
    EXPECT_EQ(-4, sprite.GetAFrameX(0, 1));
    EXPECT_EQ(5, sprite.GetAFrameY(0, 1));

    int r[4];
    // Frame 0 puts the 20 by 30 module 0 at (5, 6). The result holds two corners, not a size: 5 +
    // 20 = 25 and 6 + 30 = 36.
    sprite.GetFModuleRect(r, 0, 0);
    EXPECT_EQ((std::vector<int>{5, 6, 25, 36}), std::vector<int>(r, r + 4));
    // Frame 0 spans x from -3 to 25 and y from 0 (the origin) to 301.
    EXPECT_EQ(eng::Rect(-3.f, -301.f, 28.f, 301.f), sprite.getRectSelect());

    // Step 1 of animation 0 shows frame 1, whose second entry is module 1 with the marker kind
    // 253. The fmodule answer counts within the frame: it is 1 here, though the entry is number 3
    // in the whole table.
    const mark_info mark = sprite.CheckMarkExs(0, 1);
    EXPECT_TRUE(mark.found);
    EXPECT_EQ(1, mark.frame);
    EXPECT_EQ(1, mark.fmodule);
    EXPECT_FALSE(sprite.CheckMarkExs(0, 0).found) << "frame 0 has no marker";
}

TEST(SpriteData, QueriesOutsideTheTablesAnswerZero)
{
    ASprite sprite;
    ASSERT_TRUE(load(sprite, sample().bytes()));
    EXPECT_EQ(0, sprite.GetAFrames(2));
    EXPECT_EQ(0, sprite.GetAFrames(-1));
    EXPECT_EQ(0, sprite.GetAnimFrame(1, 1)) << "animation 1 has one frame";
    EXPECT_EQ(0, sprite.GetFModules(5));
    EXPECT_EQ(0, sprite.GetModuleWidth(3));
    // Frame 1 starts at entry 2 and holds two, so its index 2 would be entry 4 of a table of four.
    EXPECT_EQ(0, sprite.GetFrameModuleX(1, 2));
    EXPECT_FALSE(sprite.CheckMarkExs(7, 0).found);
}

TEST(SpriteData, FrameBoxesStartAtTheOriginAndMirror)
{
    ASprite sprite;
    SpriteBytes s = spritetest::oneModule(0, 0, 20, 10, 10, 4);
    ASSERT_TRUE(load(sprite, s.bytes()));
    int r[4];
    sprite.GetFrameRect(r, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ((std::vector<int>{0, 0, 30, 14}), std::vector<int>(r, r + 4))
        << "a module right of and below the origin still leaves the origin in the box";
    // Mirroring turns the box, origin included, about x = 100: its edges 0 and 30 become 100 and
    // 70. Vertically it only moves, from 0 to 14 into 50 to 64.
    sprite.GetFrameRect(r, 0, 100, 50, 1, 0, 0);
    EXPECT_EQ((std::vector<int>{70, 50, 100, 64}), std::vector<int>(r, r + 4)) << "mirrored: the box ends at x";
}

TEST(SpriteData, RefusesIndicesOutsideTheirTables)
{
    struct Case {
        const char* what;
        void (*spoil)(SpriteBytes&);
    };
    const Case cases[] = {
        {"frame module names a missing module", [](SpriteBytes& s) { s.fmodules[1].module = 3; }},
        {"frame starts past the frame modules", [](SpriteBytes& s) { s.frames[1].first = 3; }},
        {"frame has a negative start", [](SpriteBytes& s) { s.frames[0].first = -1; }},
        {"frame runs past the frame modules", [](SpriteBytes& s) { s.frames[1].count = 3; }},
        {"animation frame names a missing frame", [](SpriteBytes& s) { s.aframes[0].frame = 2; }},
        {"animation runs past its frames", [](SpriteBytes& s) { s.anims[1].count = 2; }},
        {"animation has a negative start", [](SpriteBytes& s) { s.anims[0].first = -2; }},
    };
    // Each case spoils a fresh sample in one place, and the unspoiled sample loads in the first
    // test, so the refusal comes from that one value. For example, a count of 3 in frame 1 asks
    // for fmodules 2 to 4 while the table ends at 3.
    for (const Case& c : cases) {
        SpriteBytes s = sample();
        c.spoil(s);
        ASprite sprite;
        EXPECT_FALSE(load(sprite, s.bytes())) << c.what;
        EXPECT_TRUE(sprite.IsDataBroken()) << c.what;
        EXPECT_EQ(0, sprite.GetAnimNumber()) << c.what << ": nothing of a refused file is kept";
        EXPECT_EQ(0, sprite.GetModuleNumber()) << c.what;
    }
}

TEST(SpriteData, RefusesCountsPastTheEndAndEveryTruncation)
{
    const std::vector<char> whole = sample().bytes();
    // The sizes run from nothing to one byte short of the whole file. At size 0 the vector's
    // pointer may be null, and that has to be refused as well.
    for (size_t size = 0; size < whole.size(); ++size) {
        // A copy of exactly that many bytes, so a read past it is caught.
        std::vector<char> cut(whole.begin(), whole.begin() + long(size));
        ASprite sprite;
        EXPECT_FALSE(sprite.LoadData(cut.data(), cut.size())) << "cut at " << size;
        EXPECT_EQ(0, sprite.GetFrameNumber()) << "cut at " << size;
    }
    SpriteBytes huge;
    std::vector<char> bytes = huge.bytes();
    // Both bytes of the module count are set, so it reads 65535 in either byte order.
    bytes[6] = char(0xFF);
    bytes[7] = char(0xFF);  // 65535 modules announced, none there
    ASprite sprite;
    EXPECT_FALSE(sprite.LoadData(bytes.data(), bytes.size()));
}

TEST(SpriteData, IgnoresBytesAfterTheAnimationsAndTakesEmptyBlocks)
{
    std::vector<char> bytes = sample().bytes();
    bytes.insert(bytes.end(), {1, 2, 3});
    ASprite sprite;
    EXPECT_TRUE(sprite.LoadData(bytes.data(), bytes.size()));
    EXPECT_EQ(2, sprite.GetAnimNumber());
    ASprite empty;
    // Blocks with no entries make a valid file, unlike a truncated one: it loads, and its box is
    // the default rectangle.
    const std::vector<char> none = SpriteBytes().bytes();
    EXPECT_TRUE(empty.LoadData(none.data(), none.size()));
    EXPECT_EQ(0, empty.GetAnimNumber());
    EXPECT_EQ(eng::Rect(), empty.getRectSelect());
}
