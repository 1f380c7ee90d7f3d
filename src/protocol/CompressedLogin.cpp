/*
 * Builds and sends a login request whose first, second and fourth values travel as zlib streams.
 * Send has BuildFrame fill a buffer on its own stack, and BuildFrame runs Compress on those three
 * values before it sizes and writes the message. A value or body that does not fit makes
 * BuildFrame return 0, and Send then stops before it touches the network.
 */
#include "protocol/CompressedLogin.h"

#include <zlib.h>

#include <cstring>

#include "common/util/Log.h"
#include "engine/Inflate.h"
#include "protocol/GameConnection.h"
#include "protocol/pk_login.h"

namespace pk {

bool CompressedLogin::Compress(const std::string& value, std::string& out)
{
    unsigned char packed[kValueCapacity];
    uLongf packedSize = sizeof packed;
    // packedSize goes in as the room in packed and comes back as the bytes used, so it must be
    // reset before another call. An empty value still gives an eight-byte stream.
    const int status = compress(packed, &packedSize, reinterpret_cast<const Bytef*>(value.data()), value.size());
    if (status != Z_OK) {
        Log::GetInstance()->error_out("compress error [%d]: a login value does not fit %d bytes", status,
                                      kValueCapacity);
        return false;
    }
    // The check only logs; the value goes out either way.
    unsigned char unpacked[kValueCapacity];
    size_t unpackedSize = 0;
    const int check = eng::inflateInto(packed, packedSize, unpacked, sizeof unpacked, unpackedSize);
    if (check < 0)
        Log::GetInstance()->error_out("uncompress error [%d]", check);
    else if (unpackedSize != value.size() || std::memcmp(unpacked, value.data(), value.size()) != 0)
        Log::GetInstance()->error_out("fail");
    else
        Log::GetInstance()->debug_out("is right");
    out.assign(reinterpret_cast<const char*>(packed), packedSize);
    return true;
}

int CompressedLogin::BuildFrame(char (&frame)[kFrameCapacity], const std::string& value1, const std::string& value2,
                                const std::string& value3, const std::string& value4, std::int32_t appVersion)
{
    U2LS_Login_PeLmo msg;
    // The fourth value fills token2 and the third fills token3, so the parameter order is not the
    // field order.
    if (!Compress(value1, msg.account) || !Compress(value2, msg.token1) || !Compress(value4, msg.token2))
        return 0;
    msg.token3 = value3;
    msg.code = kCode;
    msg.tail1 = 1;
    msg.appVersion = appVersion;
    msg.tail3 = 1;
    msg.tail4 = 1;
    const std::size_t body = SizeOfU2LS_Login_PeLmo(msg);
    if (body > static_cast<std::size_t>(kFrameCapacity) - kFrameHead) {
        Log::GetInstance()->error_out("U2LS_Login_PeLmo refused: %zu bytes do not fit its frame", body);
        return 0;
    }
    // The first four bytes wait for the length, known only once the body is written; it counts
    // itself and the id too.
    char* out = frame + 4;
    Put(out, static_cast<std::uint16_t>(MSG_U2LS_Login_PeLmo));
    WriteU2LS_Login_PeLmo(out, msg);
    const auto length = static_cast<std::uint32_t>(out - frame);
    std::memcpy(frame, &length, sizeof length);
    return static_cast<int>(length);
}

bool CompressedLogin::Send(const std::string& value1, const std::string& value2, const std::string& value3,
                           const std::string& value4, std::int32_t appVersion)
{
    char frame[kFrameCapacity];
    const int length = BuildFrame(frame, value1, value2, value3, value4, appVersion);
    if (length == 0)
        return false;
    // Only the sending needs the lock, since the frame lies in a local buffer and not in the
    // shared send buffer.
    Net::SendGuard guard(g_Net);
    g_Net.sendData(frame, length);
    return true;
}

}  // namespace pk
