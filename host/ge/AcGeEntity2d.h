#pragma once
// The common base of every 2D geometry object: its kind, copying, comparison, transforms and
// the point-on-entity test. Entities are plain values owned by whoever holds them; `copy`
// answers a new object that the caller deletes.

#include "ge/AcGe.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"

class AcGeLine2d;

class AcGeEntity2d
{
public:
    virtual ~AcGeEntity2d() = default;

    // The most derived kind of the entity.
    virtual AcGe::EntityId type() const = 0;
    // True when the entity is of kind `id` or derives from it (a line segment is a linear
    // entity and a curve).
    virtual bool isKindOf(AcGe::EntityId id) const;

    virtual AcGeEntity2d* copy() const = 0;
    // Same kind and the same point set within the tolerance.
    virtual bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    bool operator==(const AcGeEntity2d& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeEntity2d& other) const { return !isEqualTo(other); }

    virtual AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) = 0;
    AcGeEntity2d& translateBy(const AcGeVector2d& translateVec);
    AcGeEntity2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);
    AcGeEntity2d& mirror(const AcGeLine2d& line);
    AcGeEntity2d& scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);

    virtual bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

protected:
    AcGeEntity2d() = default;
    AcGeEntity2d(const AcGeEntity2d&) = default;
    AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};
