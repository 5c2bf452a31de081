#pragma once
// The superelevation of one alignment: its superelevation curves, one for each circular curve
// of the plan that needs superelevation, kept in ascending order of their start stations. It
// answers the cross-slope state at any station as a critical station: the superelevated state
// (criticalInterpolatedAt) and the normal crown (criticalDefaultAt). Stations are plan
// stations from 0, before station equations.
//
// The alignment keeps the container by value, with itself as owner and as the alignment whose
// plan is read. Every curve in the list has the container's owner as its owner and is linked
// back to the container.
//
// In a gap between curves the superelevated state passes linearly from the last critical
// station of the curve before to the first of the curve after, so that curves joined without a
// tangent and reverse runoffs keep their superelevation between the curves; before the first
// and after the last curve it is that curve's first or last record. The normal state passes
// from one normal crown to the next.
//
// Filing: version (UInt32, 1); serial counter (UInt32); the count of curves (UInt32) and each
// curve's own filing, in list order. Version 0 only empties the list. A newer version, or a
// curve that refuses its own version, is refused with eMakeMeProxy; a failed read leaves the
// container as it was.

#include "VdAlgObjectsExport.h"

#include "VdRsObject.h"
#include "VdRsSuperElevationCriticalStation.h"

#include "ge/AcArray.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbAlignment;
class VdRsAlignmentPlan;
class VdRsSuperElevationCurve;

class VD_ALGOBJECTS_API VdRsSuperElevation : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The alignment is the owner too; an empty list, serial counter 0.
    explicit VdRsSuperElevation(VdDbAlignment* alignment = nullptr);
    // A null owner, then assignment.
    VdRsSuperElevation(const VdRsSuperElevation& source);
    // Replaces the curves by copies of the source's, owned by this container's owner and
    // linked to this container, and takes the serial counter. This container keeps its owner,
    // and its alignment when it has one (a free copy takes the source's).
    VdRsSuperElevation& operator=(const VdRsSuperElevation& source);
    ~VdRsSuperElevation() override;

    // Passes the owner on to every curve and links each to this container.
    void setOwnerDbObject(AcDbObject* owner) override;

    VdDbAlignment* alignment() const { return m_pAlignment; }
    // The plan of the alignment; null without an alignment.
    const VdRsAlignmentPlan* alignmentPlan() const;

    // --- List access (indexes are not checked; first and last need a non-empty list) ---
    int count() const;
    VdRsSuperElevationCurve* atIndex(int index) const;
    VdRsSuperElevationCurve* first() const;
    VdRsSuperElevationCurve* last() const;
    // The first curve for the plan element with that number, or null.
    VdRsSuperElevationCurve* atNumber(int number) const;
    // The start station of the first curve and the end station of the last; -1.0 for an
    // empty list.
    double stationStart() const;
    double stationEnd() const;

    // --- List changes ---
    // Takes the curve behind the last curve that starts strictly before it, gives it the
    // owner, the link and the next serial number; answers 1.
    int append(VdRsSuperElevationCurve* curve);
    void removeAtIndex(int index);
    // Removes the first curve for the plan element with that number; when it was the first or
    // the last curve, the normal crown at the alignment's start and end is added again.
    void removeAtNumber(int number);
    void removeFirst();
    void removeLast();
    void removeAll();
    // removeAll without an access check.
    void clearAll();

    // --- States at a station ---
    // The superelevated state: inside a curve its interpolated state, between curves every
    // lane and shoulder value passing linearly from the last record of the curve before to the
    // first of the curve after.
    VdRsSuperElevationCriticalStation criticalInterpolatedAt(double station) const;
    // The normal crown: inside a curve that curve's, between curves as above.
    VdRsSuperElevationCriticalStation criticalDefaultAt(double station) const;
    // Adds the superelevated state at the station to the curve it belongs to (type 10 in the
    // first half of the curve's plan element, 110 in the second); 1 when added, 0 when the
    // station belongs to no curve with critical stations or the plan element is missing.
    int appendInterpolatedCriticalStation(double station);

    // --- Building the curves from the plan and the superelevation tables ---
    // Reports go to the module's message sink with the title "Вираж"; without a sink the
    // curves are built all the same.
    // Rebuilds every curve: the table folder is reloaded from disk, and every circular curve of
    // the plan gets a new curve with the template's design parameters (the defaults without
    // one), named and calculated, unless its table says it needs no superelevation. The serial
    // counter goes on.
    void calculate(const VdRsSuperElevationCurve* templateCurve = nullptr);
    // Builds or updates the curves of the plan elements at the positions (indexes into the
    // plan, which must lie inside it; other elements than circular curves are passed over).
    // An existing curve takes the template's parameters when replace is set and a template is
    // given, keeping its name and serial number, and is recalculated; a missing one is made.
    // A curve whose element needs no superelevation is removed. Overlapping runoffs are
    // reported; last, the normal crown is added at the alignment's start and end.
    void refresh(AcArray<int> positions, int replace, const VdRsSuperElevationCurve* templateCurve = nullptr);
    // Removes, with a report, the curves whose plan element is gone or is no longer a circular
    // curve needing superelevation (a tangent, or a radius beyond its table's largest).
    void clearEmpty();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    // Reports the overlap of the curve's runoffs with those of the curve before it and of the
    // curve after it (unless that one is among the positions, where it reports on its own).
    void formatCurveErrorMessagePanorama(const VdRsSuperElevationCurve* curve, const AcArray<int>& positions) const;
    // Changes `state` in place: its eight lane grades and widths become
    // (1 - p) * state + p * other; everything else stays.
    void formatInterpolatedCriticalStation(VdRsSuperElevationCriticalStation& state,
                                           const VdRsSuperElevationCriticalStation& other, double p) const;
    // Adds the normal crown at station 0 to the first curve and at the plan's end to the last
    // curve, where those curves do not already reach them.
    void addStartAndEndStations();

private:
    // The fields as filed, read in place (dwgInFields reads them whole).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // Where a station lies: inside curve `index`, in the gap before it, or after the last.
    enum class Place
    {
        kEmpty,
        kInside,
        kGapBefore,
        kGapAfter
    };
    Place locate(double station, int& index) const;
    // The state of a gap (see Place) between or beside the curves: from the normal crowns of
    // the curves around it, or (superelevated) from their records that face the gap.
    VdRsSuperElevationCriticalStation gapState(Place place, int index, double station, bool superelevated) const;
    // The normal crown of a curve with the defaults and no link.
    VdRsSuperElevationCriticalStation emptyState() const;
    void link(VdRsSuperElevationCurve* curve);
    // Puts a curve of the list back at its place by start station.
    void replace(VdRsSuperElevationCurve* curve);
    // Removes the curve at the index with the report that it was removed for the reason given.
    void removeWithReport(int index, const wchar_t* reason);

    AcArray<VdRsSuperElevationCurve*> m_curves{0, 8}; // owned
    VdDbAlignment* m_pAlignment = nullptr;            // not owned
    Adesk::UInt32 m_nSerialCounter = 0;
};
