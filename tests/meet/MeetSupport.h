// What the tests of players who meet read back: the test server's event lines
// (tools/testserver/README.md) and the files the hosts leave in their folders.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "netsupport/PlayServer.h"
#include "support/TestFiles.h"

namespace meet {

// The server's lines (its events) up to now: what it has written meanwhile is read first.
inline std::vector<std::string> serverLines(netsupport::PlayServer& server)
{
    std::string line;
    while (server.process.readLine(line, 200)) {
    }
    return server.process.lines();
}

// The lines holding both texts, in order.
inline std::vector<std::string> linesWith(netsupport::PlayServer& server, const std::string& a,
                                          const std::string& b = "")
{
    std::vector<std::string> out;
    for (const std::string& l : serverLines(server))
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos)
            out.push_back(l);
    return out;
}

// Whether a line holds both texts.
inline bool serverSaw(netsupport::PlayServer& server, const std::string& a, const std::string& b = "")
{
    return !linesWith(server, a, b).empty();
}

// Whether one of the lines holds the text.
inline bool anyHolds(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// The lines holding any of the words, each cut to `width` and ended by a newline: what
// explains a failure.
inline std::string linesWithAny(netsupport::PlayServer& server, std::initializer_list<const char*> words,
                                size_t width = std::string::npos)
{
    std::string out;
    for (const std::string& l : serverLines(server)) {
        for (const char* word : words) {
            if (l.find(word) != std::string::npos) {
                out += l.substr(0, width) + "\n";
                break;
            }
        }
    }
    return out;
}

// The game connection ("N" of "send game N ...") whose hero is named so; "" while there is none.
inline std::string connectionOf(netsupport::PlayServer& server, const std::string& name)
{
    for (const std::string& l : serverLines(server)) {
        if (l.rfind("send game ", 0) == 0 && l.find(" PlayerBaseInfo ") != std::string::npos &&
            l.find("name=\"" + name + "\"") != std::string::npos)
            return l.substr(10, l.find(' ', 10) - 10);
    }
    return "";
}

// Waits (reading the server's lines on) until `count` lines hold both texts; false when
// they do not come in about three minutes.
inline bool waitForLines(netsupport::PlayServer& server, const std::string& a, const std::string& b = "",
                         size_t count = 1)
{
    for (int i = 0; i < 900; ++i)
        if (linesWith(server, a, b).size() >= count)
            return true;
    return false;
}

// Waits until the hero named so is in the world; its game connection, or "" when it
// does not come.
inline std::string waitForConnection(netsupport::PlayServer& server, const std::string& name)
{
    std::string conn;
    for (int i = 0; i < 600 && conn.empty(); ++i)
        conn = connectionOf(server, name);
    return conn;
}

// Whether a file of a host's SD card (its log among them) holds the text.
inline bool sdcardHolds(const std::string& dir, const std::string& text)
{
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir + "/sdcard", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file() && testsupport::readFile(it->path().string()).find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The files under a folder whose name is `name`, anywhere below it.
inline std::vector<std::string> filesNamed(const std::string& under, const std::string& name)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(under, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().filename() == name)
            out.push_back(it->path().string());
    return out;
}

}  // namespace meet
