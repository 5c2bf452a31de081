#pragma once
// The label generator of the coded elements of a cross section (points, links, shapes). A
// label style of one element kind gets its values, anchor points and reference direction from
// three callbacks that answer from one process-wide record, layout_data: the code style set
// fills that record for one element just before it draws one label, connects the label style,
// draws and disconnects. Label drawing is therefore not re-entrant.
//
// The generator is also a label-generator record that remembers which element kind a label
// rule serves and connects a label style for that kind. Reads and writes obey the owner.
//
// Value names and anchor numbers are stored in label styles and keep their values; the value
// names are matched exactly, letter case included.
//
// Filing: the VdRsLabelGenerator part; version (UInt32, 0); generator type (UInt8). A version
// above 0 is refused with 301; a refused read leaves the generator as it was.

#include "VdCorObjectsExport.h"

#include "VdRsLabelGenerator.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class COleVariant;
class VdDbLabelStyle;
class VdRsLabelEntity;
class VdStValue;

class VD_COROBJECTS_API VdRsCorridorGenerator : public VdRsLabelGenerator
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 0
    };

    // The element kind a generator labels (filed in 8 bits).
    enum GeneratorType : int
    {
        kGeneratorPoint = 0,
        kGeneratorLink = 1,
        kGeneratorShape = 2
    };

    // The element labelled last. Positions are in the frame the element is drawn in (x along
    // offsets, y along elevations, both scaled by the view); offsets and elevations are
    // section values (divided by the view's scales) measured from the origin.
    struct LayoutData
    {
        CString code;              // the current code of the element
        CString codes;             // all its codes, joined by ", "
        CString description;       // description of the current code
        double offset = 0.0;       // of a point or shape from the origin, without sign
        CString offsetSide;        // "Право" or "Лево"
        double relativeElevation = 0.0; // of a point or shape above the origin
        double originElevation = 0.0;   // of the design section's origin; -1e20 outside one
        AcGePoint2d startPoint;    // anchor of a point or shape; start of a link
        AcGePoint2d endPoint;      // the same anchor of a point or shape; end of a link
        AcGeVector2d direction = AcGeVector2d(1.0, 0.0); // reference direction, not normalised
        AcGePoint2d startOffsetElevation; // (offset, relative elevation) of a link's start
        AcGePoint2d endOffsetElevation;   // the same of its end
        int inSectionView = 0;     // 1 while the element is labelled inside a section view
        // The y of the lower and upper edge anchors, in the element's drawing frame.
        double bottomElevation = 0.0;
        double topElevation = 0.0;
        double area = 0.0;         // of a shape, square drawing units
        int onViewEdge = 0;        // 1 once an edge anchor of the current label was resolved
    };
    static LayoutData layout_data;

    // Points; no label style.
    explicit VdRsCorridorGenerator(AcDbObject* owner = nullptr);
    // The base part and the generator type.
    VdRsCorridorGenerator(const VdRsCorridorGenerator& source);
    VdRsCorridorGenerator& operator=(const VdRsCorridorGenerator& source);
    ~VdRsCorridorGenerator() override;

    GeneratorType generatorType() const;
    // The type and the label style of the base part.
    void setGeneratorType(GeneratorType type, const AcDbObjectId& labelStyleId);

    // Connects the style for the generator's element kind; another type does nothing.
    void connectToLabelStyle(VdDbLabelStyle* style) const;
    // Empties the feature data of the style's layout.
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);
    // Empty the style's feature data, install the three callbacks, then append the kind's
    // values (in their fixed order, each usable in the editor) and its anchors.
    static void connectToLabelStylePoint(VdDbLabelStyle* style);
    static void connectToLabelStyleLink(VdDbLabelStyle* style);
    static void connectToLabelStyleShape(VdDbLabelStyle* style);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // The answers from layout_data; each reports 1. An unknown value name, an edge anchor
    // outside a section view and an anchor number above 11 leave the out value as it was.
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    GeneratorType m_generatorType = kGeneratorPoint;
};
