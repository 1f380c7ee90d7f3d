// Head pictures: the custom picture folder on the SD card, pictures named by the MD5
// digest of their bytes, the pictures the server sends written there, and a head shown
// from a picture name (a stock head "p<n>.png", a custom digest, or none).
//
// A name from the server becomes a file name only when it is a digest (32 lower-case
// hexadecimal digits); paths are built only inside the custom folder, and an upload
// reads only "tmpPic" or a digest-named file there, of at most kMaxUploadBytes. The
// pictures are decoded one a frame, and the texture cache holds a bounded set of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class UI;
namespace eng {
class Texture2D;
}

// Creates every directory of the path up to its last "/" (mode 0770).
void genPath(const std::string& path);
// The lower-case hexadecimal MD5 digest of the file's bytes; empty for a directory or a
// file that cannot be read.
std::string FileToMD5(const std::string& path);

namespace headpic {

// The stock heads' folder.
inline constexpr const char* kStockFolder = "Head/PlayerHead/";
// The file the Java part writes a clipped picture to, in the custom folder.
inline constexpr const char* kClipFile = "tmpPic";
// An upload's picture bytes at most: the message's head and name fit the send buffer.
inline constexpr std::size_t kMaxUploadBytes = 1048576 - 4096;

// "<SD card>/quorvel<channel suffix>/Release_Res/Customize/".
std::string customFolder();

// Pictures received from the server in the custom folder at most, in files and in bytes;
// the oldest go first.
inline constexpr std::size_t kMaxFolderFiles = 500;
inline constexpr std::uint64_t kMaxFolderBytes = 32 * 1024 * 1024;

// Writes a received picture under its name in the folder: only a digest name with at
// least one byte whose digest it is; the whole file replaced through a temporary name,
// under the folder's cap. True when it was written.
bool storePicture(const std::string& folder, const std::string& name, const char* data, std::size_t size);

// The texture of a picture file, or null; dropCached loads it anew. The file is decoded
// as a peer's picture (its bytes, sides and work bounded); a refused one is logged and
// gives null. One reference for the caller.
//
// The texture cache keeps the pictures loaded here while an element shows them, and of
// those no element shows the kKeptUnshown loaded last; each load lets the others go.
eng::Texture2D* loadTexture(const std::string& path, bool dropCached);
inline constexpr std::size_t kKeptUnshown = 2;

// What becomes of a picture once decoded: the element it was asked for and its texture
// (null when none results; borrowed).
using PictureShown = std::function<void(UI* element, eng::Texture2D* texture)>;
// The picture file's texture for the element. One the cache holds (unless dropCached),
// or a file that is not there, is handed over at once; the others are decoded in later
// frames, one picture a frame in the order asked, so that pictures arriving together
// share no frame's decoding. An element's picture still waiting gives way to the next
// asked for it, and to a stock head shown on it here. Elements asking for one picture
// wait for one decoding; a picture with no element (none given, or all gone by its
// turn) is not decoded and handed to no one: it is decoded once an element asks for it.
void whenDecoded(UI* element, const std::string& path, bool dropCached, PictureShown shown);
// Pictures waiting for their frame, one a path.
std::size_t waitingPictures();
// Every waiting picture forgotten (the windows that asked are let go).
void dropWaitingPictures();

// Shows the file on the element as its icon once decoded (its size kept); the full-path
// image setter gets the path when no texture results.
void showFile(UI* element, const std::string& path, bool dropCached = false);
// The picture of a full path on the element (the full-path image setter), in place of
// one still waiting for it.
void showPath(UI* element, const std::string& path, bool resize);
// A stock head by number on the element, by full path.
void showStock(UI* element, int number, bool resize);

enum class Shown { Stock, Default, Asked, Custom };
// A head from a picture name: a stock name from the stock folder, an empty name the stock
// head of `defaultNumber`, a digest whose file is missing or differs asked for from the
// server (U2GS_lookSpecialData with `askId` and look type 2), else the file. Any other
// name is not used: it shows the default head.
Shown showByName(UI* element, const std::string& name, int defaultNumber, long long askId);

// The file an upload may read: a path in the custom folder whose name is "tmpPic" or a
// digest, with no ".." and no further folder.
bool uploadable(const std::string& folder, const std::string& path);

}  // namespace headpic
