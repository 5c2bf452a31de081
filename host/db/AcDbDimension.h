#pragma once
// The base of the dimensions: the text (override, position, rotation), the plane (normal,
// elevation), the dimension style and the dimension variables a dimension is drawn with.
//
// A dimension keeps its own copy of the variables: setDimensionStyle (and
// setDatabaseDefaults, which takes the database's current style DIMSTYLE) copies them from the
// style record, and the setDim* functions override them one by one. The defaults are those of
// a metric style (AcDbDimStyleTableRecord's).
//
// Text: an empty override shows the measurement, "<>" in it stands for the measurement, a
// single blank shows no text. The measurement is written with DIMDEC decimals (angles in
// degrees with DIMADEC decimals), in the C locale. Sizes are multiplied by DIMSCALE (0 = 1).
//
// Drawing: dimension lines and arcs, extension lines, arrows as filled triangles (DIMASZ long,
// a third as wide), the text (DIMTXT high) at its position (the middle of the text); colours
// DIMCLRD (dimension lines, arrows), DIMCLRE (extension lines), DIMCLRT (text), each only
// when not ByBlock; DIMSE1/DIMSE2 suppress the extension lines, DIMSD1/DIMSD2 the halves of
// the dimension line with their arrows. Dimensions are drawn directly: no anonymous block is
// made, so DXF output leaves the block name (group 2) empty.
//
// Filing (after the entity part): version (UInt32, 1), style (hard pointer), text position,
// whether it was set (Boolean), text rotation, horizontal rotation, normal, elevation, the
// override text, the dynamic flag, then the variables: DIMASZ, DIMTXT, DIMEXE, DIMEXO,
// DIMGAP, DIMSCALE (doubles), DIMDEC, DIMADEC (Int16), DIMSE1, DIMSE2, DIMSD1, DIMSD2
// (Booleans), DIMCLRD, DIMCLRE, DIMCLRT (colours). DXF: the DIMENSION groups of the DXF
// reference.

#include "db/AcCmColor.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <string>
#include <vector>

class AcDbDimStyleTableRecord;

class AcDbDimension : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDimension);
    ~AcDbDimension() override;

    // The text position (the middle of the text). Until it is set the dimension places the
    // text itself; useDefaultTextPosition goes back to that.
    AcGePoint3d textPosition() const;
    Acad::ErrorStatus setTextPosition(const AcGePoint3d& position);
    bool isUsingDefaultTextPosition() const;
    Acad::ErrorStatus useDefaultTextPosition();
    // Radians; 0 = along the dimension line.
    double textRotation() const;
    Acad::ErrorStatus setTextRotation(double rotation);
    double horizontalRotation() const;
    Acad::ErrorStatus setHorizontalRotation(double rotation);

    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal); // eInvalidInput for zero
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);

    // The override (a copy; free it with acutDelString); null sets it empty.
    ACHAR* dimensionText() const;
    Acad::ErrorStatus setDimensionText(const ACHAR* text);

    bool isDynamicDimension() const;
    Acad::ErrorStatus setDynamicDimension(bool dynamic);

    // The style record's id; setting it copies the record's variables (a null id keeps the
    // variables). eWrongObjectType when the id is not a dimension style.
    AcDbObjectId dimensionStyle() const;
    Acad::ErrorStatus setDimensionStyle(AcDbObjectId styleId);

    // The measured value: a length, or an angle in radians.
    Acad::ErrorStatus measurement(double& value) const;
    // The text as it is shown (override and measurement combined); empty when suppressed.
    std::wstring formattedText() const;

    // Dimension variables.
    double dimasz() const;
    Acad::ErrorStatus setDimasz(double value);
    double dimtxt() const;
    Acad::ErrorStatus setDimtxt(double value);
    double dimexe() const;
    Acad::ErrorStatus setDimexe(double value);
    double dimexo() const;
    Acad::ErrorStatus setDimexo(double value);
    double dimgap() const;
    Acad::ErrorStatus setDimgap(double value);
    double dimscale() const;
    Acad::ErrorStatus setDimscale(double value);
    int dimdec() const;
    Acad::ErrorStatus setDimdec(int value);
    int dimadec() const;
    Acad::ErrorStatus setDimadec(int value);
    bool dimse1() const;
    Acad::ErrorStatus setDimse1(bool value);
    bool dimse2() const;
    Acad::ErrorStatus setDimse2(bool value);
    bool dimsd1() const;
    Acad::ErrorStatus setDimsd1(bool value);
    bool dimsd2() const;
    Acad::ErrorStatus setDimsd2(bool value);
    AcCmColor dimclrd() const;
    Acad::ErrorStatus setDimclrd(const AcCmColor& color);
    AcCmColor dimclre() const;
    Acad::ErrorStatus setDimclre(const AcCmColor& color);
    AcCmColor dimclrt() const;
    Acad::ErrorStatus setDimclrt(const AcCmColor& color);

    void getEcs(AcGeMatrix3d& retVal) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // What a dimension draws, in world coordinates.
    struct Graphics
    {
        struct Line
        {
            AcGePoint3d from;
            AcGePoint3d to;
            bool extension = false; // an extension line (else part of the dimension line)
        };
        struct Arc
        {
            AcGePoint3d center;
            double radius = 0.0;
            AcGeVector3d startVector; // unit
            double sweep = 0.0;       // counter-clockwise about the normal
        };
        struct Arrow
        {
            AcGePoint3d tip;
            AcGeVector3d direction; // unit, the way the arrow points
        };
        std::vector<Line> lines;
        std::vector<Arc> arcs;
        std::vector<Arrow> arrows;
        AcGePoint3d textPosition;   // the middle of the text
        AcGeVector3d textDirection; // unit
        std::wstring text;          // empty: none
        double textHeight = 0.0;
    };
    // Computes them; false when the dimension's points do not define one (coincident points).
    bool getGraphics(Graphics& graphics) const;

protected:
    AcDbDimension();

    // The class's part: its measurement and its lines, arcs, arrows and default text place.
    // text and textHeight are filled in by the base.
    virtual Acad::ErrorStatus subMeasurement(double& value) const = 0;
    virtual bool subGraphics(Graphics& graphics) const = 0;
    // Whether the measurement is an angle.
    virtual bool measuresAngle() const { return false; }
    // The prefix of the shown measurement ("R" for radii).
    virtual const ACHAR* measurementPrefix() const { return ACRX_T(""); }
    // The DXF dimension type (group 70, without the flags) and the definition point (group 10).
    virtual int dxfDimensionType() const = 0;
    virtual AcGePoint3d dxfDefinitionPoint() const = 0;
    // The definition point read back (classes whose point is a real datum take it).
    virtual void setDxfDefinitionPoint(const AcGePoint3d&) {}

    // The graphics of a linear dimension measuring x1..x2 along dir (unit, in the plane) with
    // its dimension line through linePoint; false for coincident projections.
    bool linearGraphics(const AcGePoint3d& x1, const AcGePoint3d& x2, const AcGePoint3d& linePoint,
                        const AcGeVector3d& dir, Graphics& graphics) const;

    // The foot of x2 on the dimension line through linePoint along dir (unit): the definition
    // point a linear dimension files in DXF. A line point that already is that foot, to rounding,
    // is kept as it is, so that what is read back writes again the same.
    static AcGePoint3d dimensionLineFoot(const AcGePoint3d& linePoint, const AcGePoint3d& x2,
                                         const AcGeVector3d& dir);

    // Sizes with DIMSCALE applied.
    double scaled(double size) const;
    // A unit direction in the plane perpendicular to dir (normal x dir).
    AcGeVector3d inPlanePerp(const AcGeVector3d& dir) const;
    // dir turned to read from left to right (and from the bottom up).
    AcGeVector3d readable(const AcGeVector3d& dir) const;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    void subSetDatabaseDefaults(AcDbDatabase* db) override;
    void subList() const override;
    // Moves the text position and the normal (the classes move their points).
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    void copyVariables(const AcDbDimStyleTableRecord& style);

    AcDbObjectId m_styleId;
    AcGePoint3d m_textPosition;
    bool m_userTextPosition = false;
    double m_textRotation = 0.0;
    double m_horizontalRotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    std::wstring m_text;
    bool m_dynamic = false;
    double m_dimasz = 2.5;
    double m_dimtxt = 2.5;
    double m_dimexe = 1.25;
    double m_dimexo = 0.625;
    double m_dimgap = 0.625;
    double m_dimscale = 1.0;
    int m_dimdec = 2;
    int m_dimadec = 0;
    bool m_dimse1 = false;
    bool m_dimse2 = false;
    bool m_dimsd1 = false;
    bool m_dimsd2 = false;
    AcCmColor m_dimclrd;
    AcCmColor m_dimclre;
    AcCmColor m_dimclrt;
};
