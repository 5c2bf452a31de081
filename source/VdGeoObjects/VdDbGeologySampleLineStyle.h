#pragma once
// The display style of geology sample lines: four display components in both lists (plan list
// in plan views, 3-D list in all other views), 0 "Сегмент" (the polyline, on), 1 "Штрих" (the
// end strokes, on), 2 "Вершина" (crosses at interior vertices, off), 3 "Стрелка направления"
// (a direction arrow on each segment, off), and the stroke: the half-length of each end stroke
// in drawing units (10 when new; 0 or less draws no strokes). No hatch components.
//
// Filing (after the object style's record): version (UInt32, 2), stroke (Double). Version 1
// holds a second double, read and dropped; version 0 reads nothing more; a newer version
// answers 301. A style stored in the older layout of six components per list (4 a borehole
// projection, 5 its line) loses those two from each list that holds them, whatever its
// version; a list stored shorter than four is completed with the default components.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"

class AcGiWorldDraw;
class VdRsDisplayStyle;

class VD_GEOOBJECTS_API VdDbGeologySampleLineStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySampleLineStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // The number of display components in each list.
    static constexpr int kDisplayCount = 4;

    VdDbGeologySampleLineStyle();
    // Starts from an empty style and assigns the source.
    VdDbGeologySampleLineStyle(const VdDbGeologySampleLineStyle& source);
    // The object style's part (copies of every component) and the stroke.
    VdDbGeologySampleLineStyle& operator=(const VdDbGeologySampleLineStyle& source);
    ~VdDbGeologySampleLineStyle() override;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for a source that is no
    // sample line style; else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    // Drawing units.
    double stroke() const;
    void setStroke(const double& stroke);

    // The component of the list that applies to the context (plan list in a plan view).
    VdRsDisplayStyle* displaySegment(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayStroke(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayVertex(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayArrow(AcGiWorldDraw* draw) const;
    // Components 4 and 5 of the older layout, which no style holds after construction or
    // reading: null.
    VdRsDisplayStyle* displayBoreholeProjection(AcGiWorldDraw* draw) const;
    VdRsDisplayStyle* displayBoreholeProjectionLine(AcGiWorldDraw* draw) const;

    // With any hard reference to the style, the drawing's geology sample lines redraw.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // The component at the index of the context's list; null past the list.
    VdRsDisplayStyle* displayFor(AcGiWorldDraw* draw, int index) const;
    // Removes the two borehole projection components of the older layout and completes lists
    // stored shorter.
    void adaptComponentLists();

    double m_stroke = 10.0;
};
