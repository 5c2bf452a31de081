/*
 * Normalises handles as they are made: without a node, the document and the attribute are dropped
 * too, so null handles compare equal and none of them keeps a tree alive.
 */
#include "VdUtXMLNode.h"

#include <utility>

VdUtXMLNode::VdUtXMLNode() = default;

VdUtXMLNode::VdUtXMLNode(std::nullptr_t) {}

VdUtXMLNode::VdUtXMLNode(std::shared_ptr<pugi::xml_document> document, pugi::xml_node_struct* node,
                         pugi::xml_attribute_struct* attribute)
    : m_document(node != nullptr ? std::move(document) : nullptr),
      m_node(node),
      m_attribute(node != nullptr ? attribute : nullptr)
{
}

bool VdUtXMLNode::isNull() const
{
    return m_node == nullptr;
}

bool VdUtXMLNode::operator==(const VdUtXMLNode& other) const
{
    return m_node == other.m_node && m_attribute == other.m_attribute;
}
