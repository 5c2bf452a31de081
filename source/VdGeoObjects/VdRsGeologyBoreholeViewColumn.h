#pragma once
// One column of a borehole view's column set: what it shows (its type), the column style that
// draws it, whether its content is shown, its description and the gap that widens it. The
// column set keeps the links to the neighbouring columns (not owned, not filed).
//
// Box (acadBound): the first column runs in X from the view's position X to position X + width
// + gap and in Y from the drawing Y of the borehole's bottom up to the position Y; each later
// column is the previous box with its left side moved by the previous width + own gap and its
// right side by own width + own gap. A column that no view owns, or whose view's borehole does
// not open, has the box (0, 0)-(0, 0) (later columns are placed from it).
//
// Drawing: the column style draws the border and title strip, then, when the column is
// visible, the style of the column's type (element, consistency, probe, aquifer, graph) draws
// its content. A column style that does not open leaves the whole column out; a style of
// another class, or a borehole that does not open, leaves out the content. The selection-marker
// counter and the two segment lists are the view's, handed to the styles unchanged.
//
// Filing: version (UInt32, 1), type (UInt8), visibility (Boolean), style (hard pointer),
// description (String), gap (Double). Version 0 reads nothing more; a newer version answers
// 301.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeBoundBlock2d.h"
#include "mfc/CString.h"

class AcGiWorldDraw;
class VdDbGeologyBoreholeView;
class VdDbGeologyBoreholeViewColumnSet;

class VD_GEOOBJECTS_API VdRsGeologyBoreholeViewColumn : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum ColumnType : int
    {
        kElement = 0,
        kConsistency = 1,
        kProbe = 2,
        kAquifer = 3,
        kGraph = 4
    };

    explicit VdRsGeologyBoreholeViewColumn(ColumnType type);
    // No owner; the fields and both links are copied.
    VdRsGeologyBoreholeViewColumn(const VdRsGeologyBoreholeViewColumn& source);
    // The fields and links; the owner stays.
    VdRsGeologyBoreholeViewColumn& operator=(const VdRsGeologyBoreholeViewColumn& source);
    ~VdRsGeologyBoreholeViewColumn() override;

    ColumnType type() const;
    AcDbObjectId style() const;
    void setStyle(const AcDbObjectId& style);
    double gap() const;
    void setGap(double gap);
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);

    VdRsGeologyBoreholeViewColumn* prevColumn() const { return m_prevColumn; }
    VdRsGeologyBoreholeViewColumn* nextColumn() const { return m_nextColumn; }
    // Kept by the column set.
    void setPrevColumn(VdRsGeologyBoreholeViewColumn* column) { m_prevColumn = column; }
    void setNextColumn(VdRsGeologyBoreholeViewColumn* column) { m_nextColumn = column; }

    // The column style's width; 0 when the style does not open.
    double width() const;
    AcGeBoundBlock2d acadBound() const;
    // The box raised by the column style's title height (the box alone when the style does not
    // open).
    AcGeBoundBlock2d acadBoundFull() const;
    double top() const;
    double bottom() const;

    // The owner when it is exactly a borehole view, else null.
    VdDbGeologyBoreholeView* ownerBoreholeView() const;
    // The owner when it is a column set, the view's set when it is a view, else null.
    VdDbGeologyBoreholeViewColumnSet* ownerColumnSet() const;
    // "ИГЭ", "Консистенция", "Пробы", "Водоносный горизонт", "Графики зондирования"; empty for
    // another type.
    CString typeString() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual void worldDraw(AcGiWorldDraw* draw, int& marker, AcGePoint2dArray& starts, AcGePoint2dArray& ends);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // The box of this column from its own first-column corners (x0, y0)-(x1, y1).
    void firstBox(AcGePoint2d& minimum, AcGePoint2d& maximum) const;

    int m_type;
    int m_visibility = 1;
    AcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    VdRsGeologyBoreholeViewColumn* m_prevColumn = nullptr;
    VdRsGeologyBoreholeViewColumn* m_nextColumn = nullptr;
};
