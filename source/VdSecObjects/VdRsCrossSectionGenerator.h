#pragma once
// One rule of a cross-section label set: it labels one kind of feature of a cross section in
// a section view with one label style: offsets at a regular step (major offsets, with the
// finer minor offsets of its minor generators between them), the break points (the section's
// points) or the straight segments between consecutive points.
//
// Kept by pointer in its label set (or in the minor list of a major-offsets generator); the
// owner object is the one that set hands down, so every read and change checks that object's
// open state. A major-offsets generator owns its minor generators and draws them.
//
// Drawing: generateLabels writes the labelled feature into the one module-wide label context
// (layout_data) and has a plain label draw itself with the label style; the style asks the
// callbacks below for values, anchor points and the direction, and they answer from that
// context. Label drawing is therefore not re-entrant. Anchor numbers and value names are
// stored in label styles and keep their values.
//
// Filing: the VdRsLabelGenerator part; version (UInt32, 1); type (UInt8); section (soft
// pointer); station data name (String); dimension type (UInt8); dimension value (Double);
// minor count (Int32) and each minor's whole record. Versions below 1 read nothing more; a
// version above 1 is refused with eMakeMeProxy. A refused read (a minor that fails included)
// leaves the generator as it was.

#include "VdSecObjectsExport.h"

#include "VdRsLabel.h"
#include "VdRsLabelGenerator.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeLineSeg2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

#include <unordered_map>

class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbCrossSection;
class VdDbLabelStyle;
class VdDbSampleLine;
class VdDbSectionView;
class VdRsCrossSectionPoint;
class VdRsLabelEntity;
class VdRsProfileLabel;
class VdStValue;

class VD_SECOBJECTS_API VdRsCrossSectionGenerator : public VdRsLabelGenerator
{
    // The label set links the minor generators it holds to the major one before them.
    friend class VdDbCrossSectionLabelSet;
    // Tests reach the label context, the offset lists and the stored overrides.
    friend struct VdRsCrossSectionGeneratorTestAccess;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // What the generator labels (filed in 8 bits; the order of sorting; any other value
    // labels nothing).
    enum GeneratorType : int
    {
        kOffsetMajor = 0,
        // Drawn only from the minor list of a major-offsets generator.
        kOffsetMinor = 1,
        kBreakPoints = 2,
        kSegments = 3
    };

    // Where a dimension anchor ("... - размер") of a label lies (filed in 8 bits).
    enum DimensionType : int
    {
        // Raised by the dimension value in drawing units after it is placed in the view.
        kDimensionAbove = 0,
        // At the dimension value as elevation.
        kDimensionElevation = 1,
        // Lowered by the dimension value in drawing units after it is placed.
        kDimensionBelow = 2
    };

    // The selection marker of every generated label.
    static constexpr Adesk::GsMarker kLabelMarker = -2147483647 - 1;

    // The label being drawn; object pointers are valid only while generateLabels runs.
    struct LayoutData
    {
        const VdDbCrossSection* section = nullptr;
        const VdDbSectionView* view = nullptr;
        const VdDbSampleLine* sampleLine = nullptr;
        const VdRsCrossSectionPoint* point = nullptr;
        double offset = 0.0;
        double elevation = 0.0;
        // In offset-elevation coordinates.
        AcGeLineSeg2d segment;
        double bottomElevation = 0.0;
        double topElevation = 0.0;
        const VdRsCrossSectionGenerator* generator = nullptr;
    };
    static LayoutData layout_data;

    // Break points; dimension above by 0; no section; empty station data name; no minors.
    explicit VdRsCrossSectionGenerator(AcDbObject* owner = nullptr);
    // A generator without owner, then assigned.
    VdRsCrossSectionGenerator(const VdRsCrossSectionGenerator& source);
    // The base part, type, section, station data name, dimension type and value; the minors
    // are replaced by copies appended through minorAppend. The owner, the major link and the
    // override labels stay.
    VdRsCrossSectionGenerator& operator=(const VdRsCrossSectionGenerator& source);
    ~VdRsCrossSectionGenerator() override;

    // Also hands the owner to every minor generator.
    void setOwnerDbObject(AcDbObject* owner) override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type);
    DimensionType dimensionType() const;
    void setDimensionType(DimensionType type);
    double dimensionValue() const;
    void setDimensionValue(double value);
    CString stationDataName() const;
    void setStationDataName(const CString& name);
    // The stored id when it is null or opens as a cross section, else the null id.
    AcDbObjectId section() const;
    void setSection(const AcDbObjectId& id);

    int minorCount() const;
    VdRsCrossSectionGenerator* minorAt(int index) const;
    // Takes the minor over: this generator's owner and this generator as its major.
    void minorAppend(VdRsCrossSectionGenerator* minor);
    void minorRemoveAt(int index);
    // For a minor generator: its major generator (not owned); null otherwise.
    VdRsCrossSectionGenerator* majorGenerator() const;

    // Copies the label part of the profile label under the key.
    void setOverrideLabel(unsigned long key, const VdRsProfileLabel& label);
    // Empties the override labels.
    void removeAll();
    // Write check only.
    void cleanUp();

    // "Главные смещения", five blanks and "Вспомогательные смещения", "Точки перелома сечения",
    // "Прямые"; empty for another type.
    CString generatorName() const;

    void connectToLabelStyle(VdDbLabelStyle* style) const;
    static void connectToLabelStyleOffset(VdDbLabelStyle* style);
    static void connectToLabelStylePoint(VdDbLabelStyle* style);
    static void connectToLabelStyleTangent(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // Draws this generator's labels of the section in the view.
    void generateLabels(AcGiWorldDraw* worldDraw, const VdDbCrossSection* section, const VdDbSampleLine* line,
                        const VdDbSectionView* view) const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void deleteMinors();

    // The multiples of step in [left, right] (0 included when left is not positive), plus an
    // end that coincides with the next multiple within tolerance, from left to right.
    static void majorOffsets(double left, double right, double step, AcGeDoubleArray& majors);
    // The minor offsets between neighbours of the extended major list, running outward from
    // the centre line, appended.
    static void minorOffsets(const AcGeDoubleArray& extendedMajors, double step, AcGeDoubleArray& minors);

    void generateOffsetLabels(AcGiWorldDraw* worldDraw) const;
    void generatePointLabels(AcGiWorldDraw* worldDraw) const;
    void generateSegmentLabels(AcGiWorldDraw* worldDraw) const;
    // Labels each offset where the section has an elevation and the view shows it.
    static void drawOffsetLabels(AcGiWorldDraw* worldDraw, VdDbLabelStyle* style, const AcGeDoubleArray& offsets);
    static void drawOneLabel(AcGiWorldDraw* worldDraw, VdDbLabelStyle* style);

    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    std::unordered_map<Adesk::UInt32, VdRsLabel> m_overrideLabels;
    GeneratorType m_generatorType = kBreakPoints;
    DimensionType m_dimensionType = kDimensionAbove;
    double m_dimensionValue = 0.0;
    VdRsCrossSectionGenerator* m_majorGenerator = nullptr; // not owned
    AcArray<VdRsCrossSectionGenerator*> m_minors;
    AcDbObjectId m_sectionId;
    CString m_stationDataName;
};
