// The process's memory while the hero's head picture changes again and again, off-screen on
// Mesa in the sample town: kPictures answers of blank colour JPEGs, of 2048 x 2048 (16 MB of
// pixels each once decoded) or of the side QV_PICTURE_SIDE gives, one every kFramesApart
// frames (two seconds at 60 frames a second), each handed to the dispatcher as the
// connection's read hands it, stored in the head-picture folder and decoded for the profile
// window's head by the real handlers. Frames run until the picture is on the head, then on to
// the next answer's frame.
//
// It measures no time and has no floor: the counters are the resident memory's growth, in
// MB, from the town entered to the 20th picture shown ("at20"), to the last ("at60"), its
// highest after any picture ("peak") and the most it grew past its figure at the 20th
// ("late"). The cache keeps the picture shown and a few others, so a bounded process grows
// by a few pictures and then stays; one that keeps freed pixel buffers grows by a picture
// each time. A run's figures depend on where the C library placed its blocks, so compare
// several processes: scripts/head-picture-memory runs it in turn and tabulates them.
// With QV_BENCH_EACH set, the growth after each picture goes to standard error.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchHeadPictures.h"
#include "BenchTown.h"
#include "PelmoFriend/AvatarImage.h"
#include "UI/UI.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "protocol/MessageDispatch.h"
#include "update/updateGlobal.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kPictures = 60;
constexpr int kFramesApart = 120;

// The resident set, in MB.
double residentMb()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The pictures' side: QV_PICTURE_SIDE, or the largest the decoder takes; 0 when the setting
// is no side it takes.
uint32_t pictureSide()
{
    const char* text = std::getenv("QV_PICTURE_SIDE");
    if (!text || !*text)
        return pelmo::kMaxAvatarSide;
    char* end = nullptr;
    const unsigned long side = std::strtoul(text, &end, 10);
    return *end == '\0' && side >= 1 && side <= pelmo::kMaxAvatarSide ? uint32_t(side) : 0;
}

void changing(benchmark::State& state)
{
    const uint32_t side = pictureSide();
    if (side == 0)
        return state.SkipWithError("QV_PICTURE_SIDE is no side from 1 to the decoder's largest");
    // The stage sets the heap as the client's start does.
    static benchsupport::GLStage stage(640, 480);
    if (!stage.ok)
        return state.SkipWithError("no off-screen GL context");
    const benchsupport::TempDir folder("head_picture_memory");
    if (!benchsupport::enterTown(stage, folder, kFrame))
        return state.SkipWithError("the town did not load");
    updateGlobal::getInstance()->set_sdCardPath_android(folder.path());
    const long long heroId = GameScene::GetActorManager()->GetHero()->getActorID();
    UI* window = PlayerPersonalInfoBase::getInstance()->getWindow();
    UI* head = window ? window->findUI("HeadIcon") : nullptr;
    if (!head)
        return state.SkipWithError("the profile window has no head");
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    const auto onHead = [cache, head](const std::string& path) {
        const eng::Texture2D* texture = cache->textureForKey(path);
        return texture && head->getImage().m_pTexture == texture;
    };
    const bool each = std::getenv("QV_BENCH_EACH") != nullptr;
    double at20 = 0;
    double at60 = 0;
    double peak = 0;
    double late = 0;
    int shown = 0;
    for (auto _ : state) {
        const double start = residentMb();
        for (int n = 0; n < kPictures; ++n) {
            const std::string path = [&] {
                const std::vector<uint8_t> bytes = benchsupport::headPicture(n, side);
                std::vector<char> message = benchsupport::headPictureAnswer(heroId, bytes);
                DoMessage(message.data(), int(message.size()));
                return benchsupport::headPicturePath(bytes);
            }();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            int frames = 0;
            for (; !(onHead(path) && frames >= kFramesApart) && std::chrono::steady_clock::now() < deadline; ++frames)
                eng::Director::getInstance()->mainLoop(kFrame);
            shown += onHead(path);
            const double grown = residentMb() - start;
            peak = std::max(peak, grown);
            if (n + 1 == 20)
                at20 = grown;
            if (n + 1 > 20)
                late = std::max(late, grown - at20);
            at60 = grown;
            if (each)
                std::fprintf(stderr, "picture %d: %+.0f MB\n", n + 1, grown);
        }
    }
    state.counters["at20"] = at20;
    state.counters["at60"] = at60;
    state.counters["peak"] = peak;
    state.counters["late"] = late;
    state.counters["shown"] = shown;
    state.counters["side"] = side;
    if (shown != kPictures)
        state.SkipWithError("a picture did not reach the head");
    PlayerPersonalInfoBase::getInstance()->destory();
    stage.resetDirector();
}

}  // namespace

BENCHMARK(changing)->Name("hero_head/60_pictures")->Iterations(1)->Unit(benchmark::kSecond);
