// Pictures made in memory for the avatar decoder's tests, benchmarks and fuzz seeds:
// PNG, TIFF and JPEG (baseline, progressive, or a scan script of every coefficient and
// bit apart), through the formats' own libraries.
#pragma once

#include <cstdint>
#include <vector>

namespace picturesamples {

enum class JpegScans {
    Baseline,     // one interleaved scan
    Progressive,  // the library's simple progression (10 scans in colour, 6 in grey)
    EveryBit,     // each coefficient alone, its first bits then every further bit: 704 scans a component
};

struct JpegRecipe {
    uint32_t width = 8;
    uint32_t height = 8;
    int components = 3;  // 1 grey, 3 colour
    JpegScans scans = JpegScans::Baseline;
    int quality = 75;
    bool noise = false;       // random samples (the densest data) instead of an even grey
    bool fullChroma = false;  // colour at full resolution (4:4:4) instead of 4:2:0
    bool arithmetic = false;  // arithmetic coding instead of Huffman
};

// The scans an EveryBit script holds for one component.
constexpr int kEveryBitScans = 704;

std::vector<uint8_t> jpeg(const JpegRecipe& recipe);
std::vector<uint8_t> png(uint32_t width, uint32_t height);
// A square PNG of one-bit grey pixels, every row blank: a few kilobytes for any side
// (8,192 a side takes about 8 KB), so the header alone tells what its pixels cost.
std::vector<uint8_t> blankPng(uint32_t side);
std::vector<uint8_t> tiff(uint32_t width, uint32_t height);

}  // namespace picturesamples
