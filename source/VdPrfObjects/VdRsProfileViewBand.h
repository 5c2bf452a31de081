#pragma once
// One data band of a profile view: a horizontal strip above (top) or below (bottom) the view's
// frame in which a band style writes profile elevations, vertical or horizontal geometry,
// station data or design-check errors. Bands live in a band set, which keeps a top and a bottom
// list, sets each band's location and links it to its neighbours in its list. A band stands
// `gap` drawing units away from its predecessor (the frame for the first band) and is as high
// as its band style says; its rectangle is computed from the bands before it.
//
// The owner is the band set, or the profile view for the bands of a view's set; it answers the
// band's read and write checks.
//
// Drawing (VdRsProfileViewBandDraw.cpp): the band style draws the frame and title over the
// band's rectangle, then, for a visible band, the style of the band's kind draws the contents
// over the band's station range.
//
// Filing, version 5: location, type (UInt8), visibility (Boolean), style (hard pointer),
// description (String), gap (Double), alignment and first profile (soft pointers), first alias
// flag and name, second profile, its alias flag and name, own start station flag and value, own
// end station flag and value, weeding (Double), the station data names (Int32 count, Strings),
// the style selector's record. Older versions read as they were written (1 to 4); version 0
// reads nothing more; a newer version is refused with 301. A refused read leaves the band as
// it was. The error lists and the neighbour links are never filed.

#include "VdPrfObjectsExport.h"

#include "VdRsObject.h"
#include "VdRsStyleSelector.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class AcGiWorldDraw;
class VdDbProfileView;
class VdDbProfileViewBandSet;

class VD_PRFOBJECTS_API VdRsProfileViewBand : public VdRsObject
{
public:
    enum BandLocation : Adesk::UInt8
    {
        kLocationTop = 0,
        kLocationBottom = 1
    };

    enum BandType : Adesk::UInt8
    {
        kTypeProfile = 0,
        kTypeVerticalGeometry = 1,
        kTypeHorizontalGeometry = 2,
        kTypeStationData = 3,
        kTypeError = 4
    };

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 5
    };

    // A band of the type: visible, no style, no profiles, gap 0, location top, no owner.
    explicit VdRsProfileViewBand(BandType type);
    // Copies everything but the owner and the neighbour links: a copy starts with none.
    VdRsProfileViewBand(const VdRsProfileViewBand& source);
    // Copies everything but the owner and the neighbour links, which the band keeps.
    VdRsProfileViewBand& operator=(const VdRsProfileViewBand& source);
    ~VdRsProfileViewBand() override;

    // The owner of the band and of its style selector.
    void setOwnerDbObject(AcDbObject* owner) override;

    // Set by the band set when it takes the band.
    BandLocation location() const;
    BandType type() const;

    // Whether the contents are drawn (the border is drawn in any case).
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId style() const;
    void setStyle(const AcDbObjectId& styleId);
    CString description() const;
    void setDescription(const CString& description);
    // Drawing distance to the predecessor, or to the frame for the first band of a list.
    double gap() const;
    void setGap(double gap);

    // The stored id when it is null or opens for read as an alignment; else the null id.
    AcDbObjectId alignment() const;
    void setAlignment(const AcDbObjectId& alignmentId);
    // The stored id when it is null or opens for read as a profile; else the null id.
    AcDbObjectId profile1() const;
    void setProfile1(const AcDbObjectId& profileId);
    AcDbObjectId profile2() const;
    void setProfile2(const AcDbObjectId& profileId);
    // Whether a profile is taken from the band set's alias of the name instead.
    int useAliasProfile1() const;
    void setUseAliasProfile1(int use);
    CString aliasProfile1() const;
    void setAliasProfile1(const CString& alias);
    int useAliasProfile2() const;
    void setUseAliasProfile2(int use);
    CString aliasProfile2() const;
    void setAliasProfile2(const CString& alias);
    // The profile the band really shows: the band set's profile of the alias while the alias
    // flag is set (null without a band set), else profile1() / profile2().
    AcDbObjectId profile1Work() const;
    AcDbObjectId profile2Work() const;

    // An own station range instead of the view's.
    int useStartStation() const;
    void setUseStartStation(int use);
    double startStation() const;
    void setStartStation(double station);
    int useEndStation() const;
    void setUseEndStation(int use);
    double endStation() const;
    void setEndStation(double station);

    double weeding() const;
    void setWeeding(double weeding);

    // Names of station-data series: the rows of a profile-data band, or the one series of a
    // station-data band.
    AcArray<CString>& stationDataNameArray();
    const AcArray<CString>& stationDataNameArray() const;
    // The name when the list holds exactly one, else "".
    CString stationDataName() const;
    // The list becomes that one name; an empty name leaves the list empty.
    void setStationDataName(const CString& name);
    // "<НЕТ ЗНАЧЕНИЯ>" for an empty list; the one name for a station-data band; else all names
    // joined with "; ".
    CString stationDataNameString() const;
    // The caption of the band type; "" for a type outside 0..4.
    CString typeString() const;

    VdRsStyleSelector& styleSelector();
    const VdRsStyleSelector& styleSelector() const;

    // Markers and messages of the violations that a design-check band drew last (not filed,
    // no access check).
    AcArray<int>& errorGsMarkerArray();
    AcArray<CString>& errorStringArray();

    // The neighbours in the band set's list (not owned; no access check).
    VdRsProfileViewBand* prevBand() const;
    VdRsProfileViewBand* nextBand() const;
    // The owner when it is a band set, the view's band set when the owner is a profile view;
    // else null.
    VdDbProfileViewBandSet* ownerBandSet() const;
    // The owner when its class is exactly the profile view; else null.
    VdDbProfileView* ownerProfileView() const;

    // The band style's height in drawing units; 0.0 when the style does not open as a band style.
    double height() const;
    // The band's rectangle in drawing coordinates: across the view's frame in X, stacked on its
    // predecessor (or the frame's top or bottom line) in Y. An empty box (at the origin) for a
    // band whose owner is not a profile view.
    AcGeBoundBlock2d acadBound() const;
    // The lowest Y of acadBound.
    double bottom() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // Draws the band into the view that owns it: the border, then (when visible) the contents,
    // through the band style. marker is the view's GS marker counter; each selectable segment
    // drawn appends its ends to the two lists. A band without an owning view draws nothing.
    void worldDraw(AcGiWorldDraw* worldDraw, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                   AcArray<AcGePoint2d>& segmentEnds);

private:
    friend class VdDbProfileViewBandSet;
    friend class VdRsProfileViewBandTestAccess;

    // The stations the band covers: its own ends where it uses them, else the view's. 0 without
    // an owning view.
    int stationRange(double& startStation, double& endStation) const;
    // The contents of a visible band by its type, over the station range, on the band's bottom.
    void drawContents(AcGiWorldDraw* worldDraw, VdDbProfileView* view, double bottom, double startStation,
                      double endStation);
    // The station-data series of the band: with one style for the series, or with a style per
    // row when the style's name is "#" and a string column's caption.
    void drawStationData(AcGiWorldDraw* worldDraw, VdDbProfileView* view, double bottom, double startStation,
                         double endStation);
    void copyFields(const VdRsProfileViewBand& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    BandLocation m_location = kLocationTop;
    BandType m_type = kTypeProfile;
    int m_bVisibility = 1;
    AcDbObjectId m_styleId;
    CString m_description;
    double m_gap = 0.0;
    AcDbObjectId m_alignmentId;
    AcDbObjectId m_profile1Id;
    int m_bUseAliasProfile1 = 0;
    CString m_aliasProfile1;
    AcDbObjectId m_profile2Id;
    int m_bUseAliasProfile2 = 0;
    CString m_aliasProfile2;
    int m_bUseStartStation = 0;
    double m_startStation = 0.0;
    int m_bUseEndStation = 0;
    double m_endStation = 0.0;
    double m_weeding = 0.0;
    AcArray<CString> m_stationDataNames;
    VdRsStyleSelector m_styleSelector;
    AcArray<int> m_errorGsMarkers;           // transient
    AcArray<CString> m_errorStrings;         // transient
    VdRsProfileViewBand* m_pPrevBand = nullptr; // transient, not owned
    VdRsProfileViewBand* m_pNextBand = nullptr; // transient, not owned
};
