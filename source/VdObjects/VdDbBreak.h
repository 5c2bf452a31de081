#pragma once
// The railway break: a point of a railway line where the line changes direction without a
// curve. It keeps the point, the normal of its plane, the direction of the line arriving
// (start angle) and leaving (end angle), radians in that plane, and the radius of the filled
// disc it is shown by (multiplied by the linetype scale when drawn).
//
// The turn angle is start minus end, wrapped into (-pi, pi]: positive when the line turns
// clockwise about the normal.
//
// Grip: the position (index 0). Node snap: the position.
//
// Filing: entity part, version (UInt32, 1), position (point), normal (vector), start angle,
// end angle, display radius (doubles); reading takes them as `set` does. DXF carries the
// entity part only.

#include "VdDbEntity.h"
#include "VdObjectsExport.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class VD_OBJECTS_API VdDbBreak : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbBreak);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // At the origin in the XY plane, both angles 0, display radius 0.2.
    VdDbBreak();
    // Stores the five values as given.
    VdDbBreak(const AcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
              const AcGeVector3d& normal);
    ~VdDbBreak() override;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeVector3d normal() const;
    // Stored normalised; eInvalidInput and nothing changed for a zero vector.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // Angle setters store fmod(angle, 2 pi): a negative angle stays negative.
    double startAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Acad::ErrorStatus setEndAngle(double angle);
    Acad::ErrorStatus setAngles(double startAngle, double endAngle);
    // Start minus end, wrapped into (-pi, pi].
    double turnAngle() const;
    // The end angle becomes fmod(start - turn, 2 pi); the start stays.
    Acad::ErrorStatus setTurnAngle(double turn);
    double displayRadius() const;
    // Stores the magnitude.
    Acad::ErrorStatus setDisplayRadius(double radius);
    // All at once: the normal normalised (a zero normal keeps the old one), the angles fmod
    // 2 pi, the radius's magnitude.
    Acad::ErrorStatus set(const AcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
                          const AcGeVector3d& normal);

    // VdDbEntity: a host point at the position with the break's normal and properties.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The plane through the position with the normal; planarity kNonPlanar.
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // A closed host polyline of two half-circle spans as wide as the disc: the disc itself.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

private:
    // The five values as `set` takes them, for `set` and reading alike.
    void take(const AcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
              const AcGeVector3d& normal);
    // The disc radius as drawn: display radius times linetype scale.
    double drawnRadius() const;
    // The entity as a host point at the position (shared by both models).
    bool appendPoint(AcArray<void*>& entities) const;

    AcGePoint3d m_position;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_displayRadius = 0.2;
};
