// Field encoding shared by every message: writers, bounded reading and sizes. The
// per-message code is generated from the schema under protocol/ and calls these helpers;
// framing a request is SendMessage.h's, dispatching a received one ReceiverTable.h's
// (both the client's, above this core that the test server shares).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "fields are copied as they are: the wire and the host are both little-endian");

namespace pk {

// A blob field: bytes with a 32-bit length head. A received blob points into the received
// message and is valid only while its handler runs; a handler that keeps it copies it.
struct _Binary {
    std::int32_t size = 0;
    const char* data = nullptr;
};

inline constexpr std::size_t kMaxStringBytes = 32767;    // int16 length head, read signed
inline constexpr std::size_t kMaxVectorCount = 32767;    // int16 count head, read signed
inline constexpr std::size_t kFrameHead = 6;             // u32 length, u16 id
inline constexpr std::size_t kSendBufferSize = 1048576;  // the network's send buffer

// Size given for a string, vector or blob beyond its length head: larger than any frame,
// so a body that holds one never fits the send buffer and is refused.
inline constexpr std::size_t kOverLimit = std::size_t(1) << 40;

template <class T>
concept WireInt = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// ---- Writing ---------------------------------------------------------------------------
// Writers trust their caller to have checked the body against the buffer (SizeOf*). The
// generated writers keep their cursor in a local and hand it back once, at the end.

template <WireInt Int>
inline void Put(char*& out, Int v)
{
    std::memcpy(out, &v, sizeof v);
    out += sizeof v;
}

template <WireInt Int, std::size_t N>
inline void Put(char*& out, const Int (&v)[N])
{
    std::memcpy(out, v, sizeof v);
    out += sizeof v;
}

inline void Put(char*& out, const std::string& s)
{
    Put(out, static_cast<std::int16_t>(s.size()));
    std::memcpy(out, s.data(), s.size());
    out += s.size();
}

inline void Put(char*& out, const _Binary& b)
{
    Put(out, b.size);
    if (b.size > 0) {
        std::memcpy(out, b.data, static_cast<std::size_t>(b.size));
        out += b.size;
    }
}

template <WireInt Int>
inline void Put(char*& out, const std::vector<Int>& v)
{
    Put(out, static_cast<std::int16_t>(v.size()));
    if (!v.empty()) {
        std::memcpy(out, v.data(), v.size() * sizeof(Int));
        out += v.size() * sizeof(Int);
    }
}

// A vector of records; Write is an element writer the loop inlines, so that the cursor
// stays in a register from the first element to the last.
template <auto Write, class T>
inline void PutVector(char*& out, const std::vector<T>& v)
{
    char* p = out;
    Put(p, static_cast<std::int16_t>(v.size()));
    for (const T& e : v)
        Write(p, e);
    out = p;
}

// ---- Encoded sizes ---------------------------------------------------------------------

template <WireInt Int>
constexpr std::size_t SizeOf(Int)
{
    return sizeof(Int);
}

inline std::size_t SizeOf(const std::string& s) { return s.size() > kMaxStringBytes ? kOverLimit : 2 + s.size(); }

inline std::size_t SizeOf(const _Binary& b)
{
    return b.size < 0 || (b.size > 0 && !b.data) ? kOverLimit : 4 + static_cast<std::size_t>(b.size);
}

template <WireInt Int>
inline std::size_t SizeOf(const std::vector<Int>& v)
{
    return v.size() > kMaxVectorCount ? kOverLimit : 2 + v.size() * sizeof(Int);
}

// A vector of records that always take elementBytes.
template <class T>
inline std::size_t SizeOfVector(const std::vector<T>& v, std::size_t elementBytes)
{
    return v.size() > kMaxVectorCount ? kOverLimit : 2 + v.size() * elementBytes;
}

template <class T>
inline std::size_t SizeOfVector(const std::vector<T>& v, std::size_t (*size)(const T&))
{
    if (v.size() > kMaxVectorCount)
        return kOverLimit;
    std::size_t total = 2;
    for (const T& e : v) {
        total += size(e);
        if (total >= kOverLimit)
            return kOverLimit;
    }
    return total;
}

// ---- Bounded reading -------------------------------------------------------------------

// Copies an integer, or a fixed run of them, at a cursor whose bytes the caller has
// checked (Reader::take), and moves the cursor past it.
template <WireInt Int>
inline void Get(const char*& p, Int& v)
{
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
}

template <WireInt Int, std::size_t N>
inline void Get(const char*& p, Int (&v)[N])
{
    std::memcpy(v, p, sizeof v);
    p += sizeof v;
}

// A read cursor that carries the end of the received message. A field that would end past
// it, or a negative or too large length or count, fails the reader: it stops there, keeps
// failing and never touches a byte beyond the end.
class Reader {
public:
    Reader(const char* begin, const char* end) : pos_(begin), end_(end) {}

    template <WireInt Int>
    bool get(Int& v)
    {
        if (!need(sizeof v))
            return false;
        std::memcpy(&v, pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }

    template <WireInt Int, std::size_t N>
    bool get(Int (&v)[N])
    {
        if (!need(sizeof v))
            return false;
        std::memcpy(v, pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }

    bool get(std::string& s)
    {
        std::int16_t n;
        if (!get(n) || n < 0 || !need(static_cast<std::size_t>(n)))
            return fail();
        s.assign(pos_, static_cast<std::size_t>(n));
        pos_ += n;
        return true;
    }

    bool get(_Binary& b)
    {
        std::int32_t n;
        if (!get(n) || n < 0 || !need(static_cast<std::size_t>(n)))
            return fail();
        b.size = n;
        b.data = n > 0 ? pos_ : nullptr;
        pos_ += n;
        return true;
    }

    template <WireInt Int>
    bool get(std::vector<Int>& v)
    {
        std::int16_t n;
        if (!get(n) || n < 0 || !need(static_cast<std::size_t>(n) * sizeof(Int)))
            return fail();
        v.resize(static_cast<std::size_t>(n));
        if (n > 0)
            std::memcpy(v.data(), pos_, v.size() * sizeof(Int));
        pos_ += v.size() * sizeof(Int);
        return true;
    }

    // A vector of records; minBytes is the fewest bytes one element takes, so that a count
    // the rest of the message cannot hold is refused before anything is allocated. Read is
    // an element reader the loop inlines; the loop reads through a local copy of the
    // cursor, which stays in a register from the first element to the last.
    template <auto Read, class T>
    bool getVector(std::vector<T>& v, std::size_t minBytes)
    {
        std::int16_t n;
        if (!get(n) || n < 0 || !need(static_cast<std::size_t>(n) * minBytes))
            return fail();
        resizeKeepingElements(v, static_cast<std::size_t>(n));
        Reader in = *this;
        for (T& e : v) {
            if (!Read(in, e)) {
                *this = in;
                return fail();
            }
        }
        *this = in;
        return true;
    }

    // The bytes of a run of fixed-width fields (their widths, in order), for the caller to
    // copy with Get from `at`. False when they do not all fit: the reader then fails at the
    // first field that does not, as reading them one by one would.
    template <std::size_t... Widths>
    bool take(const char*& at)
    {
        constexpr std::size_t n = (Widths + ...);
        static_assert(n > 0, "a run holds bytes");
        // A failed reader has nothing left, so this one test covers both.
        if (remaining() >= n) [[likely]] {
            at = pos_;
            pos_ += n;
            return true;
        }
        for (std::size_t width : {Widths...}) {
            if (!need(width))
                break;
            pos_ += width;
        }
        return fail();
    }

    const char* pos() const { return pos_; }
    const char* end() const { return end_; }
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - pos_); }
    bool failed() const { return failed_; }

private:
    // Elements that own storage (strings, inner lists) and that a shorter vector let go,
    // kept for the next longer one: a record read again and again (the receivers keep
    // one) then allocates nothing once it has held its longest message, whatever the
    // counts in between. At most kSpareElements of a type are kept.
    static constexpr std::size_t kSpareElements = 1024;

    template <class T>
    static std::vector<T>& spareElements()
    {
        thread_local std::vector<T> spare;
        return spare;
    }

    template <class T>
    static void resizeKeepingElements(std::vector<T>& v, std::size_t n)
    {
        if constexpr (!std::is_trivially_copyable_v<T>) {
            std::vector<T>& spare = spareElements<T>();
            // Last first, so that the next longer vector takes them back in their order.
            for (std::size_t i = v.size(); i > n && spare.size() < kSpareElements; --i)
                spare.push_back(std::move(v[i - 1]));
            while (v.size() < n && !spare.empty()) {
                v.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        v.resize(n);
    }

    bool need(std::size_t n)
    {
        if (failed_ || static_cast<std::size_t>(end_ - pos_) < n)
            return fail();
        return true;
    }
    // Once failed, nothing remains: every later field fails at once.
    bool fail()
    {
        failed_ = true;
        end_ = pos_;
        return false;
    }

    const char* pos_;
    const char* end_;
    bool failed_ = false;
};

}  // namespace pk
