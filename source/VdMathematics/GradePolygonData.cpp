/*
 * Copies a polygon member by member, so a field added to the class must also be added to the copy
 * constructor and the assignment.
 */
#include "GradePolygonData.h"

GradePolygonData::GradePolygonData() : pointIndexes(0, 8), flags(0, 8) {}

GradePolygonData::GradePolygonData(const GradePolygonData& other)
    : number(other.number), first(other.first), last(other.last), pointIndexes(other.pointIndexes),
      flags(other.flags)
{
}

GradePolygonData& GradePolygonData::operator=(const GradePolygonData& other)
{
    // Self-assignment leaves the lists alone.
    if (this != &other)
    {
        number = other.number;
        first = other.first;
        last = other.last;
        pointIndexes = other.pointIndexes;
        flags = other.flags;
    }
    return *this;
}

GradePolygonData::~GradePolygonData() = default;
