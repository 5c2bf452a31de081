/*
 * Checks DXF output first as text and then as whole files. The writer tests compare the exact
 * lines produced for reals, strings, points, handles and filer items. The drawing tests fill a
 * SampleDrawing, save it with dxfOut into a temporary folder and split the file into code and
 * value pairs, from which the groups of single objects or classes are picked and compared. Custom
 * classes are registered before the drawing that uses them is built, and objects are closed before
 * saving, because dxfOut refuses a drawing with an object still open for write.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbProxyObject.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbXrecord.h"
#include "db/DbDxfWriter.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "ObjTestThing.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace dbDxfOutTest
{
using vdhost::DbDxfWriter;

// A module's kind of entity: after the common entity groups, its marker, version and position.
class DxfTestMarker : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(DxfTestMarker);
    AcGePoint3d position;

    // The base class goes first, so the common entity groups stand before this class's marker, and
    // its failure ends the output at once. The results of the single writes are not looked at: the
    // filer keeps the first failure, and the final filerStatus reports it.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeItem(AcDb::kDxfSubclass, L"DxfTestMarker");
        filer->writeItem(AcDb::kDxfInt16, static_cast<Adesk::Int16>(2));
        // One item holds the whole point; the writer spreads it over groups 10, 20 and 30 when the
        // text is made.
        filer->writeItem(AcDb::kDxfXCoord, position);
        return filer->filerStatus();
    }
};
// The arguments come back in the CLASS entry checked further down: DXFTESTMARKER as group 1,
// VdHostTests as group 3 and the proxy flags, here 1, as group 90.
ACRX_DXF_DEFINE_MEMBERS(DxfTestMarker, AcDbEntity, 29, 6, 1, DXFTESTMARKER, VdHostTests)

namespace
{
// A handle as the writer spells it: upper-case hexadecimal.
std::string handleText(AcDbObjectId id)
{
    char text[32];
    // The cast makes the argument match %llX whatever integer type the handle's value has. No
    // leading zeros are written, so the text can be compared directly with a handle group in the
    // file.
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle().value()));
    return text;
}

// --- The group text of the writer ---

TEST(DbDxfWriter, RealsAreWrittenInTheCLocaleWithTheAskedPlaces)
{
    struct Case
    {
        double value;
        int precision;
        const char* text;
    };
    // The precision is a number of decimal places. Trailing zeros are dropped but one digit stays
    // after the point, so -12 with 0 places gives "-12.0". A result that rounds to zero loses its
    // sign: -1e-7 with 3 places gives "0.0". With -1 the text has as many digits as are needed to
    // read the same double back, which keeps 0.1 short and 0.30000000000000004 long.
    const Case cases[] = {
        {0.0, 16, "0.0"},     {-0.0, 6, "0.0"},         {1.0, 16, "1.0"},
        {0.1, 16, "0.1"},     {1.0 / 3.0, 4, "0.3333"}, {2.0 / 3.0, 4, "0.6667"},
        {-12.75, 1, "-12.8"}, {-12.0, 0, "-12.0"},      {1234567.126, 2, "1234567.13"},
        {-1e-7, 3, "0.0"},    {0.1, -1, "0.1"},         {0.30000000000000004, -1, "0.30000000000000004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DbDxfWriter::formatReal(c.value, c.precision), c.text) << c.value << " at " << c.precision;
}

TEST(DbDxfWriter, GroupsAreCodeAndValueLines)
{
    // Codes are padded with blanks to three columns, as in " 70" and "  1", and the value follows
    // on a line of its own.
    DbDxfWriter writer(3);
    writer.groupInt(70, -5);
    // A control character would break the line structure, so it is written as a caret and the
    // character 64 places higher: newline, 10, becomes ^J and 1 becomes ^A. A real caret gets a
    // blank after it to stay distinct, which is why two blanks precede "caret" in the expected
    // text.
    writer.group(1, L"line\nbreak ^ caret\x0001");
    writer.group(8, L"\x0421\x043b\x043e\x0439"); // Cyrillic "Sloy"
    // The Y and Z codes are the X code plus 10 and plus 20, so one call gives groups 10, 20 and
    // 30.
    writer.groupPoint(10, 1.0, 2.5, -3.0);
    writer.groupHandle(5, 0x2AF);
    // A null handle is still written, as 0, and the group is not left out.
    writer.groupHandle(330, 0);
    EXPECT_EQ(writer.text(), " 70\n-5\n"
                             "  1\nline^Jbreak ^  caret^A\n"
                             "  8\n\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9\n"
                             " 10\n1.0\n 20\n2.5\n 30\n-3.0\n"
                             "  5\n2AF\n"
                             "330\n0\n");
}

TEST(DbDxfWriter, ItemsOfAFilerTranslateIdsAndSplitLongChunks)
{
    AcDbDatabase db;
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
    filer.writeObjectId(AcDb::kDxfSoftPointerId, db.layerTableId());
    // A null id takes the same path as a real one and comes out as 340 with the value 0.
    filer.writeObjectId(AcDb::kDxfHardPointerId, AcDbObjectId());
    // A binary group holds at most 127 bytes, so 130 bytes give one full group and a second with
    // the last three. Since each byte equals its index, that second group must read 7F8081.
    std::vector<char> bytes(130);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
    filer.writeBChunk(static_cast<AcDb::DxfCode>(310), chunk);
    // The precision given with the item goes before the writer's own 16 places, so 0.125 is
    // written as 0.1.
    filer.writeDouble(AcDb::kDxfReal, 0.125, 1);

    DbDxfWriter writer(16);
    writer.writeItems(filer.items());
    const std::string handle = handleText(db.layerTableId());
    std::string hex;
    // The expected text of the first chunk is built here: two upper-case digits for each of the
    // bytes 0 to 126, 254 characters in one value.
    for (size_t i = 0; i < 127; ++i)
    {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned>(i));
        hex += two;
    }
    EXPECT_EQ(writer.text(),
              std::string("330\n") + handle + "\n340\n0\n310\n" + hex + "\n310\n7F8081\n 40\n0.1\n");
}

// --- Whole drawings ---

// A DXF file as (code, value) pairs.
struct Group
{
    int code;
    std::string value;
};

// Reads the file two lines at a time, so a line too many or too few would shift codes and values
// against each other. An odd number of lines is reported as a test failure, and the groups read up
// to there are returned.
std::vector<Group> readGroups(const std::filesystem::path& path)
{
    // Binary mode leaves the bytes as written, so the values can be compared with UTF-8 text
    // exactly.
    std::ifstream in(path, std::ios::binary);
    std::vector<Group> groups;
    std::string codeLine;
    std::string valueLine;
    while (std::getline(in, codeLine))
    {
        if (!std::getline(in, valueLine))
        {
            ADD_FAILURE() << "a group code without a value: " << codeLine;
            break;
        }
        // std::stoi skips the blanks that pad short codes, so " 70" gives 70. On a line without a
        // number it throws, which fails the test.
        groups.push_back({std::stoi(codeLine), valueLine});
    }
    return groups;
}

// Adds a layer to the database and returns its id, with the table and the record closed again so
// that the drawing can be saved. The checks are EXPECT because the fatal ASSERT macros need a
// function returning void.
AcDbObjectId addLayer(AcDbDatabase& db, const wchar_t* name, int colorIndex)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    layer->setColor(color);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
}

// A drawing with a Cyrillic layer, a registered application, and under the named objects
// dictionary a dictionary holding an xrecord (with extended data) that points at the layer.
struct SampleDrawing
{
    AcDbDatabase db;
    AcDbObjectId layerId;
    AcDbObjectId dictId;
    AcDbObjectId xrecordId;

    // Builds the drawing from the layer down to the xrecord, since the later parts refer to the
    // ids of the earlier ones. Each object is closed once it is filled; one left open for write
    // would make dxfOut fail. A constructor cannot use ASSERT, so a failed step is reported and
    // the building goes on.
    SampleDrawing()
    {
        layerId = addLayer(db, L"\x0421\x043b\x043e\x0439 A.B", 3);
        AcDbRegAppTable* apps = nullptr;
        EXPECT_EQ(db.getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
        auto* app = new AcDbRegAppTableRecord;
        // The xrecord's extended data names this application in its group 1001, so the name is
        // registered in the drawing first.
        app->setName(L"VD_TEST");
        EXPECT_EQ(apps->add(app), Acad::eOk);
        app->close();
        apps->close();

        AcDbDictionary* root = nullptr;
        EXPECT_EQ(db.getNamedObjectsDictionary(root, AcDb::kForWrite), Acad::eOk);
        auto* dict = new AcDbDictionary;
        // Adding the dictionary to its parent gives it an id and makes the parent its owner. The
        // dictionary stays open, so the xrecord can be added to it directly.
        EXPECT_EQ(root->setAt(L"VD_DATA", dict, dictId), Acad::eOk);
        root->close();
        auto* xrecord = new AcDbXrecord;
        EXPECT_EQ(dict->setAt(L"\x041f\x0443\x043d\x043a\x0442", xrecord, xrecordId), Acad::eOk);
        dict->close();
        // Result buffers carry ids as ads_name, so the layer's id is converted before it goes into
        // group 340.
        ads_name layerName;
        acdbGetAdsName(layerName, layerId);
        // The arguments are pairs of type and value, ended by 0. The point is passed as a pointer
        // to three doubles, and the temporary array behind it lives until the whole statement is
        // done.
        resbuf* data =
            acutBuildList(1, L"text ^ with\ncontrols", 40, 0.25, 10, std::array<double, 3>{1, 2, 3}.data(),
                          70, 7, 90, 123456, 340, layerName, 0);
        EXPECT_EQ(xrecord->setFromRbChain(*data), Acad::eOk);
        acutRelRb(data);
        // Extended data starts with the application name in 1001, and the groups after it belong
        // to that application.
        resbuf* xdata = acutBuildList(1001, L"VD_TEST", 1000, L"note", 1040, 2.5, 0);
        EXPECT_EQ(xrecord->setXData(xdata), Acad::eOk);
        acutRelRb(xdata);
        // This adds the {ACAD_XDICTIONARY group to the xrecord and a further DICTIONARY object to
        // the file; both are checked.
        EXPECT_EQ(xrecord->createExtensionDictionary(), Acad::eOk);
        xrecord->close();
    }
};

// The groups of the object whose 0 group is type and whose handle is that of id (up to the
// next 0 group).
std::vector<std::pair<int, std::string>> groupsOf(const std::vector<Group>& groups, const char* type,
                                                  AcDbObjectId id)
{
    // The handle is looked for in the group right after the 0 group. An object that writes
    // something else there, or is not in the file, gives an empty list, which then fails the
    // caller's comparison. The 0 group itself is not part of the result.
    const std::string handle = handleText(id);
    std::vector<std::pair<int, std::string>> got;
    for (size_t at = 0; at + 1 < groups.size(); ++at)
        if (groups[at].code == 0 && groups[at].value == type && groups[at + 1].value == handle)
        {
            for (size_t i = at + 1; i < groups.size() && groups[i].code != 0; ++i)
                got.emplace_back(groups[i].code, groups[i].value);
            break;
        }
    return got;
}

TEST(DbDxfOut, ADrawingWithTablesDictionariesAndXrecordsPassesTheAudit)
{
    SampleDrawing drawing;
    TempFolder folder("vd-dxf");
    const std::filesystem::path file = folder / "it's a drawing.dxf";
    ASSERT_EQ(drawing.db.dxfOut(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    expectAuditClean(file, folder);

    const std::vector<Group> groups = readGroups(file);
    // Stops the test here when nothing was read, as back() on an empty vector is undefined.
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back().code, 0);
    EXPECT_EQ(groups.back().value, "EOF");

    // Sections in the order of the format.
    std::vector<std::string> sections;
    // A section's name is in the group straight after its 0 SECTION group.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 0 && groups[i].value == "SECTION")
            sections.push_back(groups[i + 1].value);
    EXPECT_EQ(sections,
              (std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));

    // Every handle once; every pointer reaches a written handle; the seed is past them all.
    std::set<unsigned long long> handles;
    unsigned long long seed = 0;
    std::string version;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
    {
        // Header variables are written as a group 9 with the name, followed by the value, so the
        // value is taken from the next pair. The seed is hexadecimal like other handles.
        if (groups[i].code == 9 && groups[i].value == "$HANDSEED")
            seed = std::stoull(groups[i + 1].value, nullptr, 16);
        if (groups[i].code == 9 && groups[i].value == "$ACADVER")
            version = groups[i + 1].value;
        // An object's own handle is in group 5, or in 105 for a dimension style. A group 5 right
        // after a group 9 is a header value such as $HANDSEED and not an object, and counting it
        // would spoil the comparison of the seed with the largest handle.
        if ((groups[i].code == 5 || groups[i].code == 105) && !(i > 0 && groups[i - 1].code == 9))
        {
            EXPECT_TRUE(handles.insert(std::stoull(groups[i].value, nullptr, 16)).second) << groups[i].value;
        }
    }
    EXPECT_EQ(version, "AC1024");
    ASSERT_FALSE(handles.empty());
    // The set is ordered, so its last element is the largest handle in the file. The seed must be
    // above it, or the next object made from this drawing could get a handle that is already
    // taken.
    EXPECT_GT(seed, *handles.rbegin());
    EXPECT_GE(seed, drawing.db.handseed().value());
    // Codes 330 to 369 hold the pointers and owners between objects. A 0 is a null pointer and is
    // passed over; any other value must be one of the handles collected above.
    for (const Group& group : groups)
        if (group.code >= 330 && group.code <= 369 && group.value != "0")
        {
            EXPECT_EQ(handles.count(std::stoull(group.value, nullptr, 16)), 1u)
                << group.code << " " << group.value;
        }

    // The xrecord: its reactor is its dictionary, its data and extended data follow in order,
    // the pointer to the layer is the layer's handle.
    const std::string xrecordHandle = handleText(drawing.xrecordId);
    size_t at = 0;
    while (at + 1 < groups.size() &&
           !(groups[at].code == 0 && groups[at].value == "XRECORD" && groups[at + 1].value == xrecordHandle))
        ++at;
    // The search above stops at the end of the list when the xrecord is missing, and this check
    // keeps the loop below from starting there.
    ASSERT_LT(at + 1, groups.size());
    std::vector<std::pair<int, std::string>> got;
    for (size_t i = at + 1; i < groups.size() && groups[i].code != 0; ++i)
        got.emplace_back(groups[i].code, groups[i].value);
    const std::string dictHandle = handleText(drawing.dictId);
    AcDbObject* xrecord = nullptr;
    // The extension dictionary's id was not kept by SampleDrawing, so it is asked from the
    // xrecord, which is closed again at once.
    ASSERT_EQ(acdbOpenAcDbObject(xrecord, drawing.xrecordId, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId extDictId = xrecord->extensionDictionary();
    xrecord->close();
    const std::string extDictHandle = handleText(extDictId);
    // The order counts: own handle, reactors, extension dictionary, owner, then the marker with
    // the record's data, and the extended data last. The single point given to acutBuildList
    // appears as groups 10, 20 and 30, and the newline in the text as ^J.
    const std::vector<std::pair<int, std::string>> expected = {{5, xrecordHandle},
                                                               {102, "{ACAD_REACTORS"},
                                                               {330, dictHandle},
                                                               {102, "}"},
                                                               {102, "{ACAD_XDICTIONARY"},
                                                               {360, extDictHandle},
                                                               {102, "}"},
                                                               {330, dictHandle},
                                                               {100, "AcDbXrecord"},
                                                               {280, "1"},
                                                               {1, "text ^  with^Jcontrols"},
                                                               {40, "0.25"},
                                                               {10, "1.0"},
                                                               {20, "2.0"},
                                                               {30, "3.0"},
                                                               {70, "7"},
                                                               {90, "123456"},
                                                               {340, handleText(drawing.layerId)},
                                                               {1001, "VD_TEST"},
                                                               {1000, "note"},
                                                               {1040, "2.5"}};
    EXPECT_EQ(got, expected);

    // The extension dictionary names the xrecord as its owner and reactor.
    const std::vector<std::pair<int, std::string>> extDict = groupsOf(groups, "DICTIONARY", extDictId);
    // The extension dictionary is empty, so its list ends after the two flags, with no entry names
    // or pointers.
    const std::vector<std::pair<int, std::string>> expectedExtDict = {
        {5, extDictHandle},   {102, "{ACAD_REACTORS"}, {330, xrecordHandle}, {102, "}"},
        {330, xrecordHandle}, {100, "AcDbDictionary"}, {280, "0"},           {281, "1"}};
    EXPECT_EQ(extDict, expectedExtDict);
}

TEST(DbDxfOut, ACyrillicLayerNameReadsBackThroughEzdxf)
{
    SampleDrawing drawing;
    TempFolder folder("vd-dxf");
    const std::filesystem::path file = folder / "cyr.dxf";
    ASSERT_EQ(drawing.db.dxfOut(vdhost::utf8ToWide(file.string()).c_str(), 6), Acad::eOk);
    // A Python with ezdxf is required here: without one the test fails and is not skipped.
    const std::string python = pythonWithEzdxf();
    ASSERT_FALSE(python.empty());
    // The layer names as ezdxf reads them, written in hexadecimal UTF-8 so no console
    // encoding is involved.
    const std::string script =
        "import ezdxf,sys\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print(' '.join(sorted(l.dxf.name.encode('utf-8').hex() for l in doc.layers)))\n";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before Python opens it.
    std::ofstream(folder / "layers.py") << script;
    std::string output;
    ASSERT_EQ(runCaptured(python + " " + shellQuoted((folder / "layers.py").string()) + " " +
                              shellQuoted(file.string()),
                          folder / "out.txt", output),
              0)
        << output;
    const std::string name = vdhost::wideToUtf8(L"\x0421\x043b\x043e\x0439 A.B");
    std::string expected;
    // Python's hex() gives lower-case digits without separators. The UTF-8 bytes of the Cyrillic
    // letters contain hexadecimal letters, so the expected text must have the same case for the
    // search to find it.
    vdhost::appendHex(expected,
                      std::span<const BYTE>(reinterpret_cast<const BYTE*>(name.data()), name.size()));
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    EXPECT_NE(output.find("30"), std::string::npos) << output; // layer "0"
}

// Puts one marker into the given block and returns its id. The marker gets its position and layer
// first, then becomes part of the block, and both are closed, so the same block can be opened
// again and the drawing saved.
AcDbObjectId appendMarker(AcDbObjectId blockId, const AcGePoint3d& at, AcDbObjectId layerId)
{
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
    auto* marker = new DxfTestMarker;
    marker->position = at;
    marker->setLayer(layerId);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, marker), Acad::eOk);
    marker->close();
    block->close();
    return id;
}

TEST(DbDxfOut, EntitiesOfSpacesAndBlocksWithTheirClass)
{
    // Registering the class gives it the DXF name and application written in its CLASS entry, so
    // it is done before the first marker is made.
    DxfTestMarker::rxInit();
    SampleDrawing drawing;
    AcDbObjectId partId;
    {
        AcDbBlockTable* blocks = nullptr;
        ASSERT_EQ(drawing.db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
        auto* part = new AcDbBlockTableRecord;
        part->setName(L"PART");
        part->setOrigin(AcGePoint3d(1, 2, 0));
        ASSERT_EQ(blocks->add(partId, part), Acad::eOk);
        part->close();
        blocks->close();
    }
    // One marker goes into model space, one into paper space and one into an ordinary block, which
    // are the three places the section check below tells apart.
    const AcDbObjectId inModel =
        appendMarker(drawing.db.modelSpaceId(), AcGePoint3d(1.5, -2, 0), drawing.layerId);
    const AcDbObjectId inPaper =
        appendMarker(drawing.db.paperSpaceId(), AcGePoint3d(10, 20, 0), drawing.layerId);
    const AcDbObjectId inPart = appendMarker(partId, AcGePoint3d(0, 0, 3), drawing.layerId);
    {
        // An entity's extension dictionary is written in OBJECTS, the entity its owner.
        AcDbObject* marker = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(marker, inModel, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(marker->createExtensionDictionary(), Acad::eOk);
        marker->close();
    }

    TempFolder folder("vd-dxf");
    const std::filesystem::path file = folder / "entities.dxf";
    ASSERT_EQ(drawing.db.dxfOut(vdhost::utf8ToWide(file.string()).c_str(), 4), Acad::eOk);
    expectAuditClean(file, folder);
    const std::vector<Group> groups = readGroups(file);

    // The class once, with its three objects.
    std::vector<std::pair<int, std::string>> classEntry;
    // The groups of each matching CLASS entry are added to the same list. If the class were
    // written twice, the list would be twice as long and the comparison would fail, so equality
    // also proves that there is one entry.
    for (size_t at = 0; at + 1 < groups.size(); ++at)
        if (groups[at].code == 0 && groups[at].value == "CLASS" && groups[at + 1].value == "DXFTESTMARKER")
            for (size_t i = at + 1; i < groups.size() && groups[i].code != 0; ++i)
                classEntry.emplace_back(groups[i].code, groups[i].value);
    // Group 91 counts the objects of the class, here the three markers. Group 281 is 1 for a class
    // of entities; the object classes in the proxy test have 0.
    const std::vector<std::pair<int, std::string>> expectedClass = {{1, "DXFTESTMARKER"},
                                                                    {2, "DxfTestMarker"},
                                                                    {3, "VdHostTests"},
                                                                    {90, "1"},
                                                                    {91, "3"},
                                                                    {280, "0"},
                                                                    {281, "1"}};
    EXPECT_EQ(classEntry, expectedClass);

    // Each entity in its section: model and paper space entities in ENTITIES (paper space
    // flagged 67), the block's entity between its BLOCK and ENDBLK.
    std::map<std::string, std::string> sectionOf;
    std::string section;
    std::string block;
    // One pass keeps the current section and the current block and notes both whenever a marker
    // begins. The block's name is its group 2, searched no further than the next 0 group, and
    // ENDBLK clears it. The marker in PART therefore gets "BLOCKS/PART" and those in the two
    // spaces plain "ENTITIES".
    for (size_t i = 0; i + 1 < groups.size(); ++i)
    {
        if (groups[i].code == 0 && groups[i].value == "SECTION")
            section = groups[i + 1].value;
        if (groups[i].code == 0 && groups[i].value == "BLOCK")
            for (size_t j = i + 1; j < groups.size() && groups[j].code != 0; ++j)
                if (groups[j].code == 2)
                    block = groups[j].value;
        if (groups[i].code == 0 && groups[i].value == "ENDBLK")
            block.clear();
        if (groups[i].code == 0 && groups[i].value == "DXFTESTMARKER")
            sectionOf[groups[i + 1].value] = section + (block.empty() ? "" : "/" + block);
    }
    EXPECT_EQ(sectionOf[handleText(inModel)], "ENTITIES");
    EXPECT_EQ(sectionOf[handleText(inPaper)], "ENTITIES");
    EXPECT_EQ(sectionOf[handleText(inPart)], "BLOCKS/PART");
    // Looking up a handle that is not there adds an empty entry, so the count would also go past 3
    // if a marker had been written under an unexpected handle.
    EXPECT_EQ(sectionOf.size(), 3u);

    const std::string layerName = vdhost::wideToUtf8(L"\x0421\x043b\x043e\x0439 A.B");
    const auto model = groupsOf(groups, "DXFTESTMARKER", inModel);
    const auto paper = groupsOf(groups, "DXFTESTMARKER", inPaper);
    // The indices below depend on the optional groups. The model marker has an extension
    // dictionary, whose three groups at 1 to 3 move the owner to index 4. The paper marker has
    // none, so its owner is at 1 and its space flag at 3.
    ASSERT_GE(model.size(), 7u);
    EXPECT_EQ(model[1], (std::pair<int, std::string>(102, "{ACAD_XDICTIONARY")));
    EXPECT_EQ(model[4], (std::pair<int, std::string>(330, handleText(drawing.db.modelSpaceId()))));
    EXPECT_EQ(model[5], (std::pair<int, std::string>(100, "AcDbEntity")));
    ASSERT_GE(paper.size(), 5u);
    EXPECT_EQ(paper[1], (std::pair<int, std::string>(330, handleText(drawing.db.paperSpaceId()))));
    EXPECT_EQ(paper[3], (std::pair<int, std::string>(67, "1")));
    // Finds a code and value pair at any position, for groups whose place in the list does not
    // matter here.
    auto has = [](const std::vector<std::pair<int, std::string>>& list, int code, const std::string& value)
    { return std::find(list.begin(), list.end(), std::pair<int, std::string>(code, value)) != list.end(); };
    EXPECT_TRUE(has(model, 8, layerName));
    EXPECT_TRUE(has(model, 100, "DxfTestMarker"));
    EXPECT_TRUE(has(model, 10, "1.5"));
    EXPECT_TRUE(has(model, 20, "-2.0"));
    // Only the paper space entity carries the flag; in model space the group is left out.
    EXPECT_FALSE(has(model, 67, "1"));

    // BLOCK and ENDBLK of every block have handles of their own, past the database's seed.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 0 && (groups[i].value == "BLOCK" || groups[i].value == "ENDBLK"))
        {
            ASSERT_EQ(groups[i + 1].code, 5);
            // The database's seed is read after the save, so the handles taken for BLOCK and
            // ENDBLK must not have moved it on. They exist in the file alone, which is why the
            // $HANDSEED written there has to lie beyond them.
            EXPECT_GE(std::stoull(groups[i + 1].value, nullptr, 16), drawing.db.handseed().value());
        }
}

// The CLASSES section: each entry's groups, in order.
std::vector<std::vector<std::pair<int, std::string>>> classEntries(const std::vector<Group>& groups)
{
    // The entries keep the order of the file, because a class is numbered by its place in this
    // section.
    std::vector<std::vector<std::pair<int, std::string>>> entries;
    for (size_t at = 0; at < groups.size(); ++at)
        if (groups[at].code == 0 && groups[at].value == "CLASS")
        {
            entries.emplace_back();
            for (size_t i = at + 1; i < groups.size() && groups[i].code != 0; ++i)
                entries.back().emplace_back(groups[i].code, groups[i].value);
        }
    return entries;
}

TEST(DbDxfOut, CustomObjectsAndProxiesWithTheirClasses)
{
    // Both registrations come before any object of these classes is made, so the real ObjTestThing
    // and the proxy can be written with their class data.
    ObjTestThing::rxInit();
    vdhost::registerProxyClasses();
    SampleDrawing drawing;

    // A registered custom object, and a proxy of a class that is gone, holding the stream of
    // an object with a hard pointer to the layer.
    ObjTestThing gone(5);
    // The pointer to the layer is what the proxy must bring through to the file: it comes back
    // there as the proxy's group 340.
    gone.setHardRef(drawing.layerId);
    vdhost::DwgMemoryFiler stream(AcDb::kFileFiler, &drawing.db);
    ASSERT_EQ(gone.dwgOutFields(&stream), Acad::eOk);
    // The filer stands at the end after writing. Without the rewind the proxy would have nothing
    // to read.
    stream.rewind();
    auto* proxy = new AcDbProxyObject;
    // These names and the flags value 1 stand for the class that is not registered. They return as
    // groups 1, 2, 3 and 90 of its CLASS entry, though in another order: the C++ name, given first
    // here, is group 2.
    proxy->setOriginalClass(L"VdGoneThing", L"VDGONETHING", L"VdGoneApp", 1);
    ASSERT_EQ(proxy->dwgInFields(&stream), Acad::eOk);
    AcDbObjectId thingId;
    AcDbObjectId proxyId;
    {
        AcDbDictionary* dict = nullptr;
        ASSERT_EQ(acdbOpenObject(dict, drawing.dictId, AcDb::kForWrite), Acad::eOk);
        auto* thing = new ObjTestThing(3);
        ASSERT_EQ(dict->setAt(L"thing", thing, thingId), Acad::eOk);
        thing->close();
        // The proxy was made before the dictionary was opened. From here on it belongs to the
        // dictionary like the custom object and is closed in the same way.
        ASSERT_EQ(dict->setAt(L"gone", proxy, proxyId), Acad::eOk);
        proxy->close();
        dict->close();
    }

    TempFolder folder("vd-dxf");
    const std::filesystem::path file = folder / "proxy.dxf";
    ASSERT_EQ(drawing.db.dxfOut(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    expectAuditClean(file, folder);
    const std::vector<Group> groups = readGroups(file);

    using Groups = std::vector<std::pair<int, std::string>>;
    const auto entries = classEntries(groups);
    int goneNumber = -1;
    std::map<std::string, Groups> byType;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Guards the access to the first group of the entry, which holds the DXF name used as the
        // key.
        ASSERT_FALSE(entries[i].empty());
        byType[entries[i][0].second] = entries[i];
        if (entries[i][0].second == "VDGONETHING")
            goneNumber = 500 + static_cast<int>(i);
    }
    EXPECT_EQ(byType["OBJTESTTHING"], (Groups{{1, "OBJTESTTHING"},
                                              {2, "ObjTestThing"},
                                              {3, "VdHostTests"},
                                              {90, "0"},
                                              {91, "1"},
                                              {280, "0"},
                                              {281, "0"}}));
    // The entry differs from the one above in group 280, which is 1 because the class was present
    // as a proxy and not as a loaded class.
    EXPECT_EQ(byType["VDGONETHING"], (Groups{{1, "VDGONETHING"},
                                             {2, "VdGoneThing"},
                                             {3, "VdGoneApp"},
                                             {90, "1"},
                                             {91, "1"},
                                             {280, "1"},
                                             {281, "0"}}));
    // A missing key would give an empty entry and a size of 0, so this also checks that the proxy
    // class was written.
    EXPECT_EQ(byType["ACAD_PROXY_OBJECT"].size(), 7u);
    // count() is used because the index operator would create the very entry that must be absent.
    EXPECT_EQ(byType.count("ACDBPROXYOBJECT"), 0u);

    const std::string dictHandle = handleText(drawing.dictId);
    // The custom object adds no DXF groups of its own, so its list ends with the owner.
    EXPECT_EQ(groupsOf(groups, "OBJTESTTHING", thingId), (Groups{{5, handleText(thingId)},
                                                                 {102, "{ACAD_REACTORS"},
                                                                 {330, dictHandle},
                                                                 {102, "}"},
                                                                 {330, dictHandle}}));
    // Group 90 is the fixed class number 499 of proxy objects, and 91 is the number of the
    // original class worked out above. The layer's handle in 340 was taken by the proxy from the
    // stream, since nothing else gave it the layer.
    EXPECT_EQ(groupsOf(groups, "ACAD_PROXY_OBJECT", proxyId), (Groups{{5, handleText(proxyId)},
                                                                      {102, "{ACAD_REACTORS"},
                                                                      {330, dictHandle},
                                                                      {102, "}"},
                                                                      {330, dictHandle},
                                                                      {100, "AcDbProxyObject"},
                                                                      {90, "499"},
                                                                      {91, std::to_string(goneNumber)},
                                                                      {95, "0"},
                                                                      {70, "0"},
                                                                      {93, "0"},
                                                                      {340, handleText(drawing.layerId)},
                                                                      {94, "0"}}));
}

TEST(DbDxfOut, RefusesWithoutWritingAnything)
{
    SampleDrawing drawing;
    TempFolder folder("vd-dxf");
    const std::filesystem::path file = folder / "out.dxf";
    const std::wstring name = vdhost::utf8ToWide(file.string());

    EXPECT_EQ(drawing.db.dxfOut(nullptr), Acad::eInvalidInput);
    // The number of places is checked before anything is written: 17 and -1 are both outside what
    // dxfOut takes, although formatReal accepts -1.
    EXPECT_EQ(drawing.db.dxfOut(name.c_str(), 17), Acad::eInvalidInput);
    EXPECT_EQ(drawing.db.dxfOut(name.c_str(), -1), Acad::eInvalidInput);
    // The folder "missing" does not exist, and dxfOut reports that instead of creating it.
    EXPECT_EQ(drawing.db.dxfOut(vdhost::utf8ToWide((folder / "missing" / "out.dxf").string()).c_str()),
              Acad::eFileAccessErr);
    // A side database holds no tables until a drawing is read into it.
    AcDbDatabase side(false, true);
    EXPECT_NE(side.dxfOut(name.c_str()), Acad::eOk);

    // An object held open for write cannot be read for the file.
    AcDbObject* xrecord = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(xrecord, drawing.xrecordId, AcDb::kForWrite), Acad::eOk);
    // Saving has to read each object, and one that is open for write cannot be opened for read, so
    // its status is passed on to the caller.
    EXPECT_EQ(drawing.db.dxfOut(name.c_str()), Acad::eWasOpenForWrite);
    xrecord->close();
    // This check stands before the first save that succeeds under the same name, so it covers the
    // refusals above: none of them left a file, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(file));

    // Erased objects are left out, and pointers to them are written as 0.
    ASSERT_EQ(acdbOpenAcDbObject(xrecord, drawing.xrecordId, AcDb::kForWrite), Acad::eOk);
    // The xrecord is erased while its dictionary still has an entry for it and its extension
    // dictionary still names it as owner. The audit at the end shows whether the file holds
    // together without it.
    ASSERT_EQ(xrecord->erase(), Acad::eOk);
    xrecord->close();
    ASSERT_EQ(drawing.db.dxfOut(name.c_str()), Acad::eOk);
    for (const Group& group : readGroups(file))
    {
        EXPECT_FALSE(group.code == 0 && group.value == "XRECORD");
    }
    expectAuditClean(file, folder);
}
} // namespace
} // namespace dbDxfOutTest
