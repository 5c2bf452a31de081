#pragma once
// The objects projected into a section view: an ordered list of owned
// VdRsSectionViewProjection records with names unique in the set (letter case aside); the
// set's owner (the view) becomes every record's owner. Appending renames a projection whose
// name is taken to the first free "name (n)".
//
// Filing, version 1: count (Int32), the projections. Projections are read one by one (a count
// never sizes the list) and appended, so names stored twice come back made unique; a
// projection that fails ends the read with its status and the set stays as it was. Version 0
// reads nothing more; a newer version is refused with 301.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VdDbSectionView;
class VdRsSectionViewProjection;

class VD_SECOBJECTS_API VdRsSectionViewProjectionSet : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsSectionViewProjectionSet(AcDbObject* owner = nullptr);
    VdRsSectionViewProjectionSet(const VdRsSectionViewProjectionSet& source);
    // Copies of the source's projections, appended (names made unique). Itself: nothing
    // changes.
    VdRsSectionViewProjectionSet& operator=(const VdRsSectionViewProjectionSet& source);
    ~VdRsSectionViewProjectionSet() override;

    void setOwnerDbObject(AcDbObject* owner) override;

    int count() const;
    VdRsSectionViewProjection* at(int index) const;
    // 1 when a projection carries the non-empty name in any letter case.
    int contains(const CString& name) const;
    // The name when no projection carries it (or it is empty), else the first free
    // "name (n)" from 1 (up to 999999).
    CString nextName(const CString& name) const;
    // Gives the projection the set's owner, a free name, and takes it.
    void append(VdRsSectionViewProjection* projection);
    void removeAt(int index);
    void removeAll();
    VdDbSectionView* ownerView() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    int containsName(const CString& name) const;
    void take(VdRsSectionViewProjection* projection);

    AcArray<VdRsSectionViewProjection*> m_projections;
};
