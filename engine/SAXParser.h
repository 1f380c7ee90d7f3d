#pragma once
// Event-driven XML reading on expat. The delegate hears element starts (with
// the attributes as a null-terminated name/value array), element ends and
// text runs, in document order; the context argument is the parser.
//
// Documents may be in UTF-8 or GB2312 (also GBK, a superset), as their XML
// declaration says; a document without an encoding declaration is UTF-8.
// Names and texts reach the delegate in UTF-8. A malformed document stops
// the parse with false and a console line naming the file, line and error.

#include <cstddef>
#include <string>

namespace eng {

class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

class SAXParser {
public:
    // Accepts the encodings above ("UTF-8", "gb2312", "gbk", any case); false
    // for any other. The parser reads every supported encoding either way.
    bool init(const char* encoding);
    void setDelegator(SAXDelegator* delegator) { m_delegator = delegator; }

    // Reads the file through FileUtils and parses it.
    bool parse(const char* path);
    bool parse(const char* data, std::size_t length);

    // The failure of the last parse (empty after a success).
    const std::string& lastError() const { return m_lastError; }

    static bool isSupportedEncoding(const char* encoding);

private:
    bool parseBuffer(const char* data, std::size_t length, const char* what);

    SAXDelegator* m_delegator = nullptr;
    std::string m_encoding = "UTF-8";
    std::string m_lastError;
};

}  // namespace eng
