#pragma once
// The application data of a building's grip objects: what the grip is (kind), its number in the
// building's running grip numbering (index; the moves use only this), the outline vertex it
// belongs to (for an opening the truncated parameter of the opening), the direction of a
// straight segment for a segment-middle grip and the tooltip.

#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

enum BuildingGripKind
{
    kBuildingGripVertex = 0,
    kBuildingGripArcMiddle = 1,
    kBuildingGripAperture = 2,
    kBuildingGripSegmentMiddle = 3
};

class BuildingGripRecord
{
public:
    int kind = kBuildingGripVertex;
    int index = -1;
    int vertex = -1;
    AcGeVector2d direction{1.0, 0.0};
    CString label;
};
