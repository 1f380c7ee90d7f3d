// The world's steps: what entering the world sets up, what each frame in it
// drives and what leaving it tears down. A module registers each of its steps
// under the step's name ("Class::method") from its own folder:
//
//   const world::Steps worldSteps{
//       world::frame("CPetUI::update", [](float dt) { CPetUI::instance()->update(dt); }),
//       world::leaving("CPetUI::unInit", [] { CPetUI::unInit(); }),
//   };
//
// and the in-game state runs them in the order of its lists of names
// (app/CGameState.cpp). A listed name without a step, or a step no list names,
// is a fault the world-step test finds.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace world {

enum class Phase { Entering, Frame, Leaving };

// A step of one phase under its name: what it runs (frame steps take the
// frame's seconds).
struct Step {
    Phase phase;
    const char* name;
    void (*run)();
    void (*runFrame)(float dt);
};
constexpr Step entering(const char* name, void (*run)()) { return {Phase::Entering, name, run, nullptr}; }
constexpr Step frame(const char* name, void (*run)(float dt)) { return {Phase::Frame, name, nullptr, run}; }
constexpr Step leaving(const char* name, void (*run)()) { return {Phase::Leaving, name, run, nullptr}; }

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

// Runs the steps of the phase in the list's order (dt for the frame's). A
// name without a step is skipped with a log line.
void run(Phase phase, std::span<const Listed> list, float dt = 0);

// Told of every step as it runs (tests record the order).
void setObserver(std::function<void(Phase, const char* name)> observer);

// The list's names that no step of the phase is registered under.
std::vector<std::string> unregistered(Phase phase, std::span<const Listed> list);
// The names the phase's steps are registered under that the list lacks, and
// those registered twice.
std::vector<std::string> unlisted(Phase phase, std::span<const Listed> list);

}  // namespace world
