#pragma once
// The style of the section-data band of a geological section view ("Данные разреза"): at every
// borehole of the view's geology sample line a borehole layout (by default the mouth elevation),
// between neighbouring boreholes a distance layout (by default the distance, with a line at each
// borehole). It adds two display components to the base's: 3 "Выработка" (shown) and 4
// "Расстояния" (hidden), and registers its layouts under those captions.
//
// A cell of the band spans X from leftX to rightX (equal for a borehole cell, at the borehole's
// station; the two boreholes' stations for a distance cell) and Y from the band's bottom to its
// top. Its anchors: 10..18 the distance cell's top, middle and bottom rows, each left, centre,
// right; 50, 51, 52 the borehole cell's top, middle and bottom at its X. The callbacks read the
// cell being labelled from layout_data: band drawing is not re-entrant.
//
// Filing: the base style's part; version (UInt32, 2); the borehole layout's and the distance
// layout's records. Versions 0 and 1 read nothing more (the layouts stay as constructed, without
// components); a newer version is refused with 301. The layouts' feature data and their
// registration are made by construction and assignment, never filed.

#include "VdGeoObjectsExport.h"

#include "VdDbGeologySectionViewBandStyle.h"
#include "VdRsLabelLayout.h"

#include "db/AcDbObjectId.h"

class VdDbGeologyBorehole;
class VdDbGeologyExtendedData;

class VD_GEOOBJECTS_API VdDbGeologySectionViewBandStyleSection : public VdDbGeologySectionViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewBandStyleSection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // The cell being labelled (drawing coordinates) and what its values read; the last values
    // stay after drawing.
    struct LayoutData
    {
        double leftX = 0.0;
        double rightX = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        const VdDbGeologyBorehole* borehole = nullptr;
        const VdDbGeologyExtendedData* extendedData = nullptr;
        int startIndex = -1;
        int endIndex = -1;
    };
    static LayoutData layout_data;

    // Height 10, title "Данные разреза", both layouts empty.
    VdDbGeologySectionViewBandStyleSection();
    VdDbGeologySectionViewBandStyleSection(const VdDbGeologySectionViewBandStyleSection& source);
    // The base's values and both layouts, registered and connected again (two layouts).
    VdDbGeologySectionViewBandStyleSection& operator=(const VdDbGeologySectionViewBandStyleSection& source);
    ~VdDbGeologySectionViewBandStyleSection() override;

    // A copy not in a database.
    AcRxObject* clone() const override;
    // eNullObjectPointer for null and eNotThatKindOfClass for another class, nothing changed;
    // else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    VdRsLabelLayout& layoutBorehole() { return m_layoutBorehole; }
    VdRsLabelLayout& layoutDistance() { return m_layoutDistance; }
    VdRsDisplayStyle* displayBorehole() const;
    VdRsDisplayStyle* displayDistance() const;

    // The layouts anew: the mouth elevation at the middle of the borehole's cell; the distance at
    // the middle of the cell between two boreholes, with a line down each side of it.
    void createDefault() override;
    // The default contents as they are.
    void createDefaultElevation();
    // The default contents showing distances instead of boreholes.
    void createDefaultDistance();

    // In a plan view, the cells of the band whose bottom edge is at `bottom` (drawing Y): the
    // borehole cell of each borehole of the view's geology sample line, in order, and after it,
    // from the second borehole on, the distance cell that ends at it, each as far as its
    // component is shown. 1 when it drew the cells; 0 when it drew nothing (not a plan view, no
    // sample line or geology data that opens, data of another kind of sample object).
    int drawBand(AcGiWorldDraw* draw, double bottom, VdDbGeologySectionView* view) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Registers the layout under its caption, unscaled, owned by this style and in its text
    // style, and gives its feature data the callbacks, values and anchors of its kind.
    void connectToLayoutBorehole(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayoutDistance(VdRsLabelLayout* layout, const CString& caption);

    // The anchors of the cell in layout_data: 1 with the point, 0 for another anchor.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    // The values of the borehole in layout_data: 0 without one or for an unknown name.
    static int layout_FeatureGetValueBorehole(const CString& name, COleVariant& value, const VdStValue* format);
    // The values of the two boreholes of the distance cell: 0 when either does not open or for
    // an unknown name.
    static int layout_FeatureGetValueDistance(const CString& name, COleVariant& value, const VdStValue* format);

private:
    void registerLayouts();
    void prepareLayout(VdRsLabelLayout* layout, const CString& caption);

    VdRsLabelLayout m_layoutBorehole;
    VdRsLabelLayout m_layoutDistance;
};
