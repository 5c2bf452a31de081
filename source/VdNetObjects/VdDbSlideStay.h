#pragma once
// A sliding stay (a support along which the pipe slides) at a vertex of a utility line: a turning
// vertex drawn in plan with a symbol across the line: drawing type 0 a bar of twice the stay
// length along the corner's bisector (across a straight line) with a cross at each end, 1 one
// cross at the vertex, 2 nothing, 3 a circle of the drawn diameter, which breaks the line like
// a well. Sizes are paper units. In 3-D it shows the vertex inscription only.
//
// Filing: the vertex record, then Int16 version 2 (always present), Double drawn diameter,
// Int16 drawing type, Double stay length, Double width across, Double stay size. Version 1
// lacked the drawn diameter. A version above 2 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbStayVertex.h"

class VD_NETOBJECTS_API VdDbSlideStay : public VdDbStayVertex
{
public:
    explicit VdDbSlideStay(VdDbNet* ownerNet);
    VdDbSlideStay(const VdDbSlideStay& source) = default;
    VdDbSlideStay& operator=(const VdDbSlideStay& source) = default;
    ~VdDbSlideStay() override;

    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;

    double getSStayLength() const { return stayFields().length; }
    void setSStayLength(double length) { setStaySize(&StayFields::length, length); }
    double getSStayAccros() const { return stayFields().across; }
    void setSStayAccros(double across) { setStaySize(&StayFields::across, across); }
    double getSStaySize() const { return stayFields().size; }
    void setSStaySize(double size) { setStaySize(&StayFields::size, size); }
    short versionVdDbSlideStay() const { return stayVersion(); }
};
