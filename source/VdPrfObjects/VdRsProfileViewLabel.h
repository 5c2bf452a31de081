#pragma once
// A label placed by the user in a profile view: a station-elevation label annotates one point
// of the graph (its station and elevation, the elevations of up to two profiles there, their
// differences, the geological element at the point); a two-point (depth) label annotates the
// segment between two points (stations, elevations, grade, horizontal and sloped length,
// elevation differences). Points are (station, elevation). Kept by value in the view's label
// set; the view is the owner, so every change asserts write access on it.
//
// Filing: the VdRsLabel record; version (UInt32, 1); type (UInt8), position (Point2d), profile 1
// and profile 2 (hard pointers), start and end (Point2d). Version 0 keeps the fields; a version
// above 1 is refused with 301.

#include "VdPrfObjectsExport.h"

#include "VdPf.h"
#include "VdRsLabel.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

class VD_PRFOBJECTS_API VdRsProfileViewLabel : public VdRsLabel
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // A station-elevation label at (0, 0) without profiles.
    explicit VdRsProfileViewLabel(AcDbObject* owner = nullptr);
    // The label record and all six fields.
    VdRsProfileViewLabel(const VdRsProfileViewLabel& source);
    VdRsProfileViewLabel& operator=(const VdRsProfileViewLabel& source);
    ~VdRsProfileViewLabel() override;

    // kStyleViewLabelStationElevation (71) or kStyleViewLabelDepth (72); setType ignores any
    // other value.
    VdPf::StyleType type() const;
    void setType(VdPf::StyleType type);

    AcGePoint2d positionSE() const;
    void setPositionSE(const AcGePoint2d& point);
    AcGePoint2d startSE() const;
    void setStartSE(const AcGePoint2d& point);
    AcGePoint2d endSE() const;
    void setEndSE(const AcGePoint2d& point);
    // The midpoint of start and end.
    AcGePoint2d middleSE() const;
    // Exchanges start and end.
    void swap();

    // The stored id when it is null or opens as a profile; the null id when it does not open.
    AcDbObjectId profile1() const;
    void setProfile1(const AcDbObjectId& id);
    AcDbObjectId profile2() const;
    void setProfile2(const AcDbObjectId& id);

    void drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void copyFields(const VdRsProfileViewLabel& source);

    Adesk::UInt8 m_type = VdPf::kStyleViewLabelStationElevation;
    AcGePoint2d m_position{0.0, 0.0};
    AcGePoint2d m_start{0.0, 0.0};
    AcGePoint2d m_end{0.0, 0.0};
    AcDbObjectId m_profile1;
    AcDbObjectId m_profile2;
};
