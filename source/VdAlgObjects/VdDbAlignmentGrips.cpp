// The grips of the alignment: which grips it offers and with which records, their glyphs and
// tooltips, what moving each kind does to the PI records and the plan rebuilt from them, the
// dynamic dimensions of radii, spiral lengths and moves along tangents, the grips of labels and
// their moves, and the release of the records.
//
// Grip size: s = grip size (pixels) * view units per pixel * 2.5; the tangent-move grips and
// the start and end grips sit s drawing units from their base point.

#include "VdDbAlignment.h"

#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdMtAlignment.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdStConstants.h"
#include "vdbsCompare.h"
#include "vdobGripGlyphs.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"
#include "vdutProject.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGePoint3d.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace vdDbAlignmentGrips
{
using PIInfo = VdRsAlignmentPlan::PIInfo;
using GripInfo = VdDbAlignment::GripInfo;

// Stands for a PI value that was not given, such as the radius or a spiral length. It is a plain
// number, so it has to be tested for before the value goes into arithmetic.
constexpr double kUnset = -1e20;

bool isUnset(double value)
{
    // Exact comparison without a tolerance: only the constant itself counts as unset.
    return value == kUnset;
}

// Both coordinates must match the constant exactly. The label code below tests an anchor it has
// looked up with this before adding the drag offset to it.
bool isUndefined(const AcGePoint2d& point)
{
    return point.x == g_ptUndefined2d.x && point.y == g_ptUndefined2d.y;
}

// Grips and dimension points lie at elevation 0, whatever the plan point came from.
AcGePoint3d to3d(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

AcGePoint2d to2d(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

// Drops Z, so the vertical part of a drag has no effect on the plan or the labels.
AcGeVector2d to2d(const AcGeVector3d& vector)
{
    return AcGeVector2d(vector.x, vector.y);
}

// The vector scaled to unit length; the zero vector stays zero.
AcGeVector2d unit(const AcGeVector2d& vector)
{
    // The zero result spares callers a division by zero: a grip offset built from it is zero and
    // the grip then sits on its base point.
    const double length = vector.length();
    return length > 0.0 ? vector / length : AcGeVector2d(0.0, 0.0);
}

// The point of the unbounded line through a and b closest to p; a itself when a and b coincide.
AcGePoint2d closestOnLine(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p)
{
    // Projects p on the line by the ratio of two dot products. With a (0,0), b (10,0) and p (3,4),
    // dd is 100, the other product 30, the ratio 0.3 and the result (3,0). The ratio is not
    // limited to 0..1, so the result may lie outside the segment.
    const AcGeVector2d d = b - a;
    const double dd = d.dotProduct(d);
    if (dd == 0.0)
        return a;
    return a + d * ((p - a).dotProduct(d) / dd);
}

// Where the lines through a and b in the directions da and db meet; false when parallel.
bool meetLines(const AcGePoint2d& a, const AcGeVector2d& da, const AcGePoint2d& b, const AcGeVector2d& db,
               AcGePoint2d& result)
{
    // The cross product is compared with the product of both lengths, so the test depends on the
    // angle between the lines and not on how long the vectors are. A zero vector also counts as
    // parallel, and result is then left as it was.
    const double cross = da.x * db.y - da.y * db.x;
    if (std::fabs(cross) <= 1e-12 * da.length() * db.length())
        return false;
    // Distance along da, in multiples of da. With a (0,0), da (1,0), b (5,-2) and db (0,1), cross
    // is 1, t is 5 and the lines meet at (5,0).
    const double t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / cross;
    result = a + da * t;
    return true;
}

// The middle of a curve: its arc's point at half its parameter interval.
AcGePoint2d curveMiddle(const VdRsEntityCurve& curve)
{
    // The parameter of a circular arc runs evenly along it, so half the interval is also half the
    // arc length.
    const AcGeCircArc2d arc = curve.curve();
    AcGeInterval range;
    arc.getInterval(range);
    return arc.evalPoint((range.lowerBound() + range.upperBound()) / 2.0);
}

// The centre of a spiral's radial dimension: where the normals at its two ends meet.
bool spiralCentre(const VdRsEntitySpiral& spiral, AcGePoint2d& centre)
{
    // The directions are angles in radians, and (-sin, cos) is each one turned by +90 degrees. A
    // spiral from (0,0) heading along X to (10,10) heading along Y has the normals (0,1) and
    // (-1,0), which meet at (0,10). When both ends have the same direction the normals are
    // parallel and there is no centre.
    const double a0 = spiral.startDirection(0);
    const double a1 = spiral.endDirection(0);
    const AcGeVector2d n0(-std::sin(a0), std::cos(a0));
    const AcGeVector2d n1(-std::sin(a1), std::cos(a1));
    return meetLines(spiral.startPoint(0), n0, spiral.endPoint(0), n1, centre);
}

// The first curve among the plan elements from..to; null for none.
const VdRsEntityCurve* firstCurve(const VdRsAlignmentPlan& plan, int from, int to)
{
    // A negative from is raised to 0 and the loop stops at the end of the plan, so callers may
    // pass the indexes of a PI record unchecked.
    for (int i = std::max(from, 0); i <= to && i < plan.count(); ++i)
        if (const VdRsEntityCurve* curve = plan.at(i)->asCurve())
            return curve;
    return nullptr;
}

// Null stands both for an index outside the plan and for an element that is no spiral, so callers
// need one test only.
const VdRsEntitySpiral* spiralAt(const VdRsAlignmentPlan& plan, int index)
{
    return index >= 0 && index < plan.count() ? plan.at(index)->asSpiral() : nullptr;
}

// A number of a dimension text: the drawing's linear precision, rounded, inside the format.
CString dimensionText(const wchar_t* format, double value, const AcDbDatabase* db)
{
    // Stays in force when there is no database and LUPREC cannot be read either.
    int precision = 4;
    if (db != nullptr)
        precision = db->luprec();
    else
    {
        // Without a database the precision comes from the current drawing's system variable.
        resbuf rb{};
        if (acedGetVar(L"LUPREC", &rb) == RTNORM)
            precision = rb.resval.rint;
    }
    const CString number = vdutDoubleToStr(value, precision, TRUE);
    return vdutStringFormat(format, static_cast<const wchar_t*>(number));
}

// Drawing units of 25 pixels of the current view: VIEWSIZE over the height of SCREENSIZE.
double pixels25()
{
    // VIEWSIZE is the height of the view in drawing units and the second value of SCREENSIZE its
    // height in pixels. A view 200 units high on 1000 pixels gives 200 / 1000 * 25 = 5 units. If
    // either cannot be read, or the height is 0, the result is 25 units.
    resbuf size{};
    resbuf screen{};
    if (acedGetVar(L"VIEWSIZE", &size) != RTNORM || acedGetVar(L"SCREENSIZE", &screen) != RTNORM)
        return 25.0;
    const double height = screen.resval.rpoint[1];
    return height > 0.0 ? size.resval.rreal / height * 25.0 : 25.0;
}

// A new dynamic dimension: the database's defaults, normal the Z axis, elevation 0.
void prepareDimension(AcDbDimension* dimension, const AcDbDatabase* db)
{
    // The database is only read for its defaults; the cast is there because the call takes a
    // non-const pointer.
    if (db != nullptr)
        dimension->setDatabaseDefaults(const_cast<AcDbDatabase*>(db));
    else
        dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    dimension->setDynamicDimension(true);
}

// The glyph of a grip kind (vdobGripWorldDraw type); -1 draws nothing.
int glyphOf(int kind)
{
    // The kinds of glyph 4 are the ones grip_worldDraw also gives a direction. A new kind needs a
    // case here, or its grip stays invisible.
    switch (kind)
    {
    case GripInfo::kVertex:
        return 3;
    case GripInfo::kTangentMiddle:
    case GripInfo::kCompoundJoint:
        return 0;
    case GripInfo::kCurveStart:
    case GripInfo::kCurveRadius:
    case GripInfo::kCurveEnd:
    // A bare number without a named constant here; dim_setDimValueFunc treats it like
    // kCurveRadius.
    case 5:
    case GripInfo::kLabelText:
        return 1;
    case GripInfo::kLabelAnchor:
        return 2;
    case GripInfo::kAlongBackTangent:
    case GripInfo::kAlongAheadTangent:
    case GripInfo::kPlanEnd:
        return 4;
    default:
        return -1;
    }
}

// Whether the style keeps grips of the kind.
bool styleKeeps(const VdDbAlignmentStyle& style, int kind)
{
    // Asked for each collected grip at the end of subGetGripPoints. A kind not listed is refused
    // and its record deleted, so a new alignment grip needs a case here. The grips of the plan's
    // ends have no switch in the style.
    switch (kind)
    {
    case GripInfo::kVertex:
        return style.gripPI() != 0;
    case GripInfo::kTangentMiddle:
        return style.gripTangentMid() != 0;
    case GripInfo::kCurveStart:
    case GripInfo::kCurveEnd:
        return style.gripCurveStartEnd() != 0;
    case GripInfo::kCurveRadius:
        return style.gripCurveMid() != 0;
    case GripInfo::kAlongBackTangent:
    case GripInfo::kAlongAheadTangent:
        return style.gripPIOnTangent() != 0;
    case GripInfo::kCompoundJoint:
        return style.gripPIImplicit() != 0;
    case GripInfo::kPlanEnd:
        return true;
    default:
        return false;
    }
}

// One grip being collected with its record and, for some kinds, an alternate base point.
struct PendingGrip
{
    // The record is a plain pointer without an owner while the grip is pending: the last loop of
    // subGetGripPoints either deletes it or puts it in m_gripRecords. The alternate point counts
    // only when hasAlternate is set.
    AcGePoint2d point;
    GripInfo* record = nullptr;
    bool hasAlternate = false;
    AcGePoint2d alternate;
};
} // namespace vdDbAlignmentGrips

using namespace vdDbAlignmentGrips;

// ---------------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------------

VdDbAlignment::GripInfo::GripInfo(int kind, int index, const CString& text) : kind(kind), index(index), text(text)
{
}

// For label grips. The plan index is not set here: label moves go by labelIndex, and the path is
// what subentGripStatusImpl compares to find the records to release.
VdDbAlignment::GripInfo::GripInfo(int kind, int labelIndex, const AcDbFullSubentPath& path)
    : kind(kind), path(path), labelIndex(labelIndex)
{
}

// The record owns the dimension data made for it. dimData points at an entry of the same list, so
// it must not be deleted a second time.
VdDbAlignment::GripInfo::~GripInfo()
{
    for (int i = 0; i < dimensions.length(); ++i)
        delete dimensions[i];
}

// Kinds without a text of their own get an empty string and not null. The grips at the plan's ends
// do not use this; they bring their own text.
const wchar_t* VdDbAlignment::GripInfo::toolTipOf(int kind)
{
    switch (kind)
    {
    case kVertex:
        return L"Вершина угла";
    case kCurveStart:
        return L"Начало кривой";
    case kCurveRadius:
        return L"Радиус кривой";
    case kCurveEnd:
        return L"Конец кривой";
    case kAlongBackTangent:
    case kAlongAheadTangent:
        return L"Переместить вершину вдоль тангенса";
    case kCompoundJoint:
        return L"Точка стыка кривых";
    default:
        return L"";
    }
}

// Deletes the records and empties the list, so a second call finds nothing to do. The grips keep
// bare pointers to these records as their application data, so this may run only once the grips
// are going away.
void VdDbAlignment::releaseGripRecords(AcArray<GripInfo*>& records)
{
    for (int i = 0; i < records.length(); ++i)
        delete records[i];
    records.setLogicalLength(0);
}

void VdDbAlignment::subGripStatus(const AcDb::GripStat status)
{
    // With any other status the grips are still in use and their callbacks still read the records.
    if (status == AcDb::kGripsToBeDeleted)
        releaseGripRecords(m_gripRecords);
}

void VdDbAlignment::subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    subentGripStatusImpl(status, subentity);
}

// A path without object ids and without subentity stands for every label grip.
void VdDbAlignment::subentGripStatusImpl(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    // Only the deletion of the grips releases records; other changes of status leave them alone.
    if (status != AcDb::kGripsToBeDeleted)
        return;
    if (subentity == AcDbFullSubentPath())
    {
        releaseGripRecords(m_subentGripRecords);
        return;
    }
    // One label can have two records with the same path, its anchor and its text, so the search
    // goes on after a match. Running from the back makes the removal below work.
    for (int i = m_subentGripRecords.length() - 1; i >= 0; --i)
    {
        if (!(m_subentGripRecords[i]->path == subentity))
            continue;
        // The last record fills the gap and the list gets one shorter. That record was already
        // checked, because the loop runs downwards. With records 0, 1, 2 of which 0 and 2 match, 2
        // is cut off, 1 stays, and then 1 moves into place 0.
        delete m_subentGripRecords[i];
        const int last = m_subentGripRecords.length() - 1;
        m_subentGripRecords[i] = m_subentGripRecords[last];
        m_subentGripRecords.setLogicalLength(last);
    }
}

// ---------------------------------------------------------------------------------------------
// Grip callbacks
// ---------------------------------------------------------------------------------------------

AcDbGripData* VdDbAlignment::grip_create(const AcGePoint3d& point, GripInfo* record)
{
    // Shared by alignment grips and label grips; the callbacks tell them apart by the record's
    // kind. The grip only points at the record, so the caller must also append the record to the
    // list that releases it later.
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(grip_worldDraw);
    grip->setToolTipFunc(grip_toolTipFunc);
    // Hovering over a grip and making it hot both call the same function, so one record can get
    // more than one dimension.
    grip->setHoverDimensionFunc(dim_gripDimensionFunc);
    grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
    return grip;
}

bool VdDbAlignment::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                   AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    // The application data is the record that grip_create stored. Without a record, or for a kind
    // without a glyph, nothing is drawn.
    const auto* record = grip != nullptr ? static_cast<const GripInfo*>(grip->appData()) : nullptr;
    if (record == nullptr || worldDraw == nullptr)
        return true;
    const int glyph = glyphOf(record->kind);
    if (glyph < 0)
        return true;
    // Only these kinds get a direction when their record is made, so the others are drawn along
    // the X axis.
    const bool turned = record->kind == GripInfo::kAlongBackTangent || record->kind == GripInfo::kAlongAheadTangent ||
                        record->kind == GripInfo::kPlanEnd;
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize,
                             turned ? record->direction : AcGeVector2d::kXAxis);
}

const ACHAR* VdDbAlignment::grip_toolTipFunc(AcDbGripData* grip)
{
    // The returned pointer leads into the record's own text and is good only as long as the record
    // lives.
    const auto* record = grip != nullptr ? static_cast<const GripInfo*>(grip->appData()) : nullptr;
    return record != nullptr ? static_cast<const ACHAR*>(record->text) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Alignment grips
// ---------------------------------------------------------------------------------------------

bool VdDbAlignment::isGripProjectValid() const
{
    // An alignment that belongs to no project has nothing to be checked against and may show its
    // grips.
    if (hasProject() == 0)
        return true;
    // Otherwise a project must be open, it must be the one the alignment belongs to, and the
    // alignment must not be erased from it. Both the alignment grips and the label grips ask this
    // first.
    int projectOpen = 0;
    GUID current{};
    vdutGetProjectData(projectOpen, current);
    return projectOpen != 0 && current == projectGUID() && isErasedFromProject() == 0;
}

Acad::ErrorStatus VdDbAlignment::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                  const int gripSize, const AcGeVector3d& /*curViewDir*/,
                                                  const int /*bitflags*/) const
{
    // Works in two passes: it first collects grips with their records from the PI list and the
    // plan's two ends, then lets the style drop kinds and turns the rest into grip data. Each
    // record keeps the position of its PI in the list, which the move and dimension functions use
    // to find the PI again.
    assertReadEnabled();
    if (!isGripProjectValid() || m_bIsCompound != 0 || сontainSpiralOffset() || !m_surveyObjectId.isNull() ||
        m_plan.isValid() == 0)
        return Acad::eNotImplementedYet;
    // A record's index is a position in this list. The move and dimension functions fetch the list
    // with the same arguments 0, 1, 1; other arguments here or there could make the index point at
    // a different PI.
    AcArray<PIInfo> records;
    if (m_plan.getTangentIntersectionPoints(records, 0, 1, 1) == 0 || records.isEmpty())
        return Acad::eNotImplementedYet;

    // A style that does not open offers no grips.
    VdDbAlignmentStyle* gripStyle = style();
    if (gripStyle == nullptr)
        return Acad::eOk;
    // Decides below whether compound joints get a grip and whether certain non-standard PIs get a
    // vertex grip.
    const bool countChanging = gripStyle->enableEntCountChanging() != 0;
    // A grip size of 5 with 0.1 units per pixel gives s = 5 * 0.1 * 2.5 = 1.25 drawing units.
    const double s = static_cast<double>(gripSize) * curViewUnitSize * 2.5;

    AcArray<PendingGrip> pending;
    // The pointer returned leads into the array and is good only until the next add, which may
    // move the array's storage. Callers therefore fill in the alternate point at once.
    const auto add = [&pending](const AcGePoint2d& point, GripInfo* record) {
        PendingGrip grip;
        grip.point = point;
        grip.record = record;
        pending.append(grip);
        return &pending[pending.length() - 1];
    };
    const int last = records.length() - 1;
    for (int n = 0; n <= last; ++n)
    {
        const PIInfo& r = records[n];
        // The vertex and tangent-move grips depend on isEditable, the curve grips further down on
        // isStandard. A PI can have both groups.
        if (r.isEditable != 0)
        {
            if (r.type == VdSt::kPICompound)
            {
                // subMoveGripPointsAt turns a dragged joint into an ordinary vertex, so the joint
                // is offered only when the style lets the number of elements change.
                if (countChanging)
                {
                    auto* record = new GripInfo(GripInfo::kCompoundJoint, n, GripInfo::toolTipOf(GripInfo::kCompoundJoint));
                    record->basePoint = r.point;
                    add(r.point, record);
                }
            }
            else if (!(r.isStandard == 0 && r.startIndex == r.endIndex && !isUnset(r.radius) && !countChanging))
            {
                // Left out only when four things hold together: the PI is not standard, it covers
                // a single element, its radius is set and the style keeps the element count. For
                // example, elements 4 to 4 with radius 200 get no vertex grip then, but get one as
                // soon as the style allows the count to change.
                auto* vertex = new GripInfo(GripInfo::kVertex, n, GripInfo::toolTipOf(GripInfo::kVertex));
                vertex->basePoint = r.point;
                add(r.point, vertex);
                // Moving along a tangent needs a neighbouring PI on that side, so the first and
                // last records and plan ends are left out.
                if (r.type != VdSt::kPIPlanEnd && n > 0 && n < last)
                {
                    // Each kind is paired with the PI at the other end of its tangent;
                    // subMoveGripPointsAt derives the same neighbour from the kind.
                    const std::pair<int, int> sides[] = {{GripInfo::kAlongBackTangent, n - 1},
                                                         {GripInfo::kAlongAheadTangent, n + 1}};
                    for (const auto& [kind, neighbour] : sides)
                    {
                        // Points from the neighbour to the PI, so the grip lies beyond the PI on
                        // the extended tangent. With the neighbour at (0,0), the PI at (10,0) and
                        // s = 2, the grip is at (12,0).
                        const AcGeVector2d offset = unit(r.point - records[neighbour].point) * s;
                        auto* record = new GripInfo(kind, n, GripInfo::toolTipOf(kind));
                        record->direction = offset;
                        record->basePoint = r.point;
                        PendingGrip* grip = add(r.point + offset, record);
                        // The drag starts from the PI itself and not from the shifted grip, so
                        // that the offset can be applied to the PI directly.
                        grip->hasAlternate = true;
                        grip->alternate = r.point;
                    }
                }
            }
        }
        if (r.isStandard != 0)
        {
            const int f = r.startIndex;
            const int l = r.endIndex;
            // The element index is needed only for the radius grip, whose move looks up the curve
            // again. The start and end grips pass -1 because their moves work from the PI record's
            // own start and end points.
            const auto curveGrip = [&](int kind, const AcGePoint2d& point, int element) {
                auto* record = new GripInfo(kind, n, GripInfo::toolTipOf(kind));
                record->basePoint = r.point;
                record->elementIndex = element;
                add(point, record);
            };
            // The undefined point is only a fallback: the calls below first check that the element
            // is a curve.
            const auto middleOf = [this](int element) {
                const VdRsEntityCurve* curve =
                    element >= 0 && element < m_plan.count() ? m_plan.at(element)->asCurve() : nullptr;
                return curve != nullptr ? curveMiddle(*curve) : g_ptUndefined2d;
            };
            const auto isSpiral = [this](int element) { return spiralAt(m_plan, element) != nullptr; };
            const auto isCurve = [this](int element) {
                return element >= 0 && element < m_plan.count() && m_plan.at(element)->asCurve() != nullptr;
            };
            // Three elements: the start and end grips come without a check, the radius grip only
            // if the middle element is a curve. Elements 3 to 5 put it on element 4.
            if (l == f + 2)
            {
                curveGrip(GripInfo::kCurveStart, r.startPoint, -1);
                curveGrip(GripInfo::kCurveEnd, r.endPoint, -1);
                if (isCurve(f + 1))
                    curveGrip(GripInfo::kCurveRadius, middleOf(f + 1), f + 1);
            }
            else if (l == f + 1)
            {
                // Two elements: a start or end grip appears only on the side that has a spiral.
                if (isSpiral(f))
                    curveGrip(GripInfo::kCurveStart, r.startPoint, -1);
                if (isCurve(f) || isCurve(l))
                {
                    // If both elements are curves, the first one carries the radius grip.
                    const int curve = isCurve(f) ? f : l;
                    curveGrip(GripInfo::kCurveRadius, middleOf(curve), curve);
                }
                if (isSpiral(l))
                    curveGrip(GripInfo::kCurveEnd, r.endPoint, -1);
            }
            else if (f == l && isCurve(f))
            {
                // A single curve has all three grips.
                curveGrip(GripInfo::kCurveRadius, middleOf(f), f);
                curveGrip(GripInfo::kCurveStart, r.startPoint, -1);
                curveGrip(GripInfo::kCurveEnd, r.endPoint, -1);
            }
        }
    }

    // Before the start and after the end, along the plan's direction there.
    const VdSt::EntityType firstType = m_plan.first()->type();
    // A plan that begins with a spiral gets no start grip; the move of a plan end handles tangents
    // and curves only.
    if (firstType == VdSt::kTangent || firstType == VdSt::kCurve)
    {
        // Turned against the plan's direction, so the grip lies outside the plan, s units before
        // its start.
        const AcGeVector2d offset = unit(-m_plan.direction(0.0)) * s;
        // Index 0 is what tells subMoveGripPointsAt that the start is being moved.
        auto* record = new GripInfo(GripInfo::kPlanEnd, 0, L"Начало трассы");
        record->direction = offset;
        PendingGrip* grip = add(m_plan.first()->startPoint(0) + offset, record);
        grip->hasAlternate = true;
        grip->alternate = m_plan.startPoint();
    }
    const VdSt::EntityType lastType = m_plan.last()->type();
    if (lastType == VdSt::kTangent || lastType == VdSt::kCurve)
    {
        // Here the direction is kept as it is, because ahead of the last point is already outside
        // the plan.
        const AcGeVector2d offset = unit(m_plan.direction(m_plan.length())) * s;
        auto* record = new GripInfo(GripInfo::kPlanEnd, last, L"Конец трассы");
        record->direction = offset;
        PendingGrip* grip = add(m_plan.last()->endPoint(0) + offset, record);
        grip->hasAlternate = true;
        grip->alternate = m_plan.endPoint();
    }

    // The style's switches; then the grips in their order.
    for (int i = 0; i < pending.length(); ++i)
    {
        GripInfo* record = pending[i].record;
        if (!styleKeeps(*gripStyle, record->kind))
        {
            // Nothing else refers to this record yet, so it must be deleted here or it would be
            // lost.
            delete record;
            continue;
        }
        AcDbGripData* grip = grip_create(to3d(pending[i].point), record);
        if (pending[i].hasAlternate)
        {
            const AcGePoint3d alternate = to3d(pending[i].alternate);
            grip->setAlternateBasePoint(&alternate);
        }
        grips.append(grip);
        // From here on the list owns the record, and subGripStatus releases it when the grips are
        // deleted.
        m_gripRecords.append(record);
    }
    // The style was handed over open. It is closed only now because the loop above still reads its
    // switches.
    gripStyle->close();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                     const int /*bitflags*/)
{
    // Each grip changes a working copy of the PI list. The plan is rebuilt from that list once,
    // after all grips are handled, so several grips moved together take effect together.
    assertWriteEnabled();
    AcArray<PIInfo> records;
    m_plan.getTangentIntersectionPoints(records, 0, 1, 1);
    const int count = records.length();
    const AcGeVector2d delta = to2d(offset);

    // Without a style there is no snapping.
    bool useSnap = false;
    double snap = 0.0;
    if (VdDbAlignmentStyle* moveStyle = style())
    {
        // Snapping cuts off the remainder of the radius. With a snap radius of 50, 237 becomes 200
        // and -237 becomes -200.
        useSnap = moveStyle->useSnapRadius() != 0;
        snap = moveStyle->snapRadius();
        moveStyle->close();
    }

    // A start or end grip on a curve changes a copy of that curve; the copy is committed to
    // the plan only after the rebuild succeeded.
    std::unique_ptr<VdRsEntity> startCurve;
    std::unique_ptr<VdRsEntity> endCurve;

    // The grips whose change was taken into the records; only their dimensions are updated at the
    // end.
    AcArray<GripInfo*> moved;
    for (int k = 0; k < gripAppData.length(); ++k)
    {
        auto* g = static_cast<GripInfo*>(gripAppData[k]);
        // An index outside the current list has no PI to move, so that grip is skipped.
        if (g == nullptr || g->index < 0 || g->index >= count)
            continue;
        // The case works on a copy, which goes back into the list after the switch. A continue
        // inside the switch therefore drops the change to this PI. Later grips in the same call
        // see the PIs as moved by earlier ones.
        PIInfo c = records[g->index];
        switch (g->kind)
        {
        case GripInfo::kVertex:
            c.point += delta;
            break;
        case GripInfo::kCompoundJoint:
            c.point += delta;
            // The rebuild then takes the joint as an ordinary vertex at the new place.
            c.type = VdSt::kPIVertex;
            break;
        case GripInfo::kAlongBackTangent:
        case GripInfo::kAlongAheadTangent:
        {
            // The back grip moves along the line to the previous PI, the ahead grip along the line
            // to the next one.
            const int neighbour = g->kind == GripInfo::kAlongBackTangent ? g->index - 1 : g->index + 1;
            if (neighbour < 0 || neighbour >= count)
                continue;
            // Only the part of the drag along the tangent counts. With the neighbour at (0,0), the
            // PI at (100,0) and a drag of (10,5), the PI goes to (110,0).
            c.point = closestOnLine(records[neighbour].point, c.point, c.point + delta);
            break;
        }
        case GripInfo::kCurveStart:
        case GripInfo::kCurveEnd:
        case GripInfo::kCurveRadius:
        {
            int done = 0;
            if (g->kind == GripInfo::kCurveStart)
            {
                // The start of the curve stays on the line from it to the PI: the dragged point is
                // projected on that line before the curve is fitted.
                const AcGePoint2d p = closestOnLine(c.startPoint, c.point, c.startPoint + delta);
                done = VdMtAlignment::filletVertexByStartPoint(m_plan, c, p);
            }
            else if (g->kind == GripInfo::kCurveEnd)
            {
                // The same for the end of the curve, on the line from the PI to it.
                const AcGePoint2d p = closestOnLine(c.point, c.endPoint, c.endPoint + delta);
                done = VdMtAlignment::filletVertexByEndPoint(m_plan, c, p);
            }
            else
            {
                // The curve is looked up by index and not kept in the record, because rebuilding
                // the plan may replace its elements.
                const VdRsEntityCurve* curve = g->elementIndex >= 0 && g->elementIndex < m_plan.count()
                                                   ? m_plan.at(g->elementIndex)->asCurve()
                                                   : nullptr;
                if (curve == nullptr)
                    return Acad::eNotImplementedYet;
                // The new curve is fitted to the middle of the present one shifted by the full
                // drag, with no projection on a tangent.
                done = VdMtAlignment::filletVertexByPoint(m_plan, c, curveMiddle(*curve) + delta);
            }
            // A failed fit ends the whole move, other grips included, before the plan is rebuilt.
            if (done == 0)
                return Acad::eNotImplementedYet;
            // Rounded towards zero to a multiple of the snap radius; an unset radius (two
            // spirals) and a snap step of 0 are left alone.
            if (useSnap && !isUnset(c.radius) && snap > 0.0)
                c.radius = c.radius - std::fmod(c.radius, snap);
            break;
        }
        case GripInfo::kPlanEnd:
        {
            // The grips of the plan's ends carry index 0 for the start and the last PI's index for
            // the end.
            const bool atStart = g->index == 0;
            const VdRsEntity* element = atStart ? m_plan.first() : m_plan.last();
            const AcGePoint2d end = atStart ? element->startPoint(0) : element->endPoint(0);
            const AcGePoint2d target = end + delta;
            if (element->type() == VdSt::kTangent)
            {
                // Along the ray from the tangent's other end through its moved end.
                const AcGePoint2d from = atStart ? element->endPoint(0) : element->startPoint(0);
                // Only the drag along the tangent counts, and the end cannot pass the fixed other
                // end. From (0,0) to (10,0), a drag of (5,3) gives t = 1.5 and the end (15,0). A
                // drag of (-12,0) gives t = -0.2, and the PI stays where it was.
                const AcGeVector2d d = end - from;
                const double dd = d.dotProduct(d);
                const double t = dd > 0.0 ? (target - from).dotProduct(d) / dd : 0.0;
                if (t > 0.0)
                    c.point = from + d * t;
            }
            else if (const VdRsEntityCurve* curve = element->asCurve())
            {
                // The end moves to the point of the full circle nearest to the target.
                const AcGePoint2d centre = curve->centerPoint();
                // The sign is dropped because the radius is used as a distance here.
                const double radius = std::fabs(curve->radius());
                const AcGeVector2d spoke = unit(target - centre);
                // A target exactly on the centre gives no direction, so this grip is skipped.
                if (spoke.length() == 0.0)
                    continue;
                const AcGePoint2d onCircle = centre + spoke * radius;
                // Centre, turn and the other end are kept; only the dragged end changes. The copy
                // is handed to startCurve or endCurve below, which then owns it.
                auto* copy = static_cast<VdRsEntityCurve*>(curve->clone());
                if (atStart)
                    copy->set(onCircle, centre, curve->endPoint(0), curve->isClockWise());
                else
                    copy->set(curve->startPoint(0), centre, onCircle, curve->isClockWise());
                // The first or last PI record is the end point of the plan itself, so it follows
                // the curve's end.
                c.point = onCircle;
                // A longer or shorter arc also moves the point where its end tangents meet, and
                // that point is the PI next to the plan's end.
                const int neighbour = atStart ? 1 : g->index - 1;
                if (neighbour >= 0 && neighbour < count)
                {
                    // When no such point is defined, the neighbouring PI stays where it was.
                    const AcGePoint2d pi = copy->intersection();
                    if (!isUndefined(pi))
                        records[neighbour].point = pi;
                }
                (atStart ? startCurve : endCurve).reset(copy);
            }
            break;
        }
        default:
            continue;
        }
        records[g->index] = c;
        moved.append(g);
    }

    // On failure neither the curve ends nor the dimensions are touched.
    if (calculatePlan(records) == 0)
        return Acad::eNotImplementedYet;

    // A curve group that the rebuild copies as it was keeps the old end of the curve: the
    // moved end is committed now.
    if (startCurve && m_plan.count() > 0)
        if (VdRsEntityCurve* first = m_plan.first()->asCurve())
        {
            // Needed only if the rebuild did not already put the start in the new place. The
            // rebuilt curve keeps its own centre, end and turn.
            const auto* copy = static_cast<const VdRsEntityCurve*>(startCurve.get());
            if (!first->startPoint(0).isEqualTo(copy->startPoint(0)))
                first->set(copy->startPoint(0), first->centerPoint(), first->endPoint(0), first->isClockWise());
        }
    if (endCurve && m_plan.count() > 0)
        if (VdRsEntityCurve* lastCurve = m_plan.last()->asCurve())
        {
            // The mirror case: start, centre and turn come from the rebuilt curve, only the end
            // from the copy.
            const auto* copy = static_cast<const VdRsEntityCurve*>(endCurve.get());
            if (!lastCurve->endPoint(0).isEqualTo(copy->endPoint(0)))
                lastCurve->set(lastCurve->startPoint(0), lastCurve->centerPoint(), copy->endPoint(0),
                               lastCurve->isClockWise());
        }

    // The dimensions of the moved grips follow the rebuilt plan's records.
    AcArray<PIInfo> rebuilt;
    // The records' indexes still fit only if the rebuilt plan has as many PIs as before. If the
    // count changed, the dimensions are left as they are.
    m_plan.getTangentIntersectionPoints(rebuilt, 0, 1, 1);
    if (rebuilt.length() == count)
        for (int k = 0; k < moved.length(); ++k)
            if (moved[k]->dimData != nullptr)
                updateGripDimension(*moved[k], rebuilt);
    return Acad::eOk;
}

// Changes the dimension made by dim_gripDimensionFunc in place, so that it follows the drag. The
// casts return null for a dimension of another class, and that dimension is then left alone.
void VdDbAlignment::updateGripDimension(GripInfo& record, const AcArray<PIInfo>& records) const
{
    if (record.index < 0 || record.index >= records.length() || record.dimData == nullptr)
        return;
    const PIInfo& r = records[record.index];
    AcDbDimension* dimension = record.dimData->dimension();
    const AcDbDatabase* db = database();
    if (r.isStandard != 0 || !isUnset(r.radius))
    {
        if (record.kind == GripInfo::kCurveRadius)
        {
            auto* radial = AcDbRadialDimension::cast(dimension);
            // Searched again in the present plan, because its elements may have changed since the
            // dimension was made.
            const VdRsEntityCurve* curve = firstCurve(m_plan, r.startIndex, r.endIndex);
            if (radial != nullptr && curve != nullptr)
            {
                radial->setCenter(to3d(curve->centerPoint()));
                radial->setChordPoint(to3d(curveMiddle(*curve)));
                radial->setDimensionText(dimensionText(L"R%s", std::fabs(r.radius), db));
                record.dimData->setDimInvisible(false);
                record.dimData->setDimEditable(true);
            }
        }
        else if ((record.kind == GripInfo::kCurveStart || record.kind == GripInfo::kCurveEnd) && r.isStandard != 0 &&
                 !isUnset(r.spiralInLength) && !isUnset(r.spiralOutLength))
        {
            // A start or end grip shows the length of its spiral as a radial dimension. It is
            // updated only when both spiral lengths are set and the end normals still meet.
            auto* radial = AcDbRadialDimension::cast(dimension);
            const bool atStart = record.kind == GripInfo::kCurveStart;
            const VdRsEntitySpiral* spiral = spiralAt(m_plan, atStart ? r.startIndex : r.endIndex);
            AcGePoint2d centre;
            if (radial != nullptr && spiral != nullptr && spiralCentre(*spiral, centre))
            {
                radial->setCenter(to3d(centre));
                radial->setChordPoint(to3d(atStart ? spiral->startPoint(0) : spiral->endPoint(0)));
                radial->setDimensionText(dimensionText(L"L%s", spiral->baseLength(), db));
                record.dimData->setDimInvisible(false);
                record.dimData->setDimEditable(true);
            }
        }
    }
    if (record.kind == GripInfo::kAlongBackTangent || record.kind == GripInfo::kAlongAheadTangent)
    {
        auto* aligned = AcDbAlignedDimension::cast(dimension);
        const int neighbour = record.kind == GripInfo::kAlongBackTangent ? record.index - 1 : record.index + 1;
        if (aligned == nullptr || neighbour < 0 || neighbour >= records.length())
            return;
        // The first point stays where the PI was when the dimension was made, so the distance
        // between the two points is how far the PI has moved.
        aligned->setXLine2Point(to3d(r.point));
        const AcGePoint2d first = to2d(aligned->xLine1Point());
        const double distance = first.distanceTo(r.point);
        // "-" when the PI moved back towards its neighbour.
        const AcGeVector2d towardsNeighbour = unit(records[neighbour].point - first);
        const AcGeVector2d towardsPoint = unit(r.point - first);
        // Both directions start from the old position, so a PI dragged past its neighbour still
        // counts as moved back. From (100,0) to (80,0) with the neighbour at (0,0), both are
        // (-1,0) and the text is 20 with a minus sign. Without a move there is no direction and no
        // sign.
        const bool back = distance > 0.0 && towardsNeighbour.isEqualTo(towardsPoint);
        aligned->setDimensionText(dimensionText(back ? L"-%s" : L"%s", distance, db));
    }
}

// ---------------------------------------------------------------------------------------------
// Dynamic dimensions
// ---------------------------------------------------------------------------------------------

void VdDbAlignment::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                          AcDbDimDataPtrArray& dimData)
{
    auto* record = grip != nullptr ? static_cast<GripInfo*>(grip->appData()) : nullptr;
    // Label grips have no dimensions.
    if (record == nullptr || record->kind == GripInfo::kLabelAnchor || record->kind == GripInfo::kLabelText)
        return;
    record->dimScale = dimScale;

    // The pointer object opens the alignment for reading and closes it on each way out of this
    // function.
    AcDbObjectPointer<VdDbAlignment> alignment(entityId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return;
    VdDbAlignmentStyle* dimStyle = alignment->style();
    if (dimStyle == nullptr)
        return;
    // This one switch governs the dimensions of the tangent-move grips as well as those of radii
    // and spirals.
    const bool show = dimStyle->showDimRadius() != 0;
    dimStyle->close();
    const int kind = record->kind;
    if (!show || (kind != GripInfo::kCurveStart && kind != GripInfo::kCurveRadius && kind != GripInfo::kCurveEnd &&
                  kind != GripInfo::kAlongBackTangent && kind != GripInfo::kAlongAheadTangent))
        return;

    AcArray<PIInfo> records;
    alignment->plan().getTangentIntersectionPoints(records, 0, 1, 1);
    if (record->index < 0 || record->index >= records.length())
        return;
    const PIInfo& r = records[record->index];
    const VdRsAlignmentPlan& plan = alignment->plan();
    const AcDbDatabase* db = alignment->database();

    AcDbDimData* made = nullptr;
    // The record travels as application data of the dimension, which is how dim_setDimValueFunc
    // learns which grip a typed value belongs to.
    const auto hand = [&](AcDbDimension* dimension, bool hideIfZero) {
        made = new AcDbDimData(dimension, entityId, 0, record, dim_setDimValueFunc);
        made->setDimFocal(true);
        made->setDimEditable(true);
        made->setDimHideIfValueIsZero(hideIfZero);
    };

    if (r.isStandard != 0 && (kind == GripInfo::kCurveStart || kind == GripInfo::kCurveEnd))
    {
        if (isUnset(r.spiralInLength) || r.spiralOutLength == 0.0)
            return;
        const bool atStart = kind == GripInfo::kCurveStart;
        const VdRsEntitySpiral* spiral = spiralAt(plan, atStart ? r.startIndex : r.endIndex);
        AcGePoint2d centre;
        // Checked before the dimension is created, so this return leaves nothing to clean up.
        if (spiral == nullptr || !spiralCentre(*spiral, centre))
            return;
        auto* radial = new AcDbRadialDimension;
        prepareDimension(radial, db);
        radial->setCenter(to3d(centre));
        radial->setChordPoint(to3d(atStart ? spiral->startPoint(0) : spiral->endPoint(0)));
        radial->setDimensionText(dimensionText(L"L%s", spiral->baseLength(), db));
        hand(radial, false);
    }
    else if (r.isStandard == 0 && isUnset(r.radius) && kind != GripInfo::kAlongBackTangent &&
             kind != GripInfo::kAlongAheadTangent)
    {
        // Without a standard curve and without a radius there is no value to show; only the
        // tangent-move grips go on.
        return;
    }
    else if (kind == GripInfo::kCurveRadius)
    {
        const VdRsEntityCurve* curve = firstCurve(plan, r.startIndex, r.endIndex);
        if (curve == nullptr)
            return;
        auto* radial = new AcDbRadialDimension;
        prepareDimension(radial, db);
        radial->setCenter(to3d(curve->centerPoint()));
        // The grip itself sits on the middle of the curve, so its position serves as the chord
        // point.
        radial->setChordPoint(grip->gripPoint());
        radial->setDimensionText(dimensionText(L"R%s", std::fabs(r.radius), db));
        hand(radial, true);
    }
    else if (kind == GripInfo::kAlongBackTangent || kind == GripInfo::kAlongAheadTangent)
    {
        const bool back = kind == GripInfo::kAlongBackTangent;
        // Runs along the tangent towards the PI, from the start point for the back grip and from
        // the end point for the ahead grip. The two run against each other, which is why the turn
        // below flips between them.
        AcGeVector2d d = r.point - (back ? r.startPoint : r.endPoint);
        // Turned to the outside of the bend: +90 degrees for a right-hand PI's back tangent.
        const bool counterClockwise = back ? r.isLeft == 0 : r.isLeft != 0;
        // A back tangent along (1,0) at a right-hand PI gives (0,1), the left side, which is
        // outside a bend to the right.
        d = counterClockwise ? d.perpVector() : -d.perpVector();
        d = unit(d) * pixels25();
        auto* aligned = new AcDbAlignedDimension;
        prepareDimension(aligned, db);
        // Both points start on the PI, so the dimension begins at length 0; updateGripDimension
        // moves the second point as the PI moves.
        aligned->setXLine1Point(to3d(r.point));
        aligned->setXLine2Point(to3d(r.point));
        aligned->setDimLinePoint(to3d(r.point + d));
        hand(aligned, false);
    }
    // Reached without a dimension by the start and end grips of a non-standard PI that has a
    // radius.
    if (made == nullptr)
        return;
    // The same object goes to the caller and to the record. The record's list deletes it later,
    // while dimData always points at the newest one, the one that follows the drag.
    dimData.append(made);
    record->dimensions.append(made);
    record->dimData = made;
}

AcGeVector3d VdDbAlignment::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                                const AcGeVector3d& offset)
{
    // Applies a value typed into a dimension. The result is the given offset when nothing was
    // applied or a radius or spiral length was changed, the PI's own displacement for a move along
    // a tangent, and zero when the rebuild failed.
    VdDbAlignment* alignment = VdDbAlignment::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const GripInfo*>(dimData->appData()) : nullptr;
    if (alignment == nullptr || record == nullptr)
        return offset;
    alignment->assertWriteEnabled();
    // A value of 0 within tolerance changes nothing.
    if (isEqual(newValue, 0.0, AcGeContext::gTol))
        return offset;
    AcArray<PIInfo> records;
    alignment->m_plan.getTangentIntersectionPoints(records, 0, 1, 1);
    if (record->index < 0 || record->index >= records.length())
        return offset;
    // A reference into the local list, so the changes below reach calculatePlan without being
    // copied back.
    PIInfo& r = records[record->index];

    if (record->kind == GripInfo::kAlongBackTangent || record->kind == GripInfo::kAlongAheadTangent)
    {
        const AcGePoint2d from = record->kind == GripInfo::kAlongBackTangent ? r.startPoint : r.endPoint;
        // A positive value moves the PI away from the curve's start or end, a negative one towards
        // it. From (0,0) with the PI at (100,0), a value of 10 gives (110,0).
        const AcGeVector2d displacement = unit(r.point - from) * newValue;
        r.point += displacement;
        if (alignment->calculatePlan(records) == 0)
            return AcGeVector3d(0.0, 0.0, 0.0);
        return AcGeVector3d(displacement.x, displacement.y, 0.0);
    }
    // There is no curve or spiral here whose size could be changed.
    if (r.isStandard == 0 && isUnset(r.radius))
        return offset;
    // Only a value that is already set is replaced, so typing a length does not add a spiral to a
    // curve that has none.
    if (record->kind == GripInfo::kCurveStart && !isUnset(r.spiralInLength))
        r.spiralInLength = newValue;
    else if (record->kind == GripInfo::kCurveEnd && !isUnset(r.spiralOutLength))
        r.spiralOutLength = newValue;
    else if ((record->kind == GripInfo::kCurveRadius || record->kind == 5) && !isUnset(r.radius))
        r.radius = newValue;
    if (alignment->calculatePlan(records) == 0)
        return AcGeVector3d(0.0, 0.0, 0.0);
    return offset;
}

// ---------------------------------------------------------------------------------------------
// Label grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbAlignment::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                              AcDbGripDataPtrArray& grips,
                                                              const double /*curViewUnitSize*/,
                                                              const int /*gripSize*/,
                                                              const AcGeVector3d& /*curViewDir*/,
                                                              const int /*bitflags*/) const
{
    assertReadEnabled();
    if (!isGripProjectValid())
        return Acad::eNotImplementedYet;
    // A label's marker is minus its index less one: -1 is label 0 and -3 is label 2. Positive
    // markers belong to no label.
    const Adesk::GsMarker index = subPath.subentId().index();
    if (index == INT_MIN || index >= 1)
        return Acad::eNotImplementedYet;
    // Widened before the sign is removed. Marker 0 passes the test above but gives k = -1 and is
    // refused here.
    const long long k = std::llabs(static_cast<long long>(index)) - 1;
    if (k < 0 || k >= m_labelSet.labelCount())
        return Acad::eNotImplementedYet;
    m_labelSet.assertReadEnabled();
    const VdRsAlignmentLabel* label = m_labelSet.labelAt(static_cast<int>(k));

    // The positions are collected first and the records created after the switch, so a return for
    // an undefined anchor leaves no record behind.
    AcArray<std::pair<int, AcGePoint2d>> made;
    switch (label->type())
    {
    case VdAg::kStyleLabelPI:
        // A PI label has no anchor grip. Until its text has been dragged away it offers no grips,
        // and the call still succeeds.
        if (!isUndefined(label->draggedPosition()))
            made.append({GripInfo::kLabelText, label->draggedPosition()});
        break;
    case VdAg::kStyleLabelSO:
    {
        // A fixed label stores drawing coordinates; otherwise its position is station and offset,
        // and the plan turns it into a point.
        const AcGePoint2d anchor = label->isFixedXY() != 0 ? label->position() : m_plan.pointLocation(label->position());
        if (isUndefined(anchor))
            return Acad::eNotImplementedYet;
        made.append({GripInfo::kLabelAnchor, anchor});
        const AcGePoint2d dragged = label->draggedPosition();
        // Text lying exactly on the anchor would hide one grip under the other, so its grip is
        // drawn 2 units to the right. The label's stored position does not change.
        if (!isUndefined(dragged))
            made.append({GripInfo::kLabelText, dragged.isEqualTo(anchor) ? anchor + AcGeVector2d(2.0, 0.0) : dragged});
        break;
    }
    case VdAg::kStyleLabelPointOn:
    {
        // Offset 0 keeps the anchor on the alignment itself.
        const AcGePoint2d anchor = m_plan.pointLocation(label->station(), 0.0);
        if (isUndefined(anchor))
            return Acad::eNotImplementedYet;
        made.append({GripInfo::kLabelAnchor, anchor});
        break;
    }
    default:
    {
        // The other label types are tied to a plan element by its number and to a place on it by a
        // parameter.
        const VdRsEntity* element = m_plan.atNumber(static_cast<int>(label->entityNumber()));
        if (element == nullptr)
            return Acad::eNotImplementedYet;
        made.append({GripInfo::kLabelAnchor, element->pointAtParam(label->entityParam())});
        break;
    }
    }
    for (int i = 0; i < made.length(); ++i)
    {
        // The label index serves the move, the path the release of the record.
        auto* record = new GripInfo(made[i].first, static_cast<int>(k), subPath);
        grips.append(grip_create(to3d(made[i].second), record));
        m_subentGripRecords.append(record);
    }
    return Acad::eOk;
}

// Grips of different labels are told apart by their label index, so every label whose grip
// was moved moves; a second grip of the same kind and label in one call is skipped.
Acad::ErrorStatus VdDbAlignment::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                                const AcDbVoidPtrArray& appData,
                                                                const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    for (int i = 0; i < subPaths.length(); ++i)
        gsMarkerAppend(static_cast<long>(subPaths[i].subentId().index()));
    const AcGeVector2d delta = to2d(offset);
    std::set<std::pair<int, int>> handled;
    for (int i = 0; i < appData.length(); ++i)
    {
        const auto* record = static_cast<const GripInfo*>(appData[i]);
        // The insertion fails for a kind and label already handled, so the offset is not applied
        // to them twice.
        if (record == nullptr || !handled.insert({record->kind, record->labelIndex}).second)
            continue;
        if (record->labelIndex < 0 || record->labelIndex >= m_labelSet.labelCount())
            continue;
        VdRsAlignmentLabel* label = m_labelSet.labelAt(record->labelIndex);
        if (record->kind == GripInfo::kLabelText)
        {
            // Text moves freely by the whole offset, whatever the label's type.
            label->setDraggedPosition(label->draggedPosition() + delta);
            continue;
        }
        if (record->kind != GripInfo::kLabelAnchor)
            continue;
        switch (label->type())
        {
        case VdAg::kStyleLabelSO:
            if (label->isFixedXY() != 0)
                label->setPosition(label->position() + delta);
            else
            {
                // The anchor is turned into a drawing point, moved, and measured back into station
                // and offset. If either step gives an undefined point, the label stays where it
                // was.
                const AcGePoint2d anchor = m_plan.pointLocation(label->position());
                if (isUndefined(anchor))
                    break;
                const AcGePoint2d measured = m_plan.stationOffset(anchor + delta);
                if (!isUndefined(measured))
                    label->setPosition(measured);
            }
            break;
        case VdAg::kStyleLabelPointOn:
        {
            const AcGePoint2d anchor = m_plan.pointLocation(label->station(), 0.0);
            if (isUndefined(anchor))
                break;
            const AcGePoint2d measured = m_plan.stationOffset(anchor + delta);
            // Only the station is kept. The offset measured is dropped, so the label slides along
            // the alignment and stays on it.
            if (!isUndefined(measured))
                label->setStation(measured.x);
            break;
        }
        default:
        {
            const VdRsEntity* element = m_plan.atNumber(static_cast<int>(label->entityNumber()));
            if (element == nullptr)
                break;
            // The anchor is moved and turned back into a parameter of the same element, so a drag
            // does not carry the label over to the next element. A result of kUnset leaves the
            // label in place.
            const double param = element->paramAtPoint(element->pointAtParam(label->entityParam()) + delta);
            if (!isUnset(param))
                label->setEntityParam(param);
            break;
        }
        }
    }
    // Skipped grips are not reported: the call succeeds even if no label moved.
    return Acad::eOk;
}
