#pragma once
// The plan symbol of a railway switch (turnout): a position at the switch centre and four
// plane branch vectors A, B, C, D starting there. Branch A is drawn behind the centre (its end
// is position - A), B, C and D ahead of it (position + B ...); D counts only while its length
// is above 0. Besides the branch lines the switch draws an optional hatch between them, edge
// lines, a signal-post marker beyond the end of A, a centre line, the switch-point line, the
// switch number, end joins and the insulating-joint mark, and it carries the descriptive data
// that LIST prints (number, name, description, station, type-project number, rail type).
//
// Sizes meant on paper (marker radius and height, marker distance, centre-line length, text
// height) are multiplied by the working drawing's output scale; the offsets and distances
// along A are drawing units. Angles are radians, counter-clockwise; angleB..angleD are the
// angle of A minus that of the branch.
//
// Filing: entity part, version (UInt32, 6), then the fields in the order of the table in
// dwgOutFields; versions 1 to 5 hold a prefix of them (older records keep the defaults for the
// rest). The switch files no DXF fields of its own.

#include "VdDbEntity.h"
#include "VdObjectsExport.h"

#include "db/AcCmColor.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class VD_OBJECTS_API VdDbSwitch : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSwitch);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 6
    };

    // Only kOrdinary has a side; kSymmetric is marked "2/N". Other values are carried as they
    // are.
    enum SwitchType : Adesk::Int32
    {
        kOrdinary = 1,
        kSymmetric = 4
    };
    // Carried and filed, not interpreted here.
    enum TransferType : Adesk::Int32
    {
    };
    enum RailType : Adesk::Int32
    {
        kRailNotSet = 0,
        kRailR43 = 1,
        kRailR50 = 2,
        kRailR65 = 3,
        kRailR75 = 4
    };
    enum SwitchSide : int
    {
        kSideUnknown = 0,
        kSideLeft = 1,
        kSideRight = 2
    };

    // Every field at its default; the class's pseudo-constructor makes one at the origin with
    // the transit flag 1.
    explicit VdDbSwitch(const AcGePoint3d& position = AcGePoint3d::kOrigin, int transit = 1);
    // Copies the switch's own fields (not the entity's properties).
    VdDbSwitch(const VdDbSwitch& other);
    VdDbSwitch& operator=(const VdDbSwitch& other);
    ~VdDbSwitch() override;

    Acad::ErrorStatus set(const AcGePoint3d& position, SwitchType switchType, TransferType transferType);

    SwitchType switchType() const;
    void setSwitchType(SwitchType type);
    TransferType transferType() const;
    void setTransferType(TransferType type);
    AcGePoint3d position() const;
    void setPosition(const AcGePoint3d& position);
    AcGeVector3d normal() const;
    void setNormal(const AcGeVector3d& normal);
    CString number() const;
    void setNumber(const CString& number);
    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString railStation() const;
    void setRailStation(const CString& station);
    double isTransit() const;
    void setTransit(int transit);

    double markerRadius() const;
    void setMarkerRadius(double radius);
    double markerHeight() const;
    void setMarkerHeight(double height);
    double markerDistance() const;
    void setMarkerDistance(double distance);
    int showMarker() const;
    void setShowMarker(int show);
    int showHatch() const;
    void setShowHatch(int show);
    CString hatchPattern() const;
    void setHatchPattern(const CString& pattern);
    int showCenterLine() const;
    void setShowCenterLine(int show);
    double centerLineLength() const;
    void setCenterLineLength(double length);
    int joinEnds() const;
    void setJoinEnds(int join);
    int offsetLines() const;
    void setOffsetLines(int offset);
    double offsetDistance() const;
    void setOffsetDistance(double distance);
    int showOstrjakLine() const;
    void setShowOstrjakLine(int show);
    int sideOstrjakLine() const;
    void setSideOstrjakLine(int side);
    int showNumberText() const;
    void setShowNumberText(int show);
    double numberTextHeight() const;
    void setNumberTextHeight(double height);
    CString numberTextStyle() const;
    void setNumberTextStyle(const CString& style);
    double numberTextOffset() const;
    void setNumberTextOffset(double offset);
    double ostrjakDistance() const;
    void setOstrjakDistance(double distance);
    int showIzostyk() const;
    void setShowIzostyk(int show);
    double izostykDistance() const;
    void setIzostykDistance(double distance);
    AcCmColor izostykColor() const;
    void setIzostykColor(const AcCmColor& color);
    RailType railType() const;
    void setRailType(RailType type);
    CString projectNumber() const;
    void setProjectNumber(const CString& number);

    // Branch lengths; the setters keep the direction (a zero vector stays zero, a negative
    // length reverses it).
    double lengthA() const;
    double lengthB() const;
    double lengthC() const;
    double lengthD() const;
    void setLengthA(double length);
    void setLengthB(double length);
    void setLengthC(double length);
    void setLengthD(double length);

    // Absolute angles of the branches in [0, 2 pi); baseAngle and the directions read
    // without the read check.
    double angleA() const;
    double baseAngle() const;
    double directionA() const;
    double directionB() const;
    double directionC() const;
    double directionD() const;
    // Angle of A minus angle of the branch, not normalised.
    double angleB() const;
    double angleC() const;
    double angleD() const;
    // setAngleA turns A to the absolute angle; setAngleB (C, D) turns the branch to
    // angle(A) - angle, so that angleB answers it.
    void setAngleA(double angle);
    void setAngleB(double angle);
    void setAngleC(double angle);
    void setAngleD(double angle);
    // Turns A to the angle and B, C, D with it, keeping their angles to A and all lengths.
    void setBaseAngle(double angle);

    // The switch mark N: k / tan(theta) rounded, theta the angle between B and C, k 2 for a
    // symmetric switch and 1 otherwise; 0 when there is no finite mark (B and C parallel or
    // one of them zero).
    int mark() const;
    // "1/N", or "2/N" for a symmetric switch.
    CString markString() const;
    // For an ordinary switch, the side of B on which C lies (right or left); unknown for other
    // types and for a zero B.
    SwitchSide side() const;
    static CString railTypeName(RailType type);

    // A point at the position with the normal, then a line from the position to the end of
    // each branch of non-zero length, all with this switch's properties. Appended; true.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    AcRxObject* clone() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The plane through the position with the normal, reported non-planar.
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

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
    enum Branch
    {
        kA = 0,
        kB = 1,
        kC = 2,
        kD = 3
    };
    void copyFields(const VdDbSwitch& other);
    bool hasD() const { return m_vectors[kD].length() > 0.0; }
    // End of a branch: position - A, position + B, C, D.
    AcGePoint3d branchEnd(Branch branch) const;
    void setBranchLength(Branch branch, double length);
    void setBranchAngle(Branch branch, double angle);
    // Four vectors again after a read: missing ones become (1, 0), extra ones are dropped.
    void normaliseBranchCount();

    SwitchType m_switchType = kOrdinary;
    TransferType m_transferType = TransferType(0);
    AcGePoint3d m_position;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    CString m_number;
    CString m_name;
    CString m_description;
    CString m_railStation;
    int m_transit = 1;
    AcGeVector2dArray m_vectors; // A, B, C, D
    double m_markerRadius = 2.0;
    double m_markerHeight = 6.0;
    int m_showMarker = 0;
    double m_markerDistance = 0.0;
    int m_showHatch = 1;
    CString m_hatchPattern;
    int m_showCenterLine = 1;
    double m_centerLineLength = 1.5;
    int m_joinEnds = 0;
    int m_offsetLines = 0;
    double m_offsetDistance = 1.0;
    int m_showOstrjakLine = 1;
    int m_sideOstrjakLine = 1;
    int m_showNumberText = 1;
    double m_numberTextHeight = 0.27;
    CString m_numberTextStyle;
    double m_numberTextOffset = 1.0;
    double m_ostrjakDistance = 1.0;
    int m_showIzostyk = 1;
    double m_izostykDistance = 10.0;
    AcCmColor m_izostykColor;
    RailType m_railType = kRailNotSet;
    CString m_projectNumber;
};
