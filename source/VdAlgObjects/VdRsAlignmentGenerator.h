#pragma once
// A rule that lays labels out along an alignment: its start and end, its major stations (with
// the minor-stations generators that belong to a major one), the boundaries of its plan
// elements, its points of intersection of tangents, its station equations, and the vertical
// geometry points, PVIs and curve extremes of a profile. Kept by value in the alignment's
// label set (or in the minor list of a major-stations generator); the owner object is the one
// that set hands down, so every read and change checks that object's open state.
//
// The profiles are taken either by id or, with the alias flag, by name from the label set's
// profile aliases. Two tables of nine label styles choose a style per geometry point (by the
// kinds of the elements before and after: 3 x before + after, 0 tangent, 1 curve, 2 spiral)
// and per PVI (by the grades before and after: 0 horizontal, 1 uphill, 2 downhill).
//
// Filing: the VdRsLabelGenerator part; version (UInt32, 4); type (UInt8); minor count (Int32)
// and each minor's whole record; profile 1 (soft pointer), its alias flag (Boolean) and name
// (String); the same for profile 2; flipDirectionForHGP (Boolean); useStyleCaseHGP (Boolean),
// the HGP count (Int32) and ids (hard pointers); the same for the PVI table; useKilometreStyle
// (Boolean), kilometreStyle (hard pointer), kilometreRatio (Int32). Version 1 stops after the
// minors, version 2 has no flip flag, version 3 no kilometre settings; fields a version lacks
// keep their values. A version above 4 is refused with eMakeMeProxy.

#include "VdAgPIValues.h"
#include "VdAlgObjectsExport.h"

#include "VdRsLabel.h"
#include "VdRsLabelGenerator.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

#include <map>
#include <memory>

class AcGiWorldDraw;
class AcGePoint2d;
class AcGeVector2d;
class COleVariant;
class VdDbAlignment;
class VdDbAlignmentLabelSet;
class VdDbLabelStyle;
class VdRsLabelEntity;
class VdStValue;

class VD_ALGOBJECTS_API VdRsAlignmentGenerator : public VdRsLabelGenerator
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    // What the generator labels.
    enum GeneratorType : int
    {
        kStartEnd = 0,
        kMajorStations = 1,
        // Drawn only from the minor list of a major-stations generator.
        kMinorStations = 2,
        kGeometryPoints = 3,
        kIntersectionPoints = 4,
        kStationEquations = 5,
        kProfileGeometryPoints = 6,
        kProfileGradeIndicators = 7,
        kProfileCurveExtremes = 8
    };

    // Entries of each style table.
    static constexpr int kStyleCaseCount = 9;
    // The selection marker of every generated label.
    static constexpr Adesk::GsMarker kLabelMarker = -2147483647 - 1;

    // The label being drawn: what a routine writes before it draws a label and what the label
    // callbacks, which get no context of their own, answer from. One record for the process;
    // the object pointers are valid only while a routine runs, and each routine sets every
    // pointer that its labels read.
    struct LayoutData : VdAgPIValues
    {
        VdDbAlignment* alignment = nullptr;
        AcDbObject* profile1 = nullptr;
        AcDbObject* profile2 = nullptr;
        const VdRsAlignmentGenerator* generator = nullptr;
        // Length along the alignment of the label.
        double station = 0.0;
        // Label direction of geometry points and PIs (radians from the X axis).
        double angle = 0.0;
        int kilometreNumber = 0;
        int equationStartNumber = -1;
        double equationStartLength = 0.0;
        int equationEndNumber = -1;
        double equationEndLength = 0.0;
        int numberPI = 0;
        CString descriptionPI;
        // PVI values; -1e20 where the PVI gives none.
        double pviElevation = -1e20;
        double pviGradeIn = -1e20;
        double pviGradeOut = -1e20;
        double pviGradeChange = -1e20;
        double pviGradeInLength = -1e20;
        double pviGradeOutLength = -1e20;
        double pviPreviousStationDistance = -1e20;
        double pviNextStationDistance = -1e20;
        double pviCurveElevation = -1e20;
        double pviCurveRadius = -1e20;
        double pviCurveLength = -1e20;
        double pviCurveAngle = -1e20;
        double pviCurveDegree = -1e20;
        double pviCurveTangent = -1e20;
        double pviCurveChord = -1e20;
        double pviCurveMiddleOrdinate = -1e20;
        double pviCurveBisectrix = -1e20;
    };
    static LayoutData layout_data;

    // Major stations, no minors, no profiles, flip on, both style tables nine null ids,
    // kilometre style off with ten stations a kilometre; no label set.
    explicit VdRsAlignmentGenerator(AcDbObject* owner = nullptr);
    // A generator without owner and label set, then assigned.
    VdRsAlignmentGenerator(const VdRsAlignmentGenerator& source);
    // Copies the base part and every filed field; the minors are replaced by copies that take
    // this generator's owner. The owner and the label set stay this generator's own.
    VdRsAlignmentGenerator& operator=(const VdRsAlignmentGenerator& source);
    ~VdRsAlignmentGenerator() override;

    // Also hands the owner to every minor generator.
    void setOwnerDbObject(AcDbObject* owner) override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type);
    // The caption of the generator's type; empty for a value outside the type list.
    CString generatorName() const;

    // The stored profile when it opens as a styled entity, else the null id.
    AcDbObjectId profile1() const;
    void setProfile1(const AcDbObjectId& id);
    int useAliasProfile1() const;
    void setUseAliasProfile1(int use);
    CString aliasProfile1() const;
    void setAliasProfile1(const CString& name);
    AcDbObjectId profile2() const;
    void setProfile2(const AcDbObjectId& id);
    int useAliasProfile2() const;
    void setUseAliasProfile2(int use);
    CString aliasProfile2() const;
    void setAliasProfile2(const CString& name);
    // The profile that generation uses: with the alias flag the label set's profile under the
    // alias name (null without a label set), else profile1() / profile2().
    AcDbObjectId profile1Work() const;
    AcDbObjectId profile2Work() const;

    int flipDirectionForHGP() const;
    void setFlipDirectionForHGP(int flip);
    int useStyleCaseHGP() const;
    void setUseStyleCaseHGP(int use);
    int useStyleCasePVI() const;
    void setUseStyleCasePVI(int use);

    // The tables themselves, for editing (write access). A table read from a drawing has the
    // stored length; an entry beyond it reads as the null id, and setting it first fills the
    // table up to nine entries.
    AcDbObjectIdArray& styleIdArrayHGP();
    AcDbObjectIdArray& styleIdArrayPVI();

    AcDbObjectId styleIdHGPTangentTangent() const;
    void setStyleIdHGPTangentTangent(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPTangentCurve() const;
    void setStyleIdHGPTangentCurve(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPTangentSpiral() const;
    void setStyleIdHGPTangentSpiral(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPCurveTangent() const;
    void setStyleIdHGPCurveTangent(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPCurveCurve() const;
    void setStyleIdHGPCurveCurve(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPCurveSpiral() const;
    void setStyleIdHGPCurveSpiral(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPSpiralTangent() const;
    void setStyleIdHGPSpiralTangent(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPSpiralCurve() const;
    void setStyleIdHGPSpiralCurve(const AcDbObjectId& id);
    AcDbObjectId styleIdHGPSpiralSpiral() const;
    void setStyleIdHGPSpiralSpiral(const AcDbObjectId& id);

    AcDbObjectId styleIdPVIHorizontalHorizontal() const;
    void setStyleIdPVIHorizontalHorizontal(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIHorizontalUphill() const;
    void setStyleIdPVIHorizontalUphill(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIHorizontalDownhill() const;
    void setStyleIdPVIHorizontalDownhill(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIUphillHorizontal() const;
    void setStyleIdPVIUphillHorizontal(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIUphillUphill() const;
    void setStyleIdPVIUphillUphill(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIUphillDownhill() const;
    void setStyleIdPVIUphillDownhill(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIDownhillHorizontal() const;
    void setStyleIdPVIDownhillHorizontal(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIDownhillUphill() const;
    void setStyleIdPVIDownhillUphill(const AcDbObjectId& id);
    AcDbObjectId styleIdPVIDownhillDownhill() const;
    void setStyleIdPVIDownhillDownhill(const AcDbObjectId& id);

    int useKilometreStyle() const;
    void setUseKilometreStyle(int use);
    AcDbObjectId kilometreStyle() const;
    void setKilometreStyle(const AcDbObjectId& id);
    // Stations per kilometre; the kilometre number is a station number divided by it, so 0 is
    // refused (the ratio keeps its value).
    int kilometreRatio() const;
    void setKilometreRatio(int ratio);

    // The minor-stations generators of a major-stations generator; owned.
    int minorCount() const;
    VdRsAlignmentGenerator* minorAt(int index) const;
    // Takes ownership and gives the minor this generator's owner object.
    void minorAppend(VdRsAlignmentGenerator* minor);
    void minorRemoveAt(int index);

    // The label set that holds the generator (set by the set; never filed or copied).
    VdDbAlignmentLabelSet* ownerLabelSet() const { return m_pOwnerLabelSet; }
    void setOwnerLabelSet(VdDbAlignmentLabelSet* labelSet) { m_pOwnerLabelSet = labelSet; }

    // Labels kept by key beside the generated ones (in memory only; generation does not read
    // them). setOverrideLabel stores a copy, replacing one under the same key; removeAll
    // empties the map (write access both).
    void setOverrideLabel(Adesk::UInt32 key, const VdRsLabel& label);
    void removeAll();
    // The copy under the key, or null.
    const VdRsLabel* overrideLabel(Adesk::UInt32 key) const;

    // Registers in the style's feature data the values and anchors of this generator's kind
    // with the label callbacks (nothing for a type above 8), or empties it.
    void connectToLabelStyle(VdDbLabelStyle* style) const;
    // Types 0 to 3 (the geometry-point form registers the same).
    static void connectToLabelStyleStation(VdDbLabelStyle* style);
    static void connectToLabelStyleHGP(VdDbLabelStyle* style);
    static void connectToLabelStylePI(VdDbLabelStyle* style);
    static void connectToLabelStyleEquation(VdDbLabelStyle* style);
    // Types 6 and 8.
    static void connectToLabelStyleProfileVGP(VdDbLabelStyle* style);
    static void connectToLabelStyleProfilePVI(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // Lays out and draws this generator's labels along the alignment (open for read) into the
    // alignment's draw context, each under kLabelMarker. Nothing when the generator is hidden.
    // A label style that does not open counts as hidden: its labels are not drawn and the
    // routine goes on.
    void generateLabels(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;

    // Generated labels have no housekeeping and no grips of their own: cleanUp only checks
    // write access, gripPoint answers the origin and moveGripPoint changes nothing.
    void cleanUp();
    AcGePoint3d gripPoint(int index, double scale, VdDbAlignment* alignment) const;
    int moveGripPoint(int index, double scale, const AcGeVector3d& offset, VdDbAlignment* alignment);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read in place (dwgInFields reads them whole); depth counts the
    // generators this one is nested in (a minor's minors are one deeper).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, int depth);
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetValuePI(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    void generateStations(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateGeometryPoints(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateIntersectionPoints(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateEquations(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateProfileGeometryPoints(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateProfilePVIs(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;
    void generateProfileExtremes(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const;

    void deleteMinors();
    AcDbObjectId styleCase(const AcDbObjectIdArray& table, int index) const;
    void setStyleCase(AcDbObjectIdArray& table, int index, const AcDbObjectId& id);
    AcDbObjectId checkedProfile(const AcDbObjectId& id) const;
    AcDbObjectId aliasedProfile(const CString& alias) const;

    GeneratorType m_eGeneratorType = kMajorStations;
    AcArray<VdRsAlignmentGenerator*> m_minors;
    AcDbObjectId m_idProfile1;
    int m_nUseAliasProfile1 = 0;
    CString m_strAliasProfile1;
    AcDbObjectId m_idProfile2;
    int m_nUseAliasProfile2 = 0;
    CString m_strAliasProfile2;
    int m_nFlipDirectionForHGP = 1;
    int m_nUseStyleCaseHGP = 0;
    AcDbObjectIdArray m_styleIdsHGP;
    int m_nUseStyleCasePVI = 0;
    AcDbObjectIdArray m_styleIdsPVI;
    int m_nUseKilometreStyle = 0;
    AcDbObjectId m_idKilometreStyle;
    int m_nKilometreRatio = 10;

    VdDbAlignmentLabelSet* m_pOwnerLabelSet = nullptr; // not owned, not filed
    std::map<Adesk::UInt32, std::unique_ptr<VdRsLabel>> m_overrideLabels; // not filed, not copied
};
