// The one channel login request with compressed fields: U2LS_Login_PeLmo leaves with its
// first, second and fourth values each compressed by zlib (a zlib stream at the default
// level), the third as it is. Compressed bytes may hold zero bytes, so the request is
// framed here, in a buffer of its own, rather than by its Send.
#pragma once

#include <cstdint>
#include <string>

namespace pk {

struct CompressedLogin {
    static constexpr int kFrameCapacity = 1024;  // the request's own frame buffer
    static constexpr int kValueCapacity = 256;   // room for one compressed value
    static constexpr std::int16_t kCode = 165;   // the channel's operation-platform code

    // Writes the frame (u32 length, u16 id 559, the four strings, the code and the tail
    // 1, appVersion, 1, 1) into frame and returns its length; 0 when a value does not
    // compress into kValueCapacity bytes or the frame would pass kFrameCapacity.
    static int BuildFrame(char (&frame)[kFrameCapacity], const std::string& value1, const std::string& value2,
                          const std::string& value3, const std::string& value4, std::int32_t appVersion);

    // Builds the frame and hands it to the network; false when it could not be built.
    static bool Send(const std::string& value1, const std::string& value2, const std::string& value3,
                     const std::string& value4, std::int32_t appVersion);

    // Compresses one value into out (at most kValueCapacity bytes); false when it does not
    // fit. Inflates the result again and logs whether it gives back the value.
    static bool Compress(const std::string& value, std::string& out);
};

}  // namespace pk
