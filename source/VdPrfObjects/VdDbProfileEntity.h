#pragma once
// The base of the profile design entities: tangents and circular, parabolic and asymmetric
// vertical curves living in the station/elevation plane of one profile view, their owner view
// (x the station, y the elevation, grades plain ratios). Drawing coordinates exist only through
// that view. A design entity is either listed by its view in the drawing, or a free object a
// profile builds for one of its parts (PVI index, segment index and profile id say which; they
// are transient).
//
// Filing: the styled curve record, then version 1, the owner view (hard pointer) and the arrow
// flag. Every kind files this record with dwgOutFieldsWithoutBaseClass after the styled part and
// before its own.

#include "VdPrfObjectsExport.h"

#include "VdDbStyleCurve.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

class VdDbAlignment;
class VdDbProfileEntityCurveCircular;

class VD_PRFOBJECTS_API VdDbProfileEntity : public VdDbStyleCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntity);

    enum EntityType : int
    {
        kEntityTangent = 0,
        kEntityCurveCircular = 1,
        kEntityCurveParabolic = 2,
        kEntityCurveAsymmetric = 3,
    };

    ~VdDbProfileEntity() override;

    // The entity properties (sub-entities included), the styled part and the five fields.
    VdDbProfileEntity& operator=(const VdDbProfileEntity& source);

    int isArrowVisible() const;
    void setArrowVisible(int visible);
    AcDbObjectId ownerView() const;
    void setOwnerView(const AcDbObjectId& id);
    // The owner view's alignment opened for read (the caller closes it); null when the owner
    // view cannot be opened or has no alignment.
    VdDbAlignment* alignment() const;

    // The same object as the named kind, without a test of its kind: callers test entityType
    // or the runtime class first.
    VdDbProfileEntityCurveCircular* asCurveCircular();

    // The part of a profile the entity was built from; kept in 16 bits and read back unsigned.
    // No access checks: profiles set them on the entities they build.
    int indexPVI() const;
    void setIndexPVI(int index);
    int indexSegment() const;
    void setIndexSegment(int index);
    AcDbObjectId idProfile() const;
    void setIdProfile(const AcDbObjectId& id);

    // The design-entity interface. Setters answer 1 when done, 0 when refused (unchanged).
    virtual EntityType entityType() const = 0;
    virtual double lengthProj() const = 0;
    virtual double lengthFull() const = 0;
    virtual AcGePoint2d startStationElevation() const = 0;
    virtual double startStation() const;
    virtual double startElevation() const;
    virtual int setStartStationElevation(const AcGePoint2d& point) = 0;
    virtual int setStartStationElevation(double station, double elevation) = 0;
    virtual int setStartStation(double station) = 0;
    virtual int setStartElevation(double elevation) = 0;
    virtual AcGePoint2d endStationElevation() const = 0;
    virtual double endStation() const;
    virtual double endElevation() const;
    virtual int setEndStationElevation(const AcGePoint2d& point) = 0;
    virtual int setEndStationElevation(double station, double elevation) = 0;
    virtual int setEndStation(double station) = 0;
    virtual int setEndElevation(double elevation) = 0;
    virtual double startGrade() const = 0;
    virtual int setStartGrade(double grade) = 0;
    virtual double endGrade() const = 0;
    virtual int setEndGrade(double grade) = 0;
    // This object, or an entity built from the same PVI and position of the same profile.
    virtual int isSamePartProfileEntity(const VdDbProfileEntity* other) const;
    virtual double minStation() const = 0;
    virtual double minElevation() const = 0;
    virtual double maxStation() const = 0;
    virtual double maxElevation() const = 0;
    virtual void flip() = 0;
    // Whether a station/elevation point lies on the entity within the global point tolerance.
    virtual int isOn(const AcGePoint2d& point, int extended) const = 0;

    Adesk::Boolean isPlanar() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    VdDbProfileEntity();
    VdDbProfileEntity(const VdDbProfileEntity& source);

    Acad::ErrorStatus dwgOutFieldsWithoutBaseClass(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFieldsWithoutBaseClass(AcDbDwgFiler* filer);

private:
    AcDbObjectId m_ownerView;
    int m_arrowVisible = 1;
    unsigned short m_indexPVI = 0;
    unsigned short m_indexSegment = 0;
    AcDbObjectId m_idProfile;
};
