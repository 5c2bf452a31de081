#pragma once
// The profile view: a station/elevation graph placed in the drawing. An insertion point, a
// station and elevation window and horizontal, vertical and ground scales map stations and
// elevations to drawing coordinates; profiles and profile design entities place their graphics
// through these transforms. The view lists the design entities that belong to it.
//
// What is here: the window, scales and flags, the profile and design-entity lists and the
// transforms. The view style (which may reverse the graph), the break list, the band and label
// sets, drawing and filing of the view's own record are not here yet: until they are,
// every view runs left to right without breaks and files only its styled entity record, and
// the class stays out of the module's registration table.

#include "VdPrfObjectsExport.h"

#include "VdDbBaseView.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"

class VdDbAlignment;
class VdDbProfile;

class VD_PRFOBJECTS_API VdDbProfileView : public VdDbBaseView
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileView);

    VdDbProfileView();
    VdDbProfileView(const VdDbProfileView& source);
    ~VdDbProfileView() override;
    // The entity properties, the styled part and the view's fields (the lists by value).
    VdDbProfileView& operator=(const VdDbProfileView& source);
    // A copy outside any database; the caller owns it.
    AcRxObject* clone() const override;

    // The station and elevation window. The single setters refuse (0, no change) an end that
    // would pass the other; setStationElevation stores all four without checks.
    double startStation() const;
    double startElevation() const;
    double endStation() const;
    double endElevation() const;
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    int setStationElevation(double startStation, double startElevation, double endStation,
                            double endElevation);
    // The stations at the left and right edge of the frame.
    double leftStation() const;
    double rightStation() const;
    // A station equal to an end within the global tolerance, or strictly between them.
    int isStationValid(double station) const;
    // start elevation <= elevation <= end elevation, without tolerance.
    int isElevationValid(double elevation) const;

    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    void setScale(double horizontal, double vertical, double ground);
    void setScaleHorizontal(double scale);
    void setScaleVertical(double scale);
    void setScaleGround(double scale);
    AcGePoint3d position() const override;
    void setPosition(const AcGePoint3d& position);

    // The alignment whose stations the view shows. setAlignmentId stores without an access check.
    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    AcDbObjectId planEntityId() const override;
    // The alignment opened for read; the caller closes it. An alignment that cannot be opened
    // ends in the host's abort.
    VdDbAlignment* alignment() const;

    int isStationDynamic() const;
    void setStationDynamic(int dynamic);
    int isElevationDynamic() const;
    void setElevationDynamic(int dynamic);
    int showTooltip() const override;
    void setShowTooltip(int show);
    int clipLabels() const;
    void setClipLabels(int clip);
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int clipProfile() const;
    void setClipProfile(int index);
    // The break switch. Breaks act only while it is set and the break list is not empty.
    int useFaults() const override;
    void setUseFaults(int use);
    // One new sub-view per part between breaks; none while the break list is empty. 1.
    int getFaultViews(AcArray<void*>& views) const override;
    int showGeology() const override;
    void setShowGeology(int show);
    int overloadStyle() const override;
    void setOverloadStyle(int overload);
    AcDbObjectId sectionStyleId() const override;
    void setSectionStyleId(const AcDbObjectId& id);
    double groundOffset() const;
    void setGroundOffset(double offset);

    // The profiles the view shows (ids only). A listed profile lists the view in turn, with an
    // override record of its own.
    int profileCount() const;
    AcDbObjectId profileIdAt(int index) const;
    int profileContains(const AcDbObjectId& id) const;
    // The listed profile opened in the mode; null for a null id or a failed open. The caller
    // closes it.
    VdDbProfile* profileAt(int index, AcDb::OpenMode mode) const;
    // 0 when the id is already listed. Otherwise lists it, opens the profile for write and
    // appends this view to it with a new override record set to the drawing's standard profile
    // style (none in a drawing without the profile style branch): 1; 0 when the profile does not
    // open (the id stays listed).
    int profileAppend(const AcDbObjectId& id);
    // 0 when the id is not listed. Otherwise unlists it, opens the profile for write and removes
    // this view from it: 1; 0 when the profile does not open (the id is unlisted all the same).
    int profileRemove(const AcDbObjectId& id);
    // Unlists the entry; the profile is not told.
    void profileRemoveAt(int index);

    // The design entities that belong to the view (ids only; the drawing owns the entities).
    int entityCount() const;
    AcDbObjectId entityIdAt(int index) const;
    // 0 when the id is already listed, else appends it: 1.
    int entityAppend(const AcDbObjectId& id);
    // 0 when the id is not listed, else removes it: 1.
    int entityRemove(const AcDbObjectId& id);
    void entityRemoveAt(int index);

    VdSt::ViewType type() const override;

    // Station/elevation to drawing: x = P.x + (station - S0) h, y = P.y + (elevation - E0) v, z = 0.
    AcGePoint3d transToAcad(double station, double elevation, int useBreaks) const override;
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useBreaks) const override;
    // The inverse of transToAcad.
    virtual AcGePoint2d transToStEl(const AcGePoint3d& point, int useBreaks) const;
    AcGePoint2d transToView(const AcGePoint3d& point) const override;

    // The window in station/elevation, and in drawing coordinates (corners through transToAcad).
    AcGeBoundBlock2d bound() const override;
    AcGeBoundBlock2d acadBound() const override;
    AcGeBoundBlock2d acadBoundFull() const override;
    AcGeLineSeg2d acadLeftAxe() const override;
    AcGeLineSeg2d acadRightAxe() const override;
    AcGeLineSeg2d acadTopAxe() const override;
    AcGeLineSeg2d acadBottomAxe() const override;
    // From the drawing point of (S0, E0) to that of (S1, E1).
    AcGeLineSeg2d acadDiagonal() const override;
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType anchor) const override;

    // Geology placed against the transient top profile; the origin (or the undefined point)
    // where there is none.
    AcGePoint3d transToAcadForGeology(double station, double elevation) const override;
    AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const override;
    AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const override;

    Adesk::Boolean isPlanar() const override;

protected:
    // Moves the insertion point only; scales and window stay.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    void copyFields(const VdDbProfileView& source);

    AcDbObjectId m_alignmentId;
    AcGePoint3d m_position;
    double m_startStation = 0.0;
    double m_startElevation = 0.0;
    double m_endStation = 2000.0;
    double m_endElevation = 50.0;
    int m_isStationDynamic = 0;
    int m_isElevationDynamic = 0;
    double m_scaleHorizontal = 0.5;
    double m_scaleVertical = 5.0;
    double m_scaleGround = 1.0;
    int m_showTooltip = 1;
    int m_clipLabels = 1;
    int m_autoUpdate = 0;
    int m_clipProfile = 0;
    int m_useFaults = 0;
    AcDbObjectIdArray m_profileIds;
    AcDbObjectIdArray m_entityIds;
    int m_showGeology = 0;
    int m_overloadStyle = 0;
    AcDbObjectId m_sectionStyleId;
    double m_groundOffset = 0.0;
};
