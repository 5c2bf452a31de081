#pragma once
// The earthwork of laying pipes: an entity that owns an ordered list of trench segments (each
// a stretch of trench over one or more pipe runs) and an ordered list of pits dug around
// wells. Outside command modules create the records through the trench, fill their inputs and
// let them calculate.
//
// Numbering. A new segment gets the last segment number + 1 (the first is 0), a new pit the
// last pit number + 1; the two counters are separate and numbers are never reused while the
// trench lives. Numbers are the records' identities for callers; an index is a position in
// a list and changes as records are inserted, removed or moved. A lookup by number takes the
// first record in list order that carries it.
//
// The need-to-update flag tells the trench that its records changed and their drawing
// entities must be rebuilt; every creation and removal of a record sets it, and the records
// set it after they changed or computed themselves.
//
// Operations that change the trench call the write check (so undo records the change), the
// others the read check.

#include "VdNetObjectsExport.h"

#include "VdDbEntity.h"

#include <vector>

class VdRsNetTrenchDitch;
class VdRsNetTrenchSegment;

class VD_NETOBJECTS_API VdDbNetTrench : public VdDbEntity
{
public:
    // The excavator bucket kinds of the shortage table; the records use kBucketNone (3) for
    // "no kind", which has no row there.
    enum BucketType : int
    {
        kBucketKind0 = 0,
        kBucketKind1 = 1,
        kBucketKind2 = 2,
        kBucketNone = 3
    };
    // Bucket capacity classes (m³): 0 from 0.25 to 0.4, 1 from 0.5 to 0.65, 2 from 0.8 to 1.25,
    // 3 from 1.5 to 2.5, 4 from 3 to 5, 5 any other capacity (the capacity is typed in).
    enum BucketVolumeType : int
    {
        kVolume025to04 = 0,
        kVolume05to065 = 1,
        kVolume08to125 = 2,
        kVolume15to25 = 3,
        kVolume3to5 = 4,
        kVolumeOther = 5
    };

    VdDbNetTrench();
    ~VdDbNetTrench() override;

    // Segments.
    VdRsNetTrenchSegment* createNewSegment();
    // A copy of `segment` (which must belong to this trench, else null), numbered by the
    // trench, appended, or with a non-zero `insertAfter` put right after `segment`.
    VdRsNetTrenchSegment* createNewSegment(VdRsNetTrenchSegment* segment, int insertAfter);
    VdRsNetTrenchSegment* segmentAt(int index) const;
    VdRsNetTrenchSegment* segmentByNumber(int number) const;
    int segmentIndexByNumber(int number) const;
    int segmentNumber() const;
    void removeSegmentAt(int index);
    void removeSegmentByNumber(int number);
    void removeSegment(VdRsNetTrenchSegment* segment);

    // Pits.
    VdRsNetTrenchDitch* createNewDitch();
    VdRsNetTrenchDitch* ditchAt(int index) const;
    VdRsNetTrenchDitch* ditchByNumber(int number) const;
    int ditchIndexByNumber(int number) const;
    int ditchNumber() const;
    void removeDitchAt(int index);
    void removeDitchByNumber(int number);
    void removeDitch(VdRsNetTrenchDitch* ditch);

    void setNeedToUpdate(int needToUpdate);
    int needToUpdate() const;

    // The shortage (the layer the excavator leaves above the design bottom, dug by hand; m)
    // of a bucket kind and capacity class; 0 outside the table.
    static double shortageByBucketParams(BucketType type, BucketVolumeType volumeType);
    // The same for a capacity in m³, classed first (a capacity between the ranges: class 5).
    static double shortageByBucketParams(BucketType type, double bucketVolume);
    static BucketVolumeType bucketVolumeTypeByVolume(double bucketVolume);

private:
    std::vector<VdRsNetTrenchSegment*> m_segments; // owned
    int m_lastSegmentNumber = -1;
    bool m_needToUpdate = true;
    std::vector<VdRsNetTrenchDitch*> m_ditches; // owned
    int m_lastDitchNumber = -1;
};
