#pragma once
// Per-face attributes of a shell or mesh: arrays indexed by face (a mesh numbers its faces
// row by row). The arrays belong to the caller and must outlive the primitive call; a null
// array means "use the current traits".

#include "db/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "ge/AcGeVector3d.h"
#include "rx/AdeskTypes.h"

class AcGiFaceData
{
public:
    AcGiFaceData() = default;

    void setColors(const short* colors) { m_colors = colors; }
    void setTrueColors(const AcCmEntityColor* colors) { m_trueColors = colors; }
    void setLayers(const AcDbObjectId* layers) { m_layers = layers; }
    void setSelectionMarkers(const Adesk::GsMarker* markers) { m_markers = markers; }
    void setNormals(const AcGeVector3d* normals) { m_normals = normals; }
    // AcGiVisibility values, one byte per face.
    void setVisibility(const Adesk::UInt8* visibility) { m_visibility = visibility; }

    const short* colors() const { return m_colors; }
    const AcCmEntityColor* trueColors() const { return m_trueColors; }
    const AcDbObjectId* layerIds() const { return m_layers; }
    const Adesk::GsMarker* selectionMarkers() const { return m_markers; }
    const AcGeVector3d* normals() const { return m_normals; }
    const Adesk::UInt8* visibility() const { return m_visibility; }

private:
    const short* m_colors = nullptr;
    const AcCmEntityColor* m_trueColors = nullptr;
    const AcDbObjectId* m_layers = nullptr;
    const Adesk::GsMarker* m_markers = nullptr;
    const AcGeVector3d* m_normals = nullptr;
    const Adesk::UInt8* m_visibility = nullptr;
};
