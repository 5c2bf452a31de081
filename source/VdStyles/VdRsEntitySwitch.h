#pragma once
// The railway switch (turnout) of a plan: a point element that records where a turnout lies on
// the line, its kind, its identifying texts and the four branch vectors A to D that leave its
// centre. It has no length; the point queries answer its position, everything else keeps the
// answers of a zero-length element. It does not draw itself in the plan.
//
// Branch convention (the drawing switch's): branch A carries its absolute direction, radians
// counter-clockwise from the X axis; branches B, C and D carry the direction of A minus their
// own direction. The lock flags (per branch and for the station and offset) are kept for the
// alignment's plan construction; the element itself does not apply them.
//
// Filing: base part, version (UInt32, 1), switch type, transfer type (UInt8), position
// (Point2d), number, name, description, rail station (String), transit (Boolean), per branch
// A to D: angle, length (Double), angle lock, length lock (Boolean); station lock, offset lock
// (Boolean).

#include "VdRsEntity.h"
#include "VdSt.h"
#include "VdStylesExport.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class VdDbSwitch;

class VD_STYLES_API VdRsEntitySwitch : public VdRsEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // One branch vector of the switch.
    struct VdStSwitchItem
    {
        double angle = 0.0;  // A: absolute direction; B to D: direction of A minus this branch's
        double length = 0.0; // length of the branch vector
        int blockAngle = 1;  // lock flag of the angle
        int blockLength = 1; // lock flag of the length
    };

    // Types 0, position at the origin, empty texts, transit 1, branches of angle and length 0,
    // every lock flag set.
    explicit VdRsEntitySwitch(AcDbObject* owner = nullptr);
    VdRsEntitySwitch(const VdRsEntitySwitch& source);
    // Types, position (x, y), texts, transit and the four branches of the drawing switch;
    // every lock flag set.
    explicit VdRsEntitySwitch(VdDbSwitch* source);
    VdRsEntitySwitch(const AcGePoint2d& position, int transit);
    ~VdRsEntitySwitch() override;

    // Branches, index 0 to 3 = A to D; the index is not checked. The non-const forms hand out
    // the branch itself without an access check, the const forms a copy after the read check.
    int count() const { return kBranchCount; }
    VdStSwitchItem& at(int index);
    VdStSwitchItem at(int index) const;
    VdStSwitchItem& operator[](int index);
    VdStSwitchItem operator[](int index) const;

    double angleA() const;
    double angleB() const;
    double angleC() const;
    double angleD() const;
    void setAngleA(double angle);
    void setAngleB(double angle);
    void setAngleC(double angle);
    void setAngleD(double angle);
    double lengthA() const;
    double lengthB() const;
    double lengthC() const;
    double lengthD() const;
    void setLengthA(double length);
    void setLengthB(double length);
    void setLengthC(double length);
    void setLengthD(double length);
    // The angle of branch A.
    double baseAngle() const;
    void setBaseAngle(double angle);
    // Absolute directions of the branches (A's angle, or A's angle less the branch's).
    double directionA() const;
    double directionB() const;
    double directionC() const;
    double directionD() const;
    // Azimuths (clockwise from north) of those directions.
    double azimuthA() const;
    double azimuthB() const;
    double azimuthC() const;
    double azimuthD() const;
    int blockAngleA() const;
    int blockAngleB() const;
    int blockAngleC() const;
    int blockAngleD() const;
    void setBlockAngleA(int block);
    void setBlockAngleB(int block);
    void setBlockAngleC(int block);
    void setBlockAngleD(int block);
    int blockLengthA() const;
    int blockLengthB() const;
    int blockLengthC() const;
    int blockLengthD() const;
    void setBlockLengthA(int block);
    void setBlockLengthB(int block);
    void setBlockLengthC(int block);
    void setBlockLengthD(int block);
    int blockStation() const;
    void setBlockStation(int block);
    int blockOffset() const;
    void setBlockOffset(int block);

    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    // The transit flag as a double (0.0 or 1.0), as the drawing switch answers it.
    double isTransit() const;
    void setTransit(int transit);
    VdSt::SwitchType switchType() const;
    void setSwitchType(VdSt::SwitchType type);
    VdSt::SwitchTransferType switchTransferType() const;
    void setSwitchTransferType(VdSt::SwitchTransferType type);
    CString switchNumber() const;
    void setSwitchNumber(const CString& number);
    CString switchName() const;
    void setSwitchName(const CString& name);
    CString switchDescription() const;
    void setSwitchDescription(const CString& description);
    CString switchRailStation() const;
    void setSwitchRailStation(const CString& station);

    // VdRsEntity.
    VdSt::EntityType type() const override;
    AcGePoint2d startPoint(int fullLength) const override;
    double startEasting(int fullLength) const override;
    double startNorthing(int fullLength) const override;
    AcGePoint2d endPoint(int fullLength) const override;
    double endEasting(int fullLength) const override;
    double endNorthing(int fullLength) const override;
    // The owning plan's station of the position; -1e20 without a plan.
    double startStation(int fullLength) const override;
    double endStation(int fullLength) const override;
    void move(const AcGeVector2d& offset) override;
    // Rotates the position about the base point and turns branch A (into [0, 2 pi)); B to D,
    // being relative to A, stay.
    void rotateBy(double angle, const AcGePoint2d& base) override;
    // Branch A turns by pi (into [0, 2 pi)).
    void flip() override;
    VdRsEntity* clone() const override;
    // A new VdDbSwitch with the types, texts and branches (lock flags are not carried).
    AcDbEntity* acadEntity() const override;
    // A copy at `from` when from and to both are the position, else none; always 1.
    int getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const override;
    // A whole copy in `first` at the undefined point, else none; always 1.
    int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    static constexpr int kBranchCount = 4;

    double branchDirection(int index) const;

    VdSt::SwitchType m_switchType = VdSt::SwitchType(0);
    VdSt::SwitchTransferType m_transferType = VdSt::SwitchTransferType(0);
    AcGePoint2d m_position;
    CString m_strNumber;
    CString m_strName;
    CString m_strDescription;
    CString m_strRailStation;
    int m_transit = 1;
    VdStSwitchItem m_branches[kBranchCount];
    int m_blockStation = 1;
    int m_blockOffset = 1;
};
