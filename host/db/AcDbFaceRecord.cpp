/*
 * Stores and files one face as four vertex numbers and a byte of hidden-edge bits. The members
 * keep the numbers non-negative and the visibility apart from them. In DXF the two are merged, a
 * minus sign on a number hiding the edge that starts there, so dxfInFields splits them and
 * dxfOutFields joins them again. The DWG methods write and read both as they are held. Readers
 * fill locals first and change the members only after the checks.
 */
#include "db/AcDbFaceRecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbVertexFiling.h"
#include "ge/AcGePoint3d.h"

#include <cstdlib>

ACRX_DXF_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, VERTEX, "")

namespace
{
constexpr Adesk::UInt32 kFaceRecordVersion = 1;
// Written as group 70 of each record by dxfOutFields; dxfInFields accepts that group without using
// its value.
constexpr Adesk::Int16 kFaceRecordFlag = 128;
} // namespace

AcDbFaceRecord::AcDbFaceRecord() = default;

// Signs are dropped, and visibility comes from the flags alone: vtx0 = -5 with e0vis true is
// stored as 5 with a visible edge. This differs from DXF input, where the sign hides the edge.
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3,
                               Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis,
                               Adesk::Boolean e3vis)
    : m_vertices{static_cast<Adesk::Int16>(std::abs(vtx0)), static_cast<Adesk::Int16>(std::abs(vtx1)),
                 static_cast<Adesk::Int16>(std::abs(vtx2)), static_cast<Adesk::Int16>(std::abs(vtx3))},
      m_hidden(
          static_cast<Adesk::UInt8>((e0vis ? 0 : 1) | (e1vis ? 0 : 2) | (e2vis ? 0 : 4) | (e3vis ? 0 : 8)))
{
}

AcDbFaceRecord::~AcDbFaceRecord() = default;

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vertexNumber) const
{
    assertReadEnabled();
    if (faceIndex > 3)
        return Acad::eInvalidIndex;
    vertexNumber = m_vertices[faceIndex];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexNumber)
{
    if (faceIndex > 3)
        return Acad::eInvalidIndex;
    // Zero is allowed and marks an unused corner. Negative numbers are refused because the sign
    // has a meaning only in DXF; edges are hidden through makeEdgeInvisibleAt.
    if (vertexNumber < 0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_vertices[faceIndex] = vertexNumber;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const
{
    assertReadEnabled();
    if (faceIndex > 3)
        return Acad::eInvalidIndex;
    // The bits record hidden edges, so a clear bit means visible.
    visible = (m_hidden & (1u << faceIndex)) == 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 faceIndex)
{
    if (faceIndex > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    // Clears one bit and leaves the others: hidden bits 5 (edges 0 and 2) with faceIndex 2 become
    // 1.
    m_hidden = static_cast<Adesk::UInt8>(m_hidden & ~(1u << faceIndex));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 faceIndex)
{
    if (faceIndex > 3)
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_hidden = static_cast<Adesk::UInt8>(m_hidden | (1u << faceIndex));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A newer layout is turned away before any of its fields are read, and the object is kept as a
    // proxy.
    if (version > kFaceRecordVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 vertices[4] = {0, 0, 0, 0};
    Adesk::UInt8 hidden = 0;
    for (Adesk::Int16& v : vertices)
        filer->readInt16(&v);
    filer->readUInt8(&hidden);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // In this format the hidden edges have their own byte, so a negative number is invalid data
    // and not a hidden edge.
    for (Adesk::Int16 v : vertices)
        if (v < 0)
            return Acad::eInvalidInput;
    if (hidden > 15)
        return Acad::eInvalidInput;
    for (int i = 0; i < 4; ++i)
        m_vertices[i] = vertices[i];
    m_hidden = hidden;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kFaceRecordVersion);
    for (Adesk::Int16 v : m_vertices)
        filer->writeInt16(v);
    filer->writeUInt8(m_hidden);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbFaceRecord::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Corners whose group is absent stay 0, which means unused.
    Adesk::Int16 vertices[4] = {0, 0, 0, 0};
    es = vdhost::readVertexDxfSubclass(filer, ACRX_T("AcDbFaceRecord"),
                                       [&](const resbuf& item)
                                       {
                                           // Groups 71 to 74 map to corners 0 to 3. Groups 10 and
                                           // 70 are accepted and ignored, since dxfOutFields
                                           // writes the same values there for every record; the
                                           // callback answers false for anything else.
                                           if (item.restype >= 71 && item.restype <= 74)
                                               vertices[item.restype - 71] = item.resval.rint;
                                           else if (item.restype != 10 && item.restype != 70)
                                               return false;
                                           return true;
                                       });
    if (es != Acad::eOk)
        return es;
    Adesk::UInt8 hidden = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The magnitude of -32768 does not fit in 16 bits, so it is refused before std::abs is
        // applied below.
        if (vertices[i] == -32768)
            return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid face record vertex"));
        // The sign must be taken before the numbers are made positive: -3 in group 72 hides edge 1
        // and leaves vertex number 3 for corner 1.
        if (vertices[i] < 0)
            hidden = static_cast<Adesk::UInt8>(hidden | (1u << i));
    }
    for (int i = 0; i < 4; ++i)
        m_vertices[i] = static_cast<Adesk::Int16>(std::abs(vertices[i]));
    m_hidden = hidden;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    vdhost::writeVertexDxfMarkers(filer, ACRX_T("AcDbFaceRecord"));
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
    filer->writeInt16(AcDb::kDxfInt16, kFaceRecordFlag);
    for (int i = 0; i < 4; ++i)
    {
        const bool hidden = (m_hidden & (1u << i)) != 0;
        // An unused corner is left out, and the reader's starting value of 0 restores it. Since
        // stored numbers are not negative, the largest, 32767, can still be negated within 16
        // bits.
        if (m_vertices[i] != 0)
            filer->writeInt16(static_cast<AcDb::DxfCode>(71 + i),
                              static_cast<Adesk::Int16>(hidden ? -m_vertices[i] : m_vertices[i]));
    }
    return filer->filerStatus();
}
