#pragma once
// The sections module's own database helpers (not exported).

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbEntity;

// Appends a new entity to model space of the host's working database. On success the id and
// eOk, the entity still open for write (the caller closes it); on any failure the entity is
// deleted here, exactly once, and the failure's status is returned.
Acad::ErrorStatus vdscAppendToModelSpace(AcDbEntity* entity, AcDbObjectId& id);
