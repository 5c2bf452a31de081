// AcDbEntity's protocol: the public members call the sub* virtuals, which classes override.
// The base answers eNotImplementedYet where an entity has nothing to offer.
#include "db/AcDbEntity.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHandle.h"
#include "db/DbHighlight.h"
#include "db/DbListOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

#include <memory>

// --- Grips -----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const
{
    // The open check sits in the public member, so an override reached this way is entered only
    // after it and need not repeat it. The getters ask for read access, and the members that
    // change the entity ask for write access.
    assertReadEnabled();
    return subGetGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Write access is demanded before the virtual call, whether or not the class supports moving
    // its grips. On the base entity the check therefore still runs, and only then does
    // eNotImplementedYet come back.
    assertWriteEnabled();
    return subMoveGripPointsAt(indices, offset);
}

// The two getGripPoints forms are independent. The base of this one does not fall back on the form
// with points and snap modes, so a class that overrides only that form still answers
// eNotImplementedYet here, and the caller has to ask for the other form itself.
Acad::ErrorStatus AcDbEntity::getGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                            const int gripSize, const AcGeVector3d& curViewDir,
                                            const int bitflags) const
{
    assertReadEnabled();
    return subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                               const AcGeVector3d& offset, const int bitflags)
{
    assertWriteEnabled();
    return subMoveGripPointsAt(gripAppData, offset, bitflags);
}

// No open check is made here, unlike in the members that read or move grips. An override that
// touches the entity's data has to see to the access itself.
void AcDbEntity::gripStatus(const AcDb::GripStat status)
{
    subGripStatus(status);
}

Acad::ErrorStatus AcDbEntity::getGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                        AcDbGripDataPtrArray& grips,
                                                        const double curViewUnitSize, const int gripSize,
                                                        const AcGeVector3d& curViewDir,
                                                        const int bitflags) const
{
    assertReadEnabled();
    return subGetGripPointsAtSubentPath(subPath, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

// Both arrays go to the override exactly as the caller passed them, and their lengths are not
// compared here. An override that pairs a path with its data by position has to check that itself.
Acad::ErrorStatus AcDbEntity::moveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                          const AcDbVoidPtrArray& appData,
                                                          const AcGeVector3d& offset, const int bitflags)
{
    assertWriteEnabled();
    return subMoveGripPointsAtSubentPaths(subPaths, appData, offset, bitflags);
}

void AcDbEntity::subentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    subSubentGripStatus(status, subentity);
}

Acad::ErrorStatus AcDbEntity::deleteSubentPaths(const AcDbFullSubentPathArray& paths)
{
    assertWriteEnabled();
    return subDeleteSubentPaths(paths);
}

// The three arrays are left as they came, so anything already in them stays. Callers must go by
// the status and not by whether the arrays are empty.
Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcDbGripDataPtrArray&, const double, const int,
                                               const AcGeVector3d&, const int) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbVoidPtrArray&, const AcGeVector3d&, const int)
{
    return Acad::eNotImplementedYet;
}

// An empty body, not a status: the member returns void, so a class without interest in grip
// changes simply ignores them and the caller cannot tell.
void AcDbEntity::subGripStatus(const AcDb::GripStat) {}

Acad::ErrorStatus AcDbEntity::subGetGripPointsAtSubentPath(const AcDbFullSubentPath&, AcDbGripDataPtrArray&,
                                                           const double, const int, const AcGeVector3d&,
                                                           const int) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray&,
                                                             const AcDbVoidPtrArray&, const AcGeVector3d&,
                                                             const int)
{
    return Acad::eNotImplementedYet;
}

void AcDbEntity::subSubentGripStatus(const AcDb::GripStat, const AcDbFullSubentPath&) {}

Acad::ErrorStatus AcDbEntity::subDeleteSubentPaths(const AcDbFullSubentPathArray&)
{
    return Acad::eNotImplementedYet;
}

// --- Object snap -----------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                             geomIds);
}

// A class that overrides only the seven-argument sub form is served here too. The call reaches the
// base's eight-argument form, which drops insertionMat and calls the seven-argument virtual, where
// the class's override answers.
Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
    assertReadEnabled();
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                             insertionMat);
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                AcDbIntArray&) const
{
    return Acad::eNotImplementedYet;
}

// An entity inside a block reference answers as it does alone; classes that need the insertion
// override this form.
Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds, const AcGeMatrix3d&) const
{
    // This calls the virtual and not the public getOsnapPoints, because the open check was already
    // made on the way in. The insertion matrix is not applied to the points, so they come back
    // just as the seven-argument form gave them.
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                             geomIds);
}

// --- Transforming and exploding --------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return subTransformBy(xform);
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    assertReadEnabled();
    // Cleared before the virtual call, so the caller reads null after a failure even when an
    // override returns early without setting the pointer.
    entity = nullptr;
    return subGetTransformedCopy(xform, entity);
}

// The status differs from the eNotImplementedYet used for most other members, and it travels on.
// For a class that does not override this, subGetTransformedCopy makes a clone, gets
// eNotApplicable from it, destroys the clone and returns that same status with a null entity.
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&)
{
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    entity = nullptr;
    // The clone is owned here until the transformation has succeeded, so each early return below
    // destroys it and nothing leaks.
    std::unique_ptr<AcRxObject> copy(clone());
    AcDbEntity* copied = AcDbEntity::cast(copy.get());
    // The clone is held as a plain AcRxObject, so the cast has to confirm that it is an entity
    // before transformBy can be called on it.
    if (copied == nullptr)
        return Acad::eNotApplicable;
    // The public member is used, so the copy passes its own write check and its class's
    // subTransformBy does the work. This entity stays unchanged and needs only read access.
    const Acad::ErrorStatus es = copied->transformBy(xform);
    if (es != Acad::eOk)
        return es;
    // Ownership passes to the caller here. The pointer release() returns can be dropped because
    // copied already points to the same object. Releasing before the status check would leak the
    // clone on failure.
    copy.release();
    entity = copied;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    return subExplode(entitySet);
}

Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}

// --- Intersections (the sub* forms are in AcDbEntityIntersect.cpp) ---------------------------

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const
{
    // A call may come back through this member with the entities exchanged. Say A has registered
    // geometry and B has none: A asked with kExtendThis calls B's intersectWith with kExtendArg.
    // If B's class does not override the sub form, the pair is found under way and
    // eNotImplementedYet returns to A's caller, with points unchanged.
    assertReadEnabled();
    return subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    // A null entity is not caught here but in the sub form, which answers eNullEntityPointer. An
    // override of the sub form has to make that test itself.
    return subIntersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// --- Extents ---------------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return subGetGeomExtents(extents);
}

// boundingBoxIntersectWith needs the extents of both entities, so if either class leaves this base
// in place, it returns this status before adding a point.
Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const
{
    return Acad::eNotImplementedYet;
}

// --- Listing ---------------------------------------------------------------------------------

void AcDbEntity::list() const
{
    assertReadEnabled();
    subList();
}

// --- Subentities -----------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                       const AcGePoint3d& pickPoint,
                                                       const AcGeMatrix3d& viewXform, int& numPaths,
                                                       AcDbFullSubentPath*& subentPaths, int numInserts,
                                                       AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    // Both outputs are reset before the virtual call. After the base's eNotImplementedYet the
    // caller holds a count of 0 and a null array, so a loop over the paths does nothing.
    numPaths = 0;
    subentPaths = nullptr;
    return subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths, numInserts,
                                       entAndInsertStack);
}

Acad::ErrorStatus AcDbEntity::getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    // The marker array is not cleared first, unlike the path outputs above, so markers from an
    // earlier call remain unless the override removes them.
    return subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* AcDbEntity::subentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return subSubentPtr(id);
}

Acad::ErrorStatus AcDbEntity::subGetSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker,
                                                          const AcGePoint3d&, const AcGeMatrix3d&, int&,
                                                          AcDbFullSubentPath*&, int, AcDbObjectId*) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcDbGsMarkerArray&) const
{
    return Acad::eNotImplementedYet;
}

AcDbEntity* AcDbEntity::subSubentPtr(const AcDbFullSubentPath&) const
{
    // There is no status to return, so null is the only sign that the class offers no entity for
    // the path.
    return nullptr;
}

// --- Highlighting ----------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath& subId,
                                        const Adesk::Boolean highlightAll) const
{
    // Read access is enough because the highlight is recorded through vdhost and the entity's own
    // data stays as it is.
    assertReadEnabled();
    return subHighlight(subId, highlightAll);
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath& subId,
                                          const Adesk::Boolean highlightAll) const
{
    assertReadEnabled();
    return subUnhighlight(subId, highlightAll);
}

// One view: highlightAll (every viewport) changes nothing.
Acad::ErrorStatus AcDbEntity::subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean) const
{
    vdhost::recordHighlight(this, subId, true);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subUnhighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean) const
{
    vdhost::recordHighlight(this, subId, false);
    return Acad::eOk;
}

// --- Coordinate system and planarity ---------------------------------------------------------

void AcDbEntity::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    // Answered directly, without a sub* call. Identity means the entity's coordinates are taken as
    // they stand, with no system of its own.
    retVal.setToIdentity();
}

Adesk::Boolean AcDbEntity::isPlanar() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    // The planarity is set although the call fails, so a caller can read it after eNotApplicable,
    // while the plane is left untouched. It agrees with isPlanar answering false, and a class that
    // changes one answer should change the other.
    planarity = AcDb::kNonPlanar;
    return Acad::eNotApplicable;
}

// --- Odds and ends ---------------------------------------------------------------------------

void AcDbEntity::dragStatus(const AcDb::DragStat) {}

void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified)
{
    // The qualified name is needed: an unqualified call would find this same member and recurse
    // without end.
    AcDbObject::recordGraphicsModified(setModified);
}

Acad::ErrorStatus AcDbEntity::getClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    // The null test comes before the virtual call, so an override reached this way can write
    // through the pointer without testing it again.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    return subGetClassID(pClsid);
}

// The host has no automation classes of its own; classes that have one answer its id.
Acad::ErrorStatus AcDbEntity::subGetClassID(CLSID*) const
{
    return Acad::eNotImplementedYet;
}
