#pragma once
// The style of a borehole view's consistency column ("Консистенция"): consecutive layers whose
// elements have the same consistency make one zone (layers whose element does not open are
// left out), and each zone is drawn as one rectangle across the column, hatched with the hatch
// component of its consistency (positions 0 to 6 of the plan hatch list; none for -1 or any
// other value) and outlined by four recorded sides (bottom, left, right, top). Nothing at all
// is drawn while "Штриховка" is not visible. The column has no labels.
//
// Display components after the base's: 3 "Границы штриховки", 4 "Штриховка"; hatch
// components 0 to 6 named by the consistencies, each "SOLID" at angle 0 and scale 1.
//
// Filing: the column style part; version (UInt32, 1) and nothing else. A newer version is
// refused with 301.

#include "VdDbGeologyBoreholeViewColumnStyle.h"

class VdDbGeologyBorehole;
class VdRsDisplayHatchStyle;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnStyleConsistency : public VdDbGeologyBoreholeViewColumnStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnStyleConsistency);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum : int
    {
        kDisplayBorder = 3,
        kDisplayHatch = 4
    };

    // Width 15, title "Консистенция".
    VdDbGeologyBoreholeViewColumnStyleConsistency();
    VdDbGeologyBoreholeViewColumnStyleConsistency(const VdDbGeologyBoreholeViewColumnStyleConsistency& source);
    VdDbGeologyBoreholeViewColumnStyleConsistency& operator=(
        const VdDbGeologyBoreholeViewColumnStyleConsistency& source);
    ~VdDbGeologyBoreholeViewColumnStyleConsistency() override;

    VdRsDisplayStyle* displayBorder() const;
    VdRsDisplayStyle* displayHatch() const;
    VdRsDisplayHatchStyle* displayHatchSolid() const;
    VdRsDisplayHatchStyle* displayHatchHalfsolid() const;
    VdRsDisplayHatchStyle* displayHatchHardplastic() const;
    VdRsDisplayHatchStyle* displayHatchPlastic() const;
    VdRsDisplayHatchStyle* displayHatchSoftplastic() const;
    VdRsDisplayHatchStyle* displayHatchRunplastic() const;
    VdRsDisplayHatchStyle* displayHatchRun() const;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for another class.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;
    // Write check only: the constructed style is the default one.
    void createDefault() override;

    // 0 (nothing drawn) outside a plan view, else 1.
    int drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdDbGeologyBorehole* borehole,
                   VdRsGeologyBoreholeViewColumn* column, int& marker, AcGePoint2dArray& segmentStarts,
                   AcGePoint2dArray& segmentEnds) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
