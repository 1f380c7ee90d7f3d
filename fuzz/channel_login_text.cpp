// Channel login texts from the Java part: any text, for any platform's
// builder, is cut and either sent (the connection is closed, so the frame is
// built and dropped) or refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "platform/services/ChannelLogin.h"

namespace {

const int kPlatforms[] = {1,    2,    3,    4,    5,    6,    8,    9,    11,   12,   13,   14,   15,   16,
                          17,   18,   19,   20,   21,   22,   23,   24,   27,   28,   29,   30,   31,   32,
                          33,   34,   35,   37,   337,  338,  339,  340,  1641, 1651, 1751, 1752, 1761, 1771,
                          1811, 1851, 1871, 1881, 1901, 2111, 2553, 3370, 3371, 3553, 7};

// Keeps the parsed numbers from being optimised away.
volatile unsigned long long sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int platform = kPlatforms[data[0] % (sizeof kPlatforms / sizeof kPlatforms[0])];
    std::vector<std::string> pieces;
    ChannelLogin::cutFixed(text, 1 + data[0] % 5, pieces);
    unsigned long long sum = 0;
    for (const std::string& piece : ChannelLogin::cutTokens(text, 1 + data[0] % 5, data[0] & 1 ? '_' : ','))
        sum += static_cast<unsigned long long>(ChannelLogin::leadingNumber64(piece)) +
               static_cast<unsigned long long>(ChannelLogin::leadingNumber32(piece));
    sink = sum;
    if (data[0] & 0x80)
        ChannelLogin::startGameZyq(text);
    else
        ChannelLogin::startGameForPlatform(platform, text);
    MessageBoxUI::deleteAllBox();
    return 0;
}
