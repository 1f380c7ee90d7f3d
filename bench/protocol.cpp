// Encoding and decoding of three representative messages: an integer-only record
// (ItemInfo), a string-heavy record (MailInfo) and a vector of 200 nested records
// (PlayerBagInit), beside the same content as Protocol Buffers messages and beside a
// plain memcpy of the encoded bytes, the floor. Decoding builds a fresh structure each
// time, as a dispatcher does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol.pb.h"
#include "protocol/pk_player.h"

namespace {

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

void ToProto(const pk::PlayerBagInit& v, qvbench::PlayerBagInit& p)
{
    for (const pk::ItemInfo& item : v.items)
        ToProto(item, *p.add_items());
}

// One message in both encodings.
template <class T, class P>
struct Sample {
    T value;
    P proto;
    std::string pkBytes;
    std::string pbBytes;
};

template <class T, class P>
Sample<T, P> MakeSample(const T& value, void (*write)(char*&, const T&), std::size_t (*size)(const T&))
{
    Sample<T, P> s{value, {}, {}, {}};
    s.pkBytes.resize(size(value));
    char* out = s.pkBytes.data();
    write(out, value);
    ToProto(value, s.proto);
    s.pbBytes = s.proto.SerializeAsString();
    return s;
}

const auto& ItemSample()
{
    static const auto s = MakeSample<pk::ItemInfo, qvbench::ItemInfo>(MakeItem(3), pk::WriteItemInfo, pk::SizeOfItemInfo);
    return s;
}

const auto& MailSample()
{
    static const auto s = MakeSample<pk::MailInfo, qvbench::MailInfo>(MakeMail(), pk::WriteMailInfo, pk::SizeOfMailInfo);
    return s;
}

const auto& BagSample()
{
    static const auto s = [] {
        pk::PlayerBagInit bag;
        for (int i = 0; i < 200; ++i)
            bag.items.push_back(MakeItem(i));
        return MakeSample<pk::PlayerBagInit, qvbench::PlayerBagInit>(bag, pk::WritePlayerBagInit,
                                                                     pk::SizeOfPlayerBagInit);
    }();
    return s;
}

template <class S, class T>
void PkEncode(benchmark::State& state, const S& s, void (*write)(char*&, const T&), std::size_t (*size)(const T&))
{
    std::vector<char> buffer(s.pkBytes.size());
    for (auto _ : state) {
        const std::size_t n = size(s.value);
        char* out = buffer.data();
        write(out, s.value);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pkBytes.size()));
    state.counters["wire_bytes"] = static_cast<double>(s.pkBytes.size());
}

template <class S, class T>
void PkDecode(benchmark::State& state, const S& s, bool (*read)(pk::Reader&, T&))
{
    for (auto _ : state) {
        T v{};
        pk::Reader in(s.pkBytes.data(), s.pkBytes.data() + s.pkBytes.size());
        const bool ok = read(in, v);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pkBytes.size()));
}

template <class S>
void PbEncode(benchmark::State& state, const S& s)
{
    std::vector<char> buffer(s.pbBytes.size());
    for (auto _ : state) {
        const std::size_t n = s.proto.ByteSizeLong();
        s.proto.SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(buffer.data()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.pbBytes.size()));
    state.counters["wire_bytes"] = static_cast<double>(s.pbBytes.size());
}

template <class P, class S>
void PbDecode(benchmark::State& state, const S& s)
{
    for (auto _ : state) {
        P p;
        const bool ok = p.ParseFromArray(s.pbBytes.data(), static_cast<int>(s.pbBytes.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(p);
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

void BM_ItemInfo_Encode_Pk(benchmark::State& st) { PkEncode(st, ItemSample(), pk::WriteItemInfo, pk::SizeOfItemInfo); }
void BM_ItemInfo_Decode_Pk(benchmark::State& st) { PkDecode(st, ItemSample(), pk::ReadItemInfo); }
void BM_ItemInfo_Encode_Protobuf(benchmark::State& st) { PbEncode(st, ItemSample()); }
void BM_ItemInfo_Decode_Protobuf(benchmark::State& st) { PbDecode<qvbench::ItemInfo>(st, ItemSample()); }
void BM_ItemInfo_Memcpy(benchmark::State& st) { Memcpy(st, ItemSample()); }

void BM_MailInfo_Encode_Pk(benchmark::State& st) { PkEncode(st, MailSample(), pk::WriteMailInfo, pk::SizeOfMailInfo); }
void BM_MailInfo_Decode_Pk(benchmark::State& st) { PkDecode(st, MailSample(), pk::ReadMailInfo); }
void BM_MailInfo_Encode_Protobuf(benchmark::State& st) { PbEncode(st, MailSample()); }
void BM_MailInfo_Decode_Protobuf(benchmark::State& st) { PbDecode<qvbench::MailInfo>(st, MailSample()); }
void BM_MailInfo_Memcpy(benchmark::State& st) { Memcpy(st, MailSample()); }

void BM_Bag200_Encode_Pk(benchmark::State& st) { PkEncode(st, BagSample(), pk::WritePlayerBagInit, pk::SizeOfPlayerBagInit); }
void BM_Bag200_Decode_Pk(benchmark::State& st) { PkDecode(st, BagSample(), pk::ReadPlayerBagInit); }
void BM_Bag200_Encode_Protobuf(benchmark::State& st) { PbEncode(st, BagSample()); }
void BM_Bag200_Decode_Protobuf(benchmark::State& st) { PbDecode<qvbench::PlayerBagInit>(st, BagSample()); }
void BM_Bag200_Memcpy(benchmark::State& st) { Memcpy(st, BagSample()); }

}  // namespace

BENCHMARK(BM_ItemInfo_Encode_Pk);
BENCHMARK(BM_ItemInfo_Decode_Pk);
BENCHMARK(BM_ItemInfo_Encode_Protobuf);
BENCHMARK(BM_ItemInfo_Decode_Protobuf);
BENCHMARK(BM_ItemInfo_Memcpy);
BENCHMARK(BM_MailInfo_Encode_Pk);
BENCHMARK(BM_MailInfo_Decode_Pk);
BENCHMARK(BM_MailInfo_Encode_Protobuf);
BENCHMARK(BM_MailInfo_Decode_Protobuf);
BENCHMARK(BM_MailInfo_Memcpy);
BENCHMARK(BM_Bag200_Encode_Pk);
BENCHMARK(BM_Bag200_Decode_Pk);
BENCHMARK(BM_Bag200_Encode_Protobuf);
BENCHMARK(BM_Bag200_Decode_Protobuf);
BENCHMARK(BM_Bag200_Memcpy);
