// The subassembly entity in the drawing: selection markers of its drawing, the codes of its
// elements and their copying between subassemblies of one kind, snap points, extents,
// transformation, and its grips (position, base and the kind's) with glyphs and dimensions.

#include "SubassemblyDrawingTest.h"

#include "AbortRecorder.h"
#include "CorridorCodes.h"
#include "EntityGrips.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "vdagFunctions.h"

#include "db/AcDbDimData.h"
#include "db/AcDbDimension.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>

namespace vdDbSubassemblyDrawTest
{
namespace
{
using corridorCodes::codes;

// The dimension's text (the host hands out a copy the caller deletes).
CString textOf(const AcDbDimension* dimension)
{
    const std::unique_ptr<ACHAR[]> text(dimension->dimensionText());
    return CString(text.get());
}

// Gives a std::vector so that EXPECT_EQ compares the codes one by one and in order, and prints
// them when they differ.
std::vector<CString> asVector(const AcArray<CString>& list)
{
    return std::vector<CString>(list.begin(), list.end());
}

// The grips a subassembly hands out (asked with a view unit size of 1 and grips of size 5).
struct Grips : EntityGrips<VdDbSubassembly>
{
    explicit Grips(const AcDbObjectId& entity) : EntityGrips(entity, 1.0, 5) {}
    // The index is the place in the list the entity hands out: 0 is the position grip, 1 the base
    // grip and 2 the kind's own grip, when there is one.
    VdDbSubassembly::SubassemblyGripRecord* record(int index) const
    {
        return &recordAs<VdDbSubassembly::SubassemblyGripRecord>(index);
    }
};

// The helpers take ids and reopen the entity on every call. What a check sees is therefore the
// state kept in the entity, and nothing stays open to block a later change.
class VdDbSubassemblyDrawTest : public SubassemblyDrawingTest
{
protected:
    // An assembly at (100, 50) drawing with a code style set of its own.
    AcDbObjectId assemblyWithStyleSet()
    {
        const AcDbObjectId assembly = addAssembly(AcGePoint2d(100.0, 50.0));
        // Once added, the database owns the set, so it is closed here and not deleted. It has to
        // be closed because addAcDbObject leaves a new object open.
        auto* set = new VdDbCorridorCodeStyleSet;
        AcDbObjectId setId;
        EXPECT_EQ(db->addAcDbObject(setId, set), Acad::eOk);
        set->close();
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
        open->setCorridorStyleSet(setId);
        return assembly;
    }

    // Draws the entity (open for read) into a fresh display list.
    void draw(const AcDbObjectId& id, bool dragging, AcGiRegenType regen = kAcGiStandardDisplay)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so checks after the
        // call would still run.
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        // The list is dropped on return. What the callers look at is the marker table that the
        // drawing leaves behind in the entity.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDragging(dragging);
        context.setRegenType(regen);
        context.setDatabase(db);
        context.draw(open.object());
    }

    // (type, index) of every marker from 0 until one is not given.
    std::vector<std::pair<int, int>> markers(const AcDbObjectId& id)
    {
        // Reads the result of the last draw, so draw() has to come first. Reopening the entity
        // also shows that the markers outlive the drawing itself.
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        std::vector<std::pair<int, int>> found;
        VdDbSubassembly::GsMarkerData data;
        // Markers count up from 0 without gaps, and a return of 0 ends the list. An empty result
        // means that even marker 0 was not given.
        for (int marker = 0; open->getMarkerData(marker, data) != 0; ++marker)
        {
            EXPECT_EQ(data.marker, marker);
            found.emplace_back(data.elementType, data.elementIndex);
        }
        return found;
    }

    // A show of 0 holds back the kind's grips and leaves the position and base grips. The settings
    // are closed on return, so grips asked for afterwards see the new value.
    void setShowGrips(const AcDbObjectId& settings, int show)
    {
        AcDbObjectPointer<VdDbSettingsCorridor> open(settings, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setShowSubassemblyGripPoints(show);
    }
};

TEST_F(VdDbSubassemblyDrawTest, EveryDrawnElementHasItsMarker)
{
    // The style set is needed here: without one a draw gives no markers, as the end of this test
    // shows.
    const AcDbObjectId assembly = assemblyWithStyleSet();
    const AcDbObjectId id = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    draw(id, false);
    using Drawn = std::vector<std::pair<int, int>>;
    // The link, then the two points (type 0 point, 1 link, 2 shape).
    EXPECT_EQ(markers(id), (Drawn{{1, 0}, {0, 0}, {0, 1}}));

    change(id, [](VdDbSubassembly& s) {
        VdRsAppliedSubassembly* own = s.appliedSubassembly();
        // The third point lies 0.43 below the lane's edge (103.5, 49.93), so points 0, 1 and 2
        // enclose a real triangle. It is put straight into the calculated result, and the next
        // draw shows it from there.
        own->addPoint(103.5, 49.5, 2, codes({L"Base"}));
        AcArray<int> corners;
        for (int n : {0, 1, 2})
            corners.append(n);
        ASSERT_EQ(own->addShape(corners, codes({L"Pave"})), 1);
    });
    draw(id, false);
    // The shape takes marker 0 and pushes the link from marker 0 to 1. A marker number therefore
    // holds just for the draw that gave it.
    EXPECT_EQ(markers(id), (Drawn{{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}));
    // Dragging: no shapes, the links first.
    draw(id, true);
    EXPECT_EQ(markers(id), (Drawn{{1, 0}, {0, 0}, {0, 1}, {0, 2}}));
    // Outside a plan view nothing is drawn and no marker is given.
    draw(id, false, kAcGiHideOrShadeCommand);
    EXPECT_TRUE(markers(id).empty());

    // Without a code style set, or outside an assembly, nothing either.
    draw(id, false);
    {
        // The normal draw above fills the markers again, so the empty list checked below comes
        // from losing the style set and not from the shaded draw. The block closes the assembly
        // before the subassembly is drawn.
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
        open->setCorridorStyleSet(AcDbObjectId::kNull);
    }
    draw(id, false);
    EXPECT_TRUE(markers(id).empty());
}

// After a transformation the next drawing outside a drag recalculates the whole assembly, once.
TEST_F(VdDbSubassemblyDrawTest, ATransformedSubassemblyRecalculatesItsAssemblyWhenNextDrawn)
{
    const AcDbObjectId assembly = assemblyWithStyleSet();
    const AcDbObjectId first = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"A");
    // The second lane hangs on point 1 of the first, so the two belong to one assembly while only
    // the second gets transformed.
    const AcDbObjectId second = addSubassembly(L"Lane", assembly, link(first, 1, 0), L"B");
    // Stores the width without recalculating: the first lane's edge stays where it was until
    // something else triggers the calculation.
    const auto widen = [&](double width) {
        change(first, [&](VdDbSubassembly& s) {
            VdRsParamValue value;
            value.setKey(L"w");
            value.setValueDouble(width);
            s.setInputParamValue(value);
        });
    };
    const auto edgeOfFirst = [&]() {
        AcDbObjectPointer<VdDbSubassembly> open(first, AcDb::kForRead);
        return open->pointByNumber(1)->offset();
    };
    widen(5.0);
    // Even an identity matrix asks for the recalculation. It is the second lane that is
    // transformed, yet the first lane's edge is watched, which proves that the request reaches the
    // whole assembly.
    change(second, [](VdDbSubassembly& s) { s.transformBy(AcGeMatrix3d::kIdentity); });
    draw(second, true);
    // Still 100 + 3.5: a drawing during a drag neither recalculates nor uses up the request, which
    // the next normal draw carries out.
    EXPECT_EQ(edgeOfFirst(), 103.5);
    draw(second, false);
    // The assembly's 100 plus the stored width of 5 gives 105.
    EXPECT_EQ(edgeOfFirst(), 105.0);
    widen(6.0);
    draw(second, false);
    // The request was used up by the draw before. Without a new transformation the width of 6
    // stays unapplied, so the edge is at 105 and not 106.
    EXPECT_EQ(edgeOfFirst(), 105.0);
}

TEST_F(VdDbSubassemblyDrawTest, CodesAreListedOnceAndCopiedBetweenOneKind)
{
    const AcDbObjectId a = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"A");
    // Only point 0 is changed here; point 1 keeps the kind's own code "ETW", which the case
    // comparison below relies on.
    change(a, [](VdDbSubassembly& s) { s.appliedSubassembly()->setPointCodes(0, codes({L"etw", L"Ось"})); });
    {
        AcDbObjectPointer<VdDbSubassembly> open(a, AcDb::kForRead);
        AcArray<CString> points = codes({L"Kept"});
        AcArray<CString> links;
        AcArray<CString> shapes = codes({L"Kept"});
        // With 0 as the last argument the codes are added to what the lists already hold, so
        // "Kept" stays in front.
        open->getCodes(points, links, shapes, 0);
        // Point 1's "ETW" differs from point 0's "etw" only in case: listed once, as first met.
        EXPECT_EQ(asVector(points), (std::vector<CString>{L"Kept", L"etw", L"Ось"}));
        EXPECT_EQ(asVector(links), (std::vector<CString>{L"Top"}));
        // With 1 the lists are emptied first. The lane has no shapes, so the shapes list loses
        // "Kept" and stays empty.
        open->getCodes(points, links, shapes, 1);
        EXPECT_EQ(asVector(points), (std::vector<CString>{L"etw", L"Ось"}));
        EXPECT_TRUE(shapes.isEmpty());
    }

    const auto value = [](const wchar_t* key, double number) {
        VdRsParamValue made;
        made.setKey(key);
        made.setValueDouble(number);
        return made;
    };
    change(a, [&](VdDbSubassembly& s) {
        s.appliedSubassembly()->setPointCodes(1, codes({L"Кромка"}));
        s.appliedSubassembly()->setLinkCodes(0, codes({L"Верх", L"Покрытие"}));
        // Two values are set to tell them apart after the copy: "CodesTop" travels with the codes,
        // the width "w" does not.
        s.setInputParamValue(value(L"CodesTop", 1.0));
        s.setInputParamValue(value(L"w", 4.0));
    });
    const AcDbObjectId b = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"B");
    const AcDbObjectId c = addSubassembly(L"GripLane", AcDbObjectId::kNull, link({}, 0, 0), L"C");
    for (const AcDbObjectId& target : {b, c})
        change(target, [&](VdDbSubassembly& s) {
            // A value of the target's own, set before the copy, to show that copying adds to the
            // target's values and does not replace them all.
            s.setInputParamValue(value(L"codesOwn", 2.0));
            // The source is open for read while the target is open for write. That works because
            // the source is never one of the targets.
            AcDbObjectPointer<VdDbSubassembly> source(a, AcDb::kForRead);
            s.copyCodes(source.object());
        });
    AcDbObjectPointer<VdDbSubassembly> copied(b, AcDb::kForRead);
    const VdRsAppliedSubassembly* own = copied->appliedSubassembly();
    AcArray<CString> found;
    ASSERT_EQ(own->getPointCodes(0, found), 1);
    EXPECT_EQ(asVector(found), (std::vector<CString>{L"etw", L"Ось"}));
    EXPECT_STREQ(copied->pointByNumber(1)->codeAt(0), L"Кромка");
    // The same array is used again and holds just the link's two codes afterwards, so the call
    // replaces the contents.
    ASSERT_EQ(own->getLinkCodes(0, found), 1);
    EXPECT_EQ(asVector(found), (std::vector<CString>{L"Верх", L"Покрытие"}));
    ASSERT_NE(own->changedParamByKey(L"CodesTop"), nullptr);
    EXPECT_NE(own->changedParamByKey(L"codesOwn"), nullptr);
    EXPECT_EQ(own->changedParamByKey(L"w"), nullptr);

    // Another kind takes nothing.
    AcDbObjectPointer<VdDbSubassembly> other(c, AcDb::kForRead);
    EXPECT_EQ(other->appliedSubassembly()->changedParamByKey(L"CodesTop"), nullptr);
    EXPECT_STREQ(other->pointByNumber(1)->codeAt(0), L"ETW");
}

TEST_F(VdDbSubassemblyDrawTest, SnapsExtentsAndTransformationFollowTheResult)
{
    // No style set and no draw are needed here: snaps, extents and the nearest element come from
    // the calculated result, not from drawn graphics.
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(100.0, 50.0));
    const AcDbObjectId id = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
    const AcGePoint3d crown(100.0, 50.0, 0.0);
    const AcGePoint3d edge = open->pointByNumber(1)->asPoint3d();
    // The edge is 3.5 out from the crown and 0.07 lower: 100 + 3.5 and 50 - 0.07.
    EXPECT_TRUE(edge.isEqualTo(AcGePoint3d(103.5, 49.93, 0.0)));

    AcGePoint3dArray snaps;
    // A leftover point that must vanish: the call replaces the list, so one snap is expected and
    // not two.
    snaps.append(AcGePoint3d(-1.0, -1.0, -1.0));
    AcDbIntArray geomIds;
    const AcGePoint3d pick(101.0, 50.0, 0.0);
    ASSERT_EQ(open->getOsnapPoints(AcDb::kOsModeMid, 0, pick, pick, AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_TRUE(snaps[0].isEqualTo(crown + (edge - crown) / 2.0));
    ASSERT_EQ(open->getOsnapPoints(AcDb::kOsModeEnd, 0, pick, pick, AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    // The link's two ends, then the two points.
    ASSERT_EQ(snaps.length(), 4);
    EXPECT_TRUE(snaps[2].isEqualTo(crown));
    EXPECT_TRUE(snaps[3].isEqualTo(edge));

    AcDbExtents extents;
    ASSERT_EQ(open->getGeomExtents(extents), Acad::eOk);
    // The corners mix both points: the smallest x is the crown's and the smallest y the edge's, so
    // neither corner is a point of the lane.
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(100.0, 49.93, 0.0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(103.5, 50.0, 0.0)));
    EXPECT_TRUE(open->isPlanar());
    // The element nearest to a point of the plane: the link near its middle, a point near it.
    VdCr::SubassemblyElementType type = VdCr::kElementShape;
    CString found;
    // The link's middle is (101.75, 49.965), just 0.015 away, while both points are about 1.75
    // away. The type starts as a shape, so the check also shows that the call wrote it.
    open->getInformationOfClosestElementTo(AcGePoint2d(101.75, 49.95), type, found);
    EXPECT_EQ(type, VdCr::kElementLink);
    EXPECT_STREQ(found, L"Top");
    // This place is past the link's end, so the link and its end point are equally near, about
    // 0.104. The point wins such a tie.
    open->getInformationOfClosestElementTo(AcGePoint2d(103.6, 49.9), type, found);
    EXPECT_EQ(type, VdCr::kElementPoint);
    EXPECT_STREQ(found, L"ETW");
    // Must come before the change below, which needs the entity open for write.
    open->close();

    // A transformation moves nothing by its matrix; it recalculates from the values.
    change(id, [](VdDbSubassembly& s) {
        VdRsParamValue width;
        width.setKey(L"w");
        width.setValueDouble(2.0);
        s.setInputParamValue(width);
        // The entity's own result is up to date as soon as the call returns: the shift of 5 is
        // ignored, and the width of 2 puts the edge at 100 + 2 and 50 - 0.04. The rest of an
        // assembly waits for the next draw.
        EXPECT_EQ(s.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5.0, 5.0, 0.0))), Acad::eOk);
        EXPECT_EQ(s.position(), AcGePoint2d(100.0, 50.0));
        EXPECT_TRUE(s.pointByNumber(1)->asPoint2d().isEqualTo(AcGePoint2d(102.0, 49.96)));
    });
}

TEST_F(VdDbSubassemblyDrawTest, WithoutCorridorSettingsOnlyThePositionAndBaseGrips)
{
    // Stands before the request for grips so that it catches anything reported during it. Missing
    // settings must leave out the kind's grip quietly.
    AbortRecorder aborts;
    const AcDbObjectId id = addSubassembly(L"GripLane", AcDbObjectId::kNull, link({}, 0, 0, {2.0, 1.0}), L"G");
    Grips grips(id);
    ASSERT_EQ(grips.list.length(), 2);
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_EQ(grips.record(0)->gripKind, VdDbSubassembly::kPositionGrip);
    EXPECT_EQ(grips.record(1)->gripKind, VdDbSubassembly::kBaseGrip);
    // A free subassembly has its base grip at its position.
    EXPECT_EQ(grips.list[0]->gripPoint(), AcGePoint3d(2.0, 1.0, 0.0));
    EXPECT_EQ(grips.list[1]->gripPoint(), AcGePoint3d(2.0, 1.0, 0.0));
}

TEST_F(VdDbSubassemblyDrawTest, TheKindsGripsFollowTheSettings)
{
    const AcDbObjectId settings = addSettings();
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(10.0, 0.0));
    const AcDbObjectId base = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    const AcDbObjectId id = addSubassembly(L"GripLane", assembly, link(base, 1, 0, {0.0, 0.5}), L"Ручка");
    AcGePoint2d edge;
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        // Taken from the entity, so the grip is compared with the calculated point and not with a
        // number worked out by hand.
        edge = open->pointByNumber(1)->asPoint2d();
    }
    {
        Grips grips(id);
        ASSERT_EQ(grips.list.length(), 3);
        // The base grip stands at the base's point 1, without the shift.
        EXPECT_TRUE(grips.list[1]->gripPoint().isEqualTo(AcGePoint3d(13.5, -0.07, 0.0)));
        // The base grip plus the shift (0, 0.5): -0.07 + 0.5 gives 0.43.
        EXPECT_TRUE(grips.list[0]->gripPoint().isEqualTo(AcGePoint3d(13.5, 0.43, 0.0)));
        EXPECT_EQ(grips.list[2]->gripPoint(), AcGePoint3d(edge.x, edge.y, 0.0));
        EXPECT_EQ(grips.record(2)->gripKind, VdDbSubassembly::kKindGrip);
        EXPECT_EQ(grips.record(2)->gripData.gripId, TestGripLaneKind::kEdgeGrip);
        EXPECT_EQ(grips.record(2)->subassemblyId, id);
    }
    setShowGrips(settings, 0);
    // The grips are asked for again because a list already handed out does not follow the
    // settings.
    Grips fewer(id);
    EXPECT_EQ(fewer.list.length(), 2);
}

TEST_F(VdDbSubassemblyDrawTest, MovingGripsChangesTheShiftOrTheKindsValues)
{
    addSettings();
    const AcDbObjectId id = addSubassembly(L"GripLane", AcDbObjectId::kNull, link({}, 0, 0), L"Ручка");
    // One set of grips serves the whole test, so the values below build on each other: the shift
    // (1, 2) of the first drag is part of the later edge points.
    Grips grips(id);
    ASSERT_EQ(grips.list.length(), 3);
    const auto look = [&](const auto& check) {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        check(*open);
    };
    // Resets the flag between steps; otherwise a 1 left by an earlier drag would hide a step that
    // fails to set it.
    const auto clearFlag = [&]() { change(id, [](VdDbSubassembly& s) { s.setGripPointModified(0); }); };

    // A drag of length 0 changes nothing, not even the grip flag.
    EXPECT_EQ(grips.move({0}, AcGeVector3d(0.0, 0.0, 0.0)), Acad::eOk);
    look([](VdDbSubassembly& s) { EXPECT_EQ(s.isGripPointModified(), 0); });

    // The position grip's dimension shows the shift and follows the drag.
    grips.dimension(0);
    ASSERT_EQ(grips.dimensions.length(), 1);
    const auto shiftText = [](double x, double y) {
        CString text;
        text.Format(L"Смещение: %s, Отметка: %s", vdagDistanceToString(x, 1).GetString(),
                    vdagDistanceToString(y, 1).GetString());
        return text;
    };
    // The pointer is kept across the drag on purpose: the same dimension has to show the new shift
    // afterwards.
    AcDbDimension* dimension = grips.dimensions[0]->dimension();
    EXPECT_STREQ(textOf(dimension), shiftText(0.0, 0.0));
    EXPECT_TRUE(grips.dimensions[0]->isDimEditable());
    EXPECT_EQ(grips.move({0}, AcGeVector3d(1.0, 2.0, 0.0)), Acad::eOk);
    look([](VdDbSubassembly& s) {
        EXPECT_EQ(s.basePointLink().shift, AcGeVector2d(1.0, 2.0));
        EXPECT_EQ(s.position(), AcGePoint2d(1.0, 2.0));
        EXPECT_EQ(s.pointByNumber(0)->asPoint2d(), AcGePoint2d(1.0, 2.0));
        EXPECT_EQ(s.isGripPointModified(), 1);
    });
    EXPECT_STREQ(textOf(dimension), shiftText(1.0, 2.0));
    // A value typed into it changes nothing.
    const AcGeVector3d typedOffset(0.25, 0.0, 0.0);
    // The offset comes back as it was passed in, and the typed 9.0 is dropped even though the
    // dimension counts as editable.
    EXPECT_EQ(grips.type(0, 9.0, typedOffset), typedOffset);
    look([](VdDbSubassembly& s) { EXPECT_EQ(s.basePointLink().shift, AcGeVector2d(1.0, 2.0)); });

    // The kind's grip: the kind records the drag and rewrites its dimension; the subassembly
    // recalculates.
    clearFlag();
    grips.dimension(2);
    ASSERT_EQ(grips.dimensions.length(), 2);
    EXPECT_STREQ(textOf(grips.dimensions[1]->dimension()), L"w=3.50");
    // Only the sideways part counts: the width grows from 3.5 to 4.0 and the 3.0 upwards is
    // ignored. The edge lands at 1 + 4 = 5 and 2 - 0.08 = 1.92.
    EXPECT_EQ(grips.move({2}, AcGeVector3d(0.5, 3.0, 0.0)), Acad::eOk);
    EXPECT_STREQ(textOf(grips.dimensions[1]->dimension()), L"w=4.00");
    look([](VdDbSubassembly& s) {
        EXPECT_TRUE(s.pointByNumber(1)->asPoint2d().isEqualTo(AcGePoint2d(5.0, 1.92)));
        EXPECT_EQ(s.isGripPointModified(), 1);
    });
    // A value typed into the kind's dimension goes to the kind.
    clearFlag();
    // The 1 is the place in the list of dimensions, where the kind's came second, not the grip's
    // index, which is 2. A width of 2 gives the edge 1 + 2 = 3 and 2 - 0.04 = 1.96.
    EXPECT_EQ(grips.type(1, 2.0, typedOffset), typedOffset);
    look([](VdDbSubassembly& s) {
        EXPECT_TRUE(s.pointByNumber(1)->asPoint2d().isEqualTo(AcGePoint2d(3.0, 1.96)));
        EXPECT_EQ(s.isGripPointModified(), 1);
    });
}

TEST_F(VdDbSubassemblyDrawTest, GripGlyphs)
{
    addSettings();
    const AcDbObjectId id = addSubassembly(L"GripLane", AcDbObjectId::kNull, link({}, 0, 0, {2.0, 0.0}), L"Ручка");
    Grips grips(id);
    ASSERT_EQ(grips.list.length(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // A fresh list for each grip, so the check for a non-empty list cannot pass on what the
        // grip before it drew.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        AcDbGripData* grip = grips.list[i];
        // The last argument is the grip size; for 2.0 the kind's square reaches 1 to each side of
        // its centre.
        EXPECT_TRUE(grip->worldDraw()(grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip, nullptr, 2.0))
            << i;
        ASSERT_GT(list.size(), 0u) << i;
        if (i < 2)
            continue;
        // The kind's square, drawn around the origin, lands around the grip.
        const AcGePoint3d at = grip->gripPoint();
        // Guards the indexing below. Points 0 and 2 are opposite corners: with the grip at (5.5,
        // -0.07) they are (4.5, -1.07) and (6.5, 0.93).
        ASSERT_GE(list[0].points.size(), 4u);
        EXPECT_TRUE(list[0].points[0].isEqualTo(at + AcGeVector3d(-1.0, -1.0, 0.0)));
        EXPECT_TRUE(list[0].points[2].isEqualTo(at + AcGeVector3d(1.0, 1.0, 0.0)));
    }
}
} // namespace
} // namespace vdDbSubassemblyDrawTest
