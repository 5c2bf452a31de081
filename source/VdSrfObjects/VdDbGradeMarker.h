#pragma once
// A grade arrow between two numbered points of surfaces in plan: a wide polyline arrow along
// the marker's axis, the grade written above it and the distance below it. The caller gives
// the grade (per mille) and the distance; the marker does not look the points up.
//
// Proportions follow the text height h: the marker is L = h × 80/13 long (16 at 2.6), the
// shaft h/13 wide, the head SizeArrow × L long with the half-angle AngleArrow, the whole arrow
// shifted by Shift along the axis. The texts stand VerticIndentUp and VerticIndentBelow text
// heights off the axis. re_count derives the grip points (head base, head corner, the two
// text grips) from these values; grips 0 to 4 edit head length, head angle, position and the
// two text offsets within their limits.
//
// Filing (version 5, UInt32): entity part, position, angle, type, grade, distance, text style,
// text height, the point numbers and surfaces, the five arrow values and the pending flag, the
// four derived points, precision, the two override texts. Versions 1 to 4 read as the ladder
// in dwgInFields says. DXF carries the fields up to the point surfaces.

#include "VdDbEntity.h"
#include "VdSrfObjectsExport.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcDbPolyline;

class VD_SRFOBJECTS_API VdDbGradeMarker : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGradeMarker);

    enum ArrowType : Adesk::UInt8
    {
        kNoHead = 0,
        kHeadBackward = 1, // the head at the back end, pointing against the axis
        kHeadForward = 2   // the head at the front end, pointing along the axis
    };

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 5;
    // Marker length and shaft width per unit of text height.
    static constexpr double kLengthPerHeight = 6.153846153846153;
    static constexpr double kShaftPerHeight = 0.07692307692307693;
    // Defaults of the arrow values.
    static constexpr double kDefaultAngleArrow = 0.1309;
    static constexpr double kDefaultIndent = 0.4615;
    static constexpr double kDefaultSizeArrow = 0.25;
    // Limits of the grip edits.
    static constexpr double kMinAngleArrow = 0.06;
    static constexpr double kMaxAngleArrow = 0.5236;
    static constexpr double kMaxSizeArrow = 0.6;
    static double minSizeArrow();

    // The defaults: at the origin, angle 0, no head, grade and distance 0, "Standard" at
    // height 2.6, the arrow values at their defaults.
    VdDbGradeMarker();
    // Stores the values, clears the derived points and override texts, and derives the arrow
    // from the default arrow values.
    VdDbGradeMarker(const AcGePoint3d& position, double angle, int type, double grade, double distance,
                    const CString& textStyleName, double textHeight, int leftPointNumber, int rightPointNumber,
                    const CString& leftPointSurface, const CString& rightPointSurface, int precision);
    ~VdDbGradeMarker() override;

    virtual Acad::ErrorStatus re_count();
    virtual Acad::ErrorStatus setSizeArrow(double value);
    virtual double SizeArrow() const;
    virtual Acad::ErrorStatus setAngelArrow(double value);
    virtual double AngleArrow() const;
    virtual Acad::ErrorStatus setVerticIndentUp(double value);
    virtual double VerticIndentUp() const;
    virtual Acad::ErrorStatus setVerticIndentBelow(double value);
    virtual double VerticIndentBelow() const;
    virtual Acad::ErrorStatus setShift(double value);
    virtual double Shift() const;
    virtual Acad::ErrorStatus setEndArrow(const AcGePoint3d& point);
    virtual AcGePoint3d EndArrow() const;
    virtual Acad::ErrorStatus setWidthArrow(const AcGePoint3d& point);
    virtual AcGePoint3d WidthArrow() const;
    virtual Acad::ErrorStatus setTextUp(const AcGePoint3d& point);
    virtual AcGePoint3d TextUp() const;
    virtual Acad::ErrorStatus setTextLower(const AcGePoint3d& point);
    virtual AcGePoint3d TextLower() const;
    virtual AcGePoint3d position() const;
    virtual Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    virtual double angle() const;
    virtual Acad::ErrorStatus setAngle(double angle);
    virtual Adesk::UInt8 type() const;
    virtual Acad::ErrorStatus setType(Adesk::UInt8 type);
    virtual double grade() const;
    virtual Acad::ErrorStatus setGrade(double grade);
    virtual double distance() const;
    virtual Acad::ErrorStatus setDistance(double distance);
    virtual CString textStyleName() const;
    virtual Acad::ErrorStatus setTextStyleName(const CString& name);
    virtual double textHeight() const;
    virtual Acad::ErrorStatus setTextHeight(double height);
    virtual Adesk::Int32 leftPointNumber() const;
    virtual Acad::ErrorStatus setLeftPointNumber(Adesk::Int32 number);
    virtual Adesk::Int32 rightPointNumber() const;
    virtual Acad::ErrorStatus setRightPointNumber(Adesk::Int32 number);
    virtual CString leftPointSurface() const;
    virtual Acad::ErrorStatus setLeftPointSurface(const CString& name);
    virtual CString rightPointSurface() const;
    virtual Acad::ErrorStatus setRightPointSurface(const CString& name);
    virtual int precision() const;
    virtual Acad::ErrorStatus setPrecision(int precision);
    // The arrow around the centre: widths shown, all vertices at the centre's z, rotated by
    // the angle.
    virtual void GetPolyline(const AcGePoint3d& center, const AcGeVector3d& normal, AcDbPolyline& polyline) const;
    // Lower-left corners of the two texts centred on the marker by their half widths.
    virtual void GetTextPoints(const AcGePoint3d& center, double halfWidthUp, double halfWidthLower,
                               AcGePoint3d& pointUp, AcGePoint3d& pointLower) const;

    CString gradeText() const;
    void setGradeText(const CString& text);
    CString distanceText() const;
    void setDistanceText(const CString& text);

    // The grade as shown: per mille turned into the drawing's grade unit (0 percent, 1 per
    // mille, 2 degrees; 0 for any other unit).
    static double gradeInUnits(double grade, int unitType);

    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Markers take no part in COPY, WBLOCK or INSERT.
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;

private:
    double markerLength() const { return m_textHeight * kLengthPerHeight; }
    // A point of the marker frame (u along the axis, v to its left) around the centre.
    AcGePoint3d framePoint(const AcGePoint3d& center, double u, double v) const;
    // The u of the head's base for the two head types (0 for no head).
    double headBaseU() const;
    void deriveArrowPoints();
    void deriveTextPoints();
    void copyFields(const VdDbGradeMarker& source);
    // The DWG record after the version, read into this object (a scratch copy).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);

    AcGePoint3d m_position;
    double m_angle = 0.0;
    Adesk::UInt8 m_type = kNoHead;
    double m_grade = 0.0;
    double m_distance = 0.0;
    CString m_textStyleName;
    double m_textHeight = 2.6;
    Adesk::Int32 m_leftPointNumber = 0;
    Adesk::Int32 m_rightPointNumber = 0;
    CString m_leftPointSurface;
    CString m_rightPointSurface;
    double m_angleArrow = kDefaultAngleArrow;
    double m_verticIndentUp = kDefaultIndent;
    double m_verticIndentBelow = kDefaultIndent;
    double m_sizeArrow = kDefaultSizeArrow;
    double m_shift = 0.0;
    bool m_arrowDefaultsPending = false;
    AcGePoint3d m_endArrow;
    AcGePoint3d m_widthArrow;
    AcGePoint3d m_textUp;
    AcGePoint3d m_textLower;
    Adesk::UInt8 m_precision = 0;
    CString m_gradeText;
    CString m_distanceText;
};
