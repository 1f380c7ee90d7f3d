/*
 * Tests an XML parser that turns a document into start, end and text events for a delegate.
 * Recorder writes those events down as lines of text, so a whole document can be compared with one
 * expected list. Text and attributes reach the delegate in UTF-8 whatever encoding the document
 * declares. Failures show in three ways: a false result, lastError and a line in the log.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>

#include "EngineTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/SAXParser.h"
#include "support/TestFiles.h"

namespace {

using eng::SAXParser;
using enginetest::ConsoleCapture;

// Writes every event as one line.
struct Recorder : eng::SAXDelegator {
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        contextSeen = ctx;
        std::string e = std::string("start ") + name;
        // The attributes come as one flat list of names and values in turn, ended by a null
        // pointer, hence the step of two. A null list counts as no attributes.
        for (int i = 0; atts && atts[i]; i += 2)
            e += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(e);
    }
    void endElement(void*, const char* name) override { events.push_back(std::string("end ") + name); }
    // The text is not taken to end in a zero byte, so len sets its length. Searching backwards
    // from position 0 can only match at the start, which makes rfind a prefix test.
    void textHandler(void*, const char* s, int len) override
    {
        // Join adjacent text runs so tests do not depend on how expat splits them.
        if (!events.empty() && events.back().rfind("text ", 0) == 0)
            events.back().append(s, len);
        else
            events.push_back("text " + std::string(s, len));
    }
    std::vector<std::string> events;
    void* contextSeen = nullptr;
};

// Converts UTF-8 text to GB2312 bytes for building test documents. Characters outside that set
// would stop the conversion early.
std::string toGbk(const std::string& utf8)
{
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    size_t inLeft = utf8.size(), outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // Cuts off the unused part of the buffer. Two CJK characters and " ok" are 9 bytes in UTF-8,
    // so the buffer has 18; the result takes 2 + 2 + 3 = 7, and outLeft is 11.
    out.resize(out.size() - outLeft);
    return out;
}

TEST(SAXParser, EventsInDocumentOrderWithAttributes)
{
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<ClientSetup><LoginPort>7001</LoginPort><Item id=\"3\" name=\"a&amp;b\"/>"
                            "<OldUser>x &lt;y&gt; z</OldUser></ClientSetup>";
    SAXParser parser;
    ASSERT_TRUE(parser.init("UTF-8"));
    Recorder rec;
    parser.setDelegator(&rec);
    ASSERT_TRUE(parser.parse(doc.data(), doc.size()));
    // Entities arrive decoded, and the empty Item element still gives both a start and an end.
    // Text around an entity may come in pieces, which Recorder joins.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"start ClientSetup", "start LoginPort", "text 7001", "end LoginPort",
                                        "start Item id=3 name=a&b", "end Item", "start OldUser", "text x <y> z",
                                        "end OldUser", "end ClientSetup"}));
    EXPECT_EQ(rec.contextSeen, &parser);
}

TEST(SAXParser, Gb2312DocumentsReachTheDelegateInUtf8)
{
    const std::string utf8Text = "\xe4\xb8\xad\xe6\x96\x87 ok";  // two CJK characters
    const std::string doc =
        "<?xml version=\"1.0\" encoding=\"gb2312\"?><r n=\"" + toGbk("\xe5\x90\x8d") + "\">" + toGbk(utf8Text) + "</r>";
    // This byte does not occur in the UTF-8 source text, so finding it proves the conversion took
    // place and the parser has something to convert.
    ASSERT_NE(doc.find('\xd6'), std::string::npos);  // really GB2312 bytes
    SAXParser parser;
    EXPECT_TRUE(parser.init("UTF-8"));
    EXPECT_TRUE(parser.init("gb2312"));
    Recorder rec;
    parser.setDelegator(&rec);
    ASSERT_TRUE(parser.parse(doc.data(), doc.size())) << parser.lastError();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start r n=\xe5\x90\x8d", "text " + utf8Text, "end r"}));
}

TEST(SAXParser, MalformedDocumentsFailWithALogLine)
{
    // Covers empty input, unclosed and mismatched tags, a repeated attribute, plain text, bytes
    // that are invalid UTF-8, an unsupported encoding and a two-byte character cut off after its
    // first byte.
    const char* docs[] = {"",
                          "<a>",
                          "<a></b>",
                          "<a x='1' x='2'/>",
                          "not xml",
                          "<a>\xff\xfe</a>",
                          "<?xml version=\"1.0\" encoding=\"koi8-r\"?><a/>",
                          "<?xml version=\"1.0\" encoding=\"gb2312\"?><a>\xa1</a>"};
    // One parser takes all the documents in turn, so a failure must leave it able to start on the
    // next.
    SAXParser parser;
    Recorder rec;
    parser.setDelegator(&rec);
    for (const char* d : docs) {
        // Created anew for each document, so a message from an earlier one cannot satisfy the
        // check.
        ConsoleCapture console;
        EXPECT_FALSE(parser.parse(d, std::strlen(d))) << d;
        EXPECT_FALSE(parser.lastError().empty());
        EXPECT_TRUE(console.contains("SAXParser: (buffer):")) << d;
    }
}

TEST(SAXParser, ParsesFilesThroughFileUtilsAndReportsMissingOnes)
{
    const std::string dir = testsupport::freshDir();
    testsupport::writeFile(dir + "/ClientSetup.xml", "<ClientSetup><SkipCG>1</SkipCG></ClientSetup>");
    SAXParser parser;
    Recorder rec;
    parser.setDelegator(&rec);
    EXPECT_TRUE(parser.parse((dir + "/ClientSetup.xml").c_str()));
    // Two starts, one text and two ends.
    EXPECT_EQ(rec.events.size(), 5u);
    ConsoleCapture console;
    EXPECT_FALSE(parser.parse((dir + "/missing.xml").c_str()));
    // A null path is refused in the same way as a missing file instead of being read.
    EXPECT_FALSE(parser.parse(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(console.contains("cannot read"));
}

TEST(SAXParser, OnlyKnownEncodingsInitialise)
{
    SAXParser parser;
    ConsoleCapture console;
    // Letter case does not matter: "utf-8" is accepted here and "UTF-8" in the tests above.
    EXPECT_TRUE(parser.init("utf-8"));
    EXPECT_TRUE(parser.init("GB2312"));
    EXPECT_TRUE(parser.init("GBK"));
    EXPECT_FALSE(parser.init("ISO-2022-JP"));
    EXPECT_FALSE(parser.init(nullptr));
    EXPECT_TRUE(console.contains("unsupported encoding"));
}

TEST(SAXParser, WorksWithoutADelegate)
{
    SAXParser parser;
    const std::string doc = "<a><b/>text</a>";
    // With no delegate set the events go nowhere, but the document is still checked and the result
    // is still true.
    EXPECT_TRUE(parser.parse(doc.data(), doc.size()));
}

}  // namespace
