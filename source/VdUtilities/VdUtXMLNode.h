#pragma once
// A handle of one node of a VdUtXMLDocument (an element, a text, an attribute, the document
// itself, ...), passed by value. A handle keeps the parsed document that holds its node alive,
// whatever happens to the VdUtXMLDocument it came from. A default handle (or nullptr) is the
// null handle: no node.

#include "VdUtilitiesExport.h"

#include <cstddef>
#include <memory>

namespace pugi
{
class xml_document;
struct xml_node_struct;
struct xml_attribute_struct;
} // namespace pugi

class VD_UTILITIES_API VdUtXMLNode
{
public:
    VdUtXMLNode();
    VdUtXMLNode(std::nullptr_t);

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    // The same node of the same document.
    bool operator==(const VdUtXMLNode& other) const;
    bool operator!=(const VdUtXMLNode& other) const { return !(*this == other); }

private:
    friend class VdUtXMLDocument;
    VdUtXMLNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node,
                pugi::xml_attribute_struct* attribute);

    std::shared_ptr<pugi::xml_document> m_document;
    // The node; for an attribute, the element that carries it.
    pugi::xml_node_struct* m_node = nullptr;
    // The attribute when the handle is one, else null.
    pugi::xml_attribute_struct* m_attribute = nullptr;
};
