// The checks of every definition under the sanitizers, with field values, string lengths
// and vector counts taken from the input: write then read gives the same structure,
// every truncation is refused within its bounds, the dispatcher decodes what was sent.
// The start-up pass runs every definition once with generated values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/protocol/DefinitionChecks.h"

using namespace protocheck;

namespace {

void Require(const std::string& failure, const Definition& def)
{
    if (failure.empty())
        return;
    std::fprintf(stderr, "%s (%d): %s\n", def.name, def.id, failure.c_str());
    __builtin_trap();
}

void CheckAll(const Definition& def, Filler& filler)
{
    Require(def.roundTrip(filler), def);
    if (def.received)
        Require(def.dispatch(filler, def.id, def.dispatcher), def);
    if (def.sent)
        Require(def.send(filler, def.id), def);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::uint64_t seed = 1;
    for (const Definition& def : AllDefinitions()) {
        Filler filler(seed++);
        CheckAll(def, filler);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint16_t pick;
    std::memcpy(&pick, data, 2);
    const std::vector<Definition>& all = AllDefinitions();
    const Definition& def = all[pick % all.size()];
    Filler filler(data[2], data + 4, size - 4);
    filler.setLimits(0, data[3] % 8, data[3] / 8 % 32);
    CheckAll(def, filler);
    return 0;
}
