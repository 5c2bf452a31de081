// How a sample line shows itself: the four components of its style (the line, crosses at its
// vertices, a cross at the crossing point, its valid sample points), the plan label through its
// label style with the line's values and anchors 10 (start), 11 (crossing) and 12 (end), the
// insertion snap and the extents under the project rule.

#include "VdDbSampleLine.h"

#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbSampleLineStyle.h"
#include "VdDbSections.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabel.h"
#include "VdRsLabelLayout.h"
#include "VdRsSamplePoint.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "VdStValue.h"
#include "vddbFunctions.h"
#include "vdstValueFunctions.h"
#include "vdutProject.h"
#include "vdutView.h"

#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"

#include <climits>
#include <vector>

// One record shared by all sample lines. The layout_ callbacks get no line argument, so they find
// here the line being drawn and the anchor last asked for; only one label can be drawn at a time.
VdDbSampleLine::LabelData VdDbSampleLine::label_data;

namespace vdDbSampleLineDraw
{
// The selection marker of the plan label: no sub-entity.
constexpr Adesk::GsMarker kLabelMarker = INT_MIN;
constexpr unsigned long kAnchorStart = 10;
constexpr unsigned long kAnchorMiddle = 11;
constexpr unsigned long kAnchorEnd = 12;

struct Feature
{
    const wchar_t* name;
    VdSt::ValueType type;
};
// The names are keys: layout_FeatureGetValue compares against the same literals, so a name changed
// here must change there too. The type picks the default value registered with the label style.
const Feature kFeatures[] = {{L"Название линии сечения", VdSt::kValueString},
                             {L"Описание линии сечения", VdSt::kValueString},
                             {L"Пикет линии сечения", VdSt::kValueStation},
                             {L"Длина линии сечения", VdSt::kValueDistance},
                             {L"Левое смещение", VdSt::kValueDistance},
                             {L"Правое смещение", VdSt::kValueDistance}};

// The label data holds the line while its label is drawn, and lets go at every end.
class LabelScope
{
public:
    explicit LabelScope(const VdDbSampleLine* line) { VdDbSampleLine::label_data.line = line; }
    LabelScope(const LabelScope&) = delete;
    LabelScope& operator=(const LabelScope&) = delete;
    ~LabelScope() { VdDbSampleLine::label_data.line = nullptr; }
};
} // namespace vdDbSampleLineDraw

Adesk::Boolean VdDbSampleLine::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbSampleLineDraw;
    assertReadEnabled();
    if (m_isValid == 0)
        return Adesk::kFalse;
    {
        // The inner block ends before the label part, so this style is closed before the label
        // style is opened.
        AcDbObjectPointer<VdDbSampleLineStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        // Besides testing visibility it sets the traits, which stay in force for whatever is drawn
        // next. Call it just before the geometry of its own component, or that geometry takes
        // another component's appearance.
        const auto shown = [&](const VdRsDisplayStyle* component) {
            if (component == nullptr || component->visibleForDraw(this) == 0)
                return false;
            component->setSubEntityTraits(&worldDraw->subEntityTraits(), this);
            return true;
        };
        // A single point makes no polyline, though its vertex cross below can still be drawn.
        if (shown(style->displayLine(worldDraw)) && m_linePoints.length() >= 2)
        {
            std::vector<AcGePoint3d> points;
            points.reserve(m_linePoints.length());
            for (const AcGePoint2d& point : m_linePoints)
                points.emplace_back(point.x, point.y, 0.0);
            // The -1 gives the segments no sub-entity markers of their own.
            worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);
        }
        if (shown(style->displayVertex(worldDraw)))
            for (const AcGePoint2d& point : m_linePoints)
                VdDbObjectStyle::worldDrawCross(worldDraw, AcGePoint3d(point.x, point.y, 0.0), nullptr, 0.0);
        if (shown(style->displayPosition(worldDraw)))
            VdDbObjectStyle::worldDrawCross(worldDraw, AcGePoint3d(m_coordinate.x, m_coordinate.y, 0.0), nullptr, 0.0);
        if (shown(style->displayPoint(worldDraw)))
            for (const VdRsSamplePoint* point : m_samplePoints)
                if (point->isValid() != 0)
                    point->draw(worldDraw);
    }

    // The plan label; a label style that does not open is passed over.
    if (!m_labelStyleId.isNull() && vdutIsPlanView(worldDraw) != 0)
    {
        // Must exist before the callbacks can run, and clears the line on every way out, including
        // a style that does not open or is not visible. Being declared before the style, it is
        // destroyed after the style has closed.
        const LabelScope scope(this);
        AcDbObjectPointer<VdDbLabelStyle> style(m_labelStyleId, AcDb::kForRead);
        if (style.openStatus() == Acad::eOk && style->visibility() == 1)
        {
            // The style is connected just for this one drawLabel call; the disconnect after it
            // empties the feature data, so this line's entries do not remain in the style.
            connectToLabelStyleLine(style.object());
            worldDraw->subEntityTraits().setSelectionMarker(kLabelMarker);
            VdRsLabel label(nullptr);
            label.drawLabel(worldDraw, style.object(), this);
            disconnectFromLabelStyle(style.object());
        }
    }
    // kTrue tells the graphics system that no viewport-dependent drawing has to follow.
    return Adesk::kTrue;
}

void VdDbSampleLine::connectToLabelStyleLine(VdDbLabelStyle* style)
{
    using namespace vdDbSampleLineDraw;
    VdStFeatureData& data = style->layout().featureData();
    // Starting from an empty list keeps repeated connections from piling up duplicate names and
    // anchors.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    for (const Feature& feature : kFeatures)
        data.valueAppend(vdstDefaultValue(feature.type, feature.name, nullptr), 1);
    data.locationAppend(L"Начало", kAnchorStart);
    data.locationAppend(L"Середина", kAnchorMiddle);
    data.locationAppend(L"Конец", kAnchorEnd);
}

void VdDbSampleLine::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    style->layout().featureData().removeAll();
}

// Answers 0 when no line is being drawn or its station cannot be worked out, else 1. A name
// outside the list leaves value untouched and still answers 1.
int VdDbSampleLine::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    const VdDbSampleLine* line = label_data.line;
    if (line == nullptr)
        return 0;
    if (name == L"Название линии сечения")
        value = COleVariant(line->name());
    else if (name == L"Описание линии сечения")
        value = COleVariant(line->description());
    else if (name == L"Пикет линии сечения")
    {
        if (line->m_sectionsId.isNull())
            return 0;
        VdDbAlignment* alignment = line->alignment(AcDb::kForRead);
        if (alignment == nullptr)
            return 0;
        // The alignment must stay open until the station text is made from it, and a successful
        // open needs the close that follows.
        value = COleVariant(vddbStationToString(line->m_station, alignment, 0, format));
        alignment->close();
    }
    else if (name == L"Длина линии сечения")
        value = COleVariant(line->width());
    else if (name == L"Левое смещение")
        value = COleVariant(line->leftOffset());
    else if (name == L"Правое смещение")
        value = COleVariant(line->rightOffset());
    return 1;
}

int VdDbSampleLine::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                              const VdRsLabelEntity* /*component*/)
{
    using namespace vdDbSampleLineDraw;
    const VdDbSampleLine* line = label_data.line;
    if (line == nullptr)
        return 0;
    // Kept because layout_FeatureGetDirection receives no anchor. The location must be asked
    // first: after anchor 12 gives the end point, the next direction is the end direction.
    label_data.anchor = anchor;
    switch (anchor)
    {
    case kAnchorStart:
        point = line->startPoint();
        break;
    case kAnchorMiddle:
        point = line->m_coordinate;
        break;
    case kAnchorEnd:
        point = line->endPoint();
        break;
    default:
        break;
    }
    return 1;
}

int VdDbSampleLine::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    using namespace vdDbSampleLineDraw;
    const VdDbSampleLine* line = label_data.line;
    if (line == nullptr)
        return 0;
    switch (label_data.anchor)
    {
    case kAnchorStart:
        direction = line->startDirection();
        break;
    case kAnchorMiddle:
        direction = line->middleDirection();
        break;
    case kAnchorEnd:
        direction = line->endDirection();
        break;
    // An anchor outside 10 to 12 gets the X axis here, while layout_FeatureGetLocation leaves its
    // point as passed in; both answer 1.
    default:
        direction = AcGeVector2d::kXAxis;
        break;
    }
    return 1;
}

Acad::ErrorStatus VdDbSampleLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // A polyline offers no insertion point, so this mode answers with the crossing point at
    // elevation 0. Other modes snap to the working polyline.
    if (osnapMode == AcDb::kOsModeIns)
    {
        snapPoints.append(AcGePoint3d(m_coordinate.x, m_coordinate.y, 0.0));
        return Acad::eOk;
    }
    return m_workingPolyline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                             geomIds);
}

// A line without a project is never hidden. One with a project shows only when a project is open,
// its GUID equals the line's and the line is not erased from it; failing any of these gives 1.
int VdDbSampleLine::isHiddenByProject() const
{
    if (hasProject() == 0)
        return 0;
    // The starting values mean no open project, so if the call below fills in nothing the line
    // counts as hidden.
    int open = 0;
    GUID current{};
    vdutGetProjectData(open, current);
    return open == 0 || current != projectGUID() || isErasedFromProject() != 0 ? 1 : 0;
}
