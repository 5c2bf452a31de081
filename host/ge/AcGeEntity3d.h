#pragma once
// The common base of every 3D geometry object: its kind, copying, comparison, transforms and
// the point-on-entity test. Entities are plain values owned by whoever holds them; `copy`
// answers a new object that the caller deletes.

#include "ge/AcGe.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

class AcGePlane;

class AcGeEntity3d
{
public:
    virtual ~AcGeEntity3d() = default;

    // The most derived kind of the entity.
    virtual AcGe::EntityId type() const = 0;
    // True when the entity is of kind `id` or derives from it (a line segment is a linear
    // entity and a curve).
    virtual bool isKindOf(AcGe::EntityId id) const;

    virtual AcGeEntity3d* copy() const = 0;
    // Same kind and the same point set within the tolerance.
    virtual bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    bool operator==(const AcGeEntity3d& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeEntity3d& other) const { return !isEqualTo(other); }

    virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) = 0;
    AcGeEntity3d& translateBy(const AcGeVector3d& translateVec);
    AcGeEntity3d& rotateBy(double angle, const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
    AcGeEntity3d& mirror(const AcGePlane& plane);
    AcGeEntity3d& scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);

    virtual bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

protected:
    AcGeEntity3d() = default;
    AcGeEntity3d(const AcGeEntity3d&) = default;
    AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
