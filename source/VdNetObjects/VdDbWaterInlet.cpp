// A water inlet: a rectangle, or a rectangle with a grate of bars every 0.5 drawing units,
// shifted across its axis by offset percent of half its cross size.
#include "VdDbWaterInlet.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr short kInletVersion = 1;
// Grate bars stand every half drawing unit.
constexpr double kBarSpacing = 0.5;
// A body so large that its grate would need more bars than this draws no grate.
constexpr double kMaxBars = 100000.0;
} // namespace

VdDbWaterInlet::VdDbWaterInlet(VdDbNet* ownerNet) : VdDbShaft(ownerNet)
{
}

VdDbWaterInlet::~VdDbWaterInlet() = default;

VdDbVertex::TypeVertex VdDbWaterInlet::typeVertex() const
{
    return kWaterInlet;
}

int VdDbWaterInlet::isKindOf(TypeVertex kind) const
{
    return kind == kWaterInlet || VdDbShaft::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbWaterInlet::typeVertexNumber() const
{
    return kNumberWaterInlet;
}

int VdDbWaterInlet::isNeedExtGripPoint() const
{
    return 1;
}

void VdDbWaterInlet::setType(int type)
{
    assertNetWrite();
    m_nType = type;
}

void VdDbWaterInlet::setOffset(short offset)
{
    assertNetWrite();
    m_nOffset = static_cast<short>(std::clamp<int>(offset, -100, 100));
}

double VdDbWaterInlet::shift() const
{
    return m_nOffset * m_dDrawChamberB / 200.0;
}

int VdDbWaterInlet::worldDraw(AcGiWorldDraw*)
{
    // Its net draws it through draw2d and draw3d.
    return 1;
}

namespace
{
// The grate's bars in local coordinates (x1, y1, x2, y2) for a body a x b shifted by s: across
// the width where the body is longer across the axis, else across the height.
template <class Draw> void forEachBar(double a, double b, double s, Draw draw)
{
    if (a < b)
    {
        const double count = std::trunc(2.0 * b);
        if (count > kMaxBars)
            return;
        for (int i = 1; i <= static_cast<int>(count) - 1; ++i)
        {
            const double y = -b / 2.0 + kBarSpacing * i + s;
            draw(-a / 2.0, y, a / 2.0, y);
        }
    }
    else
    {
        const double count = std::trunc(2.0 * a);
        if (count > kMaxBars)
            return;
        for (int i = 1; i <= static_cast<int>(count); ++i)
        {
            const double x = -a / 2.0 + kBarSpacing * i;
            draw(x, -b / 2.0 + s, x, b / 2.0 + s);
        }
    }
}
} // namespace

int VdDbWaterInlet::draw2d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const AcGePoint3d centre = rectangleCentre();
    const short color = static_cast<short>(ownerNet()->colorIndex());
    const double s = shift();
    drawRectangle2d(draw, centre, s, color);
    if (m_nType != 0)
        forEachBar(m_dDrawChamberA, m_dDrawChamberB, s, [&](double x1, double y1, double x2, double y2) {
            drawLocalLine(draw, centre, x1, y1, x2, y2, 0.0, color);
        });
    if (ownerNet()->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbWaterInlet::draw3d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const double bottom = zBottom();
    const double top = zTop();
    const AcGePoint3d centre = bodyCentre(false);
    const double s = shift();
    drawBox3d(draw, centre, s, bottom, top);
    if (m_nType != 0)
    {
        const short color = static_cast<short>(ownerNet()->colorIndex());
        forEachBar(m_dDrawChamberA, m_dDrawChamberB, s, [&](double x1, double y1, double x2, double y2) {
            drawLocalLine(draw, centre, x1, y1, x2, y2, top, color);
        });
    }
    if (ownerNet()->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbWaterInlet::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                                  AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    return rectangleGripPoints(shift(), points, gripTypes, directions, kinds, ids);
}

int VdDbWaterInlet::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return moveRectangleGrip(shift(), indices, offset);
}

Acad::ErrorStatus VdDbWaterInlet::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeShaftRecord(filer);
    filer->writeInt16(kInletVersion);
    filer->writeInt16(m_nOffset);
    filer->writeInt32(m_nType);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbWaterInlet::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readShaftRecord(filer);
    if (es != Acad::eOk)
        return es;
    // This kind's version is stored whatever the net's version.
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read = vdnt::readVersion(filer, kInletVersion, version); read != Acad::eOk)
        return read;
    m_nVersionInlet = version;
    if (version == 1)
    {
        Adesk::Int16 offset = 0;
        Adesk::Int32 type = 1;
        filer->readInt16(&offset);
        filer->readInt32(&type);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        // The setter's range holds for stored values too.
        if (offset < -100 || offset > 100)
            return Acad::eInvalidInput;
        m_nOffset = offset;
        m_nType = type;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbWaterInlet::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbWaterInlet::readRecord);
}
