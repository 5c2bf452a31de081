#pragma once
// A node of a geological section: a point of the section plane at (station along the sample
// object, elevation), either on a borehole column (with the borehole and the numbers of the
// elements above and below it) or anywhere else. Nodes, borders and strata never point at each
// other: a node keeps the numbers of the borders through it, each at most once, and resolves
// them through its owning section within the record set of its own draw mode.
//
// Filing: version (UInt32, 1), number (Int32), type (Int32), position (2-D point), borehole id
// (soft pointer), top and bottom element numbers (Int32), border numbers (integer list), draw
// mode (Int32). Version 0 reads nothing more; a newer version answers 301 and changes nothing.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsGeologySectionBorderNumbers.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;

class VD_GEOOBJECTS_API VdRsGeologySectionPoint : public VdRsGeologySectionBorderNumbers
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum Type : int
    {
        kTypeBorehole = 0,
        kTypeIntermediate = 1
    };

    explicit VdRsGeologySectionPoint(AcDbObject* owner = nullptr,
                                     VdGo::SectionDrawMode mode = VdGo::kSectionDrawModeMain);
    // Starts without an owner and then assigns, so the copy refers to the source's owner.
    VdRsGeologySectionPoint(const VdRsGeologySectionPoint& source);
    VdRsGeologySectionPoint& operator=(const VdRsGeologySectionPoint& source);
    ~VdRsGeologySectionPoint() override;

    long number() const;
    void setNumber(long number);
    Type type() const;
    void setType(Type type);
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    double station() const;
    void setStation(double station);
    double elevation() const;
    void setElevation(double elevation);
    AcDbObjectId boreholeId() const;
    void setBoreholeId(const AcDbObjectId& id);
    long topElementNumber() const;
    void setTopElementNumber(long number);
    long bottomElementNumber() const;
    void setBottomElementNumber(long number);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    Adesk::Int32 m_number = -1;
    Adesk::Int32 m_type = kTypeIntermediate;
    AcGePoint2d m_position;
    AcDbObjectId m_boreholeId;
    Adesk::Int32 m_topElementNumber = -1;
    Adesk::Int32 m_bottomElementNumber = -1;
};
