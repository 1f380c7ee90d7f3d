// Head pictures of the benchmarks that change them: blank colour JPEGs, of 2048 x 2048 (the
// side limit) unless a side is given, and the answers that bring them (they link
// qv_picturesamples).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/util/MD5_2.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "protocol/Codec.h"
#include "protocol/pk_player_playerinfo.h"
#include "tools/imgtool/PictureSamples.h"

namespace benchsupport {

// The picture of `side` x `side`, made once a side; the n-th copy ends with n more bytes
// past its end of image, which the decoder leaves unread, so that each has a digest of its
// own.
inline std::vector<uint8_t> headPicture(int n, uint32_t side = 2048)
{
    static uint32_t madeSide = 0;
    static std::vector<uint8_t> blank;
    if (madeSide != side) {
        blank = picturesamples::jpeg({.width = side, .height = side, .quality = 100, .fullChroma = true});
        madeSide = side;
    }
    std::vector<uint8_t> bytes = blank;
    bytes.insert(bytes.end(), size_t(n), uint8_t(0));
    return bytes;
}

// The player's picture answer as the dispatcher takes it: the id word, then the body.
inline std::vector<char> headPictureAnswer(long long playerId, const std::vector<uint8_t>& bytes)
{
    pk::GS2U_SendSpecialDataPic msg;
    msg.playerId = playerId;
    msg.picture = MD5_2(bytes.data(), unsigned(bytes.size())).toString();
    msg.pictureData.size = int32_t(bytes.size());
    msg.pictureData.data = reinterpret_cast<const char*>(bytes.data());
    std::vector<char> out(2 + pk::SizeOfGS2U_SendSpecialDataPic(msg));
    char* at = out.data();
    pk::Put(at, static_cast<uint16_t>(pk::MSG_GS2U_SendSpecialDataPic));
    pk::WriteGS2U_SendSpecialDataPic(at, msg);
    out.resize(size_t(at - out.data()));
    return out;
}

// Where the picture's file goes.
inline std::string headPicturePath(const std::vector<uint8_t>& bytes)
{
    return headpic::customFolder() + MD5_2(bytes.data(), unsigned(bytes.size())).toString();
}

}  // namespace benchsupport
