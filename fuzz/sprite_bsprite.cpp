// The sprite data reader: any bytes are refused or give tables whose every
// index stays inside them.
#include <cstddef>
#include <cstdint>

#include "common/sprite/ASprite.h"

// Loads the input as a sprite and, if it is accepted, follows the tables from animation to frame
// to module, trapping when an index falls outside the table it points into. The mark and rectangle
// calls run only for the reads they make, as their results are unused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* sprite = new ASprite();
    if (sprite->LoadData(reinterpret_cast<const char*>(data), size)) {
        for (int a = 0; a < sprite->GetAnimNumber(); ++a)
            for (int i = 0; i < sprite->GetAFrames(a); ++i) {
                const int frame = sprite->GetAnimFrame(a, i);
                // Checked before the calls below, which all take this frame as their index.
                if (frame < 0 || frame >= sprite->GetFrameNumber())
                    __builtin_trap();
                sprite->CheckMarkExs(a, i);
                int rect[4];
                sprite->GetFrameRect(rect, frame, 0, 0, sprite->GetAFrameFlags(a, i), 0, 0);
                for (int m = 0; m < sprite->GetFModules(frame); ++m) {
                    if (sprite->GetFrameModuleIndex(frame, m) >= sprite->GetModuleNumber())
                        __builtin_trap();
                    sprite->GetFModuleRect(rect, frame, m);
                }
            }
    } else if (sprite->GetAnimNumber() != 0 || sprite->GetModuleNumber() != 0) {
        __builtin_trap();  // a refused file keeps nothing
    }
    // Accepted and refused input both end here.
    sprite->release();
    return 0;
}
