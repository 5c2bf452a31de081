#pragma once
// A coded point of a cross section: its offset (across the alignment, positive to the right of
// the direction of travel), its elevation (relative to the section's origin) and the station
// of its section, in drawing units; its codes, its number within its subassembly's result
// (unique there; links, shapes and code overrides refer to it by that number) and a
// use-to-connect flag that the subassembly kind sets. Owned by an applied subassembly, to
// which it points back; reads and writes obey the owner object.
//
// Filing: version (UInt32, 0); offset, elevation, station (Double); code count (Int32), each
// code (String); number (Int32); use-to-connect (Boolean). A newer version answers 301.

#include "VdCorObjectsExport.h"

#include "VdRsCorridorElement.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdRsAppliedSubassembly;

class VD_COROBJECTS_API VdRsCorridorPoint : public VdRsCorridorElement
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 0
    };
    // The fewest filer items of one point: version, three doubles, code count, number, flag.
    static constexpr int kFilerItems = 7;

    VdRsCorridorPoint();
    // Owner object and every field, the owning applied subassembly included.
    VdRsCorridorPoint(const VdRsCorridorPoint& source);
    VdRsCorridorPoint& operator=(const VdRsCorridorPoint& source);
    ~VdRsCorridorPoint() override;

    // (offset, elevation) and (offset, elevation, station).
    AcGePoint2d asPoint2d() const;
    AcGePoint3d asPoint3d() const;

    double offset() const;
    double elevation() const;
    double station() const;
    void setOffset(double offset);
    void setElevation(double elevation);
    void setStation(double station);
    void set(double offset, double elevation);
    void set(double offset, double elevation, double station);
    // Adds x to the offset and y to the elevation.
    void move(const AcGeVector2d& shift);

    // Codes, number and owning applied subassembly are those of every coded element.
    // Replaces the array's contents by the codes (no read check).
    void getCodes(AcArray<CString>& codes) const;
    using VdRsCorridorElement::hasCode;
    using VdRsCorridorElement::setCodes;
    // No write check: the applied subassembly adopting the point sets it.
    void setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner);

    int useToConnect() const;
    void setUseToConnect(int use);

    // Offset, elevation and station exactly, the codes position by position (case-sensitive),
    // the number and the flag; owners are not compared.
    bool isEqualTo(const VdRsCorridorPoint& other) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: a refused read leaves the point as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdRsAppliedSubassembly;
    friend class VdCrCalculatedState;
    void copyFields(const VdRsCorridorPoint& source);

    double m_offset = 0.0;
    double m_elevation = 0.0;
    double m_station = 0.0;
    int m_useToConnect = 0;
};
