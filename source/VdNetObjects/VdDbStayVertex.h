#pragma once
// What the fixed and the sliding stay share: a turning vertex with a support symbol across the
// line. The symbol's fields (drawing type, stay length, width across, stay size and the drawn
// diameter, all paper units) are kept, copied, filed and drawn here; the two stays differ only
// in their kind, their number kind and the names of their accessors. Drawing type 3 (the
// circle) breaks the line like a well.
//
// Filing: the vertex record, then Int16 version 2 (always present), Double drawn diameter,
// Int16 drawing type, Double stay length, Double width across, Double stay size. Version 1
// lacked the drawn diameter. A version above 2 answers eMakeMeProxy (301) and changes nothing.
//
// The stays derived from this class add no fields of their own, so a record read into a copy
// of this part and taken whole leaves nothing of theirs behind.

#include "VdDbCornerVertex.h"

class VD_NETOBJECTS_API VdDbStayVertex : public VdDbCornerVertex
{
public:
    explicit VdDbStayVertex(VdDbNet* ownerNet);
    VdDbStayVertex(const VdDbStayVertex& source) = default;
    VdDbStayVertex& operator=(const VdDbStayVertex& source) = default;
    ~VdDbStayVertex() override;

    // The vertex's copy; from a stay of the same kind also the drawing type and the four sizes.
    int copyFrom(VdDbVertex* other) override;
    int draw2d(AcGiWorldDraw* draw) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // 1 for drawing type 3 (the circle).
    int isBreakEntity() const override;

    // The circle of drawing type 3.
    int drawCircle(AcGiWorldDraw* draw) const;

    short getTypeDrawing() const { return m_stay.type; }
    void setTypeDrawing(short type);
    double drawDiam() const { return m_stay.diameter; }
    void setDrawDiam(double diameter);

protected:
    const StayFields& stayFields() const { return m_stay; }
    // Sets one size of the symbol (length, across or size) on a net open for write.
    void setStaySize(double StayFields::*field, double value);
    // The version of the stay's part as last read (2 when made or written).
    short stayVersion() const { return m_nVersion; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    short m_nVersion = kStayVersion;
    StayFields m_stay;
};
