// The grip dimensions of the 3-D street (its grips are VdDbStreetCommon's: corner arcs, vertices
// and axis segments, no offset grips, as its widths belong to the cross sections): read-only
// dimensions of the segment before a vertex and of the corner radius, which follow the street
// while the grip is hot.

#include "VdDbStreet3D.h"
#include "vdcvStreetPoints.h"
#include "VdDbStreet.h"
#include "VdGpData.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbEntity.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObject.h"
#include "db/AcDbRadialDimension.h"
#include "ge/AcGeCircArc2d.h"

namespace vdDbStreet3DGrips
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;
} // namespace vdDbStreet3DGrips

// The dimensions of the grip of record data (hot: also kept as its hot dimensions).
void VdDbStreet3D::addGripDimensions(VdGpData* data, const AcDbObjectId& entityId, double dimScale,
                                     AcDbDimDataPtrArray& dimData, int hot) const
{
    using namespace vdDbStreet3DGrips;
    const int k = data->vertexIndex;
    const int kind = data->gripKind;
    // Index 0 has no vertex before it and an index past the array has no vertex at all, so neither
    // grip gets a dimension.
    if (k > 0 && k < m_vertices.length())
    {
        AcDbDimension* dimension = nullptr;
        int code = 0;
        // Vertex and segment grips both measure from vertex k - 1 to vertex k; grips of other
        // kinds fall through to the corner radius. That needs a vertex after the corner: with
        // numVerts() at 4, k may be 1 or 2, while k = 3 leaves dimension null.
        if (kind == VdGpData::kVertex || kind == VdGpData::kSegment)
        {
            dimension = segmentDimension(plan(m_vertices[k - 1]->getVertex()),
                                         plan(m_vertices[k]->getVertex()), dimScale);
            code = VdGpData::kSegmentBefore;
        }
        else if (k < numVerts() - 1)
        {
            auto* radial = new AcDbRadialDimension;
            placeRadiusDimension(radial, k, kind);
            dimension = radial;
            code = VdGpData::kCornerRadius;
        }
        if (dimension != nullptr)
        {
            auto* made = new AcDbDimData(dimension, entityId, 0, data, nullptr);
            made->setDimFocal(true);
            made->setDimEditable(false);
            dimData.append(made);
            data->dimension = dimension;
            if (hot != 0)
            {
                // The two arrays grow together, so entry j of one describes entry j of the other.
                // updateDimensions relies on this pairing to know what each dimension measures.
                // The same object is also in dimData.
                data->hotDimData.append(made);
                data->hotDimKinds.append(code);
            }
        }
    }
}

void VdDbStreet3D::hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                             double dimScale, AcDbDimDataPtrArray& dimData)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimData, 1);
}

// Moves the dimensions that addGripDimensions recorded while hot, re-reading the street's current
// vertices; it creates none. A grip with no recorded dimensions passes through untouched.
bool VdDbStreet3D::updateDimensions(const AcDbVoidPtrArray& gripAppData)
{
    using namespace vdDbStreet3DGrips;
    for (int r = 0; r < gripAppData.length(); ++r)
    {
        auto* data = static_cast<VdGpData*>(gripAppData[r]);
        if (data == nullptr)
            continue;
        const int k = data->vertexIndex;
        for (int j = 0; j < data->hotDimData.length() && j < data->hotDimKinds.length(); ++j)
        {
            AcDbDimData* dimData = data->hotDimData[j];
            AcDbDimension* dimension = dimData != nullptr ? dimData->dimension() : nullptr;
            const int code = data->hotDimKinds[j];
            // The cast yields null for a missing dimension as well as for one of another class, so
            // both are passed over here.
            if ((code == VdGpData::kSegmentBefore || code == VdGpData::kSegmentAfter) &&
                AcDbAlignedDimension::cast(dimension) != nullptr)
            {
                // With k = 2 the segment before runs from vertex 1 to 2 and the segment after from
                // 2 to 3.
                const int a = code == VdGpData::kSegmentBefore ? k - 1 : k;
                if (a < 0 || a + 1 >= m_vertices.length())
                    continue;
                auto* aligned = AcDbAlignedDimension::cast(dimension);
                // Going through plan points drops the elevations, so the length shown is the plan
                // length: (0,0,0) to (30,40,12) reads 50, not the slope length.
                const AcGePoint2d pa = plan(m_vertices[a]->getVertex());
                const AcGePoint2d pb = plan(m_vertices[a + 1]->getVertex());
                aligned->setXLine1Point(space(pa));
                aligned->setXLine2Point(space(pb));
                aligned->setTextRotation(VdDbStreet::segmentTextRotation(pa, pb));
                // A dimension line point on the segment's own end lays the dimension line along
                // the segment, with no offset.
                aligned->setDimLinePoint(space(pb));
            }
            else if (code == VdGpData::kCornerRadius && AcDbRadialDimension::cast(dimension) != nullptr)
                placeRadiusDimension(AcDbRadialDimension::cast(dimension), k, data->gripKind);
        }
    }
    return true;
}
