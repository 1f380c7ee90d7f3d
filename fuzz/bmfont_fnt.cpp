// Fuzzes the text .fnt bitmap-font description reader.
#include "RenderFuzzQuiet.h"
#include "engine/BMFontConfiguration.h"

#include <cstddef>
#include <cstdint>

// Traps when an accepted font holds a glyph whose page is outside its page list; refused input
// just returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietRenderLog();
    eng::BMFontConfiguration font;
    if (font.parse(reinterpret_cast<const char*>(data), size, "Font/fuzz.fnt")) {
        // With two pages, only 0 and 1 pass.
        for (const auto& [code, g] : font.glyphs())
            if (g.page < 0 || g.page >= int(font.pages().size()))
                __builtin_trap();
        (void)font.kerning('A', 'V');
    }
    return 0;
}
