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

#include "vdscRecordSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdDbSampleLine;
class VdDbSectionView;
class VdRsLabelEntity;
class VdRsSectionViewProjection;
class VdScNameIndex;
class VdStValue;

class VD_SECOBJECTS_API VdRsSectionViewProjectionSet : public VdscRecordSet<VdRsSectionViewProjection>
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

    // count, at, contains (a name), removeAt, removeAll and the owner: the record set's.
    // The name when no projection carries it (or it is empty), else the first free
    // "name (n)" from 1 (up to 999999).
    CString nextName(const CString& name) const;
    // Gives the projection the set's owner, a free name, and takes it.
    void append(VdRsSectionViewProjection* projection);
    VdDbSectionView* ownerView() const;
    // updateProjection of every projection in order; the results are not looked at.
    void updateProjections(const VdDbSampleLine* sampleLine);
    // Labels every visible projection whose point lies inside the view's window with its label
    // style (one selection marker, -2147483648, for all); projections whose style cannot be
    // opened or is hidden are passed over.
    void generateProjections(AcGiWorldDraw* draw) const;

    // The values ("Смещение" ... "Название слоя") and anchors (90 to 92) of projection labels
    // and the callbacks answering them; disconnecting empties the feature data only.
    static void connectToLabelStyleProjection(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // The projection being labelled and its view; valid while generateProjections runs.
    struct LayoutData
    {
        VdDbSectionView* view = nullptr;
        const VdRsSectionViewProjection* projection = nullptr;
    };
    static LayoutData layout_data;

protected:
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

public:
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void indexNames(VdScNameIndex& names) const;
    void take(VdRsSectionViewProjection* projection, VdScNameIndex& names);
};
