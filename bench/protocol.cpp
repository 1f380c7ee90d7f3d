// Encoding and decoding of three representative messages: an integer-only record
// (ItemInfo), a string-heavy record (MailInfo) and a vector of 200 nested records
// (PlayerBagInit).
//
// Sides of each case:
//   ours      the generated SizeOf and Write (as Send calls them), or the generated Read
//             into a kept record (as the dispatcher decodes a message that carries strings
//             or vectors)
//   floor     the same fields written or read by hand through a local cursor, into the
//             same kind of kept record
//   protobuf  the same content as a Protocol Buffers message, parsed into a reused
//             message; protobuf_arena parses into a message on an arena reset each time
//   memcpy    a copy of our encoded bytes
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "Ratios.h"
#include "protocol.pb.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_social.h"

namespace {

// Fills each field from a constant or from i, so items in one bag differ. For i = 3 that gives
// cell 3, amount 4, itemDataId 100021, param1 39, param2 -3 and bound 1. The remainders keep cell
// within 0..107 and amount within 1..99.
pk::ItemInfo MakeItem(int i)
{
    pk::ItemInfo item{};
    item.itemId = 0x0123456789AB0000 + i;
    item.ownerType = 1;
    item.ownerId = 0x0000123400005678;
    item.location = 0;
    item.cell = static_cast<std::int16_t>(i % 108);
    item.amount = 1 + i % 99;
    item.itemDataId = 100000 + i * 7;
    item.param1 = i * 13;
    item.param2 = -i;
    item.bound = static_cast<std::int8_t>(i & 1);
    item.timeLeft = 86400 * 7;
    return item;
}

// The three strings take 13, 48 and 12 * 78 = 936 bytes, so copying text outweighs the integer
// fields in this case.
pk::MailInfo MakeMail()
{
    pk::MailInfo mail;
    mail.mailId = 0x00AB00CD00EF0011;
    mail.kind = 1;
    mail.read = 0;
    mail.expiry = 1700000000;
    mail.sender = "\xE7\xB3\xBB\xE7\xBB\x9F System";
    mail.title = "Your rewards for the weekly ranking have arrived";
    for (int i = 0; i < 12; ++i)
        mail.content += "Thank you for taking part. The items are attached below; take them in 7 days. ";
    mail.hasItems = 1;
    mail.gold = 500;
    mail.money = 20000;
    return mail;
}

// ---- The floor: the same fields through a local cursor ---------------------------------
// Each is called, like ours, as a function of its own: the cases compare the codecs, not
// inlining across sources.

template <class Int>
void put(char*& p, Int v)
{
    // memcpy rather than a cast pointer, because fields are packed without padding and p may be
    // unaligned. The bytes go out in the machine's own order.
    std::memcpy(p, &v, sizeof v);
    p += sizeof v;
}

// A signed 16-bit byte count, then the bytes with no terminator. The string must be at most 32767
// bytes long, the largest count the prefix can hold.
void put(char*& p, const std::string& s)
{
    put(p, static_cast<std::int16_t>(s.size()));
    std::memcpy(p, s.data(), s.size());
    p += s.size();
}

// Takes as many bytes as the field's type has and moves the cursor past them. It has no end to
// test against, so the caller must have checked the room first.
template <class Int>
void get(const char*& p, Int& v)
{
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
}

// Null when the string does not fit before the end.
const char* get(const char* p, const char* end, std::string& s)
{
    std::int16_t n;
    if (end - p < 2)
        return nullptr;
    get(p, n);
    // The sign is tested before n is used as a length. A count equal to the bytes left is
    // accepted: the string may end exactly at the end.
    if (n < 0 || end - p < n)
        return nullptr;
    // assign can reuse the capacity the string already has, which is what decoding into a kept
    // record relies on to avoid allocating each time.
    s.assign(p, static_cast<std::size_t>(n));
    return p + n;
}

// Encoded size of one item: the sum of the widths of the fields in writeItem, not sizeof the
// struct, which may hold padding. The size, the bounds checks and the bag's length all rest on it,
// so it must change together with writeItem and readItem.
constexpr std::size_t kItemBytes = 41;

// The order of the calls is the wire order and must match both readItem and the generated writer,
// whose bytes Encode compares with these.
char* writeItem(char* p, const pk::ItemInfo& v)
{
    put(p, v.itemId);
    put(p, v.ownerType);
    put(p, v.ownerId);
    put(p, v.location);
    put(p, v.cell);
    put(p, v.amount);
    put(p, v.itemDataId);
    put(p, v.param1);
    put(p, v.param2);
    put(p, v.bound);
    put(p, v.timeLeft);
    return p;
}

// One check covers the whole fixed-size record, so the reads after it need none. Returns the
// position after the item, or null with v untouched when it does not fit.
const char* readItem(const char* p, const char* end, pk::ItemInfo& v)
{
    if (static_cast<std::size_t>(end - p) < kItemBytes)
        return nullptr;
    get(p, v.itemId);
    get(p, v.ownerType);
    get(p, v.ownerId);
    get(p, v.location);
    get(p, v.cell);
    get(p, v.amount);
    get(p, v.itemDataId);
    get(p, v.param1);
    get(p, v.param2);
    get(p, v.bound);
    get(p, v.timeLeft);
    return p;
}

// Only this wrapper is kept out of line; writeItem itself may still be inlined here and into the
// bag's loop.
[[gnu::noinline]] char* floorWrite(char* p, const pk::ItemInfo& v) { return writeItem(p, v); }

[[gnu::noinline]] const char* floorRead(const char* p, const char* end, pk::ItemInfo& v) { return readItem(p, end, v); }

[[gnu::noinline]] std::size_t floorSize(const pk::ItemInfo&) { return kItemBytes; }

// The unused fields are written as well, since they hold places in the encoding and every later
// field's offset depends on them.
[[gnu::noinline]] char* floorWrite(char* p, const pk::MailInfo& v)
{
    put(p, v.mailId);
    put(p, v.kind);
    put(p, v.unused3);
    put(p, v.read);
    put(p, v.expiry);
    put(p, v.unused6);
    put(p, v.sender);
    put(p, v.title);
    put(p, v.content);
    put(p, v.hasItems);
    put(p, v.gold);
    put(p, v.unused12);
    put(p, v.money);
    put(p, v.unused14);
    put(p, v.unused15);
    return p;
}

[[gnu::noinline]] const char* floorRead(const char* p, const char* end, pk::MailInfo& v)
{
    // 32 bytes are the six fixed fields before the first string, checked once for all of them.
    if (end - p < 32)
        return nullptr;
    get(p, v.mailId);
    get(p, v.kind);
    get(p, v.unused3);
    get(p, v.read);
    get(p, v.expiry);
    get(p, v.unused6);
    // Each get returns the position after its string, or null. The || chain stops at the first
    // null, so a null position is never passed to the next call.
    if (!(p = get(p, end, v.sender)) || !(p = get(p, end, v.title)) || !(p = get(p, end, v.content)))
        return nullptr;
    // The strings have variable length, so the room for the six fields after them, 21 bytes, can
    // only be checked here.
    if (end - p < 21)
        return nullptr;
    get(p, v.hasItems);
    get(p, v.gold);
    get(p, v.unused12);
    get(p, v.money);
    get(p, v.unused14);
    get(p, v.unused15);
    return p;
}

[[gnu::noinline]] std::size_t floorSize(const pk::MailInfo& v)
{
    // Fixed head, three 2-byte string lengths, the text, fixed tail. For MakeMail: 32 + 6 + 13 +
    // 48 + 936 + 21 = 1056 bytes.
    return 32 + 6 + v.sender.size() + v.title.size() + v.content.size() + 21;
}

[[gnu::noinline]] char* floorWrite(char* p, const pk::PlayerBagInit& v)
{
    // The count is a signed 16-bit value, so a bag may hold at most 32767 items.
    put(p, static_cast<std::int16_t>(v.items.size()));
    for (const pk::ItemInfo& item : v.items)
        p = writeItem(p, item);
    return p;
}

[[gnu::noinline]] const char* floorRead(const char* p, const char* end, pk::PlayerBagInit& v)
{
    std::int16_t n;
    if (end - p < 2)
        return nullptr;
    get(p, n);
    // The whole array is checked before the resize, so a count larger than the input can back
    // never makes the vector grow. The product is taken in size_t, where 32767 * 41 fits.
    if (n < 0 || static_cast<std::size_t>(end - p) < static_cast<std::size_t>(n) * kItemBytes)
        return nullptr;
    // On a kept record of the same count this neither allocates nor rebuilds the items; they are
    // overwritten in place.
    v.items.resize(static_cast<std::size_t>(n));
    // readItem repeats its own bounds check, but cannot return null here because n * kItemBytes
    // bytes are known to be present.
    for (pk::ItemInfo& item : v.items)
        p = readItem(p, end, item);
    return p;
}

[[gnu::noinline]] std::size_t floorSize(const pk::PlayerBagInit& v) { return 2 + v.items.size() * kItemBytes; }

// ---- Protocol Buffers ------------------------------------------------------------------

void ToProto(const pk::ItemInfo& v, qvbench::ItemInfo& p)
{
    p.set_item_id(v.itemId);
    p.set_owner_type(v.ownerType);
    p.set_owner_id(v.ownerId);
    p.set_location(v.location);
    p.set_cell(v.cell);
    p.set_amount(v.amount);
    p.set_item_data_id(v.itemDataId);
    p.set_param1(v.param1);
    p.set_param2(v.param2);
    p.set_bound(v.bound);
    p.set_time_left(v.timeLeft);
}

void ToProto(const pk::MailInfo& v, qvbench::MailInfo& p)
{
    p.set_mail_id(v.mailId);
    p.set_kind(v.kind);
    p.set_unused3(v.unused3);
    p.set_read(v.read);
    p.set_expiry(v.expiry);
    p.set_unused6(v.unused6);
    p.set_sender(v.sender);
    p.set_title(v.title);
    p.set_content(v.content);
    p.set_has_items(v.hasItems);
    p.set_gold(v.gold);
    p.set_unused12(v.unused12);
    p.set_money(v.money);
    p.set_unused14(v.unused14);
    p.set_unused15(v.unused15);
}

// Appends to p without clearing it, so p must start with no items, as the fresh message in
// MakeSample does.
void ToProto(const pk::PlayerBagInit& v, qvbench::PlayerBagInit& p)
{
    for (const pk::ItemInfo& item : v.items)
        ToProto(item, *p.add_items());
}

// ---- The cases -------------------------------------------------------------------------

// One message in both encodings, with our codec, which the passes call directly, as they
// call the floor's.
template <class T, class P, void (*Write)(char*&, const T&), bool (*Read)(pk::Reader&, T&),
          std::size_t (*Size)(const T&)>
struct Sample {
    T value;
    P proto;
    std::string pkBytes;
    std::string pbBytes;
    static void write(char*& out, const T& v) { Write(out, v); }
    static bool read(pk::Reader& in, T& v) { return Read(in, v); }
    static std::size_t size(const T& v) { return Size(v); }
};

// Builds both encodings once, ahead of timing. The buffer is resized to Size(value) before the
// write because Write receives only a cursor and no end: Size must never be less than what Write
// puts out.
template <class T, class P, void (*Write)(char*&, const T&), bool (*Read)(pk::Reader&, T&),
          std::size_t (*Size)(const T&)>
Sample<T, P, Write, Read, Size> MakeSample(const T& value)
{
    Sample<T, P, Write, Read, Size> s{value, {}, {}, {}};
    s.pkBytes.resize(Size(value));
    char* out = s.pkBytes.data();
    Write(out, value);
    ToProto(value, s.proto);
    s.pbBytes = s.proto.SerializeAsString();
    return s;
}

// One iteration of each side is a function of its own, so that an instruction count
// (valgrind --tool=callgrind --toggle-collect=...) can take it alone.
template <class S>
[[gnu::noinline]] void OursEncodePass(const S& s, char* buffer)
{
    // The buffer already has its size; the call is here because sizing is part of the cost of
    // sending, and DoNotOptimize keeps it from being dropped.
    const std::size_t n = s.size(s.value);
    char* out = buffer;
    s.write(out, s.value);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
}

template <class S>
[[gnu::noinline]] void FloorEncodePass(const S& s, char* buffer)
{
    // The overloads of floorSize and floorWrite are chosen by the type of s.value, so a new
    // message type needs its own set, floorRead included.
    const std::size_t n = floorSize(s.value);
    char* end = floorWrite(buffer, s.value);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
}

template <class S, class T>
[[gnu::noinline]] void OursDecodePass(const S& s, T& v)
{
    // A new reader for each pass, so that decoding starts again at the first byte.
    pk::Reader in(s.pkBytes.data(), s.pkBytes.data() + s.pkBytes.size());
    const bool ok = s.read(in, v);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(v);
}

// Reads the bytes made by our writer, so the floor's reader must follow the same layout.
template <class S, class T>
[[gnu::noinline]] void FloorDecodePass(const S& s, T& v)
{
    const char* end = floorRead(s.pkBytes.data(), s.pkBytes.data() + s.pkBytes.size(), v);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(v);
}

// Our side or the floor, encoding through `pass` into one buffer; the floor's bytes must
// be ours.
template <class S>
void Encode(benchmark::State& state, const S& s, void (*pass)(const S&, char*))
{
    std::vector<char> buffer(s.pkBytes.size());
    for (auto _ : state)
        pass(s, buffer.data());
    // Checked once after the loop, outside the timed part, on what the last pass left in the
    // buffer.
    if (std::string(buffer.data(), buffer.size()) != s.pkBytes)
        state.SkipWithError("the bytes differ from our writer's");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pkBytes.size()));
    state.counters["wire_bytes"] = static_cast<double>(s.pkBytes.size());
}

// Our side or the floor, decoding through `pass` into one record kept across iterations.
template <class S, class T>
void Decode(benchmark::State& state, const S& s, void (*pass)(const S&, T&))
{
    // Lives across iterations: the first pass grows its strings and vectors, and later ones can
    // reuse that storage.
    T v{};
    for (auto _ : state)
        pass(s, v);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pkBytes.size()));
}

template <class S>
void PbEncode(benchmark::State& state, const S& s)
{
    std::vector<char> buffer(s.pbBytes.size());
    for (auto _ : state) {
        // Must come before the serialising call: it computes and caches the sizes, nested ones
        // included, that SerializeWithCachedSizesToArray then relies on.
        const std::size_t n = s.proto.ByteSizeLong();
        s.proto.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(buffer.data()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pbBytes.size()));
    state.counters["wire_bytes"] = static_cast<double>(s.pbBytes.size());
}

template <class S>
void PbDecode(benchmark::State& state, const S& s)
{
    // decltype of a member access gives the member's declared type, so p is not const although s
    // is. ParseFromArray clears the message first, and clearing keeps storage for reuse.
    decltype(s.proto) p;
    for (auto _ : state) {
        const bool ok = p.ParseFromArray(s.pbBytes.data(), static_cast<int>(s.pbBytes.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pbBytes.size()));
}

template <class S>
void PbArenaDecode(benchmark::State& state, const S& s)
{
    using P = std::remove_cv_t<decltype(s.proto)>;
    // The arena uses this block but does not own it. Declared before the arena, it is destroyed
    // after it, as it must be.
    std::vector<char> block(256 * 1024);
    google::protobuf::ArenaOptions options;
    options.initial_block = block.data();
    options.initial_block_size = block.size();
    google::protobuf::Arena arena(options);
    for (auto _ : state) {
        P* p = google::protobuf::Arena::CreateMessage<P>(&arena);
        const bool ok = p->ParseFromArray(s.pbBytes.data(), static_cast<int>(s.pbBytes.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(p);
        // Frees the message and all it holds, so p is dead from here on and is never deleted by
        // hand. The initial block stays with the arena for the next iteration.
        arena.Reset();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pbBytes.size()));
}

template <class S>
void Memcpy(benchmark::State& state, const S& s)
{
    std::vector<char> buffer(s.pkBytes.size());
    for (auto _ : state) {
        std::memcpy(buffer.data(), s.pkBytes.data(), s.pkBytes.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pkBytes.size()));
}

// Registration stores a copy of s with each case, so the temporary samples passed in may go away
// before the benchmarks run.
template <class S>
void RegisterCase(const std::string& name, const S& s)
{
    using T = std::remove_cv_t<decltype(s.value)>;
    benchmark::RegisterBenchmark((name + "_encode/ours").c_str(), Encode<S>, s, OursEncodePass<S>);
    benchmark::RegisterBenchmark((name + "_encode/floor").c_str(), Encode<S>, s, FloorEncodePass<S>);
    benchmark::RegisterBenchmark((name + "_encode/protobuf").c_str(), PbEncode<S>, s);
    benchmark::RegisterBenchmark((name + "_encode/memcpy").c_str(), Memcpy<S>, s);
    benchmark::RegisterBenchmark((name + "_decode/ours").c_str(), Decode<S, T>, s, OursDecodePass<S, T>);
    benchmark::RegisterBenchmark((name + "_decode/floor").c_str(), Decode<S, T>, s, FloorDecodePass<S, T>);
    benchmark::RegisterBenchmark((name + "_decode/protobuf").c_str(), PbDecode<S>, s);
    benchmark::RegisterBenchmark((name + "_decode/protobuf_arena").c_str(), PbArenaDecode<S>, s);
}

// The initialiser runs before main, so the cases are registered by the time the benchmarks start;
// the value itself carries nothing.
const int registered = [] {
    RegisterCase("ItemInfo",
                 MakeSample<pk::ItemInfo, qvbench::ItemInfo, pk::WriteItemInfo, pk::ReadItemInfo, pk::SizeOfItemInfo>(
                     MakeItem(3)));
    RegisterCase("MailInfo",
                 MakeSample<pk::MailInfo, qvbench::MailInfo, pk::WriteMailInfo, pk::ReadMailInfo, pk::SizeOfMailInfo>(
                     MakeMail()));
    // Encodes to 2 + 200 * 41 = 8202 bytes. Cells repeat from item 108 on, while item ids stay
    // distinct.
    pk::PlayerBagInit bag;
    for (int i = 0; i < 200; ++i)
        bag.items.push_back(MakeItem(i));
    RegisterCase("Bag200", MakeSample<pk::PlayerBagInit, qvbench::PlayerBagInit, pk::WritePlayerBagInit,
                                      pk::ReadPlayerBagInit, pk::SizeOfPlayerBagInit>(bag));
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
