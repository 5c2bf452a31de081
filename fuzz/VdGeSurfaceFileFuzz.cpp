// The part files of a TIN surface (".pnt" points, ".tin" faces). The first byte picks the reader:
//
//   0  the point part alone
//   1  the face part alone (no owner: indexes are checked against nothing but the faces)
//   2  a whole surface: the rest is its point file, the three bytes "TIN", then its face file
//      (no marker: no faces); the surface is opened, which reads both parts
//
// A part read through must save and read back to the same points and faces. An opened surface's
// faces name only its own points and faces, and a part it refused is left as it was by its
// close. Message boxes (the surface reports damaged parts) answer at once.

#include "VdGeSurface.h"
#include "VdGeSurfaceFaces.h"
#include "VdGeSurfacePoints.h"

#include "win/WinHost.h"

#include "TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
TempFolder* surfaceFolder = nullptr;

void fail(const char* what)
{
    std::fprintf(stderr, "VdGeSurfaceFileFuzz: %s\n", what);
    std::abort();
}

void writeBytes(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        fail("cannot write a part file");
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CString pathText(const std::filesystem::path& path)
{
    return CString::fromUtf8(path.string());
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkPointsRoundTrip(VdGeSurfacePoints& points)
{
    if (points.FileNotRead())
        return;
    const std::filesystem::path copy = surfaceFolder->path() / "copy.pnt";
    if (points.SaveAs(pathText(copy)) != 1)
        fail("a point part read through could not be saved");
    VdGeSurfacePoints again;
    again.SetFileName(pathText(copy));
    if (again.Load() != 1 || again.FileNotRead() || again.GetCount() != points.GetCount())
        fail("a saved point part did not read back");
    for (int i = 0; i < points.GetCount(); ++i)
        if (!sameBits(points[i].x(), again[i].x()) || !sameBits(points[i].y(), again[i].y()) ||
            !sameBits(points[i].z(), again[i].z()))
            fail("a point changed through save and load");
    double* index = points.GetPointIndexAsPtr();
    double* indexAgain = again.GetPointIndexAsPtr();
    const bool sameIndex = std::memcmp(index, indexAgain, 8 * sizeof(double)) == 0;
    delete[] index;
    delete[] indexAgain;
    if (!sameIndex)
        fail("the point index changed through save and load");
}

void checkFacesRoundTrip(VdGeSurfaceFaces& faces)
{
    if (faces.FileNotRead())
        return;
    const std::filesystem::path copy = surfaceFolder->path() / "copy.tin";
    if (faces.SaveAs(pathText(copy)) != 1)
        fail("a face part read through could not be saved");
    VdGeSurfaceFaces again;
    again.SetFileName(pathText(copy));
    if (again.Load() != 1 || again.FileNotRead() || again.GetCount() != faces.GetCount())
        fail("a saved face part did not read back");
    for (int i = 0; i < faces.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
            if (faces[i].GetIndex(k) != again[i].GetIndex(k) || faces[i].GetLink(k) != again[i].GetLink(k))
                fail("a face changed through save and load");
}

void checkSurface(const VdGeSurface& surface)
{
    const int points = surface.GetSurfacePoints().GetCount();
    const VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    for (int i = 0; i < faces.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
        {
            const int index = faces[i].GetIndex(k), link = faces[i].GetLink(k);
            if (index < 0 || index >= points || link < -1 || link >= faces.GetCount())
                fail("an opened surface holds a face outside its points or faces");
        }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static TempFolder folder("vd-fuzz-surface");
    surfaceFolder = &folder;
    vdhost::setMessageBoxHandler([](HWND, std::wstring_view, std::wstring_view, UINT) { return IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (surfaceFolder == nullptr)
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size < 1)
        return 0;
    const uint8_t mode = data[0] % 3;
    ++data;
    --size;
    const std::filesystem::path root = surfaceFolder->path();
    if (mode == 0)
    {
        writeBytes(root / "part.pnt", data, size);
        VdGeSurfacePoints points;
        points.SetFileName(pathText(root / "part.pnt"));
        if (points.Load() == 1)
            checkPointsRoundTrip(points);
        return 0;
    }
    if (mode == 1)
    {
        writeBytes(root / "part.tin", data, size);
        VdGeSurfaceFaces faces;
        faces.SetFileName(pathText(root / "part.tin"));
        if (faces.Load() == 1)
            checkFacesRoundTrip(faces);
        return 0;
    }
    // A whole surface "Site" in the folder: Site/Site.pnt and Site/Site.tin.
    static const uint8_t marker[] = {'T', 'I', 'N'};
    const uint8_t* end = data + size;
    const uint8_t* split = std::search(data, end, marker, marker + 3);
    const std::filesystem::path site = root / "Site";
    std::filesystem::create_directories(site);
    writeBytes(site / "Site.pnt", data, static_cast<size_t>(split - data));
    const uint8_t* faces = split == end ? end : split + 3;
    writeBytes(site / "Site.tin", faces, static_cast<size_t>(end - faces));
    VdGeSurface surface(L"Site");
    if (surface.Init(pathText(root)) != 1)
        fail("a surface could not be initialised on the folder");
    if (surface.Open() == 1)
    {
        checkSurface(surface);
        // A refused part is never written back over its file.
        const bool pointsRefused = surface.GetSurfacePoints().FileNotRead();
        const bool facesRefused = surface.GetSurfaceFaces().FileNotRead();
        surface.Close();
        if (pointsRefused && readBytes(site / "Site.pnt") != std::string(data, split))
            fail("a refused point part was written over");
        if (facesRefused && readBytes(site / "Site.tin") != std::string(faces, end))
            fail("a refused face part was written over");
    }
    return 0;
}
