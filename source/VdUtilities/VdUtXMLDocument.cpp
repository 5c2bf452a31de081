/*
 * Wraps a pugixml tree behind node handles: loading, saving, XPath lookup, navigation and edits.
 * The tree sits in a shared_ptr inside m_shared, and a handle carries a shared_ptr to its own tree
 * besides the raw node and attribute pointers, so a handle stays usable after load has put another
 * tree in place. An attribute's handle also holds the owning element, which is why methods test
 * m_attribute before they look at the node. Navigation and lookup return through handleOf, which
 * turns a missing node into a null handle. Load and save report failure by 0 and a text for
 * getLastError.
 */
#include "VdUtXMLDocument.h"

#include "mfc/CStringArray.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

// The tree has a shared_ptr of its own, so that load can exchange it while handles go on holding
// the former one.
struct VdUtXMLDocument::Shared
{
    std::shared_ptr<pugi::xml_document> document = std::make_shared<pugi::xml_document>();
    CString lastError;
};

namespace
{
// Files larger than this are refused before anything is read: the tables kept as XML are a few
// kilobytes, and a parsed tree takes several times its file.
constexpr std::uintmax_t kVdUtXmlMaxFileSize = 64u * 1024u * 1024u;
// Documents nested deeper than this are saved without indentation.
constexpr int kVdUtXmlMaxIndentedDepth = 256;

// XML 1.0 (fifth edition) NameStartChar and NameChar.
bool vdUtXmlIsNameStart(wchar_t c)
{
    // Compared as an unsigned code. The last range can match only where wchar_t is wider than 16
    // bits.
    const auto u = static_cast<unsigned long>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || (u >= 0xC0 && u <= 0xD6) ||
           (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0x2FF) || (u >= 0x370 && u <= 0x37D) ||
           (u >= 0x37F && u <= 0x1FFF) || (u >= 0x200C && u <= 0x200D) || (u >= 0x2070 && u <= 0x218F) ||
           (u >= 0x2C00 && u <= 0x2FEF) || (u >= 0x3001 && u <= 0xD7FF) || (u >= 0xF900 && u <= 0xFDCF) ||
           (u >= 0xFDF0 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0xEFFFF);
}

bool vdUtXmlIsName(const CString& name)
{
    // The first character has the stricter rule: "a-1" is a name, "-a" and "1a" are not.
    if (name.IsEmpty() || !vdUtXmlIsNameStart(name[0]))
        return false;
    for (int i = 1; i < name.GetLength(); ++i)
    {
        const wchar_t c = name[i];
        const auto u = static_cast<unsigned long>(c);
        if (!vdUtXmlIsNameStart(c) && c != L'-' && c != L'.' && !(c >= L'0' && c <= L'9') && u != 0xB7 &&
            !(u >= 0x300 && u <= 0x36F) && !(u >= 0x203F && u <= 0x2040))
            return false;
    }
    return true;
}

std::string vdUtXmlUtf8(const CString& text)
{
    return vdhost::wideToUtf8(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

CString vdUtXmlWide(const char* text)
{
    // A null pointer reads as an empty text.
    return CString(vdhost::utf8ToWide(text != nullptr ? text : ""));
}

// Collects what the parser writes.
class VdUtXmlStringWriter : public pugi::xml_writer
{
public:
    // The output so far; the parser may hand it over in several pieces, each appended to the last.
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// True when the bytes start with a UTF-16 or UTF-32 byte order mark, or with '<' written in
// UTF-16 without one: the parser tells those encodings itself.
bool vdUtXmlHasWideEncoding(const std::string& bytes)
{
    // Past the end the answer is 0x100, a value no byte has, so a file of one or two bytes cannot
    // match a test by accident.
    auto at = [&bytes](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u; };
    // The UTF-32 little-endian mark begins with FF FE as well, so the first test covers it.
    return (at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF) ||
           (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) || (at(0) == '<' && at(1) == 0) ||
           (at(0) == 0 && at(1) == '<');
}

// The text inside an element, in document order. Walked without a call per level: a file may
// nest elements deeper than the call stack goes.
void vdUtXmlAppendText(const pugi::xml_node& node, std::string& text)
{
    // For <a>x<b>y</b>z</a> the walk takes x, goes down into b for y, climbs back to b, moves on
    // to z and ends on reaching a, which gives "xyz". Comments and processing instructions add
    // nothing.
    pugi::xml_node child = node.first_child();
    while (child)
    {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element && child.first_child())
        {
            child = child.first_child();
            continue;
        }
        // The next node in document order, climbing out of the levels that end here.
        while (child != node && !child.next_sibling())
            child = child.parent();
        // Climbing stops at the starting node, so its own siblings are never visited.
        if (child == node)
            break;
        child = child.next_sibling();
    }
}

// The deepest level of elements under `node` (its children are level 1), walked without a call
// per level.
int vdUtXmlDepth(const pugi::xml_node& node)
{
    // The variable depth counts the levels entered below the first, so a child at the current
    // level lies at depth + 1. In <a><b/></a> under a document, a is level 1, and entering it
    // raises depth to 1 and deepest to 2.
    int depth = 0, deepest = 0;
    pugi::xml_node child = node.first_child();
    while (child)
    {
        if (child.first_child())
        {
            child = child.first_child();
            deepest = std::max(deepest, ++depth + 1);
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        // Each climb gives back one level, which keeps depth in step with the child looked at.
        while (child != node && !child.next_sibling())
        {
            child = child.parent();
            --depth;
        }
        if (child == node)
            break;
        child = child.next_sibling();
    }
    return deepest;
}

// Removes the children of `node` from the deepest up, so that no level is removed by a call
// per level below it.
void vdUtXmlRemoveChildren(pugi::xml_node node)
{
    // Goes down through last children to a node without any, removes it and resumes at its parent.
    // With <b><c/></b> inside the node, c goes first, then b, and the walk ends back at the node,
    // which stays with its attributes.
    pugi::xml_node at = node;
    for (;;)
    {
        if (const pugi::xml_node last = at.last_child())
        {
            at = last;
            continue;
        }
        if (at == node)
            break;
        // Fetched before the removal, because the node cannot be asked for its parent afterwards.
        pugi::xml_node parent = at.parent();
        parent.remove_child(at);
        at = parent;
    }
}

CString vdUtXmlNameOf(const pugi::xml_node& node)
{
    // Nodes without a name of their own get the names the DOM gives them. A null node and a
    // document type declaration give an empty string.
    switch (node.type())
    {
    case pugi::node_element:
    case pugi::node_pi:
        return vdUtXmlWide(node.name());
    case pugi::node_declaration:
        return L"xml";
    case pugi::node_pcdata:
        return L"#text";
    case pugi::node_cdata:
        return L"#cdata-section";
    case pugi::node_comment:
        return L"#comment";
    case pugi::node_document:
        return L"#document";
    default:
        return CString();
    }
}
} // namespace

VdUtXMLDocument::VdUtXMLDocument() : m_shared(std::make_shared<Shared>()) {}

VdUtXMLDocument::~VdUtXMLDocument() = default;

// Builds the handles that lookup and navigation return.
VdUtXMLNode VdUtXMLDocument::handleOf(const std::shared_ptr<pugi::xml_document>& document,
                                      pugi::xml_node_struct* node, pugi::xml_attribute_struct* attribute) const
{
    if (node == nullptr)
        return VdUtXMLNode();
    // Only the current tree shows its document node. The parent of an element made by the
    // one-argument createNode is the document of a private tree, so it comes back as a null
    // handle.
    if (pugi::xml_node(node).type() == pugi::node_document && node != m_shared->document->internal_object())
        return VdUtXMLNode();
    return VdUtXMLNode(document, node, attribute);
}

// Replaces the tree by the file's content and answers 1, or 0 with the reason in lastError. The
// steps run from cheap to costly: size, reading, encoding, parsing, then the check for a single
// document element.
int VdUtXMLDocument::load(const CString& path)
{
    try
    {
        auto fresh = std::make_shared<pugi::xml_document>();
        // Whatever happens, the document is replaced: a failed load leaves it empty.
        m_shared->document = fresh;
        m_shared->lastError.Empty();
        const std::string file = vdhost::nativeFileName(std::wstring_view(path.GetString()));
        std::error_code error;
        // The overload with an error code does not throw, so a missing file ends in the message
        // below.
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error)
        {
            m_shared->lastError = CString(L"Cannot read the XML file \"") + path + L"\": " +
                                  vdUtXmlWide(error.message().c_str());
            return 0;
        }
        if (size > kVdUtXmlMaxFileSize)
        {
            m_shared->lastError = CString(L"The XML file \"") + path + L"\" is larger than 64 MiB";
            return 0;
        }
        std::string bytes;
        if (const int code = vdhost::readFileContents(file, bytes); code != 0)
        {
            m_shared->lastError = CString(L"Cannot read the XML file \"") + path + L"\": " +
                                  vdUtXmlWide(std::strerror(code));
            return 0;
        }
        // Detection is left to the parser for wide encodings and valid UTF-8. Bytes converted from
        // Windows-1251 are UTF-8 by then, so that encoding is named outright whatever the
        // declaration in the text still says.
        pugi::xml_encoding encoding = pugi::encoding_auto;
        if (!vdUtXmlHasWideEncoding(bytes) && !vdhost::isValidUtf8(bytes))
        {
            // A legacy Russian file: Windows-1251 whatever its declaration says.
            bytes = vdhost::wideToUtf8(vdhost::cp1251ToWide(bytes));
            encoding = pugi::encoding_utf8;
        }
        // The parser copies the buffer, so bytes may go out of scope afterwards. These flags keep
        // comments and processing instructions, but not the XML declaration, a document type or
        // text of white space alone.
        const pugi::xml_parse_result result =
            fresh->load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi,
                               encoding);
        CString problem;
        if (!result)
        {
            // The offset counts bytes of the text as parsed; in a converted file a Cyrillic letter
            // takes two.
            problem = vdUtXmlWide(result.description()) + L" at byte " +
                      CString(std::to_wstring(static_cast<long long>(result.offset)));
        }
        else
        {
            // The parser accepts a sequence of elements at the top; XML does not.
            int elements = 0;
            // Comments and processing instructions may stand beside the document element and are
            // not counted.
            for (pugi::xml_node child = fresh->first_child(); child; child = child.next_sibling())
                if (child.type() == pugi::node_element)
                    ++elements;
            if (elements != 1)
                problem = elements == 0 ? L"No document element found" : L"More than one document element";
        }
        if (!problem.IsEmpty())
        {
            // A failed parse can leave part of a tree behind. Since m_shared->document is this
            // same object, the reset empties the document that callers see.
            fresh->reset();
            m_shared->lastError = CString(L"The XML file \"") + path + L"\" is not well-formed: " + problem;
            return 0;
        }
        return 1;
    }
    catch (const std::exception& e)
    {
        // The tree being filled is out of scope here and may be incomplete, so an empty one takes
        // its place.
        m_shared->document = std::make_shared<pugi::xml_document>();
        m_shared->lastError = CString(L"Cannot read the XML file \"") + path + L"\": " + vdUtXmlWide(e.what());
        return 0;
    }
}

int VdUtXMLDocument::save(const CString& path)
{
    try
    {
        m_shared->lastError.Empty();
        // The whole text is built in memory before the file is touched; an exception on the way
        // leaves the file as it was.
        VdUtXmlStringWriter writer;
        // A line per node indented by its level: a document nested deeper than any table the
        // system writes is saved without the indentation, which would grow as the square of
        // its depth.
        const unsigned format = vdUtXmlDepth(*m_shared->document) > kVdUtXmlMaxIndentedDepth
                                    ? pugi::format_raw
                                    : pugi::format_default;
        // Exactly 256 levels are still indented, 257 are not. The text is UTF-8, and pugixml puts
        // an XML declaration in front when the tree holds none.
        m_shared->document->save(writer, "\t", format, pugi::encoding_utf8);
        const std::string file = vdhost::nativeFileName(std::wstring_view(path.GetString()));
        if (const int code = vdhost::replaceFileContents(file, writer.bytes); code != 0)
        {
            m_shared->lastError = CString(L"Cannot write the XML file \"") + path + L"\": " +
                                  vdUtXmlWide(std::strerror(code));
            return 0;
        }
        return 1;
    }
    catch (const std::exception& e)
    {
        m_shared->lastError = CString(L"Cannot write the XML file \"") + path + L"\": " + vdUtXmlWide(e.what());
        return 0;
    }
}

CString VdUtXMLDocument::getLastError() const
{
    return m_shared->lastError;
}

VdUtXMLNode VdUtXMLDocument::getRootNode() const
{
    const std::shared_ptr<pugi::xml_document>& document = m_shared->document;
    // An empty document has no document element, which gives a null handle.
    return handleOf(document, document->document_element().internal_object());
}

// Finds the first node, in document order, that an XPath expression selects, looking from parent
// or from the document when parent is null.
VdUtXMLNode VdUtXMLDocument::getNode(const CString& path, VdUtXMLNode parent) const
{
    try
    {
        // The search runs in the tree of the parent's handle, which need not be the current one.
        std::shared_ptr<pugi::xml_document> document = parent.isNull() ? m_shared->document : parent.m_document;
        pugi::xpath_node context;
        if (parent.isNull())
            context = pugi::xpath_node(*document);
        else if (parent.m_attribute != nullptr)
            context = pugi::xpath_node(pugi::xml_attribute(parent.m_attribute), pugi::xml_node(parent.m_node));
        else
            context = pugi::xpath_node(pugi::xml_node(parent.m_node));
        // The prefix makes the path relative to its context: "a/b" is asked as "/a/b" from the
        // document and as "./a/b" from a parent. A path that itself begins with a slash turns into
        // a search at any depth, "/b" becoming "//b".
        const pugi::xpath_query query(vdUtXmlUtf8(CString(parent.isNull() ? L"/" : L"./") + path).c_str());
        const pugi::xpath_node found = query.evaluate_node(context);
        // An attribute found this way is returned together with the element that owns it.
        if (found.attribute())
            return handleOf(document, found.parent().internal_object(), found.attribute().internal_object());
        return handleOf(document, found.node().internal_object());
    }
    catch (const std::exception&)
    {
        // An expression that cannot be parsed throws in pugixml and ends here, the same to the
        // caller as nothing found.
        return VdUtXMLNode();
    }
}

CString VdUtXMLDocument::getNodeText(VdUtXMLNode node) const
{
    if (node.isNull())
        return CString();
    try
    {
        if (node.m_attribute != nullptr)
            return vdUtXmlWide(pugi::xml_attribute(node.m_attribute).value());
        const pugi::xml_node n(node.m_node);
        // Text, comments and the like carry their own value; only elements and the document gather
        // the text below them.
        if (n.type() != pugi::node_element && n.type() != pugi::node_document)
            return vdUtXmlWide(n.value());
        std::string text;
        vdUtXmlAppendText(n, text);
        return vdUtXmlWide(text.c_str());
    }
    catch (const std::exception&)
    {
        return CString();
    }
}

// Gives an attribute or a node a new text. In an element the text replaces the whole content,
// child elements included, so handles to nodes inside it must not be used afterwards.
void VdUtXMLDocument::setNodeText(VdUtXMLNode node, const CString& text)
{
    if (node.isNull())
        return;
    try
    {
        const std::string value = vdUtXmlUtf8(text);
        if (node.m_attribute != nullptr)
        {
            pugi::xml_attribute(node.m_attribute).set_value(value.c_str());
            return;
        }
        pugi::xml_node n(node.m_node);
        switch (n.type())
        {
        case pugi::node_element:
            vdUtXmlRemoveChildren(n);
            // An empty text leaves the element without children and not with an empty text node.
            if (!value.empty())
                n.append_child(pugi::node_pcdata).set_value(value.c_str());
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
        case pugi::node_comment:
        case pugi::node_pi:
            n.set_value(value.c_str());
            break;
        // The document node, a declaration and a document type have no text to set and stay
        // unchanged.
        default:
            break;
        }
    }
    catch (const std::exception&)
    {
    }
}

CString VdUtXMLDocument::getNodeName(VdUtXMLNode node) const
{
    if (node.isNull())
        return CString();
    try
    {
        // Tested first, as the node of such a handle is the owning element and would give that
        // element's name.
        if (node.m_attribute != nullptr)
            return vdUtXmlWide(pugi::xml_attribute(node.m_attribute).name());
        return vdUtXmlNameOf(pugi::xml_node(node.m_node));
    }
    catch (const std::exception&)
    {
        return CString();
    }
}

// Adds the names of the direct children to whatever the array holds already. For
// <a>x<b/><!--c--></a> these are "#text", "b" and "#comment". The answer is 1 for a node without
// children too; 0 means a null handle or a failure.
int VdUtXMLDocument::getChildNodes(VdUtXMLNode node, CStringArray& names) const
{
    if (node.isNull())
        return 0;
    try
    {
        if (node.m_attribute != nullptr)
        {
            // An attribute's one child is the text of its value.
            if (*pugi::xml_attribute(node.m_attribute).value() != 0)
                names.Add(L"#text");
            return 1;
        }
        for (pugi::xml_node child = pugi::xml_node(node.m_node).first_child(); child; child = child.next_sibling())
            names.Add(vdUtXmlNameOf(child));
        return 1;
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

CString VdUtXMLDocument::getNodeAttribute(VdUtXMLNode node, const CString& name) const
{
    if (node.isNull() || node.m_attribute != nullptr)
        return CString();
    try
    {
        // An absent attribute and one with an empty value both give an empty string;
        // getAttributeNames tells them apart.
        return vdUtXmlWide(pugi::xml_node(node.m_node).attribute(vdUtXmlUtf8(name).c_str()).value());
    }
    catch (const std::exception&)
    {
        return CString();
    }
}

void VdUtXMLDocument::getAttributeNames(VdUtXMLNode node, CStringArray& names) const
{
    if (node.isNull() || node.m_attribute != nullptr)
        return;
    try
    {
        // Names are added in document order, and the array is not emptied first.
        for (const pugi::xml_attribute& attribute : pugi::xml_node(node.m_node).attributes())
            names.Add(vdUtXmlWide(attribute.name()));
    }
    catch (const std::exception&)
    {
    }
}

std::shared_ptr<pugi::xml_document> VdUtXMLDocument::getXmlDoc() const
{
    // The caller shares ownership: a later load puts another tree here, while the one returned
    // lives on.
    return m_shared->document;
}

VdUtXMLNode VdUtXMLDocument::getFirstChildNode(VdUtXMLNode node) const
{
    if (node.m_attribute != nullptr)
        return VdUtXMLNode();
    // A null handle stands for the document itself. Its first child may be a comment ahead of the
    // document element, unlike the answer of getRootNode.
    if (node.isNull())
        return handleOf(m_shared->document, m_shared->document->first_child().internal_object());
    return handleOf(node.m_document, pugi::xml_node(node.m_node).first_child().internal_object());
}

VdUtXMLNode VdUtXMLDocument::getLastChildNode(VdUtXMLNode node) const
{
    if (node.m_attribute != nullptr)
        return VdUtXMLNode();
    // Here too a null handle means the document, whose last child may be a comment after the
    // document element.
    if (node.isNull())
        return handleOf(m_shared->document, m_shared->document->last_child().internal_object());
    return handleOf(node.m_document, pugi::xml_node(node.m_node).last_child().internal_object());
}

VdUtXMLNode VdUtXMLDocument::getNextSibling(VdUtXMLNode node) const
{
    // No document is assumed for a null handle here, as the document has no siblings.
    if (node.isNull() || node.m_attribute != nullptr)
        return VdUtXMLNode();
    return handleOf(node.m_document, pugi::xml_node(node.m_node).next_sibling().internal_object());
}

VdUtXMLNode VdUtXMLDocument::getPrevSibling(VdUtXMLNode node) const
{
    if (node.isNull() || node.m_attribute != nullptr)
        return VdUtXMLNode();
    return handleOf(node.m_document, pugi::xml_node(node.m_node).previous_sibling().internal_object());
}

VdUtXMLNode VdUtXMLDocument::getParentNode(VdUtXMLNode node) const
{
    // An attribute's handle gives null and not the owning element. The parent of the current
    // document element is the document node, and going up once more gives null.
    if (node.isNull() || node.m_attribute != nullptr)
        return VdUtXMLNode();
    return handleOf(node.m_document, pugi::xml_node(node.m_node).parent().internal_object());
}

VdUtXMLNode VdUtXMLDocument::createNode(const CString& name) const
{
    // A bad name throws, whereas setNodeAttribute ignores one.
    if (!vdUtXmlIsName(name))
        throw std::invalid_argument("VdUtXMLDocument::createNode: not an XML name");
    // An element of a tree of its own: a parsed tree cannot hold a node outside it.
    auto own = std::make_shared<pugi::xml_document>();
    pugi::xml_node element = own->append_child(pugi::node_element);
    // A null node or a refused name means that pugixml could not get memory.
    if (!element || !element.set_name(vdUtXmlUtf8(name).c_str()))
        throw std::bad_alloc();
    // The handle shares ownership of the private tree, so the element lives as long as some handle
    // to that tree does.
    return VdUtXMLNode(own, element.internal_object(), nullptr);
}

// Appends an element as the last child of parent, or of the document when parent is null. Parents
// that cannot hold an element are refused by an exception before the tree is changed.
VdUtXMLNode VdUtXMLDocument::createNode(const CString& name, VdUtXMLNode parent) const
{
    if (!vdUtXmlIsName(name))
        throw std::invalid_argument("VdUtXMLDocument::createNode: not an XML name");
    if (parent.m_attribute != nullptr)
        throw std::logic_error("VdUtXMLDocument::createNode: an attribute cannot hold an element");
    // The element is made in the parent's own tree, which may be a private one or one that load
    // has since replaced.
    const std::shared_ptr<pugi::xml_document> document = parent.isNull() ? m_shared->document : parent.m_document;
    pugi::xml_node target = parent.isNull() ? pugi::xml_node(*document) : pugi::xml_node(parent.m_node);
    if (target.type() == pugi::node_document)
    {
        // Keeps the rule that load checks as well: a document has one document element.
        if (target.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; }))
            throw std::logic_error("VdUtXMLDocument::createNode: the document has its document element already");
    }
    else if (target.type() != pugi::node_element)
    {
        throw std::logic_error("VdUtXMLDocument::createNode: only an element or the document holds elements");
    }
    pugi::xml_node element = target.append_child(pugi::node_element);
    if (!element || !element.set_name(vdUtXmlUtf8(name).c_str()))
        throw std::bad_alloc();
    return VdUtXMLNode(document, element.internal_object(), nullptr);
}

// Sets the value of an existing attribute or adds a new one after the others. Null handles,
// attributes, nodes other than elements and names that are not XML names are ignored without a
// message.
void VdUtXMLDocument::setNodeAttribute(VdUtXMLNode element, const CString& name, const CString& value) const
{
    if (element.isNull() || element.m_attribute != nullptr || !vdUtXmlIsName(name))
        return;
    try
    {
        pugi::xml_node n(element.m_node);
        if (n.type() != pugi::node_element)
            return;
        const std::string key = vdUtXmlUtf8(name);
        // The lookup comes first so that setting a name twice changes its value and does not write
        // the attribute twice.
        pugi::xml_attribute attribute = n.attribute(key.c_str());
        if (!attribute)
            attribute = n.append_attribute(key.c_str());
        attribute.set_value(vdUtXmlUtf8(value).c_str());
    }
    catch (const std::exception&)
    {
    }
}
