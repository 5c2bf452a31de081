#pragma once
// The band style of the profile-data band: the data row of a profile view that shows, for up to
// two profiles, the stations of the alignment (view start and end, kilometre posts, whole
// stations, additional points, cut and irregular stations), the PVIs and vertical-geometry
// points of each profile, the crossings of the two profiles, the curve extrema, station-data
// points and the distances between stations.
//
// The band draws either in full mode, one of eighteen label layouts per point kind whose texts
// ask the static context `layout_data` for their values (VdDbProfileViewBandStyleProfileDraw.cpp),
// or in projection mode, plain texts of one row per band (`drawBandProj`).
//
// Display components (plan-view list): 0-2 the base's, 3-20 one per layout (same caption and
// order as the layouts), 21-28 the projection mode's. Every style of this kind holds these 29
// in this order: readers bring older lists up to date.
//
// Filing: the base record, version (UInt32, 10), the eighteen layouts in member order, then the
// scalar fields in their filing order (see the .cpp; `projPointIntersect` is filed before
// `projPointStationData`). Versions 1 to 9 are read by a ladder with its own layout and field
// lists per version; version 0 reads nothing of its own; a version above 10 answers 301 and
// changes nothing. A stored component list of a length its version does not allow answers
// eDwgObjectImproperlyRead and changes nothing of this class.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileViewBandStyle.h"
#include "VdRsLabelLayout.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcGiWorldDraw;
class COleVariant;
class VdDbProfile;
class VdDbProfileView;
class VdRsDisplayStyle;
class VdRsLabelEntity;
class VdRsStyleSelector;
class VdStValue;
struct VdDbProfileViewBandStyleProfileFiling;
struct VdDbProfileViewBandStyleProfileTestAccess;

class VD_PRFOBJECTS_API VdDbProfileViewBandStyleProfile : public VdDbProfileViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandStyleProfile);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 10
    };
    static constexpr int kLayoutCount = 18;
    static constexpr int kComponentCount = 29;

    // The one row that the projection mode draws.
    enum ProjectGraphicMode : int
    {
        kProjGraphicStation = 0,            // kilometre posts and whole stations (components 21, 22)
        kProjGraphicElevation = 1,          // elevations of profile 1 (23)
        kProjGraphicElevationDifference = 2, // profile 1 minus profile 2 (24)
        kProjGraphicDistance = 3            // distances and cut stations (25 to 28)
    };

    // The label context: the current point or segment that the full drawing hands to the
    // layouts' callbacks. One record for the module; the drawing sets what a layout needs
    // right before drawing it and puts the record back to these defaults before it returns.
    struct LayoutData
    {
        VdDbProfile* profile1 = nullptr;
        VdDbProfile* profile2 = nullptr;
        VdDbProfile* pviProfile = nullptr; // the profile whose PVI is labelled
        int pviIndex = -1;                 // -1: none
        int kilometreNumber = 0;
        double station = 0.0;
        double startStation = 0.0;
        double endStation = 0.0;
        double cutLength = 0.0;
        double irregularLength = 0.0;
        double lengthDifference = 0.0; // irregular length less its length along the main alignment
        double mainLength = 0.0;
        double muteDistance = 100.0; // a distance equal to this within the tolerance shows empty
        double tolerance = 0.0001;
        double distance = 0.0;
        double leftX = 0.0;  // drawing x of the start of the point or segment
        double rightX = 0.0; // drawing x of its end (leftX for a point)
        double topY = 0.0;
        double bottomY = 0.0;
    };

    // Height 10, title "Данные профиля", the 29 components, the eighteen layouts connected,
    // the defaults of every field; the five settings-based projection formats come from the
    // working drawing's settings while a document is current, else stay empty.
    VdDbProfileViewBandStyleProfile();
    VdDbProfileViewBandStyleProfile(const VdDbProfileViewBandStyleProfile& source);
    // The base, the layouts (then connected to this style again) and every field.
    VdDbProfileViewBandStyleProfile& operator=(const VdDbProfileViewBandStyleProfile& source);
    ~VdDbProfileViewBandStyleProfile() override;

    AcRxObject* clone() const override;
    // Assigns another profile-data band style; eWrongObjectType (nothing changed) for an object
    // of any other class, eNullObjectPointer for null.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // --- Scalar fields (getters assert read access, setters write access; values stored as given)
    Adesk::Int32 precision() const;
    void setPrecision(Adesk::Int32 precision);
    // Station numbers per kilometre; 0 or less: no kilometre posts are drawn.
    Adesk::Int32 kilometreRatio() const;
    void setKilometreRatio(Adesk::Int32 ratio);
    int kilometreShift() const;
    void setKilometreShift(int shift);
    Adesk::Int32 stationDigit() const;
    void setStationDigit(Adesk::Int32 digit);
    int stationShift() const;
    void setStationShift(int shift);
    double pointInterval() const;
    void setPointInterval(double interval);
    int stationUse() const;
    void setStationUse(int use);
    int pointUse() const;
    void setPointUse(int use);
    int profile1UsePVI() const;
    void setProfile1UsePVI(int use);
    int profile2UsePVI() const;
    void setProfile2UsePVI(int use);
    int profile1UseVGP() const;
    void setProfile1UseVGP(int use);
    int profile2UseVGP() const;
    void setProfile2UseVGP(int use);
    int stationDataUse() const;
    void setStationDataUse(int use);
    int equationUse() const;
    void setEquationUse(int use);
    double muteDistance() const;
    void setMuteDistance(double distance);
    int useProjectGraphic() const;
    void setUseProjectGraphic(int use);
    ProjectGraphicMode projectGraphicMode() const;
    void setProjectGraphicMode(ProjectGraphicMode mode);
    double projMinTextDist() const;
    void setProjMinTextDist(double distance);
    double projKilometreTextHeight() const;
    void setProjKilometreTextHeight(double height);
    double projStationTextHeight() const;
    void setProjStationTextHeight(double height);
    CString projKilometreFormat() const;
    void setProjKilometreFormat(const CString& format);
    CString projStationFormat() const;
    void setProjStationFormat(const CString& format);
    double projElevationTextHeight() const;
    void setProjElevationTextHeight(double height);
    CString projElevationFormat() const;
    void setProjElevationFormat(const CString& format);
    double projElevationDifferenceTextHeight() const;
    void setProjElevationDifferenceTextHeight(double height);
    CString projElevationDifferenceFormat() const;
    void setProjElevationDifferenceFormat(const CString& format);
    int projPointStart() const;
    void setProjPointStart(int use);
    int projPointEnd() const;
    void setProjPointEnd(int use);
    int projPointKilometre() const;
    void setProjPointKilometre(int use);
    int projPointStationMajor() const;
    void setProjPointStationMajor(int use);
    int projPointStationMinor() const;
    void setProjPointStationMinor(int use);
    double projPointStationMinorStep() const;
    void setProjPointStationMinorStep(double step);
    int projPointPVIProfile1() const;
    void setProjPointPVIProfile1(int use);
    int projPointPVIProfile2() const;
    void setProjPointPVIProfile2(int use);
    int projPointVGProfile1() const;
    void setProjPointVGProfile1(int use);
    int projPointVGProfile2() const;
    void setProjPointVGProfile2(int use);
    int projPointStationData() const;
    void setProjPointStationData(int use);
    int projPointIntersect() const;
    void setProjPointIntersect(int use);
    int projPointExtremumProfile1() const;
    void setProjPointExtremumProfile1(int use);
    int projPointExtremumProfile2() const;
    void setProjPointExtremumProfile2(int use);
    double projDistanceTextHeight() const;
    void setProjDistanceTextHeight(double height);
    double projEquationTextHeight() const;
    void setProjEquationTextHeight(double height);
    CString projDistanceFormat() const;
    void setProjDistanceFormat(const CString& format);
    CString projEquationFormat() const;
    void setProjEquationFormat(const CString& format);
    double projMinTextHeight() const;
    void setProjMinTextHeight(double height);
    double irregularPrecision() const;
    void setIrregularPrecision(double precision);
    double distanceSDPercent() const;
    void setDistanceSDPercent(double percent);
    int roundDistance() const;
    void setRoundDistance(int round);
    Adesk::Int32 roundDistancePrecision() const;
    void setRoundDistancePrecision(Adesk::Int32 precision);

    // --- The eighteen label layouts, in member order
    VdRsLabelLayout& layoutStartPoint();
    VdRsLabelLayout& layoutKilometre();
    VdRsLabelLayout& layoutStation();
    VdRsLabelLayout& layoutPoint();
    VdRsLabelLayout& layoutEquation();
    VdRsLabelLayout& layoutIrregular();
    VdRsLabelLayout& layoutEndPoint();
    VdRsLabelLayout& layoutProfile1PVI();
    VdRsLabelLayout& layoutProfile2PVI();
    VdRsLabelLayout& layoutProfile1VGP();
    VdRsLabelLayout& layoutProfile2VGP();
    VdRsLabelLayout& layoutIntersect();
    VdRsLabelLayout& layoutProfile1ExtremumPlus();
    VdRsLabelLayout& layoutProfile1ExtremumMinus();
    VdRsLabelLayout& layoutProfile2ExtremumPlus();
    VdRsLabelLayout& layoutProfile2ExtremumMinus();
    VdRsLabelLayout& layoutStationData();
    VdRsLabelLayout& layoutDistance();

    // --- Display components 3 to 28 of the plan-view list
    VdRsDisplayStyle* displayStartPoint() const;
    VdRsDisplayStyle* displayKilometre() const;
    VdRsDisplayStyle* displayStation() const;
    VdRsDisplayStyle* displayPoint() const;
    VdRsDisplayStyle* displayEquation() const;
    VdRsDisplayStyle* displayIrregular() const;
    VdRsDisplayStyle* displayEndPoint() const;
    VdRsDisplayStyle* displayProfile1PVI() const;
    VdRsDisplayStyle* displayProfile2PVI() const;
    VdRsDisplayStyle* displayProfile1VGP() const;
    VdRsDisplayStyle* displayProfile2VGP() const;
    VdRsDisplayStyle* displayIntersect() const;
    VdRsDisplayStyle* displayProfile1ExtremumPlus() const;
    VdRsDisplayStyle* displayProfile1ExtremumMinus() const;
    VdRsDisplayStyle* displayProfile2ExtremumPlus() const;
    VdRsDisplayStyle* displayProfile2ExtremumMinus() const;
    VdRsDisplayStyle* displayStationData() const;
    VdRsDisplayStyle* displayDistance() const;
    VdRsDisplayStyle* displayProjKilometre() const;
    VdRsDisplayStyle* displayProjStation() const;
    VdRsDisplayStyle* displayProjElevation() const;
    VdRsDisplayStyle* displayProjElevationDifference() const;
    VdRsDisplayStyle* displayProjDistanceLabel() const;
    VdRsDisplayStyle* displayProjDistanceBorder() const;
    VdRsDisplayStyle* displayProjEquationLabel() const;
    VdRsDisplayStyle* displayProjEquationBorder() const;

    // --- Drawing (style open for read). `bottom` is the band's lower edge, startStation and
    // endStation the band's station range, the selector may be null. Projection mode
    // (useProjectGraphic) goes to drawBandProj, else drawBandFull; the label context is back at
    // its defaults (null profiles) on return.
    int drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbProfileView* view, VdDbProfile* profile1,
                 VdDbProfile* profile2, double startStation, double endStation, double weeding,
                 const VdRsStyleSelector* selector, const AcArray<CString>& stationDataNames) const;
    // 0 with nothing drawn outside a plan view; else draws the layouts and answers 1.
    int drawBandFull(AcGiWorldDraw* worldDraw, double bottom, VdDbProfileView* view, VdDbProfile* profile1,
                     VdDbProfile* profile2, double startStation, double endStation, double weeding,
                     const VdRsStyleSelector* selector, const AcArray<CString>& stationDataNames) const;

    // --- Default styles (style open for write)
    // Empties the eighteen layouts and gives them their default texts and lines.
    void createDefault() override;
    // createDefault, then a band of elevations (height 12), of distances (10), of stations (5).
    virtual void createDefaultElevation();
    virtual void createDefaultDistance();
    virtual void createDefaultStation();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Each registers the layout with the base under the caption for both labelling modes, makes
    // it unscaled, owned by this style, of this style's text style, and gives it the
    // callbacks, the values and the anchors of its group.
    void connectToLayoutStation(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayoutKilometre(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayoutEquation(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayoutIrregular(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayout(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayoutPVI(VdRsLabelLayout* layout, const CString& caption);
    void connectToLayoutDistance(VdRsLabelLayout* layout, const CString& caption);

    // Anchors 80 to 88 of the current point or segment (the middle column halfway between its
    // ends): 1 with the point, else 0.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    // The values of every layout but the PVI layouts; 0: no value.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // The values of the PVI layouts; 0: no value (also for an index outside the PVI list).
    static int layout_FeatureGetValuePVI(const CString& name, COleVariant& value, const VdStValue* format);

    static LayoutData layout_data;

private:
    friend struct VdDbProfileViewBandStyleProfileFiling;
    friend struct VdDbProfileViewBandStyleProfileTestAccess;

    // The scalar fields, in the object's order.
    struct Fields
    {
        Adesk::Int32 precision = 4;
        Adesk::Int32 kilometreRatio = 10;
        int kilometreShift = 0;
        Adesk::Int32 stationDigit = 1;
        int stationShift = 0;
        double pointInterval = 50.0;
        int stationUse = 1;
        int pointUse = 0;
        int profile1UsePVI = 0;
        int profile2UsePVI = 0;
        int profile1UseVGP = 1;
        int profile2UseVGP = 1;
        int stationDataUse = 1;
        int equationUse = 0;
        double muteDistance = 100.0;
        int useProjectGraphic = 0;
        ProjectGraphicMode projectGraphicMode = kProjGraphicStation;
        double projMinTextDist = 0.2;
        double projKilometreTextHeight = 2.0;
        double projStationTextHeight = 2.0;
        CString projKilometreFormat;
        CString projStationFormat;
        double projElevationTextHeight = 2.0;
        CString projElevationFormat;
        double projElevationDifferenceTextHeight = 2.0;
        CString projElevationDifferenceFormat;
        int projPointStart = 1;
        int projPointEnd = 1;
        int projPointKilometre = 1;
        int projPointStationMajor = 1;
        int projPointStationMinor = 1;
        double projPointStationMinorStep = 20.0;
        int projPointPVIProfile1 = 1;
        int projPointPVIProfile2 = 1;
        int projPointVGProfile1 = 1;
        int projPointVGProfile2 = 1;
        int projPointStationData = 1;
        int projPointIntersect = 1;
        int projPointExtremumProfile1 = 1;
        int projPointExtremumProfile2 = 1;
        double projDistanceTextHeight = 2.0;
        double projEquationTextHeight = 2.0;
        CString projDistanceFormat;
        CString projEquationFormat;
        double projMinTextHeight = 0.5;
        double irregularPrecision = 0.01;
        double distanceSDPercent = 1.0;
        int roundDistance = 1;
        Adesk::Int32 roundDistancePrecision = 0;
    };

    // The layouts by member index (0 to 17) and the whole set connected again.
    VdRsLabelLayout* layoutAt(int index);
    const VdRsLabelLayout* layoutAt(int index) const;
    void connectLayouts();
    // Brings a component list filed by an older version to the 29 of today.
    void upgradeComponents(Adesk::UInt32 version);

    VdRsLabelLayout m_layoutStartPoint;
    VdRsLabelLayout m_layoutKilometre;
    VdRsLabelLayout m_layoutStation;
    VdRsLabelLayout m_layoutPoint;
    VdRsLabelLayout m_layoutEquation;
    VdRsLabelLayout m_layoutIrregular;
    VdRsLabelLayout m_layoutEndPoint;
    VdRsLabelLayout m_layoutProfile1PVI;
    VdRsLabelLayout m_layoutProfile2PVI;
    VdRsLabelLayout m_layoutProfile1VGP;
    VdRsLabelLayout m_layoutProfile2VGP;
    VdRsLabelLayout m_layoutIntersect;
    VdRsLabelLayout m_layoutProfile1ExtremumPlus;
    VdRsLabelLayout m_layoutProfile1ExtremumMinus;
    VdRsLabelLayout m_layoutProfile2ExtremumPlus;
    VdRsLabelLayout m_layoutProfile2ExtremumMinus;
    VdRsLabelLayout m_layoutStationData;
    VdRsLabelLayout m_layoutDistance;
    Fields m_fields;

    // Projection drawing
public:
    // The projection row of the band (mode projectGraphicMode); always 1.
    int drawBandProj(AcGiWorldDraw* draw, double bottom, VdDbProfileView* view, VdDbProfile* profile1,
                     VdDbProfile* profile2, double startStation, double endStation,
                     const AcArray<CString>* stationDataNames) const;

private:
    struct BandProjContext;
    void drawBandProjStation(const BandProjContext& context) const;
    void drawBandProjElevation(const BandProjContext& context) const;
    void drawBandProjDistance(const BandProjContext& context) const;
};
