// Receiving: frames cut and dispatched from one 1 MiB read, and compressed frames
// inflated and dispatched, beside their floors.
//
// The frames carry ids that the modules know, with bodies their readers accept, so each
// takes the path a real frame takes: cut, sequence check, root dispatcher, decoder,
// handler. Their handlers are still the generated defaults (a feature that takes one over
// makes both sides of the case do its work).
//
// Sides of each case:
//   ours   Net::DealData on the bytes as a read leaves them in a buffer, in pieces that
//          one update dispatches whole
//   floor  the least a receiver can do: copy the read, cut the frames, look each id up
//          in one table that decodes with the same reader into a kept record and calls
//          the same handler; for compressed frames, zlib's uncompress first
//   memcpy / uncompress  the copy of the bytes alone, zlib's uncompress alone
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
#include "protocol/pk_all.h"
#include "tools/wire/Wire.h"

namespace {

// ---- The floor's cutter and id table ---------------------------------------------------

using FloorReceiver = void (*)(const char* body, const char* end);

template <class T, bool (*Read)(pk::Reader&, T&), void (*Handle)(T*)>
void FloorReceive(const char* body, const char* end)
{
    static T record{};
    pk::Reader in(body, end);
    if (Read(in, record))
        Handle(&record);
}

struct FloorTable {
    std::array<FloorReceiver, 2048> at{};

    FloorTable()
    {
        using namespace pk;
        at[MSG_CollectFail] = FloorReceive<CollectFail, ReadCollectFail, OnCollectFail>;
        at[MSG_InformNewMail] = FloorReceive<InformNewMail, ReadInformNewMail, OnInformNewMail>;
        at[MSG_GMRefreshAllTask] = FloorReceive<GMRefreshAllTask, ReadGMRefreshAllTask, OnGMRefreshAllTask>;
        at[MSG_GS2U_AnswerClose] = FloorReceive<GS2U_AnswerClose, ReadGS2U_AnswerClose, OnGS2U_AnswerClose>;
        at[MSG_ActorLifeUpdate] = FloorReceive<ActorLifeUpdate, ReadActorLifeUpdate, OnActorLifeUpdate>;
        at[MSG_ActorSetPos] = FloorReceive<ActorSetPos, ReadActorSetPos, OnActorSetPos>;
        at[MSG_PlayerItemAmountChanged] =
            FloorReceive<PlayerItemAmountChanged, ReadPlayerItemAmountChanged, OnPlayerItemAmountChanged>;
        at[MSG_GS2U_VipInfo] = FloorReceive<GS2U_VipInfo, ReadGS2U_VipInfo, OnGS2U_VipInfo>;
        at[MSG_GS2U_UpdateFriendRemarks] =
            FloorReceive<GS2U_UpdateFriendRemarks, ReadGS2U_UpdateFriendRemarks, OnGS2U_UpdateFriendRemarks>;
        at[MSG_teamOPResult] = FloorReceive<teamOPResult, ReadteamOPResult, OnteamOPResult>;
        at[MSG_GS2U_returnPlayerID] = FloorReceive<GS2U_returnPlayerID, ReadGS2U_returnPlayerID, OnGS2U_returnPlayerID>;
        at[MSG_GS2U_JoinGuildSuccess] =
            FloorReceive<GS2U_JoinGuildSuccess, ReadGS2U_JoinGuildSuccess, OnGS2U_JoinGuildSuccess>;
    }
};

const FloorTable& floorTable()
{
    static const FloorTable table;
    return table;
}

std::uint32_t readU32(const char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void floorCut(const char* data, std::size_t size)
{
    const FloorTable& table = floorTable();
    std::size_t pos = 0;
    while (size - pos >= 6) {
        const std::uint32_t len = readU32(data + pos);
        if (len < 6 || len > size - pos)
            break;
        std::uint16_t word;
        std::memcpy(&word, data + pos + 4, 2);
        if (FloorReceiver receive = table.at[word & 0x7FF])
            receive(data + pos + 6, data + pos + len);
        pos += len;
    }
}

// ---- Frames ----------------------------------------------------------------------------

// The body of a message of each kind used, by frame size (6, 22 and 70 bytes).
template <class T>
std::string body(const T& v, void (*write)(char*&, const T&), std::size_t (*size)(const T&))
{
    std::string out(size(v), '\0');
    char* p = out.data();
    write(p, v);
    return out;
}

struct Kind {
    int id;
    std::string body;
};

std::vector<Kind> kinds(std::size_t frameBytes)
{
    using namespace pk;
    if (frameBytes == 6)
        return {{MSG_CollectFail, ""}, {MSG_InformNewMail, ""}, {MSG_GMRefreshAllTask, ""}, {MSG_GS2U_AnswerClose, ""}};
    if (frameBytes == 22) {
        return {{MSG_ActorLifeUpdate, body(ActorLifeUpdate{7, 900, 1000}, WriteActorLifeUpdate, SizeOfActorLifeUpdate)},
                {MSG_ActorSetPos, body(ActorSetPos{7, 120, 80}, WriteActorSetPos, SizeOfActorSetPos)},
                {MSG_PlayerItemAmountChanged,
                 body(PlayerItemAmountChanged{99, 5, 0}, WritePlayerItemAmountChanged, SizeOfPlayerItemAmountChanged)},
                {MSG_GS2U_VipInfo, body(GS2U_VipInfo{3, 3600, 1700000000, 0}, WriteGS2U_VipInfo, SizeOfGS2U_VipInfo)}};
    }
    // 64-byte bodies: an id, a text and maybe a result.
    GS2U_UpdateFriendRemarks remarks;
    remarks.playerId = 42;
    remarks.remark = std::string(54, 'r');
    teamOPResult team;
    team.unused2 = std::string(50, 't');
    team.result = -3;
    GS2U_returnPlayerID player;
    player.playerId = 43;
    player.name = std::string(54, 'n');
    GS2U_JoinGuildSuccess guild;
    guild.guildId = 44;
    guild.guildName = std::string(54, 'g');
    return {
        {MSG_GS2U_UpdateFriendRemarks, body(remarks, WriteGS2U_UpdateFriendRemarks, SizeOfGS2U_UpdateFriendRemarks)},
        {MSG_teamOPResult, body(team, WriteteamOPResult, SizeOfteamOPResult)},
        {MSG_GS2U_returnPlayerID, body(player, WriteGS2U_returnPlayerID, SizeOfGS2U_returnPlayerID)},
        {MSG_GS2U_JoinGuildSuccess, body(guild, WriteGS2U_JoinGuildSuccess, SizeOfGS2U_JoinGuildSuccess)}};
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

// The 1 MiB read handed to Net::DealData in pieces of whole frames, each within what one
// update dispatches, so that every frame is cut where it was read.
struct OneRead {
    std::string data;
    std::vector<std::size_t> pieces;  // byte length of each piece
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
    g_Net.m_nNextRecvPackCount = 0;
    char* at = buffer.data();
    for (std::size_t piece : r.pieces) {
        g_Net.DealData(at, static_cast<int>(piece));
        at += piece;
    }
}

[[gnu::noinline]] void FloorPass(std::vector<char>& buffer, const OneRead& r)
{
    std::memcpy(buffer.data(), r.data.data(), r.data.size());
    floorCut(buffer.data(), buffer.size());
    benchmark::ClobberMemory();
}

void Ours(benchmark::State& state, std::size_t frameBytes)
{
    const OneRead r = makeRead(frameBytes);
    std::vector<char> buffer(r.data.size());
    g_Net.closeSocket();
    for (auto _ : state)
        OursPass(buffer, r);
    setCounters(state, r.data.size(), r.frames);
}

void Floor(benchmark::State& state, std::size_t frameBytes)
{
    const OneRead r = makeRead(frameBytes);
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
    g_Net.m_nNextRecvPackCount = 0;
    g_Net.DealData(read.data(), static_cast<int>(read.size()));
    while (g_Net.getBufferedSize() > 0)
        g_Net.DealData(read.data(), 0);
}

void OursCompressed(benchmark::State& state, std::size_t inner)
{
    const CompressedStream s = compressedStream(inner);
    std::vector<char> read(s.stream.size());
    g_Net.closeSocket();
    for (auto _ : state)
        OursCompressedPass(read, s);
    setCounters(state, s.inflated, s.frames);
}

[[gnu::noinline]] void uncompressAll(const CompressedStream& s, std::vector<Bytef>& out, bool cut)
{
    for (const std::string& z : s.blobs) {
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(z.data()), static_cast<uLong>(z.size()));
        if (cut)
            floorCut(reinterpret_cast<const char*>(out.data()), size);
        benchmark::DoNotOptimize(out.data());
    }
}

[[gnu::noinline]] void FloorCompressedPass(std::vector<char>& read, const CompressedStream& s, std::vector<Bytef>& out)
{
    std::memcpy(read.data(), s.stream.data(), s.stream.size());
    uncompressAll(s, out, true);
}

void FloorCompressed(benchmark::State& state, std::size_t inner)
{
    const CompressedStream s = compressedStream(inner);
    std::vector<char> read(s.stream.size());
    std::vector<Bytef> out(Net::BUFFER_SIZE);
    for (auto _ : state)
        FloorCompressedPass(read, s, out);
    setCounters(state, s.inflated, s.frames);
}

void Uncompress(benchmark::State& state, std::size_t inner)
{
    const CompressedStream s = compressedStream(inner);
    std::vector<Bytef> out(Net::BUFFER_SIZE);
    for (auto _ : state)
        uncompressAll(s, out, false);
    setCounters(state, s.inflated, s.frames);
}

const int registered = [] {
    for (std::size_t frameBytes : {6, 22, 70}) {
        const std::string group = "frames_" + std::to_string(frameBytes) + "B_1MiB/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), Ours, frameBytes);
        benchmark::RegisterBenchmark((group + "floor").c_str(), Floor, frameBytes);
        benchmark::RegisterBenchmark((group + "memcpy").c_str(), Memcpy, frameBytes);
    }
    for (std::size_t inner : {64 * 1024, 1000 * 1024}) {
        const std::string group = "compressed_8x" + std::to_string(inner / 1024) + "KiB/";
        benchmark::RegisterBenchmark((group + "ours").c_str(), OursCompressed, inner);
        benchmark::RegisterBenchmark((group + "floor").c_str(), FloorCompressed, inner);
        benchmark::RegisterBenchmark((group + "uncompress").c_str(), Uncompress, inner);
    }
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
