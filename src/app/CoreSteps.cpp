/*
 * Keeps one registry of steps and phase orders, filled as objects of Steps and Order are
 * constructed, and runs a phase by walking its order. The names of an order are matched to steps
 * on the phase's first run and the result is kept, so a step registered later goes unnoticed until
 * the order itself is registered again. A caller's own list is matched afresh on every run.
 * Nothing here takes a lock.
 */
#include "app/CoreSteps.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "common/util/Log.h"
#include "engine/LazyInstance.h"

namespace core {

namespace {

struct Registry {
    std::deque<Step> steps;  // stays where it is as more are registered
    // Each phase's order as its steps, found by name on its first run.
    std::map<Phase, std::vector<const Step*>> resolved;
    // Views of the callers' arrays, not copies: an array must live as long as its order may run.
    std::map<Phase, std::span<const Listed>> orders;
    std::function<void(Phase, const char*)> observer;
};

// Kept for the program: the in-game state may still leave the world while the
// statics are destroyed at exit.
Registry& registry() { return *eng::leakedInstance<Registry>(); }

// Compares the text, not the pointers, as equal names from two files may have different addresses.
// Of two steps with one name the first registered wins.
const Step* find(Phase phase, const char* name)
{
    const std::string_view wanted(name);
    for (const Step& step : registry().steps)
        if (step.phase == phase && wanted == step.name)
            return &step;
    return nullptr;
}

std::vector<const Step*> stepsOf(Phase phase, std::span<const Listed> list)
{
    std::vector<const Step*> steps;
    for (const Listed& row : list) {
        const Step* step = find(phase, row.name);
        if (!step)
            Log::GetInstance()->error_out("core steps: no step named %s", row.name);
        // A missing step goes in as null, so that index i means the same row in both sequences
        // when runSteps pairs them.
        steps.push_back(step);
    }
    return steps;
}

void runSteps(Phase phase, std::span<const Listed> list, const std::vector<const Step*>& steps, float dt)
{
    const auto& observer = registry().observer;
    for (size_t i = 0; i < list.size(); ++i) {
        const Step* step = steps[i];
        if (!step)
            continue;
        if (list[i].logLine)
            Log::PrintAndroidErrorLog(list[i].logLine);
        if (observer)
            observer(phase, step->name);
        if (step->runFrame)
            step->runFrame(dt);
        else
            step->run();
    }
}

}  // namespace

Steps::Steps(std::initializer_list<Step> steps)
{
    for (const Step& step : steps)
        registry().steps.push_back(step);
}

Order::Order(Phase phase, std::span<const Listed> list)
{
    registry().orders[phase] = list;
    // Steps matched to the former order would no longer line up with the new list's rows.
    registry().resolved.erase(phase);
}

std::span<const Listed> order(Phase phase)
{
    const auto& orders = registry().orders;
    const auto at = orders.find(phase);
    return at == orders.end() ? std::span<const Listed>() : at->second;
}

void run(Phase phase, float dt)
{
    const std::span<const Listed> list = order(phase);
    auto [at, made] = registry().resolved.try_emplace(phase);
    if (made)
        at->second = stepsOf(phase, list);
    // The map's entries keep their place, so a step may run another phase meanwhile; registering
    // this phase's order from within a step would destroy the vector in use.
    runSteps(phase, list, at->second, dt);
}

void run(Phase phase, std::span<const Listed> list, float dt) { runSteps(phase, list, stepsOf(phase, list), dt); }

void setObserver(std::function<void(Phase, const char*)> observer) { registry().observer = std::move(observer); }

std::vector<std::string> unregistered(Phase phase, std::span<const Listed> list)
{
    std::vector<std::string> names;
    for (const Listed& row : list)
        if (!find(phase, row.name))
            names.emplace_back(row.name);
    return names;
}

std::vector<std::string> unlisted(Phase phase, std::span<const Listed> list)
{
    std::vector<std::string> names;
    std::vector<std::string_view> seen;
    for (const Step& step : registry().steps) {
        if (step.phase != phase)
            continue;
        const std::string_view name(step.name);
        const bool listed = std::any_of(list.begin(), list.end(), [&](const Listed& row) { return name == row.name; });
        // A listed name registered three times is reported twice, once for each repeat.
        if (!listed || std::find(seen.begin(), seen.end(), name) != seen.end())
            names.emplace_back(name);
        seen.push_back(name);
    }
    return names;
}

}  // namespace core
