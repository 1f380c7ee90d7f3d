// The XML tree reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/util/XMLDataParser.h"

namespace {
// Feeds two halves of the input to one parser, then walks the tree from its root, trapping if
// looking up a child by name gives another node.
size_t walk(XMLData* n, int depth)
{
    size_t sink = n->name.size() + n->text.size();
    // Bounds the recursion: a node at depth 65 still adds its own sizes, but its children are not
    // visited.
    if (depth > 64)
        return sink;
    for (auto& [name, child] : n->children) {
        sink += n->keyValue(name).size();
        if (n->findChild(name) != child.get())
            __builtin_trap();
        sink += walk(child.get(), depth + 1);
    }
    return sink;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXMLDataParser p;
    // An odd byte goes to the second document: 7 bytes split into 3 and 4.
    size_t half = size / 2;
    // Two documents on one parser: the second goes below the first root.
    p.initWithXMLData(reinterpret_cast<const char*>(data), half);
    p.initWithXMLData(reinterpret_cast<const char*>(data) + half, size - half);
    size_t sink = p.root() ? walk(p.root(), 0) : 0;
    asm volatile("" : : "g"(sink) : "memory");
    return 0;
}
