#pragma once
// Entities' geometry as AcGe curves in world coordinates: what intersections (and anything
// else that needs an entity's exact shape) work on. Each plain class registers a function
// that describes it; custom classes register nothing and answer intersections themselves.

#include "ge/AcGeCurve3d.h"
#include "rx/AdeskTypes.h"

#include <memory>
#include <vector>

class AcDbEntity;
class AcRxClass;

namespace vdhost
{
// One piece of an entity: a bounded curve (line segment, circular arc, spline ...) or an
// unbounded one (an xline's line, a ray). `extended` is what the piece becomes when the
// entity is extended (kExtendThis): a line segment's infinite line, an arc's full circle, the
// first segment of an open polyline extended backwards (a ray) ...; null when the piece does
// not extend (closed curves, inner segments, texts).
struct DbGeometryPiece
{
    std::unique_ptr<AcGeCurve3d> curve;
    std::unique_ptr<AcGeCurve3d> extended;
    Adesk::GsMarker marker = 0; // the GS marker the piece is drawn with (0: the whole entity)
};

struct DbEntityGeometry
{
    std::vector<DbGeometryPiece> pieces;
};

// Appends the entity's pieces to out; false when it cannot describe itself (degenerate).
using DbGeometryFunction = bool (*)(const AcDbEntity& entity, DbEntityGeometry& out);

// Registers the function of a class (its subclasses inherit it unless they register their own).
void registerEntityGeometry(const AcRxClass* cls, DbGeometryFunction function);

// The registered function of the entity's class or its nearest registered parent; null when
// none is registered up to AcDbEntity.
DbGeometryFunction entityGeometryFunction(const AcDbEntity& entity);

// Runs it: false when there is none or it failed.
bool entityGeometry(const AcDbEntity& entity, DbEntityGeometry& out);
} // namespace vdhost
