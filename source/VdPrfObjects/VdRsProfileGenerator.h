#pragma once
// One rule of a profile label set: it labels one kind of feature of a profile in a profile view
// with one label style. The kinds are major and minor stations, PVIs, tangents, crest and sag
// curves, the alignment's horizontal geometry points, vertical geometry points compared with
// another profile (where this one is not below it, or is), the values of a station data series,
// working elevations against another profile, and the profile's start and end.
//
// Kept by pointer in its label set (or in the minor list of a major-stations generator); the
// owner object is the one that set hands down, so every read and change checks that object's
// open state. A major-stations generator owns its minor-stations generators and draws them.
//
// Drawing: the profile asks each generator of its label set to draw into the view. The routine
// of the kind finds the features, writes the feature into the one module-wide label context
// (layout_data) and has a plain label draw itself with the label style; the style asks the
// callbacks below for values, anchor points and the direction, and they answer from that
// context. Label drawing is therefore not re-entrant. A label style, other profile or station
// data style node that does not open skips what it would have drawn; nothing ends the host.
//
// Labels that the user moves are kept per label number in a map of overrides (in memory only:
// neither filed nor copied, and the drawing routines do not read it); they serve the grips.
//
// Filing: the VdRsLabelGenerator part; version (UInt32, 4); type (UInt8); reserved (Double);
// other profile (soft pointer); station data name (String); dimension type (UInt8); dimension
// value (Double); minor count (Int32) and each minor's whole record; fourteen Booleans
// (workPointStart ... workPointStationMajor, workPointStationMinor, workPointPVIProfile1,
// workPointPVIProfile2, workPointVGProfile1, workPointVGProfile2, workPointIntersect,
// workPointStationData, workPointExtremumProfile1, workPointExtremumProfile2,
// useWorkElevationStyles); stylePositive, styleNegative, styleZero (hard pointers);
// showPVILabelInCurve (Boolean). Version 1 ends after the minors; version 2 has no extremum
// switches and no showPVILabelInCurve; version 3 no showPVILabelInCurve; fields a version lacks
// keep their values. A version above 4 is refused with 301. A record is taken only whole: a
// refused read (a minor that fails to read included) leaves the generator as it was.

#include "VdPrfObjectsExport.h"

#include "VdSt.h"

#include "VdRsLabel.h"
#include "VdRsLabelGenerator.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

#include <unordered_map>

class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdDbProfile;
class VdDbProfileLabelSet;
class VdDbProfileView;
class VdRsLabelEntity;
class VdRsProfileLabel;
class VdRsProfileStationDataValue;
class VdStValue;

class VD_PRFOBJECTS_API VdRsProfileGenerator : public VdRsLabelGenerator
{
    // The label set links the minor-stations generators it holds to the major one before them.
    friend class VdDbProfileLabelSet;
    // Tests reach the label context, the major link and the stored overrides.
    friend struct VdRsProfileGeneratorTestAccess;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    // What the generator labels (filed in 8 bits; any other value labels nothing).
    enum GeneratorType : int
    {
        kStationMajor = 0,
        // Drawn only from the minor list of a major-stations generator.
        kStationMinor = 1,
        kPVI = 2,
        kTangent = 3,
        kCurveCrest = 4,
        kCurveSag = 5,
        kHGP = 6,
        // Vertical geometry points where this profile is not below the other profile.
        kVGPPositive = 7,
        // Vertical geometry points where this profile is below the other profile.
        kVGPNegative = 8,
        kStationData = 9,
        kWorkElevation = 10,
        kStartEnd = 11
    };

    // Where a dimension anchor ("... - размер") of a label lies (filed in 8 bits).
    enum DimensionType : int
    {
        // The feature point raised by the dimension value in drawing units.
        kDimensionAbove = 0,
        // At the elevation given by the dimension value, same station.
        kDimensionElevation = 1,
        // The feature point lowered by the dimension value in drawing units.
        kDimensionBelow = 2
    };

    // The selection marker of every generated label.
    static constexpr Adesk::GsMarker kLabelMarker = -2147483647 - 1;

    // The label being drawn: what a routine writes before each label and what the callbacks,
    // which get no context of their own, answer from. Object pointers are valid only while the
    // routine that set them runs.
    struct LayoutData
    {
        VdDbProfileView* view = nullptr;
        VdDbProfile* profile = nullptr;
        const VdRsProfileGenerator* generator = nullptr;
        // Index of the PVI in the profile's list (PVI, tangent and curve labels); -1 for none.
        int pviIndex = -1;
        // Station of station, geometry point, working elevation and start/end labels.
        double station = 0.0;
        // The generator's other profile, open for read while a routine that uses it runs.
        VdDbProfile* otherProfile = nullptr;
        // The value of a station data label.
        const VdRsProfileStationDataValue* stationDataValue = nullptr;
        // The profile's length() while generateLabels runs, taken once for the pass (the drawn
        // direction at each station needs it); negative outside a pass, when it is asked anew.
        double profileLength = -1.0;
    };

    // PVI labels; dimension above by 0.0; reserved value 100.0; no other profile; empty
    // station data name; every work-point switch on; no working-elevation styles (and the
    // switch off); PVIs with curves not labelled; no minors; no overrides.
    explicit VdRsProfileGenerator(AcDbObject* owner = nullptr);
    // A generator without owner, then assigned: no overrides.
    VdRsProfileGenerator(const VdRsProfileGenerator& source);
    // The base part and every filed field; the minors are replaced by copies that take this
    // generator's owner and this generator as their major. The owner, the major link and the
    // overrides stay this generator's own.
    VdRsProfileGenerator& operator=(const VdRsProfileGenerator& source);
    ~VdRsProfileGenerator() override;

    // Also hands the owner to every minor generator.
    void setOwnerDbObject(AcDbObject* owner) override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type);
    DimensionType dimensionType() const;
    void setDimensionType(DimensionType type);
    // A distance in drawing units (above, below) or an elevation.
    double dimensionValue() const;
    void setDimensionValue(double value);
    // The station data series labelled (station data labels; also the working-elevation
    // stations of the series).
    CString stationDataName() const;
    void setStationDataName(const CString& name);
    // The other profile while it opens as a profile, else the null id.
    AcDbObjectId profile() const;
    void setProfile(const AcDbObjectId& id);

    // Where working elevations are labelled.
    int workPointStart() const;
    void setWorkPointStart(int use);
    int workPointEnd() const;
    void setWorkPointEnd(int use);
    int workPointKilometre() const;
    void setWorkPointKilometre(int use);
    int workPointStationMajor() const;
    void setWorkPointStationMajor(int use);
    int workPointStationMinor() const;
    void setWorkPointStationMinor(int use);
    int workPointPVIProfile1() const;
    void setWorkPointPVIProfile1(int use);
    int workPointPVIProfile2() const;
    void setWorkPointPVIProfile2(int use);
    int workPointVGProfile1() const;
    void setWorkPointVGProfile1(int use);
    int workPointVGProfile2() const;
    void setWorkPointVGProfile2(int use);
    int workPointStationData() const;
    void setWorkPointStationData(int use);
    int workPointIntersect() const;
    void setWorkPointIntersect(int use);
    int workPointExtremumProfile1() const;
    void setWorkPointExtremumProfile1(int use);
    int workPointExtremumProfile2() const;
    void setWorkPointExtremumProfile2(int use);
    // Working elevations take their label style from the sign of the difference.
    int useWorkElevationStyles() const;
    void setUseWorkElevationStyles(int use);
    // This profile above the other, below it, level with it.
    AcDbObjectId stylePositive() const;
    void setStylePositive(const AcDbObjectId& id);
    AcDbObjectId styleNegative() const;
    void setStyleNegative(const AcDbObjectId& id);
    AcDbObjectId styleZero() const;
    void setStyleZero(const AcDbObjectId& id);
    // PVI labels also on PVIs that carry a vertical curve.
    int showPVILabelInCurve() const;
    void setShowPVILabelInCurve(int show);

    // The minor-stations generators of a major-stations generator; owned.
    int minorCount() const;
    VdRsProfileGenerator* minorAt(int index) const;
    // Takes ownership; the minor gets this generator's owner and this generator as its major.
    void minorAppend(VdRsProfileGenerator* minor);
    void minorRemoveAt(int index);

    // The caption of the generator's type; empty for a value outside the type list.
    CString generatorName() const;

    // Checks write access; there is nothing else to clean.
    void cleanUp();

    // Draws this generator's labels of the profile (open for read) in the view (open) into the
    // draw context, each under kLabelMarker. Nothing when the generator is hidden. Station and
    // horizontal geometry labels need the profile's alignment cached for the profile
    // (VdMtProfile::alignmentProfile).
    void generateLabels(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    // Resets the label context.
    static void clearLayout();

    // Registers in the style's feature data the values and anchors of this generator's kind
    // with the label callbacks (nothing for a type outside the list).
    void connectToLabelStyle(VdDbLabelStyle* style) const;
    // Major and minor stations, start and end.
    static void connectToLabelStyleStation(VdDbLabelStyle* style);
    static void connectToLabelStylePVI(VdDbLabelStyle* style);
    static void connectToLabelStyleTangent(VdDbLabelStyle* style);
    // Crest and sag curves.
    static void connectToLabelStyleCurve(VdDbLabelStyle* style);
    static void connectToLabelStyleHGP(VdDbLabelStyle* style);
    // Vertical geometry points and working elevations.
    static void connectToLabelStyleVGP(VdDbLabelStyle* style);
    static void connectToLabelStyleStationData(VdDbLabelStyle* style);
    // Empties the feature data and clears every callback.
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // --- Overrides of single labels (by label number: the PVI's own number for PVI and
    // tangent labels) ---
    // Stores the label's fields under the number, replacing what was there.
    void setOverrideLabel(unsigned long number, const VdRsProfileLabel& label);
    // Removes every override.
    void removeAll();
    // Where the label's grip lies in drawing coordinates: the anchor (the PVI point of a PVI
    // label, the mid point of the tangent before the PVI of a tangent label, else the origin),
    // moved as the override places the label.
    AcGePoint3d gripPoint(int number, double scale, const VdDbProfile* profile, const VdDbProfileView* view) const;
    // Adds the drag to the label's stored offset (an override is made when there is none): a
    // second drag goes on from where the first left the label. 1.
    int moveGripPoint(int number, double scale, const AcGeVector2d& offset, const VdDbProfile* profile,
                      const VdDbProfileView* view);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    static LayoutData layout_data;

    // The fields as filed, read in place (dwgInFields reads them whole); depth counts the
    // generators this one is nested in (a minor's minors are one deeper).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, int depth);
    void deleteMinors();
    // The anchor of a grip in drawing coordinates.
    AcGePoint3d gripAnchor(int number, const VdDbProfile* profile, const VdDbProfileView* view) const;

    // The routines of the kinds.
    void generateLabelStation(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelPVI(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelTangent(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelCurve(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelHGP(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelVGP(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelStationData(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelWorkElevation(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;
    void generateLabelStartEnd(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const;

    // The callbacks.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);
    static int layout_FeatureGetIsGraphReversed(int& reversed);
    static int layout_FeatureGetValueStation(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValuePVI(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValueTangent(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValueCurve(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValueHGP(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValueVGP(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValueStationData(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetStationData(const CString& name, VdSt::ValueType type, COleVariant& value);

    GeneratorType m_eGeneratorType = kPVI;
    DimensionType m_eDimensionType = kDimensionAbove;
    double m_dDimensionValue = 0.0;
    // Not filed: set by minorAppend, assignment and the label set.
    VdRsProfileGenerator* m_pMajor = nullptr;
    AcArray<VdRsProfileGenerator*> m_minors;
    // Filed and copied; nothing reads it.
    double m_dReserved = 100.0;
    AcDbObjectId m_idProfile;
    CString m_strStationDataName;
    int m_nWorkPointStart = 1;
    int m_nWorkPointEnd = 1;
    int m_nWorkPointKilometre = 1;
    int m_nWorkPointStationMajor = 1;
    int m_nWorkPointStationMinor = 1;
    int m_nWorkPointPVIProfile1 = 1;
    int m_nWorkPointPVIProfile2 = 1;
    int m_nWorkPointVGProfile1 = 1;
    int m_nWorkPointVGProfile2 = 1;
    int m_nWorkPointStationData = 1;
    int m_nWorkPointIntersect = 1;
    int m_nWorkPointExtremumProfile1 = 1;
    int m_nWorkPointExtremumProfile2 = 1;
    int m_nUseWorkElevationStyles = 0;
    AcDbObjectId m_idStylePositive;
    AcDbObjectId m_idStyleNegative;
    AcDbObjectId m_idStyleZero;
    int m_nShowPVILabelInCurve = 0;

    // Not filed, not copied.
    std::unordered_map<Adesk::UInt32, VdRsLabel> m_overrideLabels;
};
