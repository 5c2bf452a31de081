#pragma once
// Multiline text: contents with format codes (see DbMTextFormat.h) laid out in lines from a
// location, in the plane of a normal along a direction, at a text height, wrapped at a width
// (0: no wrapping), placed by an attachment point (1 top left .. 9 bottom right).
//
// actualWidth/actualHeight and the bounding points come from the layout, measured with the
// graphics text style of the text style record (a null style: "Standard" of the text's or the
// working database). The text draws (and explodes into) one AcDbText per fragment of a line
// that has one format; fragments take the MText's text style (a font change of the contents
// draws in its font but explodes in the MText's style), their height, width factor, oblique
// angle and colour (underlined and overlined fragments explode with %%u / %%o around their
// text). The flow direction is kept and filed; lines are always laid out from left to right.
// With the background fill on, a mask is drawn first, behind the text: the laid-out frame
// grown on every side by (scale factor - 1) text heights, filled in the background colour of
// the picture (a mask of the host's display context, GiTraitValues); a draw context of
// another kind knows no background and gets no mask.
//
// Filing: entity part, version (UInt32, 2), location (point), normal, direction (vectors),
// text height, width, line spacing factor (doubles), attachment, flow direction (Int16), the
// contents (string), the style (hard pointer), then from version 2 the background fill (Bool)
// and its scale factor (double); version 1 reads with the fill off. DXF (MTEXT): 100
// AcDbMText, 10 location, 40 height, 41 width, 71 attachment, 72 flow direction, 3 (chunks of
// 250 characters) then 1 the contents, 7 style, 210 normal (when not +Z), 11 direction, 44
// line spacing factor, 90 background fill (0 off, 2 in the window's colour; 1 is read as on)
// and, with the fill on, 45 its scale factor.

#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <string>

namespace vdhost
{
struct MTextLayout;
}

class AcDbMText : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);
    AcDbMText();
    ~AcDbMText() override;

    enum AttachmentPoint
    {
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9
    };
    enum FlowDirection
    {
        kLtoR = 1,
        kRtoL = 2,
        kTtoB = 3,
        kBtoT = 4,
        kByStyle = 5
    };

    AcGePoint3d location() const;
    Acad::ErrorStatus setLocation(const AcGePoint3d& location);
    AcGeVector3d normal() const;
    // A zero vector is refused (eInvalidInput); the direction is brought into the new plane.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // The X axis of the text (unit, in the plane of the normal).
    AcGeVector3d direction() const;
    // A vector not in the plane is projected onto it; one perpendicular to it is refused.
    Acad::ErrorStatus setDirection(const AcGeVector3d& direction);
    // The direction's angle in the plane of the normal (arbitrary axis rule).
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);
    // Width for wrapping: >= 0 (0: lines break only at \P).
    double width() const;
    Acad::ErrorStatus setWidth(double width);
    // > 0.
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    AttachmentPoint attachment() const;
    Acad::ErrorStatus setAttachment(AttachmentPoint attachment);
    FlowDirection flowDirection() const;
    Acad::ErrorStatus setFlowDirection(FlowDirection direction);
    // 0.25 .. 4.
    double lineSpacingFactor() const;
    Acad::ErrorStatus setLineSpacingFactor(double factor);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);
    // Background fill (a mask in the drawing window's colour behind the text), off in a new
    // text; the factor, 1 .. 5 (1.5 in a new text), sets its border: 1 the text's frame,
    // each unit more a text height further out on every side.
    bool backgroundFillOn() const;
    Acad::ErrorStatus setBackgroundFill(bool enable);
    Acad::ErrorStatus getBackgroundScaleFactor(double& factor) const;
    Acad::ErrorStatus setBackgroundScaleFactor(double factor);

    // A copy (free it with acutDelString) / the contents with their codes.
    ACHAR* contents() const;
    const ACHAR* contentsConst() const;
    // Null is refused (eInvalidInput). Answers the number of characters taken.
    int setContents(const ACHAR* text);
    // The contents without format codes, lines joined with '\n' (a copy: free it with
    // acutDelString).
    ACHAR* text() const;

    // Measured from the contents as they are now.
    double actualHeight() const;
    double actualWidth() const;
    // Top left, top right, bottom left, bottom right of the laid-out frame (appended).
    Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // One AcDbText per fragment, with the MText's properties.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;
    // The database's current text style (TEXTSTYLE) and text size (TEXTSIZE).
    void subSetDatabaseDefaults(AcDbDatabase* db) override;

private:
    struct Data
    {
        AcGePoint3d location;
        AcGeVector3d normal = AcGeVector3d::kZAxis;
        AcGeVector3d direction = AcGeVector3d::kXAxis;
        double height = 1.0;
        double width = 0.0;
        double lineSpacing = 1.0;
        Adesk::Int16 attachment = kTopLeft;
        Adesk::Int16 flow = kLtoR;
        std::wstring contents;
        AcDbObjectId style;
        bool backgroundFill = false;
        double backgroundScale = 1.5;
    };
    static bool isValid(const Data& data);
    vdhost::MTextLayout layout() const;
    // The text's frame: y = normal x direction.
    AcGeVector3d yAxis() const { return m_data.normal.crossProduct(m_data.direction); }

    Data m_data;
};
