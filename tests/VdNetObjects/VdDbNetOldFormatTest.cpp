// The utility line's first layout (versions 0 to 4): fields by version, texts of character
// codes cut to their lengths, defaults of empty arrays, the direction from a point, wells and
// labels, pipe and well data from the extension dictionary (which goes), and the number texts
// of those xrecords.

#include "NetModuleTest.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vdDbNetOldFormatTest
{
namespace
{
// Each test builds an old record by hand in a filer: the entity part of a line, a 16-bit version
// number, then that version's fields in order. The record is read into a VdDbNet and the getters
// are checked. The order of the writes is the layout under test, so moving one write shifts what
// the reader takes for the fields after it. One test works in a drawing instead, because there
// part of the data lies in the line's extension dictionary.
class VdDbNetOldFormatTest : public netModuleTest::NetModuleTest
{
};

// One integer per wchar_t, with no terminator added; an empty text gives an empty array.
AcGeIntArray codes(const std::wstring& text)
{
    AcGeIntArray array;
    for (wchar_t c : text)
        array.append(static_cast<int>(c));
    return array;
}

// Versions 1 and 2 keep single values in arrays: one element gives the value, and an empty array
// makes the reader use its default.
AcGeDoubleArray doubles(std::initializer_list<double> values)
{
    AcGeDoubleArray array;
    for (double v : values)
        array.append(v);
    return array;
}

// Fields 1 to 4: three points, a well at vertex 1 with diameter 0.8, a label at 0.5.
void writeCommon(AcDbDwgFiler& filer)
{
    // The points are (0,0), (10,0) and (20,0), all at z 55. The height is non-zero so that a
    // reader that took it for an elevation would be noticed.
    AcGePoint3dArray points;
    for (int i = 0; i < 3; ++i)
        points.append(AcGePoint3d(10.0 * i, 0.0, 55.0));
    // Wells are listed by vertex index, and the diameters written below match them by position:
    // entry 0 is vertex 1 with 0.8.
    AcGeIntArray wells;
    wells.append(1);
    AcGeDwgIO::outFields(&filer, points);
    AcGeDwgIO::outFields(&filer, wells);
    AcGeDwgIO::outFields(&filer, doubles({0.8}));
    AcGeDwgIO::outFields(&filer, doubles({0.5}));
}

TEST_F(VdDbNetOldFormatTest, VersionsOneAndTwoKeepTextsAsCodesAndValuesInArrays)
{
    for (int version : {1, 2})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        VdDbNet blank;
        // The qualified call writes the base class part alone. The line's own override would add
        // the current layout, and the old version number has to follow here instead.
        blank.AcDbEntity::dwgOutFields(&filer);
        filer.writeInt16(static_cast<Adesk::Int16>(version));
        writeCommon(filer);
        // Eleven characters are kept, so the trailing "-1" is lost.
        AcGeDwgIO::outFields(&filer, codes(L"Канализация-1")); // 13 characters
        AcGeDwgIO::outFields(&filer, AcGeDoubleArray());       // no default well diameter
        // The direction is the x of the point, truncated: 1.7 gives 1.
        AcGeDwgIO::outFields(&filer, AcGePoint2d(1.7, 0.0));
        AcGeDwgIO::outFields(&filer, doubles({0.6}));
        // Version 2 only appends to version 1: pipe diameter, label height and description. For
        // version 1 the checks below expect 0.15, 1.8 and an empty text.
        if (version == 2)
        {
            AcGeDwgIO::outFields(&filer, doubles({0.25}));
            AcGeDwgIO::outFields(&filer, doubles({2.2}));
            AcGeDwgIO::outFields(&filer, codes(L"старая сеть"));
        }
        // The same filer is written and then read, so it must go back to its start first.
        filer.rewind();
        VdDbNet net;
        ASSERT_EQ(net.dwgInFields(&filer), Acad::eOk);
        // The line reports the version it was read from, not the current one.
        EXPECT_EQ(net.versionVdDbNet(), version);
        EXPECT_EQ(net.typeNet(), CString(L"Канализация"));
        EXPECT_DOUBLE_EQ(net.shaftDiamDefault(), 1.0);
        EXPECT_EQ(net.direction(), 1);
        EXPECT_DOUBLE_EQ(net.pipeLineWidth(), 0.6);
        EXPECT_DOUBLE_EQ(net.shaftLineWidth(), 0.3);
        EXPECT_DOUBLE_EQ(net.pipeDiamDefault(), version == 2 ? 0.25 : 0.15);
        EXPECT_DOUBLE_EQ(net.nameTextHeight(), version == 2 ? 2.2 : 1.8);
        EXPECT_EQ(net.description(), version == 2 ? CString(L"старая сеть") : CString());
        ASSERT_EQ(net.numVerts(), 3);
        ASSERT_EQ(net.numShafts(), 1);
        // The pointers are compared: a well is the vertex itself, not a separate object beside it.
        EXPECT_EQ(net.shaft(0), net.vertex(1));
        EXPECT_DOUBLE_EQ(net.shaft(0)->shaftDiameter(), 0.8);
        ASSERT_EQ(net.numberInscriptions(), 1);
        EXPECT_DOUBLE_EQ(net.inscription(0), 0.5);
        // No dictionary: every pipe takes the default diameter; the points' z gives no elevation.
        EXPECT_DOUBLE_EQ(net.segmentInfo(1)->pipeDiam(), net.pipeDiamDefault());
        // Starts at 1.0 so that a call that leaves z untouched fails the check.
        double z = 1.0;
        net.getZInVertex(0, z);
        EXPECT_DOUBLE_EQ(z, 0.0);
        // Each vertex got an id of its own from the counter.
        EXPECT_NE(net.vertex(0)->id(), net.vertex(1)->id());
        EXPECT_NE(net.vertex(1)->id(), net.vertex(2)->id());
    }
}

// Fifteen character codes keep eleven; a direction of 0.4 truncates to 0; version 4 ends with
// a list that is read and dropped, so nothing after it is taken for the line.
TEST_F(VdDbNetOldFormatTest, LongTypeNamesDirectionsAndTheDroppedList)
{
    {
        vdhost::DwgMemoryFiler filer;
        VdDbNet blank;
        blank.AcDbEntity::dwgOutFields(&filer);
        filer.writeInt16(2);
        writeCommon(filer);
        AcGeDwgIO::outFields(&filer, codes(L"ABCDEFGHIJKLMNO"));
        AcGeDwgIO::outFields(&filer, doubles({1.4}));
        // The y of 9.0 must have no influence; only x decides, and it gives 0.
        AcGeDwgIO::outFields(&filer, AcGePoint2d(0.4, 9.0));
        AcGeDwgIO::outFields(&filer, AcGeDoubleArray()); // no line width: 0.5
        AcGeDwgIO::outFields(&filer, AcGeDoubleArray());
        AcGeDwgIO::outFields(&filer, AcGeDoubleArray());
        AcGeDwgIO::outFields(&filer, AcGeIntArray());
        filer.rewind();
        VdDbNet net;
        ASSERT_EQ(net.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(net.typeNet(), CString(L"ABCDEFGHIJK"));
        EXPECT_DOUBLE_EQ(net.shaftDiamDefault(), 1.4);
        EXPECT_EQ(net.direction(), 0);
        EXPECT_DOUBLE_EQ(net.pipeLineWidth(), 0.5);
        EXPECT_TRUE(net.description().IsEmpty());
    }
    vdhost::DwgMemoryFiler filer;
    VdDbNet blank;
    blank.AcDbEntity::dwgOutFields(&filer);
    // Version 4 holds plain strings, doubles and a boolean direction where versions 1 and 2 used
    // arrays and a point.
    filer.writeInt16(4);
    writeCommon(filer);
    filer.writeString(L"Газопровод");
    filer.writeDouble(1.5);
    filer.writeBoolean(1);
    filer.writeDouble(0.7);
    filer.writeDouble(0.4);
    filer.writeDouble(0.1);
    filer.writeDouble(3.0);
    filer.writeString(L"описание");
    AcGeIntArray further;
    for (int k : {4, 5, 6})
        further.append(k);
    AcGeDwgIO::outFields(&filer, further);
    filer.rewind();
    VdDbNet net;
    ASSERT_EQ(net.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(net.typeNet(), CString(L"Газопровод"));
    EXPECT_EQ(net.direction(), 1);
    EXPECT_DOUBLE_EQ(net.shaftLineWidth(), 0.4);
    EXPECT_DOUBLE_EQ(net.pipeDiamDefault(), 0.1);
    EXPECT_DOUBLE_EQ(net.nameTextHeight(), 3.0);
    EXPECT_EQ(net.description(), CString(L"описание"));
    EXPECT_EQ(net.numVerts(), 3);
    EXPECT_EQ(net.numShafts(), 1);
    // Saved again, the line takes the current layout.
    vdhost::DwgMemoryFiler out;
    // Writing converts the line: the second reading must report the current version and still find
    // the name and the well.
    ASSERT_EQ(net.dwgOutFields(&out), Acad::eOk);
    out.rewind();
    VdDbNet again;
    ASSERT_EQ(again.dwgInFields(&out), Acad::eOk);
    EXPECT_EQ(again.versionVdDbNet(), VdDbNet::kCurrentVersion);
    EXPECT_EQ(again.typeNet(), CString(L"Газопровод"));
    EXPECT_EQ(again.numShafts(), 1);
}

TEST_F(VdDbNetOldFormatTest, VersionZeroReadsNothingMore)
{
    vdhost::DwgMemoryFiler filer;
    VdDbNet blank;
    blank.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt16(0);
    filer.rewind();
    VdDbNet net;
    // Set beforehand to show that reading clears the old name even though the record carries no
    // fields.
    net.setTypeNet(L"было");
    ASSERT_EQ(net.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(net.numVerts(), 0);
    EXPECT_TRUE(net.typeNet().IsEmpty());
    EXPECT_EQ(net.direction(), 0);
    EXPECT_DOUBLE_EQ(net.pipeDiamDefault(), 0.15);
    EXPECT_DOUBLE_EQ(net.shaftDiamDefault(), 1.0);
}

void addXrecord(AcDbDictionary& dictionary, const wchar_t* key,
                const std::vector<std::pair<std::wstring, std::wstring>>& pairs)
{
    // Names and values alternate as text groups in the order given, and repeated names are kept.
    // At least one pair is needed, because the chain is dereferenced below.
    resbuf* chain = nullptr;
    resbuf* last = nullptr;
    for (const auto& [name, value] : pairs)
        for (const std::wstring* text : {&name, &value})
        {
            // The final 0 ends the argument list. Each call makes a single item, linked by hand
            // because the number of pairs is known only at run time.
            resbuf* item = acutBuildList(1, text->c_str(), 0); // a text group
            if (last == nullptr)
                chain = item;
            else
                last->rbnext = item;
            last = item;
        }
    auto* record = new AcDbXrecord;
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    AcDbObjectId id;
    ASSERT_EQ(dictionary.setAt(key, record, id), Acad::eOk);
    // The dictionary's drawing owns the record after setAt, so it is closed here and not deleted.
    record->close();
}

// Version 3 in a drawing: "s0" gives segment 0 its pipe, "s1" is missing so segment 1 keeps
// the default even though "s2" exists; the well's xrecord gives its ring type; the
// dictionary is gone afterwards.
TEST_F(VdDbNetOldFormatTest, VersionThreeTakesPipeAndWellDataFromTheExtensionDictionary)
{
    // The drawing owns the line once it is appended. It stays open for writing until the close
    // near the end of the test.
    auto* net = new VdDbNet;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, net), Acad::eOk);
    space->close();
    ASSERT_EQ(net->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId dictionaryId = net->extensionDictionary();
    {
        // The inner block closes the dictionary before the line is read; left open for writing, it
        // could not be opened or removed by the reader.
        AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForWrite);
        ASSERT_EQ(dictionary.openStatus(), Acad::eOk);
        // The diameter's name begins with a capital here and must still be recognised.
        addXrecord(*dictionary, L"s0",
                   {{L"Диаметр трубы, мм", L"150"}, {L"материал трубы", L"чугун"}, {L"прочее", L"x"}});
        // If the reader took records by position and not by key, segment 1 would get 0.3 from this
        // one instead of 0.2.
        addXrecord(*dictionary, L"s2", {{L"диаметр трубы, мм", L"300"}});
        // The ring is given twice, and the later value, "КЦ-15", is the one expected.
        addXrecord(*dictionary, L"1",
                   {{L"номер колодца", L"5"}, {L"кольцо", L"КЦ-10"}, {L"кольцо", L"КЦ-15"}});
    }
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &m_db);
    // The entity part comes from this line and not from a blank one, since this is the object that
    // has the extension dictionary.
    net->AcDbEntity::dwgOutFields(&filer);
    filer.writeInt16(3);
    writeCommon(filer);
    filer.writeString(L"Водосток");
    filer.writeDouble(1.25); // default well diameter
    filer.writeBoolean(0);   // backward
    filer.writeDouble(0.6);  // line width
    filer.writeDouble(0.35); // well line width
    filer.writeDouble(0.2);  // default pipe diameter
    filer.writeDouble(2.5);  // label height
    filer.writeString(L"д");
    filer.rewind();
    ASSERT_EQ(net->dwgInFieldsWhole(&filer), Acad::eOk);
    EXPECT_EQ(net->typeNet(), CString(L"Водосток"));
    EXPECT_EQ(net->direction(), 0);
    EXPECT_DOUBLE_EQ(net->shaftLineWidth(), 0.35);
    // Millimetres become metres: 150 / 1000 = 0.15. The record's own default is 0.2, so the value
    // cannot come from there.
    EXPECT_DOUBLE_EQ(net->segmentInfo(0)->pipeDiam(), 0.15); // 150 mm in the record
    EXPECT_EQ(net->segmentInfo(0)->materialPipe(), CString(L"чугун"));
    EXPECT_DOUBLE_EQ(net->segmentInfo(1)->pipeDiam(), 0.2);
    ASSERT_NE(net->shaft(0), nullptr);
    EXPECT_EQ(net->shaft(0)->typeRing(), CString(L"КЦ-15"));
    net->close();
    AcDbObject* dictionary = nullptr;
    // Any failure to open will do; the test does not fix which status a removed dictionary gives.
    EXPECT_NE(acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead), Acad::eOk);
}

TEST_F(VdDbNetOldFormatTest, NumberTextsOfTheOldXrecords)
{
    struct NumberCase
    {
        const wchar_t* text;
        int ok;
        double number;
    };
    // One leading sign and a leading point are accepted. A minus after digits ends the number, so
    // "1-2" gives 1, while letters after digits refuse the whole text. A doubled sign or point, an
    // empty text and a leading space are refused too.
    for (const NumberCase& c : {NumberCase{L"150", 1, 150.0},
                                {L"-0.5", 1, -0.5},
                                {L".5", 1, 0.5},
                                {L"1-2", 1, 1.0},
                                {L"+3", 1, 3.0},
                                {L"150mm", 0, 0.0},
                                {L"--1", 0, 0.0},
                                {L"..5", 0, 0.0},
                                {L"", 0, 0.0},
                                {L" 1", 0, 0.0}})
    {
        const CString text(c.text);
        double number = 0.0;
        EXPECT_EQ(VdDbNet::vdobStrToDouble(&text, number), c.ok) << text;
        // The number is compared only on success; what a refused text leaves in it is not tested.
        if (c.ok != 0)
        {
            EXPECT_DOUBLE_EQ(number, c.number) << text;
        }
    }
}
} // namespace
} // namespace vdDbNetOldFormatTest
