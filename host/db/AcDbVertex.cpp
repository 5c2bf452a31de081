/*
 * Registers the vertex base class as VERTEX; it adds no data.
 */
#include "db/AcDbVertex.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbVertex, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VERTEX, "")

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;
