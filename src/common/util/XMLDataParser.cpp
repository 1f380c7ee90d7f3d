#include "common/util/XMLDataParser.h"

#include "engine/SAXParser.h"

XMLData* XMLData::findChild(const std::string& childName)
{
    auto it = children.find(childName);
    return it == children.end() ? nullptr : it->second.get();
}

std::string XMLData::keyValue(const std::string& childName)
{
    XMLData* c = findChild(childName);
    return c ? c->text : std::string();
}

bool CXMLDataParser::prepare(eng::SAXParser& parser)
{
    if (!parser.init("UTF-8") || !parser.init("gb2312"))
        return false;
    m_current = m_root.get();
    parser.setDelegator(this);
    return true;
}

XMLData* CXMLDataParser::initWithTMXFile(const char* path)
{
    eng::SAXParser parser;
    if (!path || !prepare(parser) || !parser.parse(path))
        return nullptr;
    return m_root.get();
}

XMLData* CXMLDataParser::initWithXMLData(const char* data, size_t size)
{
    eng::SAXParser parser;
    if (!prepare(parser) || !parser.parse(data, size))
        return nullptr;
    return m_root.get();
}

void CXMLDataParser::startElement(void*, const char* name, const char**)
{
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

void CXMLDataParser::endElement(void*, const char*)
{
    if (m_current)
        m_current = m_current->parent;
}

void CXMLDataParser::textHandler(void*, const char* text, int length)
{
    if (m_current && text && length > 0)
        m_current->text.append(text, static_cast<size_t>(length));
}
