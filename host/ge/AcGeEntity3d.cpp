#include "ge/AcGeEntity3d.h"

#include "ge/AcGePlane.h"

bool AcGeEntity3d::isKindOf(AcGe::EntityId id) const
{
    return AcGe::isKindOf(type(), id);
}

AcGeEntity3d& AcGeEntity3d::translateBy(const AcGeVector3d& translateVec)
{
    return transformBy(AcGeMatrix3d::translation(translateVec));
}

// Rotation about the Z axis through the point, as the host's entities turn by default.
AcGeEntity3d& AcGeEntity3d::rotateBy(double angle, const AcGePoint3d& wrtPoint)
{
    return transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, wrtPoint));
}

AcGeEntity3d& AcGeEntity3d::mirror(const AcGePlane& plane)
{
    return transformBy(AcGeMatrix3d::mirroring(plane));
}

AcGeEntity3d& AcGeEntity3d::scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint)
{
    return transformBy(AcGeMatrix3d::scaling(scaleFactor, wrtPoint));
}
