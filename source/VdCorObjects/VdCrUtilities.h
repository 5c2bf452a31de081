#pragma once
// Static helpers of the corridors module, exported to the outside command modules: plane
// geometry on section polylines (x the offset, negative to the left; y an elevation), the
// section frame at a station, interpolation along an alignment, ordering of sample lines and
// design sections by station, small services; and the sections between sample lines
// (interpolated parameters and targets) with the comparison of two design sections.

#include "VdCorObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"

class AcDbDatabase;
class AcGeMatrix3d;
class AcGePolyline2d;

class VD_COROBJECTS_API VdCrUtilities
{
public:
    VdCrUtilities() = default;
    ~VdCrUtilities() = default;

    // --- Section polylines, frames, ordering and services ---

    // The elevation of the section polyline at the offset x, linear between its vertices
    // (expected in ascending x); +1e20 (positive) for fewer than two vertices, for x outside
    // the polyline and on a vertical piece.
    static double getPolyElevationAt(const AcGePolyline2d& polyline, double x);
    // 1 with the crossing of the ray with the polyline nearest to the ray's origin (of equally
    // near ones, the one on the earlier piece); 0 and the point unchanged when they do not meet.
    static int getIntersPointPolyRay(const AcGePolyline2d& polyline, const AcGePoint2d& origin,
                                     const AcGeVector2d& direction, AcGePoint2d& point);
    // The nearest crossing of the ray from start through end, in the point whenever there is
    // one; 1 when it lies on the segment start-end, else 0 (also when there is none).
    static int getIntersPointPolyLineSeg(const AcGePolyline2d& polyline, const AcGePoint2d& start,
                                         const AcGePoint2d& end, AcGePoint2d& point);
    // Every crossing of the ray with the polyline, in the order of the polyline's pieces (not by
    // distance); the array is emptied first. 1 when there is any.
    static int getIntersPointsPolyRay(const AcGePolyline2d& polyline, const AcGePoint2d& origin,
                                      const AcGeVector2d& direction, AcGePoint2dArray& points);
    // The section frame at the station: origin given, x axis towards the plan point one unit to
    // the right of the alignment there (not normalised), y axis the world Z, z axis the
    // direction of travel. Section coordinates (offset, elevation above the origin, distance
    // along the alignment) map through it to the drawing. 0 (matrix unchanged) when the id is
    // null, the alignment does not open or its plan cannot place the station.
    static int getTransformMatrix(AcGeMatrix3d& matrix, const AcDbObjectId& alignmentId, double station,
                                  const AcGePoint3d& origin);
    // The points ordered by their station on the alignment, with points added at the given
    // stations that lie strictly between two of them (offset and elevation linear in the
    // station; a station less than 0.001 ahead of the last one made is skipped). Points the plan
    // cannot place are dropped. Empty when the alignment does not open or no point is placed.
    static AcGePoint3dArray interpolate(const AcDbObjectId& alignmentId, const AcGePoint3dArray& points,
                                        const AcGeDoubleArray& stations);
    // The sample lines in ascending station order; ids that do not open as sample lines are
    // dropped. Lines of equal station end up in reverse input order.
    static void sortSampleLines(AcDbObjectIdArray& sampleLineIds);
    // The design sections of the sample lines (lines without one, or that do not open, left
    // out), ordered by their lines' stations as sortSampleLines orders the lines.
    static void getSortedRedSections(const AcDbObjectIdArray& sampleLineIds, AcDbObjectIdArray& redSectionIds);
    // The layer of the name in the database's layer table; when it is missing, a new layer of
    // that name with default properties if create is non-zero, else null. Null when the table
    // does not open or the layer cannot be added.
    static AcDbObjectId getLayerId(const CString& name, int create, AcDbDatabase* database);
    // Zooms the current view to the entity's extents widened by a tenth on each side in x and
    // y; nothing when it does not open, has no extents or its extents are a single point.
    static void zoomObject(const AcDbObjectId& entityId);
    // The help topic of a subassembly kind (the name compared with case); the general topic of
    // the kinds for any other name.
    static CString getSubassemblyHelpTheme(const CString& kindName);
    // -1, 0 or 1 as the double behind a is below, equal to or above the one behind b: a
    // comparison for the C library's sort of arrays of doubles.
    static int compareDbl(const void* a, const void* b);


    // --- Sections between sample lines, comparison ---
    // A section between two others (target open for write, the neighbours for read): each
    // subassembly of the target whose kind is registered takes, for every double parameter
    // that the neighbour's subassembly of the same name and kind has changed, (1 - t) a + t b
    // of the previous (a) and the next (b) value, the other side's unchanged value being what
    // its subassembly gives. Values equal on both sides, and other parameters, are left alone.
    // t is not limited.
    static void interpolateRedSectionParasms(class VdDbRedSection* target, VdDbRedSection* previous,
                                             VdDbRedSection* next, double t);
    // The same between the design sections of two sample lines, at the fraction of the station
    // between theirs; nothing for a station at or outside either line, equal line stations, or
    // anything that does not open.
    static void interpolateRedSectionParasms(VdDbRedSection* target, const AcDbObjectId& sampleLineId,
                                             const AcDbObjectId& nextSampleLineId, double station);
    // Computes the section (open for write, a copy kept in memory) at the station of its
    // sample line's alignment: the surface targets along a section line as wide as the two
    // lines' widths interpolated at the station (the first line's alone when the second is
    // null, does not open or does not lie ahead), then the section itself. 1 when computed;
    // 0 when the first line, its alignment or the profile does not open.
    static int calculateImaginaryRedSection(VdDbRedSection* section, const AcDbObjectId& profileId,
                                            const AcDbObjectId& sampleLineId, const AcDbObjectId& nextSampleLineId,
                                            double station);
    // The surface targets of the section (open for write) at the station: each surface the
    // targets name is cut by the installed surface-section provider along the line from
    // |leftWidth| left to |rightWidth| right of the alignment, and a target takes the cut of
    // the surface it lists first among those cut. Points are (offset, elevation above the
    // design profile at the station). Every piece the provider hands out is deleted; without a
    // provider, or without a design elevation at the station, no target changes.
    static void calculateRedSectionTargets(VdDbRedSection* section, class VdDbAlignment* alignment,
                                           class VdDbProfile* profile, double station, double leftWidth,
                                           double rightWidth);
    // 1 when the sections may share one computation: either was never computed, or they apply
    // the same assembly and every subassembly of the first has, in the second, the same
    // values redefined in the section and targets equal to its own (by key); else 0.
    static int areRedSectionsSimilar(const VdDbRedSection* first, const VdDbRedSection* second);
    // What makes the sections dissimilar, by the name of the first section's subassembly:
    // paramDiffs gets an empty text for one whose redefined values differ or that the second
    // section lacks, targetDiffs the key of its last target that differs from the second
    // section's target of that key. Both maps are emptied first; they stay empty when either
    // section was never computed or the assemblies differ.
    static void compareRedSections(const VdDbRedSection* first, const VdDbRedSection* second,
                                   class CMapStringToString& paramDiffs, CMapStringToString& targetDiffs);
};

// The same comparison as VdCrUtilities::compareDbl, for callers that take a plain function.
VD_COROBJECTS_API int vdcrDblCmp(const void* a, const void* b);
