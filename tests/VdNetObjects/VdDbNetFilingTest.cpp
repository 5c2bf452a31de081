// The utility line's record: a line with every kind this module builds, node schemes,
// connections at both ends, a prefix map, pipe and cable counts round trips through the
// memory filer and a drawing file; hand-built records of older versions read with their
// defaults; a newer record and damaged records change nothing; vertex ids made in a fresh
// process after reading a drawing collide with none read.

#include "NetRecordStreams.h"
#include "NetModuleTest.h"
#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "RefusedReads.h"
#include "TempFolder.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace vdDbNetFilingTest
{
namespace
{
// Nearly every check files a line to bytes, reads bytes into another line and compares. populate
// gives a line settings that differ from a new one, filed or ownFields turns it into bytes, and
// expectPopulated spot-checks what was read. Where a read must succeed, filing the result again
// has to give the same bytes. Where it must be refused, a populated target is filed before and
// after the read, and both filings must match. oldRecord writes records item by item, so its order
// of writes is the file format itself. The last two tests work as parent and child process, linked
// by two environment variables.
class VdDbNetFilingTest : public netModuleTest::NetModuleTest
{
};

using netRecordStreams::filed;

// The line's own part of its filing, after the entity part (layer and other ids differ
// between drawings).
std::vector<std::uint8_t> ownFields(const VdDbNet& net)
{
    // Filing the entity part alone gives its length, and the line's own fields start at that
    // offset in the full filing. The qualified call bypasses the line's override, which would
    // write everything. This holds as long as the entity part comes first and has the same length
    // in both filings.
    vdhost::DwgMemoryFiler entityPart;
    net.AcDbEntity::dwgOutFields(&entityPart);
    const std::vector<std::uint8_t> all = filed(net);
    return std::vector<std::uint8_t>(all.begin() + static_cast<long>(entityPart.bytes().size()), all.end());
}

// Every kind this module builds, one per vertex, a scheme at the well, both ends connected
// by name, numbers formats under keys 0 and 3, three pipes and four cables on one segment.
void populate(VdDbNet& net)
{
    // Position in this list decides index, place and id: entry 7, a dock, lands at (140, 5) with
    // id 47. expectPopulated checks entries 5 and 7 by index, so reordering the list means
    // changing it too.
    const VdDbVertex::TypeVertex kinds[] = {VdDbVertex::kVertex,
                                            VdDbVertex::kConnector,
                                            VdDbVertex::kShaft,
                                            VdDbVertex::kConnectorToBuliding,
                                            VdDbVertex::kConnectorToConstruction,
                                            VdDbVertex::kStormCollector,
                                            VdDbVertex::kWaterInlet,
                                            VdDbVertex::kDock,
                                            VdDbVertex::kVertex};
    int i = 0;
    for (VdDbVertex::TypeVertex kind : kinds)
    {
        // A failed ASSERT leaves only populate, not the test that called it; the caller goes on
        // with a half-filled line.
        ASSERT_NE(net.addVertexAt(i, AcGePoint2d(20.0 * i, (i % 2) * 5.0), kind, 40 + i), nullptr) << i;
        ++i;
    }
    // Elevations run 100, 99 and so on down to 92, a different value at each vertex, so a swapped
    // or shifted one shows up in the comparison.
    for (int k = 0; k < net.numVerts(); ++k)
        net.setZInVertex(k, 100.0 - k);
    net.setBulgeAt(2, 0.25);
    net.setUniqueName(L"Сеть-1");
    net.setTypeNet(L"Водопровод");
    net.setDescription(L"описание");
    net.setDirection(0);
    net.setTextStyle(L"Romans");
    net.setMinBias(0.003);
    net.setPipeLineWidth(0.7);
    net.setVertexNumberTextHeight(2.5);
    net.setStartStation(1054330.005);
    net.setStationInterval(50.0);
    net.setStationOrder(1);
    net.setStationDrawingStatus(1);
    net.setTypeCase(2);
    net.setIsPipe(0);
    net.setClosed(1);
    net.setViewNodeScheme(0);
    net.setDrawMultiPipe(1);
    net.setUseNetWidthInCase(1);
    net.setDrawFireAction(0);
    AcCmColor colour;
    colour.setColorIndex(3);
    net.setFireActionColor(colour);
    // Segment i runs from vertex i to vertex i + 1, so the nine vertices must already be in place
    // before segments 1 and 3 are touched. The counts 3 and 4 differ so that exchanging pipes and
    // cables would be noticed.
    net.segmentInfo(3)->setPipeCount(3);
    net.segmentInfo(3)->setCableCount(4);
    net.segmentInfo(1)->setPipeDiam(0.325);
    net.vertex(2)->nodeScheme()->setScheme(L"Колодец");
    net.vertex(2)->nodeScheme()->setBlockName(L"WELL");
    // The first argument picks the end of the line. Each end gets its own name and id, so reading
    // them back in the wrong order fails.
    ASSERT_EQ(net.connect(0, CString(L"Ввод"), 7), 1);
    ASSERT_EQ(net.connect(1, CString(L"Магистраль"), 9), 1);
    VdDbNet::PrefixMap prefixes;
    prefixes.SetAt(0, L"К%d");
    prefixes.SetAt(3, L"Вв-%d");
    net.setPrefixMap(prefixes);
    ASSERT_EQ(net.addInscription(AcGePoint3d(10, 3, 0)), 1);
    // Positions along the route are a segment number plus a fraction of that segment: 4.25 to 4.5
    // is the second quarter of segment 4.
    ASSERT_EQ(net.addBreakOfNet(4.25, 4.5), 1);
    // The last argument picks which list the point goes into, so both lists hold something when
    // the line is filed.
    net.addPrfPoint(5.0, 101.0, 1);
    net.addPrfPoint(2.0, 102.0, 0);
    net.addViewPrfPoint(0.0, 99.0);
    net.addViewPrfPoint(30.0, 98.5);
    net.setViewSrfSection(1);
}

// Named checks on chosen fields, which say what went wrong when a read loses something. Fields not
// listed here are covered only by the byte comparison in the calling tests. The expected values
// repeat those in populate, and both must change together.
void expectPopulated(const VdDbNet& net)
{
    // The vertex count is an ASSERT because the lines below index vertices and segments up to 7.
    ASSERT_EQ(net.numVerts(), 9);
    EXPECT_EQ(net.vertex(5)->typeVertex(), VdDbVertex::kStormCollector);
    EXPECT_EQ(net.vertex(7)->typeVertex(), VdDbVertex::kDock);
    EXPECT_EQ(net.vertex(7)->id(), 47);
    EXPECT_EQ(net.segmentInfo(3)->pipeCount(), 3);
    EXPECT_EQ(net.segmentInfo(3)->cableCount(), 4);
    EXPECT_DOUBLE_EQ(net.segmentInfo(1)->pipeDiam(), 0.325);
    EXPECT_DOUBLE_EQ(net.bulgeAt(2), 0.25);
    EXPECT_EQ(net.vertex(2)->nodeScheme()->scheme(), CString(L"Колодец"));
    CString name;
    int id = 0;
    ASSERT_EQ(net.getConnection(0, name, id), 1);
    EXPECT_EQ(name, CString(L"Ввод"));
    EXPECT_EQ(id, 7);
    ASSERT_EQ(net.getConnection(1, name, id), 1);
    EXPECT_EQ(name, CString(L"Магистраль"));
    EXPECT_EQ(id, 9);
    // Only keys 0 and 3 were set, yet the map comes back with 25 entries: a key that was not set,
    // such as 4, is present with an empty string.
    VdDbNet::PrefixMap prefixes;
    ASSERT_EQ(net.getPrefixMap(prefixes), 1);
    EXPECT_EQ(prefixes.GetCount(), 25);
    CString prefix;
    ASSERT_TRUE(prefixes.Lookup(3, prefix));
    EXPECT_EQ(prefix, CString(L"Вв-%d"));
    ASSERT_TRUE(prefixes.Lookup(4, prefix));
    EXPECT_TRUE(prefix.IsEmpty());
    EXPECT_EQ(net.uniqueName(), CString(L"Сеть-1"));
    EXPECT_DOUBLE_EQ(net.startStation(), 1054330.005);
    EXPECT_EQ(net.isPipe(), 0);
    EXPECT_TRUE(net.isClosed());
    EXPECT_EQ(net.typeCase(), 2);
    EXPECT_EQ(net.fireActionColor().colorIndex(), 3);
    EXPECT_EQ(net.numberViewPrfPoints(), 2);
}

TEST_F(VdDbNetFilingTest, ALineWithEveryKindRoundTripsThroughTheFiler)
{
    VdDbNet net;
    populate(net);
    const std::vector<std::uint8_t> bytes = filed(net);
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    VdDbNet read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    expectPopulated(read);
    // Filing the read line again catches a field that is written but not restored, even one
    // expectPopulated does not look at.
    EXPECT_EQ(filed(read), bytes);
}

TEST_F(VdDbNetFilingTest, ALineWithEveryKindRoundTripsThroughADrawing)
{
    // Allocated with new because the database takes ownership once the line is appended; from then
    // on it is closed, not deleted.
    auto* net = new VdDbNet;
    populate(*net);
    // Only the line's own fields are kept for the comparison, taken before the line enters the
    // database.
    const std::vector<std::uint8_t> bytes = ownFields(*net);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, net), Acad::eOk);
    space->close();
    // The line and its block must be closed before saving. The pointer is not used after this; the
    // saved line is reached through its id.
    net->close();
    const TempFolder folder;
    const std::string path = (folder / "net.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(m_db.saveAs(wpath.c_str()), Acad::eOk);
    // The first argument leaves the database without default contents, as readDwgFile needs an
    // empty one to fill.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId readId;
    // An object id is valid only within its own database, while the handle is stored in the
    // drawing. The handle of the appended line therefore finds its copy in the reopened database.
    ASSERT_EQ(reopened.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbNet> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    expectPopulated(*read);
    EXPECT_EQ(ownFields(*read), bytes);
}

// --- Hand-built records of older versions ---

// The record of a line of `count` plain vertices along X (ids 10, 11, ...) as version
// `version` wrote it; elevations 5 and 4 on the first segment.
std::vector<std::uint8_t> oldRecord(int version, int count)
{
    // The record starts with the entity part of an empty line, so the version item sits right
    // behind it. The newer-version test relies on that to find the version.
    vdhost::DwgMemoryFiler filer;
    VdDbNet blank;
    blank.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt16(static_cast<Adesk::Int16>(version));
    AcGeIntArray kinds;
    AcGeIntArray ids;
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < count; ++i)
    {
        // One bulge fewer than points: for a count of 3 the arrays hold 3 kinds, ids 10, 11 and
        // 12, points at x 0, 10 and 20, and 2 bulges.
        kinds.append(0);
        ids.append(10 + i);
        points.append(AcGePoint2d(10.0 * i, 0.0));
        if (i + 1 < count)
            bulges.append(0.0);
    }
    // The format has no field names, so the order of the writes is all that identifies a value. A
    // write added, dropped or moved here shifts everything behind it.
    AcGeDwgIO::outFields(&filer, kinds);
    AcGeDwgIO::outFields(&filer, ids);
    AcGeDwgIO::outFields(&filer, points);
    AcGeDwgIO::outFields(&filer, bulges);
    filer.writeString(L"u");
    filer.writeString(L"d");
    filer.writeString(L"t");
    filer.writeBoolean(1);
    filer.writeDouble(0.2); // default pipe diameter
    filer.writeDouble(0.6); // pipe line width
    filer.writeDouble(2.0); // name text height
    // Empty arrays still take their place in the record, since each is filed with its count.
    AcGeDwgIO::outFields(&filer, AcGeDoubleArray());
    AcGeDwgIO::outFields(&filer, AcGeDoubleArray());
    AcGeDwgIO::outFields(&filer, AcGeDoubleArray());
    filer.writeDouble(0.001); // minimum slope
    filer.writeBoolean(0);
    filer.writeBoolean(0);
    for (double value : {1.5, 2.5, 1.2, 1.1, 2.6, 2.1, 0.4})
        filer.writeDouble(value); // well and chamber defaults, well line width
    filer.writeBoolean(1);
    filer.writeDouble(4.0); // arc step
    // One record per segment, count - 1 in all. From version 6 the current segment class writes
    // its own record, so an old line here carries nested records of today's version; only the
    // older layout is spelled out by hand.
    for (int i = 0; i + 1 < count; ++i)
    {
        if (version >= 6)
        {
            // A throwaway line serves as the owner the segment is constructed with. Declared
            // first, it is destroyed after the segment.
            VdDbNet owner;
            VdDbSegmentInfo segment(&owner);
            segment.setZInStartOfSegment(5.0);
            segment.setZInEndOfSegment(4.0);
            segment.dwgOutFields(&filer);
        }
        else
        {
            // Segment record 0: no version item, no foundation, channel or casings.
            for (double value : {0.3, 5.0, 4.0, 0.01})
                filer.writeDouble(value);
            // Read back as the pipe material in the version 5 check. Of the four numbers before
            // it, the second is the start elevation 5, which the test expects at vertex 0.
            filer.writeString(L"сталь");
            filer.writeString(L"");
            filer.writeDouble(-1.0);
        }
    }
    // Vertex records follow all the segment records. Each repeats the id from the ids array, 10 +
    // i, so both places agree.
    for (int i = 0; i < count; ++i)
    {
        if (version >= 6)
        {
            VdDbNet owner;
            VdDbVertex vertex(&owner);
            vertex.setId(10 + i);
            vertex.dwgOutFields(&filer);
        }
        else
        {
            // Vertex record 0: no version item and none of the later fields.
            filer.writeBoolean(0);
            filer.writeInt32(10 + i);
            filer.writeDouble(0.0);
            filer.writeDouble(0.0);
            filer.writeVector3d(AcGeVector3d(2, 0, 0));
            filer.writeInt32(-1);
        }
    }
    // From here each version adds its fields behind those of the earlier ones, so the conditions
    // build up: version 9 writes the closed flag, the scheme flag and the text style, then stops.
    // Above 17 nothing more is added, and a record asked for as 19 differs from 17 only in its
    // version item.
    if (version >= 6)
        filer.writeBoolean(1); // closed
    if (version >= 8)
        filer.writeBoolean(0); // node schemes hidden
    if (version >= 9)
        filer.writeString(L"Romans");
    if (version >= 12)
        filer.writeDouble(3.0);
    // Read back as start station 500, interval 20, station order 1 and, from the last item, case
    // type 4.
    if (version >= 13)
    {
        filer.writeDouble(500.0);
        filer.writeDouble(20.0);
        filer.writeBool(true);
        filer.writeInt16(1);
        filer.writeInt16(4);
    }
    if (version >= 14)
        filer.writeBool(false);
    if (version >= 15)
    {
        filer.writeDouble(3.5);
        filer.writeDouble(2.5);
        filer.writeBoolean(1);
        filer.writeBoolean(1);
        filer.writeBoolean(1);
    }
    // Three lists, each led by its count: the points (9, 1) and (3, 2), an empty list, and one
    // view point (0, 7). The reading test expects 3.0 as the first point's first value, which
    // shows the sorting.
    if (version >= 16)
    {
        filer.writeInt32(2); // given out of order: read back ordered
        filer.writeDouble(9.0);
        filer.writeDouble(1.0);
        filer.writeDouble(3.0);
        filer.writeDouble(2.0);
        filer.writeInt32(0);
        filer.writeInt32(1);
        filer.writeDouble(0.0);
        filer.writeDouble(7.0);
        filer.writeBoolean(1);
    }
    // A count, then that many strings whose position is the key: the third string belongs to key
    // 2. Empty strings count as entries, so the map read back has 3.
    if (version >= 17)
    {
        filer.writeInt32(3);
        filer.writeString(L"");
        filer.writeString(L"");
        filer.writeString(L"У-%d");
    }
    return filer.bytes();
}

TEST_F(VdDbNetFilingTest, OlderVersionsReadWithTheirDefaults)
{
    // Expected defaults come from a newly made line rather than fixed numbers, so the test keeps
    // holding when a constructor default changes.
    const VdDbNet fresh;
    // The versions sit on or between the points where fields were added. Version 12, for instance,
    // must take its text height from the record but still have a default start station, which
    // arrives with 13.
    for (int version : {5, 6, 9, 12, 13, 16, 17})
    {
        SCOPED_TRACE(version);
        const int count = 3;
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(oldRecord(version, count));
        VdDbNet net;
        ASSERT_EQ(net.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(net.versionVdDbNet(), version);
        ASSERT_EQ(net.numVerts(), count);
        EXPECT_EQ(net.vertex(2)->id(), 12);
        EXPECT_EQ(net.uniqueName(), CString(L"u"));
        EXPECT_DOUBLE_EQ(net.pipeDiamDefault(), 0.2);
        EXPECT_DOUBLE_EQ(net.shaftLineWidth(), 0.4);
        // The elevation comes from the start of segment 0, which both layouts of the segment
        // record set to 5.
        double z = 0.0;
        ASSERT_EQ(net.getZInVertex(0, z), 1);
        EXPECT_DOUBLE_EQ(z, 5.0);
        EXPECT_EQ(net.isClosed(), version >= 6);
        EXPECT_EQ(net.isViewNodeScheme(), version >= 8 ? 0 : fresh.isViewNodeScheme());
        EXPECT_EQ(net.textStyle(), version >= 9 ? CString(L"Romans") : fresh.textStyle());
        EXPECT_DOUBLE_EQ(net.vertexNumberTextHeight(), version >= 12 ? 3.0 : fresh.vertexNumberTextHeight());
        EXPECT_DOUBLE_EQ(net.startStation(), version >= 13 ? 500.0 : fresh.startStation());
        EXPECT_DOUBLE_EQ(net.stationInterval(), version >= 13 ? 20.0 : fresh.stationInterval());
        EXPECT_EQ(net.stationOrder(), version >= 13 ? 1 : fresh.stationOrder());
        EXPECT_EQ(net.typeCase(), version >= 13 ? 4 : fresh.typeCase());
        EXPECT_EQ(net.isPipe(), version >= 14 ? 0 : fresh.isPipe());
        EXPECT_EQ(net.isDrawMultiPipe(), version >= 15 ? 1 : fresh.isDrawMultiPipe());
        ASSERT_EQ(net.numberPrfPoints(1), version >= 16 ? 2 : 0);
        if (version >= 16)
        {
            double first = 0.0;
            double second = 0.0;
            ASSERT_EQ(net.getPrfPoint(0, first, second, 1), 1);
            EXPECT_DOUBLE_EQ(first, 3.0);
            EXPECT_EQ(net.numberViewPrfPoints(), 1);
        }
        VdDbNet::PrefixMap prefixes;
        net.getPrefixMap(prefixes);
        EXPECT_EQ(prefixes.GetCount(), version >= 17 ? 3 : 0);
        // No record built here contains this setting, so it has to keep its default at each
        // version.
        EXPECT_EQ(net.drawFireAction(), fresh.drawFireAction());
        // Only the hand-written segment record names a material; from version 6 the nested segment
        // is filed without one being set.
        if (version == 5)
        {
            EXPECT_EQ(net.segmentInfo(0)->materialPipe(), CString(L"сталь"));
        }
    }
}

// Records of versions above 19 change nothing; a negative version is refused too.
TEST_F(VdDbNetFilingTest, NewerVersionsAnswer301AndChangeNothing)
{
    VdDbNet net;
    populate(net);
    const std::vector<std::uint8_t> before = filed(net);
    // One above the highest version accepted, the largest Int16, and a negative value.
    for (int version : {20, 32767, -1})
    {
        // The record is well formed apart from the version patched in below, so the version alone
        // decides the answer.
        std::vector<std::uint8_t> record = oldRecord(19, 3);
        // The version item follows the entity part: find it by filing a blank entity part.
        vdhost::DwgMemoryFiler entityPart;
        VdDbNet blank;
        blank.AcDbEntity::dwgOutFields(&entityPart);
        const size_t at = entityPart.bytes().size();
        vdhost::DwgMemoryFiler version16;
        version16.writeInt16(static_cast<Adesk::Int16>(version));
        const std::vector<std::uint8_t>& item = version16.bytes();
        // An Int16 replaces an Int16, so the record keeps its length and nothing behind the
        // version moves.
        std::copy(item.begin(), item.end(), record.begin() + static_cast<long>(at));
        vdhost::DwgMemoryFiler direct;
        direct.setBytes(record);
        EXPECT_EQ(net.dwgInFields(&direct), version > 0 ? Acad::eMakeMeProxy : Acad::eInvalidInput)
            << version;
        // The same line goes through all three reads, so a change left by one of them would also
        // show in the next comparison.
        EXPECT_EQ(filed(net), before) << version;
    }
}

// A nested record of a newer version stops the line's read with 301.
TEST_F(VdDbNetFilingTest, ANewerNestedRecordStopsTheRead)
{
    // Two vertices give a single segment, so there is just one nested segment record to find.
    VdDbNet source;
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(source.addVertexAt(i, AcGePoint2d(i, 0), VdDbVertex::kVertex, i), nullptr);
    std::vector<std::uint8_t> bytes = filed(source);
    // The segment record's version item (Int16 3) is the first item after the well defaults;
    // raise every Int16 3 ... found by filing the segment alone.
    vdhost::DwgMemoryFiler segmentOnly;
    source.segmentInfo(0)->dwgOutFields(&segmentOnly);
    const std::vector<std::uint8_t>& segment = segmentOnly.bytes();
    // The search uses the whole segment record, because the two bytes of its version alone could
    // match elsewhere. It depends on the segment filing the same bytes alone as inside the line.
    const auto found = std::search(bytes.begin(), bytes.end(), segment.begin(), segment.end());
    ASSERT_NE(found, bytes.end());
    vdhost::DwgMemoryFiler newer;
    // One above the segment's own version 3. Only the first two bytes of the found record are
    // overwritten.
    newer.writeInt16(4);
    std::copy(newer.bytes().begin(), newer.bytes().end(), found);
    VdDbNet target;
    populate(target);
    const std::vector<std::uint8_t> before = filed(target);
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    // By the time the segment is reached, the line's version, arrays and names have already been
    // read. The comparison below shows that none of them stay in the target when the nested
    // refusal is passed on.
    EXPECT_EQ(target.dwgInFieldsWhole(&in), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(target), before);
}

// Counts that do not match the points, and a bulge count neither points - 1 nor 0.
TEST_F(VdDbNetFilingTest, MismatchedCountsAreRefused)
{
    struct CountCase
    {
        const char* what;
        int kinds;
        int ids;
        int bulges;
    };
    // The points always number 3, so the right counts would be 3 kinds, 3 ids and 2 bulges. Each
    // case breaks exactly one of them: too few kinds, too many ids, a bulge short, a bulge extra.
    for (const CountCase& c :
         {CountCase{"kinds", 2, 3, 2}, {"ids", 3, 4, 2}, {"bulges", 3, 3, 1}, {"bulges", 3, 3, 3}})
    {
        vdhost::DwgMemoryFiler filer;
        VdDbNet blank;
        blank.AcDbEntity::dwgOutFields(&filer);
        filer.writeInt16(19);
        AcGeIntArray kinds;
        AcGeIntArray ids;
        AcGePoint2dArray points;
        AcGeDoubleArray bulges;
        for (int i = 0; i < c.kinds; ++i)
            kinds.append(0);
        for (int i = 0; i < c.ids; ++i)
            ids.append(i);
        for (int i = 0; i < 3; ++i)
            points.append(AcGePoint2d(i, 0));
        for (int i = 0; i < c.bulges; ++i)
            bulges.append(0.0);
        // Same order as in oldRecord. The record ends after the four arrays, as the mismatch is
        // already complete there.
        AcGeDwgIO::outFields(&filer, kinds);
        AcGeDwgIO::outFields(&filer, ids);
        AcGeDwgIO::outFields(&filer, points);
        AcGeDwgIO::outFields(&filer, bulges);
        // The filer was just written to, so its position must return to the start before it is
        // read.
        filer.rewind();
        VdDbNet net;
        populate(net);
        const std::vector<std::uint8_t> before = filed(net);
        EXPECT_EQ(net.dwgInFieldsWhole(&filer), Acad::eInvalidInput) << c.what;
        EXPECT_EQ(filed(net), before) << c.what;
    }
}

// A kind changed under a plain vertex's record: the chamber reads past what the plain vertex
// wrote, and the refused read leaves the line as it was.
TEST_F(VdDbNetFilingTest, AKindSwappedUnderItsRecordIsRefusedAndChangesNothing)
{
    VdDbNet source;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(source.addVertexAt(i, AcGePoint2d(i, 0), VdDbVertex::kVertex, i), nullptr);
    std::vector<std::uint8_t> bytes = filed(source);
    // The kinds array is the first array after the version: (count 3, 0, 0, 0).
    AcGeIntArray plain;
    AcGeIntArray chamber;
    // Both arrays hold three numbers and so file to the same length. Overwriting one with the
    // other changes the middle vertex's kind and leaves its record where it was.
    for (int kind : {0, 0, 0})
        plain.append(kind);
    for (int kind : {0, 3, 0})
        chamber.append(kind);
    vdhost::DwgMemoryFiler plainBytes;
    vdhost::DwgMemoryFiler chamberBytes;
    AcGeDwgIO::outFields(&plainBytes, plain);
    AcGeDwgIO::outFields(&chamberBytes, chamber);
    // The ids 0, 1 and 2 have the same count but other values, so the pattern of a count and three
    // zeros does not match them.
    const auto found =
        std::search(bytes.begin(), bytes.end(), plainBytes.bytes().begin(), plainBytes.bytes().end());
    ASSERT_NE(found, bytes.end());
    std::copy(chamberBytes.bytes().begin(), chamberBytes.bytes().end(), found);
    VdDbNet target;
    populate(target);
    const std::vector<std::uint8_t> before = filed(target);
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    // Any refusal is accepted: the misread record can fail at a place that depends on what the
    // following bytes happen to hold.
    EXPECT_NE(target.dwgInFieldsWhole(&in), Acad::eOk);
    EXPECT_EQ(filed(target), before);
}

// Reading never erases the line: a record of one vertex reads as a line of one vertex.
TEST_F(VdDbNetFilingTest, ALineOfOneVertexReadsWithoutErasingItself)
{
    // A single vertex means no segments and no bulges, the shortest line these tests file.
    VdDbNet single;
    ASSERT_NE(single.addVertexAt(0, AcGePoint2d(3, 4), VdDbVertex::kShaft, 8), nullptr);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(single.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbNet read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.numVerts(), 1);
    EXPECT_EQ(read.numSegments(), 0);
    EXPECT_FALSE(read.isErased());
}

TEST_F(VdDbNetFilingTest, DamagedRecordsChangeNothing)
{
    // A small line that still holds varied parts: a shaft between plain vertices, an elevation, a
    // connection at one end only and a profile point.
    VdDbNet source;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(source.addVertexAt(i, AcGePoint2d(10.0 * i, 0.0),
                                     i == 1 ? VdDbVertex::kShaft : VdDbVertex::kVertex, i),
                  nullptr);
    source.setZInVertex(0, 10.0);
    ASSERT_EQ(source.connect(1, CString(L"n"), 3), 1);
    source.addPrfPoint(1.0, 2.0, 0);
    // The target is filled with quite different contents, so anything taken over from a damaged
    // record would stand out.
    VdDbNet target;
    populate(target);
    checkRefusedReads(source, target, "utility line");
}

// --- Vertex ids in a fresh process ---

constexpr const char* kChildDrawing = "VD_NET_CHILD_DRAWING";
// The handle travels as hexadecimal text, written by the parent and parsed with base 16 by the
// child.
constexpr const char* kChildHandle = "VD_NET_CHILD_HANDLE";

// Runs in the child process only: reads the drawing and makes a new id.
TEST(VdDbNetFreshProcess, ChildMakesAnIdThatCollidesWithNoneRead)
{
    // Without both variables this is an ordinary run of the test program, and the test skips
    // itself.
    const char* drawing = std::getenv(kChildDrawing);
    const char* handle = std::getenv(kChildHandle);
    if (drawing == nullptr || handle == nullptr)
        GTEST_SKIP() << "runs as the child of AVertexIdMadeAfterReopeningCollidesWithNoneRead";
    // This test has no fixture, so it loads the module itself. That has to come before the drawing
    // is read, so that the line is read as its own class.
    ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    const std::string path(drawing);
    const std::wstring wpath(path.begin(), path.end());
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(std::strtoull(handle, nullptr, 16))), Acad::eOk);
    AcDbObjectPointer<VdDbNet> net(id, AcDb::kForWrite);
    ASSERT_EQ(net.openStatus(), Acad::eOk);
    std::set<int> read;
    for (int i = 0; i < net->numVerts(); ++i)
        read.insert(net->vertex(i)->id());
    // Each new id joins the set, so the three must differ from one another as well as from those
    // read. With 0, 1 and 2 in the drawing, a counter starting at 0 would fail on the first pass.
    for (int k = 0; k < 3; ++k)
    {
        // The new vertex is never added to the line, so the test owns it and frees it.
        std::unique_ptr<VdDbVertex> made(net->createVertex(VdDbVertex::kVertex, 1));
        EXPECT_EQ(read.count(made->id()), 0u) << made->id();
        read.insert(made->id());
    }
}

TEST_F(VdDbNetFilingTest, AVertexIdMadeAfterReopeningCollidesWithNoneRead)
{
    // Small ids are set on purpose: they are the ones a new process would repeat if reading a
    // drawing did not move its numbering on.
    auto* net = new VdDbNet;
    // Ids 0, 1 and 2, as a fresh process hands them out first.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(net->addVertexAt(i, AcGePoint2d(i, 0), VdDbVertex::kVertex, i), nullptr);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, net), Acad::eOk);
    space->close();
    net->close();
    const TempFolder folder;
    const std::string path = (folder / "ids.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(m_db.saveAs(wpath.c_str()), Acad::eOk);
    // The handle is hexadecimal digits only, so narrowing each character for the command line
    // loses nothing.
    ACHAR handle[32] = {};
    ASSERT_TRUE(id.handle().getIntoAsciiBuffer(handle, 32));
    const std::string handleText(handle, handle + std::wcslen(handle));
    // The child is this same test program, found through Linux's link to the running executable. A
    // separate process is needed because this one may already have handed out ids.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // The variables are set in front of the command, so only the child sees them. The filter
    // limits it to the one child test, and its output goes to a file in the temporary folder,
    // which must exist until the child ends.
    const std::string command = std::string(kChildDrawing) + "='" + path + "' " + kChildHandle + "=" +
                                handleText + " '" + program + "' --gtest_filter=VdDbNetFreshProcess.* > '" +
                                (folder / "child.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // The value from system is a wait status, not an exit code. WEXITSTATUS has meaning only if
    // the child ended normally, so that is asserted first; a failed check in the child then shows
    // as a nonzero code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
}
} // namespace
} // namespace vdDbNetFilingTest
