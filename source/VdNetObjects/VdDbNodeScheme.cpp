// The node scheme of a network vertex: a block drawn at the vertex in plan.
#include "VdDbNodeScheme.h"
#include "vdntPartDrawing.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "vdobFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/resbuf.h"
#include "ge/AcGeScale3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

namespace
{
// Written at the head of each record and passed to readVersion when reading. A change to the filed
// fields needs a new number here and a matching branch in readRecord.
constexpr short kSchemeVersion = 1;

double outputScale()
{
    return vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
}

// The id of the named block of the working database; null when there is none.
AcDbObjectId blockId(const CString& name)
{
    if (name.IsEmpty())
        return AcDbObjectId();
    AcDbBlockTableRecord* block = vddbGetBlockDefinition(name, AcDb::kForRead);
    if (block == nullptr)
        return AcDbObjectId();
    const AcDbObjectId id = block->objectId();
    // The definition is opened only to learn its id and must be closed again, or it would stay
    // open for read and block later writes.
    block->close();
    return id;
}

} // namespace

VdDbNodeScheme::VdDbNodeScheme(VdDbNet* ownerNet) : m_pOwnerNet(ownerNet)
{
}

VdDbNodeScheme::VdDbNodeScheme(VdDbNet* ownerNet, VdDbVertex* ownerNode) : m_pOwnerNet(ownerNet), m_pOwnerNode(ownerNode)
{
}

VdDbNodeScheme::~VdDbNodeScheme() = default;

// Copies the scheme name and drawing settings but not the owning net or vertex, so the target
// stays attached where it is. Null or the object itself is accepted and changes nothing.
int VdDbNodeScheme::copyFrom(VdDbNodeScheme* other)
{
    if (other == nullptr || other == this)
        return 1;
    assertNetWrite();
    m_strScheme = other->m_strScheme;
    m_strBlockName = other->m_strBlockName;
    m_vecMainWay = other->m_vecMainWay;
    m_vecOffset = other->m_vecOffset;
    return 1;
}

// Like copyFrom, except that the scheme name of the target is kept.
int VdDbNodeScheme::copyDrawingParam(VdDbNodeScheme* other)
{
    if (other == nullptr || other == this)
        return 1;
    assertNetWrite();
    m_strBlockName = other->m_strBlockName;
    m_vecMainWay = other->m_vecMainWay;
    m_vecOffset = other->m_vecOffset;
    return 1;
}

void VdDbNodeScheme::setScheme(const CString& scheme)
{
    assertNetWrite();
    m_strScheme = scheme;
}

void VdDbNodeScheme::setBlockName(const CString& name)
{
    assertNetWrite();
    m_strBlockName = name;
}

void VdDbNodeScheme::setVectorMainWay(const AcGeVector2d& vector)
{
    assertNetWrite();
    m_vecMainWay = vector;
}

void VdDbNodeScheme::setOffset(double dx, double dy)
{
    assertNetWrite();
    m_vecOffset.set(dx, dy);
}

// The scheme has no open state of its own; it is part of the net, so each change asserts write
// access there. Without an owner net there is nothing to assert.
void VdDbNodeScheme::assertNetWrite() const
{
    if (m_pOwnerNet != nullptr)
        m_pOwnerNet->assertWriteEnabled();
}

int VdDbNodeScheme::worldDraw(AcGiWorldDraw* draw)
{
    if (draw == nullptr)
        return 1;
    vdnt::drawForRegenType(*this, m_pOwnerNet, draw);
    return 1;
}

// Only a well scales its block; every other case, including a missing block or failed extents,
// gives 1.0.
double VdDbNodeScheme::blockScale() const
{
    const AcDbObjectId id = blockId(m_strBlockName);
    if (id.isNull())
        return 1.0;
    const VdDbShaft* well = m_pOwnerNode != nullptr && m_pOwnerNode->isKindOf(VdDbVertex::kShaft) != 0
                                ? dynamic_cast<const VdDbShaft*>(m_pOwnerNode)
                                : nullptr;
    if (well == nullptr)
        return 1.0;
    // A temporary reference at the origin, unscaled and unrotated, measures the block along its
    // own x axis.
    AcDbBlockReference reference(AcGePoint3d::kOrigin, id);
    AcDbExtents extents;
    if (reference.getGeomExtents(extents) != Acad::eOk)
        return 1.0;
    // The block's width (texts included) becomes the well's drawing diameter on paper; a
    // block without width keeps its size.
    const double width = std::fabs(extents.maxPoint().x - extents.minPoint().x);
    if (width <= vdnt::kTolerance)
        return 1.0;
    // With output scale 10, a drawing diameter of 2 and a block 4 wide, the factor is 10 * 2 / 4 =
    // 5, so the block comes out 20 wide.
    return outputScale() * well->drawShaftDiameter() / width;
}

// Answers 1 when the block was drawn and 0 when there was nothing to draw. The reference lives on
// the stack and is not added to the database; it serves to place, turn and scale the block's
// parts.
int VdDbNodeScheme::draw2d(AcGiWorldDraw* draw) const
{
    if (draw == nullptr || m_pOwnerNet == nullptr || m_pOwnerNode == nullptr)
        return 0;
    if (m_strScheme.IsEmpty() && m_pOwnerNet->isViewNodeScheme() != 0)
        return 0;
    const AcDbObjectId id = blockId(m_strBlockName);
    if (id.isNull())
        return 0;
    const AcGePoint2d at = m_pOwnerNode->coordinate2d();
    const AcGePoint3d insertion(at.x, at.y, 0.0);
    AcDbBlockReference reference(insertion, id);
    // Colour, layer, rotation and scale must be set before the explode, since the parts are made
    // from the reference as it stands then.
    reference.setColorIndex(m_pOwnerNet->colorIndex());
    reference.setLayer(m_pOwnerNet->layerId());
    reference.setRotation(m_vecMainWay.angle());
    const double scale = blockScale();
    reference.setScaleFactors(AcGeScale3d(scale, scale, scale));

    AcDbVoidPtrArray parts;
    reference.explode(parts);
    // Polylines are drawn as wide as the net's pipe line: output scale 10, linetype scale 1 and
    // line width 0.5 give 5. The width goes on the exploded copy, so the block definition keeps
    // its own.
    const double width = outputScale() * m_pOwnerNet->linetypeScale() * m_pOwnerNet->pipeLineWidth();
    for (int i = 0; i < parts.length(); ++i)
    {
        AcDbEntity* part = static_cast<AcDbEntity*>(parts[i]);
        if (part == nullptr)
            continue;
        if (AcDbPolyline* polyline = AcDbPolyline::cast(part))
        {
            polyline->setConstantWidth(width);
            draw->geometry().pline(*polyline);
        }
        else if (AcDbText::cast(part) == nullptr && AcDbMText::cast(part) == nullptr)
        {
            // Texts of the scheme block are never shown.
            draw->geometry().draw(part);
        }
        // The exploded parts belong to this loop, so each is freed after drawing, the skipped
        // texts included.
        delete part;
    }
    return 1;
}

int VdDbNodeScheme::draw3d(AcGiWorldDraw*) const
{
    return 0;
}

Acad::ErrorStatus VdDbNodeScheme::explode(AcArray<void*>& entities, int plan)
{
    return vdnt::explodeDrawing(*this, m_pOwnerNet, entities, plan);
}

// The order of the fields is the file format: readRecord must read them in exactly this sequence.
Acad::ErrorStatus VdDbNodeScheme::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeInt16(kSchemeVersion);
    filer->writeString(static_cast<const wchar_t*>(m_strScheme));
    filer->writeString(static_cast<const wchar_t*>(m_strBlockName));
    filer->writeVector2d(m_vecMainWay);
    filer->writeVector2d(m_vecOffset);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbNodeScheme::readRecord(AcDbDwgFiler* filer)
{
    Adesk::Int16 version = 0;
    const int netVersion = VdDbNet::versionOf(m_pOwnerNet);
    // The last argument tells readVersion whether the owner net's version has reached
    // kFirstVersionedNet. An error is returned before any field is read.
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kSchemeVersion, version, netVersion >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    m_nVersion = version;
    if (version == 1)
    {
        vdnt::readText(filer, m_strScheme);
        vdnt::readText(filer, m_strBlockName);
        filer->readVector2d(&m_vecMainWay);
        filer->readVector2d(&m_vecOffset);
    }
    return filer->filerStatus();
}

// Reads into a copy and takes it over only on success, so a failed read leaves this scheme
// unchanged.
Acad::ErrorStatus VdDbNodeScheme::dwgInFields(AcDbDwgFiler* filer)
{
    VdDbNodeScheme copy(*this);
    const Acad::ErrorStatus es = copy.readRecord(filer);
    if (es == Acad::eOk)
        *this = copy;
    return es;
}
