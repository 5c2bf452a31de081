// Proxy graphics: the binary picture of a display list, read back by an independent reader
// (ezdxf's proxy-graphics parser), and the DXF output of a module's entity that draws, whose
// picture a reader without the module's classes shows.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/DbProxyGraphics.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldGeometry.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace dbProxyGraphicsTest
{
// A module's entity that draws a red square outline and a circle in true colour.
class ProxyTestSign : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(ProxyTestSign);

protected:
    // The test of the DXF output rebuilds this drawing by hand as a display list, so a change to
    // the points, colours or order here must be repeated there and in the expected script output.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        // The fifth point repeats the first, so the outline closes through its points alone and
        // reads back as a polyline of five vertices.
        const AcGePoint3d square[5] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0),
                                       AcGePoint3d(0, 4, 0), AcGePoint3d(0, 0, 0)};
        // A trait holds for the geometry drawn after it, so each colour is set before its shape:
        // index 1 for the outline, then the true colour for the circle.
        wd->subEntityTraits().setColor(1);
        wd->geometry().polyline(5, square);
        wd->subEntityTraits().setTrueColor(AcCmEntityColor(10, 20, 30));
        wd->geometry().circle(AcGePoint3d(2, 2, 0), 1.5, AcGeVector3d::kZAxis);
        return Adesk::kTrue;
    }
};
// A module's entity that draws nothing.
class ProxyTestBlank : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(ProxyTestBlank);
};
} // namespace dbProxyGraphicsTest

using dbProxyGraphicsTest::ProxyTestBlank;
using dbProxyGraphicsTest::ProxyTestSign;
// The macros stand at global scope, where the using declarations let them name the classes without
// a qualifier. PROXYTESTSIGN is the DXF name that the reading script compares with and prints.
ACRX_DXF_DEFINE_MEMBERS(ProxyTestSign, AcDbEntity, 29, 6, 0, PROXYTESTSIGN, VdHostTests)
ACRX_DXF_DEFINE_MEMBERS(ProxyTestBlank, AcDbEntity, 29, 6, 0, PROXYTESTBLANK, VdHostTests)

namespace dbProxyGraphicsTest
{
namespace
{
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

// Reads four bytes with the lowest first, whatever the byte order of the host. The caller must
// make sure that at + 4 does not pass the end.
std::uint32_t intAt(const std::vector<char>& bytes, size_t at)
{
    std::uint32_t value = 0;
    // Starting from the highest byte, each step shifts the earlier ones up: 10 01 00 00 in hex
    // gives 0x110, or 272. The cast to unsigned char keeps a byte above 0x7F from being
    // sign-extended over the others.
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(k)]);
    return value;
}

// The command types in order, walking the sizes; fails the test when they do not chain to the
// end or a size is not a multiple of 4.
std::vector<std::uint32_t> commandTypes(const std::vector<char>& bytes)
{
    std::vector<std::uint32_t> types;
    EXPECT_GE(bytes.size(), 8u);
    EXPECT_EQ(intAt(bytes, 0), bytes.size());
    // The first eight bytes are the total size and the number of commands; every command then
    // starts with its own size and type, four bytes each.
    size_t at = 8;
    while (at + 8 <= bytes.size())
    {
        const std::uint32_t size = intAt(bytes, at);
        EXPECT_EQ(size % 4, 0u);
        EXPECT_GE(size, 8u);
        // EXPECT only records a failure and goes on, so the walk has to stop here itself. A size
        // of 0 would otherwise loop forever, and one past the end would make the later reads
        // meaningless.
        if (size < 8 || at + size > bytes.size())
            break;
        types.push_back(intAt(bytes, at + 4));
        at += size;
    }
    // Catches both an early break and leftover bytes: with four stray bytes at the end the loop
    // stops four short of the size.
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(intAt(bytes, 4), types.size());
    return types;
}

// The primitive is taken by value, so the caller's own object keeps its colour. A copy made from
// it later has to be given its colour again.
GiPrimitive withColor(GiPrimitive primitive, Adesk::Int16 index)
{
    primitive.traits.color.setColorIndex(index);
    return primitive;
}

// The reader's entities, one line each: type, colour (ACI or true colour) and the values that
// show the geometry.
const char* const kReadScript = R"(import sys, math
from ezdxf.proxygraphic import ProxyGraphic
data = open(sys.argv[1], 'rb').read()
def p(v): return '(%g %g %g)' % (v[0], v[1], v[2])
for e in ProxyGraphic(data).virtual_entities():
    t = e.dxftype()
    c = ('rgb%06x' % e.dxf.true_color) if e.dxf.hasattr('true_color') else ('aci%d' % e.dxf.color)
    if t == 'POLYLINE':
        print(t, c, 'closed' if e.is_closed else 'open', ' '.join(p(v.dxf.location) for v in e.vertices))
    elif t == 'CIRCLE':
        print(t, c, p(e.dxf.center), '%g' % e.dxf.radius)
    elif t == 'ARC':
        print(t, c, p(e.dxf.center), '%g %g %g' % (e.dxf.radius, e.dxf.start_angle % 360, e.dxf.end_angle % 360))
    elif t == 'TEXT':
        print(t, c, p(e.dxf.insert), '%g %g' % (e.dxf.height, e.dxf.rotation), e.dxf.text)
    elif t == 'HATCH':
        print(t, c, ' '.join('(%g %g)' % (v[0], v[1]) for v in e.paths[0].vertices))
    elif t == 'POINT':
        print(t, c, p(e.dxf.location))
    else:
        print(t, c)
)";

std::vector<std::string> readByEzdxf(const std::vector<char>& bytes, const TempFolder& folder)
{
    const std::filesystem::path file = folder / "picture.bin";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the script opens it. Binary mode keeps bytes that look like line ends unchanged.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string output;
    EXPECT_EQ(runDxfScript(kReadScript, file, folder, output), 0) << output;
    std::vector<std::string> lines;
    // Empty lines are dropped so that the newline ending the output adds no entry to compare.
    for (const std::string_view line : vdhost::splitLines(output))
        if (!line.empty())
            lines.emplace_back(line);
    return lines;
}

TEST(DbProxyGraphics, EveryKindReadsBackThroughAnIndependentReader)
{
    GiDisplayList list;
    GiPrimitive open;
    open.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 5, 0)};
    list.add(withColor(open, 1));
    GiPrimitive closed = open; // the same colour: no colour command before it
    // The reader is expected to show this as an open polyline with the first point repeated at the
    // end: three points here, four vertices in the expected line.
    closed.closed = true;
    list.add(withColor(closed, 1));
    GiPrimitive filled;
    filled.kind = GiPrimitive::kPolygon;
    filled.filled = true;
    filled.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(1, 3, 0)};
    list.add(withColor(filled, 3));
    GiPrimitive circle;
    circle.kind = GiPrimitive::kCircle;
    circle.center = AcGePoint3d(5, 6, 0);
    circle.radius = 2.5;
    // A point on the circumference, 5 + 2.5 = 7.5 along x. The expected line shows only centre and
    // radius.
    circle.points = {AcGePoint3d(7.5, 6, 0)};
    circle.traits.color = AcCmEntityColor(0x12, 0x34, 0x56);
    list.add(circle);
    GiPrimitive arc;
    arc.kind = GiPrimitive::kArc;
    arc.center = AcGePoint3d(1, 1, 0);
    arc.radius = 4.0;
    arc.startVector = AcGeVector3d(0, 1, 0); // from 90 degrees, a quarter turn on
    // The start vector points to 90 degrees and the sweep adds 90, so the reader reports 90 to
    // 180.
    arc.sweep = std::numbers::pi / 2.0;
    list.add(withColor(arc, 5));
    GiPrimitive text;
    text.kind = GiPrimitive::kText;
    // The corners of the text's box; the first one reads back as the insertion point.
    text.points = {AcGePoint3d(3, 4, 0), AcGePoint3d(9, 4, 0), AcGePoint3d(9, 6, 0), AcGePoint3d(3, 6, 0)};
    text.text = L"\x041F\x041A 5+00"; // Cyrillic: the string is UTF-16
    text.height = 2.0;
    // The direction along y is what the reader reports as a rotation of 90 degrees.
    text.direction = AcGeVector3d(0, 1, 0);
    list.add(withColor(text, 256));
    GiPrimitive point;
    point.kind = GiPrimitive::kPoint;
    point.points = {AcGePoint3d(7, 8, 9)};
    // Same colour index as the text before it, so no colour command is expected between the two.
    list.add(withColor(point, 256));

    // By primitive the expected types are 14 6 for the open polyline, 6 closed, 14 20 7 polygon,
    // 22 2 circle, 14 4 arc, 14 36 text and 6 for the point. The point shares its type with the
    // polylines, yet the reader gives it back as a POINT.
    const std::vector<char> bytes = vdhost::proxyGraphicsOf(list);
    // Colour 14 and true colour 22 when the colour changes, fill 20 before the polygon.
    EXPECT_EQ(commandTypes(bytes),
              (std::vector<std::uint32_t>{14, 6, 6, 14, 20, 7, 22, 2, 14, 4, 14, 36, 6}));

    TempFolder folder("vd-proxy-graphics");
    const std::vector<std::string> read = readByEzdxf(bytes, folder);
    const std::vector<std::string> expected = {
        "POLYLINE aci1 open (0 0 0) (10 0 0) (10 5 0)",
        "POLYLINE aci1 open (0 0 0) (10 0 0) (10 5 0) (0 0 0)",
        "HATCH aci3 (0 0) (2 0) (1 3)",
        "CIRCLE rgb123456 (5 6 0) 2.5",
        "ARC aci5 (1 1 0) 4 90 180",
        "TEXT aci256 (3 4 0) 2 90 " + vdhost::wideToUtf8(L"\x041F\x041A 5+00"),
        "POINT aci256 (7 8 9)"};
    EXPECT_EQ(read, expected);
}

TEST(DbProxyGraphics, NothingDrawnGivesNoBytes)
{
    EXPECT_TRUE(vdhost::proxyGraphicsOf(GiDisplayList()).empty());
    GiDisplayList pointless;
    // The list is not empty here, but the result must still be, without even the eight-byte
    // header.
    pointless.add(GiPrimitive()); // a polyline without points
    EXPECT_TRUE(vdhost::proxyGraphicsOf(pointless).empty());
}

// In DXF a module's entity carries its picture after its common entity groups; the host's own
// entities and a module's entity that draws nothing carry none. The file passes the audit and
// the reader shows the picture.
TEST(DbProxyGraphics, AModulesEntityShowsItsPictureToAReaderWithoutTheModule)
{
    // The classes are registered before any instance is made and removed at the end of the test.
    ProxyTestSign::rxInit();
    ProxyTestBlank::rxInit();
    TempFolder folder("vd-proxy-dxf");
    const std::filesystem::path file = folder / "sign.dxf";
    {
        // The inner scope destroys the database, and the entities it owns, before the file is read
        // and well before the classes are removed.
        AcDbDatabase db;
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        // The casts give the braced list one element type, which the loop needs. The order of the
        // entities is the order of the lines in the expected output.
        for (AcDbEntity* entity : {static_cast<AcDbEntity*>(new ProxyTestSign), static_cast<AcDbEntity*>(new ProxyTestBlank),
                                   static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)))})
        {
            // Appending hands the entity to the database but leaves it open, so it is closed, not
            // deleted.
            ASSERT_EQ(model->appendAcDbEntity(entity), Acad::eOk);
            entity->close();
        }
        model->close();
        ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    }
    expectAuditClean(file, folder);

    const std::string script = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    graphics = getattr(e, 'proxy_graphic', None)
    print(e.dxftype(), len(graphics) if graphics else 0)
    if e.dxftype() == 'PROXYTESTSIGN':
        for v in e.virtual_entities():
            if v.dxftype() == 'POLYLINE':
                print(' ', v.dxftype(), v.dxf.color, ' '.join('(%g %g)' % (p.dxf.location[0], p.dxf.location[1]) for p in v.vertices))
            else:
                print(' ', v.dxftype(), '%06x' % v.dxf.true_color, '(%g %g)' % (v.dxf.center[0], v.dxf.center[1]), '%g' % v.dxf.radius)
)";
    std::string output;
    ASSERT_EQ(runDxfScript(script, file, folder, output), 0) << output;
    // Builds the sign's picture directly from primitives to get the expected byte count, so the
    // test does not fix a number that depends on the encoding. Only the length is compared; the
    // shapes are checked through the script's lines.
    const std::vector<char> expectedBytes = [] {
        GiDisplayList list;
        GiPrimitive square;
        // Five points with the closed flag left unset, as the entity passes them to polyline.
        square.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0), AcGePoint3d(0, 4, 0),
                         AcGePoint3d(0, 0, 0)};
        square.traits.color.setColorIndex(1);
        list.add(square);
        GiPrimitive circle;
        circle.kind = GiPrimitive::kCircle;
        circle.center = AcGePoint3d(2, 2, 0);
        circle.radius = 1.5;
        circle.traits.color = AcCmEntityColor(10, 20, 30);
        list.add(circle);
        return vdhost::proxyGraphicsOf(list);
    }();
    // The circle's 10, 20, 30 prints as 0a141e in hex. The blank entity and the line print 0
    // because the script finds no picture on them.
    EXPECT_EQ(output, "PROXYTESTSIGN " + std::to_string(expectedBytes.size()) +
                          "\n  POLYLINE 1 (0 0) (4 0) (4 4) (0 4) (0 0)\n  CIRCLE 0a141e (2 2) 1.5\n"
                          "PROXYTESTBLANK 0\nLINE 0\n");
    // No instance may be left at this point; the database that owned them is already gone.
    deleteAcRxClass(ProxyTestBlank::desc());
    deleteAcRxClass(ProxyTestSign::desc());
}
} // namespace
} // namespace dbProxyGraphicsTest
