// The player layer table's cells (animation names with layer-group
// suffixes and layer letters), against a fixed string file holding its
// column names and a choice of texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/tables/TTable.h"
#include "game/actor/PlayerLayerCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string_view str =
        "QV0Sheet1^Animation^p11_m^p12_m^p13_m^p14_m^p11_f^p41_f^attack_down^cast_down:3^w^W^p^g^m^"
        "x:2^idle_up:0^:5^cast_left:99999999999^move_up^mountmove_up:256^dead_left:-4^";
    TTableGroup group;
    group.LoadFromMemory("fuzzlayer", str, std::string_view(reinterpret_cast<const char*>(data), size));
    PlayerLayerCfg cfg;
    for (int i = 0; i < group.GetTableCount(); ++i)
        cfg.readTable(*group.GetTable(i), "fuzzlayer");
    long long sink = 0;
    for (int figure = 0; figure < 8; ++figure)
        for (int anim = 0; anim < AnimPlayer_Count; ++anim)
            for (int slot = 0; slot < PlayerLayerCfg::kSlotCount; ++slot)
                sink +=
                    cfg.GetAnimPartBySequence(figure / 2, figure % 2, static_cast<AnimPlayer>(anim), slot, anim % 3);
    sink += cfg.GetAnimPartBySequence(4, 2, AnimPlayer_Count, PlayerLayerCfg::kSlotCount, 255);
    asm volatile("" : : "g"(sink) : "memory");
    return 0;
}
