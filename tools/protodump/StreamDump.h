// Turns a captured byte stream of frames into one readable line per message.
//
// A frame is a u32 length (counting itself), the u16 id word (bits 0-10 the id, 11-15 the
// sequence stamp) and the body; a length with bit 31 set marks a zlib-compressed frame
// whose inflated content is a run of ordinary frames. Each message becomes
//     NAME id=ID seq=SEQ field=value ...
// and a body that does not decode, an unknown id or a record number is shown with its
// bytes instead of its fields.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace protodump {

// The lines of every frame in data, in order; a frame cut short at the end, a length that
// cannot be a frame or a compressed frame that does not inflate ends the dump with a line
// saying so.
std::vector<std::string> DumpStream(const char* data, std::size_t size);

// One message as the transport hands it on: the id word (stamp included) and the body.
std::string DumpMessage(const char* msg, std::size_t size);

}  // namespace protodump
