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
//
// Filing (version 1): the entity part, version (UInt32), segment count (Int32) and each
// segment's filing, pit count and each pit's filing, last segment and last pit numbers
// (Int32), need-to-update and draw-on-plot flags (Booleans), highlight count (Int32) and each
// highlight as element marker and value (Int32 pairs). Version 0 has the version alone and reads
// nothing more; a newer version answers eMakeMeProxy (301).

#include "VdNetObjectsExport.h"

#include "VdDbEntity.h"

#include "db/AcCmColor.h"
#include "db/AcDbArrays.h"
#include "db/AcDbFullSubentPath.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "win/WinGuid.h"
#include "rx/AdeskTypes.h"

#include <map>
#include <vector>

class AcDbDwgFiler;
class AcGeMatrix3d;
class AcGePoint3d;
class AcGiWorldDraw;
class VdRsNetTrenchDitch;
class VdRsNetTrenchSegment;

class VD_NETOBJECTS_API VdDbNetTrench : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbNetTrench);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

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

    // --- The whole trench ---
    // Deletes every segment and pit and sets both counters back to -1; the flags stay. The
    // highlights go with the elements they named.
    void clearAll();
    // Every segment, then every pit, computes itself; the outline must then be rebuilt
    // (updateDrawingEntities).
    void calculate();
    // Each named record (by number) moves one place towards the front (or the end); a record
    // already at the end of the list, or whose place was just taken by another record of the
    // same call, stays. Numbers no record carries are passed over; flags and highlights stay.
    void moveSegmentsUp(const AcArray<int>& numbers);
    void moveSegmentsDown(const AcArray<int>& numbers);
    void moveDitchesUp(const AcArray<int>& numbers);
    void moveDitchesDown(const AcArray<int>& numbers);
    // Joins every segment with the later segments that can join it.
    void mergeSegments();
    // The first record whose plan outline holds the point (within the tolerance); null when none.
    VdRsNetTrenchSegment* segmentByPoint(const AcGePoint3d& point, double tolerance) const;
    VdRsNetTrenchDitch* ditchByPoint(const AcGePoint3d& point, double tolerance) const;

    // Highlighted elements draw in one colour common to them all. A record of another trench,
    // or null, changes nothing and is not highlighted.
    void highlightElement(const VdRsNetTrenchSegment* segment);
    void highlightElement(const VdRsNetTrenchDitch* ditch);
    int isElementHightlighted(const VdRsNetTrenchSegment* segment) const;
    int isElementHightlighted(const VdRsNetTrenchDitch* ditch) const;
    void unhighlightElements();

    // When the need-to-update flag is set: clears it and gives every segment the parts of its
    // top contour outside every pit and every other segment, so that the trench draws the
    // outer boundary of their union.
    void updateDrawingEntities();

    int isDrawOnPlot() const;
    void setDrawOnPlot(int drawOnPlot);

    // Every pit, then every segment, takes the colour; then the entity itself.
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Element markers: the pit at index i draws under i + 1, the segment at index j under
    // (pit count) + j + 1; sub-entity paths of the class type carry the marker as their index.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;

private:
    void deleteRecords();
    std::map<Adesk::Int32, Adesk::Int32> highlightMarkers() const;
    void setHighlightMarkers(const std::map<Adesk::Int32, Adesk::Int32>& markers);

    bool m_drawOnPlot = false;
    // Highlight values by record number (1: highlighted), so that they follow their records.
    std::map<int, Adesk::Int32> m_segmentHighlights;
    std::map<int, Adesk::Int32> m_ditchHighlights;
    std::vector<VdRsNetTrenchSegment*> m_segments; // owned
    int m_lastSegmentNumber = -1;
    bool m_needToUpdate = true;
    std::vector<VdRsNetTrenchDitch*> m_ditches; // owned
    int m_lastDitchNumber = -1;
};
