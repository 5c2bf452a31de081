#pragma once
// A generator of the labels of a geological section's boreholes: one kind of label and the
// label style that draws it. Labels are made anew at every draw from the boreholes of the
// section's extended data: one per borehole, probe, water level or layer, each drawn through
// the view's geology transform. Nothing is kept per label.
//
// While a label draws, the values and anchor points of its group (borehole, probe, aquifer,
// element) sit in the module-wide layout data, which the label style's callbacks read; each
// label overwrites only its own group, and the data stays after the draw. Label drawing is
// therefore not re-entrant.
//
// Anchor numbers: 80 the borehole at the ground, 60 a probe, 70 a water level, 90 an element
// (its top, bottom or the middle of its left or right column). The ground at a borehole is
// the sample object's ground line there (the mouth without one), so probes, water levels and
// layers hang from the ground, not from the stored mouth.
//
// Filing: version (UInt32, 1), kind (UInt8), label style (hard pointer). Version 0 reads
// nothing more; a newer version answers 301; a refused read leaves the record as it was.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcDbDate;
class AcDbDwgFiler;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbBaseView;
class VdDbGeologySection;
class VdDbLabelStyle;
class VdRsLabelEntity;
class VdStValue;

class VD_GEOOBJECTS_API VdRsGeologySectionGenerator : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum GeneratorType : Adesk::UInt8
    {
        kGeneratorBorehole = 0,
        kGeneratorProbe = 1,
        kGeneratorAquifer = 2,
        kGeneratorElementLeft = 3,
        kGeneratorElementUpper = 4,
        kGeneratorElementBottom = 5,
        kGeneratorElementRight = 6
    };

    // The anchor numbers of the four groups.
    enum : unsigned long
    {
        kAnchorBorehole = 80,
        kAnchorProbe = 60,
        kAnchorAquifer = 70,
        kAnchorElement = 90,
        kAnchorElementLeader = 91
    };

    // The section whose label draws and the current values and anchors (drawing coordinates)
    // of each group.
    struct LayoutData
    {
        const VdDbGeologySection* section = nullptr;
        struct
        {
            AcGePoint2d anchor;
            CString name;
            double x = 0.0;
            double y = 0.0;
            double ground = 0.0;
            double depth = 0.0;
            CString startDate;
            CString endDate;
        } borehole;
        struct
        {
            AcGePoint2d anchor;
            double absolute = 0.0;
            double relative = 0.0;
            int number = 0;
        } probe;
        struct
        {
            AcGePoint2d anchor;
            double absolute = 0.0;
            double relative = 0.0;
            double depth = 0.0;
            CString date;
        } aquifer;
        struct
        {
            AcGePoint2d anchor;
            CString name;
            CString description;
            double power = 0.0;
            double bottomAbsolute = 0.0;
            double topAbsolute = 0.0;
            double bottomRelative = 0.0;
            double topRelative = 0.0;
        } element;
    };
    static LayoutData layout_data;

    // Kind 0, no label style.
    explicit VdRsGeologySectionGenerator(AcDbObject* owner = nullptr);
    // No owner, then assigned (the base assignment takes over the source's owner).
    VdRsGeologySectionGenerator(const VdRsGeologySectionGenerator& source);
    VdRsGeologySectionGenerator& operator=(const VdRsGeologySectionGenerator& source);
    ~VdRsGeologySectionGenerator() override;

    GeneratorType generatorType() const;
    void setGeneratorType(GeneratorType type, const AcDbObjectId& labelStyleId);
    AcDbObjectId labelStyle() const;
    void setLabelStyle(const AcDbObjectId& id);

    // Registers the values and anchors of the generator's kind (none for an unknown kind).
    void connectToLabelStyle(VdDbLabelStyle* style) const;
    static void connectToLabelStyleBorehole(VdDbLabelStyle* style);
    static void connectToLabelStyleProbe(VdDbLabelStyle* style);
    static void connectToLabelStyleAquifer(VdDbLabelStyle* style);
    static void connectToLabelStyleElement(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // Draws the labels of the generator's kind for every borehole of the section's extended
    // data. A label style that does not open or is hidden, or an extended data that does not
    // open, draws nothing; boreholes, elements or a section style that do not open are passed
    // over.
    void generateLabels(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view);

    // 1 with the value of the name; 0 (the value untouched) without a section or for a name
    // of no group.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // 0 without a section or when the point is left undefined (-1e20, -1e20); else 1.
    static int layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point, const VdRsLabelEntity* entity);
    // 1, the direction untouched.
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    // A borehole date as the user's short date (through the host's date format); empty for a
    // date outside years 1900.., months 1..12, days 1..31 or one without a local time.
    static CString dateText(const AcDbDate& date);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    GeneratorType m_generatorType = kGeneratorBorehole;
    AcDbObjectId m_labelStyleId;
};
