// Avatar decoding inside one frame, CPU time of the decoding thread:
//   scanbomb/ours    a progressive grey JPEG of 176 x 176 with 704 scans (each coefficient
//                    and bit apart): decoded up to the scan bound and refused there, with
//                    the most work the bounds let through before the refusal
//   scanbomb/peer    the same bytes decoded by libjpeg to the end, as an unbounded decoder
//                    would (the peer)
//   densest_...      the costliest pictures the bounds admit, decoded whole: random colour
//                    at full chroma resolution, as a baseline JPEG of 2048 x 2048 (the side
//                    limit, at a quality that keeps it within the byte limit), a ten-scan
//                    progressive one of 647 x 647 and an arithmetic-coded one of 362 x 362;
//                    each must stay under 50 ms
//   pngbomb/ours     a head picture of 8,192 x 8,192 blank one-bit grey pixels (about 8 KB):
//                    refused at its header
//   pngbomb/peer     the same bytes decoded by the engine's PNG reader, bounded by its own
//                    caps only, as the head pictures were decoded before (the peer)
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

#include "PelmoFriend/AvatarImage.h"
#include "Ratios.h"
#include "engine/Image.h"
#include "tools/imgtool/PictureSamples.h"

namespace {

using picturesamples::JpegRecipe;
using picturesamples::JpegScans;

const std::vector<uint8_t>& scanBomb()
{
    static const std::vector<uint8_t> bytes = picturesamples::jpeg(
        {.width = 176, .height = 176, .components = 1, .scans = JpegScans::EveryBit, .noise = true});
    return bytes;
}

void decodeBounded(benchmark::State& state, const std::vector<uint8_t>& bytes, bool admitted)
{
    for (auto _ : state) {
        pelmo::AvatarPixels pixels;
        pelmo::AvatarDecodeReport report;
        if (pelmo::decodeAvatar(bytes.data(), bytes.size(), pixels, &report) != admitted) {
            state.SkipWithError(pelmo::refusalText(report.refusal));
            return;
        }
        benchmark::DoNotOptimize(pixels.rgba.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

struct Failure {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void fail(j_common_ptr info) { std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1); }

// libjpeg to the end of the picture, bounded by nothing but its sides.
bool decodeUnbounded(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba)
{
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.base);
    failure.base.error_exit = fail;
    failure.base.emit_message = [](j_common_ptr, int) {};
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    rgba.assign(size_t(info.output_width) * info.output_height * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba.data() + size_t(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void scanBombOurs(benchmark::State& state) { decodeBounded(state, scanBomb(), false); }

void scanBombPeer(benchmark::State& state)
{
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        if (!decodeUnbounded(scanBomb(), rgba)) {
            state.SkipWithError("not decoded");
            return;
        }
        benchmark::DoNotOptimize(rgba.data());
    }
}

const std::vector<uint8_t>& pngBomb()
{
    static const std::vector<uint8_t> bytes = picturesamples::blankPng(8192);
    return bytes;
}

void pngBombOurs(benchmark::State& state) { decodeBounded(state, pngBomb(), false); }

void pngBombPeer(benchmark::State& state)
{
    for (auto _ : state) {
        eng::Image image;
        if (!image.initWithImageData(pngBomb().data(), pngBomb().size(), "bomb.png", false)) {
            state.SkipWithError("not decoded");
            return;
        }
        benchmark::DoNotOptimize(image.data().data());
    }
}

void densest(benchmark::State& state, JpegRecipe recipe)
{
    recipe.noise = true;
    recipe.fullChroma = true;
    const std::vector<uint8_t> bytes = picturesamples::jpeg(recipe);
    decodeBounded(state, bytes, true);
}

}  // namespace

BENCHMARK(scanBombOurs)->Name("scanbomb/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(scanBombPeer)->Name("scanbomb/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(pngBombOurs)->Name("pngbomb/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(pngBombPeer)->Name("pngbomb/peer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(densest, baseline, JpegRecipe{.width = 2048, .height = 2048, .quality = 60})
    ->Name("densest_baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(densest, progressive,
                  JpegRecipe{.width = 647, .height = 647, .scans = JpegScans::Progressive, .quality = 100})
    ->Name("densest_progressive")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(densest, arithmetic, JpegRecipe{.width = 362, .height = 362, .quality = 100, .arithmetic = true})
    ->Name("densest_arithmetic")
    ->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN_WITH_RATIOS()
