// A fixed stay (a fixed support of the pipe): fields, copy, filing and plan symbol.
#include "VdDbFixedStay.h"

#include "db/AcDbDwgFiler.h"

VdDbFixedStay::VdDbFixedStay(VdDbNet* ownerNet) : VdDbCornerVertex(ownerNet) {}

VdDbFixedStay::~VdDbFixedStay() = default;

int VdDbFixedStay::copyFrom(VdDbVertex* other)
{
    const int result = VdDbCornerVertex::copyFrom(other);
    if (other == nullptr || other == this || other->isKindOf(kFixedStay) == 0)
        return result;
    if (const auto* source = dynamic_cast<const VdDbFixedStay*>(other))
        m_stay = source->m_stay;
    return result;
}

VdDbVertex::TypeVertex VdDbFixedStay::typeVertex() const
{
    return kFixedStay;
}

int VdDbFixedStay::isKindOf(TypeVertex kind) const
{
    return kind == kFixedStay || VdDbCornerVertex::isKindOf(kind) != 0 ? 1 : 0;
}

int VdDbFixedStay::isBreakEntity() const
{
    return m_stay.type == kStayCircle ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbFixedStay::typeVertexNumber() const
{
    return kNumberFixedStay;
}

void VdDbFixedStay::setTypeDrawing(short type)
{
    assertNetWrite();
    m_stay.type = type;
}

void VdDbFixedStay::setFStayLength(double length)
{
    assertNetWrite();
    m_stay.length = length;
}

void VdDbFixedStay::setFStayAccros(double across)
{
    assertNetWrite();
    m_stay.across = across;
}

void VdDbFixedStay::setFStaySize(double size)
{
    assertNetWrite();
    m_stay.size = size;
}

void VdDbFixedStay::setDrawDiam(double diameter)
{
    assertNetWrite();
    m_stay.diameter = diameter;
}

int VdDbFixedStay::draw2d(AcGiWorldDraw* draw) const
{
    return drawStay2d(draw, m_stay);
}

int VdDbFixedStay::drawCircle(AcGiWorldDraw* draw) const
{
    return drawStayCircle(draw, m_stay.diameter);
}

Acad::ErrorStatus VdDbFixedStay::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeVertexRecord(filer);
    return writeStayFields(filer, m_stay);
}

Acad::ErrorStatus VdDbFixedStay::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readVertexRecord(filer);
    if (es != Acad::eOk)
        return es;
    return readStayFields(filer, m_stay, m_nVersion);
}

Acad::ErrorStatus VdDbFixedStay::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbFixedStay::readRecord);
}
