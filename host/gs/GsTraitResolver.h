#pragma once
// What the traits of a display-list primitive mean on the screen: its colour (ByLayer from
// the layer's colour, ByBlock from the traits of the drawable that drew it nested, index
// colours from the standard palette, 7 in the foreground colour), its lineweight in pixels
// (hundredths of a millimetre at 96 pixels per inch, at least one pixel), its linetype's
// dashes (world units, linetype scale and the database's LTSCALE applied) and whether its
// layer is shown (not off, not frozen). Layer and linetype records are read once per
// resolver; a renderer makes one per picture.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "gi/GiPrimitive.h"
#include "gi/GiTraitValues.h"
#include "rx/AdeskTypes.h"

#include <vector>

namespace vdhost
{
class GsTraitResolver
{
public:
    explicit GsTraitResolver(Adesk::UInt32 foreground) : m_foreground(foreground) {}

    // 0x00RRGGBB.
    Adesk::UInt32 color(const GiTraitValues& traits, const GiTraitValues& own, int nesting);
    // The lineweight in hundredths of a millimetre: ByLayer from the layer's, ByBlock from the
    // traits of the drawable that drew it nested; negative (the drawing's default) when that
    // resolves to no weight of its own.
    AcDb::LineWeight lineWeight(const GiTraitValues& traits, const GiTraitValues& own, int nesting);
    double lineWeightPixels(const GiTraitValues& traits, const GiTraitValues& own, int nesting);
    // The dash lengths (positive: a dash, negative: a gap, 0: a dot) in world units; empty
    // for a continuous line.
    const std::vector<double>& dashes(const GiTraitValues& traits, const GiTraitValues& own, int nesting);
    bool layerShown(const AcDbObjectId& layer);

private:
    struct Layer
    {
        AcDbObjectId id;
        bool shown = true;
        AcCmEntityColor color;
        AcDb::LineWeight lineWeight = AcDb::kLnWtByLwDefault;
        AcDbObjectId linetype;
    };
    struct Linetype
    {
        AcDbObjectId id;
        bool byLayer = false;
        bool byBlock = false;
        std::vector<double> dashes; // unscaled
        double databaseScale = 1.0;
        // The scaled dashes of the last request, by the scale they were made for.
        double madeFor = 0.0;
        std::vector<double> scaled;
    };

    const Layer& layer(const AcDbObjectId& id);
    Linetype& linetype(const AcDbObjectId& id);
    Adesk::UInt32 rgbOf(const AcCmEntityColor& color) const;

    Adesk::UInt32 m_foreground;
    std::vector<Layer> m_layers;
    std::vector<Linetype> m_linetypes;
    std::vector<double> m_none;
};
} // namespace vdhost
