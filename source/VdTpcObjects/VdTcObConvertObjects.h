#pragma once
// Replaces the legacy parametric polylines of the working drawing, in block definitions and
// in the layouts, by parametric 3-D polylines with the same vertices, bulges, closure, normal,
// entity properties and rule settings; each keeps its object id, extended data and extension
// dictionary. The layouts' entities are found by a selection and counted on the status-bar
// progress meter (shown only when there are any).

#include "VdTpcObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbEntity;

class VD_TPCOBJECTS_API VdTcObConvertObjects
{
public:
    VdTcObConvertObjects() = default;
    virtual ~VdTcObConvertObjects() = default;

    // eOk when done, or the status of opening the block table (nothing converted then).
    Acad::ErrorStatus run();
    // Converts the entity (open for read) when it is a legacy parametric polyline; the
    // reference then holds the object the caller closes: the new entity when the old one was
    // replaced. eInvalidInput for any other class, nothing changed.
    Acad::ErrorStatus convertObject(AcDbEntity*& entity);
};
