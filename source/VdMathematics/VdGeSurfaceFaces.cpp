/*
 * Keeps the triangles of a surface and moves them between memory, an archive and a file. Load and
 * SaveAs leave the header and version to the surface file helpers and pass in loadBody or
 * Serialize for the body. Loading relies on the owner's points being in memory already, since
 * corner indexes are checked against their count. Faces stored through assignment, Add, SetAt or
 * loading are given this part's owner, and flat arrays for callers number from 1.
 */
#include "VdGeSurfaceFaces.h"

#include "VdGeSurface.h"
#include "VdSurfaceFile.h"
#include "vdmtRawBuffers.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include <algorithm>

IMPLEMENT_SERIAL(VdGeSurfaceFaces, CObject, 1)

namespace
{
const wchar_t kFacesHeader[] = L"Vardino SRF Faces File.";
} // namespace

VdGeSurfaceFaces::VdGeSurfaceFaces(const VdGeSurfaceFaces& other) : CObject()
{
    m_faces.Copy(other.m_faces);
    for (int i = 0; i < GetCount(); ++i)
    {
        const VdGeFace& face = other.m_faces[i];
        // The copied element is reset to a fresh face and only its six numbers are put back, so
        // the source's owner is not carried over.
        m_faces[i] = VdGeFace();
        m_faces[i].Set(face[0], face[1], face[2], face[3], face[4], face[5]);
    }
}

VdGeSurfaceFaces& VdGeSurfaceFaces::operator=(const VdGeSurfaceFaces& other)
{
    if (this != &other)
    {
        m_faces.Copy(other.m_faces);
        for (int i = 0; i < GetCount(); ++i)
            m_faces[i].SetOwnerSurface(m_owner);
    }
    return *this;
}

void VdGeSurfaceFaces::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << GetCount();
        for (int i = 0; i < GetCount(); ++i)
            m_faces[i].Serialize(ar);
        return;
    }
    // Serialize has no return value, so a body that loadBody refuses is reported as an archive
    // exception.
    if (!loadBody(ar))
        AfxThrowArchiveException(CArchiveException::badIndex);
}

bool VdGeSurfaceFaces::loadBody(CArchive& ar)
{
    m_faces.RemoveAll();
    int n = 0;
    ar >> n;
    // The count is tested before any room is taken. A face is six 4-byte ints, 24 bytes, so 240
    // bytes left allow at most 10 faces; dividing the bytes left avoids a product that could
    // overflow.
    if (n == 0)
        return true;
    // A negative count is damage, never an empty part.
    if (n < 0 || static_cast<ULONGLONG>(n) > ar.BytesRemaining() / 24)
        return false;
    // Indexes name the owner's points (any point without an owner); links name faces or none.
    const int points = m_owner != nullptr ? m_owner->GetSurfacePoints().GetCount() : -1;
    vdmt::setSizeInHugePages(m_faces, n);
    for (int i = 0; i < n; ++i)
    {
        VdGeFace& face = m_faces[i];
        face.Serialize(ar);
        face.SetOwnerSurface(m_owner);
        for (int k = 0; k < 3; ++k)
        {
            const int index = face.GetIndex(k), link = face.GetLink(k);
            // With 5 points and 4 faces, an index may be 0 to 4 and a link -1 to 3. One value
            // outside drops all faces, so no partly checked set stays behind.
            if (index < 0 || (points >= 0 && index >= points) || link < -1 || link >= n)
            {
                m_faces.RemoveAll();
                return false;
            }
        }
    }
    return true;
}

void VdGeSurfaceFaces::SetSize(int count)
{
    vdmt::setSizeInHugePages(m_faces, count < 0 ? 0 : count);
}

void VdGeSurfaceFaces::SetAt(int index, const VdGeFace& face)
{
    m_faces[index] = face;
    // The stored face must belong to this part, whatever owner the argument had.
    m_faces[index].SetOwnerSurface(m_owner);
}

int VdGeSurfaceFaces::Add(const VdGeFace& face)
{
    const int index = static_cast<int>(m_faces.Add(face));
    m_faces[index].SetOwnerSurface(m_owner);
    return index;
}

void VdGeSurfaceFaces::RemoveFirst()
{
    if (GetCount() > 0)
        m_faces.RemoveAt(0);
}

void VdGeSurfaceFaces::RemoveLast()
{
    if (GetCount() > 0)
        m_faces.RemoveAt(GetCount() - 1);
}

int VdGeSurfaceFaces::Save()
{
    const int saved = SaveAs(m_fileName);
    // After a successful write the file matches memory, so the part counts as read again and may
    // later be saved even when empty.
    if (saved)
        m_fileNotRead = false;
    return saved;
}

int VdGeSurfaceFaces::SaveAs(const CString& path)
{
    return vdmt::saveSurfaceFile(path, kFacesHeader, [this](CArchive& ar) { Serialize(ar); }) ? 1 : 0;
}

int VdGeSurfaceFaces::Load()
{
    if (m_fileName.IsEmpty())
        return 0;
    m_faces.RemoveAll();
    const vdmt::SurfaceFileRead read =
        vdmt::loadSurfaceFile(m_fileName, kFacesHeader, [this](CArchive& ar) { return loadBody(ar); });
    // A missing file does not count as unread, since there is no stored data to protect.
    m_fileNotRead = read != vdmt::SurfaceFileRead::read && read != vdmt::SurfaceFileRead::noFile;
    if (m_fileNotRead)
        m_faces.RemoveAll();
    switch (read)
    {
    case vdmt::SurfaceFileRead::read:
        return 1;
    case vdmt::SurfaceFileRead::badHeader:
    case vdmt::SurfaceFileRead::badVersion:
        if (m_owner != nullptr)
            VdGeSurface::ShowSerializeError(VdMt::kFaces, read == vdmt::SurfaceFileRead::badHeader
                                                              ? VdMt::kBadFormat
                                                              : VdMt::kBadVersion);
        // A refused header or version still answers 1, so VdGeSurface::Open carries on with an
        // empty part whose unread flag is set.
        return 1;
    case vdmt::SurfaceFileRead::damaged:
        if (m_owner != nullptr)
            VdGeSurface::ShowSerializeError(VdMt::kFaces, VdMt::kBadFormat);
        return 0;
    // A missing file and the remaining failures end here without a message; the flag set above
    // tells them apart.
    default:
        return 0;
    }
}

int* VdGeSurfaceFaces::flatValues(int n, int offset) const
{
    if (n <= 0)
    {
        if (GetCount() == 0)
            return nullptr;
        n = GetCount();
    }
    // The trailing parentheses zero the array, so entries beyond the last face stay 0. For n = 4
    // and 2 faces, 12 ints are returned and the last 6 are 0.
    int* values = new int[static_cast<size_t>(n) * 3]();
    const int filled = std::min(n, GetCount());
    // Offset 0 picks the corners and 3 the links. Adding 1 turns corners 0, 1, 2 into 1, 2, 3 and
    // a link of -1, no neighbour, into 0.
    for (int i = 0; i < filled; ++i)
        for (int k = 0; k < 3; ++k)
            values[3 * i + k] = m_faces[i][offset + k] + 1;
    return values;
}

int* VdGeSurfaceFaces::GetIndexesAsPtr(int n) const
{
    return flatValues(n, 0);
}

int* VdGeSurfaceFaces::GetLinksAsPtr(int n) const
{
    return flatValues(n, 3);
}

int VdGeSurfaceFaces::GetDataAsPtr(int*& indexes, int*& links, int n) const
{
    // On this early return the caller's two pointers are left as they were; otherwise the caller
    // owns two separate arrays.
    if (n <= 0 && GetCount() == 0)
        return 0;
    indexes = flatValues(n, 0);
    links = flatValues(n, 3);
    return 1;
}
