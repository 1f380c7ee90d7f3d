// MD5 message digest (RFC 1321), fed in pieces, read as 16 bytes or as 32
// lower-case hexadecimal characters.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

class MD5_2 {
public:
    MD5_2();
    MD5_2(const void* input, unsigned length);
    explicit MD5_2(const std::string& text);
    // Digests the stream as update(std::ifstream&) does.
    explicit MD5_2(std::ifstream& in);

    void update(const void* input, unsigned length);
    void update(const unsigned char* input, unsigned length);
    void update(const std::string& text);
    // Reads the stream to its end in 1024-byte blocks and closes it; a stream
    // already in a failed state is left as it is and adds nothing.
    void update(std::ifstream& in);

    // The 16 digest bytes of everything fed so far; computed once until the
    // next update.
    const unsigned char* digest();
    std::string toString();
    void reset();

private:
    void final();
    void transform(const unsigned char block[64]);
    static void encode(const uint32_t* input, unsigned char* output, unsigned length);
    static void decode(const unsigned char* input, uint32_t* output, unsigned length);
    static std::string bytesToHexString(const unsigned char* input, unsigned length);

    uint32_t state[4];
    uint32_t count[2];  // bits fed, low word first
    unsigned char buffer[64];
    unsigned char _digest[16];  // valid while finished is set
    bool finished;

    static const unsigned char PADDING[64];
    static const char HEX[16];
};
