// The point labels of a geological section view as they draw: label i of a full draw carries
// marker -(i + 1) whether or not labels before it were left out, a dragged subset numbers its
// labels in the order given, labels outside the window are left out while the view clips them,
// a label whose style does not open or is hidden is left out without ending the program; the
// values, anchor and direction the label styles read, also from a real section.

#include "SampleLineTestSupport.h"

#include "AbortRecorder.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySite.h"
#include "VdDbProfile.h"
#include "VdRsEntityTangent.h"
#include "VdDbLabelStyle.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "VdStPropertyBoolean.h"

#include "ge/AcGeVector2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxDynamicLinker.h"

#include <map>
#include <vector>

namespace vdGeologySectionViewLabelDrawTest
{
namespace
{
using Label = VdRsGeologySectionViewLabel;
using LabelSet = VdRsGeologySectionViewLabelSet;

// The protected callbacks of the label set, to ask them directly.
struct LabelSetProbe : LabelSet
{
    using LabelSet::layout_FeatureGetDirection;
    using LabelSet::layout_FeatureGetLocation;
    using LabelSet::layout_FeatureGetValue;
};

class LabelDrawTest : public SampleLineTestBase
{
protected:
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        labelStyle = VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewLabelPoint, db);
        ASSERT_FALSE(labelStyle.isNull());
        view.setDatabaseDefaults(db);
        view.setPosition(AcGePoint3d(100.0, 200.0, 0.0));
        view.setStationElevation(0.0, 80.0, 100.0, 130.0);
        view.setScale(0.5, 2.0);
    }
    void TearDown() override
    {
        LabelSet::layout_data = LabelSet::LayoutData();
        SampleLineTestBase::TearDown();
    }

    // Labels of the standard point label style at the stations, elevation 80 + station.
    void addLabels(std::initializer_list<double> stations)
    {
        for (double station : stations)
        {
            auto* label = new Label;
            label->setStyleId(labelStyle);
            label->setPositionSE(AcGePoint2d(station, 80.0 + station));
            view.labelSet().append(label);
        }
    }

    // The marker of every text drawn, by its text.
    std::map<std::wstring, int> drawnMarkers(const AcArray<int>* indices = nullptr)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        view.labelSet().generateLabels(&context.worldDraw(), indices);
        std::map<std::wstring, int> markers;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kText)
                markers[p.text] = static_cast<int>(p.traits.marker);
        return markers;
    }

    AcDbObjectId labelStyle;
    VdDbGeologySectionView view;
};

using Markers = std::map<std::wstring, int>;

// Four labels, the second switched off and the fourth outside the window: the first draws with
// -1, the third with -3; unclipped, the fourth with -4; dragged as (3, 0), they draw with -1 and
// -2.
TEST_F(LabelDrawTest, MarkersFollowTheLabelsPlace)
{
    addLabels({10.0, 20.0, 30.0, 200.0});
    view.labelSet().at(1)->setVisibility(0);
    EXPECT_EQ(drawnMarkers(), (Markers{{L"90.00", -1}, {L"110.00", -3}}));
    view.setClipLabels(0);
    EXPECT_EQ(drawnMarkers(), (Markers{{L"90.00", -1}, {L"110.00", -3}, {L"280.00", -4}}));
    AcArray<int> dragged;
    dragged.append(3);
    dragged.append(0);
    dragged.append(7); // no such label: passed over
    EXPECT_EQ(drawnMarkers(&dragged), (Markers{{L"280.00", -1}, {L"90.00", -2}}));
    EXPECT_EQ(LabelSet::layout_data.view, &view);
}

// A label without a style, one whose style is no label style and one whose style is hidden are
// left out, nothing aborts, and the others keep their markers.
TEST_F(LabelDrawTest, LabelsWhoseStyleDoesNotOpenAreLeftOut)
{
    addLabels({10.0, 20.0, 30.0, 40.0});
    view.labelSet().at(0)->setStyleId(AcDbObjectId::kNull);
    view.labelSet().at(1)->setStyleId(db->modelSpaceId());
    VdGoStyleManager manager;
    const AcDbObjectId hidden = manager.createDefault(VdGo::kStyleSectionViewLabelPoint, L"Скрытый", db);
    {
        AcDbObjectPointer<VdDbLabelStyle> style(hidden, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        style->visibility().setValue(0);
    }
    view.labelSet().at(2)->setStyleId(hidden);
    AbortRecorder aborts;
    EXPECT_EQ(drawnMarkers(), (Markers{{L"120.00", -4}}));
    EXPECT_TRUE(aborts.messages().empty());

    // A set owned by something other than a view has no view to draw into: nothing is drawn.
    VdDbGeologySite site;
    LabelSet foreign(&site);
    auto* label = new Label;
    label->setStyleId(labelStyle);
    label->setPositionSE(AcGePoint2d(10.0, 90.0));
    foreign.append(label);
    EXPECT_EQ(foreign.ownerView(), nullptr);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    foreign.generateLabels(&context.worldDraw(), nullptr);
    EXPECT_TRUE(list.empty());
}

// What the label styles read: anchor 40 is the label's point in the drawing, any other anchor
// leaves the point; the station as text, the elevation as a number, no element where the view
// has no section; the X axis as direction. A label of another kind answers no direction.
TEST_F(LabelDrawTest, ValuesAnchorAndDirection)
{
    addLabels({10.0});
    Label* label = view.labelSet().at(0);
    label->setPositionSE(AcGePoint2d(40.0, 1234567.5));
    LabelSet::layout_data.view = &view;
    LabelSet::layout_data.label = label;

    AcGePoint2d point;
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetLocation(40, point, nullptr), 1);
    const AcGePoint3d placed = view.transToAcadForGeology(40.0, 1234567.5);
    EXPECT_EQ(point, AcGePoint2d(placed.x, placed.y));
    EXPECT_DOUBLE_EQ(point.x, 120.0);
    AcGePoint2d untouched(-1.0, -2.0);
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetLocation(41, untouched, nullptr), 1);
    EXPECT_EQ(untouched, AcGePoint2d(-1.0, -2.0));

    COleVariant elevation;
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetValue(L"Отметка точки вставки", elevation, nullptr), 1);
    ASSERT_EQ(elevation.vt, VT_R8);
    EXPECT_EQ(elevation.dblVal, 1234567.5);
    COleVariant station;
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetValue(L"Пикет точки вставки", station, nullptr), 1);
    ASSERT_EQ(station.vt, VT_BSTR);
    EXPECT_FALSE(CString(station.bstrVal).IsEmpty());
    for (const wchar_t* name : {L"Номер ИГЭ", L"Геоиндекс ИГЭ", L"Неизвестно"})
    {
        COleVariant value;
        EXPECT_EQ(LabelSetProbe::layout_FeatureGetValue(name, value, nullptr), 1);
        EXPECT_EQ(value.vt, VT_EMPTY) << "no section: the value stays unset";
    }
    AcGeVector2d direction(0.0, 5.0);
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, AcGeVector2d::kXAxis);

    // A label read from a drawing with another kind: no value, no direction.
    vdhost::DwgMemoryFiler filer;
    VdRsLabel().dwgOutFields(&filer);
    filer.writeUInt32(1);
    filer.writeUInt8(74);
    filer.writePoint2d(AcGePoint2d(5.0, 85.0));
    Label other;
    vdhost::DwgMemoryFiler in;
    in.setBytes(filer.bytes());
    ASSERT_EQ(other.dwgInFields(&in), Acad::eOk);
    LabelSet::layout_data.label = &other;
    AcGeVector2d none(0.0, 5.0);
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetDirection(none), 0);
    EXPECT_EQ(none, AcGeVector2d(0.0, 5.0));
    COleVariant nothing;
    EXPECT_EQ(LabelSetProbe::layout_FeatureGetValue(L"Отметка точки вставки", nothing, nullptr), 1);
    EXPECT_EQ(nothing.vt, VT_EMPTY);
}

// The element values at a label's point in the view's section: sand over clay at stations 20
// to 100 along a road, the sand with a geological index. A point in the sand names it and gives
// its index; a point in the clay names the clay, which has no index (left unset); a point above
// the ground has no element.
TEST_F(LabelDrawTest, ElementValuesFromTheViewsSection)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId sand = addElement(site, L"Песок");
    const AcDbObjectId clay = addElement(site, L"Глина");
    auto* index = new VdDbGeologyClassGeoindex;
    index->setN1(L"a");
    index->setH1(L"II");
    const AcDbObjectId indexId = addObject(index);
    {
        AcDbObjectPointer<VdDbGeologyElement> element(sand, AcDb::kForWrite);
        element->setGeoindex(indexId);
    }
    auto* alignment = new VdDbAlignment;
    ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
    const AcDbObjectId alignmentId = addToModelSpace(alignment);
    auto* profile = new VdDbProfile;
    profile->setAlignmentId(alignmentId);
    profile->pviAppend(0.0, 100.0);
    profile->pviAppend(200.0, 100.0);
    const AcDbObjectId profileId = addObject(profile);
    const AcDbObjectId holes[] = {addBorehole(site, L"1", AcGePoint3d(20, 0, 100), {{sand, 2.0}, {clay, 3.0}}),
                                  addBorehole(site, L"2", AcGePoint3d(100, 0, 100), {{sand, 3.0}, {clay, 2.0}})};
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        ASSERT_EQ(open->analysis(), 1);
    }
    auto* data = new VdDbGeologyExtendedData(site, alignmentId);
    for (const AcDbObjectId& id : holes)
        data->boreholeAppend(id);
    data->setAlignmentProfileId(profileId);
    const AcDbObjectId dataId = addToModelSpace(data);
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> open(dataId, AcDb::kForWrite);
        open->updateReferences();
    }
    const AcDbObjectId sectionId = addToModelSpace(new VdDbGeologySection);
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        section->setGeologyExtendedDataId(dataId);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
    }
    view.setSectionId(sectionId);
    CString sandIndex;
    {
        AcDbObjectPointer<VdDbGeologyClassGeoindex> open(indexId, AcDb::kForRead);
        sandIndex = open->indexFormat();
    }
    addLabels({10.0});
    Label* label = view.labelSet().at(0);
    LabelSet::layout_data.view = &view;
    LabelSet::layout_data.label = label;
    const auto value = [](const wchar_t* name) {
        COleVariant answer;
        EXPECT_EQ(LabelSetProbe::layout_FeatureGetValue(name, answer, nullptr), 1);
        return answer.vt == VT_BSTR ? CString(answer.bstrVal) : CString(L"<unset>");
    };
    struct Case
    {
        AcGePoint2d at;
        const wchar_t* number;
        CString index;
    };
    const Case cases[] = {{{20.0, 99.0}, L"Песок", sandIndex},
                          {{60.0, 96.5}, L"Глина", CString(L"<unset>")},
                          {{60.0, 150.0}, L"<unset>", CString(L"<unset>")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y);
        label->setPositionSE(c.at);
        EXPECT_STREQ(value(L"Номер ИГЭ"), c.number);
        EXPECT_STREQ(value(L"Геоиндекс ИГЭ"), c.index);
    }
    EXPECT_FALSE(sandIndex.IsEmpty());
}

} // namespace
} // namespace vdGeologySectionViewLabelDrawTest
