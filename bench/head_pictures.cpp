// Head pictures that arrive together, off-screen on Mesa: the hero's picture answers
// (1423) of blank colour JPEGs of 2048 x 2048 (the side limit; each of other bytes, 115 KB,
// so that eight come in one read of the connection, 1 MiB a frame: the densest pictures
// the decoder admits take 4 MB and come one in four reads), handed to the dispatcher one
// after another as the handlers of one read take them, each picture asked for by an element
// of its own after its answer (as the windows that show them ask), then frames until no
// picture waits. An iteration's time is its longest frame, in CPU time of the main thread (the
// answers' handlers count in the first frame):
//   eight/ours   eight answers in one read: one picture decoded a frame
//   eight/peer   the same, each picture decoded in its answer's handler, as before the
//                decoding was spread: all eight in the first frame
//   eight/floor  one answer alone: the longest frame one picture takes
//   folder/floor the eight answers of eight/ours into a folder that holds nothing else
//   folder/full  the same into a folder that already holds kFilled pictures of earlier
//                players, near its cap: a store costs no more than in an empty folder
// The counter "frames" gives the frames an iteration ran until no picture waited,
// "decoded" the pictures the cache holds after it (the decoding's proof).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchHeadPictures.h"
#include "BenchStage.h"
#include "Ratios.h"
#include "UI/UI.h"
#include "app/GameScene.h"
#include "common/util/MD5_2.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "protocol/MessageDispatch.h"
#include "update/updateGlobal.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr long long kHeroId = 41;
// Pictures already in the folder of folder/full: short of the cap by more than eight.
constexpr size_t kFilled = headpic::kMaxFolderFiles - 20;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(640, 480);
    return *s;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The folder's earlier pictures, small and older than those the answers bring.
bool fill(size_t files)
{
    const std::string folder = headpic::customFolder();
    genPath(folder);
    for (size_t n = 0; n < files; ++n) {
        const std::string bytes = "an earlier picture " + std::to_string(n);
        if (!headpic::storePicture(folder, MD5_2(bytes).toString(), bytes.data(), bytes.size()))
            return false;
    }
    return true;
}

void arrive(benchmark::State& state, int count, bool inHandlers, size_t filled)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    const benchsupport::TempDir card("head_pictures");
    stage().resetDirector();
    GameScene::create();
    eng::Director::getInstance()->mainLoop(0.f);
    updateGlobal::getInstance()->set_sdCardPath_android(card.path());
    if (!fill(filled))
        return state.SkipWithError("the folder's earlier pictures were not written");
    auto* hero = new CHero();
    hero->setActorID(kHeroId);
    GameScene::GetActorManager()->SetHero(hero);
    hero->release();
    PlayerPersonalInfoBase::getInstance();
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<std::vector<char>> answers;
    std::vector<UI*> elements;
    for (int n = 0; n < count; ++n) {
        pictures.push_back(benchsupport::headPicture(n));
        answers.push_back(benchsupport::headPictureAnswer(kHeroId, pictures.back()));
        elements.push_back(UI::node());
        GameScene::GetUI()->addChild(elements.back());
    }
    double frames = 0;
    for (auto _ : state) {
        double longest = 0;
        double start = threadSeconds();
        for (size_t n = 0; n < answers.size(); ++n) {
            DoMessage(answers[n].data(), int(answers[n].size()));
            // Decoded in the handler, it waits for no frame.
            if (inHandlers)
                if (eng::Texture2D* texture = headpic::loadTexture(benchsupport::headPicturePath(pictures[n]), false))
                    texture->release();
            headpic::showFile(elements[n], benchsupport::headPicturePath(pictures[n]));
        }
        do {
            eng::Director::getInstance()->mainLoop(kFrame);
            const double now = threadSeconds();
            longest = std::max(longest, now - start);
            start = now;
            ++frames;
        } while (headpic::waitingPictures() > 0);
        state.SetIterationTime(longest);
    }
    int decoded = 0;
    for (const std::vector<uint8_t>& bytes : pictures)
        decoded += eng::TextureCache::getInstance()->textureForKey(benchsupport::headPicturePath(bytes)) != nullptr;
    state.counters["frames"] = frames / double(state.iterations());
    state.counters["decoded"] = decoded;
    if (decoded == 0)
        state.SkipWithError("no picture was decoded");
    PlayerPersonalInfoBase::getInstance()->destory();
    GameScene::GetActorManager()->SetHero(nullptr);
    stage().resetDirector();
}

}  // namespace

BENCHMARK_CAPTURE(arrive, ours, 8, false, 0)->Name("eight/ours")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrive, peer, 8, true, 0)->Name("eight/peer")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrive, floor, 1, false, 0)->Name("eight/floor")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrive, empty, 8, false, 0)->Name("folder/floor")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrive, full, 8, false, kFilled)->Name("folder/full")->UseManualTime()->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN_WITH_WALL_TIME_RATIOS()
