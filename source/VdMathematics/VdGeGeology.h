#pragma once
// The geological-section service: a geology site's descriptive data from its boreholes, and a
// geological section's correlation, fit to the ground, strata polygons, borders, node edits and
// element lookup. Every operation is static and keeps nothing between calls; it packs the
// caller's arrays into flat zero-filled buffers, calls the numeric library's geology routines
// (VdMathematicsNativeGeology.h states the section model and each routine's contract) and
// unpacks the results in index order. Nothing is sorted, filtered or renumbered here.
//
// Section coordinates: x along the section line, y the elevation, both in drawing units. Int
// lists refer to nodes by 1-based node numbers.
//
// Results: 0 success (and the statuses an operation counts as success, returned as they are);
// -1 to -6 the operation's first, second, ... count check failed (nothing called or changed);
// -7 the arrays do not fit: parallel arrays of unequal length, an array that the buffers cannot
// hold, buffers over kMaxCapacity records, or a number naming an item its array lacks (a line
// end or a run bound past the nodes, a polygon run past its node list, a list entry past the
// array it refers to), checked before any routine is called (nothing allocated or changed); -10, -11, -12 an
// exception in the first, second or third routine (after the host's abort, should it return);
// -20 - s, -30 - s, -40 - s status s of the first, second or third routine of a chained edit;
// any other value the routine's own status. A failure leaves the caller's arrays as they were
// unless an operation says otherwise.
#include "VdMathematicsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

#include <cstdint>

// One layer of a borehole, as the geology site lists them: the boreholes in list order, each
// borehole's layers top down.
struct BoreholeElementInfo
{
    std::int32_t borehole; // 1-based position of the borehole in the site's borehole list
    std::int32_t reserved; // handed to the library unread; the site sets 0
    std::int32_t element;  // 1-based position of the layer's element in the site's list, 0: none
    double power;          // the layer's thickness, drawing units
};

// The descriptive data of one node. For a borehole node (a layer boundary) `elements` is
// 1000 x the element above + the element below (0: none); the attributes are the library's and
// are kept and handed back unchanged.
struct DescriptiveAdjectives
{
    std::int32_t borehole; // 1-based site position of the node's borehole, 0: on no borehole
    std::int32_t attribute1;
    std::int32_t elements;
    std::int32_t attribute3;
    std::int32_t attribute4;
};

// A run of consecutive items of another array: `first` and `last` 1-based and inclusive; `id`
// tags the run (in a polygon contents list the polygon's element).
struct ContentsList
{
    std::int32_t id;
    std::int32_t first;
    std::int32_t last;
};

class VD_MATHEMATICS_API VdGeGeology
{
public:
    // The most records a working buffer of one call may hold; a larger capacity answers -7.
    static constexpr long long kMaxCapacity = 8000000;

    VdGeGeology() {}
    ~VdGeGeology() {}

    // ---- A site's descriptive data ----

    // The site's descriptive data from its boreholes' layers (`elements`), the boreholes'
    // numbers and their positions (x, y, mouth elevation; parallel to the numbers): one
    // descriptive record and one point (x, y, mouth - depth) per layer boundary, mouth first,
    // and a contents run per borehole with layers (id: the borehole's number). The two int lists
    // get one entry per borehole number: the number and the borehole's layer count.
    // -1 fewer than 2 layer records, -2 fewer than 2 borehole numbers, -7 numbers and positions
    // of unequal length or buffers too large (2 x (layers + boreholes) + 1000 records), -10 an
    // exception; a positive library status (a thickness not finite or <= 0, an element outside
    // 0..999, a layer of an unlisted borehole) is returned with every output unchanged.
    static int math_CreateBoreholeDescriptiveAdjectives(const AcArray<BoreholeElementInfo>& elements,
                                                        const AcGeIntArray& boreholes,
                                                        const AcGePoint3dArray& positions,
                                                        AcArray<DescriptiveAdjectives>& descriptive,
                                                        AcGePoint3dArray& points, AcArray<ContentsList>& contents,
                                                        AcGeIntArray& firstInts, AcGeIntArray& secondInts);
    // ---- A geological section: construction ----

    // The section's correlation (VD_IG_G3GG): the site's descriptive data with its points
    // (parallel: else -7), its contents list and the section's boreholes (site positions,
    // positive for a depth-extrapolated borehole), the correlation list and mode (2: the list's
    // elements only; 3: those first, then the others) give the descriptive data of the column
    // nodes, the nodes, one run per borehole with its top in `columnPoints`, the lines and the
    // node ints. -2 fewer than 2 site records; the library's status otherwise (-1 counts as
    // success, the outputs then replaced too).
    static int math_CreateSectionDescriptiveAdjectives(
        const AcArray<DescriptiveAdjectives>& siteDescriptive, const AcGePoint3dArray& sitePoints,
        const AcArray<ContentsList>& siteContents, const AcGeIntArray& boreholes,
        AcArray<DescriptiveAdjectives>& descriptive, AcGePoint2dArray& nodes, AcArray<ContentsList>& contents,
        AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, AcGePoint2dArray& columnPoints, AcGeIntArray& nodeInts,
        const AcGeIntArray& correlation, int mode);
    // The strata polygons (VD_IG_L35Q): polygon node list and polygon contents list (id: the
    // element), the top and bottom borders in the two int lists; the overrides (first points,
    // second points, their ints: parallel, else -7) are read and written back. -1 fewer than 2
    // descriptive records, -2 fewer than 2 lines; statuses 1 and below are success (returned).
    static int math_CreatePolygon(const AcArray<DescriptiveAdjectives>& descriptive, const AcGePoint2dArray& nodes,
                                  const AcArray<ContentsList>& contents, const AcGeIntArray& lineStarts,
                                  const AcGeIntArray& lineEnds, const AcGeIntArray& profile,
                                  AcGeIntArray& polygonNodes, AcArray<ContentsList>& polygonContents,
                                  AcGeIntArray& firstInts, AcGeIntArray& secondInts, AcGePoint2dArray& firstPoints,
                                  AcGePoint2dArray& secondPoints, AcGeIntArray& pointInts);
    // VD_IG_L36, which has no defined meaning: after the checks (-1 to -4) it answers 6.
    static int math_CreatePolygonLayoutMode(const AcGeIntArray& ints, const AcGePoint2dArray& firstPoints,
                                            const AcGePoint2dArray& secondPoints, const AcGeIntArray& lineStarts,
                                            const AcGeIntArray& lineEnds, AcGeIntArray& outInts,
                                            AcArray<ContentsList>& outContents);
    // VD_IG_H5, which has no defined meaning: after the checks (-1 to -3) it answers 6.
    static int math_CreateSectionWithColumn(const AcArray<DescriptiveAdjectives>& descriptive,
                                            const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                            const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds, double a,
                                            double b, double c, AcGePoint2dArray& points, AcGeIntArray& pointInts,
                                            AcGeIntArray& newStarts, AcGeIntArray& newEnds);
    // The top (upper) and bottom (lower) borders, node numbers left to right (VD_IG_H6). -1
    // fewer than 2 nodes, -2 fewer than 2 lines.
    static int math_GetSectionBorder(const AcGePoint2dArray& nodes, const AcGeIntArray& lineStarts,
                                     const AcGeIntArray& lineEnds, AcGeIntArray& upper, AcGeIntArray& lower);
    // Per line 1000 x the element on its left + the element on its right (VD_IG_L37). -1, -2, -3.
    static int math_getFragmentDescription(const AcGeIntArray& polygonNodes,
                                           const AcArray<ContentsList>& polygonContents,
                                           const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                           AcGeIntArray& description);
    // Each run's top node (VD_IG_H8). -1, -2; -7 for a run naming a node the array lacks.
    static int math_SectionBoreholeStation(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                           AcGePoint2dArray& points);
    // The column nodes between two different elements (VD_IG_H9). -1, -2.
    static int math_SectionContactPoint(const AcArray<DescriptiveAdjectives>& descriptive,
                                        const AcArray<ContentsList>& contents, AcGeIntArray& ints);
    // VD_IG_L38, which has no defined meaning: after the checks (-1 to -6) it answers 6.
    static int math_correctPolygon(const AcArray<DescriptiveAdjectives>& descriptive, const AcGePoint2dArray& nodes,
                                   const AcArray<ContentsList>& contents, const AcGePoint2dArray& points,
                                   const AcGeIntArray& ints, AcArray<ContentsList>& polygonContents);

    // ---- Editing ----
    // Segment form: the edit, then VD_IG_R24; -1, -2, -3 the checks; -20 - s the edit's status
    // s; -30 - s the check's (the delete: s itself); -10, -11 exceptions. List form: VD_IG_L21,
    // the edit, VD_IG_L22 (-20 - s, -30 - s, -40 - s); the nodes and lines are replaced only when
    // all succeed. A failure changes nothing.

    static int math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                   const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineStarts,
                                   AcGeIntArray& lineEnds);
    static int math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                   const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineList,
                                   AcArray<ContentsList>& lineContents);
    // The same two forms keeping the soil of what the fragment splits. A stratum piece that
    // touches no column takes its element only from the profile list (the fit's cut) or from an
    // override, so a piece cut off between two fragments, or one whose profile entry named an
    // edge the fragment split, would lose it: each such piece gets an override appended to
    // `firstPoints`, `secondPoints` and `pointInts` (a point inside it, twice, and the element
    // of the piece it was cut from), which math_CreatePolygon then applies. `descriptive`,
    // `profile` and the overrides are those math_CreatePolygon is handed. Codes as the forms
    // above, and -7 for override arrays of unequal length; a failure changes nothing.
    static int math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                   const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineStarts,
                                   AcGeIntArray& lineEnds, const AcArray<DescriptiveAdjectives>& descriptive,
                                   const AcGeIntArray& profile, AcGePoint2dArray& firstPoints,
                                   AcGePoint2dArray& secondPoints, AcGeIntArray& pointInts);
    static int math_InsertFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                   const AcGePoint2d& first, const AcGePoint2d& second, AcGeIntArray& lineList,
                                   AcArray<ContentsList>& lineContents,
                                   const AcArray<DescriptiveAdjectives>& descriptive, const AcGeIntArray& profile,
                                   AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                   AcGeIntArray& pointInts);
    static int math_DeleteFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                   const AcGePoint2d& point, AcGeIntArray& lineStarts, AcGeIntArray& lineEnds);
    static int math_DeleteFragment(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                   const AcGePoint2d& point, AcGeIntArray& lineList,
                                   AcArray<ContentsList>& lineContents);
    static int math_MoveSectionPoint(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& from, const AcGePoint2d& to, AcGeIntArray& lineStarts,
                                     AcGeIntArray& lineEnds);
    static int math_MoveSectionPoint(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     const AcGePoint2d& from, const AcGePoint2d& to, AcGeIntArray& lineList,
                                     AcArray<ContentsList>& lineContents);
    // Probe form (VD_IG_R13, no defined meaning): -11, -12, -13 the checks, then 6.
    static int math_MoveSectionPoint(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                     AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, AcGePoint2d& p1,
                                     AcGePoint2d& p2, AcGePoint2d& p3, AcGePoint2d& p4, double value);
    // VD_IG_R32 (no defined meaning): -1, -2, -3 the checks, -7 fewer nodes than descriptive
    // records, then 6.
    static int math_AutoPinchingOut(const AcArray<DescriptiveAdjectives>& descriptive, AcGePoint2dArray& nodes,
                                    const AcArray<ContentsList>& contents, AcGeIntArray& lineStarts,
                                    AcGeIntArray& lineEnds, int first, int second, double value);
    // The section extended `left` and `right` past its end columns (VD_IG_H4; mode 1 level, 2
    // along the chord of the end column tops). -1 fewer than 2 nodes.
    static int math_ExtrapolateSection(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                       AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, double left, double right,
                                       int mode);
    // The section fitted to its boreholes' points (station, elevation; one per run, else -7) and
    // to the ground profile (VD_IG_H7Q); the profile list is written. -1 fewer than 2 nodes.
    static int math_RecalculateSectionByProfile(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                                AcGeIntArray& lineStarts, AcGeIntArray& lineEnds,
                                                AcGeIntArray& profile, const AcGePoint2dArray& boreholePoints,
                                                const AcGePoint2dArray& ground, double factor);
    // VD_IG_R15 (no defined meaning): -1, -2, -3 the checks; its status s ends the operation
    // with -20 - s (-26), VD_IG_R24 not called.
    static int math_GetAdmissibleMovementPolyline(const AcGePoint2dArray& nodes,
                                                  const AcArray<ContentsList>& contents,
                                                  const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                                  const AcGePoint2d& first, const AcGePoint2d& second,
                                                  AcGeIntArray& ints, int& value);
    // The admissible path of the node at the point (VD_IG_R19; mode 1: a pinch node's contact and
    // the lens's midline, mode 2: each edge as an out-and-back leg): node numbers in `path` (the
    // node's own negative), the line of each step in `steps` (0: on no edge). -1 to -4 the
    // checks (the description below 2); the description and value are handed on.
    static int math_getAdmissibleMovementPolyline(const AcGePoint2dArray& nodes,
                                                  const AcArray<ContentsList>& contents,
                                                  const AcGeIntArray& lineStarts, const AcGeIntArray& lineEnds,
                                                  const AcGeIntArray& description, const AcGePoint2d& point,
                                                  AcGeIntArray& path, AcGeIntArray& steps, double value, int mode);
    // The path's node slid to the point of the path nearest `point` (VD_IG_R18), the inner nodes
    // it passes removed. -1 to -3 as the edits, -4 a path below 2 entries, -5 no step.
    static int math_SlideNode(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                              AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, const AcGeIntArray& path,
                              const AcGeIntArray& steps, const AcGePoint2d& point);
    // VD_IG_R16 (no defined meaning): -1 to -4 the checks, then 6.
    static int math_SplitNode(AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                              AcGeIntArray& lineStarts, AcGeIntArray& lineEnds, const AcGeIntArray& ints, int value,
                              const AcGePoint2d& point);

    // ---- Element lookup and renaming ----

    // The element at the point and the 1-based number of its polygon (VD_IG_IG2): both written
    // from the library whatever its status (1: outside every polygon). -1 fewer than 2 nodes, -2
    // an empty polygon node list, -3 an empty polygon contents list (results untouched).
    static int math_getElementByPoint(const AcGePoint2dArray& nodes, const AcGeIntArray& polygonNodes,
                                      const AcArray<ContentsList>& polygonContents, const AcGePoint2d& point,
                                      int& element, int& number);
    // The same with the number as a one-entry border list (VD_IG_IG3), replaced on 0 only.
    static int math_getElementByPoint(const AcGePoint2dArray& nodes, const AcGeIntArray& polygonNodes,
                                      const AcArray<ContentsList>& polygonContents, const AcGePoint2d& point,
                                      AcGeIntArray& borders, int& element);
    // The polygon at the point takes element `value` as an override (VD_IG_R25Q); `result` its
    // former element; with `finalInt` 0 the column records of the column segments inside it take
    // the element too, `resultList` naming those nodes. -1 to -5 the checks; a refusal changes
    // nothing.
    static int math_RenameElementByPoint(AcArray<DescriptiveAdjectives>& descriptive, const AcGePoint2dArray& nodes,
                                         const AcArray<ContentsList>& contents, const AcGeIntArray& polygonNodes,
                                         AcArray<ContentsList>& polygonContents, const AcGePoint2d& point,
                                         int value, int& result, AcGeIntArray& resultList,
                                         AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                         AcGeIntArray& pointInts, int finalInt);
    // The same without the column records (VD_IG_R27). -1 to -4; a refusal changes nothing.
    static int math_RenameElementByPoint(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                         const AcGeIntArray& polygonNodes, const AcGePoint2d& point,
                                         AcArray<ContentsList>& polygonContents, int value, int& result,
                                         AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                         AcGeIntArray& pointInts);
    // Element `from` renamed `to` in every polygon, an override recorded for each (VD_IG_R26);
    // the polygon node list is read, never written. -1 an empty polygon contents list; 2 an
    // element outside 0..999; a refusal changes nothing.
    static int math_RenameElement(const AcGePoint2dArray& nodes, const AcArray<ContentsList>& contents,
                                  AcGeIntArray& polygonNodes, AcArray<ContentsList>& polygonContents, int from,
                                  int to, AcGePoint2dArray& firstPoints, AcGePoint2dArray& secondPoints,
                                  AcGeIntArray& pointInts);
};

// Checks of the numbers a geological section's arrays use to name each other's items, for the
// gateway before it hands arrays to the library and for the section before it takes results.
namespace vdmt
{
// Whether every entry names an item of an array of `count` (1..count; |entry| when
// `signedAllowed`, 0 passed over when `zeroAllowed`). Any int is taken, the most negative too.
VD_MATHEMATICS_API bool geologyListNames(const AcGeIntArray& list, int count, bool signedAllowed = false,
                                         bool zeroAllowed = false);
// Whether every run lies within 1..count, its first not after its last.
VD_MATHEMATICS_API bool geologyRunsName(const AcArray<ContentsList>& runs, int count);
} // namespace vdmt
