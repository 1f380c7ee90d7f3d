/*
 * Feeds a document to expat and passes its events on to the delegator. Both parse overloads end in
 * parseBuffer, which makes a fresh expat parser for each document and points it at a stack Context
 * through which the static callbacks reach the delegator. Expat asks unknownEncoding about
 * encodings it does not know; GBK names are answered with a byte map and convertGbk, which looks
 * up a table built once per process.
 */
#include "engine/SAXParser.h"

#include <expat.h>
#include <iconv.h>
#include <strings.h>

#include <climits>
#include <mutex>
#include <vector>

#include "engine/Console.h"
#include "engine/FileUtils.h"

namespace eng {

namespace {

// GBK (a superset of GB2312) double-byte table: lead 0x81..0xFE, trail
// 0x40..0xFE, built once through iconv. 0 marks an invalid pair.
constexpr int kLeadFirst = 0x81, kLeadLast = 0xFE, kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr int kTrailCount = kTrailLast - kTrailFirst + 1;

// Each slot holds the code point of one byte pair. For B0 A1 the index is (0xB0 - 0x81) * 191 +
// (0xA1 - 0x40) = 47 * 191 + 97 = 9074, and iconv's bytes 4A 55 00 00 make 0x554A. Without a
// converter the table stays all zero, so only the ASCII part of such documents can be read.
const std::vector<unsigned>& gbkTable()
{
    static std::vector<unsigned> table;
    static std::once_flag once;
    std::call_once(once, [] {
        table.assign((kLeadLast - kLeadFirst + 1) * kTrailCount, 0);
        iconv_t cd = iconv_open("UTF-32LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            Console::log("SAXParser: no GBK converter; GB2312 documents cannot be read");
            return;
        }
        for (int lead = kLeadFirst; lead <= kLeadLast; ++lead) {
            for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char outBytes[8] = {};
                char* inPtr = in;
                char* outPtr = reinterpret_cast<char*>(outBytes);
                size_t inLeft = 2, outLeft = sizeof outBytes;
                // Puts the converter back to its initial state, so a failed pair cannot affect the
                // next one.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
                    sizeof outBytes - outLeft != 4)
                    continue;
                const unsigned cp =
                    outBytes[0] | (outBytes[1] << 8) | (outBytes[2] << 16) | (static_cast<unsigned>(outBytes[3]) << 24);
                table[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)] = cp;
            }
        }
        iconv_close(cd);
    });
    return table;
}

// Returns the code point, or -1, which expat treats as malformed input. The range check keeps the
// index inside the table.
int XMLCALL convertGbk(void*, const char* s)
{
    const int lead = static_cast<unsigned char>(s[0]);
    const int trail = static_cast<unsigned char>(s[1]);
    if (lead < kLeadFirst || lead > kLeadLast || trail < kTrailFirst || trail > kTrailLast)
        return -1;
    const unsigned cp = gbkTable()[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
    return cp ? static_cast<int>(cp) : -1;
}

bool isGbkName(const char* name)
{
    return name && (strcasecmp(name, "gb2312") == 0 || strcasecmp(name, "gbk") == 0 || strcasecmp(name, "cp936") == 0 ||
                    strcasecmp(name, "euc-cn") == 0);
}

int XMLCALL unknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    if (!isGbkName(name))
        return XML_STATUS_ERROR;
    gbkTable();
    // Expat reads a map value of 0 or more as the character itself, -2 as the first byte of a
    // two-byte sequence and -1 as an invalid byte, so 0x80 and 0xFF are refused.
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80)
            info->map[b] = b;
        else if (b >= kLeadFirst && b <= kLeadLast)
            info->map[b] = -2;
        else
            info->map[b] = -1;
    }
    info->data = nullptr;
    info->convert = convertGbk;
    info->release = nullptr;
    return XML_STATUS_OK;
}

struct Context {
    SAXDelegator* delegator;
    SAXParser* parser;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** atts)
{
    auto* c = static_cast<Context*>(data);
    if (c->delegator)
        c->delegator->startElement(c->parser, name, atts);
}

void XMLCALL onEnd(void* data, const XML_Char* name)
{
    auto* c = static_cast<Context*>(data);
    if (c->delegator)
        c->delegator->endElement(c->parser, name);
}

// The text is not null-terminated, only len bytes count, and expat may split one run over several
// calls.
void XMLCALL onText(void* data, const XML_Char* s, int len)
{
    auto* c = static_cast<Context*>(data);
    if (c->delegator)
        c->delegator->textHandler(c->parser, s, len);
}

}  // namespace

bool SAXParser::isSupportedEncoding(const char* encoding)
{
    return encoding && (strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "UTF8") == 0 || isGbkName(encoding));
}

bool SAXParser::init(const char* encoding)
{
    if (!isSupportedEncoding(encoding)) {
        Console::log("SAXParser: unsupported encoding %s", encoding ? encoding : "(null)");
        return false;
    }
    m_encoding = encoding;
    return true;
}

bool SAXParser::parse(const char* path)
{
    m_lastError.clear();
    if (!path || !*path) {
        m_lastError = "no file name";
        Console::log("SAXParser: no file name");
        return false;
    }
    std::vector<char> data;
    if (!FileUtils::getInstance()->getFileData(path, data)) {
        m_lastError = "cannot read file";
        Console::log("SAXParser: cannot read %s", path);
        return false;
    }
    return parseBuffer(data.data(), data.size(), path);
}

bool SAXParser::parse(const char* data, std::size_t length)
{
    m_lastError.clear();
    return parseBuffer(data ? data : "", data ? length : 0, "(buffer)");
}

bool SAXParser::parseBuffer(const char* data, std::size_t length, const char* what)
{
    // With no encoding given, expat goes by the document's own declaration.
    XML_Parser p = XML_ParserCreate(nullptr);
    if (!p) {
        m_lastError = "out of memory";
        Console::log("SAXParser: cannot create a parser for %s", what);
        return false;
    }
    Context ctx{m_delegator, this};
    XML_SetUserData(p, &ctx);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    XML_SetUnknownEncodingHandler(p, unknownEncoding, nullptr);

    bool ok = true;
    std::size_t done = 0;
    // XML_Parse takes an int length, so large input goes in pieces of at most 1073741823 bytes:
    // 1500000000 bytes go as 1073741823 and then 426258177, the latter with last set. The body
    // runs once even for empty input, so that expat reports the missing root element.
    do {
        const std::size_t chunk = std::min<std::size_t>(length - done, INT_MAX / 2);
        const bool last = done + chunk == length;
        if (XML_Parse(p, data + done, static_cast<int>(chunk), last) == XML_STATUS_ERROR) {
            ok = false;
            break;
        }
        done += chunk;
    } while (done < length);

    if (!ok) {
        // Error code and position belong to the parser, so they are read before it is freed.
        m_lastError = XML_ErrorString(XML_GetErrorCode(p));
        Console::log("SAXParser: %s:%lu:%lu: %s", what, static_cast<unsigned long>(XML_GetCurrentLineNumber(p)),
                     static_cast<unsigned long>(XML_GetCurrentColumnNumber(p)), m_lastError.c_str());
    }
    XML_ParserFree(p);
    return ok;
}

}  // namespace eng
