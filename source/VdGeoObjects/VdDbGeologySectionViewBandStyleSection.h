#pragma once
// The style of the section-data band of a geological section view ("Данные разреза"): at every
// borehole of the view a borehole layout (by default the mouth elevation), between neighbouring
// boreholes a distance layout (by default the distance, with a line at each borehole). It adds
// two display components to the base's: 3 "Выработка" (shown) and 4 "Расстояния" (hidden), and
// registers its layouts under those captions.
//
// So far the class holds its data, its defaults and the three default contents; its filing and
// drawing come with the geological section view, and until then the module does not register
// it.

#include "VdGeoObjectsExport.h"

#include "VdDbGeologySectionViewBandStyle.h"
#include "VdRsLabelLayout.h"

class VD_GEOOBJECTS_API VdDbGeologySectionViewBandStyleSection : public VdDbGeologySectionViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewBandStyleSection);

    // Height 10, title "Данные разреза", both layouts empty.
    VdDbGeologySectionViewBandStyleSection();
    VdDbGeologySectionViewBandStyleSection(const VdDbGeologySectionViewBandStyleSection& source);
    VdDbGeologySectionViewBandStyleSection& operator=(const VdDbGeologySectionViewBandStyleSection& source);
    ~VdDbGeologySectionViewBandStyleSection() override;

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

private:
    void registerLayouts();

    VdRsLabelLayout m_layoutBorehole;
    VdRsLabelLayout m_layoutDistance;
};
