#pragma once
// One XML document, read and written as UTF-8 files, with simple operations on its nodes:
// find a node by path, read and write texts, names and attributes, walk the tree and build it.
//
// Every operation but node creation swallows errors and answers a neutral value (0, "", a null
// node, no change). Copies of a wrapper share one document: a load through one is seen by all.
// Document type declarations are skipped when a file is read: no DTD and no external entity is
// ever loaded, and an entity reference other than the five predefined ones and character
// references stays in the text as written.

#include "VdUtXMLNode.h"
#include "VdUtilitiesExport.h"

#include "mfc/CString.h"

#include <memory>

class CStringArray;

class VD_UTILITIES_API VdUtXMLDocument
{
public:
    // An empty document.
    VdUtXMLDocument();
    ~VdUtXMLDocument();
    VdUtXMLDocument(const VdUtXMLDocument&) = default;
    VdUtXMLDocument& operator=(const VdUtXMLDocument&) = default;

    // Replaces the document with the file's (UTF-8 or UTF-16 with a byte order mark; bytes that
    // are not UTF-8 are read as Windows-1251). 1 when it is a well-formed document with one
    // document element; otherwise 0, the document is left empty and getLastError tells why.
    // Handles of the document read before stay valid (on the old tree).
    int load(const CString& path);
    // Writes the document as UTF-8, indented with tabs. The file is replaced as a whole: on
    // failure (0, see getLastError) the old file is untouched.
    int save(const CString& path);
    // Why the last load or save failed; "" after a success.
    CString getLastError() const;

    // The document element; null when there is none.
    VdUtXMLNode getRootNode() const;
    // The first node that the path expression selects: "/" + path from the document when
    // parent is null, "./" + path from the parent otherwise; null when none or the path is
    // invalid.
    VdUtXMLNode getNode(const CString& path, VdUtXMLNode parent) const;
    // An element's text (the texts inside it, in document order), an attribute's value or a
    // text node's text; "" for a null node.
    CString getNodeText(VdUtXMLNode node) const;
    // For an element, its content becomes this one text; for an attribute or a text node, its
    // value. A null node changes nothing.
    void setNodeText(VdUtXMLNode node, const CString& text);
    // The element's or attribute's name; "#text", "#cdata-section", "#comment", "#document" for
    // the other kinds; "" for a null node.
    CString getNodeName(VdUtXMLNode node) const;
    // Appends the names of the node's children in document order; 1, or 0 for a null node.
    int getChildNodes(VdUtXMLNode node, CStringArray& names) const;
    // The value of the element's attribute; "" when absent or for anything but an element.
    CString getNodeAttribute(VdUtXMLNode node, const CString& name) const;
    // Appends the names of the element's attributes in document order.
    void getAttributeNames(VdUtXMLNode node, CStringArray& names) const;
    // The parsed document, for direct use of the parser (pugixml).
    std::shared_ptr<pugi::xml_document> getXmlDoc() const;

    // A null node means the document: its first and last child. Attributes have no children,
    // siblings or parent here; the document has no sibling or parent.
    VdUtXMLNode getFirstChildNode(VdUtXMLNode node) const;
    VdUtXMLNode getLastChildNode(VdUtXMLNode node) const;
    VdUtXMLNode getNextSibling(VdUtXMLNode node) const;
    VdUtXMLNode getPrevSibling(VdUtXMLNode node) const;
    VdUtXMLNode getParentNode(VdUtXMLNode node) const;

    // A new element of that name attached nowhere (it can take children and attributes).
    // Throws std::invalid_argument when the name is not an XML name.
    VdUtXMLNode createNode(const CString& name) const;
    // A new element of that name appended as the last child of the parent, or of the document
    // when parent is null (it becomes the document element). Throws std::invalid_argument for
    // a name that is not an XML name, std::logic_error when the parent cannot hold an element
    // (an attribute, a text, or a document that has its document element already).
    VdUtXMLNode createNode(const CString& name, VdUtXMLNode parent) const;
    // Gives the element the attribute (one of the same name is replaced). Anything but an
    // element, or a name that is not an XML name, changes nothing.
    void setNodeAttribute(VdUtXMLNode element, const CString& name, const CString& value) const;

private:
    // What copies of a wrapper share: the document, replaced as a whole by load.
    struct Shared;
    std::shared_ptr<Shared> m_shared;

    // A handle of the current document's node; null for a null node, and for the document node
    // of any other tree (that of an unattached element or of a document replaced by load).
    VdUtXMLNode handleOf(const std::shared_ptr<pugi::xml_document>& document, pugi::xml_node_struct* node,
                         pugi::xml_attribute_struct* attribute = nullptr) const;
};
