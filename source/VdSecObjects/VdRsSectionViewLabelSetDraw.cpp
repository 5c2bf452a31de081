// Drawing the hand-placed labels of a section view and answering their label styles. Points
// are view coordinates (offset, elevation) that the view maps to the drawing; section 1 and 2
// are the cross sections of the view's sample line named by the label's section codes.

#include "VdRsSectionViewLabelSet.h"

#include "VdDbCrossSection.h"
#include "VdDbLabelStyle.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdRsSectionViewLabel.h"
#include "vdpfFunctions.h"
#include "vdscLabelFeatures.h"
#include "vdstRoundFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <iterator>

// The static callbacks receive neither the set nor the label, so generateLabels passes both
// through here. Being shared by the whole class, it holds one label at a time.
VdRsSectionViewLabelSet::LayoutData VdRsSectionViewLabelSet::layout_data;

namespace vdRsSectionViewLabelSetDraw
{
// A marker for no elevation, compared exactly by the callers: pass it on untouched and test for it
// before any rounding or arithmetic.
constexpr double kUndefined = -1e20;

// The elevation of the view's cross section of the name at the offset; -1e20 when the view has
// no sample line, the line or the section cannot be opened or the section has none there.
double sectionElevation(const VdDbSectionView* view, const CString& name, double offset)
{
    // Only the section's id leaves the block, so the sample line is closed before the cross
    // section is opened.
    AcDbObjectId sectionId;
    {
        AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return kUndefined;
        sectionId = line->sectionAtName(name);
    }
    AcDbObjectPointer<VdDbCrossSection> section(sectionId, AcDb::kForRead);
    if (section.openStatus() != Acad::eOk)
        return kUndefined;
    return section->elevationAt(offset);
}

// The geology data of the view's sample line; null without one.
AcDbObjectId geologyDataId(const VdDbSectionView* view)
{
    // A sample line that cannot be opened gives the null id as well.
    AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
    return line.openStatus() == Acad::eOk ? line->geologyExtendedDataId() : AcDbObjectId::kNull;
}

bool isOffsetElevation(const VdRsSectionViewLabel* label)
{
    return label->type() == VdSc::kStyleViewLabelOffsetElevation;
}

bool isGrade(const VdRsSectionViewLabel* label)
{
    return label->type() == VdSc::kStyleViewLabelGrade;
}
} // namespace vdRsSectionViewLabelSetDraw

void VdRsSectionViewLabelSet::generateLabels(AcGiWorldDraw* draw, const AcArray<int>* indexes) const
{
    using namespace vdRsSectionViewLabelSetDraw;
    VdDbSectionView* view = ownerView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    // The window is in offset and elevation, so the labels' points are tested against it before
    // they are mapped to the drawing.
    const AcGeBoundBlock2d window = view->bound();
    const int entries = indexes != nullptr ? indexes->length() : m_labels.length();
    for (int n = 0; n < entries; ++n)
    {
        // n is the place in the pass, index the place in the set, and they differ when a list is
        // given. For indexes {4, 7}, label 7 is drawn with marker -2; in a full pass it has -8.
        const int index = indexes != nullptr ? (*indexes)[n] : n;
        // An index that no longer fits the set is passed over, but its place still counts, so the
        // markers of later entries do not move.
        if (index < 0 || index >= m_labels.length())
            continue;
        VdRsSectionViewLabel* label = m_labels[index];
        if (label->visibility() == 0)
            continue;
        if (isOffsetElevation(label) && !window.contains(label->positionOE()))
            continue;
        // A grade label is not clipped: with one point outside the window the whole label is left
        // out.
        if (isGrade(label) && !(window.contains(label->startOE()) && window.contains(label->endOE())))
            continue;
        if (!isOffsetElevation(label) && !isGrade(label))
            continue;
        // Must be set before drawLabel, because the callbacks read the label from here while the
        // style is evaluated.
        layout_data.label = label;
        // A style that cannot be opened (erased, held by another command) skips the label: a
        // drawing pass never ends the program.
        AcDbObjectPointer<VdDbLabelStyle> style(label->styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue;
        // Traits apply to geometry drawn afterwards, so the marker goes in before the label is
        // drawn. It starts at -1, since n starts at 0.
        draw->subEntityTraits().setSelectionMarker(-(n + 1));
        if (isOffsetElevation(label))
            connectToLabelStyleOffsetElevation(style.object());
        else
            connectToLabelStyleGrade(style.object());
        label->drawLabel(draw, style.object(), view);
        // Paired with the connection in the same round, while the style is still open; the object
        // pointer closes it at the end of the round.
        disconnectFromLabelStyle(style.object());
    }
}

void VdRsSectionViewLabelSet::connectToLabelStyleOffsetElevation(VdDbLabelStyle* style)
{
    // These names are the keys layout_FeatureGetValue compares as text, so a name changed here
    // must be changed there too, or the style offers a value that is never answered.
    static const VdScLabelFeature kFeatures[] = {
        {L"Смещение точки вставки", VdSt::kValueDistance},
        {L"Отметка точки вставки", VdSt::kValueElevation},
        {L"Название Сечения 1", VdSt::kValueString},
        {L"Отметка Сечения 1", VdSt::kValueElevation},
        {L"Название Сечения 2", VdSt::kValueString},
        {L"Отметка Сечения 2", VdSt::kValueElevation},
        {L"Разность отметок Сечение 1 - Сечение 2", VdSt::kValueElevation},
        {L"Разность отметок Сечение 2 - Сечение 1", VdSt::kValueElevation},
        {L"Номер ИГЭ", VdSt::kValueString}};
    // The numbers are the cases of layout_FeatureGetLocation. 65 and 66 depend on the cross
    // sections and may have no position; 60 is the label's own point.
    static const VdScLabelAnchor kAnchors[] = {{L"Точка вставки", 60}, {L"Сечение 1", 65}, {L"Сечение 2", 66}};
    vdscConnectLabelStyle(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors),
                          &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsSectionViewLabelSet::connectToLabelStyleGrade(VdDbLabelStyle* style)
{
    // Point 1 is the label's start and Point 2 its end. As above, the texts must equal those
    // compared in layout_FeatureGetValue.
    static const VdScLabelFeature kFeatures[] = {{L"Смещение Точки 1", VdSt::kValueDistance},
                                                 {L"Отметка Точки 1", VdSt::kValueElevation},
                                                 {L"Смещение Точки 2", VdSt::kValueDistance},
                                                 {L"Отметка Точки 2", VdSt::kValueElevation},
                                                 {L"Уклон между Точкой 1 и Точкой 2", VdSt::kValueGrade},
                                                 {L"Длина горизонтальной проекции", VdSt::kValueDistance},
                                                 {L"Длина уклона", VdSt::kValueDistance},
                                                 {L"Разность отметок Точка 1 - Точка 2", VdSt::kValueElevation},
                                                 {L"Разность отметок Точка 2 - Точка 1", VdSt::kValueElevation}};
    // 62 to 64 do not overlap the offset-elevation numbers, so one location callback can serve
    // both kinds.
    static const VdScLabelAnchor kAnchors[] = {
        {L"Начальная точка", 62}, {L"Середина отрезка", 63}, {L"Конечная точка", 64}};
    vdscConnectLabelStyle(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors),
                          &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsSectionViewLabelSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

// Answers 1 with the value set, or 0 with the value untouched when there is no label, the name
// does not belong to the label's kind or the value is undefined. The kind is tested first, so a
// grade name asked of an offset-elevation label gets 0.
int VdRsSectionViewLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    using namespace vdRsSectionViewLabelSetDraw;
    const VdRsSectionViewLabel* label = layout_data.label;
    const VdDbSectionView* view = layout_data.view;
    if (label == nullptr || view == nullptr)
        return 0;
    // Needed only for the rounding functions below, which take a database.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (isOffsetElevation(label))
    {
        const AcGePoint2d p = label->positionOE();
        if (name == L"Смещение точки вставки")
            value = COleVariant(p.x);
        else if (name == L"Отметка точки вставки")
            value = COleVariant(p.y);
        else if (name == L"Название Сечения 1")
            value = COleVariant(label->sectionCode1());
        else if (name == L"Название Сечения 2")
            value = COleVariant(label->sectionCode2());
        else if (name == L"Отметка Сечения 1" || name == L"Отметка Сечения 2")
        {
            // The section is read at the label's offset; the label's own elevation plays no part.
            // The elevation is handed over unrounded, unlike the differences below.
            const double e =
                sectionElevation(view, name == L"Отметка Сечения 1" ? label->sectionCode1() : label->sectionCode2(), p.x);
            if (e == kUndefined)
                return 0;
            value = COleVariant(e);
        }
        else if (name == L"Разность отметок Сечение 1 - Сечение 2" || name == L"Разность отметок Сечение 2 - Сечение 1")
        {
            const double e1 = sectionElevation(view, label->sectionCode1(), p.x);
            const double e2 = sectionElevation(view, label->sectionCode2(), p.x);
            if (e1 == kUndefined || e2 == kUndefined)
                return 0;
            // Each elevation is rounded before subtracting, so the difference agrees with the
            // rounded elevations. If the rounding were to 0.01, 10.014 and 10.006 would both
            // become 10.01 and differ by 0, while the raw difference of 0.008 would round to 0.01.
            const double r1 = vdstRoundSectionElevation(e1, db);
            const double r2 = vdstRoundSectionElevation(e2, db);
            value = COleVariant(name == L"Разность отметок Сечение 1 - Сечение 2" ? r1 - r2 : r2 - r1);
        }
        else if (name == L"Номер ИГЭ")
            value = COleVariant(vdpfGeologyElementNameByPointForSection(
                geologyDataId(view), p, const_cast<VdDbSectionView*>(view)));
        else
            return 0;
        return 1;
    }
    if (isGrade(label))
    {
        // Differences depend on which point is first. The horizontal length is end minus start, so
        // it is negative when the end has the smaller offset: from 20 to 0 it is -20. The slope
        // length is a plain distance in section coordinates and has no sign.
        const AcGePoint2d a = label->startOE();
        const AcGePoint2d b = label->endOE();
        if (name == L"Смещение Точки 1")
            value = COleVariant(a.x);
        else if (name == L"Отметка Точки 1")
            value = COleVariant(a.y);
        else if (name == L"Смещение Точки 2")
            value = COleVariant(b.x);
        else if (name == L"Отметка Точки 2")
            value = COleVariant(b.y);
        else if (name == L"Уклон между Точкой 1 и Точкой 2")
        {
            // Two points at one offset have no grade (the run is zero): no value.
            if (b.x == a.x)
                return 0;
            // The elevations go through the grade rounding, not the one used for the differences
            // below, and the run is not rounded. If rounding leaves them unchanged, (0, 10) to
            // (20, 11) gives 1 / 20 = 0.05, and so does the reverse order, since both signs flip.
            value = COleVariant((vdstRoundSectionGradeElevation(b.y, db) - vdstRoundSectionGradeElevation(a.y, db)) /
                                (b.x - a.x));
        }
        else if (name == L"Длина горизонтальной проекции")
            value = COleVariant(b.x - a.x);
        else if (name == L"Длина уклона")
            value = COleVariant(a.distanceTo(b));
        else if (name == L"Разность отметок Точка 1 - Точка 2")
            value = COleVariant(vdstRoundSectionElevation(a.y, db) - vdstRoundSectionElevation(b.y, db));
        else if (name == L"Разность отметок Точка 2 - Точка 1")
            value = COleVariant(vdstRoundSectionElevation(b.y, db) - vdstRoundSectionElevation(a.y, db));
        else
            return 0;
        return 1;
    }
    return 0;
}

// The point is written only once a position is known. An unknown anchor or a missing label leaves
// it as it was and returns 1; a section without an elevation at the offset also leaves it, but
// returns 0.
int VdRsSectionViewLabelSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity*)
{
    using namespace vdRsSectionViewLabelSetDraw;
    const VdRsSectionViewLabel* label = layout_data.label;
    const VdDbSectionView* view = layout_data.view;
    if (label == nullptr || view == nullptr)
        return 1;
    AcGePoint2d p;
    switch (anchor)
    {
    case 60:
        p = label->positionOE();
        break;
    case 62:
        p = label->startOE();
        break;
    case 63:
        p = label->middleOE();
        break;
    case 64:
        p = label->endOE();
        break;
    case 65:
    case 66:
    {
        // Both section anchors stand at the label's own offset, on the vertical through its
        // insertion point. At offset 3.5, with section 1 at elevation 101.2, anchor 65 is (3.5,
        // 101.2).
        const double offset = label->positionOE().x;
        const double e = sectionElevation(view, anchor == 65 ? label->sectionCode1() : label->sectionCode2(), offset);
        if (e == kUndefined)
            return 0;
        p.set(offset, e);
        break;
    }
    default:
        return 1;
    }
    // The cases above work in view coordinates; this single mapping turns the result into the
    // drawing point.
    const AcGePoint3d placed = view->transToAcad(p, 0);
    point.set(placed.x, placed.y);
    return 1;
}

// Offset-elevation labels lie along the drawing's X axis, grade labels along their own segment.
int VdRsSectionViewLabelSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    using namespace vdRsSectionViewLabelSetDraw;
    const VdRsSectionViewLabel* label = layout_data.label;
    const VdDbSectionView* view = layout_data.view;
    if (label == nullptr || view == nullptr)
        return 0;
    if (isOffsetElevation(label))
    {
        direction = AcGeVector2d::kXAxis;
        return 1;
    }
    if (isGrade(label))
    {
        // The direction is taken between the mapped points, so it follows the segment as drawn,
        // including any scaling or turning done by the view. Mapped points (0, 0) and (30, 40)
        // give (0.6, 0.8). It runs from start to end, so swapping the points reverses it.
        const AcGePoint3d a = view->transToAcad(label->startOE(), 0);
        const AcGePoint3d b = view->transToAcad(label->endOE(), 0);
        direction.set(b.x - a.x, b.y - a.y);
        // Points that coincide in the drawing keep the X axis rather than a zero direction.
        if (direction.length() > 0.0)
            direction.normalize();
        else
            direction = AcGeVector2d::kXAxis;
        return 1;
    }
    return 0;
}
