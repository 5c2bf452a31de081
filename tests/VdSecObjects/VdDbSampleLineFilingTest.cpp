// The sample line's filing: version 6 round trips (memory filer and drawing file), hand-built
// streams of versions 1 to 5 read with their defaults, a newer version refused with 301, and
// refused reads that change nothing.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"
#include "VdRsProjectionSection.h"
#include "VdRsProjectionSectionSet.h"
#include "VdRsSamplePoint.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"

#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vdDbSampleLineFilingTest
{
using SampleLineRefusedReadsTest = SectionsModuleTest;
using SampleLineFiling = SampleLineTest;

// Files a point through the class's own dwgOutFields, so the record has the current point layout
// whatever line version surrounds it. The coordinate agrees with the offset for a line crossing at
// (80, 0): offsets to the right are positive and lie at negative y, so 2.5 gives (80, -2.5).
void writeSamplePoint(AcDbDwgFiler& filer, Adesk::Int32 number, double offset)
{
    VdRsSamplePoint point(VdSc::kPointByCoordinate);
    point.setNumber(number);
    point.setCode(L"Ось");
    point.setCoordinate(AcGePoint2d(80.0, -offset));
    point.setOffset(offset);
    point.setElevation(101.5);
    EXPECT_EQ(point.dwgOutFields(&filer), Acad::eOk);
}

// The fields every version stores from the number to the line points (versions 1 to 4 start
// with an id nothing keeps; version 6 adds the dynamic name after the crossing point).
void writeHead(AcDbDwgFiler& filer, Adesk::UInt32 version)
{
    // The qualified call skips the sample line's own override and files just the base class part
    // of a default line. The derived part can then be written by hand from the version number on,
    // in the layout of any version.
    VdDbSampleLine().VdDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    if (version <= 4)
        filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeInt32(4);
    filer.writeBoolean(true);
    filer.writeUInt8(0);
    filer.writeDouble(80.0);
    filer.writePoint2d(AcGePoint2d(80.0, 0.0));
    if (version >= 6)
    {
        // The dynamic name flag and its template; ReadsEveryOlderVersion expects a line of an
        // earlier version to end up with 0 and an empty string here.
        filer.writeBoolean(true);
        filer.writeString(L"<[Следующий счетчик]>");
    }
    filer.writeUInt8(1);
    filer.writeDouble(M_PI / 2.0);
    // The left width is stored negative and the right one positive. They match the line points
    // below: -5 puts the left end at y 5, and 6 puts the right end at y -6.
    filer.writeDouble(-5.0);
    filer.writeDouble(6.0);
    // Two point lists follow each other, and both must be present even when empty. The first is
    // empty here; the second holds the line points from the left end to the right end, and its
    // last point is what getEndPoint must answer after the read.
    AcGeDwgIO::outFields(&filer, AcGePoint2dArray());
    AcGePoint2dArray points;
    points.append(AcGePoint2d(80.0, 5.0));
    points.append(AcGePoint2d(80.0, -6.0));
    AcGeDwgIO::outFields(&filer, points);
}

// A stored line of the version, as the releases that wrote it laid it out.
std::vector<std::uint8_t> storedLine(Adesk::UInt32 version, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    writeHead(filer, version);
    if (version <= 2)
        filer.writeBoolean(true); // the point counter as a Boolean
    else
        filer.writeInt32(9);
    // The number of sample points, followed by that many point records; the counter written before
    // it is a separate value that numbers the next appended point.
    filer.writeInt32(1);
    writeSamplePoint(filer, 3, 2.5);
    if (version <= 4)
    {
        filer.writeHardPointerId(AcDbObjectId::kNull); // the one cross section
        filer.writeInt32(0);                           // views
        filer.writeHardPointerId(AcDbObjectId::kNull); // label style
        // Version 2 adds one more id after the label style, so a version 1 stream is one id
        // shorter here.
        if (version >= 2)
            filer.writeHardPointerId(AcDbObjectId::kNull);
        // Version 4 adds a counted id list, read back as two material sections: null ids still
        // count as entries.
        if (version >= 4)
        {
            filer.writeInt32(2);
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeHardPointerId(AcDbObjectId::kNull);
        }
        // Streams up to version 4 end here, with no container id, no list of cross sections and no
        // projection set. The later layout is not a plain extension of this one, since the single
        // cross section id after the points is gone.
        return filer.bytes();
    }
    filer.writeInt32(0);                           // views
    filer.writeHardPointerId(AcDbObjectId::kNull); // label style
    filer.writeHardPointerId(AcDbObjectId::kNull); // design section
    filer.writeInt32(1);
    filer.writeHardPointerId(AcDbObjectId::kNull); // material section
    filer.writeHardPointerId(AcDbObjectId::kNull); // geology
    filer.writeHardPointerId(AcDbObjectId::kNull); // container
    filer.writeInt32(0);                           // cross sections
    VdRsProjectionSectionSet set;
    // One named projection is filed, so that the count read back is 1 and populated() has a
    // projection at index 0 to extend.
    auto* projection = new VdRsProjectionSection;
    projection->setName(L"Труба");
    set.append(projection);
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// A line with every kind of field set, outside the drawing: its sample point comes from a
// stored line (appending one would rebuild the line, which needs its container).
std::unique_ptr<VdDbSampleLine> populated()
{
    auto line = std::make_unique<VdDbSampleLine>();
    vdhost::DwgMemoryFiler filer;
    // Without a database the ids in the stream are all null, which suits a line that is never
    // added to a drawing.
    filer.setBytes(storedLine(6, nullptr));
    EXPECT_EQ(line->dwgInFields(&filer), Acad::eOk);
    line->setName(L"ЛС 1");
    line->setSampleLineNumber(12);
    line->setType(VdSc::kByCoordinate);
    line->setStation(1234567.25);
    line->setCoordinate(AcGePoint2d(7654321.5, 12.25));
    line->setNameContent(L"ПК <[Пикет линии сечения]>");
    AcGePoint2dArray polyline;
    polyline.append(AcGePoint2d(1, 2));
    polyline.append(AcGePoint2d(3, 4));
    line->setGeometryPolyline(polyline);
    line->setLastNumber(17);
    // Index 0 exists because the version 6 stream read above carries one projection; an older
    // stream would leave the set empty.
    line->projectionSet().at(0)->appendPoint(AcGePoint2d(-3.5, 99.0));
    return line;
}

// Files a line with sample points, a section, a view and a projection, reads the bytes into a new
// line and files that again. Comparing the two byte strings also covers fields that no getter
// below checks.
TEST_F(SampleLineFiling, RoundTripsThroughTheMemoryFiler)
{
    const AcDbObjectId id = addLineAt(100.0, 10.0, 15.0);
    addSection(id, L"Ground", {{-10, 3}, {15, 12}});
    addView(id);
    std::vector<std::uint8_t> bytes;
    {
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        // From here the sample points set the extent of the line, not the widths 10 and 15 it was
        // created with.
        open->setGeometryPoints(M_PI / 2.0);
        open->samplePointAppend(-4.0, 101.0)->setCode(L"Бровка");
        // This overload takes a point in plan and derives the offset from it: (100, -7) lies 7 to
        // the right of the crossing, which is checked after the read.
        open->samplePointAppend(AcGePoint2d(100.0, -7.0), 102.0);
        open->setIsDynamicName(1);
        open->setNameContent(L"шаблон");
        open->projectionSet().append(new VdRsProjectionSection);
        open->projectionSet().at(0)->setName(L"Кабель");
        bytes = sampleLineFiled(*open);
    }
    auto* copy = new VdDbSampleLine;
    const AcDbObjectId copyId = addToModelSpace(copy);
    AcDbObjectPointer<VdDbSampleLine> read(copyId, AcDb::kForWrite);
    ASSERT_EQ(sampleLineRead(*read, bytes), Acad::eOk);
    EXPECT_EQ(sampleLineFiled(*read), bytes);
    EXPECT_EQ(read->countSamplePoint(), 2);
    EXPECT_EQ(read->samplePointAt(0)->code(), CString(L"Бровка"));
    EXPECT_NEAR(read->samplePointAt(1)->offset(), 7.0, 1e-9);
    EXPECT_EQ(read->sectionCount(), 1);
    EXPECT_EQ(read->viewCount(), 1);
    EXPECT_EQ(read->sectionsId(), sectionsId);
    EXPECT_EQ(read->projectionSet().count(), 1);
    EXPECT_EQ(read->nameContent(), CString(L"шаблон"));
    // The working polyline follows the line points read.
    AcGePoint3d start;
    AcGePoint3d end;
    ASSERT_EQ(read->getStartPoint(start), Acad::eOk);
    ASSERT_EQ(read->getEndPoint(end), Acad::eOk);
    // The ends come from the outermost sample points: offset -4 gives y 4 and offset 7 gives y -7.
    // Ends still taken from the widths would be at 10 and -15.
    EXPECT_NEAR(start.y, 4.0, 1e-9);
    EXPECT_NEAR(end.y, -7.0, 1e-9);
}

// Saves the drawing to a real file and loads it into a second database, so the line and its
// section must come back through the whole drawing and not just through their own filing.
TEST_F(SampleLineFiling, SavesInADrawingFile)
{
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vd-sampleline-" + std::to_string(::getpid()) + ".vdw");
    std::vector<std::uint8_t> stored;
    {
        const AcDbObjectId id = addLineAt(150.0, 12.0, 8.0);
        addSection(id, L"Земля", {{-12, 3}, {8, 5}});
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForRead);
        stored = sampleLineFiled(*open);
    }
    ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
    {
        // The database is created without its default contents, as readDwgFile requires, and
        // without a document. The inner block destroys it before the file is removed.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(read.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
        table->close();
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int lines = 0;
        int sections = 0;
        for (; !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            // An entity that does not open is passed over; the counts after the loop would then
            // show a missing line or section.
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            if (const VdDbSampleLine* line = VdDbSampleLine::cast(entity))
            {
                ++lines;
                EXPECT_EQ(line->station(), 150.0);
                EXPECT_EQ(line->sectionCount(), 1);
                AcGePoint2dArray points;
                // The points run from left to right: the left width 12 gives y 12 first, and the
                // right width 8 gives y -8 at the end.
                EXPECT_EQ(line->getSampleLineForSection(points), 1);
                ASSERT_EQ(points.length(), 2);
                EXPECT_NEAR(points[0].y, 12.0, 1e-9);
                AcGePoint3d end;
                EXPECT_EQ(line->getEndPoint(end), Acad::eOk);
                EXPECT_NEAR(end.y, -8.0, 1e-9);
            }
            // The cross section is an entity of model space in its own right, so the same pass
            // finds it beside the line that refers to it.
            if (const VdDbCrossSection* section = VdDbCrossSection::cast(entity))
            {
                ++sections;
                EXPECT_EQ(section->name(), CString(L"Земля"));
                EXPECT_EQ(section->pointCount(), 2);
            }
            // getEntity leaves the entity open for read, so each one is closed before the next
            // step.
            entity->close();
        }
        // newIterator hands over an iterator that the caller must delete.
        delete it;
        space->close();
        // Without these counts the test would pass on an empty model space, because the checks
        // inside the loop would never run.
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(sections, 1);
    }
    std::filesystem::remove(file);
}

// Versions 1 to 5 as their releases wrote them: fields a version lacks keep their values.
TEST_F(SampleLineFiling, ReadsEveryOlderVersion)
{
    // The current version 6 runs through the same checks, which ties the hand-built layout to the
    // one in use.
    for (Adesk::UInt32 version = 1; version <= 6; ++version)
    {
        SCOPED_TRACE(version);
        // A new line for each version, at station 20 and not at the stored 80, so a station of 80
        // can only come from the stream and nothing carries over from the version before.
        const AcDbObjectId id = addLineAt(20.0);
        AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForWrite);
        ASSERT_EQ(sampleLineRead(*line, storedLine(version, db)), Acad::eOk);
        EXPECT_EQ(line->sampleLineNumber(), 4);
        EXPECT_EQ(line->station(), 80.0);
        EXPECT_EQ(line->leftWidth(), -5.0);
        EXPECT_EQ(line->rightWidth(), 6.0);
        ASSERT_EQ(line->countSamplePoint(), 1);
        EXPECT_EQ(line->samplePointAt(0)->number(), 3);
        EXPECT_EQ(line->samplePointAt(0)->type(), VdSc::kPointByCoordinate);
        EXPECT_EQ(line->samplePointAt(0)->code(), CString(L"Ось"));
        // Versions 1 to 4: exactly the one stored cross section; the container stays.
        EXPECT_EQ(line->sectionCount(), version <= 4 ? 1 : 0);
        // From version 5 the container id is part of the stream, and the null stored there
        // replaces the one the line had.
        EXPECT_EQ(line->sectionsId(), version <= 4 ? sectionsId : AcDbObjectId::kNull);
        EXPECT_EQ(line->volumeMaterialSectionCount(), version <= 3 ? 0 : (version == 4 ? 2 : 1));
        EXPECT_EQ(line->projectionSet().count(), version <= 4 ? 0 : 1);
        EXPECT_EQ(line->isDynamicName(), version == 6 ? 1 : 0);
        EXPECT_EQ(line->nameContent(), version == 6 ? CString(L"<[Следующий счетчик]>") : CString());
        AcGePoint3d end;
        ASSERT_EQ(line->getEndPoint(end), Acad::eOk);
        EXPECT_NEAR(end.y, -6.0, 1e-9);
        // The point counter: a Boolean up to version 2 (true is 1), a number after.
        if (version <= 4)
        {
            // Removing the points does not reset the counter, so the next point shows the stored
            // value as its number: 1 from the Boolean, 9 from the integer. Versions 5 and 6 are
            // left out because their null container has replaced the line's own, and appending a
            // point rebuilds the line, which needs it.
            line->samplePointRemoveAll();
            EXPECT_EQ(line->samplePointAppend(1.0, 0.0)->number(), version <= 2 ? 1 : 9);
        }
    }
}

// A newer version is refused with 301 and changes nothing; a version 0 record reads nothing.
TEST_F(SampleLineFiling, NewerVersionsAreRefused)
{
    const AcDbObjectId id = addLineAt(20.0, 7.0, 8.0);
    AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForWrite);
    const std::vector<std::uint8_t> before = sampleLineFiled(*line);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // A valid base part comes first, so that the read gets as far as the version and is refused
    // for that reason.
    VdDbSampleLine().VdDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(7);
    // A value the line does not have: had the read gone on past the version, the comparison of the
    // filed bytes would show it.
    filer.writeInt32(99);
    EXPECT_EQ(sampleLineRead(*line, filer.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(sampleLineFiled(*line), before);

    // A sample point record carries a version of its own, separate from the line's, and refuses 2
    // in the same way.
    vdhost::DwgMemoryFiler point;
    point.writeUInt32(2);
    point.writeInt32(99);
    // Writing leaves the filer at the end of its data; the read has to start from the beginning.
    point.rewind();
    VdRsSamplePoint record;
    record.setNumber(6);
    EXPECT_EQ(record.dwgInFields(&point), Acad::eMakeMeProxy);
    EXPECT_EQ(record.number(), 6);

    vdhost::DwgMemoryFiler empty;
    empty.writeUInt32(0);
    empty.rewind();
    VdRsSamplePoint defaults;
    EXPECT_EQ(defaults.dwgInFields(&empty), Acad::eOk);
    // The read succeeds, yet the point keeps the values of a new one: number -1 and an empty name.
    EXPECT_EQ(defaults.number(), -1);
    EXPECT_EQ(defaults.name(), CString());
}

// Counts are never trusted to size a list: a huge one fails at its first missing entry, a
// negative one gives an empty list.
TEST_F(SampleLineFiling, StoredCountsSizeNothing)
{
    const AcDbObjectId id = addLineAt(20.0, 7.0, 8.0);
    AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForWrite);
    const std::vector<std::uint8_t> before = sampleLineFiled(*line);
    // The order matters: INT_MAX is refused and must leave the line equal to the bytes taken
    // before the loop, while -5 is accepted and does change it.
    for (const Adesk::Int32 count : {INT_MAX, -5})
    {
        SCOPED_TRACE(count);
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        writeHead(filer, 6);
        filer.writeInt32(1);
        filer.writeInt32(count); // sample points
        // With the huge count the stream stops right here, so the first point record is already
        // missing. With the negative one the lists are empty, and the rest of the stream has to
        // follow for the read to succeed.
        if (count < 0)
        {
            filer.writeInt32(count); // views
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeInt32(count); // material sections
            filer.writeHardPointerId(AcDbObjectId::kNull);
            // The line's real container is stored, so the accepted read does not take it away.
            filer.writeHardPointerId(sectionsId);
            filer.writeInt32(count); // cross sections
            VdRsProjectionSectionSet().dwgOutFields(&filer);
        }
        const Acad::ErrorStatus es = sampleLineRead(*line, filer.bytes());
        if (count < 0)
        {
            EXPECT_EQ(es, Acad::eOk);
            EXPECT_EQ(line->countSamplePoint(), 0);
            EXPECT_EQ(line->viewCount(), 0);
            EXPECT_EQ(line->sectionCount(), 0);
        }
        else
        {
            EXPECT_NE(es, Acad::eOk);
            EXPECT_EQ(sampleLineFiled(*line), before);
        }
    }
}

TEST_F(SampleLineRefusedReadsTest, CutAndDamagedStreamsChangeNothing)
{
    {
        const auto source = populated();
        VdDbSampleLine target;
        // The target gets a name and widths that differ from the source, so a field taken over by
        // a refused read would be noticed.
        target.setName(L"другая");
        target.setGeometryWidth(1.0, 2.0, 3.0);
        EXPECT_GT(checkRefusedReads(*source, target, "sample line"), 0);
    }
    {
        // The point record is checked on its own as well, with a list of additional codes, so cuts
        // can also fall inside a counted list of strings.
        VdRsSamplePoint source(VdSc::kPointByCoordinate);
        source.setNumber(4);
        source.setName(L"Т4");
        AcArray<CString> codes;
        codes.append(L"Код");
        source.setAdditionalCodes(codes);
        source.setCoordinate(AcGePoint2d(7654321.25, 1234567.5));
        VdRsSamplePoint target;
        target.setDescription(L"старая");
        EXPECT_GT(checkRefusedRecordReads(source, target, "sample point"), 0);
    }
}
} // namespace vdDbSampleLineFilingTest
