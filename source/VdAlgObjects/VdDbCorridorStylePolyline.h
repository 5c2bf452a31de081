#pragma once
// The style of the coded polylines of plan corridors. Its plan (2-D) and 3-D display lists hold
// the same three components: the segments ("Линии", visible), a cross at every vertex
// ("Вершины") and the design points ("Проектные точки"); no hatch components.
//
// Filing: the object-style part, then version (UInt32, 1). A list stored with one component
// comes from an older release and gains the two later components, invisible; any list read
// shorter is completed with the default components of the missing positions. A version above
// 1 is refused with eMakeMeProxy.

#include "VdAlgObjectsExport.h"
#include "VdDbObjectStyle.h"

class VD_ALGOBJECTS_API VdDbCorridorStylePolyline : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorStylePolyline);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    enum Component : int
    {
        kLine = 0,
        kVertex = 1,
        kPoint = 2,
        kComponentCount = 3
    };

    VdDbCorridorStylePolyline();
    VdDbCorridorStylePolyline(const VdDbCorridorStylePolyline& source);
    VdDbCorridorStylePolyline& operator=(const VdDbCorridorStylePolyline& source);
    ~VdDbCorridorStylePolyline() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    VdRsDisplayStyle* display2dLine() const;
    VdRsDisplayStyle* display2dVertex() const;
    VdRsDisplayStyle* display2dPoint() const;
    VdRsDisplayStyle* display3dLine() const;
    VdRsDisplayStyle* display3dVertex() const;
    VdRsDisplayStyle* display3dPoint() const;
    // The component of the list that the draw context's view takes.
    VdRsDisplayStyle* displayLine(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayVertex(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayPoint(AcGiWorldDraw* context) const;

    // Regenerates the plan corridors of the current project when the style is in use.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void completeComponents();
};
