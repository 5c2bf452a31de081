// The XML document wrapper: a table built, saved, read back and walked (Cyrillic names, texts
// and attributes), files that are not well-formed, document types that name outside files,
// and the neutral answers for null nodes.

#include "VdUtXMLDocument.h"

#include "mfc/CStringArray.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

namespace vdUtXMLDocumentTest
{
namespace
{
// The file names on disk are UTF-8.
CString pathOf(const std::filesystem::path& path)
{
    // The folder paths come as UTF-8 bytes, so they are widened as UTF-8. Taking them byte by byte
    // would break a name such as Виражи.xml.
    return CString(vdhost::utf8ToWide(path.string()));
}

// Copied into a vector so that one EXPECT_EQ checks the count, the names and their order together,
// and prints both lists on a mismatch.
std::vector<std::wstring> namesOf(const CStringArray& names)
{
    std::vector<std::wstring> result;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        result.emplace_back(names.GetAt(i).GetString());
    return result;
}

// A superelevation-like table: the document element, a header and rows with attributes.
void buildTable(VdUtXMLDocument& xml)
{
    // A null parent means the document itself, so this node becomes the document element. It has
    // to come first, since the other nodes hang below it.
    const VdUtXMLNode root = xml.createNode(L"Таблица", nullptr);
    xml.setNodeAttribute(root, L"Название", L"Виражи «Сев»");
    xml.setNodeAttribute(root, L"version", L"2");
    const VdUtXMLNode header = xml.createNode(L"Заголовок", root);
    // The text is handed over raw. Escaping & and < is left to the save, and reading back must
    // give this same string again.
    xml.setNodeText(header, L"Уклоны & радиусы <м>");
    const VdUtXMLNode rows = xml.createNode(L"Строки", root);
    const wchar_t* radii[] = {L"3000", L"2000", L"1000"};
    const wchar_t* slopes[] = {L"0.020", L"0.030", L"0.040"};
    for (int i = 0; i < 3; ++i)
    {
        // A new node goes behind its parent's existing children, so the rows stay in the order
        // 3000, 2000, 1000 that the walk over a loaded table expects.
        const VdUtXMLNode row = xml.createNode(L"Строка", rows);
        xml.setNodeAttribute(row, L"Радиус", radii[i]);
        xml.setNodeAttribute(row, L"Уклон", slopes[i]);
    }
}

TEST(VdUtXMLDocumentTest, ATableBuiltSavedAndLoadedReadsBackWithItsCyrillicTexts)
{
    TempFolder folder("vdut-xml");
    const CString file = pathOf(folder / "Виражи.xml");
    {
        // The writing document lives in its own scope, so what the second one reads further down
        // can only have come from the disk.
        VdUtXMLDocument xml;
        buildTable(xml);
        // A save or a load answers 1 on success and 0 on failure. After a success the last error
        // is an empty string.
        ASSERT_EQ(xml.save(file), 1) << xml.getLastError().GetString();
        EXPECT_STREQ(xml.getLastError(), L"");
    }
    // UTF-8 on disk, the special characters escaped.
    const std::string bytes = readFileBytes(folder / "Виражи.xml");
    // The raw bytes are searched, so this checks the UTF-8 encoding and that the attributes are
    // written in the order they were set.
    EXPECT_NE(bytes.find("<Таблица Название=\"Виражи «Сев»\" version=\"2\">"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Уклоны &amp; радиусы &lt;м&gt;"), std::string::npos) << bytes;

    VdUtXMLDocument xml;
    ASSERT_EQ(xml.load(file), 1) << xml.getLastError().GetString();
    const VdUtXMLNode root = xml.getRootNode();
    EXPECT_STREQ(xml.getNodeName(root), L"Таблица");
    EXPECT_STREQ(xml.getNodeAttribute(root, L"Название"), L"Виражи «Сев»");
    // A missing attribute reads as an empty string and is no error. Whether it is there at all
    // shows in getAttributeNames.
    EXPECT_STREQ(xml.getNodeAttribute(root, L"Нет"), L"");
    CStringArray attributes;
    xml.getAttributeNames(root, attributes);
    EXPECT_EQ(namesOf(attributes), (std::vector<std::wstring>{L"Название", L"version"}));

    // With a null context the path starts at the document, so its first step names the document
    // element. Two handles to one node compare equal.
    EXPECT_EQ(xml.getNode(L"Таблица", nullptr), root);
    EXPECT_STREQ(xml.getNodeText(xml.getNode(L"Таблица/Заголовок", nullptr)), L"Уклоны & радиусы <м>");
    // A path may end at an attribute. The result is a node handle too, and its text is the
    // attribute's value.
    EXPECT_STREQ(xml.getNodeText(xml.getNode(L"Таблица/@version", nullptr)), L"2");

    // Walk the rows as the table reader does.
    const VdUtXMLNode rows = xml.getNode(L"Строки", root);
    std::vector<std::wstring> walked;
    // Asking for the sibling after the last row gives a null handle, which ends the loop.
    for (VdUtXMLNode row = xml.getFirstChildNode(rows); !row.isNull(); row = xml.getNextSibling(row))
        walked.push_back(std::wstring(xml.getNodeAttribute(row, L"Радиус")) + L":" +
                         xml.getNodeAttribute(row, L"Уклон").GetString());
    EXPECT_EQ(walked, (std::vector<std::wstring>{L"3000:0.020", L"2000:0.030", L"1000:0.040"}));
    // And back from the last one.
    std::vector<std::wstring> backwards;
    for (VdUtXMLNode row = xml.getLastChildNode(rows); !row.isNull(); row = xml.getPrevSibling(row))
        backwards.push_back(xml.getNodeAttribute(row, L"Радиус").GetString());
    EXPECT_EQ(backwards, (std::vector<std::wstring>{L"1000", L"2000", L"3000"}));
    EXPECT_EQ(xml.getParentNode(rows), root);
    // Above the document element stands the document node, which answers the name #document and
    // has no parent itself.
    EXPECT_STREQ(xml.getNodeName(xml.getParentNode(root)), L"#document");
    EXPECT_TRUE(xml.getParentNode(xml.getParentNode(root)).isNull());
    // For this call a null node stands for the document, so its first child is the document
    // element.
    EXPECT_EQ(xml.getFirstChildNode(nullptr), root);

    // A relative path is looked up below its parent only.
    EXPECT_TRUE(xml.getNode(L"Заголовок", rows).isNull());
    // Positions in a path count from 1, so Строка[2] is the row with the radius 2000 and not the
    // one with 1000.
    EXPECT_FALSE(xml.getNode(L"Строка[2]", rows).isNull());
    EXPECT_STREQ(xml.getNodeAttribute(xml.getNode(L"Строка[2]", rows), L"Радиус"), L"2000");
    EXPECT_TRUE(xml.getNode(L"Нет/Такого", nullptr).isNull());
    // A path that cannot be parsed has to answer a null node like one that finds nothing. An
    // exception let through here would fail the test.
    EXPECT_TRUE(xml.getNode(L"[[не путь", nullptr).isNull());

    // The parser's own document is the one read.
    const std::shared_ptr<pugi::xml_document> parsed = xml.getXmlDoc();
    ASSERT_NE(parsed, nullptr);
    // The pugixml calls take UTF-8 char strings where the wrapper takes wide ones, hence the
    // narrow literals.
    EXPECT_STREQ(parsed->document_element().child("Строки").first_child().attribute("Уклон").value(), "0.020");
}

TEST(VdUtXMLDocumentTest, TextsChildrenAndAttributesAreChangedInPlace)
{
    TempFolder folder("vdut-xml");
    // One element holding text, a child element, a CDATA section and a comment, so that each kind
    // of node shows up in the child list and in the collected text.
    writeFileBytes(folder / "mixed.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<a x=\"1\">начало<b>середина</b><![CDATA[<сырое>]]><!--примечание-->конец</a>\n");
    VdUtXMLDocument xml;
    ASSERT_EQ(xml.load(pathOf(folder / "mixed.xml")), 1) << xml.getLastError().GetString();
    const VdUtXMLNode a = xml.getRootNode();
    CStringArray children;
    // The 1 reports success and is not a count: the list below holds five names.
    EXPECT_EQ(xml.getChildNodes(a, children), 1);
    EXPECT_EQ(namesOf(children),
              (std::vector<std::wstring>{L"#text", L"b", L"#cdata-section", L"#comment", L"#text"}));
    // The text is joined from all levels in document order: начало, then середина from inside b,
    // then the CDATA content, then конец. The comment adds nothing.
    EXPECT_STREQ(xml.getNodeText(a), L"началосередина<сырое>конец");
    EXPECT_STREQ(xml.getNodeText(xml.getFirstChildNode(a)), L"начало");

    // An attribute of the same name is replaced, a new one added; the element's text replaces
    // its whole content.
    xml.setNodeAttribute(a, L"x", L"2");
    xml.setNodeAttribute(a, L"y", L"3");
    xml.setNodeText(a, L"всё");
    CStringArray attributes;
    xml.getAttributeNames(a, attributes);
    // x keeps its first place after the new value, so replacing does not remove the attribute and
    // append it again.
    EXPECT_EQ(namesOf(attributes), (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_STREQ(xml.getNodeAttribute(a, L"x"), L"2");
    // Emptied first, so that the check below holds whether getChildNodes appends to the list or
    // refills it.
    children.RemoveAll();
    xml.getChildNodes(a, children);
    EXPECT_EQ(namesOf(children), (std::vector<std::wstring>{L"#text"}));
    EXPECT_STREQ(xml.getNodeText(a), L"всё");

    // An attribute reached by a path takes a new value as its text.
    xml.setNodeText(xml.getNode(L"a/@y", nullptr), L"4");
    EXPECT_STREQ(xml.getNodeAttribute(a, L"y"), L"4");

    // Saved over the very file the document was loaded from, so reading must not leave that file
    // blocked.
    ASSERT_EQ(xml.save(pathOf(folder / "mixed.xml")), 1);
    VdUtXMLDocument again;
    ASSERT_EQ(again.load(pathOf(folder / "mixed.xml")), 1);
    EXPECT_STREQ(again.getNodeText(again.getRootNode()), L"всё");
    EXPECT_STREQ(again.getNodeAttribute(again.getRootNode(), L"y"), L"4");
}

TEST(VdUtXMLDocumentTest, FilesThatAreNotWellFormedFailWithAClearError)
{
    TempFolder folder("vdut-xml");
    struct Case
    {
        const char* name;
        // A std::string with its length, because binary.xml starts with a zero byte that would end
        // a char pointer's text. Its 6 bytes are three control bytes and <a>.
        std::string bytes;
        const wchar_t* problem; // part of the error
    };
    // Two kinds of failure: most rows break the syntax, while empty.xml and two-roots.xml fail
    // because a document must have exactly one document element. Those two have messages of their
    // own.
    const std::vector<Case> cases = {
        {"mismatch.xml", "<a><b></a>", L"not well-formed"},
        {"unclosed.xml", "<a><b/>", L"not well-formed"},
        {"empty.xml", "", L"No document element"},
        {"two-roots.xml", "<a/><b/>", L"More than one document element"},
        {"bad-attribute.xml", "<a x=1/>", L"not well-formed"},
        {"binary.xml", std::string("\x00\x01\x02<a>", 6), L"not well-formed"},
        {"truncated.xml", "<?xml version=\"1.0\"?><Таблица><Строка Радиус=\"30", L"not well-formed"},
    };
    for (const Case& c : cases)
    {
        writeFileBytes(folder / c.name, c.bytes);
        VdUtXMLDocument xml;
        // A document read before is dropped by the failed load.
        xml.createNode(L"old", nullptr);
        EXPECT_EQ(xml.load(pathOf(folder / c.name)), 0) << c.name;
        EXPECT_TRUE(xml.getRootNode().isNull()) << c.name;
        // Looks for nodes besides the document element too: pugixml can leave the part of a tree
        // it parsed before an error, and none of it may show.
        EXPECT_TRUE(xml.getFirstChildNode(nullptr).isNull()) << c.name;
        const std::wstring error = xml.getLastError().GetString();
        // The narrowing cuts each character to one byte. It serves only the printed message; the
        // search itself works on the wide text.
        EXPECT_NE(error.find(c.problem), std::wstring::npos) << c.name << ": " << std::string(error.begin(), error.end());
        EXPECT_NE(error.find(pathOf(folder / c.name).GetString()), std::wstring::npos) << c.name;
    }

    VdUtXMLDocument xml;
    // A file that cannot be opened gets a message different from one that opens but does not
    // parse.
    EXPECT_EQ(xml.load(pathOf(folder / "missing.xml")), 0);
    EXPECT_NE(std::wstring(xml.getLastError().GetString()).find(L"Cannot read"), std::wstring::npos);
    EXPECT_TRUE(xml.getRootNode().isNull());
}

TEST(VdUtXMLDocumentTest, ADocumentTypeNamingAnOutsideFileIsNeverRead)
{
    TempFolder folder("vdut-xml");
    writeFileBytes(folder / "secret.txt", "SECRET-CONTENT");
    writeFileBytes(folder / "entities.dtd", "<!ENTITY fromDtd \"DTD-CONTENT\">");
    // Both references name files that exist and hold known words, so a parser that followed them
    // would leave those words in the results.
    const std::string secret = (folder / "secret.txt").string();
    const std::string dtd = (folder / "entities.dtd").string();
    // Three separate ways in: the external subset, an entity with outside content, and an entity
    // defined in place. Each is used in the text, and the outside one in an attribute as well.
    writeFileBytes(folder / "doctype.xml", "<?xml version=\"1.0\"?>\n"
                                           "<!DOCTYPE a SYSTEM \"file://" + dtd + "\" [\n"
                                           "  <!ENTITY outside SYSTEM \"file://" + secret + "\">\n"
                                           "  <!ENTITY inside \"INTERNAL\">\n"
                                           "]>\n"
                                           "<a v=\"&outside;\">&outside;|&inside;|&fromDtd;|&lt;</a>\n");
    VdUtXMLDocument xml;
    // The document type does not make the load fail; the element after it is read as usual.
    ASSERT_EQ(xml.load(pathOf(folder / "doctype.xml")), 1) << xml.getLastError().GetString();
    // The references stay as written; only the predefined entities are replaced.
    EXPECT_STREQ(xml.getNodeText(xml.getRootNode()), L"&outside;|&inside;|&fromDtd;|<");
    EXPECT_STREQ(xml.getNodeAttribute(xml.getRootNode(), L"v"), L"&outside;");
    CStringArray children;
    xml.getChildNodes(xml.getParentNode(xml.getRootNode()), children);
    EXPECT_EQ(namesOf(children), (std::vector<std::wstring>{L"a"})); // no document type kept

    // Saving is checked too, as a replacement made only while writing would not show in the tree.
    // INTERNAL stands only in the document type, so its absence shows that the declaration was not
    // written back.
    ASSERT_EQ(xml.save(pathOf(folder / "saved.xml")), 1);
    const std::string saved = readFileBytes(folder / "saved.xml");
    EXPECT_EQ(saved.find("SECRET-CONTENT"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("DTD-CONTENT"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("INTERNAL"), std::string::npos) << saved;
}

TEST(VdUtXMLDocumentTest, LegacyWindows1251FilesAndUtf16FilesRead)
{
    TempFolder folder("vdut-xml");
    // "<т а="б">в</т>" in Windows-1251.
    writeFileBytes(folder / "cp1251.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                          "<\xF2 \xE0=\"\xE1\">\xE2</\xF2>");
    VdUtXMLDocument xml;
    // The bytes carry no mark, so the encoding can only come from the declaration: F2, E0, E1 and
    // E2 must read as т, а, б and в.
    ASSERT_EQ(xml.load(pathOf(folder / "cp1251.xml")), 1) << xml.getLastError().GetString();
    EXPECT_STREQ(xml.getNodeName(xml.getRootNode()), L"т");
    EXPECT_STREQ(xml.getNodeAttribute(xml.getRootNode(), L"а"), L"б");
    EXPECT_STREQ(xml.getNodeText(xml.getRootNode()), L"в");

    // "<ж>ё</ж>" in UTF-16LE with its byte order mark.
    writeFileBytes(folder / "utf16.xml", std::string("\xFF\xFE<\x00\x36\x04>\x00\x51\x04<\x00/\x00\x36\x04>\x00", 18));
    // The same object loads again, and the new tree replaces the first. The literal has an
    // explicit length, 2 bytes of mark and 8 characters of 2 bytes, because it is full of zero
    // bytes.
    ASSERT_EQ(xml.load(pathOf(folder / "utf16.xml")), 1) << xml.getLastError().GetString();
    EXPECT_STREQ(xml.getNodeName(xml.getRootNode()), L"ж");
    EXPECT_STREQ(xml.getNodeText(xml.getRootNode()), L"ё");
}

TEST(VdUtXMLDocumentTest, NodeCreationRefusesWhatXmlCannotHold)
{
    VdUtXMLDocument xml;
    const VdUtXMLNode root = xml.createNode(L"root", nullptr);
    EXPECT_EQ(xml.getRootNode(), root);
    // A document takes one document element, and the second is refused whether the document is
    // given as null or as its own #document node.
    EXPECT_THROW(xml.createNode(L"second", nullptr), std::logic_error);
    EXPECT_THROW(xml.createNode(L"second", xml.getParentNode(root)), std::logic_error);
    for (const wchar_t* bad : {L"", L"1a", L"a b", L"a<b", L"-a"})
    {
        // Both forms check the name, with a parent and without. std::invalid_argument derives from
        // std::logic_error, so the narrower type here tells a bad name from a bad parent.
        EXPECT_THROW(xml.createNode(bad, root), std::invalid_argument) << bad;
        EXPECT_THROW(xml.createNode(bad), std::invalid_argument) << bad;
    }
    xml.setNodeText(root, L"text");
    // Only an element or the document can take children. A text node, and an attribute below, are
    // refused although the name itself is good.
    EXPECT_THROW(xml.createNode(L"child", xml.getFirstChildNode(root)), std::logic_error); // a text node
    xml.setNodeAttribute(root, L"a", L"1");
    EXPECT_THROW(xml.createNode(L"child", xml.getNode(L"root/@a", nullptr)), std::logic_error);

    // Bad attribute names change nothing.
    xml.setNodeAttribute(root, L"b c", L"2");
    // Unlike createNode, which throws on a bad name, setNodeAttribute returns quietly, so a caller
    // learns of it only by looking at the attribute afterwards.
    xml.setNodeAttribute(root, L"", L"2");
    CStringArray names;
    xml.getAttributeNames(root, names);
    EXPECT_EQ(namesOf(names), (std::vector<std::wstring>{L"a"}));
}

TEST(VdUtXMLDocumentTest, AnUnattachedNodeKeepsItsChildrenAndIsNotSaved)
{
    TempFolder folder("vdut-xml");
    VdUtXMLDocument xml;
    // Without a second argument the node is left outside the tree. That is not the same as passing
    // nullptr, which would make it the document element.
    const VdUtXMLNode loose = xml.createNode(L"Отдельный");
    const VdUtXMLNode child = xml.createNode(L"Ребёнок", loose);
    xml.setNodeAttribute(loose, L"к", L"з");
    xml.setNodeText(child, L"т");
    EXPECT_STREQ(xml.getNodeName(loose), L"Отдельный");
    EXPECT_TRUE(xml.getParentNode(loose).isNull());
    EXPECT_TRUE(xml.getNextSibling(loose).isNull());
    EXPECT_EQ(xml.getParentNode(child), loose);
    EXPECT_STREQ(xml.getNodeText(loose), L"т");
    EXPECT_STREQ(xml.getNodeAttribute(loose, L"к"), L"з");
    // A loose node does not count as the document element, so creating one below with a null
    // parent is not refused as a second.
    EXPECT_TRUE(xml.getRootNode().isNull());

    // The document itself is still empty, and takes its element.
    const VdUtXMLNode root = xml.createNode(L"Корень", nullptr);
    ASSERT_EQ(xml.save(pathOf(folder / "out.xml")), 1);
    const std::string saved = readFileBytes(folder / "out.xml");
    EXPECT_NE(saved.find("<Корень />"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Отдельный"), std::string::npos) << saved;
    EXPECT_EQ(xml.getRootNode(), root);
}

TEST(VdUtXMLDocumentTest, NullNodesAnswerNeutralValues)
{
    VdUtXMLDocument xml;
    // A handle made by default is null.
    const VdUtXMLNode none;
    EXPECT_TRUE(xml.getRootNode().isNull());
    EXPECT_STREQ(xml.getNodeText(none), L"");
    EXPECT_STREQ(xml.getNodeName(none), L"");
    EXPECT_STREQ(xml.getNodeAttribute(none, L"a"), L"");
    CStringArray names;
    EXPECT_EQ(xml.getChildNodes(none, names), 0);
    xml.getAttributeNames(none, names);
    EXPECT_EQ(names.GetSize(), 0);
    xml.setNodeText(none, L"x");
    xml.setNodeAttribute(none, L"a", L"b");
    // Null stands for the document in this call. The answer is null only because nothing was
    // created yet; once there is a document element, the same call returns it.
    EXPECT_TRUE(xml.getFirstChildNode(none).isNull()); // the empty document's
    EXPECT_TRUE(xml.getLastChildNode(none).isNull());
    EXPECT_TRUE(xml.getNextSibling(none).isNull());
    EXPECT_TRUE(xml.getPrevSibling(none).isNull());
    EXPECT_TRUE(xml.getParentNode(none).isNull());
    EXPECT_TRUE(xml.getNode(L"a", none).isNull());

    // Attributes have no children, siblings or parent here, and no attributes of their own.
    const VdUtXMLNode root = xml.createNode(L"r", nullptr);
    xml.setNodeAttribute(root, L"a", L"1");
    xml.setNodeAttribute(root, L"b", L"2");
    const VdUtXMLNode a = xml.getNode(L"r/@a", nullptr);
    ASSERT_FALSE(a.isNull());
    EXPECT_STREQ(xml.getNodeName(a), L"a");
    EXPECT_TRUE(xml.getFirstChildNode(a).isNull());
    // b was set right after a, yet it is not reached as a sibling: attributes are listed by
    // getAttributeNames or found by a path.
    EXPECT_TRUE(xml.getNextSibling(a).isNull());
    EXPECT_TRUE(xml.getParentNode(a).isNull());
    EXPECT_STREQ(xml.getNodeAttribute(a, L"b"), L"");
}

TEST(VdUtXMLDocumentTest, CopiesShareTheDocumentAndHandlesOutliveALoad)
{
    TempFolder folder("vdut-xml");
    writeFileBytes(folder / "new.xml", "<new/>");
    VdUtXMLDocument xml;
    const VdUtXMLNode old = xml.createNode(L"old", nullptr);
    xml.createNode(L"child", old);
    // The copy shares the tree instead of duplicating it, so both objects give the same handle for
    // the document element.
    VdUtXMLDocument copy(xml);
    EXPECT_EQ(copy.getRootNode(), old);

    // The load goes through the copy, and the original sees the new content as well.
    ASSERT_EQ(copy.load(pathOf(folder / "new.xml")), 1);
    EXPECT_STREQ(xml.getNodeName(xml.getRootNode()), L"new");
    // The handle read before still reaches its node and its children.
    EXPECT_STREQ(xml.getNodeName(old), L"old");
    EXPECT_STREQ(xml.getNodeName(xml.getFirstChildNode(old)), L"child");
    // The old document node above it is gone, though. Before the load this parent was the
    // #document node.
    EXPECT_TRUE(xml.getParentNode(old).isNull());
}

TEST(VdUtXMLDocumentTest, AFailedSaveLeavesTheOldFile)
{
    TempFolder folder("vdut-xml");
    VdUtXMLDocument xml;
    buildTable(xml);
    ASSERT_EQ(xml.save(pathOf(folder / "table.xml")), 1);
    const std::string before = readFileBytes(folder / "table.xml");

    // Changed first, so that the file would differ if any of the new content reached it.
    xml.setNodeText(xml.getNode(L"Таблица/Заголовок", nullptr), L"другой");
    // From here writes to files fail with EIO, as on a broken disk.
    vdhost::setFileWriteFault(10, EIO);
    EXPECT_EQ(xml.save(pathOf(folder / "table.xml")), 0);
    // The fault is not tied to this document, so it is taken back before anything else is saved.
    vdhost::clearFileWriteFault();
    EXPECT_NE(std::wstring(xml.getLastError().GetString()).find(L"Cannot write"), std::wstring::npos);
    EXPECT_EQ(readFileBytes(folder / "table.xml"), before);

    // Saving does not create missing folders; it fails and leaves the disk as it was.
    EXPECT_EQ(xml.save(pathOf(folder / "no-such-folder" / "table.xml")), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}
// Elements nested a million deep (7 MB): the texts are collected, replaced and saved without a
// call per level, so the depth of a file never runs the stack out, and saved without growing
// as the square of the depth.
TEST(VdUtXMLDocumentTest, DeeplyNestedElementsAreWalkedWithoutRunningOutOfStack)
{
    TempFolder folder("vdut-xml");
    const int depth = 1000000;
    std::string bytes;
    // Each level takes 7 bytes, 3 for the opening tag and 4 for the closing one, and the rest of
    // the reserve covers the text in the middle.
    bytes.reserve(7 * depth + 16);
    // One element halfway down has another name, so that the walk below can prove that it arrived
    // at the right level.
    for (int i = 0; i < depth; ++i)
        bytes += i == depth / 2 ? "<m>" : "<d>";
    bytes += "deep";
    // Counts down, so that the closing tag m meets its own opening tag at the same level.
    for (int i = depth - 1; i >= 0; --i)
        bytes += i == depth / 2 ? "</m>" : "</d>";
    writeFileBytes(folder / "deep.xml", bytes);
    VdUtXMLDocument xml;
    ASSERT_EQ(xml.load(pathOf(folder / "deep.xml")), 1);
    const VdUtXMLNode root = xml.getRootNode();
    EXPECT_STREQ(xml.getNodeText(root), L"deep");
    // The text of the elements inside and of one after them, in document order.
    VdUtXMLNode node = root;
    // The root is level 0, so 500000 steps to the first child end at level 500000, the element
    // named m.
    for (int i = 0; i < depth / 2; ++i)
        node = xml.getFirstChildNode(node);
    ASSERT_STREQ(xml.getNodeName(node), L"m");
    // The new element goes behind m under the same parent, so its text must follow the one from
    // the depths.
    xml.setNodeText(xml.createNode(L"after", xml.getParentNode(node)), L"<");
    EXPECT_STREQ(xml.getNodeText(root), L"deep<");

    // Replacing the text drops the half a million elements below.
    xml.setNodeText(node, L"flat");
    // The first child of m is now the text node "flat", and below it there is nothing.
    EXPECT_TRUE(xml.getFirstChildNode(xml.getFirstChildNode(node)).isNull());
    EXPECT_STREQ(xml.getNodeText(root), L"flat<");
    // This drops m as well, so the handle in node is not used after this line.
    xml.setNodeText(root, L"top");
    EXPECT_STREQ(xml.getNodeText(root), L"top");
    ASSERT_EQ(xml.save(pathOf(folder / "flat.xml")), 1);
    const std::string flat = readFileBytes(folder / "flat.xml");
    EXPECT_NE(flat.find("<d>top</d>"), std::string::npos);
    EXPECT_EQ(flat.find("<m>"), std::string::npos);

    // Saved deep and read again: the same text. Without the indentation of each level, which
    // would have made terabytes, the file stays the size of the one read.
    ASSERT_EQ(xml.load(pathOf(folder / "deep.xml")), 1);
    ASSERT_EQ(xml.save(pathOf(folder / "again.xml")), 1);
    // The 100 bytes leave room for a declaration and line ends. With one more character of
    // indentation per level the opening tags alone would add 0 + 1 + ... + 999999, about
    // 500000000000 bytes.
    EXPECT_LT(std::filesystem::file_size(folder / "again.xml"), bytes.size() + 100);
    VdUtXMLDocument again;
    ASSERT_EQ(again.load(pathOf(folder / "again.xml")), 1);
    EXPECT_STREQ(again.getNodeText(again.getRootNode()), L"deep");
}
} // namespace
} // namespace vdUtXMLDocumentTest
