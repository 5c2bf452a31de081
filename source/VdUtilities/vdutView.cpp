// Queries about the current view and coordinate system, and boxes around entities.

#include "vdutView.h"

#include "vdbsHost.h"

#include "db/AcDbExtents.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

namespace
{
// The X axis turned by `angle` about `axis`.
AcGeVector3d vdutTurnedXAxis(double angle, const AcGeVector3d& axis)
{
    // A local copy is needed because rotateBy turns the vector in place and kXAxis is a shared
    // constant.
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    direction.rotateBy(angle, axis);
    return direction;
}
} // namespace

int vdutIsPlanView(AcGiWorldDraw* context)
{
    // If the variable cannot be read as a 3-D point, the direction keeps its zero length and the
    // zero test further down answers 0.
    resbuf value{};
    AcGeVector3d direction(0.0, 0.0, 0.0);
    if (acedGetVar(L"VIEWDIR", &value) == RTNORM && value.restype == RT3DPOINT)
        direction.set(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    if (context != nullptr && vdbsIsDrawPreview() == 0)
    {
        const AcGiRegenType type = context->regenType();
        if (type == kAcGiHideOrShadeCommand || type == kAcGiRenderCommand)
            return 0;
    }
    // The zero vector has no direction, so it must be turned away before normalize.
    if (direction.isZeroLength())
        return 0;
    // VIEWDIR carries a length as well as a direction: (0, 0, 5) becomes (0, 0, 1) and counts as
    // plan, while (0, 0, -1), the view from below, does not.
    direction.normalize();
    return direction.isEqualTo(AcGeVector3d::kZAxis) ? 1 : 0;
}

// Turns the UCS's own Z axis, (0, 0, 1), into world terms. When the conversion fails, the caller
// is left with (0, 0, 1), because vdutTransVector2Ucs changes its argument only on success.
AcGePoint3d* vdutGetUcsNormal(AcGePoint3d& normal)
{
    normal.set(0.0, 0.0, 1.0);
    vdutTransVector2Ucs(normal);
    return &normal;
}

int vdutTransVector2Ucs(AcGePoint3d& vector)
{
    // A short in the result buffer names a coordinate system for acedTrans: 1 is the current UCS,
    // 0 the world.
    resbuf ucs{};
    ucs.restype = RTSHORT;
    ucs.resval.rint = 1;
    resbuf wcs{};
    wcs.restype = RTSHORT;
    wcs.resval.rint = 0;
    const ads_point in = {vector.x, vector.y, vector.z};
    ads_point out = {vector.x, vector.y, vector.z};
    // The 1 marks the input as a displacement, so the UCS origin plays no part. In a UCS turned 90
    // degrees about Z, (1, 0, 0) becomes (0, 1, 0) wherever its origin lies.
    const int result = acedTrans(in, &ucs, &wcs, 1, out);
    if (result == RTNORM)
        vector.set(out[0], out[1], out[2]);
    return result;
}

// Works in a frame turned back by the wanted angle, where the rectangle's sides are parallel to
// the axes, then turns the finished rectangle forward again.
Acad::ErrorStatus vdutFindExtOfEntityUCS(AcDbEntity* entity, AcDbPolyline* rectangle, double angle, double marginX,
                                         double marginY)
{
    if (entity == nullptr || rectangle == nullptr)
        return Acad::eNullEntityPointer;
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    AcGePoint3d origin;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
    AcGeVector3d zAxis;
    ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // Degrees of the UCS X axis on the world XY plane, in [0, 360).
    double ucsAngle = std::atan2(xAxis.y, xAxis.x) * 180.0 / M_PI;
    // atan2 answers between -180 and 180, so -90 becomes 270 here and 90 after the next fold. Half
    // a turn leaves the directions of a rectangle's sides as they were.
    if (ucsAngle < 0.0)
        ucsAngle += 360.0;
    if (ucsAngle > 180.0)
        ucsAngle = std::fmod(ucsAngle, 180.0);
    if (angle > 180.0)
        angle = std::fmod(angle, 180.0);
    // A UCS seen from below turns the other way.
    const double turn = (zAxis.z < 0.0 ? ucsAngle - angle : ucsAngle + angle) * M_PI / 180.0;

    // The extents are fetched before the rectangle is touched, so a failure here leaves it as it
    // was.
    AcDbExtents extents;
    if (const Acad::ErrorStatus status = entity->getGeomExtents(extents); status != Acad::eOk)
        return status;
    // The result is the upright box around the turned world box, not around the entity's own
    // outline: a 10 by 10 box at 45 degrees grows to about 14.14 each way.
    extents.transformBy(AcGeMatrix3d::rotation(-turn, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    rectangle->reset(Adesk::kFalse, 0);
    rectangle->addVertexAt(0, AcGePoint2d(low.x - marginX, low.y - marginY), 0.0, 0.0, 0.0);
    rectangle->addVertexAt(1, AcGePoint2d(low.x - marginX, high.y + marginY), 0.0, 0.0, 0.0);
    rectangle->addVertexAt(2, AcGePoint2d(high.x + marginX, high.y + marginY), 0.0, 0.0, 0.0);
    rectangle->addVertexAt(3, AcGePoint2d(high.x + marginX, low.y - marginY), 0.0, 0.0, 0.0);
    rectangle->setClosed(Adesk::kTrue);
    // Same axis and same origin as the first rotation, with the opposite sign, so the two cancel
    // and the rectangle lands around the entity.
    return rectangle->transformBy(AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
}

int vdutGetBoundingPoints(AcDbEntity* text, AcArray<AcGePoint3d>& points, double marginX, double marginY)
{
    if (text == nullptr)
        return 0;
    if (const AcDbText* single = AcDbText::cast(text))
    {
        points.setLogicalLength(0);
        AcGiTextStyle style;
        // A text whose style cannot be loaded is measured with the Standard style instead of being
        // given up.
        if (fromAcDbTextStyle(style, single->textStyle()) != Acad::eOk)
            fromAcDbTextStyle(style, L"Standard");
        // The height comes from the text itself, since it may differ from the one stored in its
        // style.
        style.setTextSize(single->height());
        const AcGePoint2d size = style.extents(single->textStringConst(), true, -1, true);
        const AcGeVector3d normal = single->normal();
        const double rotation = single->rotation();
        AcGeVector3d margin(marginX, marginY, 0.0);
        margin.rotateBy(rotation, normal);
        const AcGePoint3d corner1 = single->position() - margin;
        // corner1 already lies one margin outside the text, so the side needs two: a height of 2.5
        // with marginY 0.5 gives 3.5.
        const AcGePoint3d corner2 =
            corner1 + (size.y + 2.0 * marginY) * vdutTurnedXAxis(rotation + M_PI / 2.0, normal);
        const AcGeVector3d along = (size.x + 2.0 * marginX) * vdutTurnedXAxis(rotation, AcGeVector3d::kZAxis);
        points.append(corner1);
        points.append(corner2);
        points.append(corner2 + along);
        points.append(corner1 + along);
        return 1;
    }
    if (const AcDbMText* multi = AcDbMText::cast(text))
    {
        AcGePoint3dArray frame;
        // The frame is checked before `points` is emptied, so a failure keeps the caller's points;
        // the indices 0 to 3 below rely on the length of 4.
        if (multi->getBoundingPoints(frame) != Acad::eOk || frame.length() != 4)
            return 0;
        points.setLogicalLength(0);
        // Each corner moves out by marginX along the text and marginY across it.
        const AcGeVector3d normal = multi->normal();
        const AcGeVector3d along = marginX * vdutTurnedXAxis(multi->rotation(), normal);
        const AcGeVector3d across = marginY * vdutTurnedXAxis(multi->rotation() + M_PI / 2.0, normal);
        points.append(frame[2] - along - across); // bottom left
        points.append(frame[0] - along + across); // top left
        points.append(frame[1] + along + across); // top right
        points.append(frame[3] + along - across); // bottom right
        return 1;
    }
    return 0;
}
