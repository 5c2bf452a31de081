#pragma once
// The face part of a TIN surface: its triangles, kept in the ".tin" file. Every face has the
// part's owner as its owner surface.
//
// The file: header "Vardino SRF Faces File.", version 1.0, the number of faces and the faces
// (three indexes, three links). Reading checks the count against the bytes left, every index
// against the owner's points (non-negative without an owner) and every link against the faces
// (-1 or a face number); a damaged file is a bad format, refused as a whole.

#include "VdGeFace.h"

#include "mfc/CArray.h"
#include "mfc/CString.h"

class VD_MATHEMATICS_API VdGeSurfaceFaces : public CObject
{
    DECLARE_SERIAL(VdGeSurfaceFaces)
public:
    VdGeSurfaceFaces() = default;
    // The faces, without owner; no file name, no owner.
    VdGeSurfaceFaces(const VdGeSurfaceFaces& other);
    // The faces, given this part's owner; the file name and the owner stay.
    VdGeSurfaceFaces& operator=(const VdGeSurfaceFaces& other);
    ~VdGeSurfaceFaces() override = default;

    // The faces, as the file holds them after its header and version.
    void Serialize(CArchive& ar) override;

    int GetCount() const { return static_cast<int>(m_faces.GetSize()); }
    VdGeFace& operator[](int index) { return m_faces[index]; }
    const VdGeFace& operator[](int index) const { return m_faces[index]; }
    VdGeFace& GetAt(int index) { return m_faces[index]; }
    const VdGeFace& GetAt(int index) const { return m_faces[index]; }
    // Add and SetAt give the face this part's owner.
    void SetAt(int index, const VdGeFace& face);
    int Add(const VdGeFace& face);
    // A large part takes its room in huge pages (see vdmtRawBuffers.h).
    void SetSize(int count);
    void RemoveAll() { m_faces.RemoveAll(); }
    void RemoveAt(int index) { m_faces.RemoveAt(index); }
    void RemoveFirst();
    void RemoveLast();

    // As the point part's.
    int Save();
    int SaveAs(const CString& path);
    int Load();

    // 3n ints (index + 1 of each corner, or link + 1 of each neighbour, of the first min(n,
    // count) faces, zeros after); n = 0 means all faces; null when n = 0 and there are none.
    // The caller frees them with delete[].
    int* GetIndexesAsPtr(int n = 0) const;
    int* GetLinksAsPtr(int n = 0) const;
    // Both at once; 0, with nothing allocated, when n = 0 and there are no faces.
    int GetDataAsPtr(int*& indexes, int*& links, int n = 0) const;

    void SetFileName(const CString& fileName) { m_fileName = fileName; }
    const CString& GetFileName() const { return m_fileName; }
    void SetOwnerSurface(VdGeSurface* surface) { m_owner = surface; }
    VdGeSurface* GetOwnerSurface() const { return m_owner; }
    bool FileNotRead() const { return m_fileNotRead; }

private:
    bool loadBody(CArchive& ar);
    int* flatValues(int n, int offset) const;

    CArray<VdGeFace, const VdGeFace&> m_faces;
    VdGeSurface* m_owner = nullptr;
    CString m_fileName;
    bool m_fileNotRead = false;
};
