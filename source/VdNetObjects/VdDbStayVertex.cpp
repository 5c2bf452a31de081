// The stay symbol's fields shared by the fixed and the sliding stay: copy, filing and plan symbol.
#include "VdDbStayVertex.h"

#include "db/AcDbDwgFiler.h"

VdDbStayVertex::VdDbStayVertex(VdDbNet* ownerNet) : VdDbCornerVertex(ownerNet) {}

VdDbStayVertex::~VdDbStayVertex() = default;

int VdDbStayVertex::copyFrom(VdDbVertex* other)
{
    const int result = VdDbCornerVertex::copyFrom(other);
    // Only a stay of this one's own kind gives its symbol: a sliding stay does not pass its
    // symbol to a fixed one.
    if (const auto* source = sourceOfKind<VdDbStayVertex>(other, typeVertex()))
        m_stay = source->m_stay;
    return result;
}

int VdDbStayVertex::isBreakEntity() const
{
    return m_stay.type == kStayCircle ? 1 : 0;
}

void VdDbStayVertex::setTypeDrawing(short type)
{
    assertNetWrite();
    m_stay.type = type;
}

void VdDbStayVertex::setDrawDiam(double diameter)
{
    assertNetWrite();
    m_stay.diameter = diameter;
}

void VdDbStayVertex::setStaySize(double StayFields::*field, double value)
{
    assertNetWrite();
    m_stay.*field = value;
}

int VdDbStayVertex::draw2d(AcGiWorldDraw* draw) const
{
    return drawStay2d(draw, m_stay);
}

int VdDbStayVertex::drawCircle(AcGiWorldDraw* draw) const
{
    return drawStayCircle(draw, m_stay.diameter);
}

Acad::ErrorStatus VdDbStayVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeVertexRecord(filer);
    return writeStayFields(filer, m_stay);
}

Acad::ErrorStatus VdDbStayVertex::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readVertexRecord(filer);
    if (es != Acad::eOk)
        return es;
    return readStayFields(filer, m_stay, m_nVersion);
}

Acad::ErrorStatus VdDbStayVertex::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbStayVertex::readRecord);
}
