/*
 * Draws the curves, value labels and resistance/depth grid of one borehole column, and keeps,
 * copies and files the settings behind them. Drawing first reduces the borehole's readings to
 * parallel arrays of drawing coordinates, then draws curves and labels from those arrays, and the
 * grid last. Label texts are filled in indirectly: each label's point goes into a module-wide
 * state, and the static layout callbacks answer from it while the label is drawn. The anchor
 * numbers and value names therefore have to agree between the registration, the callbacks and the
 * default texts. Writing and reading go through the fields in one fixed order.
 */
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdStFeatureData.h"
#include "vdgoRegistration.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>

// The factory yields a style whose layout is connected but has no texts; those come from
// createDefault or dwgInFields.
VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnStyleGraph)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnStyleGraph, VdDbGeologyBoreholeViewColumnStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnStyleGraph(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH"),
                      VDGO_APP_TEXT(L"Стиль колонки графика горизонта"))

namespace vdDbGeologyBoreholeViewColumnStyleGraph
{
const wchar_t* const kLayoutCaption = L"Данные зондирования";
// Serves twice in stepCount: as the smallest usable step and as the slack on the quotient.
constexpr double kTolerance = 1e-10;
// The view's answer for an elevation outside the borehole.
constexpr double kUndefined = -1e20;

// The point being labelled: its drawing Y, the X of its frontal and lateral values and the
// values themselves.
struct LabelState
{
    // Stays false in a default state, which is how the callbacks tell that no label is being
    // drawn.
    bool current = false;
    double y = 0.0, frontalX = 0.0, lateralX = 0.0, frontal = 0.0, lateral = 0.0;
};
// The layout callbacks are static and receive no point, so the point reaches them through this
// variable.
LabelState g_state;

// The resistance at the left edge and the resistance span across the column.
void axis(const VdDbGeologyBorehole* borehole, double& lo, double& span)
{
    // These values stand if the borehole has no readings: lo becomes 0 and span trunc(11) - 0 =
    // 11.
    double minimum = 0.0;
    double maximum = 10.0;
    borehole->resistanceRange(minimum, maximum);
    // Widens the range to whole numbers with some room on both sides. Readings from 3.4 to 12.7
    // give lo = trunc(2.4) = 2 and span = trunc(13.7) - 2 = 11, so the axis runs from 2 to 13. The
    // lower end is held at 0; a negative maximum can still make the span 0 or less, which callers
    // have to test before dividing.
    lo = std::max(0.0, std::trunc(minimum - 1.0));
    span = std::trunc(maximum + 1.0) - lo;
}

// How many steps of the family fit in the length (the first at one step); 0 for a step of
// the tolerance or less and for more than the limit.
int stepCount(double length, double step)
{
    // Written as negated comparisons so that a NaN step or length also ends here.
    if (!(step > kTolerance) || !(length > 0.0))
        return 0;
    // The slack keeps a line that rounding would lose: 0.3 / 0.1 is slightly under 3 in floating
    // point and would floor to 2.
    const double count = std::floor(length / step + kTolerance);
    // Compared while still a double, so a huge or infinite count never reaches the cast to int.
    // Above the limit the whole family is dropped, not cut off at 10,000.
    if (!(count <= VdDbGeologyBoreholeViewColumnStyleGraph::kMaxGridLines))
        return 0;
    return static_cast<int>(count);
}
} // namespace vdDbGeologyBoreholeViewColumnStyleGraph

VdDbGeologyBoreholeViewColumnStyleGraph::VdDbGeologyBoreholeViewColumnStyleGraph()
{
    setWidth(15.0);
    setTitleTextContent(g_strColumnTypeGraph);
    // The order must follow kDisplayFrontal to kDisplayLabel, because the accessors find a
    // component by its position after the base's three.
    for (const wchar_t* name : {L"График лобового сопротивления", L"График бокового сопротивления",
                                L"C" L"етка", L"Подписи графиков"})
        appendComponent(name);
    connectToLayout(&m_layoutLabel, vdDbGeologyBoreholeViewColumnStyleGraph::kLayoutCaption);
}

// Starts from a default base and leaves all the copying to the assignment, so a new field has to
// be added there to be copied at all.
VdDbGeologyBoreholeViewColumnStyleGraph::VdDbGeologyBoreholeViewColumnStyleGraph(
    const VdDbGeologyBoreholeViewColumnStyleGraph& source)
    : VdDbGeologyBoreholeViewColumnStyle()
{
    *this = source;
}

VdDbGeologyBoreholeViewColumnStyleGraph& VdDbGeologyBoreholeViewColumnStyleGraph::operator=(
    const VdDbGeologyBoreholeViewColumnStyleGraph& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbGeologyBoreholeViewColumnStyle::operator=(source);
    m_gridElevationStep = source.m_gridElevationStep;
    m_gridResistanceStep = source.m_gridResistanceStep;
    m_showGridText = source.m_showGridText;
    m_layoutLabel = source.m_layoutLabel;
    // Registration takes the address of this object's own layout, so it is repeated once the
    // layout has been overwritten by the source's.
    connectToLayout(&m_layoutLabel, vdDbGeologyBoreholeViewColumnStyleGraph::kLayoutCaption);
    return *this;
}

VdDbGeologyBoreholeViewColumnStyleGraph::~VdDbGeologyBoreholeViewColumnStyleGraph() = default;

void VdDbGeologyBoreholeViewColumnStyleGraph::connectToLayout(VdRsLabelLayout* layout, const CString& caption)
{
    VdStFeatureData& data = registerLayout(
        layout, caption, &VdDbGeologyBoreholeViewColumnStyleGraph::layout_FeatureGetLocation,
        &VdDbGeologyBoreholeViewColumnStyleGraph::layout_FeatureGetValue,
        {{VdSt::kValueString, g_strGraphColumnFrontal}, {VdSt::kValueString, g_strGraphColumnLateral}});
    // 92 and 93 are the numbers layout_FeatureGetLocation resolves and createDefault attaches its
    // texts to; change them in all three places together.
    data.locationAppend(g_strGraphColumnFrontalPoint, 92);
    data.locationAppend(g_strGraphColumnLateralPoint, 93);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleGraph::displayFrontal() const
{
    return displayComponent(kDisplayFrontal);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleGraph::displayLateral() const
{
    return displayComponent(kDisplayLateral);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleGraph::displayGrid() const
{
    return displayComponent(kDisplayGrid);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleGraph::displayLabel() const
{
    return displayComponent(kDisplayLabel);
}

// Returns the member itself, so changes made through it go straight into what is drawn and filed.
VdRsLabelLayout& VdDbGeologyBoreholeViewColumnStyleGraph::layoutLabel()
{
    return m_layoutLabel;
}

double VdDbGeologyBoreholeViewColumnStyleGraph::gridElevationStep() const
{
    assertReadEnabled();
    return m_gridElevationStep;
}

// Accepts any value; stepCount judges it when the column is drawn. A step of 0 thus switches the
// horizontal lines off.
void VdDbGeologyBoreholeViewColumnStyleGraph::setGridElevationStep(double step)
{
    assertWriteEnabled();
    m_gridElevationStep = step;
}

double VdDbGeologyBoreholeViewColumnStyleGraph::gridResistanceStep() const
{
    assertReadEnabled();
    return m_gridResistanceStep;
}

// A step that yields no vertical lines also removes the grid texts, since those are drawn line by
// line.
void VdDbGeologyBoreholeViewColumnStyleGraph::setGridResistanceStep(double step)
{
    assertWriteEnabled();
    m_gridResistanceStep = step;
}

int VdDbGeologyBoreholeViewColumnStyleGraph::showGridText() const
{
    assertReadEnabled();
    return m_showGridText;
}

// Any non-zero value means on. Filing keeps only that much: a stored 5 is read back as 1.
void VdDbGeologyBoreholeViewColumnStyleGraph::setShowGridText(int show)
{
    assertWriteEnabled();
    m_showGridText = show;
}

// With width 15 and an axis from 2 to 13, a resistance of 7.5 lies 15 / 11 x 5.5 = 7.5 from the
// left edge. Values off the axis are not clamped. drawColumn holds the same formula in scale and
// xOf, so that the range is worked out once per drawing; change both together.
double VdDbGeologyBoreholeViewColumnStyleGraph::transResistanceToAcad(double resistance,
                                                                      const VdDbGeologyBorehole* borehole) const
{
    assertReadEnabled();
    double lo = 0.0;
    double span = 0.0;
    vdDbGeologyBoreholeViewColumnStyleGraph::axis(borehole, lo, span);
    if (!(span > 0.0))
        return 0.0;
    return width() / span * (resistance - lo);
}

AcRxObject* VdDbGeologyBoreholeViewColumnStyleGraph::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyBoreholeViewColumnStyleGraph(*this);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleGraph::copyFrom(const AcRxObject* source)
{
    return copyFromSameClass(*this, source);
}

void VdDbGeologyBoreholeViewColumnStyleGraph::createDefault()
{
    assertWriteEnabled();
    m_gridElevationStep = 1.0;
    m_gridResistanceStep = 1.0;
    m_showGridText = 1;
    // Emptied first, so that a repeated call does not double the texts.
    m_layoutLabel.removeAll();
    appendText(m_layoutLabel, L"Значение лобового сопротивления", token(VdSt::kValueDouble, g_strGraphColumnFrontal),
               92, 1.0, 0.0, 0.5, VdSt::kTextAttachmentBottomCenter);
    appendText(m_layoutLabel, L"Значение бокового сопротивления", token(VdSt::kValueDouble, g_strGraphColumnLateral),
               93, 1.0, 0.0, 0.5, VdSt::kTextAttachmentBottomCenter);
}

int VdDbGeologyBoreholeViewColumnStyleGraph::drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                        VdDbGeologyBorehole* borehole,
                                                        VdRsGeologyBoreholeViewColumn* column, int& marker,
                                                        AcGePoint2dArray& segmentStarts,
                                                        AcGePoint2dArray& segmentEnds) const
{
    using namespace vdDbGeologyBoreholeViewColumnStyleGraph;
    assertReadEnabled();
    if (isView2D(draw) == 0)
        return 0;
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    column->acadBound().getMinMaxPoints(minimum, maximum);
    const double x1 = minimum.x;
    const double y1 = minimum.y;
    const double x2 = maximum.x;
    const double y2 = maximum.y;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    // Readings are stored as depths below the mouth, while the view converts elevations, hence the
    // subtraction from this value further down.
    const double mouth = borehole->elevation();
    double lo = 0.0;
    double span = 0.0;
    axis(borehole, lo, span);
    // A scale of 0 puts each value on the left edge, matching what transResistanceToAcad returns
    // for such a span.
    const double scale = span > 0.0 ? width() / span : 0.0;
    const auto xOf = [&](double resistance) { return x1 + scale * (resistance - lo); };

    // The readings in drawing coordinates.
    const int count = borehole->resistanceCount();
    AcGeDoubleArray ys;
    AcGeDoubleArray frontalXs;
    AcGeDoubleArray lateralXs;
    for (int i = 0; i < count; ++i)
    {
        // A reading outside the borehole is kept with the undefined Y instead of being skipped, so
        // index i means the same reading in all three arrays and in the borehole.
        ys.append(view->transElevationToAcad(mouth - borehole->resistanceDepthAt(i)));
        frontalXs.append(xOf(borehole->frontalValueAt(i)));
        lateralXs.append(xOf(borehole->lateralValueAt(i)));
    }
    const auto labelAt = [&](int i) {
        // Exact comparison is right here: the value is a fixed marker passed on unchanged, not a
        // computed coordinate.
        if (ys[i] == kUndefined)
            return;
        LabelState state;
        // One state carries both curves' positions and values, so a single drawLabel call serves
        // the frontal and the lateral text.
        state.current = true;
        state.y = ys[i];
        state.frontalX = frontalXs[i];
        state.lateralX = lateralXs[i];
        state.frontal = borehole->frontalValueAt(i);
        state.lateral = borehole->lateralValueAt(i);
        drawLabel(draw, view, m_layoutLabel, g_state, state);
    };

    VdRsDisplayStyle* frontal = displayFrontal();
    VdRsDisplayStyle* lateral = displayLateral();
    VdRsDisplayStyle* labels = displayLabel();
    // Readings are taken in pairs, so n of them give n - 1 segments. Within a pair the frontal
    // segment comes before the lateral one, which fixes the order in which markers are handed out.
    for (int i = 0; i + 1 < count; ++i)
    {
        const bool defined = ys[i] != kUndefined && ys[i + 1] != kUndefined;
        const struct
        {
            VdRsDisplayStyle* component;
            const AcGeDoubleArray& xs;
        } curves[2] = {{frontal, frontalXs}, {lateral, lateralXs}};
        for (const auto& curve : curves)
        {
            // A hidden curve uses up no markers, so the numbering depends on which components are
            // visible.
            if (!defined || curve.component->visibleForDraw(view) == 0)
                continue;
            // Set again for each segment because the two curves alternate within the loop.
            curve.component->setSubEntityTraits(&traits, view);
            drawRecordedSegment(draw, AcGePoint2d(curve.xs[i], ys[i]), AcGePoint2d(curve.xs[i + 1], ys[i + 1]), marker,
                                segmentStarts, segmentEnds);
        }
        if (labels->visibleForDraw(view) != 0)
        {
            labelAt(i);
            // Each pass labels the start of its segment; the last one also labels the end. With
            // four readings, passes 0, 1 and 2 label points 0, 1 and 2, and pass 2 adds point 3.
            if (i == count - 2)
                labelAt(i + 1);
        }
    }

    VdRsDisplayStyle* grid = displayGrid();
    // Returning here skips nothing else, as the grid is the last thing drawn.
    if (grid->visibleForDraw(view) == 0)
        return 1;
    grid->setSubEntityTraits(&traits, view);
    // The grid is not snapped to: it takes no marker.
    clearMarker(draw);
    // An axis from 2 to 13 with step 1 gets 11 lines, the last on the right edge; with step 2 it
    // gets 5, at 4, 6, 8, 10 and 12.
    const int lines = span > 0.0 ? stepCount(span, m_gridResistanceStep) : 0;
    for (int k = 1; k <= lines; ++k)
    {
        // Multiplied out from lo each time, so rounding errors do not build up over many lines.
        const double resistance = lo + k * m_gridResistanceStep;
        const double x = xOf(resistance);
        drawSegment(draw, AcGePoint2d(x, y2), AcGePoint2d(x, y1));
        if (m_showGridText != 0)
        {
            // The grid text borrows the readings' layout. Both positions and both values are set
            // to those of the line, so whichever anchor or value a text uses, it shows the line's
            // resistance at the line's top.
            LabelState state;
            state.current = true;
            state.y = y2;
            state.frontalX = x;
            state.lateralX = x;
            state.frontal = resistance;
            state.lateral = resistance;
            drawLabel(draw, view, m_layoutLabel, g_state, state);
        }
    }
    // A depth of 7.5 with step 2 gives 3 lines, at 2, 4 and 6 below the mouth.
    const int rows = stepCount(borehole->depth(), m_gridElevationStep);
    for (int k = 1; k <= rows; ++k)
    {
        const double y = view->transElevationToAcad(mouth - k * m_gridElevationStep);
        // Drops just this line; the ones after it are still tried.
        if (y != kUndefined)
            drawSegment(draw, AcGePoint2d(x1, y), AcGePoint2d(x2, y));
    }
    return 1;
}

// Both anchors share the reading's Y and differ in X alone. A return of 0 leaves the point
// untouched.
int VdDbGeologyBoreholeViewColumnStyleGraph::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                                       const VdRsLabelEntity* /*entity*/)
{
    const auto& s = vdDbGeologyBoreholeViewColumnStyleGraph::g_state;
    if (!s.current)
        return 0;
    if (anchor == 92)
        point.set(s.frontalX, s.y);
    else if (anchor == 93)
        point.set(s.lateralX, s.y);
    else
        return 0;
    return 1;
}

// Hands over the plain number. The format is not used here, and a name other than the two leaves
// the value as it came.
int VdDbGeologyBoreholeViewColumnStyleGraph::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                                    const VdStValue* /*format*/)
{
    const auto& s = vdDbGeologyBoreholeViewColumnStyleGraph::g_state;
    if (!s.current)
        return 0;
    if (name == g_strGraphColumnFrontal)
        value = COleVariant(s.frontal);
    else if (name == g_strGraphColumnLateral)
        value = COleVariant(s.lateral);
    return 1;
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleGraph::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part and the version go first, since dwgInFields needs the version before it can
    // read on.
    if (const Acad::ErrorStatus es = writeColumnStyleFields(filer, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_layoutLabel.dwgOutFields(filer); es != Acad::eOk)
        return es;
    // These writes are not checked singly; the filer's status at the end answers for them. Their
    // order must match the reads in dwgInFields.
    filer->writeDouble(m_gridElevationStep);
    filer->writeDouble(m_gridResistanceStep);
    filer->writeBoolean(m_showGridText != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleGraph::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = readColumnStyleFields(filer, kComponentCount, 0, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    // Version 0 is this class's only version: it holds the fields.
    if (const Acad::ErrorStatus es = m_layoutLabel.dwgInFields(filer); es != Acad::eOk)
        return es;
    // Read into locals and assigned only when the filer reports success, so a failed read leaves
    // both steps and the text switch as they were. The base part and the layout have been read
    // into the object by then.
    double elevationStep = 0.0;
    double resistanceStep = 0.0;
    Adesk::Boolean showText = false;
    filer->readDouble(&elevationStep);
    filer->readDouble(&resistanceStep);
    filer->readBoolean(&showText);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_gridElevationStep = elevationStep;
    m_gridResistanceStep = resistanceStep;
    m_showGridText = showText ? 1 : 0;
    return filer->filerStatus();
}
