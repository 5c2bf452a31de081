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
// hold, or buffers over kMaxCapacity records (nothing allocated or changed); -10, -11, -12 an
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
    // of unequal length or buffers too large (2 x layers x boreholes + 1000 records), -10 an
    // exception; a positive library status (a thickness not finite or <= 0, an element outside
    // 0..999, a layer of an unlisted borehole) is returned with every output unchanged.
    static int math_CreateBoreholeDescriptiveAdjectives(const AcArray<BoreholeElementInfo>& elements,
                                                        const AcGeIntArray& boreholes,
                                                        const AcGePoint3dArray& positions,
                                                        AcArray<DescriptiveAdjectives>& descriptive,
                                                        AcGePoint3dArray& points, AcArray<ContentsList>& contents,
                                                        AcGeIntArray& firstInts, AcGeIntArray& secondInts);
};
