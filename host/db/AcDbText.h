#pragma once
// A single line of text: a string drawn in a text style at a height, width factor and oblique
// angle, turned by a rotation about its normal (from the X axis of the normal's plane, arbitrary
// axis rule), mirrored in X (backward) or Y (upside down) as its generation flags say.
//
// Justification. With horizontal mode left and vertical mode base (the default alignment) the
// position is where the baseline starts and the alignment point is not used. Otherwise the
// alignment point is the point the text hangs on: left, centre and right are the start, middle
// and end of the baseline's advance; middle (kTextMid) the centre of the text's box; vertical
// bottom, middle and top are the lowest ink, half the height and the height. Aligned and fit run
// from the position to the alignment point: aligned keeps the width factor and sizes the height,
// fit keeps the height and sizes the width factor. adjustAlignment computes the position (and for
// aligned and fit the height, width factor and rotation) from the alignment point with the text
// metrics; drawing, extents and DXF output always use the computed values.
//
// Metrics come from the graphics text style of the text's style record (a null style: the
// "Standard" record of the text's database or the working database, else the host's default
// style) with the text's height, width factor and oblique angle.
//
// Mirroring (a transform with a negative determinant in the text's plane) keeps the text
// readable: the direction or the up vector is turned back, whichever leaves the text reading
// from left to right (or upwards) in its plane; the insertion and alignment points are mirrored
// and the justification is kept. A transform that would shear the text is refused
// (eNotApplicable); a scale along the text changes its width factor.
//
// Filing: entity part, version (UInt32, 1), position, alignment point (points), normal
// (vector), thickness, height, width factor, rotation, oblique (doubles), the string, the style
// (hard pointer), horizontal mode, vertical mode, generation flags (Int16 each). DXF (TEXT):
// 100 AcDbText, 39 thickness (when not 0), 10 position, 40 height, 1 string, 50 rotation
// (degrees), 41 width factor, 51 oblique (degrees) (each when not 0 or 1), 7 style (an unknown
// name reads as the default style), 71 flags, 72 horizontal mode, 11
// alignment point (when not the default alignment), 210 normal (when not +Z); 100 AcDbText, 73
// vertical mode. Points are in the normal's coordinate system.

#include "db/AcDbEntity.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <string>

class AcGiTextStyle;

class AcDbText : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbText);
    AcDbText();
    // A height of 0 takes the style's fixed height, or 1 when the style has none.
    AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
             double height = 0.0, double rotation = 0.0);
    ~AcDbText() override;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGePoint3d alignmentPoint() const;
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
    // Left and base: the position is the insertion point.
    Adesk::Boolean isDefaultAlignment() const;

    AcGeVector3d normal() const;
    // A zero vector is refused (eInvalidInput); others are normalised.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    // Radians; |oblique| < 85 degrees (eInvalidInput otherwise).
    double oblique() const;
    Acad::ErrorStatus setOblique(double oblique);
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);
    // > 0 (eInvalidInput otherwise).
    double height() const;
    Acad::ErrorStatus setHeight(double height);
    double widthFactor() const;
    Acad::ErrorStatus setWidthFactor(double widthFactor);

    // A copy (free it with acutDelString) / the text's own string.
    ACHAR* textString() const;
    const ACHAR* textStringConst() const;
    // Null is refused (eInvalidInput).
    Acad::ErrorStatus setTextString(const ACHAR* text);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId style);

    Adesk::Boolean isMirroredInX() const;
    Acad::ErrorStatus mirrorInX(Adesk::Boolean mirror);
    Adesk::Boolean isMirroredInY() const;
    Acad::ErrorStatus mirrorInY(Adesk::Boolean mirror);

    AcDb::TextHorzMode horizontalMode() const;
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const;
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);

    // Computes the position from the alignment point (see above); db names where a null style
    // is looked up (null: the text's database, else the working one).
    Acad::ErrorStatus adjustAlignment(const AcDbDatabase* db = nullptr);

    // The corners of the text's box: top left, top right, bottom left, bottom right (appended).
    Acad::ErrorStatus getBoundingPoints(AcGePoint3dArray& points) const;

    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // Everything a text is, filed and copied as a whole.
    struct TextData
    {
        AcGePoint3d position;
        AcGePoint3d alignment;
        AcGeVector3d normal = AcGeVector3d::kZAxis;
        double thickness = 0.0;
        double height = 1.0;
        double widthFactor = 1.0;
        double rotation = 0.0;
        double oblique = 0.0;
        std::wstring text;
        AcDbObjectId style;
        Adesk::Int16 horizontalMode = AcDb::kTextLeft;
        Adesk::Int16 verticalMode = AcDb::kTextBase;
        Adesk::Int16 flags = 0; // 2 mirrored in X, 4 mirrored in Y
    };

    // The laid-out text: where its baseline starts, its frame axes (mirroring included, unit)
    // and its box in that frame.
    struct Placement
    {
        AcGePoint3d origin;
        AcGeVector3d x;
        AcGeVector3d y;
        double height = 1.0;
        double widthFactor = 1.0;
        double rotation = 0.0;
        AcGePoint2d boxMin;
        AcGePoint2d boxMax;
    };

    const TextData& textData() const { return m_data; }
    static const TextData& textDataOf(const AcDbText& text) { return text.m_data; }
    // Whether the values are acceptable (heights, factors, modes, normal).
    static bool isValid(const TextData& data);
    Placement placement(AcDbDatabase* styleDb = nullptr) const;
    // The placement the text would have with another string.
    Placement placementOf(const std::wstring& text, AcDbDatabase* styleDb = nullptr) const;
    // Draws a string in the text's place (as the text would be drawn with that string).
    Adesk::Boolean drawString(AcGiWorldDraw* worldDraw, const std::wstring& text) const;
    // The style the text draws with (size, scales and mirroring of the placement).
    AcGiTextStyle giStyle(const Placement& placement, AcDbDatabase* styleDb = nullptr) const;

    // The groups of the first AcDbText subclass (TEXT, ATTRIB and ATTDEF share them); the
    // reader starts at its subclass marker and fills data from the groups it finds (the 73 of
    // TEXT is not among them).
    Acad::ErrorStatus dxfOutTextPart(AcDbDxfFiler* filer) const;
    Acad::ErrorStatus dxfInTextPart(AcDbDxfFiler* filer, TextData& data) const;
    void setTextData(const TextData& data) { m_data = data; }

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
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;
    // The database's current text style (TEXTSTYLE).
    void subSetDatabaseDefaults(AcDbDatabase* db) override;

private:
    TextData m_data;
};
