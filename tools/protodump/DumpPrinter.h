// Prints decoded definitions as one line of name=value pairs: integers in decimal, strings
// quoted (UTF-8 as it is, other bytes escaped), blobs as their bytes in hex, vectors in
// [], nested records in {}. Secret fields (passwords, keys, tokens) show only their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/Codec.h"

namespace protodump {

class DumpPrinter {
public:
    template <pk::WireInt Int>
    void field(const char* name, Int v)
    {
        key(name);
        number(v);
    }

    template <pk::WireInt Int, std::size_t N>
    void field(const char* name, const Int (&v)[N])
    {
        key(name);
        numbers(v, v + N);
    }

    void field(const char* name, const std::string& s)
    {
        key(name);
        quoted(s);
    }

    void field(const char* name, const pk::_Binary& b)
    {
        key(name);
        out_ += '<' + std::to_string(b.size) + " bytes";
        if (b.size > 0) {
            out_ += ": ";
            hex(b.data, static_cast<std::size_t>(b.size));
        }
        out_ += '>';
    }

    template <pk::WireInt Int>
    void field(const char* name, const std::vector<Int>& v)
    {
        key(name);
        numbers(v.data(), v.data() + v.size());
    }

    template <class T>
    requires std::is_class_v<T>
    void field(const char* name, const std::vector<T>& v)
    {
        key(name);
        out_ += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i)
                out_ += ", ";
            record(v[i]);
        }
        out_ += ']';
    }

    template <class T>
    requires std::is_class_v<T>
    void field(const char* name, const T& v)
    {
        key(name);
        record(v);
    }

    void secret(const char* name, const std::string& s)
    {
        key(name);
        out_ += "<secret, " + std::to_string(s.size()) + " bytes>";
    }
    void secret(const char* name, const pk::_Binary& b)
    {
        key(name);
        out_ += "<secret, " + std::to_string(b.size) + " bytes>";
    }
    template <pk::WireInt Int>
    void secret(const char* name, Int)
    {
        key(name);
        out_ += "<secret>";
    }

    // Bytes in hex, at most the first 64 of them.
    void hex(const char* data, std::size_t size);

    std::string& text() { return out_; }

private:
    template <class T>
    void record(const T& v)
    {
        out_ += '{';
        first_ = true;
        Dump(*this, v);
        out_ += '}';
        first_ = false;
    }

    void key(const char* name)
    {
        if (!first_)
            out_ += ' ';
        first_ = false;
        out_ += name;
        out_ += '=';
    }

    template <class Int>
    void number(Int v)
    {
        out_ += std::to_string(+v);
    }

    template <class Int>
    void numbers(const Int* begin, const Int* end)
    {
        out_ += '[';
        for (const Int* p = begin; p != end; ++p) {
            if (p != begin)
                out_ += ", ";
            number(*p);
        }
        out_ += ']';
    }

    void quoted(const std::string& s);

    std::string out_;
    bool first_ = true;
};

// A definition by id: name and, for a message, its decoder and printer (reads the body
// and appends its fields to the printer; false when the body does not decode).
struct MessageKind {
    int id;
    const char* name;
    bool (*decode)(pk::Reader& in, DumpPrinter& p);
};

template <class T, bool (*Read)(pk::Reader&, T&)>
bool DecodeAndDump(pk::Reader& in, DumpPrinter& p)
{
    T msg{};
    if (!Read(in, msg))
        return false;
    Dump(p, msg);
    return true;
}

// Every definition of the schema by id (generated).
const std::vector<MessageKind>& MessageKinds();

}  // namespace protodump
