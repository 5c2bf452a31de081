/*
 * Keeps the vertices, section library and junction lists of a 3-D street in step while it is
 * copied, edited, filed and transformed. The number of offsets is not stored: getWidthNum derives
 * it from the library and the added width count, and other methods size their work by it. Vertex
 * edits are trials: the vertex is put in place, validate computes the offset lines, and a failure
 * takes the vertex out again. Reading fills a staging street through readFields, and takeFields
 * then brings the result over, so the order of items written must match the order read.
 */
#include "VdDbStreet3D.h"

#include "vdcvFiling.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The runtime class names VdDbCurve as its parent although the C++ base is the VdDbStreetCommon
// template, so the runtime class chain goes straight from this class to VdDbCurve.
ACRX_DXF_DEFINE_MEMBERS(VdDbStreet3D, VdDbCurve, 29, 6, 3071, VDDBSTREET3D, VdCivObjects | Object of VdDbStreet3D)

namespace vdDbStreet3D
{
// A colour block: 40 bytes, the colour word at bytes 8 to 11, zeros around it.
constexpr size_t kColorBlock = 40;
constexpr size_t kColorWordAt = 8;

// The fill value matters only for an empty list; otherwise the new entry repeats the last one, so
// a list ending in P gets another P.
template <class T> void growBy(AcArray<T>& list, const T& fill)
{
    list.append(list.isEmpty() ? fill : list.last());
}
} // namespace vdDbStreet3D

VdDbStreet3D::VdDbStreet3D() = default;

VdDbStreet3D::~VdDbStreet3D()
{
    subGripStatus(AcDb::kGripsToBeDeleted);
    ClearMemory();
}

AcRxObject* VdDbStreet3D::clone() const
{
    assertReadEnabled();
    auto* copy = new VdDbStreet3D;
    copy->setLayer(layerId(), true, false);
    copy->m_section = m_section;
    // The left end list gives the length for all eight lists of the copy.
    const int length = m_leftEndPoints.length();
    copy->m_leftEndPoints.setLogicalLength(length);
    copy->m_rightEndPoints.setLogicalLength(length);
    copy->m_leftStartPoints.setLogicalLength(length);
    copy->m_rightStartPoints.setLogicalLength(length);
    copy->m_leftEndVertices.setLogicalLength(length);
    copy->m_rightEndVertices.setLogicalLength(length);
    copy->m_leftStartVertices.setLogicalLength(length);
    copy->m_rightStartVertices.setLogicalLength(length);
    for (int i = 0; i < length; ++i)
    {
        // Every entry gets a value first, because the loop after this one fills only part of the
        // end point lists. With length 5 and 3 offsets, entries 1 and 2 are copied, while 0, 3 and
        // 4 stay at the origin.
        copy->m_leftEndPoints[i] = copy->m_rightEndPoints[i] = AcGePoint3d::kOrigin;
        copy->m_leftStartPoints[i] = copy->m_rightStartPoints[i] = AcGePoint3d::kOrigin;
        copy->m_leftEndVertices[i] = copy->m_rightEndVertices[i] = 0;
        copy->m_leftStartVertices[i] = copy->m_rightStartVertices[i] = 0;
    }
    // Asked of this street and not of the copy, which has no vertices yet and would answer 0.
    const int widthNum = getWidthNum();
    for (int i = 1; i < widthNum && i < length; ++i)
    {
        if (i < m_rightEndPoints.length())
        {
            // Only the plan position goes over; z becomes 0.
            copy->m_leftEndPoints[i].set(m_leftEndPoints[i].x, m_leftEndPoints[i].y, 0.0);
            copy->m_rightEndPoints[i].set(m_rightEndPoints[i].x, m_rightEndPoints[i].y, 0.0);
        }
    }
    for (int i = 0; i < m_vertices.length(); ++i)
    {
        VdRsStreetVertex* vertex = m_vertices[i]->clone();
        // The clone must belong to the copy, not to the street it was cloned from.
        vertex->setOwnerDbObject(copy);
        copy->m_vertices.append(vertex);
    }
    copy->m_endContinuationId = m_endContinuationId;
    copy->m_startContinuationId = m_startContinuationId;
    copy->m_bEndContinued = m_bEndContinued;
    copy->m_bStartContinued = m_bStartContinued;
    copy->m_startContinuationPoint = m_startContinuationPoint;
    copy->m_endContinuationPoint = m_endContinuationPoint;
    return copy;
}

// --- Vertices ---

int VdDbStreet3D::getWidthNum() const
{
    assertReadEnabled();
    if (m_vertices.isEmpty())
        return 0;
    // Starting at -1 makes an empty library without added widths give 0, since the axis is added
    // at the end. With 2 left bands, 3 right bands and 1 added width the result is 3 + 1 + 1 = 5.
    int most = -1;
    for (int i = 0; i < m_section.numSections(); ++i)
    {
        const VdRsStreetSection::COneSection* section = m_section.findSection(i);
        most = std::max({most, section->leftBands.length(), section->rightBands.length()});
    }
    return most + m_nAddedWidthCount + 1;
}

// --- Section library ---

VdRsStreetSection VdDbStreet3D::getSection() const
{
    assertReadEnabled();
    return m_section;
}

// Replaces the library alone: the vertices keep their section indexes, and getWidthNum follows the
// new bands from the next call on.
void VdDbStreet3D::setSection(VdRsStreetSection library)
{
    assertWriteEnabled();
    m_section = library;
}

// --- Added widths ---

void VdDbStreet3D::AddWidth(int n)
{
    using vdDbStreet3D::growBy;
    // Each round lengthens all eight lists and the count by one, so the lists and getWidthNum grow
    // together. AddWidth(2) on lists of 3 entries leaves 5, the last two equal to the third; n of
    // 0 or less changes nothing.
    for (int k = 0; k < n; ++k)
    {
        for (AcArray<AcGePoint3d>* list : {&m_leftEndPoints, &m_rightEndPoints, &m_leftStartPoints, &m_rightStartPoints})
            growBy(*list, AcGePoint3d::kOrigin);
        for (AcArray<int>* list : {&m_leftEndVertices, &m_rightEndVertices, &m_leftStartVertices, &m_rightStartVertices})
            growBy(*list, 0);
        ++m_nAddedWidthCount;
    }
}

// Takes back all added widths at once, however many calls made them: after AddWidth(2) and
// AddWidth(1) the count is 3, and three entries leave the end of each list. A list that runs empty
// earlier is passed over.
void VdDbStreet3D::ClearAddedWidth()
{
    for (int k = 0; k < m_nAddedWidthCount; ++k)
    {
        for (AcArray<AcGePoint3d>* list : {&m_leftEndPoints, &m_rightEndPoints, &m_leftStartPoints, &m_rightStartPoints})
        {
            if (!list->isEmpty())
                list->removeLast();
        }
        for (AcArray<int>* list : {&m_leftEndVertices, &m_rightEndVertices, &m_leftStartVertices, &m_rightStartVertices})
        {
            if (!list->isEmpty())
                list->removeLast();
        }
    }
    m_nAddedWidthCount = 0;
}

// --- Filing ---

// The 3-D street's own items of its record: colours as 40-byte blocks, and after the tail the
// added width count and the section library.
void VdDbStreet3D::writeColor(AcDbDwgFiler* filer, const AcCmColor& color) const
{
    vdcvWriteColorBlock(filer, vdDbStreet3D::kColorBlock, vdDbStreet3D::kColorWordAt, color);
}

// The count must come before the library, because readFields takes them in that order.
void VdDbStreet3D::writeOwnFields(AcDbDwgFiler* filer) const
{
    filer->writeInt32(m_nAddedWidthCount);
    m_section.dwgOutFields(filer);
}

// The staging copy starts empty.
void VdDbStreet3D::prepareStaged(VdDbStreet3D&) const
{
}

// Items 2 to 28 into this street, which is a staging copy: on failure the caller drops it.
// Version 0 reads as version 1.
Acad::ErrorStatus VdDbStreet3D::readFields(AcDbDwgFiler* filer, Adesk::UInt32)
{
    using namespace vdDbStreet3D;
    // A full vertex record has at least 11 items.
    if (const Acad::ErrorStatus es = readSharedHead(filer, true, 11); es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;
    Adesk::Int32 value = 0;
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcCmColor color;
        if (const Acad::ErrorStatus es = vdcvReadColorBlock(filer, kColorBlock, kColorWordAt, color); es != Acad::eOk)
            return es;
        // Appending is enough because the staging street starts with no colours.
        m_offsetColors.append(color);
    }
    readSharedTail(filer);
    filer->readInt32(&value);
    m_nAddedWidthCount = value;
    // One check covers the shared tail and the count, so the value is judged only after its read
    // succeeded.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // A negative count would make getWidthNum too small. The filer's status is set as well, so
    // that a caller looking at the filer sees the same error as the return value.
    if (value < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return m_section.dwgInFields(filer);
}

// The added width count and the library go over together, since getWidthNum adds one to the other.
void VdDbStreet3D::takeFields(VdDbStreet3D& staged)
{
    takeSharedFields(staged);
    m_section = staged.m_section;
    m_nAddedWidthCount = staged.m_nAddedWidthCount;
}

void VdDbStreet3D::transformOwn(double scale, bool mirrored)
{
    // The bands belong to the library: a mirror swaps the sides of every section, a scale
    // widens every band.
    VdRsStreetSection library = m_section;
    for (int k = 0; k < library.numSections(); ++k)
    {
        // Works on a copy of the section, which setSectionAt puts back below.
        VdRsStreetSection::COneSection section = library.getSectionAt(k);
        if (mirrored)
            std::swap(section.leftBands, section.rightBands);
        for (AcArray<VdRsStreetSection::VdBand>* bands : {&section.leftBands, &section.rightBands})
        {
            // Slopes stay as they are: the drop is tan(slope) * width, so it scales along with the
            // width. At scale 2 a band of 3.5 becomes 7 and falls twice as far.
            for (int b = 0; b < bands->length(); ++b)
                (*bands)[b].width *= scale;
        }
        library.setSectionAt(section, k);
    }
    m_section = library;
}

// --- Vertex editing ---

bool VdDbStreet3D::sectionHeld(const VdRsStreetVertex* vertex) const
{
    // Index -1 passes without a lookup; any other index must be found in the library.
    const int index = vertex->getSectionIndex();
    return index == -1 || m_section.findSection(index) != nullptr;
}

// Lengthens the eight per-offset lists, each by copies of its own last element, until the
// left end points hold `length` entries.
void VdDbStreet3D::growJunctionLists(int length)
{
    using vdDbStreet3D::growBy;
    // One list is measured but all eight grow in each round, so lists of equal length stay equal.
    // Going from 3 entries to 5 takes two rounds; lists that are long enough are left alone, never
    // shortened.
    while (m_leftEndPoints.length() < length)
    {
        for (AcArray<AcGePoint3d>* list : {&m_leftEndPoints, &m_rightEndPoints, &m_leftStartPoints, &m_rightStartPoints})
            growBy(*list, AcGePoint3d::kOrigin);
        for (AcArray<int>* list : {&m_leftEndVertices, &m_rightEndVertices, &m_leftStartVertices, &m_rightStartVertices})
            growBy(*list, 0);
    }
}

// The offset lines over vertices 0 .. count-1 with a free end; with storeEnds the plan end of
// every line goes to the end point lists (z kept).
int VdDbStreet3D::validate(int count, bool storeEnds)
{
    // Answers 1 when every line could be computed and 0 otherwise. With a width number of 1 or
    // less there is only the axis, so nothing can fail.
    const int widthNum = getWidthNum();
    if (widthNum <= 1)
        return 1;
    // The end join is lifted for the calculation and put back before either result is returned, so
    // a joined street keeps its join.
    const JoinCondition endJoin = m_endJoin;
    m_endJoin = VdDbStreet::kNotJoined;
    // One running point per line and side, handed on from vertex to vertex; after the last vertex
    // it holds the end of the line.
    std::vector<AcGePoint3d> left(widthNum);
    std::vector<AcGePoint3d> right(widthNum);
    int done = 1;
    for (int i = 0; i < count && i < m_vertices.length() && done == 1; ++i)
    {
        for (int j = 1; j < widthNum && done == 1; ++j)
        {
            // Index and side are passed as variables the calculation can change, so both are set
            // afresh before each call.
            int vertexIndex = i;
            int side = 1;
            done = localCalcStreet(vertexIndex, left[j], j, side, nullptr, nullptr, nullptr);
            vertexIndex = i;
            side = -1;
            if (done == 1)
                done = localCalcStreet(vertexIndex, right[j], j, side, nullptr, nullptr, nullptr);
        }
    }
    m_endJoin = endJoin;
    if (done != 1)
        return 0;
    // Reached only when all lines succeeded, so a failed trial leaves the stored end points
    // untouched. Entry 0 is the axis and is skipped.
    if (storeEnds)
    {
        growJunctionLists(widthNum);
        for (int j = 1; j < widthNum; ++j)
        {
            m_leftEndPoints[j].x = left[j].x;
            m_leftEndPoints[j].y = left[j].y;
            m_rightEndPoints[j].x = right[j].x;
            m_rightEndPoints[j].y = right[j].y;
        }
    }
    return 1;
}

// An index equal to the number of vertices is allowed and adds at the end. On refusal the vertex
// leaves the list and gets its former owner back.
int VdDbStreet3D::addVertexAt(int index, VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound() || index < 0 || index > m_vertices.length() || !sectionHeld(vertex))
        return 0;
    AcDbObject* owner = vertex->ownerDbObject();
    vertex->setOwnerDbObject(this);
    // An insertion may fall at either end, so both joins are released; appendVertex and
    // addVertexStart release only the end they change.
    m_endJoin = VdDbStreet::kNotJoined;
    m_startJoin = VdDbStreet::kNotJoined;
    m_vertices.insertAt(index, vertex);
    // A single vertex has no segment yet, so there is no offset line to check.
    if (m_vertices.length() <= 1 || validate(m_vertices.length(), false) == 1)
        return 1;
    m_vertices.removeAt(index);
    vertex->setOwnerDbObject(owner);
    return 0;
}

int VdDbStreet3D::addVertexStart(VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound() || !sectionHeld(vertex))
        return 0;
    AcDbObject* owner = vertex->ownerDbObject();
    vertex->setOwnerDbObject(this);
    // The first vertex sizes the per-offset lists; later ones lengthen them as needed.
    growJunctionLists(vertex->WidthNum());
    m_startJoin = VdDbStreet::kNotJoined;
    m_vertices.insertAt(0, vertex);
    // The first three vertices are enough: the new vertex turns the former first one into a
    // corner, which is formed by vertices 0, 1 and 2.
    if (m_vertices.length() == 1 || validate(std::min(m_vertices.length(), 3), false) == 1)
        return 1;
    m_vertices.removeAt(0);
    vertex->setOwnerDbObject(owner);
    return 0;
}

int VdDbStreet3D::appendVertex(VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound() || !sectionHeld(vertex))
        return 0;
    AcDbObject* owner = vertex->ownerDbObject();
    vertex->setOwnerDbObject(this);
    growJunctionLists(m_vertices.isEmpty() ? vertex->WidthNum() : vertex->WidthNum() + 1);
    m_endJoin = VdDbStreet::kNotJoined;
    m_vertices.append(vertex);
    // Appending moves the end of the street, so this edit also has validate store the new ends of
    // the offset lines.
    if (m_vertices.length() == 1 || validate(m_vertices.length(), true) == 1)
        return 1;
    m_vertices.removeLast();
    vertex->setOwnerDbObject(owner);
    return 0;
}

// The index must name an existing vertex, unlike in addVertexAt. Both joins stay as they are,
// though the check itself computes with a free end.
int VdDbStreet3D::setVertexAt(int index, VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound() || index < 0 || index >= m_vertices.length() || !sectionHeld(vertex))
        return 0;
    // Kept at hand so that a refusal can put the former vertex back in its place.
    VdRsStreetVertex* old = m_vertices[index];
    AcDbObject* owner = vertex->ownerDbObject();
    vertex->setOwnerDbObject(this);
    m_vertices[index] = vertex;
    if (m_vertices.length() <= 1 || validate(m_vertices.length(), false) == 1)
        return 1;
    m_vertices[index] = old;
    vertex->setOwnerDbObject(owner);
    return 0;
}
