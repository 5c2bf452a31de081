// The civil objects module's building record read from a drawing stream (versions 0 to 7: the
// older layout of versions 1 to 4 with raw or filed colours, the current layout with side
// points or sides, the blind-area outline while it is shown, colour texts, the per-opening
// lists).
//
// The first byte picks the filer's type (file, copy, undo) and whether it has a database. The
// rest is the stream. A refused record must leave the building's own fields (after its entity
// part) as they were. Whatever reads without error must write out and read back into a new one
// (after one trip, which rebuilds the blind area from the outline and turns colours into their
// texts) to the same bytes, and a read building of modest size must draw, explode and measure
// without fault.

#include "FuzzFiler.h"

#include "VdDbBuilding.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
[[noreturn]] void buildingFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbBuildingFuzz", what);
}

std::vector<std::uint8_t> buildingFuzzBytes(const VdDbBuilding& building, const vdfuzz::Filer& setup)
{
    return vdfuzz::bytesOf(building, setup, "VdDbBuildingFuzz");
}

std::vector<std::uint8_t> buildingFuzzOwnBytes(const VdDbBuilding& building, const vdfuzz::Filer& setup)
{
    vdhost::DwgMemoryFiler head(setup.type, setup.db);
    building.AcDbEntity::dwgOutFields(&head);
    std::vector<std::uint8_t> bytes = buildingFuzzBytes(building, setup);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.byteSize()));
    return bytes;
}

// A closed square with the blind area and one opening with porch and ticks.
void buildingFuzzPopulate(VdDbBuilding& building)
{
    AcDbPolyline outline;
    const AcGePoint2d corners[] = {{0, 0}, {12, 0}, {12, 8}, {0, 8}};
    for (unsigned i = 0; i < 4; ++i)
        outline.addVertexAt(i, corners[i]);
    outline.setClosed(true);
    building.setPolyline(&outline);
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    building.setShowOtmostka(1);
    AcCmColor red;
    red.setColorIndex(1);
    AcCmColor blue;
    blue.setColorIndex(5);
    if (building.addAperture(AcGePoint3d(6, 0, 0), AcGePoint3d(6, -3, 0), 2.0, VdDbBuilding::kJustApertureCenter, 0.5,
                             0.05, 1.0, red, blue, 1.5, 2.5, 0.1, 0.3, 1, 1, 1) != 1)
        buildingFuzzFault("the populated building refuses its opening");
}

bool finite(double value, double limit)
{
    return std::isfinite(value) && std::fabs(value) <= limit;
}

// Small enough, with finite coordinates and sizes, to be drawn.
bool buildingFuzzDrawable(const VdDbBuilding& building)
{
    const AcDbPolyline* outline = building.polyline();
    if (outline->numVerts() > 32 || building.apertureCount() > 16)
        return false;
    for (unsigned i = 0; i < outline->numVerts(); ++i)
    {
        AcGePoint3d p;
        double bulge = 0.0;
        outline->getPointAt(i, p);
        outline->getBulgeAt(i, bulge);
        if (!finite(p.x, 1e6) || !finite(p.y, 1e6) || !finite(bulge, 1e3))
            return false;
    }
    if (!finite(building.houseWidth(), 1e3) || !finite(building.otmotstkaWidth(), 1e3) ||
        !finite(building.houseElevation(), 1e6) || !finite(building.floorHeight(), 1e3) ||
        std::abs(building.floorNum()) > 1000)
        return false;
    for (int i = 0; i < building.apertureCount(); ++i)
    {
        const VdDbBuilding::Aperture* a = building.apertureAt(i);
        for (double v : {a->param, a->width, a->riskLen, a->riskWidth, a->riskHeight, a->porchLen, a->porchWidth,
                         a->porchLineWidth, a->porchHeight, a->point.x, a->point.y, a->point.z})
        {
            if (!finite(v, 1e6))
                return false;
        }
    }
    return true;
}

void buildingFuzzMeasure(const VdDbBuilding& building)
{
    AcArray<void*> entities;
    building.model2d(entities);
    building.model3d(entities);
    for (int i = 0; i < entities.length(); ++i)
        delete static_cast<AcRxObject*>(entities[i]);
    AcDbExtents box;
    (void)building.getGeomExtents(box);
    double area = 0.0;
    (void)building.getArea(area);
    (void)building.apertureInsertPoint(0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[0]);
    VdDbBuilding building;
    buildingFuzzPopulate(building);
    const std::vector<std::uint8_t> before = buildingFuzzOwnBytes(building, setup);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data + 1, size - 1);
    if (building.dwgInFields(&filer) != Acad::eOk)
    {
        if (buildingFuzzOwnBytes(building, setup) != before)
            buildingFuzzFault("a refused building record changed the building");
        return 0;
    }
    std::vector<std::uint8_t> written = buildingFuzzBytes(building, setup);
    for (int trip = 0; trip < 2; ++trip)
    {
        vdhost::DwgMemoryFiler again(setup.type, setup.db);
        again.setBytes(written);
        VdDbBuilding copy;
        if (copy.dwgInFields(&again) != Acad::eOk)
            buildingFuzzFault("a building written out did not read back");
        const std::vector<std::uint8_t> rewritten = buildingFuzzBytes(copy, setup);
        if (trip == 1 && rewritten != written)
            buildingFuzzFault("a building read back wrote other bytes");
        written = rewritten;
    }
    if (buildingFuzzDrawable(building))
        buildingFuzzMeasure(building);
    return 0;
}
