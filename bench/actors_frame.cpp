// One frame of N actors in view (30, 300 and 3000), their update and their drawing,
// off-screen at 800 x 480 on Mesa, beside plain sprite nodes:
//   actors_N/ours        N monsters of the sample world in the map's actor layer: the
//                        registry's update walk (commands, animation, effects, state
//                        machine, motion) and the director's frame that draws and presents them
//   actors_N/floor       the same pictures as plain sprite nodes in a scene of their own: one
//                        node for each quad a monster draws (its body and its shadow), of that
//                        quad's size, on a texture for each of the two, and the director's frame
//   actors_N/one_sprite  one 32 x 32 sprite node a monster, the floor of earlier rounds, which
//                        draws half the quads
// CPU time of the main thread (the software rasteriser's own threads apart). Each frame
// is presented (the view's glFinish); the counters give the draw calls, quads and upload
// bytes of a frame. The ratio to the floor is what the actor machinery costs over drawing
// its pictures; a frame's fixed cost (clear, present) weighs less as N grows, so a cost per
// actor that stays the same shows as a ratio that tends to it, not as one ratio at every N.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "Ratios.h"
#include "app/GameScene.h"
#include "common/sprite/ASprite.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "game/sfx/ISFX.h"
#include "game/sprite/Animation.h"
#include "protocol/pk_player.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(800, 480);
    return *s;
}

void settle(int frames) { benchsupport::settle(frames, kFrame); }

// Where the i-th actor or sprite of a run stands: spread over the view.
float xAt(int i) { return float(20 + (i * 37) % 760); }
float yAt(int i) { return float(20 + (i * 53) % 440); }

[[gnu::noinline]] void ActorsFrame(ActorManager* actors)
{
    actors->update(kFrame);
    eng::Director::getInstance()->mainLoop(kFrame);
}

[[gnu::noinline]] void SpritesFrame() { eng::Director::getInstance()->mainLoop(kFrame); }

// Sets up the world with `count` monsters and lets their loading land; null when they did not register.
ActorManager* monstersInView(int count)
{
    static const benchsupport::TempDir folder("actors_frame");
    eng::FileUtils::getInstance()->setWritablePath(folder.path());
    eng::FileUtils::getInstance()->setSearchPaths({folder.path() + "/", std::string(QV_RUN_RESOURCES) + "/"});
    eng::SettingsStore::destroyInstance();
    stage().resetDirector();
    GameScene::create();
    eng::Director::getInstance()->mainLoop(0.f);
    ActorManager* actors = GameScene::GetActorManager();
    for (int i = 0; i < count; ++i) {
        pk::LookInfoMonster m;
        m.monsterId = 1000 + i;
        m.monsterDataId = 1;
        m.x = int16_t(xAt(i));
        m.y = int16_t(yAt(i));
        m.hpPercent = 100;
        CMonster::node()->onLookInfoMonster(&m);
    }
    settle(30);
    return actors->GetMapActors().size() < size_t(count) ? nullptr : actors;
}

void Actors(benchmark::State& state, int count)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    ActorManager* actors = monstersInView(count);
    if (!actors)
        return state.SkipWithError("the monsters were not registered");
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        ActorsFrame(actors);
    drawn.report(state);
    state.counters["actors"] = double(actors->GetMapActors().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    stage().resetDirector();
}

// The size of each quad an animation's current frame draws.
void addPictureSizes(const Animation* animation, std::vector<eng::Size>& sizes)
{
    const ASprite* sprite = animation ? animation->GetSprite(AnimPart_Body) : nullptr;
    if (!sprite)
        return;
    const int frame = sprite->GetAnimFrame(animation->getAnim(), animation->getFrame());
    for (int i = 0; i < sprite->GetFModules(frame); ++i)
        sizes.emplace_back(float(sprite->GetFrameModuleWidth(frame, i)), float(sprite->GetFrameModuleHeight(frame, i)));
}

// The pictures one monster of the sample world draws: its shadow, then its body.
std::vector<eng::Size> monsterPictures()
{
    std::vector<eng::Size> sizes;
    ActorManager* actors = monstersInView(1);
    if (!actors)
        return sizes;
    Actor* monster = actors->FindActor(1000);
    if (!monster)
        return sizes;
    if (const auto* shadow = dynamic_cast<const AnimSFX*>(monster->GetShadowEffect()))
        addPictureSizes(shadow->GetAnimation(), sizes);
    addPictureSizes(monster->GetAnimation(), sizes);
    stage().resetDirector();
    return sizes;
}

eng::Texture2D* plainTexture(int width, int height)
{
    std::vector<uint8_t> px(size_t(width * height * 4), 0xA0);
    auto* texture = new eng::Texture2D();
    texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, width, height, eng::Size(float(width), float(height)),
                          false);
    return texture;
}

// `count` groups of plain sprites, one of each size a group, every size on a texture of its own.
void PlainSprites(benchmark::State& state, int count, const std::vector<eng::Size>& sizes)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    if (sizes.empty())
        return state.SkipWithError("no picture sizes");
    stage().resetDirector();
    std::vector<eng::Texture2D*> textures;
    for (const eng::Size& size : sizes)
        textures.push_back(plainTexture(std::max(1, int(size.width)), std::max(1, int(size.height))));
    eng::Scene* scene = eng::Scene::create();
    for (int i = 0; i < count; ++i) {
        for (eng::Texture2D* texture : textures) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
            sprite->setPosition(xAt(i), yAt(i));
            scene->addChild(sprite);
        }
    }
    eng::Director::getInstance()->replaceScene(scene);
    eng::Director::getInstance()->mainLoop(0.f);
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        SpritesFrame();
    drawn.report(state);
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    stage().resetDirector();
    for (eng::Texture2D* texture : textures)
        texture->release();
}

void MonsterPictures(benchmark::State& state, int count)
{
    static const std::vector<eng::Size> sizes = stage().ok ? monsterPictures() : std::vector<eng::Size>{};
    PlainSprites(state, count, sizes);
}

void OneSpriteEach(benchmark::State& state, int count) { PlainSprites(state, count, {eng::Size(32, 32)}); }

const int registered = [] {
    for (int count : {30, 300, 3000}) {
        const std::string group = "actors_" + std::to_string(count) + "/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), Actors, count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "floor").c_str(), MonsterPictures, count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "one_sprite").c_str(), OneSpriteEach, count)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
