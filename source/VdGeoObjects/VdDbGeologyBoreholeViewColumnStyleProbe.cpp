/*
 * Draws a borehole's samples as level lines across the column, each with a filled sign and a label
 * chosen by the kind of sample, and keeps, copies and files the settings for them. The kind, 0 to
 * 2, is the common index: it selects the row of sign measures, the layout, the caption and the
 * pair of display components, so all of these have to stay in the same order. While a label is
 * drawn, its sample and line sit in a module-wide state from which the static layout callbacks
 * take positions and values. Filing runs through the layouts and then the sign measures in that
 * same order.
 */
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdGo.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdStFeatureData.h"
#include "vdedColors.h"
#include "vdgoRegistration.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"


VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnStyleProbe)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnStyleProbe, VdDbGeologyBoreholeViewColumnStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnStyleProbe(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE"), VDGO_APP_TEXT(L"Стиль колонки проб"))

namespace vdDbGeologyBoreholeViewColumnStyleProbe
{
// Indexed by kind: disturbed soil, undisturbed soil, water. The texts name both the display
// components and the layouts.
const wchar_t* const kCaptions[3] = {L"Проба грунта с нарушенной структурой", L"Проба грунта с ненарушенной структурой",
                                     L"Проба воды"};

// The sample being labelled and its line: left end, centre, right end, drawing Y.
struct LabelState
{
    // Borrowed from the borehole, not owned. Null means that no label is being drawn, and both
    // callbacks then return 0.
    const VdRsGeologyBoreholeProbe* record = nullptr;
    VdDbGeologyBoreholeViewColumnStyle::LevelLine line;
};
// Shared by the three layouts: one label is drawn at a time, so one current sample is enough.
LabelState g_state;

// The view's answer for an elevation outside the borehole.
constexpr double kUndefined = -1e20;
} // namespace vdDbGeologyBoreholeViewColumnStyleProbe

VdDbGeologyBoreholeViewColumnStyleProbe::VdDbGeologyBoreholeViewColumnStyleProbe()
{
    setWidth(15.0);
    setTitleTextContent(g_strColumnTypeProbe);
    // The line's component comes first, then a sign and a label for each kind in turn. drawColumn
    // relies on this alternation when it reaches a component by adding 2 x kind, so the order here
    // and in the enumeration must agree.
    appendComponent(L"Линия пробы");
    for (const wchar_t* caption : vdDbGeologyBoreholeViewColumnStyleProbe::kCaptions)
    {
        // The CString is needed for the joining, as two plain character pointers cannot be added.
        appendComponent(CString(caption) + L" - Знак");
        appendComponent(CString(caption) + L" - Подпись");
    }
    connectLayouts();
}

// The assignment does the copying, so a field left out there would keep its default value in
// copies and clones.
VdDbGeologyBoreholeViewColumnStyleProbe::VdDbGeologyBoreholeViewColumnStyleProbe(
    const VdDbGeologyBoreholeViewColumnStyleProbe& source)
    : VdDbGeologyBoreholeViewColumnStyle()
{
    *this = source;
}

VdDbGeologyBoreholeViewColumnStyleProbe& VdDbGeologyBoreholeViewColumnStyleProbe::operator=(
    const VdDbGeologyBoreholeViewColumnStyleProbe& source)
{
    // Self-assignment leaves before the write check, so it needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbGeologyBoreholeViewColumnStyle::operator=(source);
    m_layoutGroundBroken = source.m_layoutGroundBroken;
    m_layoutGroundNormal = source.m_layoutGroundNormal;
    m_layoutWater = source.m_layoutWater;
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < 3; ++i)
            m_sign[kind][i] = source.m_sign[kind][i];
    // The registration works on the addresses of this object's own layouts and is therefore
    // repeated after they have been overwritten.
    connectLayouts();
    return *this;
}

VdDbGeologyBoreholeViewColumnStyleProbe::~VdDbGeologyBoreholeViewColumnStyleProbe() = default;

// Used by the constructor and the assignment, so both pair the same caption with the same layout.
void VdDbGeologyBoreholeViewColumnStyleProbe::connectLayouts()
{
    using vdDbGeologyBoreholeViewColumnStyleProbe::kCaptions;
    connectToLayout(&m_layoutGroundBroken, kCaptions[0]);
    connectToLayout(&m_layoutGroundNormal, kCaptions[1]);
    connectToLayout(&m_layoutWater, kCaptions[2]);
}

// All three layouts get the same callbacks and value names; the caption alone tells them apart.
// The callbacks need not know which layout asks, because the current sample already decides the
// answer.
void VdDbGeologyBoreholeViewColumnStyleProbe::connectToLayout(VdRsLabelLayout* layout, const CString& caption)
{
    VdStFeatureData& data =
        registerLayout(layout, caption, &VdDbGeologyBoreholeViewColumnStyleProbe::layout_FeatureGetLocation,
                       &VdDbGeologyBoreholeViewColumnStyleProbe::layout_FeatureGetValue,
                       {{VdSt::kValueInteger, g_strProbeColumnNumber},
                        {VdSt::kValueElevation, g_strProbeColumnElevationAbsolute},
                        {VdSt::kValueElevation, g_strProbeColumnElevationRelative}});
    // The anchors are those of a level line, and layout_FeatureGetLocation leaves resolving them
    // to the base's levelLineAnchor.
    appendLevelLineAnchors(data);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displayLine() const
{
    return displayComponent(kDisplayLine);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displaySignGroundBroken() const
{
    return displayComponent(kDisplaySignGroundBroken);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displayLabelGroundBroken() const
{
    return displayComponent(kDisplayLabelGroundBroken);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displaySignGroundNormal() const
{
    return displayComponent(kDisplaySignGroundNormal);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displayLabelGroundNormal() const
{
    return displayComponent(kDisplayLabelGroundNormal);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displaySignWater() const
{
    return displayComponent(kDisplaySignWater);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleProbe::displayLabelWater() const
{
    return displayComponent(kDisplayLabelWater);
}

// This and the next two return the members themselves, so edits to a layout take effect without a
// setter.
VdRsLabelLayout& VdDbGeologyBoreholeViewColumnStyleProbe::layoutGroundBroken()
{
    return m_layoutGroundBroken;
}

VdRsLabelLayout& VdDbGeologyBoreholeViewColumnStyleProbe::layoutGroundNormal()
{
    return m_layoutGroundNormal;
}

VdRsLabelLayout& VdDbGeologyBoreholeViewColumnStyleProbe::layoutWater()
{
    return m_layoutWater;
}

// KIND is the row of m_sign and FIELD the column: 0 the size, 1 the X offset, 2 the Y offset.
#define VD_PROBE_SIGN_ACCESSORS(NAME, KIND, FIELD)                                                           \
    double VdDbGeologyBoreholeViewColumnStyleProbe::NAME() const                                             \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return m_sign[KIND][FIELD];                                                                          \
    }

// Stores the value as given, with no range check; a negative offset moves the sign left or down.
#define VD_PROBE_SIGN_SETTER(NAME, KIND, FIELD)                                                              \
    void VdDbGeologyBoreholeViewColumnStyleProbe::NAME(double value)                                         \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        m_sign[KIND][FIELD] = value;                                                                         \
    }

// The index pairs in this table are the only link between the names and the array. drawColumn
// reads the same cells by kind, and filing writes them row by row, so renumbering would change
// both the drawing and the stored data.
VD_PROBE_SIGN_ACCESSORS(signGroundBrokenSize, 0, 0)
VD_PROBE_SIGN_ACCESSORS(signGroundBrokenOffsetX, 0, 1)
VD_PROBE_SIGN_ACCESSORS(signGroundBrokenOffsetY, 0, 2)
VD_PROBE_SIGN_ACCESSORS(signGroundNormalSize, 1, 0)
VD_PROBE_SIGN_ACCESSORS(signGroundNormalOffsetX, 1, 1)
VD_PROBE_SIGN_ACCESSORS(signGroundNormalOffsetY, 1, 2)
VD_PROBE_SIGN_ACCESSORS(signWaterSize, 2, 0)
VD_PROBE_SIGN_ACCESSORS(signWaterOffsetX, 2, 1)
VD_PROBE_SIGN_ACCESSORS(signWaterOffsetY, 2, 2)
VD_PROBE_SIGN_SETTER(setSignGroundBrokenSize, 0, 0)
VD_PROBE_SIGN_SETTER(setSignGroundBrokenOffsetX, 0, 1)
VD_PROBE_SIGN_SETTER(setSignGroundBrokenOffsetY, 0, 2)
VD_PROBE_SIGN_SETTER(setSignGroundNormalSize, 1, 0)
VD_PROBE_SIGN_SETTER(setSignGroundNormalOffsetX, 1, 1)
VD_PROBE_SIGN_SETTER(setSignGroundNormalOffsetY, 1, 2)
VD_PROBE_SIGN_SETTER(setSignWaterSize, 2, 0)
VD_PROBE_SIGN_SETTER(setSignWaterOffsetX, 2, 1)
VD_PROBE_SIGN_SETTER(setSignWaterOffsetY, 2, 2)

#undef VD_PROBE_SIGN_ACCESSORS
#undef VD_PROBE_SIGN_SETTER

AcRxObject* VdDbGeologyBoreholeViewColumnStyleProbe::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyBoreholeViewColumnStyleProbe(*this);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleProbe::copyFrom(const AcRxObject* source)
{
    return copyFromSameClass(*this, source);
}

void VdDbGeologyBoreholeViewColumnStyleProbe::createDefault()
{
    assertWriteEnabled();
    // Only the signs get a colour here; the line and label components are left alone, as are the
    // sign sizes and offsets.
    for (const int sign : {kDisplaySignGroundBroken, kDisplaySignGroundNormal, kDisplaySignWater})
        displayStyle2dAt(sign)->setColor(vdedStringToColor(L"1"));
    // One text serves all three kinds: the sample's absolute elevation.
    const CString elevation = token(VdSt::kValueElevation, g_strProbeColumnElevationAbsolute);
    for (VdRsLabelLayout* layout : {&m_layoutGroundBroken, &m_layoutGroundNormal, &m_layoutWater})
    {
        // Clears earlier texts, so calling this again gives one text per layout, not two.
        layout->removeAll();
        // 21 is one of the anchors that levelLineAnchor has to resolve for the text to find its
        // place on the line.
        appendText(*layout, L"Отметка", elevation, 21, 2.0, 0.0, 0.5, VdSt::kTextAttachmentBottomCenter);
    }
}

int VdDbGeologyBoreholeViewColumnStyleProbe::drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                        VdDbGeologyBorehole* borehole,
                                                        VdRsGeologyBoreholeViewColumn* column, int& marker,
                                                        AcGePoint2dArray& segmentStarts,
                                                        AcGePoint2dArray& segmentEnds) const
{
    using namespace vdDbGeologyBoreholeViewColumnStyleProbe;
    assertReadEnabled();
    if (isView2D(draw) == 0)
        return 0;
    // An empty borehole counts as drawn: the result is 1, unlike the 0 for an unsuitable view.
    if (borehole->probeCount() == 0)
        return 1;
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    // Only the X extent of the column is used; the heights come from the samples' depths.
    column->acadBound().getMinMaxPoints(minimum, maximum);
    const double x1 = minimum.x;
    const double x2 = maximum.x;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    VdRsDisplayStyle* line = displayLine();
    const VdRsLabelLayout* layouts[3] = {&m_layoutGroundBroken, &m_layoutGroundNormal, &m_layoutWater};
    const double mouth = borehole->elevation();

    for (int i = 0; i < borehole->probeCount(); ++i)
    {
        const VdRsGeologyBoreholeProbe* record = borehole->probeAt(i);
        // Depth is turned into elevation first: a mouth at 120.5 and a depth of 3 ask the view for
        // 117.5.
        const double y = view->transElevationToAcad(mouth - record->depth());
        // A sample outside the borehole gets no line, sign or label, and the loop goes on to the
        // next.
        if (y == kUndefined)
            continue;
        // Drawn before the kind is checked, so a sample of an unknown kind still shows its line.
        drawLevelLine(draw, view, line, x1, x2, y, marker, segmentStarts, segmentEnds);
        const int kind = record->probeType();
        // Guards the lookups below: m_sign and layouts have three rows each, and a kind outside
        // the range would read past them.
        if (kind < VdGo::kProbeDisturbed || kind > VdGo::kProbeWater)
            continue;
        const double size = m_sign[kind][0];
        // The lower left corner of the sign's box, measured from the left end of the line. With x1
        // = 100, y = 50, size 3 and offsets 1 and 0 it is (101, 50), and the box reaches to (104,
        // 53).
        const AcGePoint2d p0(x1 + m_sign[kind][1], y + m_sign[kind][2]);
        // Sign and label components alternate, so the step from kind to kind is 2: water, kind 2,
        // is four places after the first sign.
        if (VdRsDisplayStyle* sign = displayStyle2dAt(kDisplaySignGroundBroken + 2 * kind);
            sign->visibleForDraw(view) != 0)
        {
            // Needed for each sign, since the sample's line was drawn just before with its own
            // component.
            sign->setSubEntityTraits(&traits, view);
            if (kind == VdGo::kProbeDisturbed)
            {
                // Base on the bottom of the box, apex in the middle of the top: (101, 50), (102.5,
                // 53) and (104, 50) for the numbers above.
                const AcGePoint2d triangle[3] = {p0, {p0.x + size / 2.0, p0.y + size}, {p0.x + size, p0.y}};
                drawFilledShell(draw, triangle, 3);
            }
            else if (kind == VdGo::kProbeUndisturbed)
            {
                // The corners go round the box in turn; listing them crosswise would make the
                // outline cut through itself.
                const AcGePoint2d square[4] = {p0, {p0.x, p0.y + size}, {p0.x + size, p0.y + size}, {p0.x + size, p0.y}};
                drawFilledShell(draw, square, 4);
            }
            else
            {
                // The circle is filled through the drawing traits instead of a shell. The earlier
                // fill type is put back afterwards so that later geometry is not filled by
                // accident.
                const AcGiFillType before = traits.fillType();
                // The sign takes no marker; only the sample's line can be picked by number.
                clearMarker(draw);
                traits.setFillType(kAcGiFillAlways);
                // Centre and radius are half a size, so the circle touches all four sides of the
                // same box: centre (102.5, 51.5), radius 1.5 in the example.
                draw->geometry().circle(AcGePoint3d(p0.x + size / 2.0, p0.y + size / 2.0, 0.0), size / 2.0,
                                        AcGeVector3d::kZAxis);
                traits.setFillType(before);
            }
        }
        // Tested apart from the sign, so either can be shown without the other.
        if (displayStyle2dAt(kDisplayLabelGroundBroken + 2 * kind)->visibleForDraw(view) != 0)
        {
            LabelState state;
            state.record = record;
            // Built from the same ends and height as the drawn line, so the label's anchors fall
            // exactly on it.
            state.line = levelLine(x1, x2, y);
            drawLabel(draw, view, *layouts[kind], g_state, state);
        }
    }
    return 1;
}

int VdDbGeologyBoreholeViewColumnStyleProbe::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                                       const VdRsLabelEntity* /*entity*/)
{
    const auto& s = vdDbGeologyBoreholeViewColumnStyleProbe::g_state;
    if (s.record == nullptr)
        return 0;
    // The result for an anchor that is not on a level line is whatever levelLineAnchor returns.
    return levelLineAnchor(s.line, anchor, point);
}

int VdDbGeologyBoreholeViewColumnStyleProbe::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                                    const VdStValue* /*format*/)
{
    const VdRsGeologyBoreholeProbe* record = vdDbGeologyBoreholeViewColumnStyleProbe::g_state.record;
    if (record == nullptr)
        return 0;
    if (name == g_strProbeColumnNumber)
        value = COleVariant(static_cast<LONG>(record->number()));
    else if (name == g_strProbeColumnElevationAbsolute)
        value = COleVariant(record->elevationAbsolute());
    else if (name == g_strProbeColumnElevationRelative)
        value = COleVariant(record->elevationRelative());
    return 1;
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleProbe::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = writeColumnStyleFields(filer, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    for (const VdRsLabelLayout* layout : {&m_layoutGroundBroken, &m_layoutGroundNormal, &m_layoutWater})
        if (const Acad::ErrorStatus es = layout->dwgOutFields(filer); es != Acad::eOk)
            return es;
    // Nine numbers, row by row: size, X offset and Y offset of the disturbed sign, then of the
    // undisturbed one, then of the water one.
    for (const auto& sign : m_sign)
        for (const double value : sign)
            filer->writeDouble(value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleProbe::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = readColumnStyleFields(filer, kComponentCount, 0, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    // Version 0 holds the base part alone, so the layouts and sign measures keep the values the
    // object already had.
    if (version == 0)
        return filer->filerStatus();
    // Must run in the order used by dwgOutFields, as nothing read here tells which layout comes
    // next.
    for (VdRsLabelLayout* layout : {&m_layoutGroundBroken, &m_layoutGroundNormal, &m_layoutWater})
        if (const Acad::ErrorStatus es = layout->dwgInFields(filer); es != Acad::eOk)
            return es;
    // Collected here first, so a read that breaks off leaves m_sign whole. The layouts, read
    // directly into the members, may already have changed.
    double sign[3][3] = {};
    for (auto& kind : sign)
        for (double& value : kind)
            filer->readDouble(&value);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < 3; ++i)
            m_sign[kind][i] = sign[kind][i];
    return filer->filerStatus();
}
