#pragma once
// One station interval of a corridor: the range of alignment stations (metres along the
// alignment) over which one assembly is applied, with the copies of that assembly's targets
// that the interval keeps (owned, given the interval's owner object). The corridor data of the
// alignment holds its intervals by value in station order, numbers them (a number is never
// reused while the corridor data lives) and is their owner object, so every getter makes the
// owner's read check and every setter its write check.
//
// The interval holds its sampling rules (VdRsCorridorIntervalSampleData) by value and gives
// the stations of imaginary design sections, those computed where no sample line stands, by
// plan, by profile and by target.
//
// Filing: version 1 (UInt32), number (UInt32), name, start and end stations (Double),
// transition flag (Boolean), assembly (hard pointer), target count (UInt32) and the target
// records, then the sample data record. A newer version answers 301; a refused or cut read
// leaves the interval as it was.

#include "VdCorObjectsExport.h"

#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbCorridorData;
class VdRsTarget;

class VD_COROBJECTS_API VdRsCorridorInterval : public VdRsObject
{
public:
    // No name, no assembly, no targets, not a transition; number 0 until the corridor data
    // numbers it.
    explicit VdRsCorridorInterval(double stationStart = 0.0, double stationEnd = 0.0,
                                  AcDbObject* owner = nullptr);
    // Number, name, stations, transition flag, assembly and sample data (whose parent is this
    // interval); the targets are new copies of the source's, given this interval's owner.
    VdRsCorridorInterval(const VdRsCorridorInterval& source);
    VdRsCorridorInterval& operator=(const VdRsCorridorInterval& source);
    ~VdRsCorridorInterval() override;

    // Hands the owner on to the sample data and every target.
    void setOwnerDbObject(AcDbObject* owner) override;

    unsigned long number() const;
    CString name() const;
    // Stores the name; with an owning corridor data, a name another interval has becomes the
    // given text + " (k)", k = 1, 2, ... until no other interval has it (case-sensitive).
    void setName(const CString& name);
    double stationStart() const;
    void setStationStart(double station);
    double stationEnd() const;
    void setStationEnd(double station);
    int isTransition() const;
    void setIsTransition(int transition);

    AcDbObjectId assemblyId() const;
    // Stores the assembly and replaces the targets by those the assembly makes for this
    // interval's owner; an assembly that does not open leaves the id and no targets.
    void setAssemblyId(const AcDbObjectId& id);
    // The owned target copies themselves.
    const AcArray<VdRsTarget*>& targets() const;
    AcArray<VdRsTarget*>& targets();
    // Appends a new copy of each target, in order, given the owner; the caller owns them.
    void getTargetClones(AcArray<VdRsTarget*>& clones, AcDbObject* owner) const;

    const VdRsCorridorIntervalSampleData& intervalSampleData() const;
    VdRsCorridorIntervalSampleData& intervalSampleData();

    // Append (nothing sorted or removed) the stations of imaginary design sections inside
    // [stationStart, stationEnd]: by the corridor data's alignment plan (stepped per element
    // kind, element ends), by its profile (stepped on vertical curves, curve ends, PVIs) and by
    // the geometry points of the targets' objects (sorted, each once). Nothing when the
    // alignment (profile) does not open. At most kMaxSteppedStations stepped stations per
    // element or vertical curve.
    void getStationsForImaginaryRedSectionsByAligPlan(AcArray<double>& stations) const;
    void getStationsForImaginaryRedSectionsByAligProfile(AcArray<double>& stations) const;
    void getStationsForImaginaryRedSectionsByTarget(AcArray<double>& stations) const;
    static constexpr int kMaxSteppedStations = 100000;

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    friend class VdDbCorridorData;
    // Numbers are given out by the corridor data only.
    void setNumber(unsigned long number);
    // Reconciles the targets with the assembly's: a target of the same subassembly and key is
    // kept with its objects and settings, one the assembly no longer has goes, a new one
    // arrives empty. Nothing changes when the assembly does not open.
    void updateTargetData();

private:
    void deleteTargets();

    unsigned long m_number = 0;
    CString m_name;
    double m_stationStart = 0.0;
    double m_stationEnd = 0.0;
    VdRsCorridorIntervalSampleData m_sampleData;
    AcDbObjectId m_assemblyId;
    AcArray<VdRsTarget*> m_targets; // owned
    int m_isTransition = 0;
};
