#pragma once
// The polyline input jig that draws into the drawing: while the user enters points with doIt
// it keeps a lightweight polyline in model space of the working database in step with the
// input (one vertex per accepted point, undo removes the last one) and finishes it at the end:
// closed after "Замкнуть", open after Enter or cancel, erased when it has a single vertex.
// Afterwards the caller reads the polyline's id (null when none is left) and the result code.
//
// Vertices lie in the WCS XY plane at elevation 0. The polyline stays in the drawing when the
// object is destroyed. The object cannot be copied (its base owns the preview).

#include "VdUtJigPoly.h"

#include "mfc/CString.h"

class VD_UTILITIES_API VdUtJig2dPolyline : public VdUtJigPoly
{
public:
    VdUtJig2dPolyline();
    ~VdUtJig2dPolyline() override;
    VdUtJig2dPolyline(const VdUtJig2dPolyline&) = delete;
    VdUtJig2dPolyline& operator=(const VdUtJig2dPolyline&) = delete;

    bool onPointAdded(AcGePoint3d& point, double& bulge) override;
    bool onPointRemoved() override;
    void onExit(int status, bool closed, double bulge) override;

    AcDbObjectId m_layer;     // layer of the polyline ("0" of the working database)
    AcDbObjectId m_linetype;  // "CONTINUOUS" of the working database, null when it has none
    double m_linetypeScale = 1.0;
    CString m_color = L"0";     // colour as text ("0": by block)
    AcDbObjectId m_polylineId;  // the polyline made in the drawing
    int m_status;               // RT code of the input: RTNORM, RTNONE (Enter) or RTCAN

private:
    // Appends the entity to model space of the working database: eOk with the id and the entity
    // still open; otherwise the status of what failed, and the entity is deleted.
    static Acad::ErrorStatus appendToModelSpace(AcDbEntity* entity, AcDbObjectId& id);
};
