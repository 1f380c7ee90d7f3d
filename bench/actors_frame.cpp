// One frame of N actors in view (30, 300 and 3000), their update and their drawing,
// off-screen at 800 x 480 on Mesa, beside plain sprite nodes:
//   actors_N/ours        N monsters of the sample world in the map's actor layer, once they
//                        have faded in (their steady frame, not their appearing): the
//                        registry's update walk (commands, animation, effects, state
//                        machine, motion) and the director's frame that draws and presents them
//   actors_N/floor       the same pictures as plain sprite nodes in a scene of their own: for
//                        each monster, one node for each quad it draws (its shadow, then its
//                        body), on the same texture (the sheet's shared page where it has one)
//                        and texture rectangle and of the same size, so that the floor's quads,
//                        draw calls and texture changes are ours; the nodes are made in the
//                        order they are drawn, so the visit walks memory in order; and the
//                        director's frame
//   actors_N/floor_made_as_monsters  the same nodes made in the order their monsters were
//                        and drawn in the layer's depth order, so that they lie in memory as
//                        ours do: what walking memory out of order costs plain sprites
//   actors_N/one_sprite  one 32 x 32 sprite node a monster, the floor of earlier rounds, which
//                        draws half the quads
//   players_N/ours       the sample town with the hero and N other players (100 and 1000) in
//                        view, their names shown: the director's frame, whose in-game state
//                        updates them
//   players_N/floor      the same town with the hero alone: what is left of ours is what the
//                        players cost (its CPU time per frame is the figure to hold, not the ratio)
// CPU time of the main thread (the software rasteriser's own threads apart). Each frame
// is presented (the view's glFinish); the counters give the draw calls, quads and upload
// bytes of a frame. The ratio to the floor is what the actor machinery costs over drawing
// its pictures; a frame's fixed cost (clear, present) weighs less as N grows, so a cost per
// actor that stays the same shows as a ratio that tends to it, not as one ratio at every N.
// The actors' memory is read again every frame, so their figures follow the host's own
// memory traffic, which drifts over minutes: for a ratio, run the sides' repetitions in
// turn (--benchmark_repetitions=6 --benchmark_enable_random_interleaving=true) so that the
// drift falls on ours and its floor alike, not on the one that happened to run later.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "BenchTown.h"
#include "Ratios.h"
#include "app/GameScene.h"
#include "common/sprite/ASprite.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/SheetAtlas.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CMonster.h"
#include "game/sfx/ISFX.h"
#include "game/sprite/Animation.h"
#include "protocol/pk_player_world.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// The monsters of a run are numbered from here in the order they are made.
constexpr int kFirstMonsterId = 1000;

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

// The director's frame alone: the floors' scenes, and the world, whose in-game state
// updates the registry itself.
[[gnu::noinline]] void DirectorFrame() { eng::Director::getInstance()->mainLoop(kFrame); }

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
        m.monsterId = kFirstMonsterId + i;
        m.monsterDataId = 1;
        m.x = int16_t(xAt(i));
        m.y = int16_t(yAt(i));
        m.hpPercent = 100;
        CMonster::node()->onLookInfoMonster(&m);
    }
    settle(30);
    if (actors->GetMapActors().size() < size_t(count))
        return nullptr;
    // Until every monster has faded in: the frames timed are the steady ones, not those of
    // their appearing, whose opacity changes every frame. Not through ActorsFrame, so that a
    // profile collecting ActorsFrame sees the timed frames alone.
    auto fading = [&] {
        for (int i = 0; i < count; ++i) {
            const Actor* monster = actors->FindActor(kFirstMonsterId + i);
            if (monster && monster->GetAnimation()->getOpacityFactor() < 1.f)
                return true;
        }
        return false;
    };
    while (fading()) {
        actors->update(kFrame);
        eng::Director::getInstance()->mainLoop(kFrame);
    }
    return actors;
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

// What one quad of a monster draws: a texture, the rectangle of it, the quad's place (its
// bottom-left corner in the view) and size, and the place of its monster in the order the
// monsters were made.
struct Picture {
    eng::Texture2D* texture = nullptr;
    eng::Rect rect;
    eng::Point at;
    eng::Size size;
    int made = 0;
};

// The quads of an animation's current frame, as its sprite paints them (frame offsets,
// mirroring, the module's rectangle on its texture page one pixel in from each edge),
// placed by `toView`, the animation node's transform to the view.
void addPictures(const Animation* animation, const eng::AffineTransform& toView, int made,
                 std::vector<Picture>& pictures)
{
    const ASprite* sprite = animation ? animation->GetSprite(AnimPart_Body) : nullptr;
    if (!sprite || !sprite->IsDataLoaded())
        return;
    const int anim = animation->getAnim(), aframe = animation->getFrame();
    const int frame = sprite->GetAnimFrame(anim, aframe);
    int flags = animation->getFlags();
    const float ox = float((flags & 1) ? sprite->GetAFrameX(anim, aframe) : -sprite->GetAFrameX(anim, aframe));
    const float oy = float((flags & 2) ? -sprite->GetAFrameY(anim, aframe) : sprite->GetAFrameY(anim, aframe));
    flags ^= sprite->GetAFrameFlags(anim, aframe) & 15;
    for (int i = 0; i < sprite->GetFModules(frame); ++i) {
        const int module = sprite->GetFrameModuleIndex(frame, i);
        const int w = sprite->GetModuleWidth(module), h = sprite->GetModuleHeight(module);
        const float fx = float(sprite->GetFrameModuleX(frame, i)), fy = float(sprite->GetFrameModuleY(frame, i));
        float x = (flags & 1) ? -ox - fx - float(w) : -ox + fx;
        float y = ((flags & 2) ? -oy + fy - float(h) : -oy - fy) - float(h);
        int page = 0, top = sprite->GetModuleY(module);
        if (!sprite->HasSingleTexture() && sprite->GetPageSize() > 0) {
            page = top / sprite->GetPageSize();
            top %= sprite->GetPageSize();
        }
        const TextureWrap* wrap = sprite->GetPage(page);
        if (!wrap || !wrap->texture || w <= 0 || h <= 0)
            continue;
        // From the sheet's shared page where it has one, as the sprite draws it.
        eng::Texture2D* texture = wrap->texture;
        eng::Point origin;
        if (const eng::sheetatlas::Place place = eng::sheetatlas::placeOf(wrap->atlasSheet); place.texture) {
            texture = place.texture;
            origin = place.origin;
        }
        texture->retain();
        pictures.push_back({texture,
                            eng::Rect(origin.x + float(sprite->GetModuleX(module) + 1), origin.y + float(top + 1),
                                      float(w - 2), float(h - 2)),
                            toView.apply(eng::Point(x, y)), eng::Size(float(w), float(h)), made});
    }
}

// The pictures `count` monsters of the sample world draw in a frame, in the order they are
// drawn: the actor layer's, and for each monster its shadow, then its body. Their textures
// are kept (one reference each) until the floor is done with them.
std::vector<Picture> monsterPictures(int count)
{
    std::vector<Picture> pictures;
    ActorManager* actors = monstersInView(count);
    Actor* first = actors ? actors->FindActor(kFirstMonsterId) : nullptr;
    eng::Node* layer = first ? first->getParent() : nullptr;
    if (!layer)
        return pictures;
    for (eng::Node* child : layer->getChildren()) {
        auto* monster = dynamic_cast<Actor*>(child);
        if (!monster || !monster->isVisible())
            continue;
        const eng::AffineTransform toView = monster->nodeToWorldTransform();
        const int made = int(monster->getActorID() - kFirstMonsterId);
        if (const auto* shadow = dynamic_cast<const AnimSFX*>(monster->GetShadowEffect()))
            addPictures(shadow->GetAnimation(), shadow->GetAnimation()->nodeToParentTransform().then(toView), made,
                        pictures);
        addPictures(monster->GetAnimation(), monster->GetAnimation()->nodeToParentTransform().then(toView), made,
                    pictures);
    }
    stage().resetDirector();
    return pictures;
}

eng::Texture2D* plainTexture(int width, int height)
{
    std::vector<uint8_t> px(size_t(width * height * 4), 0xA0);
    auto* texture = new eng::Texture2D();
    texture->initWithData(px.data(), eng::PixelFormat::RGBA8888, width, height, eng::Size(float(width), float(height)),
                          false);
    return texture;
}

// A plain sprite node for each picture, drawn in the pictures' order in a scene of their own.
// Made as their monsters were (`asMade`), the nodes lie in memory as ours do, which the
// layer draws in depth order; else they are made in the order they are drawn.
void PlainSprites(benchmark::State& state, int count, const std::vector<Picture>& pictures, bool asMade)
{
    if (pictures.empty())
        return state.SkipWithError("no pictures");
    stage().resetDirector();
    std::vector<size_t> making(pictures.size());
    std::iota(making.begin(), making.end(), size_t(0));
    if (asMade)
        std::stable_sort(making.begin(), making.end(),
                         [&](size_t a, size_t b) { return pictures[a].made < pictures[b].made; });
    std::vector<eng::Sprite*> sprites(pictures.size());
    for (size_t k : making) {
        const Picture& picture = pictures[k];
        eng::Sprite* sprite = eng::Sprite::createWithTexture(picture.texture, picture.rect);
        sprite->setAnchorPoint(eng::Point(0.f, 0.f));
        sprite->setContentSize(picture.size);
        sprite->setPosition(picture.at);
        sprites[k] = sprite;
    }
    eng::Scene* scene = eng::Scene::create();
    for (eng::Sprite* sprite : sprites)
        scene->addChild(sprite);
    eng::Director::getInstance()->replaceScene(scene);
    eng::Director::getInstance()->mainLoop(0.f);
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        DirectorFrame();
    drawn.report(state);
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    stage().resetDirector();
}

void MonsterPictures(benchmark::State& state, int count, bool asMade)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    const std::vector<Picture> pictures = monsterPictures(count);
    PlainSprites(state, count, pictures, asMade);
    for (const Picture& picture : pictures)
        picture.texture->release();
}

void OneSpriteEach(benchmark::State& state, int count)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    eng::Texture2D* texture = plainTexture(32, 32);
    std::vector<Picture> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back({texture, eng::Rect(0, 0, 32, 32), eng::Point(xAt(i), yAt(i)), eng::Size(32, 32), i});
    PlainSprites(state, count, pictures, false);
    texture->release();
}

// The sample town with the hero, and `count` other players around him, all in view.
ActorManager* playersInView(int count)
{
    static const benchsupport::TempDir folder("actors_frame_players");
    if (!benchsupport::enterTown(stage(), folder, kFrame))
        return nullptr;
    ActorManager* actors = GameScene::GetActorManager();
    pk::LookInfoPlayerList list;
    for (int i = 0; i < count; ++i)
        list.players.push_back(benchsupport::crowdPlayer(i, 100));
    if (count > 0)
        pk::OnLookInfoPlayerList(&list);
    settle(60);
    return actors && actors->GetMapActors().size() > size_t(count) ? actors : nullptr;
}

void Players(benchmark::State& state, int count)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    ActorManager* actors = playersInView(count);
    if (!actors)
        return state.SkipWithError("the world or the players did not load");
    const benchsupport::DrawnFrames drawn(stage());
    for (auto _ : state)
        DirectorFrame();
    drawn.report(state);
    state.counters["actors"] = double(actors->GetMapActors().size());
    GameScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
    stage().resetDirector();
}

const int registered = [] {
    for (int count : {30, 300, 3000}) {
        const std::string group = "actors_" + std::to_string(count) + "/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), Actors, count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "floor").c_str(), MonsterPictures, count, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "floor_made_as_monsters").c_str(), MonsterPictures, count, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "one_sprite").c_str(), OneSpriteEach, count)
            ->Unit(benchmark::kMicrosecond);
    }
    for (int count : {100, 1000}) {
        const std::string group = "players_" + std::to_string(count) + "/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), Players, count)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((group + "floor").c_str(), Players, 0)->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
