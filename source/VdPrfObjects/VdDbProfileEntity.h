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

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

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

    // The application data of one grip a curve kind offers: its kind (numbered by each kind),
    // caption (the tooltip), the drawing direction of a directed glyph and the dynamic
    // dimensions made for it. The entity that made a record keeps it in its grip list until
    // the grips are deleted; a record owns its dimension data and deletes them with itself or
    // when they are replaced.
    class VD_PRFOBJECTS_API GripData
    {
    public:
        GripData() = default;
        GripData(int kind, const CString& caption, const AcGeVector2d& direction = AcGeVector2d(0.0, 0.0));
        ~GripData();
        GripData(const GripData&) = delete;
        GripData& operator=(const GripData&) = delete;

        int kind() const { return m_kind; }
        void setKind(int kind) { m_kind = kind; }
        const CString& caption() const { return m_caption; }
        void setCaption(const CString& caption) { m_caption = caption; }
        const AcGeVector2d& direction() const { return m_direction; }
        void setDirection(const AcGeVector2d& direction) { m_direction = direction; }
        // The caption as tooltip text, valid while the record lives.
        const ACHAR* toolTip() const { return static_cast<const ACHAR*>(m_caption); }

        const AcDbDimDataPtrArray& dimData() const { return m_dimData; }
        // Appends a dimension data the record then owns.
        void appendDimData(AcDbDimData* dimData);
        // Deletes the dimension data (and their dimensions) and empties the list.
        void deleteDimData();

    private:
        AcDbDimDataPtrArray m_dimData;
        AcGeVector2d m_direction{0.0, 0.0};
        int m_kind = 0;
        CString m_caption;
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

    // Deletes every record of a grip list (and their dimension data) and empties it.
    static void deleteGripData(AcArray<GripData*>& list);
    // Deletes the dimension data of every record of a grip list, keeping the records.
    static void deleteGripDimData(AcArray<GripData*>& list);

private:
    AcDbObjectId m_ownerView;
    int m_arrowVisible = 1;
    unsigned short m_indexPVI = 0;
    unsigned short m_indexSegment = 0;
    AcDbObjectId m_idProfile;
};
