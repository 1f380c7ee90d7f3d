// The chat under a burst of lines, off-screen at 1136 x 640 on Mesa, with the middle pane
// shown and its list already full (40 lines):
//   chat/ours   200 world lines received in one frame (each builds its pane labels,
//               drops the oldest line and lays the shown pane out again) and that frame
//   chat/floor  the 40 labels of a full pane laid out once from their markup
// CPU time of the main thread.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFiles.h"
#include "BenchStage.h"
#include "BenchTown.h"
#include "Ratios.h"
#include "UI/UIData.h"
#include "UI/UIScrollView.h"
#include "UI/UITextEx.h"
#include "app/RootScene.h"
#include "engine/Director.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/CChat.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFullList = 40;
constexpr int kBurst = 200;

benchsupport::GLStage& stage()
{
    static auto* s = new benchsupport::GLStage(1136, 640);
    return *s;
}

bool enterWorld()
{
    static const benchsupport::TempDir folder("chat_lines");
    if (!benchsupport::enterTown(stage(), folder, kFrame))
        return false;
    benchsupport::settle(30, kFrame);  // 60 frames in all before the chat pane is looked up
    return CChat::instance()->getMiddleChatUI() != nullptr;
}

// A world line of another player, an emoticon and an item-free text of a usual length.
ChatText worldLine(int n)
{
    ChatText line;
    line.m_type = CHAT_CHANNEL_WORLD;
    line.m_senderId = 1000 + n % 7;
    line.m_senderName = "Player" + std::to_string(n % 7);
    line.m_content = "Anyone for the dungeon at the north gate? @01 line " + std::to_string(n);
    line.m_voiceId = -1;
    return line;
}

void leaveWorld()
{
    RootScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
    stage().resetDirector();
}

void BM_ChatBurst(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    if (!enterWorld())
        return state.SkipWithError("the world did not load");
    CChat* chat = CChat::instance();
    chat->switchChatUI(ChatUI_Middle);
    benchsupport::settle(40, kFrame);
    int n = 0;
    for (; n < kFullList; ++n) {
        ChatText line = worldLine(n);
        chat->AddChat(line);
    }
    eng::Director::getInstance()->mainLoop(kFrame);
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i, ++n) {
            ChatText line = worldLine(n);
            chat->AddChat(line);
        }
        eng::Director::getInstance()->mainLoop(kFrame);
    }
    state.counters["lines"] = double(chat->getChatTexts().size());
    leaveWorld();
}

void BM_PaneLayout(benchmark::State& state)
{
    if (!stage().ok)
        return state.SkipWithError("no off-screen GL context");
    if (!enterWorld())
        return state.SkipWithError("the world did not load");
    CChat* chat = CChat::instance();
    std::vector<std::string> markups;
    for (int n = 0; n < kFullList; ++n)
        markups.push_back(chat->ChatToString(worldLine(n)));
    const float width = float(chat->getMiddleScroll()->getWidth()) - 5.f;
    for (auto _ : state) {
        for (const std::string& markup : markups) {
            UITextEx* label = UITextEx::initUITextWithString(markup, 20.f, eng::Size(width, 0.f), 66, 0, 5);
            benchmark::DoNotOptimize(label->getTextLines().size());
        }
        // The autoreleased labels go as a frame would let them.
        eng::Director::getInstance()->mainLoop(0.f);
    }
    leaveWorld();
}

}  // namespace

BENCHMARK(BM_ChatBurst)->Name("chat/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaneLayout)->Name("chat/floor")->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN_WITH_RATIOS()
