#pragma once
// One base point of an assembly: the first is the alignment itself, the others lie at a
// horizontal offset and an elevation difference from the assembly's base point (say the axis
// of a second carriageway). Numbered within its assembly, named, and holding the groups of
// subassemblies that hang from it (owned). Kept inside the assembly; reads and writes obey the
// owner object, which the offset passes on to its groups.
//
// Drawing filing (no version): number (Int32); offset and elevation (2-D point); name
// (String); redefined (Boolean); group count (Int32), then each group (VdRsAssemblyGroup).
// Archive filing: version (i32, 1); number (i32); offset, elevation (f64); name (str);
// redefined (i32); group count (i32), then each group's archive record.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class CArchive;
class VdRsAssemblyGroup;

class VD_COROBJECTS_API VdRsAssemblyOffset : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Number -1 at (0, 0), no name, no groups.
    VdRsAssemblyOffset();
    VdRsAssemblyOffset(long number, const AcGePoint2d& offsetElevation, const CString& name);
    // Owner object, name, number, position and redefined flag, and a copy of every group of
    // the source owned by this offset's owner object.
    VdRsAssemblyOffset(const VdRsAssemblyOffset& source);
    VdRsAssemblyOffset& operator=(const VdRsAssemblyOffset& source);
    // Deletes the groups.
    ~VdRsAssemblyOffset() override;

    long assemblyOffsetNumber() const;
    void setAssemblyOffsetNumber(long number);
    CString name() const;
    void setName(const CString& name);
    double offset() const;
    double elevation() const;
    AcGePoint2d offsetElevation() const;
    void setOffsetElevation(double offset, double elevation);
    void setOffsetElevation(const AcGePoint2d& offsetElevation);

    int numGroups() const;
    // The index is within the list; the group stays owned by the offset.
    VdRsAssemblyGroup* groupAt(int index) const;
    // Takes the group, gives it this offset's owner object and appends it.
    void addGroup(VdRsAssemblyGroup* group);
    // Deletes the group at the index (within the list) and removes it.
    void removeGroupAt(int index);
    // 1 when a group bears exactly that name (case-sensitive).
    int isGroupExists(const CString& name) const;

    int isRedifined() const;
    void setRedifined(int redefined);

    // Sets its own owner object and its groups'.
    void setOwnerDbObject(AcDbObject* owner) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: answers the filer's status; a refused read leaves the offset and its
    // groups as they were.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // Stores or loads; 1 when written or read whole. Loading answers 0 for a record of a newer
    // version (only its version read) and stops at the first group that answers 0; a stream
    // that ends early throws the archive's exception. A refused load leaves the offset and its
    // groups as they were; groups loaded whole have no owner object until the assembly sets
    // its own on the offset.
    int serialize(CArchive& ar);

private:
    void copyFields(const VdRsAssemblyOffset& source);
    void deleteGroups();

    long m_number = -1;
    AcGePoint2d m_offsetElevation{0.0, 0.0};
    CString m_name;
    AcArray<VdRsAssemblyGroup*> m_groups; // owned
    int m_redefined = 0;
};
