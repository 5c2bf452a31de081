// The DXF readers of the plain entities (dxfIn over the host's DXF filer, through its group
// readers). The first byte picks the entity class; the second the mode:
//
//   even  the items are made from the rest of the input (a 2-byte group code, then the value
//         as the code's type asks: strings and chunks with a 1-byte length)
//   odd   the items are those a sample entity of the class writes, changed by the rest of the
//         input: each edit names an item (1 byte) and what to do with it (1 byte: change its
//         code, drop it, repeat it, or give it a real, an integer or a text from the bytes after)
//
// The filers work for a drawing (ids, layers and linetypes resolve through it). An entity that
// reads must write items that read back into a new entity of its class and write again the same
// items (reals within rounding: see sameEntityItems); one that fails must still write.

#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbArc.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolygonMeshVertex.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRadialDimension.h"
#include "db/AcDbRasterImage.h"
#include "db/AcDbRay.h"
#include "db/AcDbRotatedDimension.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbSpline.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "db/AcDbWipeout.h"
#include "db/AcDbXline.h"
#include "db/DxfMemoryFiler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using Item = vdhost::DxfMemoryFiler::Item;

[[noreturn]] void entityDxfFault(const char* what, const AcRxClass* cls)
{
    std::fprintf(stderr, "DbEntityDxfFuzz: %ls: %s\n", cls != nullptr ? cls->name() : L"?", what);
    std::abort();
}

// The filers resolve layers, linetypes and ids through a drawing: without one a DXF reader
// refuses the layer "0" that an entity outside a drawing writes.
AcDbDatabase* entityDatabase()
{
    static AcDbDatabase* db = new AcDbDatabase();
    return db;
}

AcDbEntity* sampleHatch()
{
    auto* hatch = new AcDbHatch();
    AcGePoint2dArray corners;
    corners.append(AcGePoint2d(0, 0));
    corners.append(AcGePoint2d(10, 0));
    corners.append(AcGePoint2d(10, 5));
    corners.append(AcGePoint2d(0, 5));
    AcGeDoubleArray bulges;
    for (int i = 0; i < 4; ++i)
        bulges.append(i == 2 ? 0.5 : 0.0);
    hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, corners, bulges);
    return hatch;
}

AcDbEntity* samplePolyline()
{
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(4, 1), 0.4, 0.1, 0.2);
    polyline->addVertexAt(2, AcGePoint2d(8, -2));
    return polyline;
}

AcDbEntity* sampleSpline()
{
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(3, 2, 0));
    fit.append(AcGePoint3d(6, -1, 1));
    fit.append(AcGePoint3d(9, 0, 0));
    return new AcDbSpline(fit);
}

AcDbEntity* sampleText()
{
    auto* text = new AcDbText();
    text->setTextString(L"Пикет 12+40");
    return text;
}

AcDbEntity* sampleMText()
{
    auto* text = new AcDbMText();
    text->setContents(L"{\\fArial|b1;Ось}\\PПК 3+00");
    return text;
}

AcDbEntity* sampleViewport()
{
    auto* viewport = new AcDbViewport();
    viewport->setCenterPoint(AcGePoint3d(150, 100, 0));
    viewport->setWidth(200.0);
    viewport->setHeight(120.0);
    viewport->setViewCenter(AcGePoint2d(30, -20));
    viewport->setViewTarget(AcGePoint3d(1000, 2000, 5));
    viewport->setViewDirection(AcGeVector3d(1, -1, 2));
    viewport->setTwistAngle(0.3);
    viewport->setCustomScale(0.5);
    return viewport;
}

// Every class of plain entity with its sample (a populated one where the default writes little).
struct EntitySample
{
    std::function<AcDbEntity*()> fresh;
    std::function<AcDbEntity*()> sample;
};

const std::vector<EntitySample>& entitySamples()
{
    auto plain = [](auto make) { return EntitySample{make, make}; };
    static const std::vector<EntitySample> list = {
        plain([]() -> AcDbEntity* { return new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)); }),
        plain([]() -> AcDbEntity* { return new AcDbArc(AcGePoint3d(1, 1, 0), 2.0, 0.5, 2.5); }),
        plain([]() -> AcDbEntity* { return new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0); }),
        plain([]() -> AcDbEntity* {
            return new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0.2, 3.0);
        }),
        plain([]() -> AcDbEntity* { return new AcDbXline; }),
        plain([]() -> AcDbEntity* { return new AcDbRay; }),
        plain([]() -> AcDbEntity* { return new AcDbPoint; }),
        {[]() -> AcDbEntity* { return new AcDbPolyline; }, samplePolyline},
        plain([]() -> AcDbEntity* { return new AcDb2dPolyline; }),
        plain([]() -> AcDbEntity* { return new AcDb2dVertex; }),
        plain([]() -> AcDbEntity* { return new AcDb3dPolyline; }),
        plain([]() -> AcDbEntity* { return new AcDb3dPolylineVertex; }),
        plain([]() -> AcDbEntity* { return new AcDbFace; }),
        plain([]() -> AcDbEntity* { return new AcDbFaceRecord; }),
        plain([]() -> AcDbEntity* { return new AcDbPolyFaceMesh; }),
        plain([]() -> AcDbEntity* { return new AcDbPolyFaceMeshVertex; }),
        plain([]() -> AcDbEntity* { return new AcDbPolygonMesh; }),
        plain([]() -> AcDbEntity* { return new AcDbPolygonMeshVertex; }),
        {[]() -> AcDbEntity* { return new AcDbSpline; }, sampleSpline},
        {[]() -> AcDbEntity* { return new AcDbText; }, sampleText},
        {[]() -> AcDbEntity* { return new AcDbMText; }, sampleMText},
        plain([]() -> AcDbEntity* { return new AcDbBlockReference; }),
        plain([]() -> AcDbEntity* { return new AcDbAttribute; }),
        plain([]() -> AcDbEntity* { return new AcDbAttributeDefinition; }),
        {[]() -> AcDbEntity* { return new AcDbHatch; }, sampleHatch},
        plain([]() -> AcDbEntity* { return new AcDbWipeout; }),
        plain([]() -> AcDbEntity* { return new AcDbRasterImage; }),
        plain([]() -> AcDbEntity* { return new AcDbSequenceEnd; }),
        plain([]() -> AcDbEntity* { return new AcDbAlignedDimension; }),
        plain([]() -> AcDbEntity* { return new AcDbRotatedDimension; }),
        plain([]() -> AcDbEntity* { return new AcDbRadialDimension; }),
        plain([]() -> AcDbEntity* { return new AcDb3PointAngularDimension; }),
        {[]() -> AcDbEntity* { return new AcDbViewport; }, sampleViewport},
    };
    return list;
}

struct EntityBytes
{
    const std::uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool more() const { return pos < size; }
    std::uint64_t take(size_t width)
    {
        std::uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(pos < size ? data[pos++] : 0) << (8 * i);
        return value;
    }
    double real()
    {
        const std::uint64_t bits = take(8);
        double value = 0;
        std::memcpy(&value, &bits, 8);
        return value;
    }
    std::wstring text()
    {
        std::wstring out;
        const size_t length = take(1);
        for (size_t i = 0; i < length && more(); ++i)
            out.push_back(static_cast<wchar_t>(take(1)));
        return out;
    }
};

// One item's value from the bytes, as its code's type asks.
void fillEntityItem(Item& item, EntityBytes& in)
{
    item.text.clear();
    item.binary.clear();
    switch (item.type())
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        item.text = in.text();
        break;
    case VdResbufValueType::kReal:
        item.real[0] = in.real();
        break;
    case VdResbufValueType::kPoint3d:
        for (double& value : item.real)
            value = in.real();
        break;
    case VdResbufValueType::kBinary:
    {
        const size_t length = in.take(1);
        for (size_t i = 0; i < length && in.more(); ++i)
            item.binary.push_back(static_cast<char>(in.take(1)));
        break;
    }
    case VdResbufValueType::kName:
        item.integer = static_cast<Adesk::Int64>(in.take(1)); // a small old id
        break;
    default:
        item.integer = static_cast<std::int32_t>(in.take(4));
        break;
    }
}

std::vector<Item> itemsFromBytes(EntityBytes& in)
{
    std::vector<Item> items;
    while (in.more() && items.size() < 512)
    {
        Item item;
        item.code = static_cast<std::int16_t>(in.take(2));
        fillEntityItem(item, in);
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<Item> editedItems(std::vector<Item> items, EntityBytes& in)
{
    while (in.more() && !items.empty() && items.size() < 512)
    {
        const size_t at = in.take(1) % items.size();
        switch (in.take(1) % 6)
        {
        case 0:
            items[at].code = static_cast<std::int16_t>(in.take(2));
            fillEntityItem(items[at], in);
            break;
        case 1:
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 2:
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), items[at]);
            break;
        case 3:
            for (double& value : items[at].real)
                value = in.real();
            break;
        case 4:
            items[at].integer = static_cast<std::int32_t>(in.take(4));
            break;
        default:
            items[at].text = in.text();
            break;
        }
    }
    return items;
}

void printEntityItems(const char* heading, const std::vector<Item>& items)
{
    std::fprintf(stderr, "%s\n", heading);
    for (const Item& item : items)
        std::fprintf(stderr, "  %d %ls %lld %.17g %.17g %.17g\n", item.code, item.text.c_str(),
                     static_cast<long long>(item.integer), item.real[0], item.real[1], item.real[2]);
}

// The largest finite magnitude among the reals of the items: the scale of the entity's numbers.
double realScale(const std::vector<Item>& items)
{
    double scale = 0.0;
    for (const Item& item : items)
    {
        for (const double value : item.real)
        {
            if (std::isfinite(value))
                scale = std::max(scale, std::fabs(value));
        }
    }
    return scale;
}

// What an entity writes again must be what it wrote, but for the reals' last bits: an entity
// kept in world coordinates and written in its plane's (arcs, circles, texts, references)
// converts its points both ways on every round trip, the two conversions are not exact inverses,
// and a point computed from others (a dimension's foot on its line) rounds by the magnitude of
// those others. A real may move by a few rounding steps of the largest number the entity wrote;
// one that moves by more, and any other change, is a fault.
bool sameEntityItems(const std::vector<Item>& a, const std::vector<Item>& b)
{
    if (a.size() != b.size())
        return false;
    const double scale = std::max(realScale(a), realScale(b));
    const double rounding = 16.0 * std::numeric_limits<double>::epsilon() * scale;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].code != b[i].code || a[i].text != b[i].text || a[i].integer != b[i].integer ||
            a[i].binary != b[i].binary)
            return false;
        if (std::memcmp(a[i].real, b[i].real, sizeof a[i].real) == 0)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            if (!(std::fabs(a[i].real[k] - b[i].real[k]) <= rounding))
                return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto& samples = entitySamples();
    const EntitySample& pick = samples[data[0] % samples.size()];
    EntityBytes in{data + 2, size - 2};
    std::vector<Item> items;
    if (data[1] % 2 == 0)
        items = itemsFromBytes(in);
    else
    {
        std::unique_ptr<AcDbEntity> sample(pick.sample());
        vdhost::DxfMemoryFiler out(AcDb::kFileFiler, entityDatabase());
        if (sample->dxfOut(&out) != Acad::eOk)
            entityDxfFault("a sample did not write", sample->isA());
        items = editedItems(out.items(), in);
    }

    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, entityDatabase());
    filer.setItems(std::move(items));
    std::unique_ptr<AcDbEntity> entity(pick.fresh());
    const Acad::ErrorStatus es = entity->dxfIn(&filer);
    vdhost::DxfMemoryFiler written(AcDb::kFileFiler, entityDatabase());
    const Acad::ErrorStatus writtenStatus = entity->dxfOut(&written);
    if (es != Acad::eOk)
        return 0;
    if (writtenStatus != Acad::eOk)
        entityDxfFault("an entity that read did not write", entity->isA());
    // What an entity writes reads back and writes again the same.
    vdhost::DxfMemoryFiler again(AcDb::kFileFiler, entityDatabase());
    again.setItems(written.items());
    std::unique_ptr<AcDbEntity> copy(pick.fresh());
    if (copy->dxfIn(&again) != Acad::eOk)
    {
        std::fprintf(stderr, "%ls\n", again.errorMessage());
        printEntityItems("written:", written.items());
        entityDxfFault("what an entity wrote did not read back", entity->isA());
    }
    vdhost::DxfMemoryFiler last(AcDb::kFileFiler, entityDatabase());
    if (copy->dxfOut(&last) != Acad::eOk)
        entityDxfFault("what read back did not write", entity->isA());
    if (!sameEntityItems(written.items(), last.items()))
    {
        printEntityItems("written:", written.items());
        printEntityItems("written again:", last.items());
        entityDxfFault("an entity changed through a round trip", entity->isA());
    }
    return 0;
}
