#pragma once
// Chooses a style by value range: the band styles of profile and section views pick the style
// of each value they draw with it. The ranges are tried in list order, both bounds included;
// whether the selector is used at all is the caller's test of useSelector.
//
// Filing: version (UInt32, 1); use selector (Boolean); range count (Int32); per range lower and
// upper bound (Double) and style (hard pointer). Version 0 reads nothing; a version above 1 is
// refused with eMakeMeProxy.

#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;

class VD_STYLES_API VdRsStyleSelector : public VdRsObject
{
public:
    struct Range
    {
        double lowerBound = -1e20; // the undefined value
        double upperBound = -1e20;
        AcDbObjectId styleId;
    };

    explicit VdRsStyleSelector(AcDbObject* owner = nullptr);
    VdRsStyleSelector(const VdRsStyleSelector& source);
    VdRsStyleSelector& operator=(const VdRsStyleSelector& source);
    ~VdRsStyleSelector() override;

    int useSelector() const;
    void setUseSelector(int use);

    int count() const;
    // Appends whatever the bounds; answers 1.
    int append(double lowerBound, double upperBound, const AcDbObjectId& styleId);
    // No index is range-tested.
    Range at(int index) const;
    int setAt(int index, const Range& range);
    void removeAt(int index);

    // The style of the first range holding the value (1), or 0 with the id untouched.
    int getStyleId(double value, AcDbObjectId& styleId) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_nUseSelector = 0;
    AcArray<Range> m_ranges{0, 8};
};
