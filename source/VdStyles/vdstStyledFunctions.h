#pragma once
// What the styled entity and curve bases do with other objects of the drawing: the
// dependency net (references and links), the frozen draw block, explode and the listing.
// Each takes the styled object (a VdDbStyleEntity or a VdDbStyleCurve, open) and its fields;
// `source` names the class in abort messages.

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbEntity;
class AcDbObject;
class VdStStyledFields;

// Asks every reference that opens for write to update itself.
void vdstStyledReferenceUpdateAll(const VdStStyledFields& fields);
// Tells every reference that the object goes (linkErased) and takes the object out of the
// references of every link.
void vdstStyledReferenceRemoveThis(const AcDbEntity* self, const VdStStyledFields& fields, const wchar_t* source);
// Whether the id is reached through the object's links or theirs. Each object is asked once,
// so a circle of links ends; a link that cannot be opened counts as reaching the id.
int vdstStyledHasCrossLink(const AcDbEntity* self, const AcDbObjectId& id);
// Replaces the draw block by a new anonymous block holding what the object draws; 0 for an
// object outside a database or of no project.
int vdstStyledCreateDrawBlock(AcDbEntity* self, VdStStyledFields& fields, const wchar_t* source);
// Explode: the object's graphics; for an object of another project, a reference to its draw
// block instead when it has one. eNotApplicable, nothing made, when there is nothing to give:
// no draw block for an object that must not be drawn (withoutBlockDraws false), no copy to
// draw, or nothing drawn.
Acad::ErrorStatus vdstStyledExplode(const AcDbEntity* self, const VdStStyledFields& fields, bool withoutBlockDraws,
                                    AcDbVoidPtrArray& entities);
// The listing lines after the entity's own.
void vdstStyledList(const VdStStyledFields& fields);

// The dispatch the functions above need on either base (false for other objects).
bool vdstStyledGetLinkArray(const AcDbObject* object, AcDbObjectIdArray& links, int& result);
