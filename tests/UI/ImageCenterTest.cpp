// Image atlases: keys and language copies of paths, loading with and
// without a ".bui", single textures and pages, unloading and reloading,
// regions by name and id, and the ".bui" reader on damaged input.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "LayoutBytes.h"
#include "UITestSupport.h"
#include "engine/Console.h"
#include "engine/ImageEncoders.h"
#include "engine/Texture2D.h"

using namespace uitest;

namespace {

// A ".bui" of the frames, each (name, x, y, w, h), untrimmed.
struct Frame {
    std::string name;
    int16_t x, y, w, h;
};
// Writes the bytes by hand so that tests can also make files whose header is untrue: count, when
// given, replaces the real number of frames. The layout is the atlas name with its padded length
// in front, four 32-bit values (the third the square size, the fourth the frame count), then the
// frames.
std::vector<uint8_t> bui(const std::vector<Frame>& frames, int32_t square = 64,
                         std::optional<int32_t> count = std::nullopt, const std::string& atlasName = "atlas")
{
    Bytes b;
    // Rounds the name up to a multiple of four with at least one zero: "atlas" takes (5 + 4) / 4 *
    // 4 = 8 bytes, and a name of 4 also takes 8.
    const size_t n = (atlasName.size() + 4) / 4 * 4;
    b.i32(int32_t(n)).raw(atlasName).raw(std::string(n - atlasName.size(), '\0'));
    b.i32(7).i32(8).i32(square).i32(count ? *count : int32_t(frames.size()));
    for (const Frame& f : frames) {
        const size_t l = (f.name.size() + 4) / 4 * 4;
        b.i32(int32_t(l)).raw(f.name).raw(std::string(l - f.name.size(), '\0'));
        // Twenty bytes follow each name. The size is written twice, once as the region's and once
        // as the untrimmed one.
        b.i16(f.x).i16(f.y).i32(0).i16(0).i16(0).i16(f.w).i16(f.h).i16(f.w).i16(f.h);
    }
    return b.data;
}

class AtlasTest : public WindowSceneTest {
protected:
    void write(const std::string& rel, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(resources) / rel;
        std::filesystem::create_directories(path.parent_path());
        testsupport::writeFile(path.string(), std::string(bytes.begin(), bytes.end()));
    }
    // A ".wen" or ".pvr.ccz" picture of w x h texels.
    void picture(const std::string& rel, uint32_t w, uint32_t h)
    {
        // All texels are opaque white, since the tests tell pictures apart by size. The size_t
        // cast widens the product before it can overflow 32 bits.
        const std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
        if (rel.find(".wen") != std::string::npos)
            write(rel, eng::encodeWEN(rgba.data(), w, h));
        else
            write(rel, eng::encodeCCZ(eng::encodePVR(rgba.data(), w, h, eng::PixelFormat::RGBA8888)));
    }
    ImageCenter& images = ImageCenter::instance();
};

}  // namespace

// There are two ways to name a language copy: a folder before the file name leaves the key alone
// (Origin/cht/LoadImage3.wen has the key LoadImage3), while a suffix becomes part of it. Stem and
// key end at the first dot, so a.b.wen gives a.
TEST(AtlasPaths, KeysStemsTypesAndLanguageCopies)
{
    EXPECT_EQ("Res/a", ImageCenter::pathStem("Res/a.b.wen"));
    EXPECT_EQ("a", ImageCenter::pathKey("Res/a.b.wen"));
    EXPECT_EQ(kResourceWen, ImageCenter::pathType("Res/a.b.wen"));
    // The type names the picture's format; a path ending in .bui counts as .pvr.ccz.
    EXPECT_EQ(kResourcePvrCcz, ImageCenter::pathType("ImageCenter/Loading.bui"));
    EXPECT_EQ("LoadImage3", ImageCenter::pathKey("Origin/cht/LoadImage3.wen"));
    EXPECT_EQ("Origin/cht/LoadImage1.wen", ImageCenter::languageCopyByFolder("Origin/LoadImage1.wen", "cht"));
    EXPECT_EQ("ImageCenter/Loading_cht.bui", ImageCenter::languageCopyBySuffix("ImageCenter/Loading.bui", "cht"));
    EXPECT_EQ("Origin/a.wen", ImageCenter::languageCopyByFolder("Origin/a.wen", ""));
    EXPECT_EQ("Origin/a.wen", ImageCenter::languageCopyBySuffix("Origin/a.wen", ""));
    EXPECT_EQ("plain", ImageCenter::languageCopyByFolder("plain", "vn")) << "no folder: unchanged";
    EXPECT_EQ("plain_vn", ImageCenter::languageCopyBySuffix("plain", "vn"));
    EXPECT_EQ("sword", BuiFrameImageName("UI/Icon/sword.png"));
    EXPECT_EQ("a", BuiFrameImageName("a.b.c"));
}

TEST_F(AtlasTest, RegionsByNameAndId)
{
    // The centre keeps the pointer it is given, not a copy, so these local regions have to be
    // removed before the test returns.
    RenderBatchData sword;
    sword.name = "sword";
    sword.batchID = images.GenerateNewBatchID();
    images.AddRenderBatch(&sword);
    EXPECT_EQ(nullptr, images.GetRenderBatch(static_cast<const char*>(nullptr)));
    EXPECT_EQ(nullptr, images.GetRenderBatch(""));
    // The asked name is cut like a frame name, losing its folder and everything from the first
    // dot, before the lookup.
    EXPECT_EQ(&sword, images.GetRenderBatch("UI/Icon/sword.png"));
    EXPECT_EQ(&sword, images.GetRenderBatch("sword.x.y"));
    EXPECT_EQ(&sword, images.GetRenderBatch(sword.batchID));
    RenderBatchData a;
    a.name = "a";
    a.batchID = images.GenerateNewBatchID();
    images.AddRenderBatch(&a);
    EXPECT_EQ(&a, images.GetRenderBatch("a.b.c"));
    images.AddRenderBatch(nullptr);
    images.RemoveRenderBatch(nullptr);
    images.RemoveRenderBatch(&sword);
    images.RemoveRenderBatch(&a);
    EXPECT_EQ(nullptr, images.GetRenderBatch("sword"));
    EXPECT_EQ(nullptr, images.GetRenderBatch(a.batchID));
    EXPECT_EQ(a.batchID, sword.batchID + 1) << "ids count up";
}

TEST_F(AtlasTest, FixtureAtlasWithOneTexture)
{
    ImageResource* resource = images.LoadResource("UI/Res/test_single.bui");
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(kResourceLoaded, resource->GetResourceState());
    // The container holds pages only; a single texture hangs on the regions themselves.
    EXPECT_TRUE(resource->GetTextureContainer().empty());
    EXPECT_EQ(resource, images.findResource("test_single"));
    RenderBatchData* frame = images.GetRenderBatch("frame9");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(0, frame->sourceX);
    EXPECT_EQ(16, frame->sourceY);
    EXPECT_EQ(30, frame->width);
    EXPECT_EQ(30, frame->untrimmedHeight);
    EXPECT_EQ(nullptr, frame->owner) << "a single-texture region draws from its texture";
    ASSERT_NE(nullptr, frame->texture);
    EXPECT_EQ(frame->texture, images.GetRenderBatch("red")->texture) << "one texture for all";
    EXPECT_TRUE(frame->texture->hasPremultipliedAlpha());
    EXPECT_EQ(resource, images.LoadResource("UI/Res/test_single.bui")) << "loaded once";
}

TEST_F(AtlasTest, FixtureAtlasOfPages)
{
    ImageResource* resource = images.LoadResource("UI/Res/test_paged.wen");
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(32, resource->GetSquareSize());
    // The picture is 50 rows high: a full page of 32 and the remaining 18.
    ASSERT_EQ(2u, resource->GetTextureContainer().size());
    EXPECT_EQ(32u, resource->GetTextureContainer()[0]->getPixelsHigh());
    EXPECT_EQ(18u, resource->GetTextureContainer()[1]->getPixelsHigh()) << "the last page may be lower";
    RenderBatchData* trim = images.GetRenderBatch("p_trim");
    ASSERT_NE(nullptr, trim);
    // A paged region names its owner and no texture, because the page follows from sourceY when it
    // is drawn.
    EXPECT_EQ(resource, trim->owner);
    EXPECT_EQ(nullptr, trim->texture);
    EXPECT_EQ(4, trim->trimOffsetX);
    EXPECT_EQ(2, trim->trimOffsetY);
    EXPECT_EQ(8, trim->width);
    EXPECT_EQ(10, trim->height);
    EXPECT_EQ(16, trim->untrimmedWidth);
}

TEST_F(AtlasTest, WithoutABuiTheWholePictureIsOneRegion)
{
    picture("Origin/LoadImage1.wen", 20, 10);
    // A plain picture without its description is no fault: nothing says a file is missing.
    std::vector<std::string> console;
    // Collects the console's lines by reference into a local vector, so the sink is taken off
    // again right after the load.
    eng::Console::setSink(
        [&](eng::Console::Channel, const std::string&, const std::string& text) { console.push_back(text); });
    ImageResource* resource = images.LoadResource("Origin/LoadImage1.wen");
    eng::Console::setSink({});
    for (const std::string& line : console)
        EXPECT_EQ(std::string::npos, line.find("not found")) << line;
    ASSERT_NE(nullptr, resource);
    RenderBatchData* region = images.GetRenderBatch("LoadImage1");
    ASSERT_NE(nullptr, region);
    EXPECT_EQ(20, region->width);
    EXPECT_EQ(10, region->untrimmedHeight);
    EXPECT_EQ(0, region->sourceX);
    EXPECT_NE(nullptr, region->texture);
    EXPECT_EQ(resource->GetRenderBatches().front(), region);
}

TEST_F(AtlasTest, LanguageFoldersOfOriginPictures)
{
    // The two copies differ in size, so the region's width tells which was loaded: 4 for the vn
    // folder, 2 for the plain one.
    picture("Origin/x.wen", 2, 2);
    picture("Origin/vn/x.wen", 4, 4);
    const Language before = GetCurrentLanguage();
    _SetCurrentLanguage(LT_VN);
    ASSERT_NE(nullptr, images.LoadResource("Origin/x.wen"));
    EXPECT_EQ(4, images.GetRenderBatch("x")->width) << "Origin/vn/x.wen, under the key x";
    // Both copies share the key x; without emptying the centre the second load would find the
    // first picture already loaded.
    images.UnInitialize();
    _SetCurrentLanguage(LT_CHS);
    ASSERT_NE(nullptr, images.LoadResource("Origin/x.wen"));
    EXPECT_EQ(2, images.GetRenderBatch("x")->width);
    images.UnInitialize();
    picture("ImageCenter/Loading_vn.pvr.ccz", 6, 6);
    _SetCurrentLanguage(LT_VN);
    // This loader uses the suffix instead of the folder, so the key becomes Loading_vn. Without a
    // .bui the 6 x 6 picture is one region.
    EXPECT_NE(nullptr, images.LoadLocalResource2("ImageCenter/Loading.bui"));
    EXPECT_EQ(6, images.GetRenderBatch("Loading_vn")->width);
    // Takes the plain path too and applies the language itself.
    images.UnLocalLoadResource2("ImageCenter/Loading.bui");
    EXPECT_EQ(kResourceUnloaded, images.findResource("Loading_vn")->GetResourceState());
    // The language is global and would otherwise carry over to later tests.
    _SetCurrentLanguage(before);
}

TEST_F(AtlasTest, UnloadedRegionsStayAndReloadInPlace)
{
    write("Pack/atlas.bui", bui({{"one.png", 0, 0, 4, 4}, {"two.png", 4, 0, 4, 4}}));
    picture("Pack/atlas.pvr.ccz", 8, 4);
    ImageResource* resource = images.LoadResource("Pack/atlas.bui");
    ASSERT_NE(nullptr, resource);
    RenderBatchData* one = images.GetRenderBatch("one");
    ASSERT_NE(nullptr, one);
    const int id = one->batchID;
    eng::Texture2D* texture = one->texture;
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(texture, eng::TextureCache::getInstance()->textureForKey("Pack/atlas.pvr.ccz"));

    // Unloading clears texture and owner in the regions but leaves them registered, so pointers
    // held elsewhere stay valid.
    images.UnLoadResource("Pack/atlas.bui");
    EXPECT_EQ(kResourceUnloaded, resource->GetResourceState());
    EXPECT_EQ(one, images.GetRenderBatch("one")) << "still found by name";
    EXPECT_EQ(nullptr, one->texture);
    EXPECT_EQ(nullptr, one->owner);
    EXPECT_EQ(nullptr, eng::TextureCache::getInstance()->textureForKey("Pack/atlas.pvr.ccz")) << "given back";
    images.UnLoadResource("Pack/atlas.bui");  // not loaded: nothing

    // The file grows a frame and moves another before the reload.
    write("Pack/atlas.bui", bui({{"one.png", 1, 0, 3, 4}, {"three.png", 0, 0, 2, 2}}));
    EXPECT_EQ(resource, images.LoadResource("Pack/atlas.bui"));
    EXPECT_EQ(kResourceLoaded, resource->GetResourceState());
    EXPECT_EQ(one, images.GetRenderBatch("one")) << "the same region";
    EXPECT_EQ(id, one->batchID) << "keeps its id";
    EXPECT_EQ(1, one->sourceX);
    EXPECT_NE(nullptr, one->texture);
    ASSERT_NE(nullptr, images.GetRenderBatch("three"));
    EXPECT_GT(images.GetRenderBatch("three")->batchID, images.GetRenderBatch("two")->batchID) << "ids never repeat";
    EXPECT_NE(nullptr, images.GetRenderBatch("two")) << "a region absent from the file stays";
    EXPECT_EQ(3u, resource->GetRenderBatches().size());

    // Without textures the reload leaves it unloaded.
    images.UnLoadResource("Pack/atlas.bui");
    std::filesystem::remove(std::filesystem::path(resources) / "Pack/atlas.pvr.ccz");
    // The resource is returned even though the reload failed; only GetResourceState() tells the
    // caller.
    EXPECT_EQ(resource, images.LoadResource("Pack/atlas.bui"));
    EXPECT_EQ(kResourceUnloaded, resource->GetResourceState());
    EXPECT_EQ(1, logCount("ImageResource::ReLoad Pack/atlas: no texture"));
}

TEST_F(AtlasTest, TheRegionRegisteredLastWinsANameAndSaysSoWhenAnotherAtlasHadIt)
{
    // Both atlases give "same", 2 x 2 in the first and 1 x 1 in the second, so the width shows
    // which one the name leads to.
    write("A/first.bui", bui({{"same.png", 0, 0, 2, 2}, {"own.png", 0, 0, 1, 1}}, 64, std::nullopt, "first"));
    picture("A/first.pvr.ccz", 2, 2);
    write("B/second.bui", bui({{"same.png", 0, 0, 1, 1}}, 64, std::nullopt, "second"));
    picture("B/second.pvr.ccz", 2, 2);
    ASSERT_NE(nullptr, images.LoadResource("A/first.bui"));
    ImageResource* first = images.findResource("first");
    ASSERT_NE(nullptr, first);
    // Unloading and loading one atlas again keeps its names: nothing to say.
    images.UnLoadResource("A/first.bui");
    ASSERT_NE(nullptr, images.LoadResource("A/first.bui"));
    EXPECT_EQ(0, logCount("ImageCenter: the image"));
    {
        // A local resource, so that its destructor at the closing brace takes its regions out
        // again while the first atlas stays loaded.
        ImageResource second(&images);
        ASSERT_TRUE(second.Load("B/second", kResourcePvrCcz));
        EXPECT_EQ(1, images.GetRenderBatch("same")->width);
        EXPECT_EQ(1, logCount("ImageCenter: the image same of second replaces another atlas's picture of that "
                              "name: two pictures, one name"));
    }
    // Removal goes by name: the first atlas still has its region, but the entry was overwritten by
    // the second and does not come back.
    EXPECT_EQ(nullptr, images.GetRenderBatch("same")) << "deleting either removes the name";
}

TEST(SampleAtlases, EachPictureNameBelongsToOneAtlas)
{
    // Every ".bui" of the sample resource set: a name two atlases give is
    // one picture or the other depending on which loaded last.
    std::map<std::string, std::set<std::string>> atlasesOf;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QV_RUN_RESOURCES)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".bui")
            continue;
        ++files;
        const std::string bytes = testsupport::readFile(entry.path().string());
        BuiFile bui;
        std::string error;
        ASSERT_TRUE(ParseBui(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), bui, error))
            << entry.path() << ": " << error;
        // The relative path, not the file name, stands for the atlas, so equal file names in two
        // folders count as two.
        const std::string atlas = std::filesystem::relative(entry.path(), QV_RUN_RESOURCES).string();
        // Names are cut as in a lookup, since x/a.png and y/a.png would collide there. The set
        // counts a picture named twice within one atlas once.
        for (const BuiFrame& frame : bui.frames)
            atlasesOf[BuiFrameImageName(frame.name)].insert(atlas);
    }
    // Without this a wrong or empty folder would leave the loop below with nothing to check, and
    // the test would pass.
    EXPECT_GT(files, 10) << "the sample atlases are built";
    for (const auto& [name, atlases] : atlasesOf) {
        std::string list;
        for (const std::string& atlas : atlases)
            list += " " + atlas;
        EXPECT_EQ(1u, atlases.size()) << name << " is given by" << list;
    }
}

TEST_F(AtlasTest, PagesAreLookedForOnlyWithoutTheSingleTexture)
{
    // With pages 8 high, top at y 0 lies on page 0 and low at y 8 on page 1.
    write("P/paged.bui", bui({{"top.png", 0, 0, 4, 4}, {"low.png", 0, 8, 4, 4}}, 8));
    picture("P/paged_0.pvr.ccz", 8, 8);
    picture("P/paged_1.pvr.ccz", 8, 8);
    // Number 2 is left out, so the search stops there and page 3 is not read.
    picture("P/paged_3.pvr.ccz", 8, 8);
    ImageResource* resource = images.LoadResource("P/paged.bui");
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(2u, resource->GetTextureContainer().size()) << "up to the first missing number";
    EXPECT_EQ(resource, images.GetRenderBatch("low")->owner);
    EXPECT_EQ(nullptr, images.GetRenderBatch("low")->texture);

    // The single texture and a page 0 lie side by side: the single one is taken and the container
    // stays empty.
    picture("Q/both.pvr.ccz", 8, 8);
    picture("Q/both_0.pvr.ccz", 8, 8);
    write("Q/both.bui", bui({{"q.png", 0, 0, 4, 4}}));
    ImageResource* both = images.LoadResource("Q/both.bui");
    ASSERT_NE(nullptr, both);
    EXPECT_TRUE(both->GetTextureContainer().empty()) << "one texture or pages, never both";

    picture("R/pages_0.pvr.ccz", 8, 8);
    EXPECT_EQ(nullptr, images.LoadResource("R/pages.bui")) << "pages without a .bui say nothing of their regions";
    EXPECT_EQ(1, logCount("ImageResource::Load R/pages: pages without a .bui"));
}

TEST_F(AtlasTest, MissingTexturesFailTheLoadAndLeaveNoRegion)
{
    // The frames are read before the textures are looked for, so a failed load has regions to take
    // back.
    write("M/lost.bui", bui({{"lost_frame.png", 0, 0, 4, 4}}));
    EXPECT_EQ(nullptr, images.LoadResource("M/lost.bui"));
    EXPECT_EQ(nullptr, images.GetRenderBatch("lost_frame")) << "the regions read went with the resource";
    EXPECT_EQ(nullptr, images.findResource("lost"));
    EXPECT_EQ(1, logCount("ImageResource::Load M/lost: no texture M/lost.pvr.ccz and no pages"));
    EXPECT_EQ(nullptr, images.LoadResource("Nothing/at_all.png"));
}

TEST_F(AtlasTest, RegionsCutFromATextureAtRunTime)
{
    // The picture is a .pvr.ccz though the call names .png: the extension is dropped and the
    // type's own is put on, as the log line for none.png shows.
    picture("Pic/jigsaw.pvr.ccz", 64, 64);
    ImageResource* tile =
        images.AddRenderBatchByTexture("jigsaw_1_0_0_32_32", "Pic/jigsaw.png", eng::Rect(32, 0, 32, 32));
    ASSERT_NE(nullptr, tile);
    RenderBatchData* region = images.GetRenderBatch("jigsaw_1_0_0_32_32");
    ASSERT_NE(nullptr, region);
    EXPECT_EQ("jigsaw_1_0_0_32_32", region->name) << "the name stays uncut";
    EXPECT_EQ(32, region->sourceX);
    EXPECT_EQ(32, region->untrimmedWidth);
    EXPECT_NE(nullptr, region->texture);
    EXPECT_EQ(nullptr, images.AddRenderBatchByTexture("jigsaw_1_0_0_32_32", "Pic/jigsaw.png", eng::Rect(0, 0, 1, 1)))
        << "a name already registered";
    EXPECT_EQ(nullptr, images.AddRenderBatchByTexture("other", "Pic/none.png", eng::Rect(0, 0, 1, 1)));
    EXPECT_EQ(1, logCount("ImageResource::AddRenderBatchByTexture other: no texture Pic/none.pvr.ccz"));
    EXPECT_EQ(nullptr, images.findResource("other"));

    // One object through its states: new, it refuses ReLoad; loaded, it refuses a second Load and
    // a region cut from a texture.
    ImageResource loaded(&images);
    EXPECT_FALSE(loaded.ReLoad("Pic/jigsaw", kResourcePvrCcz)) << "only an unloaded resource reloads";
    ASSERT_TRUE(loaded.Load("Pic/jigsaw", kResourcePvrCcz));
    EXPECT_FALSE(loaded.Load("Pic/jigsaw", kResourcePvrCcz)) << "only a new resource loads";
    EXPECT_FALSE(loaded.AddRenderBatchByTexture("x", "Pic/jigsaw", eng::Rect(0, 0, 1, 1), kResourcePvrCcz));
}

TEST(BuiReader, ReadsTheHeaderAndFrames)
{
    // The x of -1 checks that coordinates are read as signed 16-bit values; unsigned it would be
    // 65535.
    const std::vector<uint8_t> bytes = bui({{"UI/Icon/sword.png", 3, 4, 5, 6}, {"b.png", -1, 2, 3, 4}}, 256);
    BuiFile file;
    std::string error;
    ASSERT_TRUE(ParseBui(bytes.data(), bytes.size(), file, error)) << error;
    EXPECT_EQ("atlas", file.atlasName);
    EXPECT_EQ(7, file.headerValue1);
    EXPECT_EQ(8, file.headerValue2);
    EXPECT_EQ(256, file.squareSize);
    ASSERT_EQ(2u, file.frames.size());
    EXPECT_EQ("UI/Icon/sword.png", file.frames[0].name);
    EXPECT_EQ(3, file.frames[0].sourceX);
    EXPECT_EQ(6, file.frames[0].untrimmedHeight);
    EXPECT_EQ(-1, file.frames[1].sourceX);
}

TEST(BuiReader, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = bui({{"one.png", 0, 0, 4, 4}, {"two.png", 4, 0, 4, 4}});
    BuiFile file;
    std::string error;
    // Each shorter prefix of a valid file has to be refused, from 0 bytes to one below the full
    // size, so the data ends once inside each field.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
        EXPECT_FALSE(ParseBui(cut.empty() ? nullptr : cut.data(), cut.size(), file, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    // Each case breaks one rule and expects its own reason, so a refusal for another cause does
    // not pass. In the last, the length says 1000 while only 3 bytes follow.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"no frames", bui({}, 64, 0), "(frameSize > 0)"},
        {"negative count", bui({{"a.png", 0, 0, 1, 1}}, 64, -3), "is not above 0"},
        {"count past the end", bui({{"a.png", 0, 0, 1, 1}}, 64, 1000), "needs more bytes"},
        {"long frame name", bui({{std::string(255, 'n'), 0, 0, 1, 1}}), "256 bytes or more"},
        {"long atlas name", bui({{"a.png", 0, 0, 1, 1}}, 64, std::nullopt, std::string(300, 'a')), "256 bytes or more"},
        {"name past the end", Bytes().i32(1000).raw("abc").data, "runs past the end"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseBui(c.bytes.data(), c.bytes.size(), file, error)) << c.what;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.what << ": " << error;
    }
    // Names of 254 and 255 bytes both take a 256-byte field, as (254 + 4) / 4 * 4 and (255 + 4) /
    // 4 * 4 are both 256, yet only the shorter is accepted: the limit counts the name and one
    // zero, not the padding.
    const std::vector<uint8_t> longest = bui({{std::string(254, 'n'), 0, 0, 1, 1}});
    EXPECT_TRUE(ParseBui(longest.data(), longest.size(), file, error)) << "254 bytes and the zero: 255 < 256";
}

TEST_F(AtlasTest, DamagedBuiFailsTheLoadWithALogLine)
{
    std::vector<uint8_t> bytes = bui({{"d.png", 0, 0, 4, 4}});
    // Cuts into the 20 bytes after the only frame name, so the header stays whole and the damage
    // is reported for frame 0.
    bytes.resize(bytes.size() - 3);
    write("D/damaged.bui", bytes);
    // An intact picture, so the damaged .bui alone can make the load fail.
    picture("D/damaged.pvr.ccz", 4, 4);
    EXPECT_EQ(nullptr, images.LoadResource("D/damaged.bui"));
    EXPECT_EQ(1, logCount("ImageResource: D/damaged.bui is damaged: frame 0 runs past the end"));
}
