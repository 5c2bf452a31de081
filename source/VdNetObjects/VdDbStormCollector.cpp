// A storm-water collector: rectangle, rectangle with a grate, or a well with a grid.
#include "VdDbStormCollector.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace
{
// The version written, and the highest one readRecord accepts. A new field needs a higher number
// and its own branch there.
constexpr short kCollectorVersion = 1;
// Types of 2 and up are circular bodies with a grid.
constexpr int kFirstCircularType = 2;
} // namespace

VdDbStormCollector::VdDbStormCollector(VdDbNet* ownerNet) : VdDbShaft(ownerNet)
{
    // The inscription starts at (3, 0, 0), clear of the wider body: the vertex's (2, 0, 0)
    // lengthened by 1 (no write check: the collector is not in its net yet).
    lengthenInscription(1.0);
}

VdDbStormCollector::~VdDbStormCollector() = default;

VdDbVertex::TypeVertex VdDbStormCollector::typeVertex() const
{
    return kStormCollector;
}

// Also answers for whatever kinds the well answers for, so code that looks for wells finds
// collectors too.
int VdDbStormCollector::isKindOf(TypeVertex kind) const
{
    return kind == kStormCollector || VdDbShaft::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbStormCollector::typeVertexNumber() const
{
    return kNumberStormCollector;
}

int VdDbStormCollector::isNeedExtGripPoint() const
{
    return 1;
}

// The value is not checked: 2 and up acts as circular, 1 as a rectangle with a grate, and anything
// else, negative values included, as a plain rectangle.
void VdDbStormCollector::setType(int type)
{
    assertNetWrite();
    m_nType = type;
}

int VdDbStormCollector::worldDraw(AcGiWorldDraw*)
{
    // Its net draws it through draw2d and draw3d.
    return 1;
}

int VdDbStormCollector::draw2d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    if (m_nType >= kFirstCircularType)
    {
        // A grid at the vertex itself (no scheme offset, unturned), inside a circle of the
        // drawing diameter, then the well.
        const AcGePoint3d at = coordinate3d();
        const double d = drawShaftDiameter();
        // Half the chord of a circle of diameter d at d/6 from its centre: the root of (d/2)^2 -
        // (d/6)^2. For d = 6 that is the root of 9 - 1, about 2.83, so the lines end on the
        // circle.
        const double e = std::sqrt(2.0) * d / 3.0;
        // Two upright and two level lines, each d/6 from the centre, as x1, y1, x2, y2.
        const double lines[4][4] = {{at.x - d / 6.0, at.y - e, at.x - d / 6.0, at.y + e},
                                    {at.x + d / 6.0, at.y - e, at.x + d / 6.0, at.y + e},
                                    {at.x - e, at.y - d / 6.0, at.x + e, at.y - d / 6.0},
                                    {at.x - e, at.y + d / 6.0, at.x + e, at.y + d / 6.0}};
        for (const auto& line : lines)
        {
            AcDbLine grid(AcGePoint3d(line[0], line[1], 0.0), AcGePoint3d(line[2], line[3], 0.0));
            grid.setColorIndex(static_cast<Adesk::UInt16>(getColorIndex()));
            grid.setLayer(draw->subEntityTraits().layerId());
            draw->geometry().draw(&grid);
        }
        // drawWell2d also draws the inscription and the shown scheme, so this branch must not go
        // on to the inscription below.
        return drawWell2d(draw);
    }
    const AcGePoint3d centre = rectangleCentre();
    drawRectangle2d(draw, centre, 0.0, getColorIndex());
    if (m_nType == 1)
    {
        const double a = m_dDrawChamberA;
        const double b = m_dDrawChamberB;
        // Three bars at the middle and the quarter points of the longer side, each as long as the
        // shorter one. For a = 2, b = 4 they run along the axis at y = -1, 0 and 1; equal sides
        // take the second branch.
        for (int k = -1; k <= 1; ++k)
        {
            if (b > a)
                drawLocalLine(draw, centre, -a / 2.0, k * b / 4.0, a / 2.0, k * b / 4.0, 0.0, getColorIndex());
            else
                drawLocalLine(draw, centre, k * a / 4.0, -b / 2.0, k * a / 4.0, b / 2.0, 0.0, getColorIndex());
        }
    }
    if (ownerNet()->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbStormCollector::draw3d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    // The well's own 3-D drawing brings its inscription with it, and no grid is added.
    if (m_nType >= kFirstCircularType)
        return drawWell3d(draw);
    const double bottom = zBottom();
    const double top = zTop();
    const AcGePoint3d centre = bodyCentre(false);
    drawBox3d(draw, centre, 0.0, bottom, top);
    if (m_nType == 1)
    {
        const double a = m_dDrawChamberA;
        const double b = m_dDrawChamberB;
        const short color = static_cast<short>(ownerNet()->colorIndex());
        // In 3-D the grate is two lines each way, lying on the top of the box. They cut each side
        // into thirds: for a = 6 they are at -1 and 1, which leaves three strips of 2.
        drawLocalLine(draw, centre, -a / 6.0, -b / 2.0, -a / 6.0, b / 2.0, top, color);
        drawLocalLine(draw, centre, a / 6.0, -b / 2.0, a / 6.0, b / 2.0, top, color);
        drawLocalLine(draw, centre, -a / 2.0, b / 6.0, a / 2.0, b / 6.0, top, color);
        drawLocalLine(draw, centre, -a / 2.0, -b / 6.0, a / 2.0, -b / 6.0, top, color);
    }
    if (ownerNet()->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

// The type decides what a grip index means: 1 is the inscription on a circular body but the size
// corner on a rectangular one. moveGripPoint must therefore branch on the same test.
int VdDbStormCollector::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                                      AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    if (m_nType >= kFirstCircularType)
        return wellGripPoints(points, gripTypes, directions, kinds, ids);
    return rectangleGripPoints(0.0, points, gripTypes, directions, kinds, ids);
}

int VdDbStormCollector::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (m_nType >= kFirstCircularType)
        return moveWellGrip(indices, offset);
    // The shift of 0.0 must equal the one given to rectangleGripPoints, as the drag is measured
    // from those grips.
    return moveRectangleGrip(0.0, indices, offset);
}

// The order is the file format: readRecord takes the well's part, the version and the type in this
// same order.
Acad::ErrorStatus VdDbStormCollector::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeShaftRecord(filer);
    filer->writeInt16(kCollectorVersion);
    filer->writeInt32(m_nType);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStormCollector::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readShaftRecord(filer);
    if (es != Acad::eOk)
        return es;
    // This kind's version is stored whatever the net's version.
    Adesk::Int16 version = 0;
    // A version that is refused ends the read before the type is touched.
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kCollectorVersion, version);
        read != Acad::eOk)
        return read;
    m_nVersionCollector = version;
    if (version == 1)
    {
        // Read into a filer-sized local that starts at 0, then handed to the int field.
        Adesk::Int32 type = 0;
        filer->readInt32(&type);
        m_nType = type;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStormCollector::dwgInFields(AcDbDwgFiler* filer)
{
    // readRecord can fail after the well's part has already been read in, so it is not called on
    // its own here but handed to readWholeRecord.
    return readWholeRecord(this, filer, &VdDbStormCollector::readRecord);
}
