#pragma once
// The survey point: a surveyed position shown as a small marker symbol and, beside it, a
// description block of up to four text lines (number, elevation, description text, name),
// optionally joined to the marker by a leader with an arrowhead. It also carries three free
// codes, which are listed and filed but never drawn.
//
// Marker flags: the low 16 bits hold exactly one type bit (1, 2, 4, 8, 16 for the types 1 to
// 5: none, upright cross, diagonal cross, tick, cross in a circle; 0 is a dot); bit 16 adds a
// circle, bit 17 a square, bit 18 fills the circle. Marker options: bit 0 size in drawing units
// (else percent of the view height), bit 1 the view flag (kept only), bit 2 the marker turns
// with the description. Description flags: bits 0 to 3 the four lines, bit 16 the leader.
// An elevation of -1e20 means none.
//
// Filing: entity part, version (UInt32, 4), then the fields in the order of dwgOutFields;
// versions 1 to 3 lack the later fields. DXF: 100 "VdDbPoint", 70 version and the groups
// of dxfOutFields. Both readers check marker size, text height and description text as their
// setters do.

#include "VdDbEntity.h"
#include "VdObjectsExport.h"

#include "db/AcCmColor.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcGeScale3d;

class VD_OBJECTS_API VdDbPoint : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbPoint);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    static constexpr double kNoElevation = -1e20;

    VdDbPoint();
    ~VdDbPoint() override;

    AcGePoint3d GetMarkerPosition() const;
    // While the point is new (or freshly read) the description is placed on the marker too.
    void SetMarkerPosition(const AcGePoint3d& position);
    double GetMarkerSize() const;
    void SetMarkerSize(double size); // below 0.01: ignored
    int GetMarkerType() const;
    void SetMarkerType(int type); // 1..5; anything else clears the type bits
    int GetMarkerCircle() const;
    void SetMarkerCircle(int on);
    int GetMarkerSquare() const;
    void SetMarkerSquare(int on);
    int GetMarkerFill() const;
    void SetMarkerFill(int on);
    int GetMarkerSizeFlag() const;
    void SetMarkerSizeFlag(int on);
    int GetMarkerViewFlag() const;
    void SetMarkerViewFlag(int on);
    int GetMarkerAngleByDesc() const;
    void SetMarkerAngleByDesc(int on);

    AcGePoint3d GetDescPosition() const;
    void SetDescPosition(const AcGePoint3d& position);
    double GetDescTextRotate() const;
    void SetDescTextRotate(double rotation);
    int GetDescNumber() const;
    void SetDescNumber(int number);
    double GetDescElevation() const;
    void SetDescElevation(double elevation);
    CString GetDescText() const;
    void SetDescText(const CString& text); // keeps the first 255 characters
    CString GetName() const;
    void SetName(const CString& name);
    CString GetDescStyle() const;
    // Taken only when the working database has a text style of that name.
    void SetDescStyle(const CString& style);
    double GetDescHeight() const;
    void SetDescHeight(double height); // not above 0: ignored
    AcGeVector3d GetNormal() const;
    void SetNormal(const AcGeVector3d& normal);

    int GetDescVisibleNumber() const;
    void SetDescVisibleNumber(int on);
    int GetDescVisibleElevation() const;
    void SetDescVisibleElevation(int on);
    int GetDescVisibleText() const;
    void SetDescVisibleText(int on);
    int GetDescVisibleName() const;
    void SetDescVisibleName(int on);
    int GetLeaderVisible() const;
    void SetLeaderVisible(int on);

    AcCmColor GetDescColorNumber() const;
    void SetDescColorNumber(const AcCmColor& color);
    AcCmColor GetDescColorElevation() const;
    void SetDescColorElevation(const AcCmColor& color);
    AcCmColor GetDescColorText() const;
    void SetDescColorText(const AcCmColor& color);
    AcCmColor GetDescColorName() const;
    void SetDescColorName(const AcCmColor& color);

    CString GetCode1() const;
    void SetCode1(const CString& code);
    CString GetCode2() const;
    void SetCode2(const CString& code);
    CString GetCode3() const;
    void SetCode3(const CString& code);

    // Decimals of the drawn elevation; negative: the drawing's LUPREC.
    Adesk::Int8 localPrecison() const;
    void setLocalPrecison(Adesk::Int8 precision);

    // Both positions move; the elevation stays.
    void move(const AcGeVector3d& offset);
    // The marker to the point, the description by the same offset.
    void move(const AcGePoint3d& point);
    // Positions scaled about the base per axis; a set elevation by f.z about base.z.
    void scale(const AcGePoint3d& base, const AcGeScale3d& factors);
    // Rotates the point through its transform and adds the angle to the description rotation.
    void rotateBy(double& angle, const AcGePoint3d& base, const AcGeVector3d& axis);

    void drawMarker(AcGiWorldDraw* worldDraw) const;
    void drawDesc(AcGiWorldDraw* worldDraw) const;

    // A host point at the marker in plan (z 0) / at the marker with the elevation as z.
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
    int markerBit(Adesk::UInt32 bit) const;
    void setMarkerBit(Adesk::UInt32 bit, int on);
    int optionBit(Adesk::UInt32 bit) const;
    void setOptionBit(Adesk::UInt32 bit, int on);
    int descBit(Adesk::UInt32 bit) const;
    void setDescBit(Adesk::UInt32 bit, int on);

    AcGePoint3d m_markerPosition;
    Adesk::UInt32 m_markerFlags = 16;
    double m_markerSize = 5.0;
    Adesk::UInt32 m_markerOptions = 7;
    AcGePoint3d m_descPosition;
    Adesk::UInt32 m_descFlags = 0x1000F;
    double m_descRotation = 0.0;
    Adesk::Int32 m_number = 0;
    AcCmColor m_numberColor;
    double m_elevation = kNoElevation;
    AcCmColor m_elevationColor;
    CString m_descText;
    AcCmColor m_textColor;
    CString m_name;
    AcCmColor m_nameColor;
    CString m_textStyle;
    double m_textHeight = 2.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    CString m_code1;
    CString m_code2;
    CString m_code3;
    int m_firstPlacement = 1; // not filed
    Adesk::Int8 m_localPrecision = -1;
};
