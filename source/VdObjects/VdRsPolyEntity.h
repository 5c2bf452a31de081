#pragma once
// One element of a constrained polyline (VdDbPolyline): a straight, circular or spline record.
// An element knows its id (unique within its polyline, from 1; 0 stands for none), the ids of
// its neighbours in the chain (0 at an open end) and its constraint: how it depends on those
// neighbours. Straight and circular elements keep two point sets: the definition set (what the
// element was defined by; the pass-through points read it) and the actual set (what the chain
// solving produced and what is drawn; start and end read it). The two are equal until a
// neighbour trims the element.
//
// Every getter asserts read access on the owning polyline, every setter write access with
// undo recording; a record without an owner skips both. Records do not file themselves: the
// polyline files them field by field.

#include "VdObjectsExport.h"
#include "VdRsObject.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include "rx/AdeskTypes.h"

class VD_OBJECTS_API VdRsPolyEntity : public VdRsObject
{
public:
    // How an element depends on its neighbours.
    enum Constraint : int
    {
        kFixed = 0,    // given by its own data; re-solving stops at it
        kFloating = 1, // hangs on its anchor: the element before it when added to the end, else the one after
        kFree = 2      // lies between both neighbours and is re-solved from both
    };

    enum EntityType : int
    {
        kTangentEntity = 0,
        kCurveEntity = 1,
        kSplineEntity = 2
    };

    explicit VdRsPolyEntity(AcDbObject* owner = nullptr);
    ~VdRsPolyEntity() override;

    // Copies id, neighbour ids and constraint, not the owner; answers this.
    virtual VdRsPolyEntity* operator=(const VdRsPolyEntity* source);

    virtual AcGePoint3d startPoint() const = 0;
    virtual double startEasting() const;
    virtual double startNorthing() const;
    virtual int setStartPoint(const AcGePoint3d& point) = 0;
    virtual AcGePoint3d endPoint() const = 0;
    virtual double endEasting() const;
    virtual double endNorthing() const;
    virtual int setEndPoint(const AcGePoint3d& point) = 0;
    virtual AcGePoint3d passThroughPoint1() const = 0;
    virtual int setPassThroughPoint1(const AcGePoint3d& point) = 0;
    virtual AcGePoint3d passThroughPoint2() const = 0;
    virtual int setPassThroughPoint2(const AcGePoint3d& point) = 0;
    virtual AcGePoint3d passThroughPoint3() const = 0;
    virtual int setPassThroughPoint3(const AcGePoint3d& point) = 0;
    virtual double length() const = 0;
    virtual EntityType type() const = 0;
    virtual AcGePoint3d midPoint() const = 0;
    // The direction of travel at the point; 1 done, 0 when it cannot be taken.
    virtual int getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;

    // A new record of the same class with every field copied, the owner included.
    virtual VdRsPolyEntity* copy() const = 0;

    Adesk::UInt32 id() const;
    void setId(Adesk::UInt32 id);
    Adesk::UInt32 entityBefore() const;
    void setEntityBefore(Adesk::UInt32 id);
    Adesk::UInt32 entityAfter() const;
    void setEntityAfter(Adesk::UInt32 id);
    Constraint constraint() const;
    // Stores without a range check; 1.
    int setConstraint(Constraint constraint);

protected:
    VdRsPolyEntity(const VdRsPolyEntity& source);

private:
    Adesk::UInt32 m_id = 0;
    Adesk::UInt32 m_entityBefore = 0;
    Adesk::UInt32 m_entityAfter = 0;
    Constraint m_constraint = kFixed;
};
