// Receiving: frames cut and dispatched from one 1 MiB read of small frames,
// beside memcpy of the same bytes; compressed frames inflated and dispatched,
// beside zlib's own uncompress of the same data.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "common/Net.h"
#include "protocol/MessageDispatch.h"
#include "tools/wire/Wire.h"

namespace {

constexpr int kUnknownId = 2000;  // passes every module dispatcher without a case

// Whole frames of 6 + body bytes filling at most `bytes`, a multiple of 32 of them.
std::string smallFrames(size_t bytes, size_t body, int64_t& count)
{
    size_t n = bytes / (6 + body) / 32 * 32;
    std::string out;
    out.reserve(bytes);
    const std::string filler(body, 'b');
    for (size_t i = 0; i < n; ++i)
        out += wire::frame(kUnknownId, static_cast<int>(i), filler);
    count = static_cast<int64_t>(n);
    return out;
}

void BM_Memcpy1MiB(benchmark::State& state)
{
    int64_t frames = 0;
    const std::string data = smallFrames(Net::BUFFER_SIZE, static_cast<size_t>(state.range(0)), frames);
    std::vector<char> target(data.size());
    for (auto _ : state) {
        std::memcpy(target.data(), data.data(), data.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_CutAndDispatch1MiB(benchmark::State& state)
{
    int64_t frames = 0;
    const std::string data = smallFrames(Net::BUFFER_SIZE, static_cast<size_t>(state.range(0)), frames);
    std::vector<char> read(data.size());
    g_Net.closeSocket();
    for (auto _ : state) {
        // As from the socket: the read lands in a buffer, then is cut in place.
        std::memcpy(read.data(), data.data(), data.size());
        g_Net.m_nNextRecvPackCount = 0;
        g_Net.DealData(read.data(), static_cast<int>(read.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
    state.SetItemsProcessed(state.iterations() * frames);
}

// Compressed frames, each holding `inner` bytes of small frames.
struct CompressedStream {
    std::string stream;               // the compressed frames back to back
    std::vector<std::string> blobs;   // their zlib data
    int64_t frames = 0;
    size_t inflated = 0;
};

CompressedStream compressedStream(size_t inner, int count)
{
    CompressedStream s;
    int64_t perFrame = 0;
    const std::string content = smallFrames(inner, 16, perFrame);
    for (int i = 0; i < count; ++i) {
        const std::string frame = wire::compressedFrame(content);
        s.stream += frame;
        s.blobs.push_back(frame.substr(wire::HEAD_SIZE));
        s.frames += perFrame;
        s.inflated += content.size();
    }
    return s;
}

void BM_InflateAndDispatch(benchmark::State& state)
{
    const CompressedStream s = compressedStream(static_cast<size_t>(state.range(0)), 8);
    std::vector<char> read(s.stream.size());
    g_Net.closeSocket();
    for (auto _ : state) {
        std::memcpy(read.data(), s.stream.data(), s.stream.size());
        g_Net.m_nNextRecvPackCount = 0;
        g_Net.DealData(read.data(), static_cast<int>(read.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.inflated));
    state.SetItemsProcessed(state.iterations() * s.frames);
}

void BM_ZlibUncompress(benchmark::State& state)
{
    const CompressedStream s = compressedStream(static_cast<size_t>(state.range(0)), 8);
    std::vector<Bytef> out(Net::BUFFER_SIZE);
    for (auto _ : state) {
        for (const std::string& z : s.blobs) {
            uLongf size = static_cast<uLongf>(out.size());
            uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.inflated));
    state.SetItemsProcessed(state.iterations() * s.frames);
}

}  // namespace

BENCHMARK(BM_Memcpy1MiB)->Arg(0)->Arg(16)->Arg(64);
BENCHMARK(BM_CutAndDispatch1MiB)->Arg(0)->Arg(16)->Arg(64);
BENCHMARK(BM_InflateAndDispatch)->Arg(64 * 1024)->Arg(1000 * 1024);
BENCHMARK(BM_ZlibUncompress)->Arg(64 * 1024)->Arg(1000 * 1024);
