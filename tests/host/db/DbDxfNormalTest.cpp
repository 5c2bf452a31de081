// Entities' normals written to DXF and read back keep their bits, and the entities their place
// in the world: a normal within the tolerance of the Z axis without being Z (left out, it read
// back as Z while the points written in its plane's coordinates stayed, so an entity at survey
// coordinates moved by micrometres), and one of unit length within rounding (divided by its
// length again on reading, it moved its last bits).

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
#include <utility>

namespace dbDxfNormalTest
{
namespace
{
const AcGeVector3d kNearlyZ(5e-13, -3e-13, 1.0); // of unit length in doubles, and not Z
// Of length 7: its unit vector, divided by its length again, moves its last bits.
const AcGeVector3d kSlanted(2.0, 3.0, 6.0);
const AcGePoint3d kSurvey(6432101.125, 512345.5, 148.25);

// Writes the entity, reads it into a fresh one of its class and compares the normals' bits and
// the world points the two give.
template <class Entity>
void expectKept(AcDbDatabase& db, const Entity& source,
                const std::function<AcGePoint3d(const Entity&)>& place)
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
    EXPECT_LT(place(read).distanceTo(place(source)), 1e-7) << source.isA()->name();
}
} // namespace

TEST(DbDxfNormal, NormalsReadBackWithTheirBitsAndTheEntitiesInPlace)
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

    const std::pair<const char*, AcGeVector3d> normals[] = {{"nearly Z", kNearlyZ}, {"slanted", kSlanted}};
    for (const auto& [name, normal] : normals)
    {
        SCOPED_TRACE(name);
        const AcDbArc arc(kSurvey, normal, 12.5, 0.25, 2.0);
        expectKept<AcDbArc>(db, arc, [](const AcDbArc& e) { return e.center(); });
        const AcDbCircle circle(kSurvey, normal, 3.0);
        expectKept<AcDbCircle>(db, circle, [](const AcDbCircle& e) { return e.center(); });

        AcDbText text;
        text.setTextString(L"ПК 12+40");
        text.setNormal(normal);
        text.setPosition(kSurvey);
        expectKept<AcDbText>(db, text, [](const AcDbText& e) { return e.position(); });

        AcDbMText mtext;
        mtext.setContents(L"Колодец К-3");
        mtext.setNormal(normal);
        mtext.setLocation(kSurvey);
        expectKept<AcDbMText>(db, mtext, [](const AcDbMText& e) { return e.location(); });

        AcDbBlockReference reference(kSurvey, blockId);
        reference.setNormal(normal);
        reference.setPosition(kSurvey);
        expectKept<AcDbBlockReference>(db, reference,
                                       [](const AcDbBlockReference& e) { return e.position(); });

        AcDbPolyline polyline;
        polyline.addVertexAt(0, AcGePoint2d(kSurvey.x, kSurvey.y));
        polyline.addVertexAt(1, AcGePoint2d(kSurvey.x + 40.0, kSurvey.y - 15.0), 0.5);
        polyline.setElevation(kSurvey.z);
        polyline.setNormal(normal);
        expectKept<AcDbPolyline>(db, polyline,
                                 [](const AcDbPolyline& e)
                                 {
                                     AcGePoint3d p;
                                     e.getPointAt(1, p);
                                     return p;
                                 });

        AcDbLine line(kSurvey, kSurvey + AcGeVector3d(25.0, 10.0, 0.0));
        line.setNormal(normal);
        expectKept<AcDbLine>(db, line, [](const AcDbLine& e) { return e.startPoint(); });

        AcDbPoint point(kSurvey);
        point.setNormal(normal);
        expectKept<AcDbPoint>(db, point, [](const AcDbPoint& e) { return e.position(); });
    }
}
} // namespace dbDxfNormalTest
