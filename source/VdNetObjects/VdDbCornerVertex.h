#pragma once
// A turning vertex of a utility line: a point of the route itself, not a structure lines can
// join. It keeps the vertex record only (its version 1 lives in memory) and draws what a plain
// vertex draws. The fixed and the sliding stay refine it with a support symbol across the
// line; the symbol's drawing lives here, shared by both.

#include "VdDbVertex.h"

class VD_NETOBJECTS_API VdDbCornerVertex : public VdDbVertex
{
public:
    explicit VdDbCornerVertex(VdDbNet* ownerNet);
    VdDbCornerVertex(const VdDbCornerVertex& source) = default;
    VdDbCornerVertex& operator=(const VdDbCornerVertex& source) = default;
    ~VdDbCornerVertex() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;

    short versionVdDbCornerVertex() const { return m_nVersionCorner; }

protected:
    // The drawing types of a stay symbol.
    enum StayDrawing : short
    {
        kStayFull = 0,  // a bar across the line with a cross at each end
        kStayCross = 1, // one cross at the vertex
        kStayNone = 2,  // no symbol
        kStayCircle = 3 // a circle that breaks the line
    };

    // What a stay symbol is drawn with: the drawing type, the half-length of the bar, the arm
    // length of the end crosses and of the single cross, and the circle's diameter (paper
    // units). Filed after the vertex record as Int16 version 2, Double diameter, Int16 type,
    // Double length, Double across, Double size; version 1 lacked the diameter.
    struct StayFields
    {
        short type = kStayFull;
        double length = 6.0;
        double across = 2.0;
        double size = 4.0;
        double diameter = 2.0;
    };
    static constexpr short kStayVersion = 2;
    static Acad::ErrorStatus writeStayFields(AcDbDwgFiler* filer, const StayFields& fields);
    // Reads the version (always present) and the fields of that version into the arguments;
    // a version above 2 answers eMakeMeProxy (301).
    static Acad::ErrorStatus readStayFields(AcDbDwgFiler* filer, StayFields& fields, short& version);
    // The plan symbol of a stay: inscription and node scheme as a plain vertex draws them,
    // then the symbol of the fields' drawing type.
    int drawStay2d(AcGiWorldDraw* draw, const StayFields& fields) const;

    // The unit direction of a stay's bar: across the first or the last segment at the ends of
    // the line, along the corner's bisector at an inner vertex (across a straight line); the Y
    // axis on a line of one vertex.
    AcGeVector2d stayDirection() const;
    // The stay symbol of the drawing type (kStayFull or kStayCross; others draw nothing):
    // half-length of the bar, arm length of the end crosses and of the single cross, in paper
    // units. Two-vertex polylines in the net's colour on the traits' layer, with the
    // structure line width (0 while dragging).
    void drawStay(AcGiWorldDraw* draw, short type, double length, double across, double size) const;
    // The circle of drawing type 3: a closed polyline of two half circles of the drawn
    // diameter (paper units) with the structure line width; a plain circle while dragging.
    int drawStayCircle(AcGiWorldDraw* draw, double diameter) const;

private:
    short m_nVersionCorner = 1;
};
