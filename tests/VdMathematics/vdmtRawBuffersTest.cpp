// Large memory in huge pages: a host array sized in two steps holds what a plain SetSize gives
// (the same elements, made the same way, and the same growth after), whatever its size and
// whether it was empty; the surface parts sized that way read and write as before; raw
// buffers hold what is written at both ends and refuse sizes that cannot be had.

#include "VdGeFace.h"
#include "VdGePoint3d.h"
#include "VdGeSurface.h"
#include "vdmtRawBuffers.h"

#include "mfc/CArray.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <new>

namespace vdmtRawBuffersTest
{
namespace
{
using FaceArray = CArray<VdGeFace, const VdGeFace&>;

// A face with distinct values at every place, told apart by `seed`.
VdGeFace faceOf(int seed)
{
    VdGeFace f;
    f.Set(seed, seed + 1, seed + 2, seed + 3, seed + 4, seed + 5);
    return f;
}

bool sameFaces(const FaceArray& a, const FaceArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i] || a[i].GetOwnerSurface() != b[i].GetOwnerSurface())
            return false;
    return true;
}

TEST(VdmtRawBuffers, ArraySizedInHugePagesHoldsWhatAPlainSetSizeGives)
{
    // 4 MB of faces is the threshold: 40-byte faces, so about 105,000.
    const INT_PTR large = (INT_PTR(4) << 20) / static_cast<INT_PTR>(sizeof(VdGeFace)) + 1000;
    struct Case
    {
        const char* what;
        INT_PTR before, count;
    };
    for (const Case& c : {Case{"empty to large", 0, large}, Case{"empty to small", 0, 10},
                          Case{"filled to larger", 3, large}, Case{"large to fewer", large, 5},
                          Case{"filled to none", 3, 0}, Case{"empty to one", 0, 1}})
    {
        SCOPED_TRACE(c.what);
        FaceArray plain, advised;
        for (INT_PTR i = 0; i < c.before; ++i)
        {
            plain.Add(faceOf(static_cast<int>(i)));
            advised.Add(faceOf(static_cast<int>(i)));
        }
        plain.SetSize(c.count);
        vdmt::setSizeInHugePages(advised, c.count);
        ASSERT_EQ(advised.GetSize(), c.count);
        EXPECT_TRUE(sameFaces(plain, advised)) << "kept elements as they were, new ones made as a face is made";
        // Growth after the sizing follows the same rule: adding keeps every element.
        for (int k = 0; k < 3; ++k)
        {
            plain.Add(faceOf(1000 + k));
            advised.Add(faceOf(1000 + k));
        }
        EXPECT_TRUE(sameFaces(plain, advised));
    }
}

TEST(VdmtRawBuffers, SurfacePartsSizedLargeReadAndWriteAsBefore)
{
    VdGeSurface surface(L"T");
    VdGeSurfacePoints& points = surface.GetSurfacePoints();
    VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    const int n = 300000;
    points.SetSize(n);
    faces.SetSize(n);
    ASSERT_EQ(points.GetCount(), n);
    ASSERT_EQ(faces.GetCount(), n);
    EXPECT_EQ(points[n - 1], VdGePoint3d(0.0, 0.0, 0.0));
    EXPECT_EQ(faces[n - 1], VdGeFace()) << "indexes 0, links -1";
    points.SetAt(n - 1, VdGePoint3d(1.0, 2.0, 3.0));
    faces.SetAt(n - 1, faceOf(7));
    EXPECT_EQ(points[n - 1].z(), 3.0);
    EXPECT_EQ(faces[n - 1].GetLink(2), 12);
    EXPECT_EQ(faces[n - 1].GetOwnerSurface(), &surface) << "SetAt gives the part's owner";
    points.SetSize(-4);
    faces.SetSize(-4);
    EXPECT_EQ(points.GetCount(), 0) << "a negative size empties";
    EXPECT_EQ(faces.GetCount(), 0);
}

TEST(VdmtRawBuffers, RawBuffersHoldBothEndsAndRefuseWhatCannotBeHad)
{
    for (const std::size_t size : {std::size_t(2), std::size_t(1000), std::size_t(3) << 20})
    {
        const vdmt::RawBuffer<double> buffer = vdmt::rawBuffer<double>(size);
        buffer[0] = 1.5;
        buffer[size - 1] = -2.5;
        EXPECT_EQ(buffer[0] + buffer[size - 1], -1.0) << size;
    }
    EXPECT_THROW(vdmt::rawBuffer<double>(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
}
} // namespace
} // namespace vdmtRawBuffersTest
