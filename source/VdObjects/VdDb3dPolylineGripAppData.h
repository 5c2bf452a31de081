#pragma once
// The record a grip of the 3-D polyline with arcs carries as its application data: what the
// grip stands for (kind, segment, position in the plan polyline's grip numbering, direction
// for the glyph of a segment middle), the index by which the plan polyline moves it, its tooltip, and the dynamic dimensions it showed last:
// those of its own segment and those of the segment that ends at a vertex grip.
//
// The record owns the dimension data in its two lists (and with them their dimensions): they
// are freed when the lists are refilled and with the record.

#include "VdObjectsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

class AcDbDimData;

class VD_OBJECTS_API VdDb3dPolylineGripAppData
{
public:
    // What the grip stands for.
    enum Kind
    {
        kVertex = 0,        // a vertex without an arc beside it
        kArcMiddle = 1,     // the middle of an arc
        kVertexByArc = 2,   // a vertex beside an arc
        kSegmentMiddle = 3  // the middle of a straight or zero-length segment
    };

    VdDb3dPolylineGripAppData();
    VdDb3dPolylineGripAppData(int kind, int gripNumber, int segment, const AcGeVector2d& direction,
                              int hostGrip = -1);
    ~VdDb3dPolylineGripAppData();
    VdDb3dPolylineGripAppData(const VdDb3dPolylineGripAppData&) = delete;
    VdDb3dPolylineGripAppData& operator=(const VdDb3dPolylineGripAppData&) = delete;

    // The tooltip of a grip of that kind.
    static const wchar_t* toolTipOf(int kind);

    // Frees the dimension data of both lists and empties them.
    void clearDimensions();
    // Whether the dimension data is one of the previous segment's.
    bool isPreviousDimension(const AcDbDimData* dimData) const;

    int m_kind = kVertex;
    int m_gripNumber = -1;
    int m_segment = -1;
    AcGeVector2d m_direction = AcGeVector2d::kXAxis;
    CString m_toolTip;
    AcArray<AcDbDimData*> m_ownDims;
    AcArray<AcDbDimData*> m_previousDims;
    // The grip's index in the host's own grip list of the plan polyline (its vertices, then
    // the middles of its segments), through which the grip is moved; -1 for none.
    int m_hostGrip = -1;
};
