// The trench entity: its filing (an empty trench, a full one with records, counters, flags and
// highlights, version 0, newer versions, damaged streams), element markers and the sub-entity
// protocol (paths, markers, deletion, statuses without a drawing), moves up and down, merging
// (a join is followed by a new test at the same place), highlights that follow their
// elements, the outline rebuilding (pits whole, segments cut by pits and by each other), the
// drawing with markers, colours and the plot flag, and object snaps.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"

#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "win/WinString.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace vdDbNetTrenchTest
{
namespace
{
using netRecordStreams::Bytes;

class VdDbNetTrenchTest : public netModuleTest::NetModuleTest
{
};

// A segment over one pipe run from start to end (pipe bottoms at their z), ground 2.5 above the
// pipe, diameter 0.4, slope 1.5, calculated.
VdRsNetTrenchSegment* addSegment(VdDbNetTrench& trench, const AcGePoint3d& start, const AcGePoint3d& end)
{
    VdRsNetTrenchSegment* segment = trench.createNewSegment();
    VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->addParams();
    run->setStartPipeCoordinate(start);
    run->setEndPipeCoordinate(end);
    run->setPipeDiameter(0.4);
    run->setStartElevation(start.z + 2.5);
    run->setEndElevation(end.z + 2.5);
    segment->setGrade(1.5);
    segment->calculate();
    return segment;
}

// A pit around a round well of diameter 1 and height 2 at the point.
VdRsNetTrenchDitch* addPit(VdDbNetTrench& trench, const AcGePoint3d& at)
{
    VdRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftPosition(at);
    pit->setDirection(AcGeVector2d(1.0, 0.0));
    pit->setShaftDiameter(1.0);
    pit->setShaftHeight(2.0);
    pit->setWorkZone(0.3);
    pit->calculate();
    return pit;
}

std::vector<int> segmentNumbers(const VdDbNetTrench& trench)
{
    std::vector<int> numbers;
    for (int i = 0; i < trench.segmentNumber(); ++i)
        numbers.push_back(trench.segmentAt(i)->number());
    return numbers;
}

std::vector<int> pitNumbers(const VdDbNetTrench& trench)
{
    std::vector<int> numbers;
    for (int i = 0; i < trench.ditchNumber(); ++i)
        numbers.push_back(trench.ditchAt(i)->number());
    return numbers;
}

AcArray<int> numbers(std::initializer_list<int> values)
{
    AcArray<int> result;
    for (int value : values)
        result.append(value);
    return result;
}

// The trench drawn into a display list (plot generation as given).
vdhost::GiDisplayList draw(VdDbNetTrench& trench, bool plot = false)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setPlotGeneration(plot);
    context.draw(&trench);
    return list;
}

TEST_F(VdDbNetTrenchTest, AnEmptyTrenchFilesItsDefaultsAndDrawsNothing)
{
    VdDbNetTrench trench;
    vdhost::DwgMemoryFiler entityPart;
    trench.AcDbEntity::dwgOutFields(&entityPart);
    const Bytes expectedOwn = netRecordStreams::stream([](AcDbDwgFiler& f) {
        f.writeUInt32(1);   // version
        f.writeInt32(0);    // segments
        f.writeInt32(0);    // pits
        f.writeInt32(-1);   // last segment number
        f.writeInt32(-1);   // last pit number
        f.writeBoolean(true);  // need to update
        f.writeBoolean(false); // draw on plot
        f.writeInt32(0);    // highlights
    });
    const Bytes bytes = netRecordStreams::filed(trench);
    // The entity part is written first, then the trench's own items.
    ASSERT_EQ(bytes.size(), entityPart.bytes().size() + expectedOwn.size());
    EXPECT_TRUE(std::equal(entityPart.bytes().begin(), entityPart.bytes().end(), bytes.begin()));
    EXPECT_TRUE(std::equal(expectedOwn.begin(), expectedOwn.end(),
                           bytes.begin() + static_cast<long>(entityPart.bytes().size())));
    EXPECT_EQ(trench.needToUpdate(), 1);
    EXPECT_EQ(trench.isDrawOnPlot(), 0);
    EXPECT_TRUE(draw(trench).primitives().empty());
}

// Three pits and two segments: markers 1, 2, 3 name the pits and 4, 5 the segments.
class TrenchOfFive : public VdDbNetTrenchTest
{
protected:
    void SetUp() override
    {
        VdDbNetTrenchTest::SetUp();
        for (int i = 0; i < 3; ++i)
            addPit(trench, AcGePoint3d(100.0 * i, 50.0, 0.0));
        addSegment(trench, AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
        addSegment(trench, AcGePoint3d(0, 20, 0), AcGePoint3d(20, 20, 0));
    }

    AcDbFullSubentPath path(Adesk::GsMarker marker) const
    {
        return AcDbFullSubentPath(AcDbObjectId::kNull, AcDbSubentId(AcDb::kClassSubentType, marker));
    }

    VdDbNetTrench trench;
};

TEST_F(TrenchOfFive, SubentityPathsCarryTheMarkersAndDeleteTheirRecords)
{
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    ASSERT_EQ(trench.getSubentPathsAtGsMarker(AcDb::kClassSubentType, 4, AcGePoint3d(), AcGeMatrix3d(), count, paths,
                                              0, nullptr),
              Acad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kClassSubentType);
    EXPECT_EQ(paths[0].subentId().index(), 4);
    AcDbGsMarkerArray markers;
    EXPECT_EQ(trench.getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 4);
    delete[] paths;
    EXPECT_EQ(trench.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 4, AcGePoint3d(), AcGeMatrix3d(), count, paths,
                                              0, nullptr),
              Acad::eWrongSubentityType);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    EXPECT_EQ(trench.getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kEdgeSubentType, 1), markers),
              Acad::eWrongSubentityType);

    // Marker 4 is the first segment, marker 3 the last pit; markers naming nothing are passed over.
    AcDbFullSubentPathArray doomed;
    doomed.append(path(4));
    doomed.append(path(3));
    doomed.append(path(9));
    doomed.append(path(0));
    EXPECT_EQ(trench.deleteSubentPaths(doomed), Acad::eOk);
    EXPECT_EQ(segmentNumbers(trench), std::vector<int>{1});
    EXPECT_EQ(pitNumbers(trench), (std::vector<int>{0, 1}));
    EXPECT_EQ(trench.needToUpdate(), 0); // the outline was rebuilt
}

// Lookups by point take the first record whose outline holds the point (or lies within the
// tolerance); a colour goes to every record and to the trench.
TEST_F(TrenchOfFive, PointLookupsAndColoursReachTheRecords)
{
    EXPECT_EQ(trench.segmentByPoint(AcGePoint3d(10, 0, 0), 0.0), trench.segmentAt(0));
    EXPECT_EQ(trench.segmentByPoint(AcGePoint3d(10, 20.5, 7), 0.0), trench.segmentAt(1));
    EXPECT_EQ(trench.segmentByPoint(AcGePoint3d(10, 10, 0), 0.0), nullptr);
    EXPECT_EQ(trench.ditchByPoint(AcGePoint3d(100.2, 50.1, 0), 0.0), trench.ditchAt(1));
    EXPECT_EQ(trench.ditchByPoint(AcGePoint3d(10, 0, 0), 0.0), nullptr);
    // Just outside the first segment's outline: found only with a tolerance.
    const std::vector<std::unique_ptr<AcDbPolyline>> outlines = trench.segmentAt(0)->upContour();
    ASSERT_EQ(outlines.size(), 1u);
    const std::unique_ptr<AcDbPolyline>& contour = outlines.front();
    AcDbExtents box;
    ASSERT_EQ(contour->getGeomExtents(box), Acad::eOk);
    const AcGePoint3d beside(10.0, box.maxPoint().y + 0.05, 0.0);
    EXPECT_EQ(trench.segmentByPoint(beside, 0.0), nullptr);
    EXPECT_EQ(trench.segmentByPoint(beside, 0.1), trench.segmentAt(0));

    EXPECT_EQ(trench.setColorIndex(2), Acad::eOk);
    EXPECT_EQ(trench.colorIndex(), 2);
    for (int i = 0; i < trench.segmentNumber(); ++i)
        EXPECT_EQ(trench.segmentAt(i)->color().colorIndex(), 2);
    for (int i = 0; i < trench.ditchNumber(); ++i)
        EXPECT_EQ(trench.ditchAt(i)->color().colorIndex(), 2);
    AcCmColor green;
    green.setColorIndex(3);
    EXPECT_EQ(trench.setColor(green), Acad::eOk);
    EXPECT_EQ(trench.colorIndex(), 3);
    EXPECT_EQ(trench.ditchAt(2)->color().colorIndex(), 3);
    EXPECT_EQ(trench.segmentAt(1)->color().colorIndex(), 3);
}

// Moves keep a selected block at an end together and move the others past a gap by one.
TEST_F(VdDbNetTrenchTest, MovesUpAndDownByRecordNumbers)
{
    struct Case
    {
        bool up;
        std::vector<int> selected; // numbers (equal to indices at the start)
        std::vector<int> order;
    };
    const Case cases[] = {
        {true, {0, 1}, {0, 1, 2, 3, 4}},       {true, {1, 3}, {1, 0, 3, 2, 4}},
        {true, {3, 1, 3}, {1, 0, 3, 2, 4}},    {true, {0, 2, 3}, {0, 2, 3, 1, 4}},
        {true, {7}, {0, 1, 2, 3, 4}},          {false, {4}, {0, 1, 2, 3, 4}},
        {false, {3, 4}, {0, 1, 2, 3, 4}},      {false, {0, 2}, {1, 0, 3, 2, 4}},
        {false, {1, 2, 4}, {0, 3, 1, 2, 4}},
    };
    for (const Case& c : cases)
    {
        VdDbNetTrench trench;
        for (int i = 0; i < 5; ++i)
        {
            trench.createNewSegment();
            trench.createNewDitch();
        }
        trench.updateDrawingEntities();
        AcArray<int> selected;
        for (int number : c.selected)
            selected.append(number);
        if (c.up)
        {
            trench.moveSegmentsUp(selected);
            trench.moveDitchesUp(selected);
        }
        else
        {
            trench.moveSegmentsDown(selected);
            trench.moveDitchesDown(selected);
        }
        EXPECT_EQ(segmentNumbers(trench), c.order) << c.up << " " << c.selected.size();
        EXPECT_EQ(pitNumbers(trench), c.order);
        EXPECT_EQ(trench.needToUpdate(), 0);
    }
}

// Highlights stay with their records when records are moved, inserted or removed, and they
// are filed under the markers of the records' present places.
TEST_F(TrenchOfFive, HighlightsFollowTheirElements)
{
    VdRsNetTrenchSegment* second = trench.segmentAt(1);
    VdRsNetTrenchDitch* middle = trench.ditchAt(1);
    trench.highlightElement(second);
    trench.highlightElement(middle);
    trench.highlightElement(static_cast<const VdRsNetTrenchSegment*>(nullptr));
    EXPECT_EQ(trench.isElementHightlighted(second), 1);
    EXPECT_EQ(trench.isElementHightlighted(trench.segmentAt(0)), 0);
    EXPECT_EQ(trench.isElementHightlighted(static_cast<const VdRsNetTrenchDitch*>(nullptr)), 0);

    trench.moveSegmentsUp(numbers({1}));
    trench.removeDitchAt(0);
    VdRsNetTrenchSegment* copy = trench.createNewSegment(trench.segmentAt(0), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(trench.segmentAt(0), second);
    EXPECT_EQ(trench.isElementHightlighted(second), 1);
    EXPECT_EQ(trench.isElementHightlighted(copy), 0);
    EXPECT_EQ(trench.isElementHightlighted(trench.segmentAt(2)), 0);
    EXPECT_EQ(trench.isElementHightlighted(middle), 1);
    EXPECT_EQ(trench.isElementHightlighted(trench.ditchAt(1)), 0);

    // Filed: the pit now at index 0 has marker 1, the segment at index 0 marker 2 + 0 + 1.
    VdDbNetTrench back;
    ASSERT_EQ(netRecordStreams::readInto(back, netRecordStreams::filed(trench)), Acad::eOk);
    EXPECT_EQ(back.isElementHightlighted(back.ditchAt(0)), 1);
    EXPECT_EQ(back.isElementHightlighted(back.ditchAt(1)), 0);
    EXPECT_EQ(back.isElementHightlighted(back.segmentAt(0)), 1);
    EXPECT_EQ(back.isElementHightlighted(back.segmentAt(1)), 0);
    const Bytes tail = netRecordStreams::stream([](AcDbDwgFiler& f) {
        f.writeInt32(2);
        f.writeInt32(1);
        f.writeInt32(1);
        f.writeInt32(3);
        f.writeInt32(1);
    });
    const Bytes bytes = netRecordStreams::filed(trench);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));

    trench.unhighlightElements();
    EXPECT_EQ(trench.isElementHightlighted(second), 0);
    EXPECT_EQ(trench.isElementHightlighted(middle), 0);
}

TEST_F(TrenchOfFive, ATrenchRoundTripsWithRecordsCountersFlagsAndHighlights)
{
    trench.setDrawOnPlot(1);
    trench.updateDrawingEntities();
    trench.highlightElement(trench.ditchAt(2));
    trench.highlightElement(trench.segmentAt(0));
    trench.removeSegmentAt(1);
    trench.createNewSegment();
    trench.segmentAt(0)->setDescription(L"Первый участок");
    trench.ditchAt(1)->setShaftMark(L"КК-2");
    const Bytes bytes = netRecordStreams::filed(trench);

    VdDbNetTrench back;
    addSegment(back, AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
    ASSERT_EQ(netRecordStreams::readInto(back, bytes), Acad::eOk);
    EXPECT_EQ(netRecordStreams::filed(back), bytes);
    EXPECT_EQ(segmentNumbers(back), (std::vector<int>{0, 2}));
    EXPECT_EQ(pitNumbers(back), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(back.isDrawOnPlot(), 1);
    EXPECT_EQ(back.needToUpdate(), 1);
    EXPECT_EQ(back.isElementHightlighted(back.ditchAt(2)), 1);
    EXPECT_EQ(back.isElementHightlighted(back.segmentAt(0)), 1);
    EXPECT_EQ(back.isElementHightlighted(back.segmentAt(1)), 0);
    EXPECT_EQ(std::wstring(back.segmentAt(0)->description()), L"Первый участок");
    EXPECT_EQ(back.segmentAt(0)->ownerDbObject(), &back);
    // The counters came with the stream: the next segment is number 3, the next pit 3.
    EXPECT_EQ(back.createNewSegment()->number(), 3);
    EXPECT_EQ(back.createNewDitch()->number(), 3);

    // After clearAll numbering starts again and the highlights went with their elements.
    back.clearAll();
    EXPECT_EQ(back.segmentNumber(), 0);
    EXPECT_EQ(back.ditchNumber(), 0);
    EXPECT_EQ(back.createNewSegment()->number(), 0);
    EXPECT_EQ(back.isElementHightlighted(back.segmentAt(0)), 0);
    EXPECT_EQ(back.isDrawOnPlot(), 1);
}

// The trench saved in a drawing file and read back: records, counters, flags and highlights.
TEST_F(VdDbNetTrenchTest, ATrenchRoundTripsThroughADrawingFile)
{
    TempFolder folder("vd-net-trench-file");
    const std::filesystem::path file = folder / "trench.vdw";
    AcDbObjectId trenchId;
    Bytes before;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        auto* trench = new VdDbNetTrench();
        addPit(*trench, AcGePoint3d(0, 0, 100));
        addSegment(*trench, AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100));
        addSegment(*trench, AcGePoint3d(20, 0, 100), AcGePoint3d(40, 10, 99));
        trench->removeSegmentAt(0);
        trench->updateDrawingEntities();
        trench->setDrawOnPlot(1);
        trench->highlightElement(trench->segmentAt(0));
        trench->setNeedToUpdate(1);
        ASSERT_EQ(space->appendAcDbEntity(trenchId, trench), Acad::eOk);
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &m_db);
        ASSERT_EQ(trench->dwgOutFields(&filer), Acad::eOk);
        before = filer.bytes();
        trench->close();
    }
    ASSERT_EQ(m_db.saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);

    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, trenchId.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbNetTrench> back(readId, AcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Acad::eOk);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &read);
    ASSERT_EQ(back->dwgOutFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.bytes(), before);
    EXPECT_EQ(segmentNumbers(*back.object()), std::vector<int>{1});
    EXPECT_EQ(back->isDrawOnPlot(), 1);
    EXPECT_EQ(back->needToUpdate(), 1);
    EXPECT_EQ(back->isElementHightlighted(back->segmentAt(0)), 1);
    EXPECT_EQ(back->isElementHightlighted(back->ditchAt(0)), 0);
    // The outline pieces came with the segment: it draws as it was saved.
    AcDbVoidPtrArray pieces;
    back->segmentAt(0)->getDrawingEntities(pieces);
    EXPECT_FALSE(pieces.isEmpty());
}

// Version 0 reads nothing more; a newer version, or any cut or damaged stream, changes nothing.
TEST_F(TrenchOfFive, OldAndNewerVersionsAndDamagedStreams)
{
    VdDbNetTrench probe;
    vdhost::DwgMemoryFiler entityPart;
    probe.AcDbEntity::dwgOutFields(&entityPart);
    const size_t versionAt = entityPart.bytes().size() + 1; // past the item's tag
    const Bytes bytes = netRecordStreams::filed(trench);

    Bytes versionZero(bytes.begin(), bytes.begin() + static_cast<long>(versionAt + 4));
    versionZero[versionAt] = 0;
    VdDbNetTrench target;
    addSegment(target, AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
    const Bytes before = netRecordStreams::filed(target);
    ASSERT_EQ(netRecordStreams::readInto(target, versionZero), Acad::eOk);
    EXPECT_EQ(netRecordStreams::filed(target), before);

    Bytes newer = bytes;
    newer[versionAt] = 2;
    vdhost::DwgMemoryFiler in;
    in.setBytes(newer);
    EXPECT_EQ(target.dwgInFieldsWhole(&in), Acad::eMakeMeProxy);
    EXPECT_EQ(netRecordStreams::filed(target), before);

    // Damaged streams, on a small trench (every cut and every changed byte is read).
    VdDbNetTrench small;
    addPit(small, AcGePoint3d(0, 0, 0));
    small.highlightElement(small.ditchAt(0));
    VdDbNetTrench other;
    other.createNewSegment();
    other.setDrawOnPlot(1);
    checkRefusedReads(small, other, "trench");
}

// Picks straight from a drawing space must come from the model or paper space; without a
// drawing the status says so instead of stopping the host.
TEST_F(VdDbNetTrenchTest, SubentityPathsAnswerStatusesForTheirOwner)
{
    AbortRecorder aborts;
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    VdDbNetTrench free;
    free.createNewDitch();
    EXPECT_EQ(free.getSubentPathsAtGsMarker(AcDb::kClassSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths, 0,
                                            nullptr),
              Acad::eOk);
    EXPECT_EQ(count, 1);
    delete[] paths;

    // In model space: served.
    AcDbObjectId trenchId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        auto* trench = new VdDbNetTrench();
        trench->createNewDitch();
        ASSERT_EQ(space->appendAcDbEntity(trenchId, trench), Acad::eOk);
        trench->close();
    }
    {
        AcDbObjectPointer<VdDbNetTrench> trench(trenchId, AcDb::kForRead);
        ASSERT_EQ(trench.openStatus(), Acad::eOk);
        EXPECT_EQ(trench->getSubentPathsAtGsMarker(AcDb::kClassSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count,
                                                   paths, 0, nullptr),
                  Acad::eOk);
        ASSERT_EQ(count, 1);
        AcDbObjectIdArray ids;
        paths[0].objectIds(ids);
        ASSERT_EQ(ids.length(), 1);
        EXPECT_EQ(ids[0], trenchId);
        delete[] paths;
    }

    // In another block: refused. While the block table is open for write it cannot be read:
    // that open status is the answer.
    AcDbObjectId blockId;
    AcDbObjectId blockTrenchId;
    {
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForWrite);
        ASSERT_EQ(table.openStatus(), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"ТРАНШЕЯ");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        auto* trench = new VdDbNetTrench();
        ASSERT_EQ(block->appendAcDbEntity(blockTrenchId, trench), Acad::eOk);
        block->close();
        EXPECT_EQ(trench->getSubentPathsAtGsMarker(AcDb::kClassSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count,
                                                   paths, 0, nullptr),
                  Acad::eWasOpenForWrite);
        EXPECT_EQ(paths, nullptr);
        trench->close();
    }
    {
        AcDbObjectPointer<VdDbNetTrench> trench(blockTrenchId, AcDb::kForRead);
        ASSERT_EQ(trench.openStatus(), Acad::eOk);
        EXPECT_EQ(trench->getSubentPathsAtGsMarker(AcDb::kClassSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count,
                                                   paths, 0, nullptr),
                  Acad::eInvalidInput);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(paths, nullptr);
        // Through an insert stack it is served.
        AcDbObjectId stack[2] = {blockTrenchId, AcDbObjectId::kNull};
        EXPECT_EQ(trench->getSubentPathsAtGsMarker(AcDb::kClassSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count,
                                                   paths, 1, stack),
                  Acad::eOk);
        delete[] paths;
    }

    // An owner but no drawing: eNoDatabase, no abort.
    VdDbNetTrench orphan;
    orphan.setOwnerId(blockId);
    EXPECT_EQ(orphan.getSubentPathsAtGsMarker(AcDb::kClassSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths,
                                              0, nullptr),
              Acad::eNoDatabase);
    EXPECT_EQ(paths, nullptr);
    EXPECT_TRUE(aborts.messages().empty());
}

// Strictly inside a closed plan polygon (ray casting; points on an edge count as outside).
bool strictlyInside(const AcDbPolyline& polygon, const AcGePoint2d& point)
{
    std::vector<AcGePoint2d> vertices;
    for (unsigned int i = 0; i < polygon.numVerts(); ++i)
    {
        AcGePoint2d vertex;
        polygon.getPointAt(i, vertex);
        vertices.push_back(vertex);
    }
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i)
    {
        const AcGePoint2d& a = vertices[i];
        const AcGePoint2d& b = vertices[(i + 1) % n];
        const double cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (std::fabs(cross) < 1e-9 && (point - a).dotProduct(point - b) <= 1e-12)
            return false;
    }
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const AcGePoint2d& a = vertices[i];
        const AcGePoint2d& b = vertices[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The midpoints of every edge of the segment's outline pieces.
std::vector<AcGePoint2d> pieceMidpoints(const VdRsNetTrenchSegment& segment, double& length)
{
    std::vector<AcGePoint2d> midpoints;
    length = 0.0;
    AcDbVoidPtrArray pieces;
    segment.getDrawingEntities(pieces);
    for (void* entry : pieces)
    {
        const auto* piece = static_cast<const AcDbPolyline*>(entry);
        const unsigned int count = piece->numVerts();
        for (unsigned int i = 0; i + 1 < count + (piece->isClosed() ? 1u : 0u); ++i)
        {
            AcGePoint2d a;
            AcGePoint2d b;
            piece->getPointAt(i, a);
            piece->getPointAt((i + 1) % count, b);
            midpoints.push_back(a + (b - a) / 2.0);
            length += a.distanceTo(b);
        }
    }
    return midpoints;
}

double perimeter(const AcDbPolyline& polygon)
{
    double length = 0.0;
    for (unsigned int i = 0; i + 1 < polygon.numVerts(); ++i)
    {
        AcGePoint2d a;
        AcGePoint2d b;
        polygon.getPointAt(i, a);
        polygon.getPointAt(i + 1, b);
        length += a.distanceTo(b);
    }
    return length;
}

// Each segment keeps only what lies outside the pits and the other segments; a pit wholly
// around a segment leaves it nothing; a segment without runs has no outline.
TEST_F(VdDbNetTrenchTest, OutlineRebuildingKeepsTheOuterBoundaryOfTheUnion)
{
    VdDbNetTrench trench;
    VdRsNetTrenchSegment* first = addSegment(trench, AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100));
    VdRsNetTrenchSegment* second = addSegment(trench, AcGePoint3d(10, 0, 100), AcGePoint3d(30, 0, 100));
    VdRsNetTrenchSegment* inner = addSegment(trench, AcGePoint3d(49, 0, 100), AcGePoint3d(51, 0, 100));
    VdRsNetTrenchSegment* empty = trench.createNewSegment();
    addPit(trench, AcGePoint3d(0, 0, 100));
    VdRsNetTrenchDitch* big = trench.createNewDitch();
    big->setShaftPosition(AcGePoint3d(50, 0, 100));
    big->setDirection(AcGeVector2d(1.0, 0.0));
    big->setShaftDiameter(10.0);
    big->setShaftHeight(2.5);
    big->calculate();
    ASSERT_EQ(trench.needToUpdate(), 1);
    trench.updateDrawingEntities();
    EXPECT_EQ(trench.needToUpdate(), 0);

    const std::vector<std::unique_ptr<AcDbPolyline>> firstOutlines = first->upContour();
    const std::vector<std::unique_ptr<AcDbPolyline>> secondOutlines = second->upContour();
    std::unique_ptr<AcDbPolyline> pitContour(trench.ditchAt(0)->upContour());
    ASSERT_EQ(firstOutlines.size(), 1u);
    ASSERT_EQ(secondOutlines.size(), 1u);
    ASSERT_NE(pitContour, nullptr);
    const std::unique_ptr<AcDbPolyline>& firstContour = firstOutlines.front();
    const std::unique_ptr<AcDbPolyline>& secondContour = secondOutlines.front();
    double firstLength = 0.0;
    double secondLength = 0.0;
    for (const AcGePoint2d& mid : pieceMidpoints(*first, firstLength))
    {
        EXPECT_FALSE(strictlyInside(*secondContour, mid)) << mid.x << " " << mid.y;
        EXPECT_FALSE(strictlyInside(*pitContour, mid)) << mid.x << " " << mid.y;
    }
    for (const AcGePoint2d& mid : pieceMidpoints(*second, secondLength))
        EXPECT_FALSE(strictlyInside(*firstContour, mid)) << mid.x << " " << mid.y;
    // Both lost the stretch of outline inside the other (and the first the part in the pit).
    EXPECT_GT(firstLength, 0.0);
    EXPECT_LT(firstLength, perimeter(*firstContour) - 10.0);
    EXPECT_GT(secondLength, 0.0);
    EXPECT_LT(secondLength, perimeter(*secondContour) - 10.0);
    double innerLength = 0.0;
    EXPECT_TRUE(pieceMidpoints(*inner, innerLength).empty());
    EXPECT_TRUE(pieceMidpoints(*empty, innerLength).empty());

    // Nothing changed since: a second call keeps the pieces.
    AcDbVoidPtrArray before;
    first->getDrawingEntities(before);
    trench.updateDrawingEntities();
    AcDbVoidPtrArray after;
    first->getDrawingEntities(after);
    EXPECT_EQ(before, after);
}

// Pits draw their top contour under markers 1.. (a pit clear of the trench whole, a pit the
// segment runs into without the part inside the segment: no inner lines), segments their
// pieces after them; a highlighted element takes the common highlight colour; plotting draws
// only with the flag.
TEST_F(VdDbNetTrenchTest, DrawingCarriesMarkersColoursAndThePlotFlag)
{
    VdDbNetTrench trench;
    addPit(trench, AcGePoint3d(0, 0, 100));
    addPit(trench, AcGePoint3d(100, 0, 100));
    addSegment(trench, AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100));
    trench.ditchAt(0)->setColorIndex(4);
    trench.segmentAt(0)->setColorIndex(6);
    // Before the outline is built the segment draws nothing.
    const vdhost::GiDisplayList unbuilt = draw(trench);
    for (const vdhost::GiPrimitive& primitive : unbuilt)
        EXPECT_LE(primitive.traits.marker, 2);
    trench.updateDrawingEntities();

    const vdhost::GiDisplayList list = draw(trench);
    std::set<Adesk::GsMarker> markers;
    for (const vdhost::GiPrimitive& primitive : list.primitives())
    {
        markers.insert(primitive.traits.marker);
        if (primitive.traits.marker == 2)
        {
            // The pit clear of the segment: its contour runs round to its first vertex.
            std::unique_ptr<AcDbPolyline> contour(trench.ditchAt(1)->upContour());
            AcGePoint3d first;
            contour->getPointAt(0, first);
            EXPECT_TRUE(primitive.points.front().isEqualTo(primitive.points.back()));
            EXPECT_NEAR(primitive.points.front().distanceTo(first), 0.0, 1e-9);
        }
        if (primitive.traits.marker == 1)
        {
            // The pit the segment starts in: nothing of it inside the segment's contour.
            const std::vector<std::unique_ptr<AcDbPolyline>> outlines = trench.segmentAt(0)->upContour();
            ASSERT_EQ(outlines.size(), 1u);
            const AcDbPolyline& segment = *outlines.front();
            for (size_t k = 0; k + 1 < primitive.points.size(); ++k)
            {
                const AcGePoint3d mid = primitive.points[k] + (primitive.points[k + 1] - primitive.points[k]) / 2.0;
                EXPECT_FALSE(strictlyInside(segment, AcGePoint2d(mid.x, mid.y))) << mid.x << " " << mid.y;
            }
            EXPECT_EQ(primitive.traits.color.colorIndex(), 4);
        }
        if (primitive.traits.marker == 3)
        {
            EXPECT_EQ(primitive.traits.color.colorIndex(), 6);
        }
    }
    EXPECT_EQ(markers, (std::set<Adesk::GsMarker>{1, 2, 3}));

    trench.highlightElement(trench.segmentAt(0));
    const vdhost::GiDisplayList highlighted = draw(trench);
    for (const vdhost::GiPrimitive& primitive : highlighted)
    {
        if (primitive.traits.marker == 3)
        {
            EXPECT_EQ(primitive.traits.color.colorIndex(), 1);
        }
        else if (primitive.traits.marker == 1)
        {
            EXPECT_EQ(primitive.traits.color.colorIndex(), 4);
        }
    }

    EXPECT_TRUE(draw(trench, true).primitives().empty());
    trench.setDrawOnPlot(1);
    EXPECT_EQ(draw(trench, true).size(), draw(trench).size());
}

// Snaps: a pit's marker snaps to the edge of its contour under the pick, a segment's to the
// nearest of its pieces; markers naming nothing give no points.
TEST_F(VdDbNetTrenchTest, SnapsToTheEdgeUnderThePick)
{
    VdDbNetTrench trench;
    addPit(trench, AcGePoint3d(0, 0, 0));
    addSegment(trench, AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    trench.updateDrawingEntities();

    std::unique_ptr<AcDbPolyline> contour(trench.ditchAt(0)->upContour());
    AcGePoint3d a;
    AcGePoint3d b;
    contour->getPointAt(1, a);
    contour->getPointAt(2, b);
    const AcGePoint3d pick = a + (b - a) * 0.3 + AcGeVector3d(0.01, 0.01, 0.0);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    ASSERT_EQ(trench.getOsnapPoints(AcDb::kOsModeEnd, 1, pick, pick, AcGeMatrix3d(), points, ids), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE((points[0].isEqualTo(a) && points[1].isEqualTo(b)) || (points[0].isEqualTo(b) && points[1].isEqualTo(a)));

    // The segment: a pick beside its far end snaps to the ends of the edge there.
    AcDbVoidPtrArray pieces;
    trench.segmentAt(0)->getDrawingEntities(pieces);
    ASSERT_FALSE(pieces.isEmpty());
    points.setLogicalLength(0);
    ASSERT_EQ(trench.getOsnapPoints(AcDb::kOsModeMid, 2, AcGePoint3d(20.0, 0.1, 0.0), AcGePoint3d(), AcGeMatrix3d(),
                                    points, ids),
              Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 20.0, 1e-6);

    for (const Adesk::GsMarker marker : {0, 3, -1})
    {
        points.setLogicalLength(0);
        EXPECT_EQ(trench.getOsnapPoints(AcDb::kOsModeEnd, marker, pick, pick, AcGeMatrix3d(), points, ids), Acad::eOk);
        EXPECT_TRUE(points.isEmpty()) << marker;
    }
}

// Three segments over the same stretch (three pipes side by side) and one elsewhere: the first
// absorbs both others. Each join removes the absorbed segment, so the one behind it moves into
// its place and is tested there.
TEST_F(VdDbNetTrenchTest, MergingTestsThePlaceOfAnAbsorbedSegmentAgain)
{
    VdDbNetTrench trench;
    addSegment(trench, AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100));
    addSegment(trench, AcGePoint3d(0, 1, 100), AcGePoint3d(20, 1, 100));
    addSegment(trench, AcGePoint3d(0, 2, 100), AcGePoint3d(20, 2, 100));
    addSegment(trench, AcGePoint3d(0, 100, 100), AcGePoint3d(20, 100, 100));
    ASSERT_EQ(trench.segmentAt(1)->isCanJoinTo(trench.segmentAt(0)), 1);
    ASSERT_EQ(trench.segmentAt(3)->isCanJoinTo(trench.segmentAt(0)), 0);
    trench.mergeSegments();
    EXPECT_EQ(segmentNumbers(trench), (std::vector<int>{0, 3}));
    EXPECT_EQ(trench.segmentAt(0)->numberPipes(), 3);
    EXPECT_EQ(trench.segmentAt(1)->numberPipes(), 1);
}
} // namespace
} // namespace vdDbNetTrenchTest
