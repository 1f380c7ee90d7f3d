// protodump: prints a captured byte stream of protocol frames, one line per message.
//   protodump FILE     (or - for standard input)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/protodump/StreamDump.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE|-\n", argv[0]);
        return 2;
    }
    std::string bytes;
    if (std::string(argv[1]) == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "protodump: cannot read %s\n", argv[1]);
            return 1;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string& line : protodump::DumpStream(bytes.data(), bytes.size()))
        std::cout << line << '\n';
    return 0;
}
