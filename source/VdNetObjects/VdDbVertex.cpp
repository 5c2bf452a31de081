// The vertex object of a utility line: construction, copies, position through the net,
// plain fields, filing and the intersection with a pipe piece.
#include "VdDbVertex.h"
#include "vdntPartDrawing.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "db/AcGeDwgIO.h"

#include <algorithm>

namespace
{
// The filing version this class writes.
constexpr short kVertexVersion = 7;

// Takes ownership of the entities: deletes each through AcDbEntity's virtual destructor, then
// empties the array so that no dead pointer can be used or deleted again.
void deleteEntities(AcDbVoidPtrArray& entities)
{
    for (int i = 0; i < entities.length(); ++i)
        delete static_cast<AcDbEntity*>(entities[i]);
    entities.setLogicalLength(0);
}

// The pipe elevation at the vertex of that index: where two segments meet there, the one of
// their two elevations that pick chooses (the higher for the top, the lower for the bottom);
// at an end of the line, the one segment's; lone on a line of one vertex.
template <class Pick> double pipeElevationAt(const VdDbNet& net, int index, Pick pick, double lone)
{
    // Segment i runs from vertex i to vertex i + 1, so the incoming one has the index before. At
    // the ends of the line the code counts on segmentInfo answering null for an index without a
    // segment.
    const VdDbSegmentInfo* incoming = net.segmentInfo(index - 1);
    const VdDbSegmentInfo* outgoing = net.segmentInfo(index);
    if (incoming != nullptr && outgoing != nullptr)
        return pick(incoming->zInEndOfSegment(), outgoing->zInStartOfSegment());
    if (incoming != nullptr)
        return incoming->zInEndOfSegment();
    if (outgoing != nullptr)
        return outgoing->zInStartOfSegment();
    return lone;
}
} // namespace

// The vertex owns its scheme and has one from construction on, defined or not; the other methods
// use the pointer without a null test.
VdDbVertex::VdDbVertex(VdDbNet* ownerNet) : m_pOwnerNet(ownerNet), m_pNodeScheme(new VdDbNodeScheme(ownerNet, this))
{
}

// Gives the copy a scheme of its own, as sharing the pointer would delete it twice. The id and the
// net are copied, so a copy that is not in the net still finds its place there through findIndex,
// by id. The index hint is left out, since it holds for one object only. A new field must be added
// here and in operator=.
VdDbVertex::VdDbVertex(const VdDbVertex& source)
    : m_bDrawForIntersect(false), m_pOwnerNet(source.m_pOwnerNet), m_nId(source.m_nId), m_dZRedTop(source.m_dZRedTop),
      m_dZBlackTop(source.m_dZBlackTop), m_bVirtualMode(source.m_bVirtualMode),
      m_nVertexNumber(source.m_nVertexNumber), m_nVersion(source.m_nVersion),
      m_vecInscription(source.m_vecInscription), m_pNodeScheme(new VdDbNodeScheme(*source.m_pNodeScheme)),
      m_nTypeVertexNumber(source.m_nTypeVertexNumber), m_bDrawVertexNumber(source.m_bDrawVertexNumber),
      m_strCalculated(source.m_strCalculated), m_strVertexNumber(source.m_strVertexNumber),
      m_dActionRadius(source.m_dActionRadius), m_nColorIndex(source.m_nColorIndex),
      m_nInscriptionColorIndex(source.m_nInscriptionColorIndex)
{
    // The copy's scheme stands at the copy, never at the source.
    m_pNodeScheme->setOwnerNode(this);
}

VdDbVertex& VdDbVertex::operator=(const VdDbVertex& source)
{
    // Assigning to itself changes nothing.
    if (this == &source)
        return *this;
    m_pOwnerNet = source.m_pOwnerNet;
    m_nId = source.m_nId;
    m_dZRedTop = source.m_dZRedTop;
    m_dZBlackTop = source.m_dZBlackTop;
    m_bVirtualMode = source.m_bVirtualMode;
    m_nVertexNumber = source.m_nVertexNumber;
    m_nVersion = source.m_nVersion;
    m_vecInscription = source.m_vecInscription;
    *m_pNodeScheme = *source.m_pNodeScheme;
    // The scheme object stays this vertex's own and only its contents are taken, so its owner is
    // set again after the assignment.
    m_pNodeScheme->setOwnerNode(this);
    m_nTypeVertexNumber = source.m_nTypeVertexNumber;
    m_bDrawVertexNumber = source.m_bDrawVertexNumber;
    m_strCalculated = source.m_strCalculated;
    m_strVertexNumber = source.m_strVertexNumber;
    m_dActionRadius = source.m_dActionRadius;
    m_nColorIndex = source.m_nColorIndex;
    m_nInscriptionColorIndex = source.m_nInscriptionColorIndex;
    return *this;
}

VdDbVertex::~VdDbVertex()
{
    // Each vertex deletes just its own scheme, which the deep copies above make possible.
    delete m_pNodeScheme;
}

// --- Copies ---

int VdDbVertex::copyFrom(VdDbVertex* other)
{
    // Nothing to copy counts as success, and the net is not asked for write access.
    if (other == nullptr || other == this)
        return 1;
    assertNetWrite();
    // The id, the net, the filing version, the calculated text and the node scheme stay this
    // vertex's own; a copy of those needs the constructor or operator=.
    m_dZRedTop = other->m_dZRedTop;
    m_dZBlackTop = other->m_dZBlackTop;
    m_vecInscription = other->m_vecInscription;
    m_bVirtualMode = other->m_bVirtualMode;
    m_nVertexNumber = other->m_nVertexNumber;
    m_strVertexNumber = other->m_strVertexNumber;
    m_bDrawVertexNumber = other->m_bDrawVertexNumber;
    m_dActionRadius = other->m_dActionRadius;
    m_nColorIndex = other->m_nColorIndex;
    m_nInscriptionColorIndex = other->m_nInscriptionColorIndex;
    // Takes the kind the other's class answers, not its stored field, so copying from a storm
    // collector stores the collector's number kind.
    m_nTypeVertexNumber = other->typeVertexNumber();
    // Moves this vertex within its net to the other's place. The two-coordinate form hands the net
    // an elevation of 0.
    setCoordinate(other->coordinate2d());
    return 1;
}

// Copies the look only: the inscription vector and both colours. Position, numbers and elevations
// stay.
int VdDbVertex::copyDrawingParam(VdDbVertex* other)
{
    if (other == nullptr || other == this)
        return 1;
    assertNetWrite();
    m_vecInscription = other->m_vecInscription;
    m_nColorIndex = other->m_nColorIndex;
    m_nInscriptionColorIndex = other->m_nInscriptionColorIndex;
    return 1;
}

// --- Kind answers of a plain vertex ---

int VdDbVertex::isPointInside(const AcGePoint2d&)
{
    return 0;
}

int VdDbVertex::isNeedGripPoint() const
{
    return 0;
}

AcGePoint3d VdDbVertex::pointConnectSegment(int)
{
    // A plain vertex has no body, so a segment joins it at its own point whatever its index.
    return coordinate3d();
}

VdDbVertex::TypeVertex VdDbVertex::typeVertex() const
{
    return kVertex;
}

int VdDbVertex::isKindOf(TypeVertex kind) const
{
    return kind == kVertex ? 1 : 0;
}

int VdDbVertex::isBreakEntity() const
{
    return 0;
}

// Sets the stored and filed field. typeVertexNumber answers by class and does not read it.
void VdDbVertex::setTypeVertexNumber(TypeVertexNumber kind)
{
    assertNetWrite();
    m_nTypeVertexNumber = kind;
}

VdDbVertex::TypeVertexNumber VdDbVertex::typeVertexNumber() const
{
    return kNumberNone;
}

// --- Position and elevations ---

bool VdDbVertex::findIndex(int& index) const
{
    if (m_pOwnerNet == nullptr)
        return false;
    const int count = m_pOwnerNet->numVerts();
    // The hint is trusted only if the net still holds this very object at that index. After
    // vertices are inserted or removed it fails the test and the search below takes over.
    if (m_nIndexHint >= 0 && m_nIndexHint < count && m_pOwnerNet->vertex(m_nIndexHint) == this)
    {
        index = m_nIndexHint;
        return true;
    }
    for (int i = 0; i < count; ++i)
    {
        const VdDbVertex* vertex = m_pOwnerNet->vertex(i);
        // Matching by id lets a copy outside the net find the vertex it stands for. Ids must be
        // unique within a net, as the first match wins.
        if (vertex != nullptr && vertex->id() == m_nId)
        {
            index = i;
            // For a mere copy no hint is kept: the object comparison above could not succeed for
            // it.
            if (vertex == this)
                m_nIndexHint = i;
            return true;
        }
    }
    return false;
}

AcGePoint2d VdDbVertex::coordinate2d() const
{
    int index = 0;
    // A vertex that is not found in a net answers the origin, which callers cannot tell from a
    // real point at (0, 0).
    if (!findIndex(index))
        return AcGePoint2d(0.0, 0.0);
    AcGePoint2d point;
    m_pOwnerNet->polyline()->getPointAt(static_cast<unsigned int>(index), point);
    return point;
}

AcGePoint3d VdDbVertex::coordinate3d() const
{
    int index = 0;
    if (!findIndex(index))
        return AcGePoint3d(0.0, 0.0, 0.0);
    AcGePoint2d point;
    m_pOwnerNet->polyline()->getPointAt(static_cast<unsigned int>(index), point);
    // The elevation comes from the net, not the polyline, and starts at 0 in case the net sets
    // none.
    double z = 0.0;
    m_pOwnerNet->getZInVertex(index, z);
    return AcGePoint3d(point.x, point.y, z);
}

void VdDbVertex::setCoordinate(const AcGePoint2d& point)
{
    setCoordinate(AcGePoint3d(point.x, point.y, 0.0));
}

void VdDbVertex::setCoordinate(const AcGePoint3d& point)
{
    int index = 0;
    // Without a place in a net the call does nothing and gives no sign of it.
    if (findIndex(index))
        m_pOwnerNet->setPointAt(index, point);
}

int VdDbVertex::setZInVertex(double z)
{
    int index = 0;
    // 0 means that the vertex is not in a net; otherwise the net's own answer is passed on.
    if (!findIndex(index))
        return 0;
    return m_pOwnerNet->setZInVertex(index, z);
}

int VdDbVertex::getZInVertex(double& z) const
{
    int index = 0;
    if (!findIndex(index))
        return 0;
    return m_pOwnerNet->getZInVertex(index, z);
}

// Each side falls back on the other at the ends of the line. Between pipes of 300 and 500 the
// answer is 300 and 500; at the first vertex, with only the 500 leaving, both are 500; on a line
// of one vertex both are the net's default. Returns 0 and leaves both untouched if the vertex is
// not found.
int VdDbVertex::getDiameters(double& in, double& out) const
{
    int index = 0;
    if (!findIndex(index))
        return 0;
    const VdDbSegmentInfo* incoming = m_pOwnerNet->segmentInfo(index - 1);
    const VdDbSegmentInfo* outgoing = m_pOwnerNet->segmentInfo(index);
    const double fallback = m_pOwnerNet->pipeDiamDefault();
    in = incoming != nullptr ? incoming->pipeDiam() : (outgoing != nullptr ? outgoing->pipeDiam() : fallback);
    // Uses the value just chosen for the incoming side, so the order of these two steps matters.
    out = outgoing != nullptr ? outgoing->pipeDiam() : in;
    return 1;
}

double VdDbVertex::zTop() const
{
    int index = 0;
    if (!findIndex(index))
        return 0.0;
    // Where one pipe arrives at 12.0 and the next leaves at 12.5, the top is 12.5 and zBottom
    // gives 12.0, so a well drawn between them is 0.5 high. A lone vertex has top 1 and bottom 0,
    // which leaves its body a height.
    return pipeElevationAt(*m_pOwnerNet, index, [](double a, double b) { return std::max(a, b); }, 1.0);
}

double VdDbVertex::zBottom() const
{
    int index = 0;
    if (!findIndex(index))
        return 0.0;
    return pipeElevationAt(*m_pOwnerNet, index, [](double a, double b) { return std::min(a, b); }, 0.0);
}

// --- Plain fields ---

void VdDbVertex::setVertexNumber(int number)
{
    assertNetWrite();
    m_nVertexNumber = number;
}

void VdDbVertex::setVertexNumberString(const CString& text)
{
    assertNetWrite();
    m_strVertexNumber = text;
}

void VdDbVertex::calculateVertexString()
{
    // A derived text, kept without a write check and not filed; it has to be calculated again
    // after a read or a change.
    m_strCalculated = textInscription();
}

void VdDbVertex::setDrawVertexNumber(int draw)
{
    assertNetWrite();
    m_bDrawVertexNumber = draw;
}

void VdDbVertex::setVectorInscription(const AcGeVector3d& vector)
{
    assertNetWrite();
    m_vecInscription = vector;
}

void VdDbVertex::setColorIndex(short color)
{
    assertNetWrite();
    m_nColorIndex = color;
}

void VdDbVertex::setInscriptionColorIndex(short color)
{
    assertNetWrite();
    m_nInscriptionColorIndex = color;
}

void VdDbVertex::setActionRadius(double radius)
{
    assertNetWrite();
    m_dActionRadius = radius;
}

void VdDbVertex::setZRedTop(double z)
{
    assertNetWrite();
    m_dZRedTop = z;
}

void VdDbVertex::setZBlackTop(double z)
{
    assertNetWrite();
    m_dZBlackTop = z;
}

void VdDbVertex::setVirtualMode(int virtualMode)
{
    assertNetWrite();
    m_bVirtualMode = virtualMode;
}

void VdDbVertex::setId(int id)
{
    assertNetWrite();
    m_nId = id;
}

// The scheme holds its own pointer to the net, so both must change together. No write check is
// made, so this also works while the vertex is moving into or out of a net.
void VdDbVertex::setOwnerNet(VdDbNet* net)
{
    m_pOwnerNet = net;
    m_pNodeScheme->setOwnerNet(net);
}

// The vertex relies on its net's write state, so setters call this before they change a field. A
// vertex without a net passes.
void VdDbVertex::assertNetWrite() const
{
    if (m_pOwnerNet != nullptr)
        m_pOwnerNet->assertWriteEnabled();
}

bool VdDbVertex::isSchemeShown() const
{
    // The intersection flag hides the scheme while getIntersectPoint records the graphics; without
    // it the pipe would also be cut at the scheme's lines.
    return !m_bDrawForIntersect && m_pNodeScheme->isDefined() != 0 && m_pOwnerNet != nullptr &&
           m_pOwnerNet->isViewNodeScheme() != 0;
}

double VdDbVertex::outputScale()
{
    // Drawing units per paper unit, asked from the working database at each call rather than kept.
    return vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
}

int VdDbVertex::netVersion() const
{
    return VdDbNet::versionOf(m_pOwnerNet);
}

void VdDbVertex::lengthenInscription(double delta)
{
    // Along a zero vector there is no direction to lengthen in: it stays.
    const double length = m_vecInscription.length();
    if (length <= vdnt::kTolerance)
        return;
    // Scales the vector by 1 + delta / length: (2, 0, 0) with delta 1 becomes (3, 0, 0). A
    // negative delta shortens it, and one beyond the length turns it round: -3 gives (-1, 0, 0).
    // No write check is made here; the grip methods make it first.
    m_vecInscription += m_vecInscription * (delta / length);
}

// --- Inscription point and grips ---

AcGePoint3d VdDbVertex::pointInscription() const
{
    AcGePoint3d base = coordinate3d();
    // The inscription is measured from the top of the vertex, not from the elevation the net gives
    // for it.
    base.z = zTop();
    if (isSchemeShown())
    {
        const AcGeVector2d offset = m_pNodeScheme->offsetVector();
        base.x += offset.x;
        base.y += offset.y;
    }
    // The vector is in paper units. From base (10, 5, 100) with vector (2, 0, 0) and scale 0.5 the
    // point is (11, 5, 100); in the plan mode its z is then flattened to 0.
    AcGePoint3d point = base + m_vecInscription * outputScale();
    if (m_pOwnerNet != nullptr && m_pOwnerNet->is2dMode() != 0)
        point.z = 0.0;
    return point;
}

void VdDbVertex::setPointInscription(const AcGePoint3d& point)
{
    // The inverse of pointInscription: base point (with the shown scheme's offset) and the
    // output scale taken out again.
    AcGePoint3d base = coordinate3d();
    base.z = zTop();
    if (isSchemeShown())
    {
        const AcGeVector2d offset = m_pNodeScheme->offsetVector();
        base.x += offset.x;
        base.y += offset.y;
    }
    AcGeVector3d vector = point - base;
    if (m_pOwnerNet != nullptr && m_pOwnerNet->is2dMode() != 0)
        vector.z = m_vecInscription.z;
    const double scale = outputScale();
    setVectorInscription(vector / scale);
}

// Appends the inscription's grip and answers 0, or appends nothing and answers 1. Wells call it
// after adding their own grips, which fixes the inscription's index at 1 on a circle and 2 on a
// rectangle.
int VdDbVertex::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                              AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    // Without text there is nothing to take hold of, so there is no grip.
    if (m_bVirtualMode != 0 || textInscription().IsEmpty())
        return 1;
    points.append(pointInscription());
    if (gripTypes != nullptr)
        gripTypes->append(VdOb::kGripDiamond);
    if (directions != nullptr)
        directions->append(AcGeVector2d::kXAxis);
    if (kinds != nullptr)
        kinds->append(0);
    if (ids != nullptr)
        ids->append(0);
    return 0;
}

// Appends the turning grip, the size grip and then the inscription's, in that order. The optional
// lists must gain as many entries as points does, or later grips would be paired with the wrong
// data.
void VdDbVertex::appendBodyGrips(const AcGePoint3d& centre, const AcGePoint3d& rotation,
                                 const AcGePoint3d& size, AcGePoint3dArray& points,
                                 AcArray<VdOb::GripType>* gripTypes, AcGeVector2dArray* directions,
                                 AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    points.append(rotation);
    points.append(size);
    if (gripTypes != nullptr)
    {
        gripTypes->append(VdOb::kGripDoubleArrow);
        gripTypes->append(VdOb::kGripTriangle);
    }
    if (directions != nullptr)
    {
        AcGeVector2d across(rotation.x - centre.x, rotation.y - centre.y);
        // A body of no length puts the grip on its centre; the zero vector is then left as it is,
        // since it has no direction to normalize.
        if (across.length() > vdnt::kTolerance)
            across.normalize();
        // The arrow points the way the grip travels, square to the line from the centre: a grip at
        // (2, 0) gives (1, 0), turned to (0, 1).
        directions->append(across.rotateBy(vdnt::kHalfPi));
        directions->append(AcGeVector2d::kXAxis);
    }
    for (AcDbIntArray* list : {kinds, ids})
    {
        if (list != nullptr)
        {
            list->append(0);
            list->append(0);
        }
    }
    VdDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
}

// The indices are ignored and the offset goes to the inscription, so an override with more grips
// must test the index first. The offset is in drawing units: at scale 0.5 a drag of 1 adds 2 to
// the vector.
int VdDbVertex::moveGripPoint(const AcDbIntArray&, const AcGeVector3d& offset)
{
    setVectorInscription(m_vecInscription + offset / outputScale());
    return 0;
}

// --- Intersection with a pipe piece ---

int VdDbVertex::getIntersectPoint(const AcGePoint2d& start, const AcGePoint2d& end, double bulge,
                                  AcGePoint2dArray& points)
{
    if (m_pOwnerNet == nullptr)
        return 0;
    // Record the graphics as drawn, without node schemes (isSchemeShown is false while the
    // intersection flag is set) and as if the vertex were not virtual.
    const int savedVirtual = m_bVirtualMode;
    // Set directly, not through setVirtualMode, because this is a passing state and must not ask
    // the net for write access.
    m_bVirtualMode = 0;
    m_bDrawForIntersect = true;
    VdGiWorldDraw recorder(m_pOwnerNet);
    const bool plan = m_pOwnerNet->is2dMode() != 0;
    // The virtual call makes the vertex's own kind draw itself, so new kinds get their
    // intersection from their drawing.
    if (plan)
        draw2d(&recorder);
    else
        draw3d(&recorder);
    // Restored as soon as the drawing is recorded, before any further work.
    m_bVirtualMode = savedVirtual;
    m_bDrawForIntersect = false;

    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    AcDbVoidPtrArray entities;
    if (plan)
    {
        // Copies pointers, not entities: in the plan mode both arrays name the same objects, and
        // only this one is freed below.
        entities = recorded;
    }
    else
    {
        // Outside the plan mode the 3-D graphics meet the pipe in their plan projection.
        m_pOwnerNet->projection(recorded, entities);
        // The recorded solids are freed here and their projections after the search, so each set
        // is deleted once.
        deleteEntities(recorded);
    }

    AcDbPolyline piece;
    // The pipe piece as a polyline of one segment; its parameter runs from 0 at the start to 1 at
    // the end, along the arc too if there is a bulge.
    piece.addVertexAt(0, start, bulge);
    piece.addVertexAt(1, end);
    // Both start outside 0 to 1, so the first crossing found replaces both, and a last value still
    // below 0 means that none was found.
    double firstParam = 2.0;
    double lastParam = -1.0;
    AcGePoint3d first;
    AcGePoint3d last;
    for (int i = 0; i < entities.length(); ++i)
    {
        const AcDbEntity* entity = static_cast<const AcDbEntity*>(entities[i]);
        if (entity == nullptr)
            continue;
        AcGePoint3dArray crossings;
        // Neither the piece nor the entity is extended, so only crossings that lie on both count.
        piece.intersectWith(entity, AcDb::kOnBothOperands, crossings);
        for (int k = 0; k < crossings.length(); ++k)
        {
            double param = 0.0;
            // The crossing is set to z = 0, the plane of the piece; one for which no parameter is
            // found is skipped.
            if (piece.getParamAtPoint(AcGePoint3d(crossings[k].x, crossings[k].y, 0.0), param) != Acad::eOk)
                continue;
            // Crossings come in no useful order and from several entities, so the extremes are
            // kept: parameters 0.7, 0.4 and 0.55 leave 0.4 as first and 0.7 as last.
            if (param < firstParam)
            {
                firstParam = param;
                first = crossings[k];
            }
            if (param > lastParam)
            {
                lastParam = param;
                last = crossings[k];
            }
        }
    }
    deleteEntities(entities);

    if (lastParam < 0.0)
        return 0;
    // Points are appended from the start of the piece towards its end. Where the two extremes
    // coincide within the tolerance, as when the pipe ends inside the body or just touches it, one
    // point is given.
    points.append(AcGePoint2d(first.x, first.y));
    if (AcGePoint2d(first.x, first.y).distanceTo(AcGePoint2d(last.x, last.y)) > vdnt::kTolerance)
        points.append(AcGePoint2d(last.x, last.y));
    return 1;
}

Acad::ErrorStatus VdDbVertex::explode(AcArray<void*>& entities, int plan)
{
    return vdnt::explodeDrawing(*this, m_pOwnerNet, entities, plan);
}

// --- Filing ---

Acad::ErrorStatus VdDbVertex::writeVertexRecord(AcDbDwgFiler* filer) const
{
    // The current version is written whatever version was read, so saving brings an old record up
    // to date. The order below is the file format and must match readVertexRecord; a new field
    // needs a higher version.
    filer->writeInt16(kVertexVersion);
    filer->writeInt16(m_nColorIndex);
    filer->writeInt16(m_nInscriptionColorIndex);
    filer->writeDouble(m_dActionRadius);
    filer->writeString(static_cast<const wchar_t*>(m_strVertexNumber));
    filer->writeBoolean(m_bDrawVertexNumber != 0);
    filer->writeInt32(m_nTypeVertexNumber);
    const bool scheme = m_pNodeScheme->isDefined() != 0;
    // The flag tells the reader whether a scheme's record follows; without it the next fields
    // would be read as the scheme.
    filer->writeBoolean(scheme);
    if (scheme)
        m_pNodeScheme->dwgOutFields(filer);
    filer->writeBoolean(m_bVirtualMode != 0);
    filer->writeInt32(m_nId);
    filer->writeDouble(m_dZRedTop);
    filer->writeDouble(m_dZBlackTop);
    filer->writeVector3d(m_vecInscription);
    filer->writeInt32(m_nVertexNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    return writeVertexRecord(filer);
}

Acad::ErrorStatus VdDbVertex::readVertexRecord(AcDbDwgFiler* filer)
{
    Adesk::Int16 version = 0;
    // The last argument makes the stored version depend on the net's: records of older nets are
    // read without relying on one.
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kVertexVersion, version, netVersion() >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    m_nVersion = version;
    // What an older record lacks takes the constructor's value.
    m_nColorIndex = 7;
    m_nInscriptionColorIndex = 7;
    m_dActionRadius = 0.0;
    m_strVertexNumber.Empty();
    m_bDrawVertexNumber = 1;
    m_nTypeVertexNumber = -1;
    // Clears the former scheme text, so that a record without a scheme does not leave the old one
    // behind.
    m_pNodeScheme->m_strScheme.Empty();
    // The tests go from the newest version down because newer fields stand nearer the front. A
    // version 4 record has no colours, radius or number text and starts with the drawing flag;
    // changing the order would shift each later read.
    if (version >= 7)
    {
        filer->readInt16(&m_nColorIndex);
        filer->readInt16(&m_nInscriptionColorIndex);
    }
    else if (version == 6 && m_pOwnerNet != nullptr)
    {
        // Version 6 kept no colours of its own: the vertex takes the net's.
        m_nColorIndex = static_cast<short>(m_pOwnerNet->colorIndex());
        m_nInscriptionColorIndex = m_nColorIndex;
    }
    if (version >= 6)
        filer->readDouble(&m_dActionRadius);
    if (version >= 5)
        vdnt::readText(filer, m_strVertexNumber);
    if (version >= 4)
    {
        Adesk::Boolean draw = true;
        filer->readBoolean(&draw);
        m_bDrawVertexNumber = draw ? 1 : 0;
    }
    if (version >= 3)
    {
        Adesk::Int32 kind = -1;
        filer->readInt32(&kind);
        m_nTypeVertexNumber = kind;
    }
    if (version >= 2)
    {
        Adesk::Boolean scheme = false;
        filer->readBoolean(&scheme);
        // Checked before the flag is used: after a failed read it says nothing about what follows.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        if (scheme)
        {
            const Acad::ErrorStatus es = m_pNodeScheme->dwgInFields(filer);
            // A scheme that fails to read leaves the filer at an unknown place, so the fields
            // after it are not tried.
            if (es != Acad::eOk)
                return es;
        }
    }
    // From here on the fields are common to the versions. Locals of the filer's own types take the
    // values first and carry a default, then go into the int members.
    Adesk::Boolean virtualMode = false;
    filer->readBoolean(&virtualMode);
    m_bVirtualMode = virtualMode ? 1 : 0;
    Adesk::Int32 id = -1;
    filer->readInt32(&id);
    m_nId = id;
    filer->readDouble(&m_dZRedTop);
    filer->readDouble(&m_dZBlackTop);
    filer->readVector3d(&m_vecInscription);
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    m_nVertexNumber = number;
    // Single reads are not tested; the filer's status at the end reports a failure among them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbVertex::dwgInFields(AcDbDwgFiler* filer)
{
    // readVertexRecord resets fields before it knows that the record is good, so it is handed to
    // readWholeRecord instead of being run here directly.
    return readWholeRecord(this, filer, &VdDbVertex::readVertexRecord);
}
