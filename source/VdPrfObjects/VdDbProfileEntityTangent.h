#pragma once
// A straight grade line of a vertical design: two points, start (S0, E0) and end (S1, E1), in
// the station/elevation plane of its owner view (x the station, y the elevation). The start
// need not lie before the end; the queries say how they treat a reversed tangent. Its grade is
// (E1 - E0) / |S1 - S0|, a plain ratio. Block type and block grade type say which point and
// which quantity an edit keeps.
//
// As a curve of the drawing it answers in drawing coordinates through its owner view: the
// closest point and the intersections are those of the line between the drawing points of its
// two ends.
//
// Filing: the styled curve record, then version 2, the design-entity record, start, end, block
// type and block grade type. Version 1 kept the owner view and the arrow flag among its own
// fields: start, end, arrow flag, block type, block grade type, owner view.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileEntity.h"

#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeVector2d.h"

class VD_PRFOBJECTS_API VdDbProfileEntityTangent : public VdDbProfileEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityTangent);

    // Which point stays where it is in an edit.
    enum BlockType : Adesk::UInt8
    {
        kBlockMiddlePoint = 0,
        kBlockStartPoint = 1,
        kBlockEndPoint = 2,
    };
    // Which quantity stays as it is in an edit.
    enum BlockGradeType : Adesk::UInt8
    {
        kBlockStation = 0,
        kBlockElevation = 1,
        kBlockLength = 2,
        kBlockGrade = 3,
    };

    // Both points at the origin, block types 0.
    VdDbProfileEntityTangent();
    explicit VdDbProfileEntityTangent(const AcGeLineSeg2d& segment);
    VdDbProfileEntityTangent(const AcGePoint2d& start, const AcGePoint2d& end);
    VdDbProfileEntityTangent(const VdDbProfileEntityTangent& source);
    ~VdDbProfileEntityTangent() override;
    // The entity properties, the design-entity part, both points and both block types.
    VdDbProfileEntityTangent& operator=(const VdDbProfileEntityTangent& source);
    // A copy outside any database; the caller owns it.
    AcRxObject* clone() const override;

    AcGePoint2d center() const;
    AcGeLineSeg2d tangent() const;
    // The point of the segment at the station; eInvalidInput when the station is off it.
    Acad::ErrorStatus pointByStation(double station, AcGePoint2d& point) const;
    double grade() const;
    // Turns the tangent to the grade about its middle, keeping its full length; the result runs
    // towards greater stations. Always 1.
    int setGrade(double grade);
    BlockType blockType() const;
    Acad::ErrorStatus setBlockType(BlockType type);
    BlockGradeType blockGradeType() const;
    Acad::ErrorStatus setBlockGradeType(BlockGradeType type);
    // The unsigned area between the tangent raised by the shift and elevation 0 over the part
    // of the range it covers (two triangles where it crosses 0).
    double areaAt(double station1, double station2, double shift) const;
    // The drawing points of the two ends; the view's open status (outputs untouched) when the
    // owner view cannot be opened.
    Acad::ErrorStatus getAcadPoints(AcGePoint3d& start, AcGePoint3d& end, int useBreaks) const;
    // Both ends from drawing points, converted without view breaks.
    Acad::ErrorStatus setAcadPoints(const AcGePoint3d& start, const AcGePoint3d& end);

    // The design-entity interface.
    EntityType entityType() const override;
    double lengthProj() const override;
    double lengthFull() const override;
    AcGePoint2d startStationElevation() const override;
    int setStartStationElevation(const AcGePoint2d& point) override;
    int setStartStationElevation(double station, double elevation) override;
    int setStartStation(double station) override;
    int setStartElevation(double elevation) override;
    AcGePoint2d endStationElevation() const override;
    int setEndStationElevation(const AcGePoint2d& point) override;
    int setEndStationElevation(double station, double elevation) override;
    int setEndStation(double station) override;
    int setEndElevation(double elevation) override;
    double startGrade() const override;
    // Both set the grade (setGrade) and answer 0.
    int setStartGrade(double grade) override;
    double endGrade() const override;
    int setEndGrade(double grade) override;
    double minStation() const override;
    double minElevation() const override;
    double maxStation() const override;
    double maxElevation() const override;
    void flip() override;
    // On the segment, or on its infinite line when onLine is non-zero.
    int isOn(const AcGePoint2d& point, int onLine) const override;

    // The closest point of the station/elevation line to the pick taken into the owner view
    // (with view breaks), back in drawing coordinates; the view's open status when it cannot be
    // opened.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The clockwise angle from the elevation axis in degrees, 0 to 360.
    double azimuth() const;
    // Turns the tangent to the azimuth about the point the block type keeps.
    Acad::ErrorStatus setAzimuth(double degrees);
    // Lays the vector from the point the block type keeps.
    void setPointsByVector(const AcGeVector2d& vector);

    // The snap points of the station/elevation line: the pick, last and existing snap points go
    // into the owner view (with breaks), the line's points come back as drawing points in place
    // of the caller's. The view's open status when it cannot be opened.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // The intersections of the line between the drawing points of the ends.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    // Erasing unlists the tangent from its owner view and unerasing lists it again, unless the
    // view itself is erasing it.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // Copies are made as for any object (the styled base makes none).
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

private:
    AcGePoint2d m_start;
    AcGePoint2d m_end;
    Adesk::UInt8 m_blockType = kBlockMiddlePoint;
    Adesk::UInt8 m_blockGradeType = kBlockStation;
};
