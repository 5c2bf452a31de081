#pragma once
// The objects projected onto a sample line: an ordered list of owned projection records. The
// set lives inside the line, which is its owner object and the owner of every projection.
//
// Filing: version (UInt32, 1); count (Int32) and each projection's record. Versions below 1
// read nothing more; a version above 1 is refused with eMakeMeProxy. A projection that fails
// to read ends the read with its status and the set stays as it was.

#include "VdSecObjectsExport.h"

#include "vdscRecordSet.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdDbSampleLine;
class VdDbSection;
class VdDbSectionView;
class VdRsLabelEntity;
class VdRsProjectionSection;
class VdStValue;

class VD_SECOBJECTS_API VdRsProjectionSectionSet : public VdscRecordSet<VdRsProjectionSection>
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsProjectionSectionSet(AcDbObject* owner = nullptr);
    // An empty set without owner, then assigned.
    VdRsProjectionSectionSet(const VdRsProjectionSectionSet& source);
    // The own projections replaced by copies appended through append; the owner stays.
    VdRsProjectionSectionSet& operator=(const VdRsProjectionSectionSet& source);
    ~VdRsProjectionSectionSet() override;

    // count, at, contains (a name), removeAt, removeAll and the owner: the record set's.
    // Write check; takes the projection over and gives it the set's owner.
    void append(VdRsProjectionSection* projection);
    // The base when free, else the first free "base (n)" (n up to 999999).
    CString nextName(const CString& base) const;

    // updateProjection of every projection in order (both arguments are not used).
    void updateProjections(const VdDbSampleLine* sampleLine, const VdDbSection* oldSection);
    // Labels each point inside the view's window of every visible projection with the
    // projection's point label style (one selection marker, -2147483648, for all); a projection
    // whose style cannot be opened is passed over.
    void generateProjections(AcGiWorldDraw* draw, const VdDbSectionView* view) const;

    // The values ("Смещение" ... "Название слоя") and anchors (90 to 92) of projection point
    // labels and the callbacks answering them; disconnecting empties the feature data only.
    static void connectToLabelStyleProjection(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // The view being drawn, the current projection and point; valid while generateProjections
    // runs (the point is (-1e20, -1e20) before the first label).
    struct LayoutData
    {
        const VdDbSectionView* view = nullptr;
        const VdRsProjectionSection* projection = nullptr;
        AcGePoint2d point{-1e20, -1e20};
    };
    static LayoutData layout_data;

protected:
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

public:

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
};
