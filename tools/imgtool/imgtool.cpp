// imgtool: converts pictures for the client.
//   imgtool pvrccz IN.png OUT.pvr.ccz [--format F] [--pvr 2|3] [--premultiplied]
//   imgtool wen    IN.png OUT.wen [--premultiplied]
//   imgtool png    IN(.pvr.ccz|.wen|.png) OUT.png
//   imgtool info   FILE
//   imgtool avatars DIR   (a PNG, a TIFF, a baseline and a progressive JPEG: the avatar fuzz seeds)
// F is one of RGBA8888 (default), RGBA4444, RGB5A1, RGB565, RGB888, A8, I8, AI88.
// --premultiplied multiplies colour by alpha before writing and marks the file so.
#include "engine/Image.h"
#include "engine/ImageEncoders.h"
#include "engine/PNGCodec.h"
#include "tools/imgtool/PictureSamples.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns 2 so that callers can write "return usage()"; work that fails exits with 1 instead.
int usage()
{
    std::fprintf(stderr, "usage: imgtool pvrccz IN.png OUT.pvr.ccz [--format F] [--pvr 2|3] [--premultiplied]\n"
                         "       imgtool wen IN.png OUT.wen [--premultiplied]\n"
                         "       imgtool png IN OUT.png\n"
                         "       imgtool info FILE\n"
                         "       imgtool avatars DIR\n");
    return 2;
}

// An empty file counts as read and gives an empty vector; out is left alone only when the file
// does not open.
bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open already puts the stream in a failed state and turns the write into a no-op, so
    // this one test covers that case too.
    return bool(f);
}

// Compares with the names from pixelFormatName(), which "info" also prints, so the spelling is
// case-sensitive and the same in both places. f keeps its value when nothing matches.
bool parseFormat(const char* s, eng::PixelFormat& f)
{
    using eng::PixelFormat;
    // A format missing from this list is refused on the command line, even if the engine has a
    // name for it.
    for (PixelFormat p : {PixelFormat::RGBA8888, PixelFormat::RGBA4444, PixelFormat::RGB5A1, PixelFormat::RGB565,
                          PixelFormat::RGB888, PixelFormat::A8, PixelFormat::I8, PixelFormat::AI88}) {
        if (std::strcmp(s, eng::pixelFormatName(p)) == 0) {
            f = p;
            return true;
        }
    }
    return false;
}

// Asks the decoder not to multiply by alpha, which leaves that step to main(). Only a file that
// cannot be read is reported here; a decoding failure just returns false.
bool loadStraight(const std::string& path, eng::Image& img)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "imgtool: cannot read %s\n", path.c_str());
        return false;
    }
    return img.initWithImageData(bytes.data(), bytes.size(), path, /*premultiply=*/false);
}

}  // namespace

int main(int argc, char** argv)
{
    // Even the shortest commands take one argument, so argv[2] can be used below without another
    // check.
    if (argc < 3)
        return usage();
    const std::string cmd = argv[1];
    if (cmd == "info") {
        eng::Image img;
        if (!loadStraight(argv[2], img))
            return 1;
        std::printf("%s: %ux%u %s%s\n", argv[2], img.width(), img.height(), eng::pixelFormatName(img.format()),
                    img.hasPremultipliedAlpha() ? " premultiplied" : "");
        return 0;
    }
    if (cmd == "avatars") {
        using picturesamples::JpegScans;
        const std::string dir = std::string(argv[2]) + "/";
        // All four samples are encoded before the first is written. At the default 4:2:0 a JPEG
        // block group is 16 by 16 pixels, so 24 by 16 needs two across, the second only half
        // covered by the picture.
        const std::pair<const char*, std::vector<uint8_t>> files[] = {
            {"avatar.png", picturesamples::png(12, 9)},
            {"avatar.tif", picturesamples::tiff(10, 6)},
            {"baseline.jpg", picturesamples::jpeg({.width = 24, .height = 16})},
            {"progressive.jpg", picturesamples::jpeg({.width = 24, .height = 16, .scans = JpegScans::Progressive})},
        };
        for (const auto& [name, bytes] : files) {
            // Empty bytes mean the sample could not be encoded, and this shares the message of a
            // failed write. The loop stops there, leaving the earlier files in place. The
            // directory must already exist, as opening a stream does not create it.
            if (bytes.empty() || !writeFile(dir + name, bytes)) {
                std::fprintf(stderr, "imgtool: cannot write %s%s\n", dir.c_str(), name);
                return 1;
            }
        }
        return 0;
    }
    if (argc < 4)
        return usage();
    const std::string in = argv[2], out = argv[3];
    eng::PixelFormat format = eng::PixelFormat::RGBA8888;
    int version = 3;
    bool premultiplied = false;
    // Options are parsed without looking at the command, so a bad --format or --pvr value is
    // refused for "wen" and "png" as well.
    for (int i = 4; i < argc; ++i) {
        // An option that needs a value but comes last fails this test and falls through to the
        // usage text. Otherwise ++i steps over the value, so it is not taken for an option itself.
        if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) {
            if (!parseFormat(argv[++i], format))
                return usage();
        } else if (std::strcmp(argv[i], "--pvr") == 0 && i + 1 < argc) {
            // Text that is not a number becomes 0 and is turned away by the range check.
            version = std::atoi(argv[++i]);
            if (version != 2 && version != 3)
                return usage();
        } else if (std::strcmp(argv[i], "--premultiplied") == 0) {
            premultiplied = true;
        } else {
            return usage();
        }
    }
    eng::Image img;
    if (!loadStraight(in, img))
        return 1;
    std::vector<uint8_t> rgba = img.toRGBA8888();
    // Pixels already multiplied must not be multiplied again: at alpha 128 a colour of 200 becomes
    // 100, and a second pass would darken it to 50. The call takes a pixel count, so 432 bytes for
    // 12 by 9 pass as 108.
    if (premultiplied && !img.hasPremultipliedAlpha())
        eng::premultiplyRGBA8888(rgba.data(), rgba.size() / 4);
    std::vector<uint8_t> bytes;
    if (cmd == "pvrccz") {
        bytes = eng::encodeCCZ(eng::encodePVR(rgba.data(), img.width(), img.height(), format, version, premultiplied));
    } else if (cmd == "wen") {
        bytes = eng::encodeWEN(rgba.data(), img.width(), img.height(), premultiplied);
    } else if (cmd == "png") {
        // This encoder reports failure by its result, while the other two branches rely on the
        // check for empty bytes below.
        if (!eng::encodePNG(rgba.data(), img.width(), img.height(), size_t(img.width()) * 4, bytes))
            return 1;
    } else {
        // An unknown command with enough arguments gets this far only after its input has loaded;
        // an unreadable input exits with 1 first.
        return usage();
    }
    // The output is opened only once there are bytes to write, so a failed conversion leaves an
    // existing file as it was. The input has been read in full by then, so both paths may name the
    // same file.
    if (bytes.empty() || !writeFile(out, bytes)) {
        std::fprintf(stderr, "imgtool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
