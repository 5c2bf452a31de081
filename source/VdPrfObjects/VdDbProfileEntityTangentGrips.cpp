// Grip editing of a tangent in its profile view: a grip at each end and one in the middle that
// moves the whole line, each with a record, the module's glyph and a tooltip; the aligned
// dynamic dimension shown at a hovered or hot grip (the full length at an end, the distance
// moved at the middle, both in station/elevation units), the values typed into it and the
// release of the records and their dimension data.
//
// Grip points are drawing points; every drag reaches the tangent as the station/elevation
// vector of the drawing offset in the owner view.

#include "VdDbProfileEntityTangent.h"

#include "VdDbProfileView.h"
#include "VdStValueDistance.h"
#include "vdobGripGlyphs.h"
#include "vdpfFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"

namespace vdDbProfileEntityTangentGrips
{
using Tangent = VdDbProfileEntityTangent;
using GripAppData = VdDbProfileEntityTangent::GripAppData;

// Shared by the hover and drag code, so a dimension's text keeps one format while the grip moves.
CString distanceText(double value)
{
    return vdpfDistanceToString(value, 0);
}

// The vector made unit length; the zero vector stays zero.
AcGeVector2d unit(const AcGeVector2d& vector)
{
    // Compares with exact zero and no tolerance, so callers can recognise a missing direction by a
    // zero length. For example, (3, 4) becomes (0.6, 0.8).
    const double length = vector.length();
    return length > 0.0 ? vector / length : AcGeVector2d(0.0, 0.0);
}

// The typed number read as a distance in the drawing's unit (metres back); false when it cannot
// be read.
bool typedDistance(double number, double& value)
{
    // The number is turned back into text so that the distance settings can interpret it as they
    // would a prompt answer. Missing settings count as unreadable input.
    const VdStValue* settings = vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr);
    const VdStValueDistance* distance = settings != nullptr ? settings->asDistance() : nullptr;
    return distance != nullptr && distance->promptToValue(vdpfDoubleToString(number), value) != 0;
}

GripAppData* recordOf(const AcDbGripData* grip)
{
    return grip != nullptr ? static_cast<GripAppData*>(grip->appData()) : nullptr;
}
} // namespace vdDbProfileEntityTangentGrips

// Offers the grips only when the owner view opens, has no breaks and can convert both ends;
// otherwise a status other than eOk is returned and no grip is added.
Acad::ErrorStatus VdDbProfileEntityTangent::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                             const double /*curViewUnitSize*/,
                                                             const int /*gripSize*/,
                                                             const AcGeVector3d& /*curViewDir*/,
                                                             const int /*bitflags*/) const
{
    assertReadEnabled();
    {
        // Held in an inner block so that the view is closed again before getAcadPoints is called.
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return view.openStatus();
        // A tangent in a view cut by breaks offers no grips.
        if (view->useFaults() != 0)
            return static_cast<Acad::ErrorStatus>(1);
    }
    AcGePoint3d start;
    AcGePoint3d end;
    // Both points are known before the first grip is made, so a failed conversion leaves no
    // partial set of grips or records behind.
    if (const Acad::ErrorStatus es = getAcadPoints(start, end, 0); es != Acad::eOk)
        return es;
    grips.append(grip_create(start, new GripAppData(kGripStart, L"Изменить положение начальной точки дуги")));
    grips.append(grip_create(end, new GripAppData(kGripEnd, L"Изменить положение конечной точки дуги")));
    grips.append(grip_create(start + (end - start) / 2.0, new GripAppData(kGripMove, L"Переместить прямую")));
    return Acad::eOk;
}

// Ties a grip to its record in two ways: the grip carries it as application data for the
// callbacks, and m_gripData lists it for release. Hover and hot grip share one dimension function,
// which works out the present state at each call.
AcDbGripData* VdDbProfileEntityTangent::grip_create(const AcGePoint3d& point, GripAppData* appData) const
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(appData);
    grip->setWorldDraw(grip_worldDraw);
    grip->setToolTipFunc(grip_toolTipFunc);
    grip->setHoverDimensionFunc(dim_gripDimensionFunc);
    grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
    // subGripStatus finds the records only through this list, so a record left out of it would not
    // be released there.
    m_gripData.append(appData);
    return grip;
}

bool VdDbProfileEntityTangent::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw,
                                              const AcDbObjectId& entityId, AcDbGripOperations::DrawType type,
                                              AcGePoint3d* imageGripPoint, double gripSize)
{
    const GripAppData* record = vdDbProfileEntityTangentGrips::recordOf(grip);
    // The range test depends on kGripMove being the lowest and kGripEnd the highest of the grip
    // kinds; a new kind outside them would not be drawn.
    if (record == nullptr || record->kind() < kGripMove || record->kind() > kGripEnd)
        return false;
    return vdobGripWorldDraw(0, grip, worldDraw, entityId, type, imageGripPoint, gripSize,
                             AcGeVector2d::kXAxis);
}

const ACHAR* VdDbProfileEntityTangent::grip_toolTipFunc(AcDbGripData* grip)
{
    const GripAppData* record = vdDbProfileEntityTangentGrips::recordOf(grip);
    return record != nullptr ? record->toolTip() : nullptr;
}

// The two notices are handled apart because dimension data can end earlier than the grips: the
// first passes the list for release of the records, the second for release of their dimension data
// alone.
void VdDbProfileEntityTangent::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        deleteGripData(m_gripData);
    else if (status == AcDb::kDimDataToBeDeleted)
        deleteGripDimData(m_gripData);
}

// ---------------------------------------------------------------------------------------------
// Dynamic dimensions
// ---------------------------------------------------------------------------------------------

AcDbAlignedDimension* VdDbProfileEntityTangent::dim_createAlignDimension(const AcGePoint3d& xLine1,
                                                                         const AcGePoint3d& xLine2,
                                                                         const AcGePoint3d& dimLine,
                                                                         const CString& text)
{
    auto* dimension = new AcDbAlignedDimension;
    // The database defaults come first, so that the values set after them are the ones that
    // remain.
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    // The same routine fills a new dimension and refreshes it during a drag, which keeps both
    // paths alike.
    dim_updateAlignDimension(dimension, xLine1, xLine2, dimLine, text);
    dimension->setDynamicDimension(true);
    return dimension;
}

void VdDbProfileEntityTangent::dim_updateAlignDimension(AcDbDimension* dimension, const AcGePoint3d& xLine1,
                                                        const AcGePoint3d& xLine2, const AcGePoint3d& dimLine,
                                                        const CString& text)
{
    // The explicit text replaces the distance the dimension would measure itself. That distance is
    // in drawing units, while the text is a length in stations and elevations, and the two differ
    // when the view is scaled.
    dimension->setDimensionText(static_cast<const ACHAR*>(text));
    // The extension and dimension line points exist only on an aligned dimension; another kind
    // gets just the text.
    if (auto* aligned = AcDbAlignedDimension::cast(dimension))
    {
        aligned->setXLine1Point(xLine1);
        aligned->setXLine2Point(xLine2);
        aligned->setDimLinePoint(dimLine);
    }
}

AcDbDimData* VdDbProfileEntityTangent::dim_createData(const AcDbObjectId& entityId,
                                                      AcDbAlignedDimension*& dimension)
{
    auto* data = new AcDbDimData(dimension, entityId);
    data->setDimFocal(true);
    data->setDimEditable(true);
    // The distance at the middle grip is zero until the line has moved, and the dimension must
    // still be shown then to accept a value.
    data->setDimHideIfValueIsZero(false);
    // Sends a typed value to dim_setDimValueFunc, which finds the grip's record through the
    // application data set by dim_gripDimensionFunc.
    data->setDimValueFunc(dim_setDimValueFunc);
    return data;
}

// Builds one dimension for the grip from the tangent's present points and registers it twice: in
// dimData for the editor and in the record for later updates. A grip without a record, or a
// tangent that cannot be opened, adds nothing.
void VdDbProfileEntityTangent::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                     double /*dimScale*/, AcDbDimDataPtrArray& dimData)
{
    using namespace vdDbProfileEntityTangentGrips;
    GripAppData* record = recordOf(grip);
    if (record == nullptr)
        return;
    AcDbObjectPointer<VdDbProfileEntityTangent> tangent(entityId, AcDb::kForRead);
    if (tangent.openStatus() != Acad::eOk)
        return;
    const AcDbObjectId viewId = tangent->ownerView();
    const AcGePoint3d p1 = vdpfGetAcadPoint(tangent->startStationElevation(), viewId);
    const AcGePoint3d p2 = vdpfGetAcadPoint(tangent->endStationElevation(), viewId);
    const AcGePoint3d middle = p1 + (p2 - p1) / 2.0;
    // The grip's own point serves as the reference from which the middle's movement is measured.
    const AcGePoint3d g = grip->gripPoint();
    // The dimensions made at the previous hover are replaced.
    record->deleteDimData();

    CString text;
    AcGePoint3d x1;
    AcGePoint3d x2;
    AcGePoint3d d;
    switch (record->kind())
    {
    case kGripMove:
        // The drawing offset is converted to stations and elevations before its length is taken.
        // With the middle still on the grip the result is zero.
        text = distanceText(vdpfGetStElVector(middle - g, viewId).length());
        x1 = middle, x2 = g, d = middle;
        break;
    case kGripStart:
        text = distanceText(tangent->lengthFull());
        // The dimension line point is the gripped end itself, so the dimension line runs through
        // the tangent's end and not beside it. The end grip below differs only in using p2.
        x1 = p1, x2 = p2, d = p1;
        break;
    case kGripEnd:
        text = distanceText(tangent->lengthFull());
        x1 = p1, x2 = p2, d = p2;
        break;
    default:
        return;
    }
    AcDbAlignedDimension* dimension = dim_createAlignDimension(x1, x2, d, text);
    AcDbDimData* made = dim_createData(entityId, dimension);
    // Lets dim_setDimValueFunc learn which grip the typed value belongs to.
    made->setAppData(record);
    dimData.append(made);
    // subMoveGripPointsAt refreshes the first entry of this list, and the next hover clears the
    // list before adding again.
    record->appendDimData(made);
}

// Applies a typed distance, using the drag only for its direction. The offset is returned
// unchanged on each path, including those where the value cannot be read or the tangent stays as
// it was.
AcGeVector3d VdDbProfileEntityTangent::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity,
                                                           double value, const AcGeVector3d& offset)
{
    using namespace vdDbProfileEntityTangentGrips;
    VdDbProfileEntityTangent* tangent = VdDbProfileEntityTangent::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const GripAppData*>(dimData->appData()) : nullptr;
    if (tangent == nullptr || record == nullptr)
        return offset;
    tangent->assertWriteEnabled();
    double v = 0.0;
    if (!typedDistance(value, v))
        return offset;
    const AcGeVector2d d = vdpfGetStElVector(offset, tangent->ownerView());
    const AcGePoint2d start = tangent->startStationElevation();
    const AcGePoint2d end = tangent->endStationElevation();
    switch (record->kind())
    {
    case kGripMove:
    {
        // Moved by the value along the drag.
        const AcGeVector2d u = unit(d);
        // Both ends were read before the first setter, so they shift by the same vector. A drag of
        // (3, 4) and a value of 10 move each by (6, 8); without a drag u is zero and the line
        // stays put.
        tangent->setStartStationElevation(start + u * v);
        tangent->setEndStationElevation(end + u * v);
        break;
    }
    case kGripStart:
    {
        // The value is the new length towards the dragged point; a drag onto the other end
        // gives no direction and a length must be positive.
        const AcGeVector2d u = unit(start + d - end);
        // Written as a negated comparison so that a NaN is refused together with zero and negative
        // lengths.
        if (u.length() == 0.0 || !(v > 0.0))
            break;
        // The other end stays fixed. With the end at (100, 50) and the start dragged to (70, 10),
        // u is (-0.6, -0.8), and a value of 25 puts the start at (85, 30).
        tangent->setStartStationElevation(end + u * v);
        break;
    }
    case kGripEnd:
    {
        // Mirrors the start case: the direction runs from the fixed start to the dragged end.
        const AcGeVector2d u = unit(end + d - start);
        if (u.length() == 0.0 || !(v > 0.0))
            break;
        tangent->setEndStationElevation(start + u * v);
        break;
    }
    default:
        break;
    }
    return offset;
}

// ---------------------------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityTangent::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                const AcGeVector3d& offset,
                                                                const int /*bitflags*/)
{
    using namespace vdDbProfileEntityTangentGrips;
    assertWriteEnabled();
    const AcDbObjectId viewId = ownerView();
    // Converted as a vector, not as a point, so that it can be added directly to the stations and
    // elevations of both ends.
    const AcGeVector2d d = vdpfGetStElVector(offset, viewId);
    // Dragging the start and the end grips together moves the whole line.
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const GripAppData*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        switch (record->kind())
        {
        // Each case starts from the members as the previous pass left them. With the start and end
        // grips both selected, one pass shifts the start and the next shifts the end by the same
        // d, so length and grade are kept.
        case kGripMove:
            setPointsIfFinite(m_start + d, m_end + d);
            break;
        case kGripStart:
            setPointsIfFinite(m_start + d, m_end);
            break;
        case kGripEnd:
            setPointsIfFinite(m_start, m_end + d);
            break;
        default:
            break;
        }
    }

    if (gripAppData.length() > 1)
    {
        // Several grips at once: no text to show.
        for (int i = 0; i < gripAppData.length(); ++i)
        {
            const auto* record = static_cast<const GripAppData*>(gripAppData[i]);
            // A record gets dimension data only once its grip has shown a dimension, so the list
            // may be empty here.
            if (record != nullptr && record->dimData().length() > 0)
                record->dimData()[0]->setDimInvisible(true);
        }
        return Acad::eOk;
    }
    const auto* record =
        gripAppData.length() == 1 ? static_cast<const GripAppData*>(gripAppData[0]) : nullptr;
    // The tangent has already been moved at this point; without a shown dimension there is simply
    // nothing left to refresh.
    if (record == nullptr || record->dimData().length() == 0 || record->dimData()[0]->dimension() == nullptr)
        return Acad::eOk;
    AcGePoint3d p1;
    AcGePoint3d p2;
    CString text;
    switch (record->kind())
    {
    case kGripMove:
        // The points were changed in the loop above, so center() is the new middle, and taking the
        // drawing offset off again gives the place it was dragged from.
        p1 = vdpfGetAcadPoint(center(), viewId);
        p2 = p1 - offset;
        text = distanceText(d.length());
        break;
    case kGripStart:
        p1 = vdpfGetAcadPoint(m_start, viewId);
        p2 = vdpfGetAcadPoint(m_end, viewId);
        text = distanceText(lengthFull());
        break;
    case kGripEnd:
        // The dragged end comes first here, the reverse of the order used at creation, because p1
        // also serves as the dimension line point in the call below.
        p1 = vdpfGetAcadPoint(m_end, viewId);
        p2 = vdpfGetAcadPoint(m_start, viewId);
        text = distanceText(lengthFull());
        break;
    default:
        return Acad::eOk;
    }
    // Changes the existing dimension in place, so the record's list and the data already handed to
    // the editor stay valid during the drag.
    dim_updateAlignDimension(record->dimData()[0]->dimension(), p1, p2, p1, text);
    return Acad::eOk;
}
