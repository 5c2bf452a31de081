#pragma once
// The record a street hands out with each of its grips: where the grip was placed, what it
// moves (a corner arc, a vertex, an axis segment or an offset line at a vertex), the vertex it
// belongs to, for an offset grip the offset and side (-j right, +j left), and the dimensions
// made for the grip while it is hovered or hot. The street owns the record until the grips are
// released; the dimensions are not the record's.

#include "VdCivObjectsExport.h"

#include "db/AcDbArrays.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

class AcDbDimension;

struct VD_CIVOBJECTS_API VdGpData
{

    enum GripKind : int
    {
        kArcMiddle = 0,
        kArcStart = 1,
        kArcEnd = 2,
        kVertex = 3,
        kSegment = 4,
        kOffset = 5
    };

    // Codes of the hot dimensions.
    enum HotDimKind : int
    {
        kSegmentBefore = -1,
        kSegmentAfter = 1,
        kCornerRadius = 2
    };

    AcGePoint3d gripPoint;
    int gripKind = 0;
    int vertexIndex = 0;
    int widthIndex = 0;
    AcDbDimension* dimension = nullptr; // not owned
    AcDbDimDataPtrArray hotDimData{0, 8}; // not owned
    AcArray<int> hotDimKinds{0, 8};
};
