#pragma once
// Ties the geology of a site to a sample object (the line along which a geological section is
// taken: a geology sample line, an alignment or a cross-section sample line): the site, the
// boreholes of the section in section order (duplicates allowed), the geological section built
// from them, the ground-line source (a surface name, or an alignment profile) and a flag that
// asks for the section to be recalculated.
//
// The links go both ways: the sample object keeps this object's id and the site lists it.
// updateReferences makes both. Erasing it takes it out of the site's list (unless the site is
// erasing it), clears the alignment's or sample line's link (unless that object is erasing it)
// and erases its section with itself as the parent for erase; unerasing restores the three.
// Objects that cannot be opened are passed over.
//
// Geometry along the sample object is computed afresh at every call: station and offset of a
// plan point (offset positive to the right; for a sample line, the station is the signed
// distance from its alignment crossing and the offset the distance to the line), plan point of
// a station and offset (for a sample line, the station from its first vertex), the ground line
// as (station, elevation) points, and where each borehole enters the section. Undefined
// answers are (-1e20, -1e20).
//
// Filing (after the styled entity's record): version (UInt32, 1), sample object type (Int32),
// site (hard pointer), boreholes (Int32 count, hard pointers), section and sample object (hard
// pointers), surface name (String), alignment profile (soft pointer), recalculation flag
// (Boolean). Version 0 is read like version 1; a newer version answers 301.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class VD_GEOOBJECTS_API VdDbGeologyExtendedData : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyExtendedData);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum SampleObjectType : int
    {
        kSampleObjectOther = -1,
        kSampleObjectGeologySampleLine = 0,
        kSampleObjectAlignment = 1,
        kSampleObjectSampleLine = 2
    };

    // Everything empty: type -1, flag 0.
    VdDbGeologyExtendedData();
    // The type from the sample object's exact class (-1 when it does not open).
    VdDbGeologyExtendedData(const AcDbObjectId& siteId, const AcDbObjectId& sampleObjectId);
    VdDbGeologyExtendedData(const VdDbGeologyExtendedData& source);
    VdDbGeologyExtendedData& operator=(const VdDbGeologyExtendedData& source);
    ~VdDbGeologyExtendedData() override;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null and eNotThatKindOfClass for another class, nothing copied;
    // else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    // --- Record ---
    SampleObjectType sampleObjectType() const;
    AcDbObjectId geologySiteId() const;
    AcDbObjectId sectionId() const;
    void setSecionId(const AcDbObjectId& id);
    AcDbObjectId sampleObjectId() const;
    // The sample object open for read (the caller closes it); null when it does not open.
    AcDbEntity* sampleObject() const;
    CString surfaceName() const;
    void setSurfaceName(const CString& name);
    AcDbObjectId alignmentProfileId() const;
    void setAlignmentProfileId(const AcDbObjectId& id);
    int isNeedRecalculateSection() const;
    void setIsNeedRecalculateSection(int flag);

    // --- Boreholes ---
    int boreholeCount() const;
    // Null outside 0 .. count - 1.
    AcDbObjectId boreholeId(int index) const;
    // The first position of the id; -1 when absent.
    int boreholeFind(const AcDbObjectId& id) const;
    int boreholeContains(const AcDbObjectId& id) const;
    void boreholeAppend(const AcDbObjectId& id);
    void boreholeAppend(const AcArray<AcDbObjectId>& ids);
    // Outside 0 .. count - 1 nothing changes.
    void boreholeSetAt(int index, const AcDbObjectId& id);
    void boreholeRemoveAt(int index);
    void boreholeRemoveAll();

    // --- Links ---
    void updateReferences();

    // --- Geometry along the sample object ---
    // The borehole's plan point; Z its mouth elevation with ownElevation, else the ground line's
    // elevation at its station (the mouth elevation when the ground line misses it).
    // (-1e20, -1e20, 0) for a position outside the list or a borehole that does not open.
    AcGePoint3d boreholePosition(int index, int ownElevation) const;
    double boreholeElevation(int index, int ownElevation) const;
    double boreholeStation(int index) const;
    AcGePoint2d stationOffset(const AcGePoint2d& point) const;
    void stationOffset(const AcGePoint2d& point, double& station, double& offset) const;
    AcGePoint2d pointLocation(double station, double offset) const;
    AcGePoint2d pointLocation(const AcGePoint2d& stationOffset) const;
    // The ground line as (station, elevation) points; 0 when the sample object does not open or
    // a geology sample line's provider is missing or fails, else 1.
    int getSectionProfile(AcArray<AcGePoint2d>& points) const;
    // 0.0: nothing computed.
    double elevationAt(double station) const;
    // "?????" when the sample object does not open or its type is -1.
    CString sampleObjectName() const;
    CString sampleObjectDescription() const;
    // The sample object's views; 1 when the array is then not empty.
    int sampleObjectViewArray(AcArray<AcDbObjectId>& views) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    // The kind of the object by its exact class.
    static SampleObjectType typeOf(const AcDbObject* object);

    int m_sampleObjectType = kSampleObjectOther;
    AcDbObjectId m_siteId;
    AcDbObjectIdArray m_boreholeIds;
    AcDbObjectId m_sectionId;
    AcDbObjectId m_sampleObjectId;
    CString m_surfaceName;
    AcDbObjectId m_alignmentProfileId;
    int m_needRecalculate = 0;
};
