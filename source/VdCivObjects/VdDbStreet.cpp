/*
 * Copies a plan street, gives access to its offset names, couplings, colours and end radii, and
 * supplies its own part of filing and transforming. The vertices are owned through raw pointers,
 * so both copy paths delete the old chain before building the new one. For reading, prepareStaged
 * seeds a staging street, readFields fills it from the record and takeFields carries the result
 * over, so a damaged record leaves the real street alone. writeOwnFields and readFields must agree
 * item by item. Names are matched without regard to case, and the accessors treat an index outside
 * the list in different ways.
 */
#include "VdDbStreet.h"
#include "VdGpData.h"

#include "vdcvFiling.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

// The runtime parent is VdDbCurve although the C++ base is the VdDbStreetCommon template, so the
// template does not appear in the runtime class chain. Drawings identify the class by the DXF name
// VDDBSTREET, so changing it would cut existing drawings off from this class.
ACRX_DXF_DEFINE_MEMBERS(VdDbStreet, VdDbCurve, 29, 6, 3071, VDDBSTREET, VdCivObjects | Object of VdDbStreet)

namespace vdDbStreet
{
// Names compare after both sides are lowered.
bool sameName(const CString& a, const CString& b)
{
    // MakeLower changes the string in place, hence the two copies.
    CString left(a);
    CString right(b);
    left.MakeLower();
    right.MakeLower();
    return left == right;
}

// The first match wins when a name occurs twice. With three names an unknown name gives 2, the
// same answer as a match on the last one, and an empty list gives -1. A caller that must tell
// these apart asks hasName or hasNameCoupling first.
int indexByName(const CStringArray& names, const CString& name)
{
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
    {
        if (sameName(names[i], name))
            return static_cast<int>(i);
    }
    return static_cast<int>(names.GetSize()) - 1;
}

// The sign of the index is dropped, so an offset number signed by side finds the same name on both
// sides. With three names, -2 gives names[2] and 7 is held to the last, also names[2].
CString nameAt(const CStringArray& names, int i)
{
    const INT_PTR count = names.GetSize();
    if (count == 0)
        return CString();
    const INT_PTR n = std::abs(i);
    return names[n < count ? n : count - 1];
}

// Writes the count, then a length and a text for each name. readNames takes the items in this
// order, so the two change together.
void writeNames(AcDbDwgFiler* filer, const CStringArray& names)
{
    filer->writeInt32(static_cast<Adesk::Int32>(names.GetSize()));
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
    {
        filer->writeInt32(names[i].GetLength());
        filer->writeString(static_cast<const wchar_t*>(names[i]));
    }
}

Acad::ErrorStatus readNames(AcDbDwgFiler* filer, CStringArray& names)
{
    Adesk::UInt32 count = 0;
    // The 2 matches the two items that each name takes, its length and its text.
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, 2); es != Acad::eOk)
        return es;
    names.RemoveAll();
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        // The stored length is not needed: the text carries its own end.
        Adesk::UInt32 length = 0;
        filer->readUInt32(&length);
        ACHAR* text = nullptr;
        // The filer allocates the text and the caller frees it, so both the failure path and the
        // normal path release it. The CString made below holds its own copy.
        if (filer->readString(&text) != Acad::eOk)
        {
            acutDelString(text);
            return filer->filerStatus();
        }
        // A null text still adds an empty name, which keeps the later names at their indexes.
        names.Add(CString(text != nullptr ? text : L""));
        acutDelString(text);
    }
    return filer->filerStatus();
}

// The colour kept of a read colour: its index colour.
AcCmColor indexColor(const AcCmColor& read)
{
    AcCmColor color;
    color.setColorIndex(read.colorIndex());
    return color;
}

// The colour word of an older record's colour block (40 bytes with the word at 8 in version 1,
// 20 bytes with it at 4 in version 2).
Acad::ErrorStatus readColorBlock(AcDbDwgFiler* filer, Adesk::UInt32 version, AcCmColor& color)
{
    AcCmColor read;
    if (const Acad::ErrorStatus es = vdcvReadColorBlock(filer, version == 1 ? 40 : 20, version == 1 ? 8 : 4, read);
        es != Acad::eOk)
        return es;
    // A version 1 colour is kept as read, while a version 2 colour is reduced to its index colour.
    color = version == 1 ? read : indexColor(read);
    return Acad::eOk;
}

} // namespace vdDbStreet

VdDbStreet::VdDbStreet() = default;

// The base is default-constructed on purpose and the assignment does the copying. A memberwise
// copy of the vertex array would leave two streets owning the same vertices.
VdDbStreet::VdDbStreet(const VdDbStreet& source) : VdDbStreetCommon<VdDbStreet, 2>()
{
    *this = source;
}

VdDbStreet& VdDbStreet::operator=(const VdDbStreet& source)
{
    // Needed for more than speed: copyFrom deletes this street's vertices before it reads the
    // source's, so a self-assignment would destroy the data it is about to copy.
    if (&source == this)
        return *this;
    assertWriteEnabled();
    source.assertReadEnabled();
    setLayer(source.layerId(), true, false);
    copyFrom(source);
    return *this;
}

VdDbStreet::~VdDbStreet()
{
    // The grips are released first, while the street's members still exist. A virtual call made
    // from a destructor runs this class's version at most, not that of a class derived from it.
    subGripStatus(AcDb::kGripsToBeDeleted);
    ClearMemory();
}

AcRxObject* VdDbStreet::clone() const
{
    assertReadEnabled();
    return new VdDbStreet(*this);
}

// Everything operator= copies but the layer.
void VdDbStreet::copyFrom(const VdDbStreet& source)
{
    m_offsetNames.Copy(source.m_offsetNames);
    m_offsetCouplings.Copy(source.m_offsetCouplings);
    for (int i = 0; i < m_vertices.length(); ++i)
        delete m_vertices[i];
    // Drops the pointers just deleted, so that the appends below start from an empty chain.
    m_vertices.setLogicalLength(0);
    for (int i = 0; i < source.m_vertices.length(); ++i)
    {
        VdRsStreetVertex* copy = source.m_vertices[i]->clone();
        // The clone must name this street as its owner, not the street it was cloned from.
        copy->setOwnerDbObject(this);
        m_vertices.append(copy);
    }
    m_leftEndPoints = source.m_leftEndPoints;
    m_leftEndVertices = source.m_leftEndVertices;
    m_rightEndPoints = source.m_rightEndPoints;
    m_rightEndVertices = source.m_rightEndVertices;
    m_leftStartPoints = source.m_leftStartPoints;
    m_leftStartVertices = source.m_leftStartVertices;
    m_rightStartPoints = source.m_rightStartPoints;
    m_rightStartVertices = source.m_rightStartVertices;
    // The ids the ends were joined to are not copied, so neither are the joins.
    m_endJoin = kNotJoined;
    m_startJoin = kNotJoined;
    m_offsetColors = source.m_offsetColors;
    m_endContinuationId = source.m_endContinuationId;
    m_startContinuationId = source.m_startContinuationId;
    m_bEndContinued = source.m_bEndContinued;
    m_bStartContinued = source.m_bStartContinued;
    m_startContinuationPoint = source.m_startContinuationPoint;
    m_endContinuationPoint = source.m_endContinuationPoint;
    m_dLeftStartRadius = source.m_dLeftStartRadius;
    m_dRightStartRadius = source.m_dRightStartRadius;
    m_dLeftEndRadius = source.m_dLeftEndRadius;
    m_dRightEndRadius = source.m_dRightEndRadius;
    m_bShowVertex = source.m_bShowVertex;
}

// Unlike operator=, this passes each vertex through appendVertex and its checks, and leaves this
// street's layer, offset names and couplings as they were. A null source, or the street itself,
// changes nothing.
void VdDbStreet::CopyFromStreet(const VdDbStreet* source)
{
    assertWriteEnabled();
    if (source == nullptr || source == this)
        return;
    for (int i = 0; i < m_vertices.length(); ++i)
        delete m_vertices[i];
    m_vertices.setLogicalLength(0);
    m_startJoin = kNotJoined;
    m_endJoin = kNotJoined;
    // numVerts leaves out a continuation vertex, which fits the continued flags being cleared
    // below.
    for (int i = 0; i < source->numVerts(); ++i)
    {
        VdRsStreetVertex* copy = source->getVertexAt(i)->clone();
        // appendVertex becomes the owner only when it answers 1. A refused clone is deleted here
        // and the loop goes on, so the result can have fewer vertices than the source.
        if (appendVertex(copy) != 1)
            delete copy;
    }
    // Read after the chain is rebuilt, because the width number comes from the new vertex 0. With
    // no vertices it is 0 and no colour is taken. The loop also stops at the shorter colour list,
    // so neither list grows.
    const int widthNum = getWidthNum();
    for (int i = 0; i < widthNum && i < m_offsetColors.length() && i < source->m_offsetColors.length(); ++i)
        m_offsetColors[i] = source->m_offsetColors[i];
    m_dLeftStartRadius = source->m_dLeftStartRadius;
    m_dRightStartRadius = source->m_dRightStartRadius;
    m_dLeftEndRadius = source->m_dLeftEndRadius;
    m_dRightEndRadius = source->m_dRightEndRadius;
    m_bEndContinued = false;
    m_bStartContinued = false;
    m_bShowVertex = source->m_bShowVertex;
}

// --- Vertices ---

int VdDbStreet::getWidthNum() const
{
    assertReadEnabled();
    return m_vertices.isEmpty() ? 0 : m_vertices[0]->WidthNum();
}

// --- Names and couplings ---

CString VdDbStreet::getNameOffset(int i) const
{
    assertReadEnabled();
    return vdDbStreet::nameAt(m_offsetNames, i);
}

void VdDbStreet::setNameOffsetAt(int i, const CString& name)
{
    assertWriteEnabled();
    const int n = std::abs(i);
    // An index past the end is ignored here, whereas getNameOffset answers with the last name. The
    // list does not grow.
    if (n < m_offsetNames.GetSize())
        m_offsetNames[n] = name;
}

// Replaces the whole list. The number of names is not compared with the number of offsets, and the
// couplings stay as they are.
void VdDbStreet::setOffsetNames(const CStringArray& names)
{
    assertWriteEnabled();
    m_offsetNames.Copy(names);
}

void VdDbStreet::removeNameOffsetAt(int i)
{
    assertWriteEnabled();
    // The index is taken with its sign here, so a negative one removes nothing. Later names move
    // down by one, while the couplings keep their places.
    if (i >= 0 && i < m_offsetNames.GetSize())
        m_offsetNames.RemoveAt(i);
}

void VdDbStreet::removeNameOffsetAll()
{
    assertWriteEnabled();
    m_offsetNames.RemoveAll();
}

int VdDbStreet::getIndexOffsetByName(const CString& name) const
{
    assertReadEnabled();
    return vdDbStreet::indexByName(m_offsetNames, name);
}

// Gives a clear yes or no, which getIndexOffsetByName cannot, since it answers the last index for
// an unknown name.
int VdDbStreet::hasName(const CString& name) const
{
    assertReadEnabled();
    for (INT_PTR i = 0; i < m_offsetNames.GetSize(); ++i)
    {
        if (vdDbStreet::sameName(m_offsetNames[i], name))
            return 1;
    }
    return 0;
}

CString VdDbStreet::getNameOffsetCoupling(int i) const
{
    assertReadEnabled();
    return vdDbStreet::nameAt(m_offsetCouplings, i);
}

void VdDbStreet::setNameOffsetCouplingAt(int i, const CString& name)
{
    assertWriteEnabled();
    const int n = std::abs(i);
    if (n < m_offsetCouplings.GetSize())
        m_offsetCouplings[n] = name;
}

void VdDbStreet::setNameOffsetCoupling(const CStringArray& names)
{
    assertWriteEnabled();
    m_offsetCouplings.Copy(names);
}

int VdDbStreet::hasNameCoupling(const CString& name) const
{
    assertReadEnabled();
    for (INT_PTR i = 0; i < m_offsetCouplings.GetSize(); ++i)
    {
        if (vdDbStreet::sameName(m_offsetCouplings[i], name))
            return 1;
    }
    return 0;
}

// Searches the couplings, not the offset names, with the same answer of the last index when
// nothing matches.
int VdDbStreet::getIndexNeedOffsetByName(const CString& name) const
{
    assertReadEnabled();
    return vdDbStreet::indexByName(m_offsetCouplings, name);
}

// --- Colours ---

AcCmColor VdDbStreet::getBorderColor(int i) const
{
    return m_offsetColors[i];
}

int VdDbStreet::getColorIndexOffset(int i) const
{
    assertReadEnabled();
    // -1 marks an index outside the list, where getAcColorOffset falls back to the last colour for
    // an index past the end.
    if (i < 0 || i >= m_offsetColors.length())
        return -1;
    return m_offsetColors[i].colorIndex();
}

AcCmColor VdDbStreet::getAcColorOffset(int i) const
{
    assertReadEnabled();
    // Without this test the fallback index below would be -1.
    if (m_offsetColors.isEmpty())
        return AcCmColor();
    return m_offsetColors[i < m_offsetColors.length() ? i : m_offsetColors.length() - 1];
}

int VdDbStreet::offsetColorCount() const
{
    assertReadEnabled();
    return m_offsetColors.length();
}

// --- Radii ---

double VdDbStreet::getLeftStartRadius() const
{
    assertReadEnabled();
    return m_dLeftStartRadius;
}

void VdDbStreet::setLeftStartRadius(double radius)
{
    assertWriteEnabled();
    m_dLeftStartRadius = radius;
}

double VdDbStreet::getRightStartRadius() const
{
    assertReadEnabled();
    return m_dRightStartRadius;
}

void VdDbStreet::setRightStartRadius(double radius)
{
    assertWriteEnabled();
    m_dRightStartRadius = radius;
}

double VdDbStreet::getLeftEndRadius() const
{
    assertReadEnabled();
    return m_dLeftEndRadius;
}

void VdDbStreet::setLeftEndRadius(double radius)
{
    assertWriteEnabled();
    m_dLeftEndRadius = radius;
}

double VdDbStreet::getRightEndRadius() const
{
    assertReadEnabled();
    return m_dRightEndRadius;
}

void VdDbStreet::setRightEndRadius(double radius)
{
    assertWriteEnabled();
    m_dRightEndRadius = radius;
}

// --- Ends ---

void VdDbStreet::setStartId(const AcDbSoftPointerId& id)
{
    // Stores the id alone. The join state of the start is a separate member and does not change
    // here.
    assertWriteEnabled();
    m_startId = id;
}

void VdDbStreet::setEndId(const AcDbSoftPointerId& id)
{
    assertWriteEnabled();
    m_endId = id;
}

// --- Host overrides ---

Acad::ErrorStatus VdDbStreet::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // This identifier ties the entity to its COM class, so it has to stay the same as the
    // registered one.
    CLSIDFromString(L"{0D98D90C-4DF0-40B8-A325-668581D22B64}", pClsid);
    return Acad::eOk;
}

// The plan street's own items of its record: colours as AcCmColor records, and after the tail
// the offset names, the couplings and the four end radii.
void VdDbStreet::writeColor(AcDbDwgFiler* filer, const AcCmColor& color) const
{
    color.dwgOut(filer);
}

// These items close the record, and readFields takes them back in exactly this order. Adding or
// moving one needs a new filing version and a branch for the older records.
void VdDbStreet::writeOwnFields(AcDbDwgFiler* filer) const
{
    vdDbStreet::writeNames(filer, m_offsetNames);
    vdDbStreet::writeNames(filer, m_offsetCouplings);
    filer->writeDouble(m_dLeftStartRadius);
    filer->writeDouble(m_dRightStartRadius);
    filer->writeDouble(m_dLeftEndRadius);
    filer->writeDouble(m_dRightEndRadius);
}

// The staging copy starts from this street's ends, continuations and radii (a version-0 record
// reads nothing into it).
void VdDbStreet::prepareStaged(VdDbStreet& staged) const
{
    staged.m_startId = m_startId;
    staged.m_endId = m_endId;
    staged.m_startJoin = m_startJoin;
    staged.m_endJoin = m_endJoin;
    staged.m_nStartDirection = m_nStartDirection;
    staged.m_nEndDirection = m_nEndDirection;
    staged.m_ownId = m_ownId;
    staged.m_bShowVertex = m_bShowVertex;
    staged.m_bEndContinued = m_bEndContinued;
    staged.m_bStartContinued = m_bStartContinued;
    staged.m_startContinuationId = m_startContinuationId;
    staged.m_startContinuationPoint = m_startContinuationPoint;
    staged.m_endContinuationId = m_endContinuationId;
    staged.m_endContinuationPoint = m_endContinuationPoint;
    staged.m_dLeftStartRadius = m_dLeftStartRadius;
    staged.m_dRightStartRadius = m_dRightStartRadius;
    staged.m_dLeftEndRadius = m_dLeftEndRadius;
    staged.m_dRightEndRadius = m_dRightEndRadius;
}

// Items 2 to 29 of the record (2 to 26 for version 1) into this street, which is a staging
// copy: on failure the caller drops it.
Acad::ErrorStatus VdDbStreet::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    using namespace vdDbStreet;
    // Version 0 holds nothing of the street.
    if (version == 0)
        return Acad::eOk;
    // A short vertex record has at least 9 items; version 4 files the full one.
    if (const Acad::ErrorStatus es = readSharedHead(filer, version >= 4, 9); es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;

    // The last argument follows the colour format: an older colour is one block, a newer one a
    // record of several items.
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, version <= 2 ? 1 : 3); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcCmColor color;
        if (version <= 2)
        {
            if (const Acad::ErrorStatus es = readColorBlock(filer, version, color); es != Acad::eOk)
                return es;
        }
        else
        {
            if (const Acad::ErrorStatus es = color.dwgIn(filer); es != Acad::eOk)
                return es;
            // Only the index colour is kept, so a true colour in the record does not survive
            // reading.
            color = indexColor(color);
        }
        m_offsetColors.append(color);
    }
    // The tail lies between the colours and the names, so it must be read here for every version
    // from 1 up, before the version 1 branch leaves.
    readSharedTail(filer);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();

    if (version == 1)
    {
        // Names and radii came later: both name lists get the default names for the number of
        // offsets, the end radii those of the end vertices.
        const int widthNum = m_vertices.isEmpty() ? 0 : std::abs(m_vertices[0]->WidthNum());
        const wchar_t* const defaults[] = {L"Ось", L"Проезд", L"Тротуар", L"Газон"};
        // Three offsets get three names and four get four; any other number, including 0 for a
        // street without vertices, gets the first two.
        const int named = widthNum == 3 ? 3 : widthNum == 4 ? 4 : 2;
        for (int i = 0; i < named; ++i)
        {
            m_offsetNames.Add(defaults[i]);
            m_offsetCouplings.Add(defaults[i]);
        }
        if (!m_vertices.isEmpty())
        {
            m_dLeftStartRadius = m_dRightStartRadius = m_vertices[0]->getRadius();
            // The last counted vertex is used, so a continuation vertex does not supply the end
            // radius. The test below covers a street whose count is 0.
            const int last = numVerts() - 1;
            if (last >= 0)
                m_dLeftEndRadius = m_dRightEndRadius = m_vertices[last]->getRadius();
        }
        // A version 1 record has no names or radii, so reading on would take items that are not
        // there.
        return filer->filerStatus();
    }
    if (const Acad::ErrorStatus es = readNames(filer, m_offsetNames); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readNames(filer, m_offsetCouplings); es != Acad::eOk)
        return es;
    filer->readDouble(&m_dLeftStartRadius);
    filer->readDouble(&m_dRightStartRadius);
    filer->readDouble(&m_dLeftEndRadius);
    filer->readDouble(&m_dRightEndRadius);
    // The four reads above are not checked one by one; the filer keeps its error status, so this
    // answer reports a record that ended early.
    return filer->filerStatus();
}

// Takes every filed member of a staged street; the staged street keeps nothing it owned.
void VdDbStreet::takeFields(VdDbStreet& staged)
{
    // The street's own members follow the shared ones. CStringArray has no assignment, hence Copy
    // for the two name lists.
    takeSharedFields(staged);
    m_offsetNames.Copy(staged.m_offsetNames);
    m_offsetCouplings.Copy(staged.m_offsetCouplings);
    m_dLeftStartRadius = staged.m_dLeftStartRadius;
    m_dRightStartRadius = staged.m_dRightStartRadius;
    m_dLeftEndRadius = staged.m_dLeftEndRadius;
    m_dRightEndRadius = staged.m_dRightEndRadius;
}

// The end radii: swapped by a mirror, scaled with the street.
void VdDbStreet::transformOwn(double scale, bool mirrored)
{
    // A mirror turns the left side into the right, so the radii change sides before scaling. With
    // scale 2 and start radii 6 left and 8 right, a mirrored street ends with 16 left and 12
    // right.
    if (mirrored)
    {
        std::swap(m_dLeftStartRadius, m_dRightStartRadius);
        std::swap(m_dLeftEndRadius, m_dRightEndRadius);
    }
    m_dLeftStartRadius *= scale;
    m_dRightStartRadius *= scale;
    m_dLeftEndRadius *= scale;
    m_dRightEndRadius *= scale;
}
