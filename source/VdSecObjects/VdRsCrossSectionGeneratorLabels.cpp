// Drawing the labels of a cross-section generator: the offsets, break points and segments it
// labels, and the value, location and direction callbacks that answer the label style from
// the module-wide label context. Offsets and elevations are section coordinates; the view maps
// them to the drawing.

#include "VdRsCrossSectionGenerator.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbLabelStyle.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsLabel.h"
#include "VdStPropertyBoolean.h"
#include "vdbsCompare.h"
#include "vddbFunctions.h"
#include "vdstRoundFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <cmath>

namespace vdRsCrossSectionGeneratorLabels
{
// Marks a missing elevation from the section and a point not yet set. drawOffsetLabels compares
// with it exactly, so it must equal the value that elevationAt returns.
constexpr double kUndefined = -1e20;
// Offsets outside the view by less than this still count as inside.
constexpr double kViewSlack = 1e-10;
// The most offsets one list may hold; a step that would give more labels none.
constexpr double kMaxOffsets = 100000.0;

// A label style opened for read for a routine. A style that does not open counts as hidden:
// the routine draws nothing with it and goes on.
class StyleUse
{
public:
    // A null id is not opened at all; the open status then stays other than eOk and visible()
    // returns null.
    explicit StyleUse(const AcDbObjectId& id)
    {
        if (!id.isNull())
            m_style.open(id, AcDb::kForRead);
    }
    // The style is borrowed: it is open only as long as this object lives.
    VdDbLabelStyle* visible()
    {
        if (m_style.openStatus() != Acad::eOk)
            return nullptr;
        VdDbLabelStyle* style = m_style.object();
        return style->visibility() == 1 ? style : nullptr;
    }

private:
    AcDbObjectPointer<VdDbLabelStyle> m_style;
};

// The style's feature data stays connected while the scope lives.
class Connection
{
public:
    // Major and minor offsets share the last branch, as both offer the same values and anchors.
    // The style must stay open until the destructor has run, so a Connection is declared after the
    // StyleUse that opened it and is destroyed before it.
    Connection(VdRsCrossSectionGenerator::GeneratorType type, VdDbLabelStyle* style) : m_style(style)
    {
        if (type == VdRsCrossSectionGenerator::kSegments)
            VdRsCrossSectionGenerator::connectToLabelStyleTangent(style);
        else if (type == VdRsCrossSectionGenerator::kBreakPoints)
            VdRsCrossSectionGenerator::connectToLabelStylePoint(style);
        else
            VdRsCrossSectionGenerator::connectToLabelStyleOffset(style);
    }
    // Being a destructor, it also covers early exits and exceptions between connecting and the end
    // of drawing.
    ~Connection() { VdRsCrossSectionGenerator::disconnectFromLabelStyle(m_style); }
    // A copy would disconnect the style at its own end while the first one is still drawing.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    VdDbLabelStyle* m_style;
};

// Refuses a point when both coordinates are undefined, which is how layout_FeatureGetLocation
// recognises an anchor number that it did not handle.
bool isDefined(const AcGePoint2d& point)
{
    return !point.isEqualTo(AcGePoint2d(kUndefined, kUndefined));
}
} // namespace vdRsCrossSectionGeneratorLabels

// Counts out from the centre line in both directions, so the offsets stay multiples of the step
// wherever the section ends. With left -25, right 32 and step 10 the result is -20, -10, 0, 10,
// 20, 30.
void VdRsCrossSectionGenerator::majorOffsets(double left, double right, double step, AcGeDoubleArray& majors)
{
    // Cleared before the step is tested, so a refused step yields an empty list. For -25 to 32 a
    // step of 0.0001 would mean 570000 offsets, above the limit.
    majors.setLogicalLength(0);
    // A step that is not positive, or one that would give more offsets than a view can show,
    // gives none.
    if (!(step > 0.0) || (std::fabs(left) + std::fabs(right)) / step > vdRsCrossSectionGeneratorLabels::kMaxOffsets)
        return;
    const AcGeTol& tol = AcGeContext::gTol;
    double v = 0.0;
    if (left <= 0.0)
    {
        do
        {
            majors.append(v);
            v -= step;
        } while (!(v < left));
        // Repeated subtraction gathers rounding error, so the last multiple can fall just past the
        // end. The end itself is then taken, not the drifted value. An end that was hit exactly is
        // already in the list, and v is a full step beyond it.
        if (isEqual(left, v, tol))
            majors.append(left);
    }
    // The loop ran from 0 downwards; the list has to rise from left to right.
    majors.reverse();
    // Starts one step out, as 0 belongs to the left half.
    v = step;
    while (!(v > right))
    {
        majors.append(v);
        v += step;
    }
    if (isEqual(right, v, tol))
        majors.append(right);
}

// Appends without clearing, since the caller gathers the offsets of several minor generators in
// one list. Between 0 and 10 a step of 4 gives 4 and 8; between -10 and 0 it gives -4 and -8, so
// both sides of the centre line mirror each other.
void VdRsCrossSectionGenerator::minorOffsets(const AcGeDoubleArray& extendedMajors, double step, AcGeDoubleArray& minors)
{
    if (!(step > 0.0))
        return;
    const AcGeTol& tol = AcGeContext::gTol;
    for (int i = 0; i + 1 < extendedMajors.length(); ++i)
    {
        const double v = extendedMajors[i];
        const double w = extendedMajors[i + 1];
        // Outward from the centre line: from the major nearer to it towards the farther one.
        const double sign = v < 0.0 ? -1.0 : 1.0;
        // In a negative interval the right neighbour is the one nearer to the centre line, so the
        // two change places.
        const double nearValue = v < 0.0 ? w : v;
        const double farValue = v < 0.0 ? v : w;
        // Skips this interval alone. An interval of 10 with a step of 0.00005 would need 200000
        // offsets.
        if (std::fabs(farValue - nearValue) / step > vdRsCrossSectionGeneratorLabels::kMaxOffsets)
            continue;
        // Starts one step off the near major and stops short of the far one within tolerance, so
        // no minor falls on either. From 0 to 10 with step 5 it gives just 5.
        for (double c = nearValue + sign * step; std::fabs(c) <= std::fabs(farValue) &&
                                                 !isEqual(std::fabs(c), std::fabs(farValue), tol);
             c += sign * step)
            minors.append(c);
    }
}

// Fills the shared part of the label context, then lets the routine for the type add the current
// offset, point or segment before each label. The sample line may be null: the values that need it
// then stay unset.
void VdRsCrossSectionGenerator::generateLabels(AcGiWorldDraw* worldDraw, const VdDbCrossSection* section,
                                               const VdDbSampleLine* line, const VdDbSectionView* view) const
{
    if (visibility() == 0 || section == nullptr || view == nullptr)
        return;
    // Set before the dispatch, because the routines take the section and the view from the context
    // and not as arguments.
    layout_data.generator = this;
    layout_data.section = section;
    layout_data.sampleLine = line;
    layout_data.view = view;
    switch (generatorType())
    {
    case kOffsetMajor:
        generateOffsetLabels(worldDraw);
        break;
    case kBreakPoints:
        generatePointLabels(worldDraw);
        break;
    case kSegments:
        generateSegmentLabels(worldDraw);
        break;
    // Minor offsets end here as well; generateOffsetLabels of their major generator draws them.
    default:
        break;
    }
}

// The context must already describe the feature: drawLabel works through the style, whose
// callbacks read it. The label is a temporary without owner, and the cast is there because
// drawLabel takes a non-const object.
void VdRsCrossSectionGenerator::drawOneLabel(AcGiWorldDraw* worldDraw, VdDbLabelStyle* style)
{
    VdRsLabel label(nullptr);
    worldDraw->subEntityTraits().setSelectionMarker(kLabelMarker);
    label.drawLabel(worldDraw, style, const_cast<VdDbCrossSection*>(layout_data.section));
}

void VdRsCrossSectionGenerator::drawOffsetLabels(AcGiWorldDraw* worldDraw, VdDbLabelStyle* style,
                                                 const AcGeDoubleArray& offsets)
{
    const VdDbSectionView* view = layout_data.view;
    const double low = view->leftOffset() - vdRsCrossSectionGeneratorLabels::kViewSlack;
    const double high = view->rightOffset() + vdRsCrossSectionGeneratorLabels::kViewSlack;
    // Offsets come from the section's range and from one step beyond it, so many may have no place
    // in this view or no elevation. They are passed over one by one.
    for (const double x : offsets)
    {
        if (x < low || x > high)
            continue;
        const double elevation = layout_data.section->elevationAt(x);
        if (elevation == vdRsCrossSectionGeneratorLabels::kUndefined)
            continue;
        layout_data.offset = x;
        layout_data.elevation = elevation;
        drawOneLabel(worldDraw, style);
    }
}

void VdRsCrossSectionGenerator::generateOffsetLabels(AcGiWorldDraw* worldDraw) const
{
    using namespace vdRsCrossSectionGeneratorLabels;
    const VdDbCrossSection* section = layout_data.section;
    // The section's range, not the view's, sets the offsets; drawOffsetLabels later drops those
    // the view does not show.
    const double left = section->startOffset();
    const double right = section->endOffset();

    AcGeDoubleArray majors;
    {
        // The block disconnects and closes the major style before a minor generator opens its own,
        // which may be the same one.
        StyleUse use(styleId());
        if (VdDbLabelStyle* style = use.visible())
        {
            // Computed under the visibility test, so a hidden major style leaves the list empty
            // and the minors are not drawn either.
            majorOffsets(left, right, step(), majors);
            Connection connection(kOffsetMajor, style);
            drawOffsetLabels(worldDraw, style, majors);
        }
    }
    // Without majors there is nothing for the minors to fill between.
    if (majors.isEmpty())
        return;
    // One more step at each end lets minors fill the stretch between the outermost major and the
    // end of the section. For a section from 0 to 35 with step 10 the majors end at 30 and the
    // list at 40, so a minor step of 2 also reaches 32 and 34.
    AcGeDoubleArray extended;
    extended.append(majors.first() - step());
    extended.append(majors);
    extended.append(majors.last() + step());

    // Each minor generator labels every minor offset gathered so far, its own and those of the
    // minor generators before it.
    AcGeDoubleArray minors;
    for (const VdRsCrossSectionGenerator* minor : m_minors)
    {
        // Gathered before the style is looked at, so a minor generator with a hidden style still
        // adds its offsets to those after it. With steps 5 and 2 between 0 and 10, the second one
        // labels 5, 2, 4, 6 and 8.
        minorOffsets(extended, minor->step(), minors);
        StyleUse use(minor->styleId());
        VdDbLabelStyle* style = use.visible();
        if (style == nullptr)
            continue;
        // The context still names the major generator, so dimension anchors of minor labels use
        // its dimension type and value.
        Connection connection(kOffsetMajor, style);
        drawOffsetLabels(worldDraw, style, minors);
    }
}

void VdRsCrossSectionGenerator::generatePointLabels(AcGiWorldDraw* worldDraw) const
{
    using namespace vdRsCrossSectionGeneratorLabels;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    Connection connection(kBreakPoints, style);
    const VdDbCrossSection* section = layout_data.section;
    const VdDbSectionView* view = layout_data.view;
    const double low = view->leftOffset() - kViewSlack;
    const double high = view->rightOffset() + kViewSlack;
    for (int i = 0; i < section->pointCount(); ++i)
    {
        const VdRsCrossSectionPoint* point = section->pointAt(i);
        if (point->visibility() == 0)
            continue;
        const double offset = point->offset();
        // Points outside the view are dropped here by offset; whether an anchor lies inside the
        // view's bounds in height is settled in layout_FeatureGetLocation.
        if (offset < low || offset > high)
            continue;
        if (isValueValid(offset) == 0)
            continue;
        // Borrowed from the section. For this generator type the callbacks read offset, elevation
        // and position from the point, not from the context's own offset and elevation.
        layout_data.point = point;
        drawOneLabel(worldDraw, style);
    }
}

void VdRsCrossSectionGenerator::generateSegmentLabels(AcGiWorldDraw* worldDraw) const
{
    using namespace vdRsCrossSectionGeneratorLabels;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    Connection connection(kSegments, style);
    const VdDbCrossSection* section = layout_data.section;
    // A segment with an end of undefined elevation has no change, grade or length: no label.
    AcArray<AcGeLineSeg2d> segments;
    section->definedSegments(segments, 0);
    // Starting values that stand if getBoundaries sets nothing, since its result is not looked at.
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 20.0;
    section->getBoundaries(left, right, bottom, top);
    // Used by anchors 33 to 38, which follow the section's own extent; anchors 21 and 22 follow
    // the view's.
    layout_data.bottomElevation = bottom;
    layout_data.topElevation = top;
    worldDraw->subEntityTraits().setSelectionMarker(kLabelMarker);
    for (const AcGeLineSeg2d& segment : segments)
    {
        layout_data.segment = segment;
        // The middle offset stands for the whole segment in the validity test. There is no test
        // against the view here, as the location callback refuses anchors outside it.
        const double middle = (segment.startPoint().x + segment.endPoint().x) / 2.0;
        if (isValueValid(middle) == 0)
            continue;
        VdRsLabel label(nullptr);
        label.drawLabel(worldDraw, style, const_cast<VdDbCrossSection*>(section));
    }
}

// Returns 0 just when there is no section. An unknown name, or one whose point or sample line is
// missing, still returns 1 and leaves the value as the caller passed it.
int VdRsCrossSectionGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    const LayoutData& d = layout_data;
    if (d.section == nullptr)
        return 0;
    // Offset and break-point labels ask for the same names, so the generator type decides which
    // source answers.
    const bool breakPoints = d.generator != nullptr && d.generator->generatorType() == kBreakPoints;
    const bool segments = d.generator != nullptr && d.generator->generatorType() == kSegments;
    const AcGePoint2d start = d.segment.startPoint();
    const AcGePoint2d end = d.segment.endPoint();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();

    if (name == L"Код точки" || name == L"Описание точки")
    {
        if (d.point != nullptr)
            value = COleVariant(name == L"Код точки" ? d.point->code() : d.point->description());
    }
    else if (name == L"Смещение точки")
        value = COleVariant(breakPoints && d.point != nullptr ? d.point->offset() : d.offset);
    else if (name == L"Отметка точки")
        value = COleVariant(breakPoints && d.point != nullptr ? d.point->elevation() : d.elevation);
    else if (name == L"Название линии сечения" || name == L"Описание линии сечения")
    {
        if (d.sampleLine != nullptr)
            value = COleVariant(name == L"Название линии сечения" ? d.sampleLine->name() : d.sampleLine->description());
    }
    else if (name == L"Пикет линии сечения")
    {
        if (d.sampleLine != nullptr)
        {
            // The alignment comes back open for read and must be closed here once the text is
            // made; left open, it would block a later open for write. It may be null, and the
            // station is then formatted without it.
            VdDbAlignment* alignment = d.sampleLine->alignment(AcDb::kForRead);
            value = COleVariant(vddbStationToString(d.sampleLine->station(), alignment, 0, format));
            if (alignment != nullptr)
                alignment->close();
        }
    }
    else if (name == L"Код поверхности")
        value = COleVariant(d.section->name());
    else if (name == L"Описание поверхности")
        value = COleVariant(d.section->description());
    else if (name == L"Длина горизонтальной проекции")
        value = COleVariant(end.x - start.x);
    else if (name == L"Длина уклона")
        value = COleVariant(start.distanceTo(end));
    else if (name == L"Уклон")
    {
        // Uses rounded elevations over the horizontal length. From (0, 100) to (10, 102), if
        // rounding changes neither elevation, the grade is 0.2, while the elevation change further
        // down is -2.
        if (segments)
            value = COleVariant((vdstRoundSectionGradeElevation(end.y, db) - vdstRoundSectionGradeElevation(start.y, db)) /
                                (end.x - start.x));
        else
            value = COleVariant(d.section->gradeAt(d.offset));
    }
    else if (name == L"Смещение начала")
        value = COleVariant(start.x);
    else if (name == L"Отметка начала")
        value = COleVariant(start.y);
    else if (name == L"Смещение конца")
        value = COleVariant(end.x);
    else if (name == L"Отметка конца")
        value = COleVariant(end.y);
    else if (name == L"Изменение отметки")
        // Start minus end, as the stored label styles expect.
        value = COleVariant(vdstRoundSectionElevation(start.y, db) - vdstRoundSectionElevation(end.y, db));
    return 1;
}

// Works in two stages: the anchor is picked in section coordinates, then the view maps it to the
// drawing. A return of 0 means that the anchor has no usable place, even though the point may
// already have been written.
int VdRsCrossSectionGenerator::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                         const VdRsLabelEntity*)
{
    using namespace vdRsCrossSectionGeneratorLabels;
    const LayoutData& d = layout_data;
    if (d.section == nullptr || d.view == nullptr)
        return 0;
    const bool breakPoints = d.generator != nullptr && d.generator->generatorType() == kBreakPoints;
    const AcGePoint2d insertion = breakPoints && d.point != nullptr ? d.point->position() : AcGePoint2d(d.offset, d.elevation);
    const AcGePoint2d start = d.segment.startPoint();
    const AcGePoint2d end = d.segment.endPoint();
    const AcGePoint2d middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);

    // Stays undefined for a number without a case, which the test after the switch turns into a
    // return of 0.
    AcGePoint2d p(kUndefined, kUndefined);
    switch (anchor)
    {
    case 20:
    case 100:
        p = insertion;
        break;
    case 21:
        // The insertion offset at the top of the view window; the next case takes its datum as the
        // bottom.
        p.set(insertion.x, d.view->maximumElevation());
        break;
    case 22:
        p.set(insertion.x, d.view->datumElevation());
        break;
    case 30:
    case 101:
        p = start;
        break;
    case 31:
    case 102:
        p = middle;
        break;
    case 32:
    case 103:
        p = end;
        break;
    case 33:
        p.set(start.x, d.topElevation);
        break;
    case 34:
        p.set(middle.x, d.topElevation);
        break;
    case 35:
        p.set(end.x, d.topElevation);
        break;
    case 36:
        p.set(start.x, d.bottomElevation);
        break;
    case 37:
        p.set(middle.x, d.bottomElevation);
        break;
    case 38:
        p.set(end.x, d.bottomElevation);
        break;
    default:
        break;
    }
    if (!isDefined(p))
        return 0;
    const bool dimension = anchor >= 100 && anchor <= 103;
    const DimensionType dimensionType = d.generator != nullptr ? d.generator->m_dimensionType : kDimensionAbove;
    const double dimensionValue = d.generator != nullptr ? d.generator->m_dimensionValue : 0.0;
    // An elevation is a section coordinate, so it has to replace y before the view maps the point.
    // Above and below are lengths in the drawing and are applied after the mapping: a point placed
    // at y 250 with value 5 goes to 255 or 245.
    if (dimension && dimensionType == kDimensionElevation)
        p.y = dimensionValue;
    const AcGePoint3d placed = d.view->transToAcad(p, 0);
    point.set(placed.x, placed.y);
    if (dimension && dimensionType == kDimensionAbove)
        point.y += dimensionValue;
    else if (dimension && dimensionType == kDimensionBelow)
        point.y -= dimensionValue;
    // Tested after the shift, so a dimension anchor pushed out of the view is refused too.
    return d.view->acadBound().contains(point) ? 1 : 0;
}

int VdRsCrossSectionGenerator::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    const LayoutData& d = layout_data;
    if (d.generator != nullptr && d.generator->m_generatorType == kSegments && d.view != nullptr)
    {
        // Both ends are mapped first, so the direction follows the segment as drawn, including any
        // scaling by the view. Ends placed at (0, 0) and (3, 4) give (0.6, 0.8).
        const AcGePoint3d a = d.view->transToAcad(d.segment.startPoint(), 0);
        const AcGePoint3d b = d.view->transToAcad(d.segment.endPoint(), 0);
        AcGeVector2d along(b.x - a.x, b.y - a.y);
        // A segment whose ends map to one point has no direction to normalize and returns the zero
        // vector.
        if (along.length() > 0.0)
            along.normalize();
        direction = along;
        return 1;
    }
    // Offset and break-point labels run along the drawing's x axis.
    direction = AcGeVector2d(1.0, 0.0);
    return 1;
}
