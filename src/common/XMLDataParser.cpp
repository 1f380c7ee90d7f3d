#include "common/XMLDataParser.h"

#include <expat.h>

#include "common/DataFile.h"

namespace {

// Reports elements and text of the document to the parser's delegate
// operations; false on a parse error.
// TODO: the engine's SAX parser takes this place once it is available.
bool saxParse(CXMLDataParser* delegate, const char* data, size_t size) {
    XML_Parser p = XML_ParserCreate("UTF-8");
    if (!p) return false;
    XML_SetUserData(p, delegate);
    XML_SetElementHandler(
        p,
        [](void* ud, const XML_Char* name, const XML_Char** atts) {
            static_cast<CXMLDataParser*>(ud)->startElement(ud, name, atts);
        },
        [](void* ud, const XML_Char* name) { static_cast<CXMLDataParser*>(ud)->endElement(ud, name); });
    XML_SetCharacterDataHandler(p, [](void* ud, const XML_Char* s, int len) {
        static_cast<CXMLDataParser*>(ud)->textHandler(ud, s, len);
    });
    bool ok = true;
    // Fed in pieces so that a length beyond int is never passed.
    const size_t kChunk = 1 << 20;
    size_t off = 0;
    do {
        size_t n = size - off < kChunk ? size - off : kChunk;
        bool last = off + n == size;
        if (XML_Parse(p, data + off, static_cast<int>(n), last) == XML_STATUS_ERROR) {
            ok = false;
            break;
        }
        off += n;
    } while (off < size);
    XML_ParserFree(p);
    return ok;
}

}  // namespace

XMLData* XMLData::findChild(const std::string& childName) {
    auto it = children.find(childName);
    return it == children.end() ? nullptr : it->second.get();
}

std::string XMLData::keyValue(const std::string& childName) {
    XMLData* c = findChild(childName);
    return c ? c->text : std::string();
}

XMLData* CXMLDataParser::initWithTMXFile(const char* path) {
    if (!path) return nullptr;
    std::string bytes;
    if (!datafile::ReadAll(path, bytes)) return nullptr;
    return initWithXMLData(bytes.data(), bytes.size());
}

XMLData* CXMLDataParser::initWithXMLData(const char* data, size_t size) {
    m_current = m_root.get();
    if (!saxParse(this, data, size)) return nullptr;
    return m_root.get();
}

void CXMLDataParser::startElement(void*, const char* name, const char**) {
    auto node = std::make_unique<XMLData>(name ? name : "", m_current);
    XMLData* raw = node.get();
    if (m_current) {
        // A later sibling of the same name takes the earlier one's place;
        // the earlier subtree is released with it.
        m_current->children[raw->name] = std::move(node);
    } else if (!m_root) {
        m_root = std::move(node);
    } else {
        // A second top element (only after a finished document): below the
        // root, as the next element of an existing tree would be.
        m_root->children[raw->name] = std::move(node);
    }
    m_current = raw;
}

void CXMLDataParser::endElement(void*, const char*) {
    if (m_current) m_current = m_current->parent;
}

void CXMLDataParser::textHandler(void*, const char* text, int length) {
    if (m_current && text && length > 0) m_current->text.append(text, static_cast<size_t>(length));
}
