/*
 * Checks the parser that turns XML into a tree of named nodes with text. Most cases feed it whole
 * documents from memory or from files under a fresh root; the last one calls the element and text
 * handlers directly, in the order a parser would. The tree belongs to the parser object and grows
 * as handlers run, which explains both the partial tree after an error and the joining of a second
 * document to the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableTestUtil.h"
#include "common/util/XMLDataParser.h"

using namespace tabletest;

namespace {
XMLData* Parse(CXMLDataParser& p, const std::string& xml) { return p.initWithXMLData(xml.data(), xml.size()); }
}  // namespace

TEST(XMLTree, ChildrenTextsAndAttributes)
{
    CXMLDataParser p;
    XMLData* root = Parse(p, "<setup kind=\"x\"><price cur=\"g\">12</price><empty/>"
                             "<item>a</item><item>b &amp; c</item><deep><inner>z</inner></deep></setup>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "setup");
    EXPECT_EQ(root->parent, nullptr);
    ASSERT_NE(root->findChild("price"), nullptr);
    EXPECT_EQ(root->findChild("price")->parent, root);
    EXPECT_EQ(root->keyValue("price"), "12");
    // An empty element and a missing one both read as an empty text; only findChild tells them
    // apart.
    EXPECT_EQ(root->keyValue("empty"), "");
    EXPECT_NE(root->findChild("empty"), nullptr);
    EXPECT_EQ(root->keyValue("missing"), "");
    EXPECT_EQ(root->findChild("missing"), nullptr);
    EXPECT_EQ(root->keyValue("item"), "b & c");  // the later sibling, text runs joined
    EXPECT_EQ(root->findChild("deep")->keyValue("inner"), "z");
    EXPECT_EQ(root->findChild("kind"), nullptr);  // attributes are not kept
    EXPECT_EQ(root->findChild("price")->children.size(), 0u);
    // Five elements stand below the root but four are counted: children are told apart by name, so
    // the second item takes the place of the first.
    EXPECT_EQ(root->children.size(), 4u);
}

TEST(XMLTree, FilesAndErrors)
{
    std::string dir = FreshRoot();
    writeFile(dir + "/Data/Config/set.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b>第一</b></a>");
    CXMLDataParser p;
    XMLData* root = p.initWithTMXFile("Data/Config/set.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->keyValue("b"), "第一");

    // The bytes are the two characters in GB2312. The reader has to follow the encoding named in
    // the declaration, since the tree's text is compared as UTF-8.
    writeFile(dir + "/gb.xml", "<?xml version=\"1.0\" encoding=\"gb2312\"?><a><b>\xC4\xE3\xBA\xC3</b></a>");
    // A new parser for each document, because one that already has a root would hang the next
    // document below it.
    CXMLDataParser gb;
    ASSERT_NE(gb.initWithTMXFile("gb.xml"), nullptr);
    EXPECT_EQ(gb.root()->keyValue("b"), "你好");

    CXMLDataParser missing;
    EXPECT_EQ(missing.initWithTMXFile("Data/Config/none.xml"), nullptr);
    EXPECT_EQ(missing.initWithTMXFile(nullptr), nullptr);

    CXMLDataParser broken;
    // The nodes are made as the tags arrive, so b and its text exist before the wrong end tag is
    // met. A null result therefore does not mean that root() is null.
    EXPECT_EQ(Parse(broken, "<a><b>x</a>"), nullptr);
    ASSERT_NE(broken.root(), nullptr);  // the partial tree stays with the parser
    EXPECT_EQ(broken.root()->keyValue("b"), "x");
}

TEST(XMLTree, SecondFileGoesBelowTheFirstRoot)
{
    CXMLDataParser p;
    XMLData* first = Parse(p, "<a><x>1</x></a>");
    ASSERT_NE(first, nullptr);
    XMLData* second = Parse(p, "<b><y>2</y></b>");
    // The result is the root of the whole tree, not the element just parsed; b has to be looked up
    // as a child.
    EXPECT_EQ(second, first);
    ASSERT_NE(first->findChild("b"), nullptr);
    EXPECT_EQ(first->findChild("b")->keyValue("y"), "2");
    EXPECT_EQ(first->keyValue("x"), "1");
}

TEST(XMLTree, DelegateOperationsBuildTheTree)
{
    CXMLDataParser p;
    p.textHandler(nullptr, "ignored", 7);  // no node yet
    p.startElement(nullptr, "r", nullptr);
    // The length decides, not the terminating zero: one character of "ab" and two of "cd" give
    // "acd".
    p.textHandler(nullptr, "ab", 1);
    p.textHandler(nullptr, "cd", 2);
    p.startElement(nullptr, "c", nullptr);
    p.endElement(nullptr, "c");
    p.endElement(nullptr, "r");
    p.endElement(nullptr, "r");  // an extra end does no harm
    ASSERT_NE(p.root(), nullptr);
    EXPECT_EQ(p.root()->text, "acd");
    EXPECT_NE(p.root()->findChild("c"), nullptr);
}
