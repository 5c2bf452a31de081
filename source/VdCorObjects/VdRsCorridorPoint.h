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

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdRsAppliedSubassembly;

class VD_COROBJECTS_API VdRsCorridorPoint : public VdRsObject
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

    int codesCount() const;
    // The index is not checked.
    CString codeAt(int index) const;
    // Replaces the array's contents by the codes (no read check).
    void getCodes(AcArray<CString>& codes) const;
    void addCode(const CString& code);
    void addCode(const AcArray<CString>& codes);
    void setCodes(const AcArray<CString>& codes);
    // Whether a code equals the text, ignoring case.
    bool hasCode(const CString& code) const;
    void removeAllCodes();

    long number() const;

    VdRsAppliedSubassembly* ownerAppliedSubassembly() const;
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

    // A code list as the section elements and the code overrides file it: the count (Int32),
    // then each code (String). Reading replaces `codes` only when the whole list was read; a
    // count that is negative or larger than the filer holds is refused with eFilerError.
    static void writeCodeList(AcDbDwgFiler* filer, const AcArray<CString>& codes);
    static Acad::ErrorStatus readCodeList(AcDbDwgFiler* filer, AcArray<CString>& codes);

protected:
    // Numbers are given by the classes that add points to a result.
    friend class VdRsAppliedSubassembly;
    friend class VdCrCalculatedState;
    void setNumber(long number);

private:
    void copyFields(const VdRsCorridorPoint& source);

    double m_offset = 0.0;
    double m_elevation = 0.0;
    double m_station = 0.0;
    AcArray<CString> m_codes;
    long m_number = 0;
    VdRsAppliedSubassembly* m_ownerApplied = nullptr; // not owned
    int m_useToConnect = 0;
};
