#pragma once
// Per-edge attributes of a shell or mesh: arrays indexed by edge, in the order the faces list
// their edges (for a mesh: the row edges, then the column edges). The arrays belong to the
// caller and must outlive the primitive call; a null array means "use the current traits".

#include "db/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "rx/AdeskTypes.h"

class AcGiEdgeData
{
public:
    AcGiEdgeData() = default;

    void setColors(const short* colors) { m_colors = colors; }
    void setTrueColors(const AcCmEntityColor* colors) { m_trueColors = colors; }
    void setLayers(const AcDbObjectId* layers) { m_layers = layers; }
    void setLineTypes(const AcDbObjectId* lineTypes) { m_lineTypes = lineTypes; }
    void setSelectionMarkers(const Adesk::GsMarker* markers) { m_markers = markers; }
    // AcGiVisibility values, one byte per edge.
    void setVisibility(const Adesk::UInt8* visibility) { m_visibility = visibility; }

    const short* colors() const { return m_colors; }
    const AcCmEntityColor* trueColors() const { return m_trueColors; }
    const AcDbObjectId* layerIds() const { return m_layers; }
    const AcDbObjectId* linetypeIds() const { return m_lineTypes; }
    const Adesk::GsMarker* selectionMarkers() const { return m_markers; }
    const Adesk::UInt8* visibility() const { return m_visibility; }

private:
    const short* m_colors = nullptr;
    const AcCmEntityColor* m_trueColors = nullptr;
    const AcDbObjectId* m_layers = nullptr;
    const AcDbObjectId* m_lineTypes = nullptr;
    const Adesk::GsMarker* m_markers = nullptr;
    const Adesk::UInt8* m_visibility = nullptr;
};
