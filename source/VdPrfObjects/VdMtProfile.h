#pragma once
// Alignment services of the profiles module: circular curves at a PVI through the alignment
// module's fillets, three caches of an opened alignment, and the data of the horizontal-geometry
// (HG) band under a profile view. Static members only.
//
// Caches. Drawing code opens a cache before it draws and closes it afterwards; in between,
// label, band and station-data code formats stations through the cached alignment without
// opening anything. The view cache holds the alignment of the profile view being drawn, the
// profile cache the alignment of the profile being drawn or labelled (empty when the view's
// serves), the HG cache the alignment of the HG band being drawn. A cached alignment belongs to
// its cache, whose close operation closes it. Opens nest: opening a cache that already holds an
// alignment keeps the held one aside (open) and the matching close closes the inner alignment
// and puts the outer one back. Outside any draw the caches are empty.
//
// Stations here are lengths along an alignment's plan from its start. Station texts are
// "?????" without the alignment they need. The HG band data answer 0 without a cached HG
// alignment. When the HG alignment is not the view's (their numbers differ), HG stations are
// carried onto the view's alignment (the point at the length projected onto the view's plan)
// and entries that do not carry over are dropped; without a cached view alignment they stay on
// the HG plan.
//
// Band element codes: 0 tangent; clockwise 1 entering spiral (infinite start radius), 2 curve,
// 3 leaving spiral (finite start, infinite end radius), 7 compound spiral (both finite);
// counter-clockwise 4, 5, 6 and 8 likewise; 9 break; -1 any other element. PI codes: 10 a
// left-turning PI, 11 a right-turning one; spiral groups 20/21 spiral-curve-spiral (first
// spiral clockwise / not), 22/23 spiral-spiral, 24 any other group.

#include "VdPrfObjectsExport.h"

#include "VdRsAlignmentPlan.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class AcGeCircArc2d;
class COleVariant;
class VdDbAlignment;
class VdDbProfile;
class VdDbProfileView;
class VdStStationEquations;
class VdStValue;

class VD_PRFOBJECTS_API VdMtProfile
{
    // Tests reach the curve constructions and the depth of the caches.
    friend struct VdMtProfileTestAccess;

public:
    using PIInfo = VdRsAlignmentPlan::PIInfo;

    virtual ~VdMtProfile();

    // The alignments cached for the draw in progress (null when nothing is cached). Use the
    // open and close members to change them.
    static VdDbAlignment* s_pAlignmentView;
    static VdDbAlignment* s_pAlignmentProfile;
    static VdDbAlignment* s_pAlignmentBandHG;

    // --- View cache ---
    // Caches the view's alignment (opened for read; one that does not open ends in the host's
    // abort). 1 when an alignment is cached, else 0.
    static int openAlignmentView(const VdDbProfileView* view);
    // Closes the cached alignment and puts back the one an outer open kept aside. 1.
    static int closeAlignmentView();
    static VdDbAlignment* alignmentView();
    // The cached view alignment's working station equations; null without one.
    static VdStStationEquations* equationsAlignmentView();
    // The plan stations of the cached view alignment's element boundaries and their result;
    // 0 without a cached view alignment.
    static int getAlignmentViewHGP(AcGeDoubleArray& stations);
    static CString stationToStringView(double length, const VdStValue* format);

    // --- Profile cache ---
    // Caches the profile's alignment (host abort when it does not open). 1 when cached, else 0.
    static int openAlignmentProfile(const VdDbProfile* profile);
    // Caches nothing (1) for a profile of no project and for a profile on the view's alignment
    // (equal numbers): the view's alignment serves. Otherwise as above, answering 1.
    static int openAlignmentProfile(const VdDbProfile* profile, const VdDbProfileView* view);
    static int closeAlignmentProfile();
    static VdDbAlignment* alignmentProfile();
    // Through the cached profile alignment, else through the cached view alignment.
    static CString stationToStringProfile(double length, const VdStValue* format);

    // The values of a vertical curve at a PVI, the one table that the vertical-geometry band and
    // the profile label generator both read: the PVI's number, station and elevation, its grades,
    // and the curve's kind, elements, ends and extremum (stations as texts in the format, through
    // stationToStringProfile). 1 with the value set; 0 when the value has none here (no curve, or
    // a value of another curve kind); -1 when the name is none of the table's (value untouched).
    static int verticalCurveValue(const CString& name, const VdDbProfile* profile, int pviIndex,
                                  const VdStValue* format, COleVariant& value);
    // Leave the length unchanged. 1.
    static int convertLengthToView(double& length);
    static int convertLengthToProfile(double& length);

    // --- HG band cache ---
    // Caches the alignment, which the caller opened for read and hands over. 1.
    static int openAlignmentBandHG(VdDbAlignment* alignment);
    static int closeAlignmentBandHG();
    static VdDbAlignment* alignmentBandHG();
    static CString stationToStringBandHG(double length, const VdStValue* format);

    // --- HG band data (the lists of one call are parallel) ---
    // The breaks of the HG plan: their stations (geometric lengths), turn flags and element
    // indexes.
    static int getAlignmentBandHG_Break(AcGeDoubleArray& stations, AcGeIntArray& turns, AcGeIntArray& indexes);
    // One entry per plan element: band element code, start and end station (spirals counted
    // as part of their neighbours' full length have length 0), element index.
    static int getAlignmentBandHG_Elements(AcGeIntArray& codes, AcGeDoubleArray& startStations,
                                           AcGeDoubleArray& endStations, AcGeIntArray& indexes);
    // The PIs of the HG plan (no start or end records) with their codes, numbers, descriptions
    // and the indexes of their curve, entering and leaving spiral (-1 for none). 0 without PIs.
    static int getAlignmentBandHG_PI_Data(AcArray<PIInfo>& records, AcGeIntArray& codes, AcGeIntArray& numbers,
                                          AcArray<CString>& descriptions, AcGeIntArray& curveIndexes,
                                          AcGeIntArray& spiralInIndexes, AcGeIntArray& spiralOutIndexes);
    // The spiral groups of the HG plan. The records are the plan's PIs with its start and end;
    // the other lists are appended to, one entry per group: code, group start and end station,
    // record index, first-spiral, curve and second-spiral start and end stations (-1e20 where
    // the group has no such element). Answers the PI search's result.
    static int getAlignmentBandHG_PI_Array(AcArray<PIInfo>& records, AcGeIntArray& codes,
                                           AcGeDoubleArray& groupStartStations, AcGeDoubleArray& groupEndStations,
                                           AcGeIntArray& recordIndexes, AcGeDoubleArray& spiral1StartStations,
                                           AcGeDoubleArray& spiral1EndStations, AcGeDoubleArray& curveStartStations,
                                           AcGeDoubleArray& curveEndStations, AcGeDoubleArray& spiral2StartStations,
                                           AcGeDoubleArray& spiral2EndStations);
    // The value of a named label field of HG plan element `index`. The records are the PI list
    // the band labels with (a curve's PI is found there). 1 when handled (an unknown name
    // included, leaving the value untouched), 0 when the field has no value.
    static int getAlignmentBandHG_Value(int index, const CString& name, const AcArray<PIInfo>& records,
                                        COleVariant& value, const VdStValue* format, const VdDbProfile* profile1,
                                        const VdDbProfile* profile2);
    // The value of a named label field of a PI record. 0 when the record's radius is undefined
    // and the field needs it (or is unknown), else 1.
    static int getAlignmentBandHG_PI_Value(const PIInfo& record, const CString& name, COleVariant& value,
                                           const VdStValue* format);

protected:
    // Circular curves between the grade lines start - pvi - end (station/elevation), each by
    // one condition, through the alignment module's fillets; the fillet's result.
    static int fillet_PVI_circular_radius(const AcGePoint2d& start, const AcGePoint2d& pvi, const AcGePoint2d& end,
                                          double radius, AcGeCircArc2d& arc, int* status);
    static int fillet_PVI_circular_start_point(const AcGePoint2d& start, const AcGePoint2d& pvi,
                                               const AcGePoint2d& end, const AcGePoint2d& point,
                                               AcGeCircArc2d& arc, int* status);
    static int fillet_PVI_circular_end_point(const AcGePoint2d& start, const AcGePoint2d& pvi,
                                             const AcGePoint2d& end, const AcGePoint2d& point,
                                             AcGeCircArc2d& arc, int* status);
    static int fillet_PVI_circular_through_point(const AcGePoint2d& start, const AcGePoint2d& pvi,
                                                 const AcGePoint2d& end, const AcGePoint2d& point,
                                                 AcGeCircArc2d& arc, int* status);
    static int fillet_PVI_circular_length(const AcGePoint2d& start, const AcGePoint2d& pvi, const AcGePoint2d& end,
                                          double length, AcGeCircArc2d& arc, int* status);
    // No asymmetric construction of arcs exists: 0, nothing filled.
    static int fillet_PVI_asymmetrical(const AcGePoint2d& start, const AcGePoint2d& pvi, const AcGePoint2d& end,
                                       double value1, double value2, AcGeCircArc2d& arc1, AcGeCircArc2d& arc2,
                                       int* status);
};
