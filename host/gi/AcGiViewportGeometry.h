#pragma once
// The geometry of a viewport drawing: besides model primitives, lines and polygons given in
// eye coordinates or in normalised display coordinates (0..1 across the viewport).

#include "gi/AcGiGeometry.h"

class AcGiViewportGeometry : public AcGiGeometry
{
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportGeometry);

    virtual Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const = 0;
    virtual Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const = 0;
    virtual Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const = 0;
    virtual Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const = 0;
};
