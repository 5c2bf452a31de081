#pragma once
// One station interval of a corridor: the range of alignment stations (metres along the
// alignment) over which one assembly is applied, with the copies of that assembly's targets
// that the interval keeps (owned, given the interval's owner object). The corridor data of the
// alignment holds its intervals by value in station order, numbers them (a number is never
// reused while the corridor data lives) and is their owner object, so every getter makes the
// owner's read check and every setter its write check.
//
// So far the record holds what the drawing-load conversion needs: number, name (unique among
// the corridor data's intervals), stations, assembly with its target copies and the transition
// flag. The sampling rules, the stations of imaginary sections and the filing come with the
// rest of the corridor data.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdDbCorridorData;
class VdRsTarget;

class VD_COROBJECTS_API VdRsCorridorInterval : public VdRsObject
{
public:
    // No name, no assembly, no targets, not a transition; number 0 until the corridor data
    // numbers it.
    explicit VdRsCorridorInterval(double stationStart = 0.0, double stationEnd = 0.0,
                                  AcDbObject* owner = nullptr);
    // Number, name, stations, transition flag and assembly; the targets are new copies of the
    // source's, given this interval's owner.
    VdRsCorridorInterval(const VdRsCorridorInterval& source);
    VdRsCorridorInterval& operator=(const VdRsCorridorInterval& source);
    ~VdRsCorridorInterval() override;

    // Hands the owner on to every target.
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

protected:
    friend class VdDbCorridorData;
    // Numbers are given out by the corridor data only.
    void setNumber(unsigned long number);

private:
    void deleteTargets();

    unsigned long m_number = 0;
    CString m_name;
    double m_stationStart = 0.0;
    double m_stationEnd = 0.0;
    AcDbObjectId m_assemblyId;
    AcArray<VdRsTarget*> m_targets; // owned
    int m_isTransition = 0;
};
