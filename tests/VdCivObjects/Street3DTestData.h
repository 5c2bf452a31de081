/*
 * Turns short literal tables into a 3-D street ready for a test. Band tables become
 * cross-sections, the sections go into one library, and the library is set on the street before
 * the vertex rows are turned into heap vertices and appended. A vertex refers to its section by
 * number, so the order in which a test lists its sections matters. All points are built at
 * elevation 0.
 */
#pragma once
// 3-D streets the civil objects tests build: a section library of bands (width, slope, colour)
// and vertices that name their section.

#include "StreetTestData.h"
#include "VdDbStreet3D.h"
#include "VdRsStreetSection.h"
#include "VdRsStreetVertex.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace vdcvtest
{
struct BandData
{
    double width;
    double slope = 0.0;
    int aci = 7;
};

inline VdRsStreetSection::COneSection makeSection(const wchar_t* name, std::initializer_list<BandData> left,
                                                  std::initializer_list<BandData> right)
{
    VdRsStreetSection::COneSection section;
    section.name = name;
    // Pass 0 copies the left bands and pass 1 the right ones, in the order the test lists them;
    // the two sides may differ in length.
    for (int side = 0; side < 2; ++side)
    {
        for (const BandData& data : side == 0 ? left : right)
        {
            VdRsStreetSection::VdBand band;
            band.width = data.width;
            band.slope = data.slope;
            band.color.setColorIndex(static_cast<Adesk::UInt16>(data.aci));
            (side == 0 ? section.leftBands : section.rightBands).append(band);
        }
    }
    return section;
}

struct Vertex3dData
{
    double x;
    double y;
    int section = 0;
    double radius = 0.0;
    VdRsStreetVertex::VdJoinType join = VdRsStreetVertex::kSharpJoin;
};

inline VdRsStreetVertex* makeVertex3d(const Vertex3dData& data)
{
    auto* vertex = new VdRsStreetVertex;
    vertex->setVertex(AcGePoint3d(data.x, data.y, 0.0));
    vertex->setRadius(data.radius);
    vertex->setJoinType(data.join);
    vertex->setSectionIndex(data.section);
    return vertex;
}

// The street on the library with the vertices, each appended (and checked); the axis colour
// ACI 1.
inline void fill3d(VdDbStreet3D& street, std::initializer_list<VdRsStreetSection::COneSection> sections,
                   std::initializer_list<Vertex3dData> vertices)
{
    VdRsStreetSection library;
    for (const VdRsStreetSection::COneSection& section : sections)
        library.appendSection(section);
    street.setSection(library);
    for (const Vertex3dData& data : vertices)
    {
        VdRsStreetVertex* vertex = makeVertex3d(data);
        const int done = street.appendVertex(vertex);
        EXPECT_EQ(done, 1) << data.x << "," << data.y;
        // A return of 1 means the street has taken the vertex over. Otherwise it is still ours and
        // has to be deleted here, and the loop goes on with the next row.
        if (done != 1)
            delete vertex;
    }
    AcCmColor axis;
    axis.setColorIndex(1);
    street.addBorderColor(axis);
}
} // namespace vdcvtest
