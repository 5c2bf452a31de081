/*
 * Keeps the points of a surface together with a short array of doubles, the point index, and moves
 * both between memory, an archive and a file. Load and SaveAs leave the header and version to the
 * surface file helpers and pass in loadBody or Serialize for the body, so those two must agree on
 * the order: index first, then points. The unread flag set by Load is what the owning surface
 * consults before writing an empty part.
 */
#include "VdGeSurfacePoints.h"

#include "VdGeSurface.h"
#include "VdSurfaceFile.h"
#include "vdmtRawBuffers.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include <algorithm>

IMPLEMENT_SERIAL(VdGeSurfacePoints, CObject, 1)

namespace
{
const wchar_t kPointsHeader[] = L"Vardino SRF Points File.";
const int kPointIndexSize = 8;
} // namespace

VdGeSurfacePoints::VdGeSurfacePoints(const VdGeSurfacePoints& other) : CObject()
{
    m_points.Copy(other.m_points);
    m_pointIndex.Copy(other.m_pointIndex);
}

VdGeSurfacePoints& VdGeSurfacePoints::operator=(const VdGeSurfacePoints& other)
{
    if (this != &other)
    {
        m_points.Copy(other.m_points);
        m_pointIndex.Copy(other.m_pointIndex);
    }
    return *this;
}

void VdGeSurfacePoints::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The index is written with its actual length, which may be 0, rather than a fixed eight.
        const int m = static_cast<int>(m_pointIndex.GetSize());
        ar << m;
        for (int i = 0; i < m; ++i)
            ar << m_pointIndex[i];
        ar << GetCount();
        for (int i = 0; i < GetCount(); ++i)
            m_points[i].Serialize(ar);
        return;
    }
    // Serialize cannot return a failure, so a refused body becomes an archive exception.
    if (!loadBody(ar))
        AfxThrowArchiveException(CArchiveException::badIndex);
}

bool VdGeSurfacePoints::loadBody(CArchive& ar)
{
    m_points.RemoveAll();
    m_pointIndex.RemoveAll();
    // A negative count is damage, never an empty part.
    int m = 0;
    ar >> m;
    if (m < 0)
        return false;
    // Each value is an 8-byte double, so 64 bytes left allow at most 8 values. The test comes
    // before SetSize so that a damaged count cannot ask for a huge array.
    if (m > 0)
    {
        if (static_cast<ULONGLONG>(m) > ar.BytesRemaining() / 8)
            return false;
        m_pointIndex.SetSize(m);
        for (int i = 0; i < m; ++i)
            ar >> m_pointIndex[i];
    }
    int n = 0;
    ar >> n;
    // A point takes three doubles, 24 bytes, and the count is held against what is left after the
    // index.
    if (n != 0)
    {
        if (n < 0 || static_cast<ULONGLONG>(n) > ar.BytesRemaining() / 24)
        {
            // The index was already filled by now, so it is dropped too and a refused body leaves
            // nothing behind.
            m_pointIndex.RemoveAll();
            return false;
        }
        vdmt::setSizeInHugePages(m_points, n);
        for (int i = 0; i < n; ++i)
            m_points[i].Serialize(ar);
    }
    return true;
}

void VdGeSurfacePoints::SetSize(int count)
{
    // A negative count is taken as 0 and empties the part.
    vdmt::setSizeInHugePages(m_points, count < 0 ? 0 : count);
}

void VdGeSurfacePoints::RemoveFirst()
{
    if (GetCount() > 0)
        m_points.RemoveAt(0);
}

void VdGeSurfacePoints::RemoveLast()
{
    if (GetCount() > 0)
        m_points.RemoveAt(GetCount() - 1);
}

int VdGeSurfacePoints::Save()
{
    const int saved = SaveAs(m_fileName);
    // Once written, the file holds what memory holds, so the part no longer needs protecting
    // against an empty save.
    if (saved)
        m_fileNotRead = false;
    return saved;
}

int VdGeSurfacePoints::SaveAs(const CString& path)
{
    return vdmt::saveSurfaceFile(path, kPointsHeader, [this](CArchive& ar) { Serialize(ar); }) ? 1 : 0;
}

int VdGeSurfacePoints::Load()
{
    if (m_fileName.IsEmpty())
        return 0;
    // Clearing comes after the file name test, so a part without a file name keeps its contents.
    m_points.RemoveAll();
    m_pointIndex.RemoveAll();
    const vdmt::SurfaceFileRead read =
        vdmt::loadSurfaceFile(m_fileName, kPointsHeader, [this](CArchive& ar) { return loadBody(ar); });
    m_fileNotRead = read != vdmt::SurfaceFileRead::read && read != vdmt::SurfaceFileRead::noFile;
    // The read may have stopped after some values were stored; clearing both arrays keeps the rule
    // that an unread part is empty.
    if (m_fileNotRead)
    {
        m_points.RemoveAll();
        m_pointIndex.RemoveAll();
    }
    switch (read)
    {
    case vdmt::SurfaceFileRead::read:
        return 1;
    case vdmt::SurfaceFileRead::badHeader:
    case vdmt::SurfaceFileRead::badVersion:
        // Without an owner the part stays silent, and the caller learns of the refusal from
        // FileNotRead, because the result is still 1.
        if (m_owner != nullptr)
            VdGeSurface::ShowSerializeError(VdMt::kPoints, read == vdmt::SurfaceFileRead::badHeader
                                                               ? VdMt::kBadFormat
                                                               : VdMt::kBadVersion);
        return 1;
    case vdmt::SurfaceFileRead::damaged:
        if (m_owner != nullptr)
            VdGeSurface::ShowSerializeError(VdMt::kPoints, VdMt::kBadFormat);
        return 0;
    default:
        return 0;
    }
}

double* VdGeSurfacePoints::GetPointsAsPtr(int n) const
{
    // A negative n is treated like 0 and means all points.
    if (n <= 0)
    {
        if (GetCount() == 0)
            return nullptr;
        n = GetCount();
    }
    // The array starts zeroed: n = 5 with 3 points gives 15 doubles, of which the last 6 stay 0.
    double* values = new double[static_cast<size_t>(n) * 3]();
    const int filled = std::min(n, GetCount());
    for (int i = 0; i < filled; ++i)
    {
        values[3 * i] = m_points[i].x();
        values[3 * i + 1] = m_points[i].y();
        values[3 * i + 2] = m_points[i].z();
    }
    return values;
}

double* VdGeSurfacePoints::GetPointIndexAsPtr() const
{
    double* values = new double[kPointIndexSize]();
    // The result has eight values whatever the index holds; a longer index is cut and a shorter
    // one is followed by zeros.
    const int held = std::min(kPointIndexSize, static_cast<int>(m_pointIndex.GetSize()));
    for (int i = 0; i < held; ++i)
        values[i] = m_pointIndex[i];
    return values;
}

void VdGeSurfacePoints::SetPointIndexFromPtr(const double* values)
{
    // The caller must supply eight readable doubles; an index of another length is resized to
    // eight.
    m_pointIndex.SetSize(kPointIndexSize);
    for (int i = 0; i < kPointIndexSize; ++i)
        m_pointIndex[i] = values[i];
}
