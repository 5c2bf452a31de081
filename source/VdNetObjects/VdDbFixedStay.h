#pragma once
// A fixed stay (a fixed support of the pipe) at a vertex of a utility line: a turning
// vertex drawn in plan with a symbol across the line: drawing type 0 a bar of twice the stay
// length along the corner's bisector (across a straight line) with a cross at each end, 1 one
// cross at the vertex, 2 nothing, 3 a circle of the drawn diameter, which breaks the line like
// a well. Sizes are paper units. In 3-D it shows the vertex inscription only.
//
// Filing: the vertex record, then Int16 version 2 (always present), Double drawn diameter,
// Int16 drawing type, Double stay length, Double width across, Double stay size. Version 1
// lacked the drawn diameter. A version above 2 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbCornerVertex.h"

class VD_NETOBJECTS_API VdDbFixedStay : public VdDbCornerVertex
{
public:
    explicit VdDbFixedStay(VdDbNet* ownerNet);
    VdDbFixedStay(const VdDbFixedStay& source) = default;
    VdDbFixedStay& operator=(const VdDbFixedStay& source) = default;
    ~VdDbFixedStay() override;

    // The vertex's copy; from a fixed stay also the drawing type and the four sizes.
    int copyFrom(VdDbVertex* other) override;
    int draw2d(AcGiWorldDraw* draw) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    // 1 for drawing type 3 (the circle).
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;

    // The circle of drawing type 3.
    int drawCircle(AcGiWorldDraw* draw) const;

    short getTypeDrawing() const { return m_stay.type; }
    void setTypeDrawing(short type);
    double getFStayLength() const { return m_stay.length; }
    void setFStayLength(double length);
    double getFStayAccros() const { return m_stay.across; }
    void setFStayAccros(double across);
    double getFStaySize() const { return m_stay.size; }
    void setFStaySize(double size);
    double drawDiam() const { return m_stay.diameter; }
    void setDrawDiam(double diameter);
    short versionVdDbFixedStay() const { return m_nVersion; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    short m_nVersion = kStayVersion;
    StayFields m_stay;
};
