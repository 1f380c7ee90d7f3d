// Fuzzes the SAX wrapper: any bytes, parsed with a delegate that looks at
// every name, attribute and text it is given.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Console.h"
#include "engine/SAXParser.h"

namespace {
// Reads every byte handed to the callbacks, so a bad pointer or length can fault here; the entry
// point sets one on a parser and feeds it the input.
struct Delegate : eng::SAXDelegator {
    size_t seen = 0;
    void startElement(void*, const char* name, const char** atts) override
    {
        seen += std::strlen(name);
        // Names and values alternate up to a null name: atts[0] is a name, atts[1] its value.
        for (int i = 0; atts && atts[i]; i += 2)
            seen += std::strlen(atts[i]) + std::strlen(atts[i + 1]);
    }
    void endElement(void*, const char* name) override { seen += std::strlen(name); }
    void textHandler(void*, const char* s, int len) override
    {
        // Bounded by len, not by a terminator.
        for (int i = 0; i < len; ++i)
            seen += static_cast<unsigned char>(s[i]) & 1;
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        eng::Console::setSink([](eng::Console::Channel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    eng::SAXParser parser;
    parser.init("UTF-8");
    // A second init on the same parser, before the delegate is set.
    parser.init("gb2312");
    Delegate d;
    parser.setDelegator(&d);
    parser.parse(reinterpret_cast<const char*>(data), size);
    return 0;
}
