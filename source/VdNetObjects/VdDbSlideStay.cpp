// A sliding stay (a support along which the pipe slides): fields, copy, filing and plan symbol.
#include "VdDbSlideStay.h"

#include "db/AcDbDwgFiler.h"

VdDbSlideStay::VdDbSlideStay(VdDbNet* ownerNet) : VdDbCornerVertex(ownerNet) {}

VdDbSlideStay::~VdDbSlideStay() = default;

int VdDbSlideStay::copyFrom(VdDbVertex* other)
{
    const int result = VdDbCornerVertex::copyFrom(other);
    if (other == nullptr || other == this || other->isKindOf(kSlideStay) == 0)
        return result;
    if (const auto* source = dynamic_cast<const VdDbSlideStay*>(other))
        m_stay = source->m_stay;
    return result;
}

VdDbVertex::TypeVertex VdDbSlideStay::typeVertex() const
{
    return kSlideStay;
}

int VdDbSlideStay::isKindOf(TypeVertex kind) const
{
    return kind == kSlideStay || VdDbCornerVertex::isKindOf(kind) != 0 ? 1 : 0;
}

int VdDbSlideStay::isBreakEntity() const
{
    return m_stay.type == kStayCircle ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbSlideStay::typeVertexNumber() const
{
    return kNumberSlideStay;
}

void VdDbSlideStay::setTypeDrawing(short type)
{
    assertNetWrite();
    m_stay.type = type;
}

void VdDbSlideStay::setSStayLength(double length)
{
    assertNetWrite();
    m_stay.length = length;
}

void VdDbSlideStay::setSStayAccros(double across)
{
    assertNetWrite();
    m_stay.across = across;
}

void VdDbSlideStay::setSStaySize(double size)
{
    assertNetWrite();
    m_stay.size = size;
}

void VdDbSlideStay::setDrawDiam(double diameter)
{
    assertNetWrite();
    m_stay.diameter = diameter;
}

int VdDbSlideStay::draw2d(AcGiWorldDraw* draw) const
{
    return drawStay2d(draw, m_stay);
}

int VdDbSlideStay::drawCircle(AcGiWorldDraw* draw) const
{
    return drawStayCircle(draw, m_stay.diameter);
}

Acad::ErrorStatus VdDbSlideStay::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeVertexRecord(filer);
    return writeStayFields(filer, m_stay);
}

Acad::ErrorStatus VdDbSlideStay::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readVertexRecord(filer);
    if (es != Acad::eOk)
        return es;
    return readStayFields(filer, m_stay, m_nVersion);
}

Acad::ErrorStatus VdDbSlideStay::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbSlideStay::readRecord);
}
