// Dispatching received messages: the receiver table that the dispatchers look received ids
// up in, the decoding of a body and its hand-over to the handler, and the dispatch tap. The
// table and the helpers' logging are the client's (pk_receivers.cpp, Codec.cpp); the field
// encoding they decode with is the codec core's (Codec.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "protocol/Codec.h"

namespace pk {

// While a tap is set, the dispatchers hand every decoded message to it instead of its
// handler, and report a dropped message with a null record. Used by the protocol checks
// and the fuzz target, which must not run the features' handlers.
using DispatchTap = void (*)(int id, const char* name, const void* record);

inline DispatchTap g_dispatchTap = nullptr;

inline void SetDispatchTap(DispatchTap tap) { g_dispatchTap = tap; }

inline DispatchTap CurrentDispatchTap() { return g_dispatchTap; }

// Logs a received message whose body did not decode at byte `at`; it is dropped unhandled.
void LogDropped(int id, const char* name, std::size_t at, std::size_t bodySize);
// Logs, once per id, a received message that no feature handles yet.
void LogUnhandled(int id, const char* name);

// One row of the receiver table: the message's name, the function that decodes its body
// and hands it on, and whether a feature has defined its handler (false while it is the
// generated default). Ids that are not received have an empty row.
struct Receiver {
    const char* name = nullptr;
    void (*receive)(int id, const char* body, const char* end) = nullptr;
    bool (*ownHandler)() = nullptr;
};

inline constexpr std::size_t kMessageIds = 2048;  // 11-bit ids
using ReceiverTable = std::array<Receiver, kMessageIds>;

// Every received message by id (generated from the schema, pk_receivers.cpp).
extern const ReceiverTable kReceivers;

// A record that carries strings or vectors is decoded into one kept record per message,
// so that they keep their capacity from one message to the next and a handler that only
// reads them costs no allocation. After a body larger than this the record is dropped,
// so that a rare large message does not hold on to its memory.
inline constexpr std::size_t kKeptRecordBodyLimit = 16384;

// What becomes of a message that did not decode (record null: logged and dropped) or
// that goes to the tap.
void DropOrTap(int id, const void* record, std::size_t at, std::size_t bodySize);

// Decodes the body into msg and hands it to the handler (or the tap). A body that does
// not decode is dropped with a log line.
template <class T, bool (*Read)(Reader&, T&), void (*Handle)(T*)>
void DecodeAndHandle(int id, T& msg, const char* body, const char* end)
{
    Reader in(body, end);
    const bool decoded = Read(in, msg);
    if (decoded && !g_dispatchTap) [[likely]] {
        Handle(&msg);
        return;
    }
    DropOrTap(id, decoded ? &msg : nullptr, static_cast<std::size_t>(in.pos() - body),
              static_cast<std::size_t>(end - body));
}

// True when two functions are one. A weak alias and its target are told apart only once
// linked, so the comparison must not be decided from their declarations.
template <class F>
inline bool SameFunction(F a, F b)
{
    asm("" : "+r"(a));
    return a == b;
}

template <class T, void (*Handle)(T*), void (*Default)(T*)>
bool OwnHandler()
{
    return !SameFunction(Handle, Default);
}

// The receiver of one message: a fresh record for integers alone, else the kept one. A
// handler that receives the same message again while it runs gets a fresh record there.
// Readers overwrite every field, so a kept record shows nothing of the previous message.
// While the handler is still its generated default (Default), which reads nothing, the
// body is not decoded (unless a tap wants the record).
template <class T, bool (*Read)(Reader&, T&), void (*Handle)(T*), void (*Default)(T*)>
void Receive(int id, const char* body, const char* end)
{
    if (SameFunction(Handle, Default) && !g_dispatchTap) {
        Default(nullptr);
        return;
    }
    if constexpr (std::is_trivially_copyable_v<T>) {
        T msg{};
        DecodeAndHandle<T, Read, Handle>(id, msg, body, end);
    } else {
        static T kept{};
        static bool inUse = false;
        if (inUse) {
            T msg{};
            DecodeAndHandle<T, Read, Handle>(id, msg, body, end);
            return;
        }
        inUse = true;
        DecodeAndHandle<T, Read, Handle>(id, kept, body, end);
        inUse = false;
        if (static_cast<std::size_t>(end - body) > kKeptRecordBodyLimit) {
            // Made anew: an assignment would keep the strings' capacity.
            std::destroy_at(&kept);
            std::construct_at(&kept);
        }
    }
}

// A dispatcher's step: the message (u16 id, then the body; len counts both) goes to its
// row of the receiver table when its id lies in first..last and is received. False when
// the id is not one of those.
inline bool DispatchIds(char* msg, int len, std::size_t first, std::size_t last)
{
    if (len < 2)
        return false;
    std::uint16_t id;
    std::memcpy(&id, msg, sizeof id);
    if (id < first || id > last || id >= kMessageIds)
        return false;
    const Receiver& row = kReceivers[id];
    if (!row.receive)
        return false;
    row.receive(id, msg + 2, msg + len);
    return true;
}

}  // namespace pk
