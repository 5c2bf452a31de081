#pragma once
// A well: a connector vertex with a circular body. It holds an invert (tray) elevation, a
// ring, a real and a drawing diameter (paper units), a real and a drawing chamber size
// (drawing units, along the axis and across it) and an axis. The line is broken at a well
// and its pipe cut where it meets the well's outline.
//
// Filing: the connector record, Int16 version 1 (a net below filing version 6 stored none:
// version 0), Boolean invert defined, Double invert (only when defined), Vector2d axis,
// Double drawing diameter, Double drawing chamber size along and across, String ring
// material, String ring type, Double diameter, Double chamber size along and across. The
// shaft number is not filed. A version above 1 answers eMakeMeProxy (301) and changes
// nothing.

#include "VdDbConnector.h"

class VD_NETOBJECTS_API VdDbShaft : public VdDbConnector
{
public:
    explicit VdDbShaft(VdDbNet* ownerNet);
    VdDbShaft(const VdDbShaft& source) = default;
    VdDbShaft& operator=(const VdDbShaft& source) = default;
    ~VdDbShaft() override;

    int copyFrom(VdDbVertex* other) override;
    int copyDrawingParam(VdDbVertex* other) override;
    int worldDraw(AcGiWorldDraw* draw) override;
    int draw2d(AcGiWorldDraw* draw) const override;
    int draw3d(AcGiWorldDraw* draw) const override;
    // Inside a zone of twice the drawn radius: plan distance below output scale x drawing
    // diameter; never for a virtual well.
    int isPointInside(const AcGePoint2d& point) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                      AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                      AcDbIntArray* ids = nullptr) const override;
    int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    double zTop() const override;
    double zBottom() const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;

    // Sets the invert and marks it defined.
    void setZLotka(double z);
    // The well's bottom (zBottom).
    double zLotka() const;
    int isZLotkaDefined() const { return m_bZLotkaDefined; }
    // Stores the flag as given.
    void undefineZLotka(int flag);
    AcGeVector2d vectorAxis() const { return m_vecAxis; }
    void setVectorAxis(const AcGeVector2d& axis);
    CString materialRing() const { return m_strMaterialRing; }
    void setMaterialRing(const CString& material);
    CString typeRing() const { return m_strTypeRing; }
    void setTypeRing(const CString& type);
    double shaftDiameter() const { return m_dShaftDiameter; }
    // Values below 0 are ignored.
    void setShaftDiameter(double diameter);
    double drawShaftDiameter() const { return m_dDrawShaftDiameter; }
    // Below 0 ignored; otherwise the inscription vector first lengthens along itself by half
    // the change, so the inscription keeps its clearance from the body.
    void setDrawShaftDiameter(double diameter);
    void getChamberSize(double& along, double& across) const;
    // Stores only when both are above 0.
    void setChamberSize(double along, double across);
    void getDrawChamberSize(double& along, double& across) const;
    // Either below 0 ignored; otherwise the inscription lengthens by half the change of the
    // larger size.
    void setDrawChamberSize(double along, double across);
    int shaftNumber() const { return m_nShaftNumber; }
    void setShaftNumber(int number) { m_nShaftNumber = number; }
    short versionVdDbShaft() const { return m_nVersionShaft; }

protected:
    Acad::ErrorStatus readShaftRecord(AcDbDwgFiler* filer);
    Acad::ErrorStatus writeShaftRecord(AcDbDwgFiler* filer) const;
    // The same record with the axis given in place of the stored one.
    Acad::ErrorStatus writeShaftRecord(AcDbDwgFiler* filer, const AcGeVector2d& axis) const;
    // The plan centre of the body: the vertex point moved by the scheme's offset when the
    // scheme is defined (shown only: shownOnly).
    AcGePoint3d bodyCentre(bool shownOnly) const;
    // The well's own plan and 3-D drawings (also for collectors of the circular type).
    int drawWell2d(AcGiWorldDraw* draw) const;
    int drawWell3d(AcGiWorldDraw* draw) const;
    int wellGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                       AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const;
    int moveWellGrip(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // Plan drawing and 3-D drawing dispatch shared by the kinds whose net draws them.
    int dispatchDraw(AcGiWorldDraw* draw);

    // Rectangular bodies (collectors and inlets). Local coordinates run along the axis (x)
    // and across it (y) from the centre; shift moves the body along local y.
    // The body's plan centre: the vertex moved by the shown scheme's offset.
    AcGePoint3d rectangleCentre() const;
    // The axis angle (radians from the X axis).
    double axisAngle() const { return m_vecAxis.angle(); }
    // A local point in plan, turned by the axis angle about the centre.
    AcGePoint3d localPoint(const AcGePoint3d& centre, double x, double y, double z) const;
    // The closed plan rectangle of size a x b: width 0 while dragging, else the net's
    // structure line width; the colour given, on the traits' layer.
    void drawRectangle2d(AcGiWorldDraw* draw, const AcGePoint3d& centre, double shift, short color) const;
    // The box from bottom to top (the rectangle at the bottom extruded) in the net's colour.
    void drawBox3d(AcGiWorldDraw* draw, const AcGePoint3d& centre, double shift, double bottom, double top) const;
    // A zero-width line between two local points at elevation z, colour given, on the traits'
    // layer.
    void drawLocalLine(AcGiWorldDraw* draw, const AcGePoint3d& centre, double x1, double y1, double x2, double y2,
                       double z, short color) const;
    // Rotation grip at local (a/2, shift) and size grip at local (-a/2, b/2 + shift), then the
    // inscription grip.
    int rectangleGripPoints(double shift, AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                            AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const;
    // Moves those grips: index 0 turns the axis, 1 sets the drawing size, 2 the inscription.
    int moveRectangleGrip(double shift, const AcDbIntArray& indices, const AcGeVector3d& offset);

    double m_dDrawChamberA = 2.0;
    double m_dDrawChamberB = 1.0;
    AcGeVector2d m_vecAxis{0.0, 0.0};

private:
    double m_dZLotka = 0.0;
    int m_bZLotkaDefined = 0;
    CString m_strMaterialRing;
    CString m_strTypeRing;
    double m_dShaftDiameter = 1.0;
    double m_dDrawShaftDiameter = 1.0;
    double m_dChamberA = 2.0;
    double m_dChamberB = 2.0;
    int m_nShaftNumber = 0;
    short m_nVersionShaft = 1;
};
