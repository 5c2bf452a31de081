#pragma once
// The callout: a route polyline (the path) with a start marker at its first vertex (none, a
// tapered arrow or a filled dot) and a text part at its last vertex: a circle with one or two
// texts in it, or a shelf with one text above it or two texts above and below. The text part
// is laid out in the UCS current at the time of drawing, so that its texts read horizontally
// there (turned by the stored rotation, radians). Circle and shelf take their size from the
// text height h: circle radius 1.5 h, shelf length 3 h. The leader also keeps named tags with
// string values that other modules attach.
//
// Filing: entity part, version (UInt16, 2), the path polyline's own filing, then the fields in
// the order of dwgOutFields; version 1 holds the two text colours as colour indexes. DXF
// carries the subclass marker and the version only.

#include "VdDbEntity.h"
#include "VdObjectsExport.h"

#include "db/AcCmColor.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

#include <vector>

class VD_OBJECTS_API VdDbLeader : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbLeader);

    enum : Adesk::UInt16
    {
        kCurrentVersionNumber = 2
    };

    enum Type : Adesk::Int32
    {
        kCircleTwoTxt = 0,
        kCircleOneTxt = 1,
        kLineTwoTxt = 2,
        kLineOneTxt = 3
    };
    // Any value other than kIsNull and kIsCircle draws the arrow.
    enum Marker : Adesk::Int32
    {
        kIsNull = 0,
        kIsArrow = 1,
        kIsCircle = 2
    };

    VdDbLeader();
    ~VdDbLeader() override;

    // The route becomes a copy of the polyline.
    void setPolyLine(const AcDbPolyline& polyline);

    Type type() const;
    void setType(Type type);
    Marker typeArrow() const;
    void setTypeArrow(Marker marker);
    int isNearToCircle() const;
    void setNearToCircle(int nearToCircle);
    int isFlip() const;
    void setFlip(int flip);
    double widthLine() const;
    void setWidthLine(double width); // a negative width is ignored
    double txtHeight() const;
    void setTxtHeight(double height); // not above 0: ignored
    double rotate() const;
    void setRotate(double rotation);
    double elevation() const;
    void setElevation(double elevation);
    CString upString() const;
    void setUpString(const CString& text);
    CString downString() const;
    void setDownString(const CString& text);
    CString txtStyleName() const;
    void setTxtStyleName(const CString& name);
    AcCmColor colorUpStr() const;
    void setColorUpStr(AcCmColor color);
    AcCmColor colorDownStr() const;
    void setColorDownStr(AcCmColor color);

    // Tags: names compare exactly; the first match counts. 1 done, 0 refused or absent.
    int addTag(const CString& tag, const CString& value);
    int removeTag(const CString& tag);
    int setValueTag(const CString& tag, const CString& value);
    int valueTag(const CString& tag, CString& value) const;
    int numTags() const;
    int tagAt(int index, CString& tag, CString& value) const;

    // Both explode into the array; true.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    AcRxObject* clone() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

private:
    // What one drawing lays the text part out with (UCS frame, texts' style).
    struct Frame;
    Frame makeFrame() const;
    void drawCircleOneText(AcGiWorldDraw* worldDraw, const Frame& frame) const;  // DrawC_O_T
    void drawCircleTwoTexts(AcGiWorldDraw* worldDraw, const Frame& frame) const; // DrawC_T_T
    void drawLineOneText(AcGiWorldDraw* worldDraw, const Frame& frame) const;    // DrawL_O_T
    void drawLineTwoTexts(AcGiWorldDraw* worldDraw, const Frame& frame) const;   // DrawL_T_T
    void drawRoute(AcGiWorldDraw* worldDraw) const;                              // DrawLine
    // The circle about the centre (UCS); keeps the centre for object snap.
    AcGePoint3d drawCircle(AcGiWorldDraw* worldDraw, const Frame& frame) const;
    void drawSingleText(AcGiWorldDraw* worldDraw, const Frame& frame, const AcGePoint3d& middle,
                        double across) const;
    void drawTwoTexts(AcGiWorldDraw* worldDraw, const Frame& frame, const AcGePoint3d& location) const;
    // A new polyline through the world points at the leader's elevation, with the leader's
    // layer and colour and the constant line width.
    AcDbPolyline* newPlainPolyline(std::initializer_list<AcGePoint3d> points) const;
    void drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* entity) const;

    int m_flip = 0;
    int m_nearToCircle = 1;
    Marker m_marker = kIsNull;
    double m_widthLine = 0.0;
    double m_txtHeight = 2.0;
    double m_rotate = 0.0;
    double m_elevation = 0.0;
    Type m_type = kCircleOneTxt;
    CString m_upString;
    CString m_downString;
    CString m_txtStyleName;
    AcCmColor m_colorUpStr;
    AcCmColor m_colorDownStr;
    std::vector<CString> m_tagNames;
    std::vector<CString> m_tagValues;
    // Rebuilt by every drawing from the path with the elevation; not filed.
    mutable AcDbPolyline m_working;
    AcDbPolyline m_path;
    // Centre of the circle of the last drawing of a circle type; not filed.
    mutable AcGePoint3d m_circleCenter;
};
