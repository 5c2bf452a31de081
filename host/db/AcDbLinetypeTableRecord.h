#pragma once
// A linetype: its description and dash pattern. A dash has a length (positive a dash,
// negative a gap, 0 a dot) and may carry a text or a shape drawn at it, with a style (a text
// style record), offset, scale and rotation. No dash: a continuous line.

#include "db/AcDbSymbolTableRecord.h"
#include "ge/AcGeVector2d.h"

#include <vector>

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);
    AcDbLinetypeTableRecord();
    ~AcDbLinetypeTableRecord() override;

    // The description ("comments"): a copy (free it with acutDelString) / the own text.
    Acad::ErrorStatus comments(ACHAR*& text) const;
    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    // The same text under its other name.
    Acad::ErrorStatus asciiDescription(ACHAR*& text) const { return comments(text); }
    Acad::ErrorStatus setAsciiDescription(const ACHAR* text) { return setComments(text); }

    // The length of one repetition of the pattern (the sum of the absolute dash lengths when
    // the dashes are set one by one; the loader sets it so).
    double patternLength() const;
    Acad::ErrorStatus setPatternLength(double length);
    bool isScaledToFit() const;
    void setIsScaledToFit(bool scaledToFit);

    // Dashes: setNumDashes keeps the first dashes and adds plain zero-length ones. The *At
    // getters answer 0 / null for an index out of range; the setters eInvalidIndex.
    int numDashes() const;
    Acad::ErrorStatus setNumDashes(int count);
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double length);
    AcDbObjectId shapeStyleAt(int index) const;
    Acad::ErrorStatus setShapeStyleAt(int index, AcDbObjectId styleId);
    int shapeNumberAt(int index) const;
    Acad::ErrorStatus setShapeNumberAt(int index, int shapeNumber);
    AcGeVector2d shapeOffsetAt(int index) const;
    Acad::ErrorStatus setShapeOffsetAt(int index, const AcGeVector2d& offset);
    double shapeScaleAt(int index) const;
    Acad::ErrorStatus setShapeScaleAt(int index, double scale);
    double shapeRotationAt(int index) const;
    Acad::ErrorStatus setShapeRotationAt(int index, double radians);
    // Rotation taken against the UCS (true) or along the line (false).
    bool shapeIsUcsOrientedAt(int index) const;
    Acad::ErrorStatus setShapeIsUcsOrientedAt(int index, bool ucsOriented);
    // The text of a text dash: a copy (free it with acutDelString), null for another dash.
    Acad::ErrorStatus textAt(int index, ACHAR*& text) const;
    const ACHAR* textAt(int index) const;
    Acad::ErrorStatus setTextAt(int index, const ACHAR* text);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    struct Dash
    {
        double length = 0.0;
        AcDbObjectId style;
        int shapeNumber = 0;
        AcGeVector2d offset;
        double scale = 1.0;
        double rotation = 0.0;
        bool ucsOriented = false;
        bool hasText = false;
        std::wstring text;
    };
    const Dash* dashAt(int index) const;
    Dash* writableDashAt(int index);

    std::wstring m_comments;
    std::vector<Dash> m_dashes;
    double m_patternLength = 0.0;
    bool m_scaledToFit = false;
};
