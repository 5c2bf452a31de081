#pragma once
// A point: a world position, a thickness along its normal and the rotation of its ECS X axis
// (radians about the normal), which turns the symbol it is drawn with.
//
// Drawing follows the point style of the point's database (else the drawing context's, else
// the working database's; with none, a dot): PDMODE 0 dot, 1 nothing, 2 plus, 3 cross, 4 tick
// upwards, plus 32 for a circle and 64 for a square around it; PDSIZE > 0 is the symbol's size
// in drawing units, 0 five per cent of the view's height and < 0 that percentage of it (sizes
// tied to the view are drawn per viewport).
//
// Grip: the position. Osnap: node.
//
// Filing: entity part, version (UInt32, 1), position, thickness, normal, ECS rotation. DXF:
// 100 AcDbPoint, 10 position, 39 thickness (when not 0), 210 normal (when not +Z), 50 ECS
// rotation in degrees (when not 0).

#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiGeometry;

class AcDbPoint : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPoint);
    AcDbPoint();
    explicit AcDbPoint(const AcGePoint3d& position);
    ~AcDbPoint() override;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    // A zero vector is refused (eInvalidInput); others are normalised.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double ecsRotation() const;
    Acad::ErrorStatus setEcsRotation(double rotation);

    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // Answers false (drawn per viewport) when the symbol's size follows the view.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Any matrix that keeps the normal (eNotApplicable when it collapses it).
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // A point breaks into nothing simpler: eNotApplicable.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;

private:
    // The point style in force for a drawing (database from the context when given).
    void pointStyle(AcDbDatabase* contextDb, int& mode, double& size) const;
    void drawSymbol(AcGiGeometry& geometry, int mode, double size) const;

    AcGePoint3d m_position;
    double m_thickness = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_ecsRotation = 0.0;
};
