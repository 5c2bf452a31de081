// Entities whose normal lies within the tolerance of the Z axis without being Z: written to DXF
// and read back, they keep that normal to the bit and their place in the world. Left out, the
// normal read back as Z while the points written in its plane's coordinates stayed, so an entity
// at survey coordinates moved by micrometres.

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeTol.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace dbDxfNormalTest
{
namespace
{
const AcGeVector3d kNearlyZ(5e-13, -3e-13, 1.0); // of unit length in doubles, and not Z
const AcGePoint3d kSurvey(6432101.125, 512345.5, 148.25);

// Writes the entity, reads it into a fresh one of its class and compares the normals' bits and
// the world points the two give.
template <class Entity>
void expectKept(AcDbDatabase& db, const Entity& source, const std::function<AcGePoint3d(const Entity&)>& place)
{
    vdhost::DxfMemoryFiler out(AcDb::kFileFiler, &db);
    ASSERT_EQ(source.dxfOutFields(&out), Acad::eOk);
    vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &db);
    in.setItems(out.items());
    Entity read;
    ASSERT_EQ(read.dxfInFields(&in), Acad::eOk) << vdhost::wideToUtf8(in.errorMessage());
    const AcGeVector3d written = source.normal();
    const AcGeVector3d readBack = read.normal();
    EXPECT_EQ(std::memcmp(&written, &readBack, sizeof written), 0)
        << source.isA()->name() << ": " << readBack.x << " " << readBack.y << " " << readBack.z;
    EXPECT_LT(place(read).distanceTo(place(source)), 1e-8) << source.isA()->name();
}
} // namespace

TEST(DbDxfNormal, ANormalNearlyZIsWrittenAndTheEntityStaysInPlace)
{
    AcDbDatabase db;
    AcDbObjectId blockId;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"MARK");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        block->close();
        table->close();
    }

    const AcDbArc arc(kSurvey, kNearlyZ, 12.5, 0.25, 2.0);
    expectKept<AcDbArc>(db, arc, [](const AcDbArc& e) { return e.center(); });
    const AcDbCircle circle(kSurvey, kNearlyZ, 3.0);
    expectKept<AcDbCircle>(db, circle, [](const AcDbCircle& e) { return e.center(); });

    AcDbText text;
    text.setTextString(L"ПК 12+40");
    text.setNormal(kNearlyZ);
    text.setPosition(kSurvey);
    expectKept<AcDbText>(db, text, [](const AcDbText& e) { return e.position(); });

    AcDbMText mtext;
    mtext.setContents(L"Колодец К-3");
    mtext.setNormal(kNearlyZ);
    mtext.setLocation(kSurvey);
    expectKept<AcDbMText>(db, mtext, [](const AcDbMText& e) { return e.location(); });

    AcDbBlockReference reference(kSurvey, blockId);
    reference.setNormal(kNearlyZ);
    reference.setPosition(kSurvey);
    expectKept<AcDbBlockReference>(db, reference, [](const AcDbBlockReference& e) { return e.position(); });

    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(kSurvey.x, kSurvey.y));
    polyline.addVertexAt(1, AcGePoint2d(kSurvey.x + 40.0, kSurvey.y - 15.0), 0.5);
    polyline.setElevation(kSurvey.z);
    polyline.setNormal(kNearlyZ);
    expectKept<AcDbPolyline>(db, polyline,
                             [](const AcDbPolyline& e)
                             {
                                 AcGePoint3d p;
                                 e.getPointAt(1, p);
                                 return p;
                             });

    AcDbLine line(kSurvey, kSurvey + AcGeVector3d(25.0, 10.0, 0.0));
    line.setNormal(kNearlyZ);
    expectKept<AcDbLine>(db, line, [](const AcDbLine& e) { return e.startPoint(); });

    AcDbPoint point(kSurvey);
    point.setNormal(kNearlyZ);
    expectKept<AcDbPoint>(db, point, [](const AcDbPoint& e) { return e.position(); });
}
} // namespace dbDxfNormalTest
