// The utilities module's XML document read from a file of arbitrary bytes. The input up to its
// first NUL byte is a path expression, the rest the file. A document that loads is walked
// (names and attributes of every node, texts of the whole and of every text node), searched with
// the path, saved and loaded again: the saved file must load and hold the same elements with the
// same attributes. A document that does not load must be left empty with a reason.

#include "VdUtXMLDocument.h"

#include "mfc/CStringArray.h"

#include "TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
TempFolder* xmlFolder = nullptr;

void xmlFail(const char* what)
{
    std::fprintf(stderr, "VdUtXMLDocumentFuzz: %s\n", what);
    std::abort();
}

// The elements under `node` in document order with their attributes, as one text. Walked with
// a stack of its own (a file may nest elements deeper than the call stack goes); the text of
// each node that is not an element is read on the way.
void describeElements(const VdUtXMLDocument& document, VdUtXMLNode node, std::wstring& out)
{
    // Each entry is the next node to describe at its level; a null one closes the level.
    std::vector<VdUtXMLNode> next{document.getFirstChildNode(node)};
    while (!next.empty())
    {
        const VdUtXMLNode child = next.back();
        if (!child)
        {
            next.pop_back();
            if (!next.empty())
                out += L"</>";
            continue;
        }
        next.back() = document.getNextSibling(child);
        const CString name = document.getNodeName(child);
        if (name.GetLength() > 0 && name[0] == L'#')
        {
            document.getNodeText(child);
            continue;
        }
        out += L"<";
        out += name.GetString();
        CStringArray attributes;
        document.getAttributeNames(child, attributes);
        for (INT_PTR i = 0; i < attributes.GetSize(); ++i)
        {
            out += L" ";
            out += attributes[i].GetString();
            out += L"=";
            out += document.getNodeAttribute(child, attributes[i]).GetString();
        }
        out += L">";
        CStringArray children;
        document.getChildNodes(child, children);
        next.push_back(document.getFirstChildNode(child));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static TempFolder folder("vd-fuzz-xml");
    xmlFolder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (xmlFolder == nullptr)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t(0));
    const CString path = CString::fromUtf8(std::string(reinterpret_cast<const char*>(data), split - data));
    const uint8_t* file = split == end ? end : split + 1;

    const std::filesystem::path input = xmlFolder->path() / "input.xml";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file), static_cast<std::streamsize>(end - file));
        if (!out)
            xmlFail("cannot write the input file");
    }
    VdUtXMLDocument document;
    if (document.load(CString::fromUtf8(input.string())) != 1)
    {
        if (document.getRootNode() || document.getLastError().IsEmpty())
            xmlFail("a refused file left a document or no reason");
        return 0;
    }
    if (!document.getRootNode())
        xmlFail("a loaded document has no document element");
    std::wstring before;
    describeElements(document, VdUtXMLNode(), before);
    document.getNodeText(document.getRootNode());
    const VdUtXMLNode found = document.getNode(path, VdUtXMLNode());
    document.getNodeText(found);
    document.getNode(path, document.getRootNode());

    const std::filesystem::path saved = xmlFolder->path() / "saved.xml";
    if (document.save(CString::fromUtf8(saved.string())) != 1)
        xmlFail("a loaded document could not be saved");
    VdUtXMLDocument again;
    if (again.load(CString::fromUtf8(saved.string())) != 1)
        xmlFail("a saved document does not load");
    std::wstring after;
    describeElements(again, VdUtXMLNode(), after);
    if (before != after)
        xmlFail("the elements changed through save and load");
    return 0;
}
