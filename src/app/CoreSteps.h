// The application core's steps: what the features do when the core enters the
// world, at each frame in it, when it leaves it, and at the few other moments the
// core tells them of. A feature registers each of its steps under the step's name
// ("Class::method") from its own folder:
//
//   const core::Steps coreSteps{
//       core::step(core::Phase::Frame, "CPetUI::update", [](float dt) { CPetUI::instance()->update(dt); }),
//       core::step(core::Phase::Leaving, "CPetUI::unInit", [] { CPetUI::unInit(); }),
//   };
//
// and the core holds each phase's order as one list of names (core::Order),
// which runs them. A listed name without a step, or a step no list names, is a
// fault the core-steps test finds.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace core {

enum class Phase {
    Entering,    // the in-game state entered (CGameState::EnterState)
    Frame,       // each frame of the in-game state (CGameState::OnUpdate)
    Leaving,     // the in-game state left (CGameState::OnDestroy)
    Chosen,      // the game server took the chosen character (pk::OnGS2U_SelPlayerResult)
    KickedOut,   // the game server ended the session (pk::OnPlayerKickOuted)
    ArenaLeft,   // ... for the cross-server arena (reason 4)
    SceneMade,   // the root scene made (GameScene::registerGameParts)
    SceneFrame,  // each frame of the root scene (GameScene::update)
    Restored,    // the renderer made anew after its context was lost
};

// A step of a phase under its name: what it runs (the frame phases' steps take
// the frame's seconds).
struct Step {
    Phase phase;
    const char* name;
    void (*run)();
    void (*runFrame)(float dt);
};
constexpr Step step(Phase phase, const char* name, void (*run)()) { return {phase, name, run, nullptr}; }
constexpr Step step(Phase phase, const char* name, void (*run)(float dt)) { return {phase, name, nullptr, run}; }

// Registers a file's steps; made at namespace scope, as the program starts.
class Steps {
public:
    Steps(std::initializer_list<Step> steps);
};

// One row of an ordered list: the step's name and, for entering, the line
// logged before it runs.
struct Listed {
    const char* name;
    const char* logLine = nullptr;
};

// Registers the phase's order; made at namespace scope by the part of the core
// that runs the phase.
class Order {
public:
    Order(Phase phase, std::span<const Listed> list);
};

// Runs the steps of the phase in its order (dt for the frame phases). A name
// without a step is skipped with a log line.
void run(Phase phase, float dt = 0);
// The same for a list of one's own.
void run(Phase phase, std::span<const Listed> list, float dt = 0);

// The phase's order (empty when none is registered).
std::span<const Listed> order(Phase phase);

// Told of every step as it runs (tests record the order).
void setObserver(std::function<void(Phase, const char* name)> observer);

// The list's names that no step of the phase is registered under.
std::vector<std::string> unregistered(Phase phase, std::span<const Listed> list);
// The names the phase's steps are registered under that the list lacks, and
// those registered twice.
std::vector<std::string> unlisted(Phase phase, std::span<const Listed> list);

}  // namespace core
