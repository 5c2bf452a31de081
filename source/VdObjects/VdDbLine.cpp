/*
 * Implements a straight line element that is kept as two world points and answers curve queries
 * through a temporary AcDbLine built from those points on each call. Lines that the host produces
 * by offsetting or splitting are turned back into elements of this class before the caller gets
 * them. The lock type decides which point stays fixed when length or azimuth is set, and from
 * which end the azimuth is measured. Grips carry small records owned by the element; a record's
 * index ties a grip to an end or to the middle, and its list leads from a drag to the dynamic
 * dimensions that must follow. DWG and DXF reading collect values in locals first, so a failed
 * read leaves the element's own fields as they were.
 */
#include "VdDbLine.h"

#include "VdDb3dPolyline.h"
#include "VdGiWorldDraw.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "mfc/CString.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Registers the class with ObjectARX as a child of VdDbCurve. VDDBLINE is the DXF name under which
// drawings refer to the class, so changing it would cut saved elements off from this code.
ACRX_DXF_DEFINE_MEMBERS(VdDbLine, VdDbCurve, 29, 6, 3071, VDDBLINE, VdObjects | Базовый примитив - Тангенс)

namespace vdDbLine
{
constexpr double kPi = std::numbers::pi;
// The dynamic dimension of a hovered grip is drawn in this colour index.
constexpr Adesk::UInt16 kHoverDimensionColor = 8;

// The host line through the two points that answers the curve protocol.
AcDbLine hostLine(const AcGePoint3d& start, const AcGePoint3d& end)
{
    // Returned as a prvalue, so the caller's line is constructed in place and no host entity is
    // copied. The line belongs to no database and carries none of the element's layer, colour or
    // other properties; whatever is made from it has to get them separately, as toLineElements
    // does.
    return AcDbLine(start, end);
}

// Can be null when the host has no current drawing, so the callers test the result before taking
// defaults, precision or a linetype from it.
AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}
} // namespace vdDbLine

// --- GripAppData ---

VdDbLine::GripAppData::~GripAppData()
{
    // Frees the array only. The AcDbDimData objects it points to are not deleted here, because the
    // array holds plain pointers. The child records made by newDimensionAppData do belong to this
    // record and go with it.
    delete m_pDimData;
    for (GripAppData* record : m_dimensionAppData)
        delete record;
}

// Remembers the dimension last made for this grip, so that subMoveGripPointsAt can hand it to
// updateDimensions during a drag. The array is created on first use.
void VdDbLine::GripAppData::listDimData(AcDbDimData* dimData)
{
    if (m_pDimData == nullptr)
        m_pDimData = new AcDbDimDataPtrArray;
    // Emptying first keeps just the newest dimension: hovering and then clicking a grip makes two
    // in turn, and the earlier one must not be updated any more. removeAll drops the pointer
    // without deleting the object.
    m_pDimData->removeAll();
    m_pDimData->append(dimData);
}

// Makes the record that travels with a dynamic dimension. It copies the grip's index, from which
// updateDimensions and setDimValueCbackFunc tell which point the dimension belongs to. The parent
// record stays the owner, so callers must not delete the result.
VdDbLine::GripAppData* VdDbLine::GripAppData::newDimensionAppData()
{
    // The vector holds pointers, so a record handed out earlier keeps its address when the vector
    // grows.
    m_dimensionAppData.push_back(new GripAppData(m_index));
    return m_dimensionAppData.back();
}

// --- Construction and fields ---

VdDbLine::VdDbLine() = default;

VdDbLine::VdDbLine(const AcGePoint3d& start, const AcGePoint3d& end)
{
    set(start, end);
}

VdDbLine::~VdDbLine()
{
    // Frees the records still held if the element goes away before subGripStatus has been told to
    // drop its grips.
    for (GripAppData* record : m_gripAppData)
        delete record;
}

// Starts the element afresh: besides the two points it resets the arrow to shown, the lock to the
// start point and the number to -1. Use setStartPoint and setEndPoint to move the points while
// keeping those settings.
Acad::ErrorStatus VdDbLine::set(const AcGePoint3d& start, const AcGePoint3d& end)
{
    assertWriteEnabled();
    m_start = start;
    m_end = end;
    m_arrowVisibility = 1;
    m_blockType = kBlockStartPoint;
    m_number = -1;
    return Acad::eOk;
}

AcGePoint3d VdDbLine::startPoint() const
{
    assertReadEnabled();
    return m_start;
}

AcGePoint3d VdDbLine::endPoint() const
{
    assertReadEnabled();
    return m_end;
}

// Moves this one point and pays no heed to the lock; the lock matters to setLength, setAzimuth and
// getAzimuth. Those methods rely on this setter for their own writes.
Acad::ErrorStatus VdDbLine::setStartPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_start = point;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::setEndPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_end = point;
    return Acad::eOk;
}

// Takes over one segment of a polyline, counted from 0. Both points are fetched before either is
// stored, so a refused index or a failed fetch leaves the element unchanged. Lock, arrow and
// number are kept.
Acad::ErrorStatus VdDbLine::setLine(VdDb3dPolyline* polyline, int index)
{
    if (polyline == nullptr || VdDb3dPolyline::cast(polyline) == nullptr)
        return Acad::eNotApplicable;
    const int count = polyline->numVerts();
    // A closed polyline has one more segment, from the last vertex back to the first. With 4
    // vertices the last index is 3 when closed and 2 when open; an open polyline of one vertex
    // gives -1, so no index passes.
    const int last = polyline->isClosed() ? count - 1 : count - 2;
    if (index < 0 || index > last)
        return Acad::eInvalidIndex;
    AcGePoint3d start;
    AcGePoint3d end;
    // The remainder wraps the closing segment: with 4 vertices, index 3 runs from vertex 3 to
    // vertex (3 + 1) % 4 = 0.
    if (polyline->getPointAt(index, start) != Acad::eOk || polyline->getPointAt((index + 1) % count, end) != Acad::eOk)
        return Acad::eInvalidIndex;
    setStartPoint(start);
    setEndPoint(end);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::setLine(AcDbLine* line)
{
    if (line == nullptr || AcDbLine::cast(line) == nullptr)
        return Acad::eNotApplicable;
    setStartPoint(line->startPoint());
    setEndPoint(line->endPoint());
    return Acad::eOk;
}

// Accepts a host line, another element of this class or a 3D polyline, and copies just the two
// points. A null curve fails each cast and ends as eNotApplicable, like any other kind of curve.
Acad::ErrorStatus VdDbLine::setEntity(AcDbCurve* curve)
{
    AcGePoint3d start;
    AcGePoint3d end;
    if (const AcDbLine* line = AcDbLine::cast(curve))
    {
        start = line->startPoint();
        end = line->endPoint();
    }
    else if (const VdDbLine* element = VdDbLine::cast(curve))
    {
        start = element->startPoint();
        end = element->endPoint();
    }
    else if (const VdDb3dPolyline* polyline = VdDb3dPolyline::cast(curve))
    {
        // Only the first segment of the polyline is used; setLine with an index reaches the
        // others. The vertex count is tested first, since a segment needs two vertices.
        if (polyline->numVerts() < 2 || polyline->getPointAt(0, start) != Acad::eOk ||
            polyline->getPointAt(1, end) != Acad::eOk)
            return Acad::eNotApplicable;
    }
    else
        return Acad::eNotApplicable;
    setStartPoint(start);
    setEndPoint(end);
    return Acad::eOk;
}

int VdDbLine::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdDbLine::setNumber(int number)
{
    assertWriteEnabled();
    m_number = number;
}

int VdDbLine::arrowVisibility() const
{
    assertReadEnabled();
    return m_arrowVisibility;
}

Acad::ErrorStatus VdDbLine::setArrowVisibility(int visible)
{
    assertWriteEnabled();
    m_arrowVisibility = visible;
    return Acad::eOk;
}

VdDbLine::BlockType VdDbLine::blockType() const
{
    assertReadEnabled();
    return m_blockType;
}

Acad::ErrorStatus VdDbLine::setBlockType(BlockType type)
{
    // The lock type is filed as one byte: a value it cannot hold would come back changed.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 255)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_blockType = type;
    return Acad::eOk;
}

// --- Length and azimuth ---

double VdDbLine::getLength() const
{
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

// Stretches or shrinks the line along its present direction, in space, about the locked point. A
// lock value other than the three handled ones changes nothing and still returns eOk.
Acad::ErrorStatus VdDbLine::setLength(double length)
{
    assertWriteEnabled();
    // The direction is taken before any point moves, because the setters below overwrite the
    // points it is derived from.
    const AcGeVector3d u = (m_end - m_start).normal();
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
    {
        // The middle must be fixed before the first setter runs. From (0,0,0) to (10,0,0) with
        // length 4, the middle is (5,0,0), so the end becomes (7,0,0) and the start (3,0,0).
        const AcGePoint3d middle = m_start + (m_end - m_start) * 0.5;
        setEndPoint(middle + u * (length / 2.0));
        setStartPoint(middle - u * (length / 2.0));
        break;
    }
    case kBlockStartPoint:
        setEndPoint(m_start + u * length);
        break;
    case kBlockEndPoint:
        setStartPoint(m_end - u * length);
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// Gives the plan direction in degrees, clockwise from north (the +Y axis); z plays no part. The
// line is looked at from its locked end, so with the end point locked the result is 180 degrees
// away from that of the same line locked at its start.
double VdDbLine::getAzimuth() const
{
    assertReadEnabled();
    AcGeVector3d direction;
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
    case kBlockStartPoint:
        direction = m_end - m_start;
        break;
    case kBlockEndPoint:
        direction = m_start - m_end;
        break;
    default:
        return 0.0;
    }
    const double planLength = std::hypot(direction.x, direction.y);
    // A line of no plan length has no direction: its azimuth is 0.
    if (planLength <= AcGeContext::gTol.equalPoint())
        return 0.0;
    // Rounding can push the quotient a hair beyond 1 or -1, for which acos would give NaN; the
    // clamp prevents that.
    const double cosine = std::clamp(direction.y / planLength, -1.0, 1.0);
    double azimuth = std::acos(cosine);
    // The arc cosine gives the angle from north but cannot tell east from west. The ordinary plan
    // angle, brought into 0 to 2 pi, supplies the missing side.
    double planAngle = std::atan2(direction.y, direction.x);
    if (planAngle < 0.0)
        planAngle += 2.0 * vdDbLine::kPi;
    // Plan angles between 90 and 270 degrees point west, where the clockwise angle is the full
    // turn less the arc cosine. Direction (-1, 0) has arc cosine 90 and plan angle 180, which
    // gives 360 - 90 = 270; direction (1, 0) stays at 90.
    if (planAngle > vdDbLine::kPi / 2.0 && planAngle < 3.0 * vdDbLine::kPi / 2.0)
        azimuth = 2.0 * vdDbLine::kPi - azimuth;
    return azimuth * 180.0 / vdDbLine::kPi;
}

// Counterpart of getAzimuth: lays the line in the given direction from north about the locked
// point, and each moved point keeps its own z. As in setLength, an unhandled lock value leaves the
// points alone.
Acad::ErrorStatus VdDbLine::setAzimuth(double degrees)
{
    assertWriteEnabled();
    // Azimuths grow clockwise while rotateBy about +Z turns counterclockwise, hence the minus. For
    // 90 degrees the vector (0, d) turns by -90 degrees to (d, 0), which is east.
    const double turn = -degrees * vdDbLine::kPi / 180.0;
    const double length = m_start.distanceTo(m_end);
    // The point at `distance` north of `centre`, turned about it; z is kept from `keepZ`.
    auto turned = [turn](const AcGePoint3d& centre, double distance, double keepZ)
    {
        AcGeVector3d north(0.0, distance, 0.0);
        north.rotateBy(turn, AcGeVector3d::kZAxis);
        return AcGePoint3d(centre.x + north.x, centre.y + north.y, keepZ);
    };
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
    {
        const AcGePoint3d middle((m_start.x + m_end.x) / 2.0, (m_start.y + m_end.y) / 2.0, 0.0);
        // Both heights are saved before the setters start writing the points.
        const double startZ = m_start.z;
        const double endZ = m_end.z;
        setEndPoint(turned(middle, length / 2.0, endZ));
        // The negative distance puts the start on the opposite side of the middle, so the
        // direction from start to end has the wanted azimuth.
        setStartPoint(turned(middle, -length / 2.0, startZ));
        break;
    }
    case kBlockStartPoint:
        setEndPoint(turned(m_start, length, m_end.z));
        break;
    case kBlockEndPoint:
        // With the end locked the start is placed at the azimuth as seen from the end, the same
        // way round as getAzimuth measures it.
        setStartPoint(turned(m_end, length, m_start.z));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// --- Drawing, listing, models ---

Adesk::Boolean VdDbLine::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // For a regeneration type outside this range nothing is drawn, and kFalse is returned.
    const AcGiRegenType type = worldDraw->regenType();
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    const AcGePoint3d segment[2] = {m_start, m_end};
    worldDraw->geometry().polyline(2, segment, nullptr, -1);
    // Coinciding points leave no direction to draw an arrow along, so this test has to come before
    // the unit vector is taken.
    if (m_start.isEqualTo(m_end) || m_arrowVisibility == 0)
        return Adesk::kTrue;

    // The direction arrow: tip at 0.5 L + 0.0425 L from the start, 0.085 L long, 0.012 L wide
    // on each side.
    const double length = m_start.distanceTo(m_end);
    const AcGeVector3d u = (m_end - m_start).normal();
    AcGePoint3d tip;
    if (getPointAtDist(0.5 * length + 0.0425 * length, tip) != Acad::eOk)
        return Adesk::kTrue;
    // The arrow sits centred on the middle of the line: for a length of 100 the tip is at 54.25
    // and the base at 45.75 from the start, with the base corners 1.2 to either side.
    const AcGePoint3d base = tip - u * (0.085 * length);
    AcGeVector3d side = u;
    side.rotateBy(vdDbLine::kPi / 2.0, AcGeVector3d::kZAxis);
    side *= 0.012 * length;
    // The tip is repeated as the fourth point to close the triangle's outline.
    const AcGePoint3d arrow[4] = {tip, base + side, base - side, tip};
    worldDraw->geometry().polyline(4, arrow, nullptr, -1);
    return Adesk::kTrue;
}

void VdDbLine::subList() const
{
    assertReadEnabled();
    VdDbCurve::subList();
    AcDbDatabase* db = vdDbLine::workingDatabase();
    const int decimals = db != nullptr ? db->luprec() : 4;
    CString number;
    // Builds the number format from the drawing's linear precision: the doubled percent sign comes
    // out as one, so 4 decimals give "%.4f". withNumbers then puts this in place of each %s in a
    // label, which is why those labels must be passed numbers and not strings.
    number.Format(L"%%.%df", decimals);
    auto withNumbers = [&number](const wchar_t* label)
    {
        CString text(label);
        text.Replace(L"%s", number);
        return text;
    };
    acutPrintf(withNumbers(L"\n\tНачальная точка:\t\t %s,\t%s,\t%s"), m_start.x, m_start.y, m_start.z);
    acutPrintf(withNumbers(L"\n\tКонечная точка: \t\t %s,\t%s,\t%s"), m_end.x, m_end.y, m_end.z);
    acutPrintf(withNumbers(L"\n\tДлина:          \t\t %s"), getLength());
    acutPrintf(withNumbers(L"\n\tАзимут:         \t\t %s"), getAzimuth());
    acutPrintf(L"\n Показывать направления отрезка     %s", m_arrowVisibility != 0 ? L" ДА" : L" НЕТ");
    acutPrintf(L"\n\n        БЛОКИРОВКА :");
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
        acutPrintf(L"\n Средняя точка ");
        break;
    case kBlockStartPoint:
        acutPrintf(L"\n Начальная точка ");
        break;
    case kBlockEndPoint:
        acutPrintf(L"\n Конечная точка ");
        break;
    default:
        break;
    }
}

// Gives the plan view of the line as a new two-vertex polyline at elevation 0. The array is
// emptied first without deleting what it pointed to, so the caller must have dealt with earlier
// contents. The new polyline is in no database and is left to the caller.
bool VdDbLine::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    entities.removeAll();
    auto* polyline = new AcDbPolyline;
    polyline->setPropertiesFrom(this);
    // Has to follow setPropertiesFrom, which brings over the element's own linetype and would
    // otherwise replace the continuous one.
    if (AcDbDatabase* db = vdDbLine::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    polyline->addVertexAt(0, AcGePoint2d(m_start.x, m_start.y));
    polyline->addVertexAt(1, AcGePoint2d(m_end.x, m_end.y));
    polyline->setElevation(0.0);
    entities.append(polyline);
    return true;
}

// Same contract as model2d, but the result is a 3D polyline that keeps the z of both points.
bool VdDbLine::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    entities.removeAll();
    AcGePoint3dArray points;
    points.append(m_start);
    points.append(m_end);
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false);
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbLine::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}

// Explodes by drawing: a copy of the element draws itself into a recorder, and the entities
// recorded from that go to the caller. What subWorldDraw puts out, the direction arrow included,
// therefore determines the pieces.
Acad::ErrorStatus VdDbLine::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eOk;
    {
        // The inner block ends the recorder's life before the copy that was drawn into it is
        // deleted.
        VdGiWorldDraw recorder(const_cast<VdDbLine*>(this));
        copy->worldDraw(&recorder);
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

// The base class makes the new object and this method adds the element's own fields, so a new
// field has to be added here too. The grip records are not copied: each element deletes its own,
// and shared pointers would be deleted twice.
AcRxObject* VdDbLine::clone() const
{
    assertReadEnabled();
    VdDbLine* copy = VdDbLine::cast(VdDbCurve::clone());
    if (copy != nullptr)
    {
        copy->m_start = m_start;
        copy->m_end = m_end;
        copy->m_arrowVisibility = m_arrowVisibility;
        copy->m_blockType = m_blockType;
        copy->m_number = m_number;
    }
    return copy;
}

// --- Filing ---

Acad::ErrorStatus VdDbLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The order and widths of these writes are the file format; dwgInFields reads them back in the
    // same sequence. Any change here needs a new version number and a matching reader.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBoolean(m_arrowVisibility != 0);
    // One byte is enough because setBlockType refuses values outside 0 to 255.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_blockType & 0xFF));
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbLine::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Version 1 is the only one there has been.
    if (version != kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Boolean arrow = true;
    Adesk::UInt8 blockType = 0;
    AcGePoint3d start;
    AcGePoint3d end;
    Adesk::Int32 number = -1;
    filer->readBoolean(&arrow);
    filer->readUInt8(&blockType);
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    filer->readInt32(&number);
    // The five reads are not tested singly; the filer's status is checked once after them, and the
    // fields are assigned only if it is good.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_arrowVisibility = arrow ? 1 : 0;
    m_blockType = static_cast<BlockType>(blockType);
    m_start = start;
    m_end = end;
    m_number = number;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The subclass marker must come first, since dxfInFields looks for it, and the version must
    // follow directly. The groups after these are told apart by their codes: 10 and 11 for the
    // points, 71 for the arrow, 72 for the lock, 90 for the number.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbLine");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writePoint3d(AcDb::kDxfXCoord, m_start);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_end);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(m_arrowVisibility != 0 ? 1 : 0));
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), static_cast<Adesk::Int16>(m_blockType));
    filer->writeInt32(static_cast<AcDb::DxfCode>(90), m_number);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbLine::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbLine"))
        return filer->filerStatus();
    resbuf item;
    // The version is required as the first item after the marker. Anything else is pushed back and
    // reported as an error.
    es = filer->readItem(&item);
    if (es != Acad::eOk || item.restype != AcDb::kDxfInt16)
    {
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    if (item.resval.rint > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    // The locals begin with the present values, so a group that is absent from the file leaves its
    // field as it was.
    AcGePoint3d start = m_start;
    AcGePoint3d end = m_end;
    int arrow = m_arrowVisibility;
    int blockType = m_blockType;
    int number = m_number;
    // Takes the groups in whatever order they come, until an unfamiliar code or the end of the
    // data.
    for (bool reading = true; reading && filer->readItem(&item) == Acad::eOk;)
    {
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfXCoord:
            start.set(v[0], v[1], v[2]);
            break;
        case 11:
            end.set(v[0], v[1], v[2]);
            break;
        case 71:
            arrow = item.resval.rint != 0 ? 1 : 0;
            break;
        case 72:
            blockType = item.resval.rint;
            break;
        case 90:
            number = static_cast<int>(item.resval.rlong);
            break;
        default:
            // The unfamiliar group is not this class's data; it is pushed back so that the next
            // reader finds it.
            filer->pushBackItem();
            reading = false;
            break;
        }
    }
    // Applies the same range as setBlockType, and does so before any field is assigned, so a bad
    // lock value rejects the whole record.
    if (blockType < 0 || blockType > 255)
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: lock type %d out of range", blockType);
    m_start = start;
    m_end = end;
    m_arrowVisibility = arrow;
    m_blockType = static_cast<BlockType>(blockType);
    m_number = number;
    return Acad::eOk;
}

// --- Planes ---

Adesk::Boolean VdDbLine::isPlanar() const
{
    assertReadEnabled();
    return Adesk::kTrue;
}

// A line alone does not fix a single plane, so the choice of plane and the planarity reported are
// left to the host line.
Acad::ErrorStatus VdDbLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getPlane(plane, planarity);
}

void VdDbLine::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    vdDbLine::hostLine(m_start, m_end).getEcs(retVal);
}

// --- Curve protocol ---

Adesk::Boolean VdDbLine::isClosed() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Adesk::Boolean VdDbLine::isPeriodic() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

// An AcDbLine starts at parameter 0 as well, so this value fits the parameters that the other
// methods get from the host line.
Acad::ErrorStatus VdDbLine::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::getEndParam(double& param) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getEndParam(param);
}

Acad::ErrorStatus VdDbLine::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_end;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getPointAtParam(param, point);
}

Acad::ErrorStatus VdDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getParamAtPoint(point, param);
}

Acad::ErrorStatus VdDbLine::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getDistAtParam(param, dist);
}

Acad::ErrorStatus VdDbLine::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getParamAtDist(dist, param);
}

Acad::ErrorStatus VdDbLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getDistAtPoint(point, dist);
}

Acad::ErrorStatus VdDbLine::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getPointAtDist(dist, point);
}

Acad::ErrorStatus VdDbLine::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus VdDbLine::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getFirstDeriv(point, firstDeriv);
}

Acad::ErrorStatus VdDbLine::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getSecondDeriv(param, secDeriv);
}

Acad::ErrorStatus VdDbLine::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getSecondDeriv(point, secDeriv);
}

Acad::ErrorStatus VdDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getClosestPointTo(givenPoint, direction, pointOnCurve, extend);
}

// The projection is handed back as the host created it; unlike offset and split results it does
// not pass through toLineElements.
Acad::ErrorStatus VdDbLine::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getOrthoProjectedCurve(plane, projectedCurve);
}

Acad::ErrorStatus VdDbLine::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                              AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getProjectedCurve(plane, projectionDir, projectedCurve);
}

// Replaces, in place, each host line in the array with an element of this class that has the
// properties, lock and arrow setting of this one. The host call's status is passed in and returned
// unchanged if it failed; an empty array after a successful call counts as degenerate geometry.
Acad::ErrorStatus VdDbLine::toLineElements(Acad::ErrorStatus hostStatus, AcDbVoidPtrArray& curves) const
{
    if (hostStatus != Acad::eOk)
        return hostStatus;
    if (curves.isEmpty())
        return Acad::eDegenerateGeometry;
    for (int i = 0; i < curves.length(); ++i)
    {
        auto* hostCurve = static_cast<AcDbEntity*>(curves[i]);
        AcDbLine* line = AcDbLine::cast(hostCurve);
        // A curve that is not a line has no counterpart here and stays in the array as it is.
        if (line == nullptr)
            continue;
        // The constructor goes through set, which gives default lock and arrow values, so both are
        // copied over below. The number is not copied and stays -1 in the new element.
        auto* element = new VdDbLine(line->startPoint(), line->endPoint());
        element->setPropertiesFrom(this);
        element->m_blockType = m_blockType;
        element->m_arrowVisibility = m_arrowVisibility;
        curves[i] = element;
        // The host line is no longer referred to once its slot holds the element, so it is freed
        // here.
        delete line;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbVoidPtrArray curves;
    // The host call fills curves while the first argument is evaluated. The second argument passes
    // the same array by reference, so toLineElements finds it filled whichever argument is
    // evaluated first.
    const Acad::ErrorStatus es =
        toLineElements(vdDbLine::hostLine(m_start, m_end).getOffsetCurves(offsetDist, curves), curves);
    // The caller's array is added to only on success, and whatever it already held is kept.
    if (es == Acad::eOk)
        offsetCurves.append(curves);
    return es;
}

Acad::ErrorStatus VdDbLine::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es = toLineElements(
        vdDbLine::hostLine(m_start, m_end).getOffsetCurvesGivenPlaneNormal(planeNormal, offsetDist, curves), curves);
    if (es == Acad::eOk)
        offsetCurves.append(curves);
    return es;
}

// No spline form is offered; the caller's pointer is left untouched.
Acad::ErrorStatus VdDbLine::getSpline(AcDbSpline*& /*spline*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es =
        toLineElements(vdDbLine::hostLine(m_start, m_end).getSplitCurves(params, curves), curves);
    if (es == Acad::eOk)
        curveSegments.append(curves);
    return es;
}

Acad::ErrorStatus VdDbLine::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray curves;
    const Acad::ErrorStatus es =
        toLineElements(vdDbLine::hostLine(m_start, m_end).getSplitCurves(points, curves), curves);
    if (es == Acad::eOk)
        curveSegments.append(curves);
    return es;
}

// The host line does the extending on its own copy of the points. They are written back only if it
// succeeds, so a refused parameter leaves the element as it was.
Acad::ErrorStatus VdDbLine::extend(double newParam)
{
    assertWriteEnabled();
    AcDbLine line = vdDbLine::hostLine(m_start, m_end);
    const Acad::ErrorStatus es = line.extend(newParam);
    if (es == Acad::eOk)
    {
        setStartPoint(line.startPoint());
        setEndPoint(line.endPoint());
    }
    return es;
}

Acad::ErrorStatus VdDbLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    AcDbLine line = vdDbLine::hostLine(m_start, m_end);
    const Acad::ErrorStatus es = line.extend(extendStart, toPoint);
    if (es == Acad::eOk)
    {
        setStartPoint(line.startPoint());
        setEndPoint(line.endPoint());
    }
    return es;
}

Acad::ErrorStatus VdDbLine::getArea(double& area) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getArea(area);
}

// --- Entity services ---

Acad::ErrorStatus VdDbLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end)
        .getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

// The two points are all the geometry there is. Length, azimuth, arrow and grips are derived from
// them when asked for, so nothing else needs transforming.
Acad::ErrorStatus VdDbLine::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getGeomExtents(extents);
}

Acad::ErrorStatus VdDbLine::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                        AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).getGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* VdDbLine::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).subentPtr(id);
}

Acad::ErrorStatus VdDbLine::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                             AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                             Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end).intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbLine::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                             const AcGePlane& projPlane, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return vdDbLine::hostLine(m_start, m_end)
        .intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbLine::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {0E19FC96-4538-4DE0-944C-209B7D41B7B1}
    *pClsid = {0x0E19FC96, 0x4538, 0x4DE0, {0x94, 0x4C, 0x20, 0x9B, 0x7D, 0x41, 0xB7, 0xB1}};
    return Acad::eOk;
}

// --- Grips and dynamic dimensions ---

Acad::ErrorStatus VdDbLine::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                             const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                             const int /*bitflags*/) const
{
    assertReadEnabled();
    // An element not yet in a drawing has no database of its own; the working one then supplies
    // the settings.
    AcDbDatabase* db = database() != nullptr ? database() : vdDbLine::workingDatabase();
    const VdObSettingsDrawing* settings = db != nullptr ? vdobSettingsDrawing(db) : nullptr;
    const bool showDimension = settings != nullptr && settings->ShowDimension != 0;
    const AcGePoint3d points[3] = {m_start, m_end, m_start + (m_end - m_start) * 0.5};
    for (int index = 0; index < 3; ++index)
    {
        auto* record = new GripAppData(index);
        // The element keeps ownership of the record, while the grip only carries its address as
        // application data. The record must therefore outlive the grip, and subGripStatus frees it
        // when the grips are about to go.
        m_gripAppData.push_back(record);
        auto* grip = new AcDbGripData;
        grip->setGripPoint(points[index]);
        grip->setAppData(record);
        grip->setDrawAtDragImageGripPoint(true);
        // Without the callbacks no dynamic dimension is made, and the later calls to
        // updateDimensions find nothing to do.
        if (showDimension)
        {
            grip->setHoverDimensionFunc(hoverDimensionCbackFunc);
            grip->setHotGripDimensionFunc(hotGripDimensionCbackFunc);
        }
        grips.append(grip);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLine::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                const int /*bitflags*/)
{
    assertWriteEnabled();
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        auto* record = static_cast<GripAppData*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        switch (record->index())
        {
        case 0:
            m_start += offset;
            break;
        case 1:
            m_end += offset;
            break;
        case 2:
            m_start += offset;
            m_end += offset;
            break;
        default:
            break;
        }
        // Called after the points have moved, because updateDimensions measures from their new
        // positions.
        updateDimensions(record->dimData(), offset);
    }
    return Acad::eOk;
}

void VdDbLine::subGripStatus(const AcDb::GripStat status)
{
    // The other status values leave the grips in use, so their records must stay alive until this
    // one arrives.
    if (status != AcDb::kGripsToBeDeleted)
        return;
    for (GripAppData* record : m_gripAppData)
        delete record;
    m_gripAppData.clear();
}

// Gives a point 0.2 of the length away from the start, square to the line: for a length of 50 the
// dimension line runs 10 away. An aligned dimension runs parallel to its measured points, so one
// point settles its place. Which side it falls on follows from perpVector.
AcGePoint3d VdDbLine::dimensionLinePoint() const
{
    const double length = m_start.distanceTo(m_end);
    const AcGeVector3d u = (m_end - m_start).normal();
    return m_start + u.perpVector() * (-0.2 * length);
}

// Brings the listed dimensions into line with the moved points. It returns false if there is no
// list or it is empty, and true otherwise, even when every entry was passed over.
bool VdDbLine::updateDimensions(AcDbDimDataPtrArray* dimData, const AcGeVector3d& offset)
{
    assertReadEnabled();
    if (dimData == nullptr || dimData->isEmpty())
        return false;
    AcDbDatabase* db = vdDbLine::workingDatabase();
    const AcGePoint3d dimLine = dimensionLinePoint();
    const AcGePoint3d middle = m_start + (m_end - m_start) * 0.5;
    const AcDbObjectId mine = objectId();
    for (int i = 0; i < dimData->length(); ++i)
    {
        AcDbDimData* data = (*dimData)[i];
        // An element outside a database, such as a copy being dragged, has a null id and cannot be
        // compared with the owner; its dimensions are then accepted without the test.
        if (data == nullptr || (!mine.isNull() && data->ownerId() != mine))
            continue;
        AcDbAlignedDimension* dimension = AcDbAlignedDimension::cast(data->dimension());
        if (dimension == nullptr)
            continue;
        const auto* record = static_cast<const GripAppData*>(data->appData());
        const int index = record != nullptr ? record->index() : 0;
        if (index < 0 || index > 2)
            continue;
        if (db != nullptr)
            dimension->setDatabaseDefaults(db);
        if (index == 2)
        {
            // The points have already moved, so taking the offset off the middle gives back its
            // former place and the dimension shows the distance moved. A middle now at (5,3,0)
            // after an offset of (0,3,0) is measured from (5,0,0), which shows 3.
            dimension->setXLine1Point(middle);
            dimension->setXLine2Point(middle - offset);
            dimension->setDimLinePoint(middle);
        }
        else
        {
            // For an end grip the dimension shows the whole length of the line in its new
            // position.
            dimension->setXLine1Point(m_start);
            dimension->setXLine2Point(m_end);
            dimension->setDimLinePoint(dimLine);
        }
    }
    return true;
}

void VdDbLine::hoverDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double /*dimScale*/,
                                       AcDbDimDataPtrArray& dimData)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimData, true);
}

void VdDbLine::hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double /*dimScale*/,
                                         AcDbDimDataPtrArray& dimData)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimData, false);
}

// Common body of both grip callbacks: makes an aligned dimension over the line, gives it to the
// host through dimData and lists it in the grip's record. The midpoint grip also begins with the
// line's length; updateDimensions changes it to the distance moved once dragging starts.
void VdDbLine::gripDimensionCbackFuncGuts(AcDbGripData* grip, const AcDbObjectId& entityId,
                                          AcDbDimDataPtrArray& dimData, bool hovering)
{
    if (grip == nullptr)
        return;
    auto* record = static_cast<GripAppData*>(grip->appData());
    if (record == nullptr || record->index() < 0 || record->index() > 2)
        return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead) != Acad::eOk)
        return;
    const VdDbLine* line = VdDbLine::cast(entity);
    if (line == nullptr)
    {
        entity->close();
        return;
    }
    // Everything needed is copied out while the entity is open, because the line pointer must not
    // be used after close. Each path after a successful open closes the entity.
    const AcGePoint3d start = line->startPoint();
    const AcGePoint3d end = line->endPoint();
    const AcGePoint3d dimLine = line->dimensionLinePoint();
    entity->close();

    auto* dimension = new AcDbAlignedDimension;
    if (AcDbDatabase* db = vdDbLine::workingDatabase())
        dimension->setDatabaseDefaults(db);
    dimension->setDynamicDimension(true);
    if (hovering)
    {
        // Dimension line, extension lines and text all take the hover colour; a clicked grip's
        // dimension keeps the colours from the database defaults.
        AcCmColor hover;
        hover.setColorIndex(vdDbLine::kHoverDimensionColor);
        dimension->setDimclrd(hover);
        dimension->setDimclre(hover);
        dimension->setDimclrt(hover);
    }
    dimension->setXLine1Point(start);
    dimension->setXLine2Point(end);
    dimension->setDimLinePoint(dimLine);
    // The dimension gets a child record of its own, while the grip's record keeps the list.
    // setDimValueCbackFunc is attached here so that a value typed into the editable dimension
    // reaches the line.
    auto* data = new AcDbDimData(dimension, entityId, AcDbDimData::kDimEditable | AcDbDimData::kDimFocal,
                                 record->newDimensionAppData(), setDimValueCbackFunc);
    dimData.append(data);
    record->listDimData(data);
}

// Applies a value typed into a dynamic dimension: for an end grip it is the new length, for the
// middle grip the distance to move. The offset gives the direction of the drag and is returned
// unchanged.
AcGeVector3d VdDbLine::setDimValueCbackFunc(AcDbDimData* dimData, AcDbEntity* entity, double value,
                                            const AcGeVector3d& offset)
{
    if (dimData == nullptr || entity == nullptr)
        return offset;
    const auto* record = static_cast<const GripAppData*>(dimData->appData());
    VdDbLine* line = VdDbLine::cast(entity);
    if (record == nullptr || record->index() > 10 || line == nullptr)
        return offset;
    line->assertWriteEnabled();
    const AcGePoint3d start = line->m_start;
    const AcGePoint3d end = line->m_end;
    switch (record->index())
    {
    case 0:
        // The other end stays fixed and the typed length is laid off towards the dragged position.
        // With start (0,0,0), end (10,0,0), offset (-2,0,0) and value 20, the direction is
        // (-1,0,0) and the start becomes (-10,0,0).
        line->setStartPoint(end + (start + offset - end).normal() * value);
        break;
    case 1:
        line->setEndPoint(start + (end + offset - start).normal() * value);
        break;
    case 2:
        // A zero offset has no direction to move in and would divide by zero below, so the line
        // then stays where it is.
        if (offset.length() > 0.0)
        {
            // Scales the drag to the typed distance: offset (3,4,0) has length 5, so a value of 10
            // moves both points by (6,8,0) and the line keeps its length and direction.
            const AcGeVector3d move = offset * (value / offset.length());
            line->setStartPoint(start + move);
            line->setEndPoint(end + move);
        }
        break;
    default:
        break;
    }
    return offset;
}
