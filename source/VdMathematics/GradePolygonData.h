#pragma once
// One polygon of a computed grade: its 1-based number within its group, its first and last
// position (0-based, inclusive) in the group's index stream, and the 0-based indexes of its
// points in the grade's point list with one flag per index (the stream's byte, signed).
#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"

class VD_MATHEMATICS_API GradePolygonData
{
public:
    // Both lists empty, growing by 8.
    GradePolygonData();
    GradePolygonData(const GradePolygonData& other);
    GradePolygonData& operator=(const GradePolygonData& other);
    ~GradePolygonData();

    int number = 0;
    int first = 0;
    int last = 0;
    AcGeIntArray pointIndexes;
    AcGeIntArray flags;
};
