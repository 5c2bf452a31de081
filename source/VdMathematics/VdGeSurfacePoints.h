#pragma once
// The point part of a TIN surface: its points and the point index (eight values that callers
// set and read; the part only stores and files them), kept in the ".pnt" file.
//
// The file: header "Vardino SRF Points File.", version 1.0, the number of point index values
// and the values, the number of points and the points (x, y, z). Reading checks every count
// against the bytes left; a file that is refused (foreign header, other version) or cannot be
// read leaves the part empty, and the part remembers that its file was not read (see
// VdGeSurface::Close).

#include "VdGePoint3d.h"

#include "mfc/CArray.h"
#include "mfc/CString.h"

class VdGeSurface;

class VD_MATHEMATICS_API VdGeSurfacePoints : public CObject
{
    DECLARE_SERIAL(VdGeSurfacePoints)
public:
    VdGeSurfacePoints() = default;
    // The points and the point index; no file name, no owner.
    VdGeSurfacePoints(const VdGeSurfacePoints& other);
    // The points and the point index; the file name and the owner stay.
    VdGeSurfacePoints& operator=(const VdGeSurfacePoints& other);
    ~VdGeSurfacePoints() override = default;

    // The points and the point index, as the file holds them after its header and version.
    void Serialize(CArchive& ar) override;

    int GetCount() const { return static_cast<int>(m_points.GetSize()); }
    VdGePoint3d& operator[](int index) { return m_points[index]; }
    const VdGePoint3d& operator[](int index) const { return m_points[index]; }
    VdGePoint3d& GetAt(int index) { return m_points[index]; }
    const VdGePoint3d& GetAt(int index) const { return m_points[index]; }
    void SetAt(int index, const VdGePoint3d& point) { m_points[index] = point; }
    int Add(const VdGePoint3d& point) { return static_cast<int>(m_points.Add(point)); }
    int Add(double x, double y, double z) { return Add(VdGePoint3d(x, y, z)); }
    // A large part takes its room in huge pages (see vdmtRawBuffers.h).
    void SetSize(int count);
    // The point index stays.
    void RemoveAll() { m_points.RemoveAll(); }
    void RemoveAt(int index) { m_points.RemoveAt(index); }
    void RemoveFirst();
    void RemoveLast();

    // 1, or 0 for an empty file name or any failure.
    int Save();
    int SaveAs(const CString& path);
    // 1 when the file was read through, also when its header or version was refused (the part
    // is then empty); 0 for an empty file name (nothing changes) or a file that could not be
    // read (the part is then empty).
    int Load();

    // 3n doubles (x, y, z of the first min(n, count) points, zeros after); n = 0 means all
    // points; null when n = 0 and there are none. The caller frees it with delete[].
    double* GetPointsAsPtr(int n = 0) const;
    // The eight values of the point index (0 where it holds fewer). delete[].
    double* GetPointIndexAsPtr() const;
    void SetPointIndexFromPtr(const double* values);

    void SetFileName(const CString& fileName) { m_fileName = fileName; }
    const CString& GetFileName() const { return m_fileName; }
    void SetOwnerSurface(VdGeSurface* surface) { m_owner = surface; }
    VdGeSurface* GetOwnerSurface() const { return m_owner; }
    // True when the last Load found the file but kept nothing of it; a Load that reads the
    // file or a Save clears it.
    bool FileNotRead() const { return m_fileNotRead; }

private:
    bool loadBody(CArchive& ar);

    CArray<VdGePoint3d, const VdGePoint3d&> m_points;
    CArray<double, double> m_pointIndex;
    VdGeSurface* m_owner = nullptr;
    CString m_fileName;
    bool m_fileNotRead = false;
};
