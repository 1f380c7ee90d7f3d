// A small XML reader: elements become a tree of named nodes with their text;
// attributes are not kept.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/SAXParser.h"

class XMLData {
public:
    explicit XMLData(const std::string& name = std::string(), XMLData* parent = nullptr) : name(name), parent(parent) {}
    XMLData(const XMLData&) = delete;
    XMLData& operator=(const XMLData&) = delete;

    // The child of that element name (the last such sibling), or null.
    XMLData* findChild(const std::string& childName);
    // The text of that child, or "" when there is none.
    std::string keyValue(const std::string& childName);

    std::string name;
    std::string text;  // every text run of the element, in order
    std::map<std::string, std::unique_ptr<XMLData>> children;
    XMLData* parent;
};

// Builds an XMLData tree from the SAX reports of one file and owns it.
class CXMLDataParser : public eng::Ref, public eng::SAXDelegator {
public:
    CXMLDataParser() = default;
    ~CXMLDataParser() override = default;

    // Parses the file and returns the root, or null when it cannot be read
    // or parsed. The tree stays owned by the parser.
    XMLData* initWithTMXFile(const char* path);
    // The same for the bytes of a document.
    XMLData* initWithXMLData(const char* data, size_t size);

    // SAX delegate operations.
    void startElement(void* context, const char* name, const char** attributes) override;
    void endElement(void* context, const char* name) override;
    void textHandler(void* context, const char* text, int length) override;

    XMLData* root() const { return m_root.get(); }

private:
    bool prepare(eng::SAXParser& parser);

    std::unique_ptr<XMLData> m_root;
    XMLData* m_current = nullptr;
};
