/*
 * Gives vertical-geometry band tests a clean shared state and ways to look at the result. The
 * style's feature callbacks are static and take no style object, and its layout data is static
 * too, so a test fills that data through the access struct and then calls a callback. The fixture
 * puts default data in place before and after each test, because the data would otherwise outlive
 * it. The free functions at the end work on a display list that a test has already drawn into.
 */
#pragma once
// A drawing for the vertical-geometry band tests: the band style classes registered, views and
// profiles (ProfileViewTest), the access struct that reaches the band's label context and its
// private helpers, and helpers that read drawn lines out of a display list.

#include "ProfileViewTestSupport.h"

#include "VdDbProfileViewBandStyle.h"
#include "VdDbProfileViewBandStyleVG.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <vector>

struct VdDbProfileViewBandStyleVGTestAccess
{
    using Style = VdDbProfileViewBandStyleVG;
    // Returned by reference: what a test writes here stays in the style class until the fixture
    // assigns default data again.
    static Style::LayoutData& data() { return Style::layout_data; }
    static double roundedGrade(const Style& style, double grade) { return style.roundedGrade(grade); }
    static int pviHasCurveType(const VdRsProfilePVI* pvi) { return Style::pviHasCurveType(pvi); }
    static AcDbMText::AttachmentPoint mirrored(bool mirror, AcDbMText::AttachmentPoint value)
    {
        return Style::mirrorInX(mirror, value);
    }
    static double mirrored(bool mirror, double value) { return Style::mirrorInX(mirror, value); }
    static AcGeVector2d mirrored(bool mirror, AcGeVector2d value) { return Style::mirrorInX(mirror, value); }
    static AcGeVector3d mirrored(bool mirror, AcGeVector3d value) { return Style::mirrorInX(mirror, value); }
    static int value(const CString& name, COleVariant& value, const VdStValue* format = nullptr)
    {
        return Style::layout_FeatureGetValue(name, value, format);
    }
    static int location(unsigned long anchor, AcGePoint2d& point)
    {
        return Style::layout_FeatureGetLocation(anchor, point, nullptr);
    }
    static int direction(AcGeVector2d& direction, unsigned long anchor)
    {
        return Style::layout_FeatureGetDirectionOnLocation(direction, anchor);
    }
    static int reversed(int& flag) { return Style::layout_FeatureGetIsGraphReversed(flag); }
    // The style's own array, not a copy, so adding or removing components changes the style
    // itself.
    static AcArray<VdRsDisplayStyle*>& components(Style& style) { return style.m_arrDisplayStyles2d; }
    static void crestDefaults(Style& style, VdRsLabelLayout& layout, int extremum)
    {
        style.createDefaultCrestCurve(layout, extremum);
    }
    static void sagDefaults(Style& style, VdRsLabelLayout& layout, int extremum)
    {
        style.createDefaultSagCurve(layout, extremum);
    }
};

class VgBandTest : public ProfileViewTest
{
protected:
    void SetUp() override
    {
        ProfileViewTest::SetUp();
        // A class already in the dictionary is left as it is, since a loaded module may have
        // registered it. The base style is registered before the style derived from it.
        if (acrxClassDictionary->at(L"VdDbProfileViewBandStyle") == nullptr)
        {
            VdDbProfileViewBandStyle::rxInit();
            m_registered = true;
        }
        if (acrxClassDictionary->at(L"VdDbProfileViewBandStyleVG") == nullptr)
        {
            VdDbProfileViewBandStyleVG::rxInit();
            m_registered = true;
        }
        // New classes need the hierarchy rebuilt before isKindOf and casts work on them.
        if (m_registered)
            acrxBuildClassHierarchy();
        VdDbProfileViewBandStyleVGTestAccess::data() = VdDbProfileViewBandStyleVG::LayoutData{};
    }
    void TearDown() override
    {
        VdDbProfileViewBandStyleVGTestAccess::data() = VdDbProfileViewBandStyleVG::LayoutData{};
        // The base teardown runs while the band classes are still registered; they are removed
        // only afterwards, the derived class before its parent.
        ProfileViewTest::TearDown();
        if (m_registered)
        {
            if (acrxClassDictionary->at(L"VdDbProfileViewBandStyleVG") != nullptr)
                deleteAcRxClass(VdDbProfileViewBandStyleVG::desc());
            if (acrxClassDictionary->at(L"VdDbProfileViewBandStyle") != nullptr)
                deleteAcRxClass(VdDbProfileViewBandStyle::desc());
        }
    }

    // A band style in the drawing; the caller's changes are made before it is added.
    template <class Change> AcDbObjectId addBandStyle(Change change) const
    {
        auto* style = new VdDbProfileViewBandStyleVG;
        change(*style);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        // addAcDbObject leaves the new object open and owned by the drawing, so it is closed, not
        // deleted. Callers open it again by the returned id.
        style->close();
        return id;
    }
    AcDbObjectId addBandStyle() const
    {
        return addBandStyle([](VdDbProfileViewBandStyleVG&) {});
    }

private:
    // Starts as false for each test, because gtest builds a new fixture object every time.
    bool m_registered = false;
};

// The two-point polylines of a display list, as (start, end) pairs in drawing order.
struct VgSegment
{
    AcGePoint3d start;
    AcGePoint3d end;
};

inline std::vector<VgSegment> vgSegments(const vdhost::GiDisplayList& list)
{
    std::vector<VgSegment> segments;
    // Polylines with three or more points are skipped, so a line drawn through a middle point does
    // not count as a segment.
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.points.size() == 2)
            segments.push_back({primitive.points[0], primitive.points[1]});
    return segments;
}

// The texts of a display list in drawing order.
inline std::vector<std::wstring> vgTexts(const vdhost::GiDisplayList& list)
{
    std::vector<std::wstring> texts;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kText)
            texts.push_back(primitive.text);
    return texts;
}
