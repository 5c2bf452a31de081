// The record sets of a section view: free names (the same answers as a linear search, for the
// alignment, intertrack and projection sets, and for a read of many equal names), intertrack
// lists over records (sorting, dimension elevations, numbers without a record), the grade
// label's values, the labels each set draws with their selection markers and the view's
// window, and projections recomputed from the objects they stand for.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"
#include "VdStFeatureData.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbMInsertBlock.h"
#include "db/AcDbPoint.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <string>
#include <vector>

namespace vdRsSectionViewRecordSetsTest
{
namespace
{
struct Drawn
{
    AcGePoint3d at;
    Adesk::GsMarker marker = 0;
    std::wstring text;
};

// Every label is a tick (a two-point line from its anchor) followed by its text.
std::vector<Drawn> labelsOf(const vdhost::GiDisplayList& list)
{
    std::vector<Drawn> labels;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            labels.push_back({p.points[0], p.traits.marker, L""});
        else if (p.kind == vdhost::GiPrimitive::kText && !labels.empty())
            labels.back().text += p.text;
    }
    return labels;
}

class RecordSetsTest : public SampleLineTest
{
protected:
    // A label style: a tick of length 1 and a text at the anchor.
    AcDbObjectId addStyle(unsigned long anchor, const CString& contents) const
    {
        auto* style = new VdDbLabelStyle;
        auto* tick = new VdRsLabelEntityLine(nullptr);
        tick->setName(L"tick");
        tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        tick->startPointAnchorPoint().setValue(anchor);
        tick->useEndPointAnchor().setValue(0);
        tick->length().setValue(1.0);
        tick->angle().setValue(0.0);
        style->layout().append(tick);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(anchor);
        text->height().setValue(1.0);
        text->contents().setValue(contents);
        style->layout().append(text);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }

    // A view of a line at station 100: offsets -20..20, elevations 90..110, at the origin 1 : 1.
    AcDbObjectId addTestView()
    {
        lineId = addLineAt(100.0);
        return addView(lineId, -20.0, 20.0, 90.0, 110.0);
    }

    AcDbObjectId lineId;
};

// One record per (offset, elevation), appended in order (numbers 1, 2, ...).
void addRecords(VdDbSectionView* view, const std::vector<AcGePoint2d>& points)
{
    for (const AcGePoint2d& p : points)
        view->alignmentSet().append(new VdRsSectionViewAlignment(p.x, p.y));
}
} // namespace

// The first free suffix: the name itself when free or empty, else "name (n)" for the first
// free n, letter case aside; every set answers alike.
TEST_F(RecordSetsTest, NextNamePicksTheFirstFreeSuffix)
{
    AcDbObjectPointer<VdDbSectionView> view(addTestView(), AcDb::kForWrite);
    const struct
    {
        std::vector<const wchar_t*> taken;
        const wchar_t* wanted;
        const wchar_t* expected;
    } cases[] = {
        {{L"Ось", L"ось (1)"}, L"Ось", L"Ось (2)"},
        {{L"Ось", L"Ось (2)"}, L"ОСЬ", L"ОСЬ (1)"},
        {{L"Ось"}, L"Трасса", L"Трасса"},
        {{L"Ось"}, L"", L""},
    };
    for (const auto& c : cases)
    {
        view->alignmentSet().removeAll();
        view->intertrackSet().removeAll();
        view->projectionSet().removeAll();
        for (const wchar_t* name : c.taken)
        {
            auto* record = new VdRsSectionViewAlignment;
            record->setName(name);
            view->alignmentSet().append(record);
            auto* intertrack = new VdRsSectionViewIntertrack;
            intertrack->setName(name);
            view->intertrackSet().append(intertrack);
            auto* projection = new VdRsSectionViewProjection(0.0, 100.0);
            projection->setName(name);
            view->projectionSet().append(projection);
        }
        EXPECT_EQ(view->alignmentSet().nextName(c.wanted), CString(c.expected)) << c.wanted;
        EXPECT_EQ(view->intertrackSet().nextName(c.wanted), CString(c.expected)) << c.wanted;
        EXPECT_EQ(view->projectionSet().nextName(c.wanted), CString(c.expected)) << c.wanted;
    }
}

// Projections stored under one name come back as A, A (1), A (2), ... in stored order, and a
// name already taken by a suffix is passed over.
TEST_F(RecordSetsTest, ReadingEqualNamesMakesThemUnique)
{
    VdRsSectionViewProjectionSet set;
    const wchar_t* stored[] = {L"A", L"A (2)", L"a", L"A", L"A"};
    vdhost::DwgMemoryFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(static_cast<Adesk::Int32>(std::size(stored)));
    for (const wchar_t* name : stored)
    {
        VdRsSectionViewProjection projection(1.0, 2.0);
        projection.setName(name);
        ASSERT_EQ(projection.dwgOutFields(&filer), Acad::eOk);
    }
    filer.rewind();
    ASSERT_EQ(set.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(set.count(), 5);
    const wchar_t* expected[] = {L"A", L"A (2)", L"a (1)", L"A (3)", L"A (4)"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(set.at(i)->name(), CString(expected[i])) << i;
}

// Records at -3.5/101.2, 4.2/99.9 and 0/100.4: the sorted list is [1, 3, 2]; the dimension
// sits 1.5 above the lowest (101.4) or 0.5 below the highest (100.7). A listed number without
// a record is passed over by the elevations and point arrays and sorts last.
TEST_F(RecordSetsTest, IntertrackOverRecords)
{
    AcDbObjectPointer<VdDbSectionView> view(addTestView(), AcDb::kForWrite);
    addRecords(view.object(), {{-3.5, 101.2}, {4.2, 99.9}, {0.0, 100.4}});
    auto* intertrack = new VdRsSectionViewIntertrack;
    view->intertrackSet().append(intertrack);
    intertrack->append(9, 1); // no record of number 9
    for (int number : {1, 2, 3})
        intertrack->append(number, 1);
    const std::vector<int> expected = {1, 3, 2, 9};
    ASSERT_EQ(intertrack->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(intertrack->numberAt(i), expected[i]) << i;

    intertrack->setDimensionType(VdSc::kDimensionBelow);
    intertrack->setDimensionValue(1.5);
    EXPECT_NEAR(intertrack->dimensionElevation(), 101.4, 1e-9);
    intertrack->setDimensionType(VdSc::kDimensionAbove);
    intertrack->setDimensionValue(-0.5);
    EXPECT_NEAR(intertrack->dimensionElevation(), 100.7, 1e-9);

    const AcGePoint2dArray ends = intertrack->dimensionPointEndArray();
    ASSERT_EQ(ends.length(), 3);
    EXPECT_EQ(ends[0].x, -3.5);
    EXPECT_EQ(ends[2].x, 4.2);
    const AcGePoint2dArray mids = intertrack->dimensionPointMidArray();
    ASSERT_EQ(mids.length(), 2);
    EXPECT_NEAR(mids[1].x, 2.1, 1e-12);
    EXPECT_NEAR(mids[1].y, 100.7, 1e-9);

    // Removing the intertrack releases only the records tied to it.
    view->alignmentSet().at(0)->setUseIntertrack(1);
    view->alignmentSet().at(0)->setIntertrackNumber(intertrack->number());
    view->alignmentSet().at(1)->setUseIntertrack(1);
    view->alignmentSet().at(1)->setIntertrackNumber(intertrack->number() + 1);
    view->intertrackSet().removeAt(0);
    EXPECT_EQ(view->alignmentSet().at(0)->useIntertrack(), 0);
    EXPECT_EQ(view->alignmentSet().at(0)->intertrackNumber(), -1);
    EXPECT_EQ(view->alignmentSet().at(1)->useIntertrack(), 1);
}

// The difference of elevations is undefined when either elevation is.
TEST_F(RecordSetsTest, ElevationDifferenceNeedsBothElevations)
{
    const struct
    {
        double elevation, other, expected;
    } cases[] = {{101.5, 100.0, 1.5}, {-1e20, 100.0, -1e20}, {101.5, -1e20, -1e20}};
    for (const auto& c : cases)
    {
        VdRsSectionViewAlignment record(0.0, c.elevation);
        record.setProfileOtherElevation(c.other);
        EXPECT_EQ(record.elevationDifference(), c.expected) << c.elevation << " " << c.other;
    }
}

// A grade label from (10, 100) to (20, 101): grade 0.1, run 10, slope length sqrt(101),
// differences -1 and 1; drawn right to left the run is negative and the grade the same; two
// points at one offset have no grade.
TEST_F(RecordSetsTest, GradeLabelValues)
{
    AcDbObjectPointer<VdDbSectionView> view(addTestView(), AcDb::kForWrite);
    VdDbLabelStyle style;
    VdRsSectionViewLabelSet::connectToLabelStyleGrade(&style);
    const VdStFeatureData::FeatureGetValueFunc value = style.layout().featureData().featureGetValueFunc();
    ASSERT_NE(value, nullptr);
    VdRsSectionViewLabel label;
    label.setType(VdSc::kStyleViewLabelGrade);
    VdRsSectionViewLabelSet::layout_data.view = view.object();
    VdRsSectionViewLabelSet::layout_data.label = &label;
    const auto number = [&](const wchar_t* name, double& out) {
        COleVariant v;
        if (value(name, v, nullptr) == 0)
            return false;
        out = v.dblVal;
        return true;
    };
    const struct
    {
        AcGePoint2d start, end;
        double grade, run;
    } cases[] = {{{10, 100}, {20, 101}, 0.1, 10.0}, {{20, 101}, {10, 100}, 0.1, -10.0}};
    for (const auto& c : cases)
    {
        label.setStartOE(c.start);
        label.setEndOE(c.end);
        double out = 0.0;
        ASSERT_TRUE(number(L"Уклон между Точкой 1 и Точкой 2", out));
        EXPECT_NEAR(out, c.grade, 1e-12);
        ASSERT_TRUE(number(L"Длина горизонтальной проекции", out));
        EXPECT_EQ(out, c.run);
        ASSERT_TRUE(number(L"Длина уклона", out));
        EXPECT_NEAR(out, std::sqrt(101.0), 1e-12);
        ASSERT_TRUE(number(L"Разность отметок Точка 2 - Точка 1", out));
        EXPECT_NEAR(out, c.end.y - c.start.y, 1e-12);
    }
    label.setStartOE(AcGePoint2d(10, 100));
    label.setEndOE(AcGePoint2d(10, 105));
    double out = 0.0;
    EXPECT_FALSE(number(L"Уклон между Точкой 1 и Точкой 2", out));
    // An offset-elevation value is not a grade label's.
    EXPECT_FALSE(number(L"Смещение точки вставки", out));
    VdRsSectionViewLabelSet::layout_data = {};
}

// A full draw of labels: the n-th label visited carries -(n + 1); a label outside the window,
// a hidden one, or one whose style cannot be opened draws nothing (and ends nothing).
TEST_F(RecordSetsTest, ViewLabelsAndTheirMarkers)
{
    const AcDbObjectId style = addStyle(60, L"OE");
    AcDbObjectPointer<VdDbSectionView> view(addTestView(), AcDb::kForWrite);
    const struct
    {
        AcGePoint2d at;
        bool styled;
        int visible;
    } labels[] = {{{0, 100}, true, 1}, {{30, 100}, true, 1}, {{5, 95}, false, 1}, {{-5, 105}, true, 0}, {{10, 92}, true, 1}};
    for (const auto& l : labels)
    {
        auto* label = new VdRsSectionViewLabel;
        label->setPositionOE(l.at);
        label->setVisibility(l.visible);
        if (l.styled)
            label->setStyleId(style);
        view->labelSet().append(label);
    }
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    view->labelSet().generateLabels(&context.worldDraw());
    const std::vector<Drawn> drawn = labelsOf(list);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].marker, -1);
    EXPECT_TRUE(drawn[0].at.isEqualTo(view->transToAcad(0.0, 100.0, 0)));
    EXPECT_EQ(drawn[1].marker, -5);

    // Drawn from an index list, markers count by position in the list.
    AcArray<int> indexes;
    indexes.append(4);
    indexes.append(0);
    vdhost::GiDisplayList some;
    vdhost::GiDisplayContext someContext(some);
    view->labelSet().generateLabels(&someContext.worldDraw(), &indexes);
    const std::vector<Drawn> picked = labelsOf(some);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].marker, -1);
    EXPECT_EQ(picked[1].marker, -2);
}

// Alignment labels sit at (offset, elevation) with the one marker; a record outside the window
// gets none. An intertrack over offsets 0, 5 and 9 whose middle record lies outside the window
// draws one label spanning 0 to 9 with the value 9, marked after the view's labels.
TEST_F(RecordSetsTest, AlignmentAndIntertrackLabels)
{
    AcDbObjectPointer<VdDbSectionView> view(addTestView(), AcDb::kForWrite);
    view->labelSet().append(new VdRsSectionViewLabel); // L = 1
    addRecords(view.object(), {{0.0, 100.0}, {5.0, 150.0}, {9.0, 101.0}});
    const AcDbObjectId alignmentStyle = addStyle(70, L"A");
    for (int i = 0; i < 3; ++i)
        view->alignmentSet().at(i)->setLabelStyleId(alignmentStyle);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    view->alignmentSet().generateAlignments(&context.worldDraw());
    const std::vector<Drawn> records = labelsOf(list);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[1].at.isEqualTo(view->transToAcad(9.0, 101.0, 0)));
    EXPECT_EQ(records[0].marker, static_cast<Adesk::GsMarker>(-2147483647 - 1));

    auto* intertrack = new VdRsSectionViewIntertrack;
    intertrack->setLabelStyleId(addStyle(84, L"{Значение междупутья}"));
    intertrack->setDimensionType(VdSc::kDimensionElevation);
    intertrack->setDimensionValue(104.0);
    view->intertrackSet().append(intertrack);
    for (int number : {1, 2, 3})
        intertrack->append(number, 0);
    vdhost::GiDisplayList dims;
    vdhost::GiDisplayContext dimsContext(dims);
    view->intertrackSet().generateIntertracks(&dimsContext.worldDraw());
    const std::vector<Drawn> segments = labelsOf(dims);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].marker, -2);
    EXPECT_TRUE(segments[0].at.isEqualTo(view->transToAcad(4.5, 104.0, 0)));

    // The value of the segment is the signed distance between its alignments.
    VdDbLabelStyle style;
    VdRsSectionViewIntertrackSet::connectToLabelStyleIntertrack(&style);
    VdRsSectionViewIntertrackSet::layout_data.start = view->alignmentSet().at(0);
    VdRsSectionViewIntertrackSet::layout_data.end = view->alignmentSet().at(2);
    COleVariant value;
    EXPECT_EQ(style.layout().featureData().featureGetValueFunc()(L"Значение междупутья", value, nullptr), 1);
    EXPECT_EQ(value.dblVal, 9.0);
    VdRsSectionViewIntertrackSet::layout_data = {};
}

// Projections: a user-defined one keeps its point under rule 1 and gets none under rules 0, 4
// and 5; a point entity projects with its own z (one beyond the line's end does not); a 3-D polyline crossing twice takes its first
// crossing; a block and an array of blocks are told apart by their exact classes.
TEST_F(RecordSetsTest, ProjectionsFollowTheirObjects)
{
    const AcDbObjectId viewId = addTestView();
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
    const AcDbObjectId pointId = addToModelSpace(new AcDbPoint(AcGePoint3d(100.0, -7.0, 55.0)));
    const AcDbObjectId farPointId = addToModelSpace(new AcDbPoint(AcGePoint3d(100.0, -50.0, 55.0)));
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(90.0, 5.0, 10.0));
    vertices.append(AcGePoint3d(110.0, 5.0, 30.0));
    vertices.append(AcGePoint3d(110.0, -5.0, 30.0));
    vertices.append(AcGePoint3d(90.0, -5.0, 50.0));
    const AcDbObjectId polylineId = addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    AcDbObjectId block;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(L"POST");
        ASSERT_EQ(table->add(block, record), Acad::eOk);
        record->close();
        table->close();
    }
    const AcDbObjectId blockId = addToModelSpace(new AcDbBlockReference(AcGePoint3d(100, 0, 1), block));
    const AcDbObjectId arrayId = addToModelSpace(new AcDbMInsertBlock(AcGePoint3d(100, 0, 1), block, 2, 2, 1.0, 1.0));

    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    VdRsSectionViewProjectionSet& set = view->projectionSet();
    const auto add = [&](const AcDbObjectId& id, int rule) {
        auto* projection = new VdRsSectionViewProjection(5.0, 100.0);
        set.append(projection);
        projection->setElevationType(static_cast<VdSt::ProjectionElevationType>(rule));
        if (!id.isNull())
            projection->setProjectionEntityId(id);
        return projection;
    };

    VdRsSectionViewProjection* user = add(AcDbObjectId::kNull, 1);
    EXPECT_EQ(user->updateProjection(line.object()), 1);
    EXPECT_EQ(user->position(), AcGePoint2d(5.0, 100.0));
    EXPECT_EQ(user->objectTypeLabel(), CString(L"Пользовательский"));
    for (int rule : {0, 4, 5})
    {
        VdRsSectionViewProjection* none = add(AcDbObjectId::kNull, rule);
        EXPECT_EQ(none->updateProjection(line.object()), 0) << rule;
        EXPECT_EQ(none->elevation(), 100.0) << rule;
    }

    VdRsSectionViewProjection* point = add(pointId, 1);
    point->setElevationType(static_cast<VdSt::ProjectionElevationType>(5));
    point->setElevationDelta(0.5);
    EXPECT_EQ(point->objectType(), 1);
    ASSERT_EQ(point->updateProjection(line.object()), 1);
    EXPECT_TRUE(line->pointLocation(point->offset()).isEqualTo(AcGePoint2d(100.0, -7.0)));
    EXPECT_EQ(point->elevation(), 55.5);

    VdRsSectionViewProjection* far = add(farPointId, 0);
    EXPECT_EQ(far->updateProjection(line.object()), 0);
    EXPECT_EQ(far->position(), AcGePoint2d(5.0, 100.0));

    VdRsSectionViewProjection* polyline = add(polylineId, 5);
    EXPECT_EQ(polyline->objectType(), 4);
    ASSERT_EQ(polyline->updateProjection(line.object()), 1);
    // The first vertex run crosses at (100, 5) at z 20; the second, at (100, -5), z 40.
    EXPECT_TRUE(line->pointLocation(polyline->offset()).isEqualTo(AcGePoint2d(100.0, 5.0)));
    EXPECT_NEAR(polyline->elevation(), 20.0, 1e-9);

    EXPECT_EQ(add(blockId, 1)->objectType(), 2);
    VdRsSectionViewProjection* array = add(arrayId, 1);
    EXPECT_EQ(array->objectType(), 2);
    EXPECT_EQ(array->objectTypeName(), CString(L"Блок платформы"));
}
} // namespace vdRsSectionViewRecordSetsTest

namespace vdRsSectionViewRecordSetsTest
{
// A second alignment along y = 5 from x = 50 crosses the line at station 100 once, at its own
// station 50: its profile through (0, 100) and (100, 110) gives 105 there, the other profile
// 90. Without an openable profile nothing is stored; without a second profile its elevation is
// 0 and its name "<НЕТ ЗНАЧЕНИЯ>".
TEST_F(RecordSetsTest, AlignmentRecordsUpdateFromTheirProfiles)
{
    auto* crossing = new VdDbAlignment;
    ASSERT_EQ(crossing->plan().append(new VdRsEntityTangent(50.0, 5.0, 150.0, 5.0)), 1);
    crossing->setName(L"Соседняя");
    const AcDbObjectId crossingId = addToModelSpace(crossing);
    const auto addProfile = [&](const wchar_t* name, double start, double end) {
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(crossingId);
        EXPECT_NE(profile->pviAppend(0.0, start), nullptr);
        EXPECT_NE(profile->pviAppend(100.0, end), nullptr);
        profile->setName(name);
        return addToModelSpace(profile);
    };
    const AcDbObjectId design = addProfile(L"Проект", 100.0, 110.0);
    const AcDbObjectId ground = addProfile(L"Земля", 90.0, 90.0);

    const AcDbObjectId viewId = addTestView();
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    auto* record = new VdRsSectionViewAlignment(3.0, 99.0);
    view->alignmentSet().append(record);
    record->setAlignmentEntityId(crossingId);

    // No profile: nothing of the snapshot changes.
    EXPECT_EQ(record->updateAlignment(line.object()), 0);
    EXPECT_EQ(record->position(), AcGePoint2d(3.0, 99.0));
    EXPECT_TRUE(record->name().IsEmpty());

    record->setProfileEntityId(design);
    ASSERT_EQ(record->updateAlignment(line.object()), 1);
    EXPECT_TRUE(line->pointLocation(record->offset()).isEqualTo(AcGePoint2d(100.0, 5.0)));
    EXPECT_NEAR(record->elevation(), 105.0, 1e-9);
    EXPECT_EQ(record->name(), CString(L"Соседняя"));
    EXPECT_EQ(record->profileName(), CString(L"Проект"));
    EXPECT_EQ(record->profileOtherName(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    EXPECT_EQ(record->profileOtherElevation(), 0.0);
    EXPECT_NEAR(record->elevationDifference(), 105.0, 1e-9);

    record->setProfileOtherEntityId(ground);
    view->alignmentSet().updateAlignments(line.object());
    EXPECT_EQ(record->profileOtherName(), CString(L"Земля"));
    EXPECT_NEAR(record->elevationDifference(), 15.0, 1e-9);
}

// A damaged drawing's kind outside 0..13 shows no kind text.
TEST_F(RecordSetsTest, KindOutsideTheTablesShowsNoText)
{
    vdhost::DwgMemoryFiler filer;
    filer.writeUInt32(2);
    filer.writeString(CString(L"P"));
    filer.writeString(CString(L""));
    filer.writeDouble(1.0);
    filer.writeDouble(2.0);
    filer.writeBoolean(true);
    filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeInt32(20);
    filer.writeString(CString(L""));
    filer.writeDouble(0.0);
    filer.writeInt32(0);
    filer.writeString(CString(L""));
    filer.writeInt32(1);
    filer.writeDouble(0.0);
    filer.writeString(CString(L""));
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    filer.writeString(CString(L""));
    filer.writeString(CString(L""));
    filer.rewind();
    VdRsSectionViewProjection projection(0.0, 0.0);
    ASSERT_EQ(projection.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(projection.objectType(), 20);
    EXPECT_TRUE(projection.objectTypeName().IsEmpty());
    EXPECT_TRUE(projection.objectTypeLabel().IsEmpty());
}
} // namespace vdRsSectionViewRecordSetsTest

namespace vdRsSectionViewRecordSetsTest
{
// An offset-elevation label reads its sections by name in any letter case: the elevation at
// its offset, the rounded differences, and the anchor at the section; an empty or unknown name
// gives no value and no anchor point.
TEST_F(RecordSetsTest, OffsetElevationLabelReadsItsSections)
{
    const AcDbObjectId viewId = addTestView();
    addSection(lineId, L"Земля", {{-10, 100}, {10, 102}});
    addSection(lineId, L"Проект", {{-10, 103}, {10, 103}});
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    VdDbLabelStyle style;
    VdRsSectionViewLabelSet::connectToLabelStyleOffsetElevation(&style);
    const VdStFeatureData& data = style.layout().featureData();
    VdRsSectionViewLabel label;
    label.setPositionOE(AcGePoint2d(5.0, 104.0));
    label.setSectionCode1(L"ЗЕМЛЯ");
    label.setSectionCode2(L"проект");
    VdRsSectionViewLabelSet::layout_data.view = view.object();
    VdRsSectionViewLabelSet::layout_data.label = &label;

    const struct
    {
        const wchar_t* name;
        double value;
    } values[] = {{L"Отметка Сечения 1", 101.5},
                  {L"Отметка Сечения 2", 103.0},
                  {L"Разность отметок Сечение 2 - Сечение 1", 1.5},
                  {L"Смещение точки вставки", 5.0}};
    for (const auto& v : values)
    {
        COleVariant value;
        ASSERT_EQ(data.featureGetValueFunc()(v.name, value, nullptr), 1) << v.name;
        EXPECT_NEAR(value.dblVal, v.value, 1e-9) << v.name;
    }
    AcGePoint2d anchor;
    ASSERT_EQ(data.featureGetLocationFunc()(65, anchor, nullptr), 1);
    const AcGePoint3d expected = view->transToAcad(5.0, 101.5, 0);
    EXPECT_NEAR(anchor.x, expected.x, 1e-9);
    EXPECT_NEAR(anchor.y, expected.y, 1e-9);

    label.setSectionCode1(L"");
    COleVariant none;
    EXPECT_EQ(data.featureGetValueFunc()(L"Отметка Сечения 1", none, nullptr), 0);
    EXPECT_EQ(data.featureGetLocationFunc()(65, anchor, nullptr), 0);
    VdRsSectionViewLabelSet::layout_data = {};
}
} // namespace vdRsSectionViewRecordSetsTest
