// The dump tool on a small captured stream: stamped frames, a compressed frame holding two
// frames, a body that does not decode, an unknown id and a record number.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "netsupport/NetTestSupport.h"
#include "protocol/pk_all.h"
#include "support/TestFiles.h"
#include "tools/protodump/StreamDump.h"

namespace {

// Encodes a record and puts a frame head before it. The writer moves the pointer along as it
// writes and is given no end, so the body must first have exactly the size that the matching size
// function reports; always pass the two of the same message.
template <class T>
std::string Frame(int id, int seq, const T& msg, void (*write)(char*&, const T&), std::size_t (*size)(const T&))
{
    std::string body(size(msg), '\0');
    char* out = body.data();
    write(out, msg);
    return netsupport::frame(id, seq, body);
}

std::string CapturedStream()
{
    pk::GS2U_LoadFriend friends;
    pk::FriendInfo f;
    f.list = 1;
    f.playerId = 77;
    f.name = "Wen \xE6\x96\x87";  // UTF-8 stays readable
    f.level = 30;
    f.online = 1;
    // The quotes and the control byte must come out escaped, as \" and \x01, so that a text cannot
    // end its field or break the line.
    f.remark = "say \"hi\"\x01";
    friends.entries.push_back(f);

    pk::ChangeMap map{};
    map.mapDataId = 12;
    map.mapId = 99;
    map.x = 100;
    map.y = -3;

    pk::LS2U_SelGameServerResult sel;
    sel.accountId = 5;
    sel.host = "127.0.0.1";
    sel.port = 7000;
    // Ten characters, of which the dump may show only the count.
    sel.loginKey = "k3y-s3cr3t";

    pk::GS2U_FriendTips tips{};
    tips.list = 1;
    tips.result = -4;

    std::string stream;
    stream += Frame(pk::MSG_GS2U_LoadFriend, 3, friends, pk::WriteGS2U_LoadFriend, pk::SizeOfGS2U_LoadFriend);
    stream += Frame(pk::MSG_LS2U_SelGameServerResult, 4, sel, pk::WriteLS2U_SelGameServerResult,
                    pk::SizeOfLS2U_SelGameServerResult);
    // Both frames are joined before compression, so a single outer frame carries them; the dump
    // indents what it finds inside by two spaces.
    stream += netsupport::compressedFrame(
        Frame(pk::MSG_ChangeMap, 5, map, pk::WriteChangeMap, pk::SizeOfChangeMap) +
        Frame(pk::MSG_GS2U_FriendTips, 6, tips, pk::WriteGS2U_FriendTips, pk::SizeOfGS2U_FriendTips));
    // The count says 5 but only one byte of the first entry follows. The explicit length 3 is
    // needed because the literal holds a zero, where a string built from the bare pointer would
    // end.
    stream += netsupport::frame(pk::MSG_GS2U_LoadFriend, 7, std::string("\x05\x00\x01", 3));  // five entries promised
    stream += netsupport::frame(2000, 8, "\xAB");
    stream += netsupport::frame(201, 9, "");  // FriendInfo's number
    // Kept last and without a body: the test of a cut stream relies on these final six bytes.
    stream += netsupport::frame(pk::MSG_U2GS_FriendBlessQuest, 0, "");
    return stream;
}

// The lines stand in stream order. The 30 inflated bytes are the two inner frames with their
// six-byte heads: 6 + 16 for ChangeMap and 6 + 2 for GS2U_FriendTips. The line with the
// placeholder is never compared whole.
const std::vector<std::string> kExpected = {
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the first two lines are long, each one string
    "GS2U_LoadFriend id=202 seq=3 entries=[{list=1 playerId=77 name=\"Wen \xE6\x96\x87\" sex=0 unused5=0 camp=0 "
    "level=30 vipLevel=0 friendship=0 online=1 remark=\"say \\\"hi\\\"\\x01\" unused12=\"\"}]",
    "LS2U_SelGameServerResult id=504 seq=4 accountId=5 host=\"127.0.0.1\" port=7000 loginKey=<secret, 10 bytes> "
    "result=0",
    "compressed frame of <its size> bytes, 30 inflated:",
    "  ChangeMap id=728 seq=5 mapDataId=12 mapId=99 x=100 y=-3",
    "  GS2U_FriendTips id=204 seq=6 list=1 result=-4",
    "GS2U_LoadFriend id=202 seq=7 does not decode (3 bytes: 05 00 01)",
    "unknown id=2000 seq=8 (1 bytes: AB)",
    "FriendInfo id=201 seq=9 is a record number, never a message (0 bytes)",
    "U2GS_FriendBlessQuest id=217 seq=0",
};

TEST(ProtoDump, CapturedStreamGivesOneLinePerMessage)
{
    const std::string stream = CapturedStream();
    std::vector<std::string> lines = protodump::DumpStream(stream.data(), stream.size());
    // The compressed size depends on zlib's output; compare that line by its shape.
    ASSERT_EQ(lines.size(), kExpected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the text. The comparison then starts at the first comma, behind the
        // size that varies.
        if (kExpected[i].rfind("compressed frame", 0) == 0)
            EXPECT_EQ(lines[i].substr(lines[i].find(',')), ", 30 inflated:");
        else
            EXPECT_EQ(lines[i], kExpected[i]);
    }
    // Looks through the whole dump, not just the login line, since the key could also leak through
    // a hex listing's neighbour or another message's text.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("k3y"), std::string::npos) << "a login key was printed";
}

TEST(ProtoDump, BrokenStreamsEndWithALineSayingWhy)
{
    const std::string stream = CapturedStream();
    // Dropping 3 bytes leaves 06 00 00 of the last frame, too few even for its four-byte length.
    std::vector<std::string> cut = protodump::DumpStream(stream.data(), stream.size() - 3);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.back(), "incomplete frame at the end (3 bytes: 06 00 00)");

    // The frame's true length is 6; a stated 2 is less than the head itself, so the dump cannot
    // step on to a next frame.
    const std::string tiny = netsupport::frame(1, 0, "").replace(0, 1, "\x02");
    EXPECT_EQ(protodump::DumpStream(tiny.data(), tiny.size()).back(), "bad frame length 2 at byte 0");

    // The top bit of the length marks a compressed frame; the rest stays the size, 6 + 8 = 14. The
    // text is no zlib data, and zlib's -3 is its data error.
    std::string garbage = netsupport::frame(0, 0, "not zlib");
    const std::uint32_t length = static_cast<std::uint32_t>(garbage.size()) | 0x80000000u;
    std::memcpy(garbage.data(), &length, 4);
    EXPECT_EQ(protodump::DumpStream(garbage.data(), garbage.size()).back(),
              "compressed frame of 14 bytes does not inflate (zlib -3)");
}

TEST(ProtoDump, CommandLineToolPrintsAFile)
{
    const std::string path = testsupport::testPath("capture.bin");
    testsupport::writeFile(path, CapturedStream());
    // Runs the built program through the shell, so it must exist under the binary directory before
    // this test starts. The quotes keep a path with spaces in one piece.
    const std::string command = std::string(QV_BINARY_DIR) + "/bin/protodump '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until the tool closes its output. Closing the pipe earlier could cut the tool off in
    // the middle of writing and spoil the exit status checked below.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    // The extra character is the newline, which shows that the first line ends where it should.
    EXPECT_EQ(output.substr(0, kExpected[0].size() + 1), kExpected[0] + "\n");
    EXPECT_NE(output.find("\n  ChangeMap id=728 seq=5 "), std::string::npos);
}

}  // namespace
