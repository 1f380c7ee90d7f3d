// Checks run over every definition of the protocol: filled with values in every field,
// a definition must survive write then read unchanged, every truncation of its body must
// be refused without a byte read past the end, a received message must reach its
// dispatcher's tap, and a request must leave as the frame its writer describes.
// The table of definitions is generated from the schema (AllDefinitions*.cpp); the checks
// report a failure as text and use no test framework, so the fuzz target runs them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/Codec.h"
#include "protocol/ReceiverTable.h"
#include "protocol/SendMessage.h"

namespace protocheck {

// Values for every field: from the given bytes while they last, then from a generator
// seeded by the caller. Integers are never 0, so a field left unread shows (unless the
// caller fixes them, as it may fix the strings).
class Filler {
public:
    explicit Filler(std::uint64_t seed, const std::uint8_t* data = nullptr, std::size_t size = 0)
        : state_(seed * 0x9E3779B97F4A7C15ull + 1), data_(data), size_(size)
    {
    }

    // Sizes of the vectors and strings the filler makes; by default 1 to 3 elements and
    // 1 to 12 bytes (fuzzing lets the input choose, empty ones included).
    void setLimits(std::size_t minLength, std::size_t maxElements, std::size_t maxBytes)
    {
        minLength_ = minLength;
        maxElements_ = maxElements < minLength ? minLength : maxElements;
        maxBytes_ = maxBytes < minLength ? minLength : maxBytes;
    }

    template <pk::WireInt Int>
    void fill(Int& v)
    {
        using U = std::make_unsigned_t<Int>;
        U u = static_cast<U>(next());
        if (u == 0 && !integers_)
            u = 1;
        v = static_cast<Int>(u);
    }

    template <pk::WireInt Int, std::size_t N>
    void fill(Int (&v)[N])
    {
        for (Int& e : v)
            fill(e);
    }

    // Every string filled from now on is `make()`'s text instead of bytes.
    void setStrings(std::function<std::string()> make) { strings_ = std::move(make); }
    // Every integer (and so every length choice) from now on is `value`.
    void setIntegers(std::uint64_t value) { integers_ = value; }

    void fill(std::string& s)
    {
        if (strings_) {
            s = strings_();
            return;
        }
        s.resize(length(maxBytes_));
        for (char& c : s)
            c = static_cast<char>(next());
    }

    void fill(pk::_Binary& b)
    {
        std::string& bytes = blobs_.emplace_back();
        fill(bytes);
        b.size = static_cast<std::int32_t>(bytes.size());
        b.data = bytes.data();
    }

    template <pk::WireInt Int>
    void fill(std::vector<Int>& v)
    {
        v.resize(length(maxElements_));
        for (Int& e : v)
            fill(e);
    }

    template <class T>
    requires std::is_class_v<T>
    void fill(std::vector<T>& v)
    {
        v.resize(length(maxElements_));
        for (T& e : v)
            Fill(e, *this);
    }

    template <class T>
    requires std::is_class_v<T>
    void fill(T& record) { Fill(record, *this); }

private:
    std::size_t length(std::size_t max) { return minLength_ + next() % (max - minLength_ + 1); }

    std::uint64_t next()
    {
        if (integers_)
            return *integers_;
        if (pos_ + 8 <= size_) {
            std::uint64_t v;
            std::memcpy(&v, data_ + pos_, sizeof v);
            pos_ += 8;
            return v;
        }
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t minLength_ = 1;
    std::size_t maxElements_ = 3;
    std::size_t maxBytes_ = 12;
    std::function<std::string()> strings_;
    std::optional<std::uint64_t> integers_;
    std::deque<std::string> blobs_;  // bytes the filled blobs point at
};

// Field-by-field comparison that remembers where the first difference is.
class Diff {
public:
    template <pk::WireInt Int>
    bool same(const char* name, Int a, Int b)
    {
        if (a == b)
            return true;
        return differ(name, std::to_string(+a) + " != " + std::to_string(+b));
    }

    template <pk::WireInt Int, std::size_t N>
    bool same(const char* name, const Int (&a)[N], const Int (&b)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            if (a[i] != b[i])
                return differ(name, "[" + std::to_string(i) + "] differs");
        return true;
    }

    bool same(const char* name, const std::string& a, const std::string& b)
    {
        return a == b || differ(name, "strings differ");
    }

    bool same(const char* name, const pk::_Binary& a, const pk::_Binary& b)
    {
        if (a.size != b.size)
            return differ(name, "blob sizes differ");
        if (a.size > 0 && std::memcmp(a.data, b.data, static_cast<std::size_t>(a.size)) != 0)
            return differ(name, "blob bytes differ");
        return true;
    }

    template <pk::WireInt Int>
    bool same(const char* name, const std::vector<Int>& a, const std::vector<Int>& b)
    {
        if (a.size() != b.size())
            return differ(name, "counts differ");
        return a == b || differ(name, "elements differ");
    }

    template <class T>
    requires std::is_class_v<T>
    bool same(const char* name, const std::vector<T>& a, const std::vector<T>& b)
    {
        if (a.size() != b.size())
            return differ(name, "counts differ");
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i], *this))
                return nest(std::string(name) + "[" + std::to_string(i) + "]");
        return true;
    }

    template <class T>
    requires std::is_class_v<T>
    bool same(const char* name, const T& a, const T& b) { return Same(a, b, *this) || nest(name); }

    const std::string& where() const { return where_; }

private:
    bool differ(const std::string& name, const std::string& what)
    {
        where_ = name + ": " + what;
        return false;
    }
    bool nest(const std::string& name)
    {
        where_ = name + "." + where_;
        return false;
    }

    std::string where_;
};

// A byte copy in a heap block of exactly its size, so that the address sanitizer catches
// any read past its end.
class ExactBytes {
public:
    explicit ExactBytes(std::size_t size) : bytes_(new char[size]()), size_(size) {}
    ExactBytes(const char* data, std::size_t size) : bytes_(new char[size]), size_(size)
    {
        if (size)
            std::memcpy(bytes_.get(), data, size);
    }
    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

template <class T>
using Writer = void (*)(char*&, const T&);
template <class T>
using ReaderFn = bool (*)(pk::Reader&, T&);
template <class T>
using Sizer = std::size_t (*)(const T&);

template <class T, Writer<T> Write, Sizer<T> Size>
std::string Encode(const T& v)
{
    const std::size_t size = Size(v);
    if (size >= pk::kOverLimit)
        return {};
    std::string bytes(size, '\0');
    char* out = bytes.data();
    Write(out, v);
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

// The body of a definition filled by `filler`.
template <class T, Writer<T> Write, Sizer<T> Size>
std::string EncodeFilled(Filler& filler)
{
    T v{};
    Fill(v, filler);
    return Encode<T, Write, Size>(v);
}

// Write then read gives an equal structure; every truncation is refused within bounds;
// bytes after the last field are left alone.
template <class T, Writer<T> Write, ReaderFn<T> Read, Sizer<T> Size>
std::string CheckRoundTrip(Filler& filler)
{
    T v{};
    Fill(v, filler);
    const std::size_t size = Size(v);
    if (size >= pk::kOverLimit)
        return "filled value exceeds a length head";
    ExactBytes body(size);
    char* out = body.data();
    Write(out, v);
    if (out != body.data() + size)
        return "writer wrote " + std::to_string(out - body.data()) + " bytes, size says " + std::to_string(size);

    {
        pk::Reader in(body.data(), body.data() + size);
        T back{};
        if (!Read(in, back))
            return "reader refused a whole body";
        if (in.pos() != body.data() + size)
            return "reader left " + std::to_string(in.remaining()) + " bytes of a whole body";
        Diff diff;
        if (!Same(v, back, diff))
            return "read back differs at " + diff.where();
        if (Encode<T, Write, Size>(back) != std::string(body.data(), size))
            return "writing the read structure gives other bytes";
    }

    for (std::size_t cut = 0; cut < size; ++cut) {
        ExactBytes part(body.data(), cut);
        pk::Reader in(part.data(), part.data() + cut);
        T back{};
        if (Read(in, back))
            return "reader accepted the body cut to " + std::to_string(cut) + " of " + std::to_string(size) + " bytes";
        if (in.pos() > part.data() + cut)
            return "reader moved past the end of a cut body";
    }

    {
        std::string longer(body.data(), size);
        longer += "\x5A\xA5\x5A";
        ExactBytes extra(longer.data(), longer.size());
        pk::Reader in(extra.data(), extra.data() + extra.size());
        T back{};
        if (!Read(in, back) || in.pos() != extra.data() + size)
            return "bytes after the last field were not left alone";
    }

    {
        const T empty{};
        const std::string bytes = Encode<T, Write, Size>(empty);
        ExactBytes copy(bytes.data(), bytes.size());
        pk::Reader in(copy.data(), copy.data() + copy.size());
        T back{};
        Diff diff;
        if (!Read(in, back) || in.remaining() != 0 || !Same(empty, back, diff))
            return "an empty structure does not read back " + diff.where();
    }
    return {};
}

// What the dispatcher's tap saw during one check.
template <class T>
struct TapRecord {
    static inline const T* expected = nullptr;
    static inline int calls = 0;
    static inline int decoded = 0;
    static inline int id = -1;
    static inline std::string mismatch;

    static void tap(int tappedId, const char*, const void* record)
    {
        ++calls;
        id = tappedId;
        if (!record)
            return;
        ++decoded;
        Diff diff;
        if (expected && !Same(*static_cast<const T*>(record), *expected, diff))
            mismatch = diff.where();
    }
    static void reset(const T* value)
    {
        expected = value;
        calls = decoded = 0;
        id = -1;
        mismatch.clear();
    }
};

// Restores the previous dispatch tap when a check ends.
class TapScope {
public:
    explicit TapScope(pk::DispatchTap tap) : previous_(pk::CurrentDispatchTap()) { pk::SetDispatchTap(tap); }
    ~TapScope() { pk::SetDispatchTap(previous_); }

private:
    pk::DispatchTap previous_;
};

using Dispatcher = bool (*)(char*, int);

inline std::string Message(int id, const char* body, std::size_t size)
{
    std::string msg(2, '\0');
    const auto word = static_cast<std::uint16_t>(id);
    std::memcpy(msg.data(), &word, 2);
    msg.append(body, size);
    return msg;
}

// The module dispatcher decodes a whole message into the structure that was sent and
// drops every truncated one without handing it on.
template <class T, Writer<T> Write, ReaderFn<T> Read, Sizer<T> Size>
std::string CheckDispatch(Filler& filler, int id, Dispatcher dispatch)
{
    (void)Read;
    T v{};
    Fill(v, filler);
    const std::string body = Encode<T, Write, Size>(v);
    TapScope scope(&TapRecord<T>::tap);

    const std::string whole = Message(id, body.data(), body.size());
    ExactBytes msg(whole.data(), whole.size());
    TapRecord<T>::reset(&v);
    if (!dispatch(msg.data(), static_cast<int>(msg.size())))
        return "dispatcher does not take its id";
    if (TapRecord<T>::decoded != 1 || TapRecord<T>::id != id)
        return "dispatcher did not hand the decoded message on";
    if (!TapRecord<T>::mismatch.empty())
        return "dispatched message differs at " + TapRecord<T>::mismatch;

    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        ExactBytes part(whole.data(), 2 + cut);
        TapRecord<T>::reset(nullptr);
        if (!dispatch(part.data(), static_cast<int>(part.size())))
            return "dispatcher gave up its id for a cut body";
        if (TapRecord<T>::calls != 1 || TapRecord<T>::decoded != 0)
            return "dispatcher handed on a body cut to " + std::to_string(cut) + " bytes";
    }
    return {};
}

// Send frames the message as u32 length, u16 id and the body its writer gives, and
// leaves the structure as it was.
template <class T, Writer<T> Write, ReaderFn<T> Read, Sizer<T> Size>
std::string CheckSend(Filler& filler, int id)
{
    (void)Read;
    T v{};
    Fill(v, filler);
    const T before = v;
    const std::string body = Encode<T, Write, Size>(v);
    char* frame = pk::SendBuffer();
    std::memset(frame, 0xEE, 6 + body.size());
    v.Send();
    std::uint32_t length;
    std::uint16_t word;
    std::memcpy(&length, frame, 4);
    std::memcpy(&word, frame + 4, 2);
    if (length != 6 + body.size())
        return "frame length " + std::to_string(length) + ", expected " + std::to_string(6 + body.size());
    if (word != static_cast<std::uint16_t>(id))
        return "frame id " + std::to_string(word);
    if (std::memcmp(frame + 6, body.data(), body.size()) != 0)
        return "frame body differs from the writer's bytes";
    Diff diff;
    if (!Same(v, before, diff))
        return "Send changed the structure at " + diff.where();
    return {};
}

struct Definition {
    const char* module;
    const char* name;
    int id;
    bool isRecord;
    bool sent;
    bool received;
    Dispatcher dispatcher;  // the module's
    std::string (*roundTrip)(Filler&);
    std::string (*send)(Filler&, int id);                  // sent messages only
    std::string (*dispatch)(Filler&, int id, Dispatcher);  // received messages only
    std::string (*encode)(Filler&);                        // a filled body
};

struct Module {
    const char* name;
    int firstId;
    int definitions;
    Dispatcher dispatcher;
};

// Every definition in schema order, and the modules (generated).
const std::vector<Definition>& AllDefinitions();
const std::vector<Module>& AllModules();

}  // namespace protocheck
