#pragma once
// The base of the vertices (and face records) that old-style polylines and meshes own.
// A vertex belongs to its polyline: appended to a resident polyline it becomes an object of
// the database owned by the polyline; a non-resident polyline keeps it inside itself.

#include "db/AcDbEntity.h"

class AcDbVertex : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbVertex);
    AcDbVertex();
    ~AcDbVertex() override;
};
