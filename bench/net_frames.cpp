// Receiving: frames cut and dispatched from 1 MiB of reads, and compressed frames
// inflated and dispatched, beside their floors. Built twice: bench_net_frames links the
// connection's code in whole, bench_net_frames_shared calls it in libquorvel.so, as the
// game runs it; the floors are the program's own in both.
//
// The connection is one of the bench's own, whose route table sends every id to a function
// that does nothing: a frame costs what cutting and dispatching it costs, whatever the
// game's handlers of those ids do.
//
// Sides of each case:
//   ours   Net::DealData on the bytes as a read leaves them in a buffer: frames_* in
//          pieces that one update dispatches whole; oneread_* as one read into the
//          connection's receive buffer, as Net::update reads, that takes many updates
//          (each dispatching what the per-update bound lets through)
//   floor  the least a receiver can do: copy the read, check each frame's length against
//          what is left, read the id word, check and advance the sequence number, write
//          the masked id back, and call through a 2048-entry table to a function that
//          does nothing; for compressed frames, zlib's uncompress of each blob, then that
//          cutter over what it gave
//   memcpy the copy of the bytes alone
//   uncompress  for compressed frames, zlib's uncompress of the same blobs alone
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "Ratios.h"
#include "common/net/Net.h"
#include "tools/wire/Wire.h"

namespace {

// ---- The floor's cutter and id table ---------------------------------------------------

using FloorReceiver = void (*)(char* msg, int len);

[[gnu::noinline]] void FloorNothing(char*, int) { benchmark::ClobberMemory(); }

struct FloorTable {
    std::array<FloorReceiver, 2048> at{};
    int nextSeq = 0;
};

FloorTable& floorTable()
{
    static FloorTable table;
    return table;
}

std::uint32_t readU32(const char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

[[gnu::noinline]] void floorCut(char* data, std::size_t size)
{
    FloorTable& table = floorTable();
    std::size_t pos = 0;
    while (size - pos >= 6) {
        const std::uint32_t len = readU32(data + pos);
        if (len < 6 || len > size - pos)
            break;
        char* msg = data + pos + 4;
        std::uint16_t word;
        std::memcpy(&word, msg, 2);
        const int id = word & 0x7FF, seq = word >> 11;
        if (seq != table.nextSeq) [[unlikely]]
            std::abort();
        table.nextSeq = (table.nextSeq + 1) & 31;
        word = static_cast<std::uint16_t>(id);
        std::memcpy(msg, &word, 2);
        if (FloorReceiver receive = table.at[static_cast<std::size_t>(id)])
            receive(msg, static_cast<int>(len - 4));
        pos += len;
    }
}

// ---- Frames ----------------------------------------------------------------------------

struct Kind {
    int id;
    std::string body;
};

// Four kinds taking turns; their bodies are never decoded, so any bytes of the frame's
// size will do.
std::vector<Kind> kinds(std::size_t frameBytes)
{
    std::vector<Kind> out;
    for (int id : {101, 357, 1024, 1890})
        out.push_back({id, std::string(frameBytes - std::size_t(wire::HEAD_SIZE), '\x5a')});
    return out;
}

// The bench's connection: every id is routed to a function that does nothing.
[[gnu::noinline]] void RouteNothing(int, char*, int) { benchmark::ClobberMemory(); }

std::array<Net::Route, Net::kRouteIds> g_benchRoutes = [] {
    std::array<Net::Route, Net::kRouteIds> routes{};
    routes.fill(RouteNothing);
    return routes;
}();
Net::Route* g_benchRoutesAt = g_benchRoutes.data();

Net& benchNet()
{
    static Net net({nullptr, nullptr, &g_benchRoutesAt});
    return net;
}

// Whole frames of `frameBytes` filling at most `bytes`, a multiple of 32 of them so that
// every pass starts at sequence number 0; the kinds of that size take turns.
std::string frames(std::size_t bytes, std::size_t frameBytes, std::int64_t& count)
{
    const std::vector<Kind> ks = kinds(frameBytes);
    const std::size_t n = bytes / frameBytes / 32 * 32;
    std::string out;
    out.reserve(n * frameBytes);
    for (std::size_t i = 0; i < n; ++i) {
        const Kind& k = ks[i % ks.size()];
        out += wire::frame(k.id, static_cast<int>(i & 31), k.body);
    }
    count = static_cast<std::int64_t>(n);
    return out;
}

void setCounters(benchmark::State& state, std::size_t bytes, std::int64_t frames)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * frames);
}

// 1 MiB of frames, and the pieces (byte lengths of whole frames) each within what one
// update dispatches, so that every frame is cut where it was read.
struct OneRead {
    std::string data;
    std::vector<std::size_t> pieces;
    std::int64_t frames = 0;
};

OneRead makeRead(std::size_t frameBytes)
{
    OneRead r;
    r.data = frames(Net::BUFFER_SIZE, frameBytes, r.frames);
    const std::size_t perPiece = std::min<std::size_t>(992, Net::MAX_MESSAGES_PER_UPDATE - 1) / 32 * 32;
    for (std::int64_t left = r.frames; left > 0; left -= static_cast<std::int64_t>(perPiece))
        r.pieces.push_back(std::min<std::size_t>(perPiece, static_cast<std::size_t>(left)) * frameBytes);
    return r;
}

// One iteration of each side is a function of its own, so that an instruction count
// (valgrind --tool=callgrind --toggle-collect=...) can take it alone.
[[gnu::noinline]] void OursPass(std::vector<char>& buffer, const OneRead& r)
{
    // As from the socket: the read lands in a buffer, then is cut in place.
    std::memcpy(buffer.data(), r.data.data(), r.data.size());
    benchNet().m_nNextRecvPackCount = 0;
    char* at = buffer.data();
    for (std::size_t piece : r.pieces) {
        benchNet().DealData(at, static_cast<int>(piece));
        at += piece;
    }
}

// The whole read at once: the first update dispatches what its bound lets through and
// keeps the rest, which the next updates dispatch from where the last one stopped.
[[gnu::noinline]] void OursOneReadPass(const OneRead& r)
{
    std::memcpy(benchNet().receiveBuffer(), r.data.data(), r.data.size());
    benchNet().m_nNextRecvPackCount = 0;
    benchNet().DealReceived(static_cast<int>(r.data.size()));
    while (benchNet().getBufferedSize() > 0)
        benchNet().DealReceived(0);
}

[[gnu::noinline]] void FloorPass(std::vector<char>& buffer, const OneRead& r)
{
    std::memcpy(buffer.data(), r.data.data(), r.data.size());
    floorTable().nextSeq = 0;
    floorCut(buffer.data(), r.data.size());
}

void Ours(benchmark::State& state, std::size_t frameBytes, bool oneRead)
{
    const OneRead r = makeRead(frameBytes);
    std::vector<char> buffer(r.data.size());
    benchNet().closeSocket();
    for (auto _ : state)
        oneRead ? OursOneReadPass(r) : OursPass(buffer, r);
    setCounters(state, r.data.size(), r.frames);
}

void Floor(benchmark::State& state, std::size_t frameBytes)
{
    const OneRead r = makeRead(frameBytes);
    for (const Kind& k : kinds(frameBytes))
        floorTable().at[static_cast<std::size_t>(k.id)] = FloorNothing;
    std::vector<char> buffer(r.data.size());
    for (auto _ : state)
        FloorPass(buffer, r);
    setCounters(state, r.data.size(), r.frames);
}

void Memcpy(benchmark::State& state, std::size_t frameBytes)
{
    std::int64_t count = 0;
    const std::string data = frames(Net::BUFFER_SIZE, frameBytes, count);
    std::vector<char> read(data.size());
    for (auto _ : state) {
        std::memcpy(read.data(), data.data(), data.size());
        benchmark::DoNotOptimize(read.data());
        benchmark::ClobberMemory();
    }
    setCounters(state, data.size(), count);
}

// ---- Compressed frames -----------------------------------------------------------------

// Eight compressed frames, each holding `inner` bytes of 22-byte frames.
struct CompressedStream {
    std::string stream;              // the compressed frames back to back
    std::vector<std::string> blobs;  // their zlib data
    std::int64_t frames = 0;
    std::size_t inflated = 0;
};

CompressedStream compressedStream(std::size_t inner)
{
    CompressedStream s;
    std::int64_t perFrame = 0;
    const std::string content = frames(inner, 22, perFrame);
    for (int i = 0; i < 8; ++i) {
        const std::string frame = wire::compressedFrame(content);
        s.stream += frame;
        s.blobs.push_back(frame.substr(wire::HEAD_SIZE));
        s.frames += perFrame;
        s.inflated += content.size();
    }
    return s;
}

// The compressed frames as one read; what one update does not dispatch waits in the
// connection for the next calls, which take no new bytes.
[[gnu::noinline]] void OursCompressedPass(std::vector<char>& read, const CompressedStream& s)
{
    std::memcpy(read.data(), s.stream.data(), s.stream.size());
    benchNet().m_nNextRecvPackCount = 0;
    benchNet().DealData(read.data(), static_cast<int>(read.size()));
    while (benchNet().getBufferedSize() > 0)
        benchNet().DealData(read.data(), 0);
}

void OursCompressed(benchmark::State& state, std::size_t inner)
{
    const CompressedStream s = compressedStream(inner);
    std::vector<char> read(s.stream.size());
    benchNet().closeSocket();
    for (auto _ : state)
        OursCompressedPass(read, s);
    setCounters(state, s.inflated, s.frames);
}

// Each blob inflated, then, with `cut`, the floor's cutter over the frames it holds.
[[gnu::noinline]] void UncompressPass(const CompressedStream& s, std::vector<Bytef>& out, bool cut)
{
    floorTable().nextSeq = 0;
    for (const std::string& z : s.blobs) {
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size()));
        if (cut)
            floorCut(reinterpret_cast<char*>(out.data()), size);
        benchmark::DoNotOptimize(out.data());
    }
}

void Uncompress(benchmark::State& state, std::size_t inner, bool cut)
{
    const CompressedStream s = compressedStream(inner);
    for (const Kind& k : kinds(22))
        floorTable().at[static_cast<std::size_t>(k.id)] = FloorNothing;
    std::vector<Bytef> out(Net::BUFFER_SIZE);
    for (auto _ : state)
        UncompressPass(s, out, cut);
    setCounters(state, s.inflated, s.frames);
}

const int registered = [] {
    for (std::size_t frameBytes : {6, 22, 70}) {
        const std::string group = "frames_" + std::to_string(frameBytes) + "B_1MiB/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), Ours, frameBytes, false);
        benchmark::RegisterBenchmark((group + "floor").c_str(), Floor, frameBytes);
        benchmark::RegisterBenchmark((group + "memcpy").c_str(), Memcpy, frameBytes);
    }
    benchmark::RegisterBenchmark("oneread_22B_1MiB/ours", Ours, std::size_t(22), true);
    benchmark::RegisterBenchmark("oneread_22B_1MiB/floor", Floor, std::size_t(22));
    for (std::size_t inner : {64 * 1024, 1000 * 1024}) {
        const std::string group = "compressed_8x" + std::to_string(inner / 1024) + "KiB/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), OursCompressed, inner);
        benchmark::RegisterBenchmark((group + "floor").c_str(), Uncompress, inner, true);
        benchmark::RegisterBenchmark((group + "uncompress").c_str(), Uncompress, inner, false);
    }
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
