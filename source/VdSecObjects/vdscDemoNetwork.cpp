// The host program's demo of a utility network: a storm sewer along the road's first tangent,
// its elevations under the ground "EG", its station labels, and its trench with the quantities
// a contractor prices.

#include "vdscDemoNetwork.h"

#include "vdscDemo.h"
#include "vdscDemoTrench.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbChamber.h"
#include "VdDbNet.h"
#include "VdDbNetTrench.h"
#include "VdDbProfile.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdGeSurface.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"
#include "vdstNumberText.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector2d.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdscDemoNetwork
{
const wchar_t* const kSurfaceName = L"EG";
const wchar_t* const kNetName = L"К2-1";
// Offset of the sewer from the road's axis (metres, negative to the left of the road, where its
// station marks stand clear of the road's labels). It runs straight: a well where it turned
// would carry a turn label 132 m long (22 paper units at the output scale), which lands among
// the road's labels on either side.
constexpr double kOffset = -48.0;
// The pipes: diameter, fall per metre towards the outfall, least cover over their tops.
constexpr double kDiameter = 0.4;
constexpr double kFall = 0.01;
constexpr double kCover = 1.5;
// The sewer's vertices along the road (stations along the plan): the outfall, the stretch where
// the inlet stands, a well, the chamber, a well, and the upstream well (back from the tangent's
// end).
constexpr double kOutfallStation = 10.0;
constexpr double kInletFirst = 20.0;
constexpr double kInletLast = 90.0;
constexpr double kWellStation = 100.0;
constexpr double kChamberStation = 150.0;
constexpr double kLastWellStation = 200.0;
constexpr double kUpstreamBack = 10.0;
// The trench: slope of its walls, sand bed under and cover over the pipes, the pits' clearance.
constexpr double kGrade = 1.0;
constexpr double kBed = 0.1;
constexpr double kSandCover = 0.2;
constexpr double kPitClearance = 0.5;
constexpr double kWellDiameter = 1.0;
constexpr double kChamberA = 2.0;
constexpr double kChamberB = 1.5;

struct Vertex
{
    AcGePoint2d point;
    VdDbVertex::TypeVertex kind;
    double ground = 0.0;
};

// The ground under a straight piece of the route, draped on the TIN: its points with their
// distances from the piece's start; false when the piece leaves the surface.
bool groundUnder(const VdGeSurface& surface, const AcGePoint2d& from, const AcGePoint2d& to,
                 AcGePoint3dArray& points, AcGeDoubleArray& along)
{
    AcGePoint3dArray course;
    course.append(AcGePoint3d(from.x, from.y, 0.0));
    course.append(AcGePoint3d(to.x, to.y, 0.0));
    if (vdscDemoDrape(surface, course, points, along) != 1 || along.length() < 2)
        return false;
    const double length = from.distanceTo(to);
    return std::fabs(along.first()) < 1e-6 && std::fabs(along.last() - length) < 1e-6;
}

std::wstring fixed(double value)
{
    return static_cast<const wchar_t*>(vdstDoubleToString(value, 2, 0, L'0'));
}

// The quantities of one row of the table: excavation, sand, backfill, manual digging, pipes.
struct Row
{
    std::wstring name;
    double values[5];
};

Acad::ErrorStatus writeQuantities(const VdDbNetTrench& trench, const std::wstring& file)
{
    std::vector<Row> rows;
    for (int i = 0; i < trench.segmentNumber(); ++i)
    {
        const VdRsNetTrenchSegment* segment = trench.segmentAt(i);
        if (segment == nullptr || segment->numberPipes() == 0)
            continue;
        const VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->params(0);
        rows.push_back({L"Участок " + fixed(run->startStation()) + L" - " + fixed(run->endStation()),
                        {segment->trenchVolume(), segment->sandVolume(), segment->filingUpVolume(),
                         segment->manualDiggingVolume(), segment->pipesVolume()}});
    }
    // A pit's row is what it adds to the segments: the soil around its well lies in the pit and
    // in the segments that end there, and the segments' rows count it already. Where the well
    // stands inside a segment it takes the place of sand and backfill that the segment counts,
    // and the pit's row takes them off its own (backfill: the pit's backfill outside the
    // segments, less the well's part in the segments' backfill), so that its excavation less
    // its sand and backfill stays the whole well.
    for (int i = 0; i < trench.ditchNumber(); ++i)
    {
        const VdRsNetTrenchDitch* pit = trench.ditchAt(i);
        VdScPitInSegments shared;
        if (pit == nullptr || vdscDemoPitInSegments(trench, i, shared) != 1)
            return Acad::eInvalidInput;
        rows.push_back({L"Котлован колодца " + std::to_wstring(pit->shaftNumber()) + L" сверх участков",
                        {pit->ditchVolume() - shared.body, pit->sandVolume() - shared.sandBase - shared.wellInSand,
                         pit->filingUpVolume() - shared.body + shared.sandBase + shared.wellInSand,
                         pit->manualDiggingVolume() - shared.shortage, 0.0}});
    }
    // The totals are the sums of the values as the rows show them (to the centimetre): the
    // trench's soil counted once.
    std::wstring text = L"Траншея сети " + std::wstring(kNetName) +
                        L": объёмы по участкам и котлованам (котлованы сверх участков), м³ (разработка, песок, "
                        L"обратная засыпка, ручная доработка, объём труб)\n"
                        L"Элемент\tРазработка\tПесок\tОбратная засыпка\tРучная доработка\tТрубы\n";
    double totals[5] = {};
    for (const Row& row : rows)
    {
        text += row.name;
        for (int k = 0; k < 5; ++k)
        {
            const std::wstring shown = fixed(row.values[k]);
            totals[k] += std::stod(vdhost::wideToUtf8(shown));
            text += L"\t" + shown;
        }
        text += L"\n";
    }
    text += L"Итого";
    for (const double total : totals)
        text += L"\t" + fixed(total);
    text += L"\n";
    return vdhost::replaceFileContents(vdhost::wideToUtf8(file), vdhost::wideToUtf8(text)) == 0
               ? Acad::eOk
               : Acad::eFileAccessErr;
}
} // namespace vdscDemoNetwork

Acad::ErrorStatus vdscAddDemoNetwork(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdscDemoNetwork;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;

    // The route in plan, from the outfall up along the road, and the inlet at the design
    // profile's lowest point (metre by metre) between the outfall and the first well.
    std::vector<Vertex> route;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        const VdRsAlignmentPlan& plan = alignment->plan();
        AcGeDoubleArray breaks;
        const AcDbObjectId designId = vdscDemoProfileOf(*alignment, 1);
        AcDbObjectPointer<VdDbProfile> design(designId, AcDb::kForRead);
        if (plan.getHorizontalGeometryPoints(breaks, nullptr, nullptr, 0) == 0 || breaks.length() < 2 ||
            design.openStatus() != Acad::eOk)
        {
            alignment->close();
            return Acad::eKeyNotFound;
        }
        double inlet = kInletFirst;
        for (double station = kInletFirst; station <= kInletLast; station += 1.0)
            if (design->elevationAt(station) < design->elevationAt(inlet))
                inlet = station;
        const double tangentEnd = breaks[1];
        route = {{plan.pointLocation(kOutfallStation, kOffset), VdDbVertex::kShaft},
                 {plan.pointLocation(inlet, kOffset), VdDbVertex::kWaterInlet},
                 {plan.pointLocation(kWellStation, kOffset), VdDbVertex::kShaft},
                 {plan.pointLocation(kChamberStation, kOffset), VdDbVertex::kChamber},
                 {plan.pointLocation(kLastWellStation, kOffset), VdDbVertex::kShaft},
                 {plan.pointLocation(tangentEnd - kUpstreamBack, kOffset), VdDbVertex::kShaft}};
        alignment->close();
    }

    // The ground under each stretch; the pipes rise kFall per metre from the outfall, as high as
    // the least cover allows everywhere (to the centimetre below).
    VdGeSurface surface(kSurfaceName);
    if (surface.Init(CString(folder) + L"\\surfaces") != 1 || surface.Open() != 1)
        return Acad::eFileAccessErr;
    std::vector<double> distances{0.0};
    double bottom = 1e300;
    for (size_t k = 0; k + 1 < route.size(); ++k)
    {
        AcGePoint3dArray points;
        AcGeDoubleArray along;
        if (!groundUnder(surface, route[k].point, route[k + 1].point, points, along))
            return Acad::eInvalidInput;
        route[k].ground = points.first().z;
        route[k + 1].ground = points.last().z;
        for (int i = 0; i < points.length(); ++i)
            bottom = std::min(bottom, points[i].z - kCover - kDiameter - kFall * (distances.back() + along[i]));
        distances.push_back(distances.back() + route[k].point.distanceTo(route[k + 1].point));
    }
    bottom = std::floor(bottom * 100.0) / 100.0;

    auto* net = new VdDbNet();
    net->setTypeNet(L"К2");
    net->setUniqueName(kNetName);
    net->setColorIndex(5);
    // The water flows against the order of the vertices, to the outfall at the first; the
    // stations run from the upstream end (0) down to the outfall by whole stations of 100 m.
    net->setDirection(0);
    net->setStationOrder(VdDbNet::kStationDecrease);
    net->setStationInterval(100.0);
    net->setStationDrawingStatus(1);
    for (size_t k = 0; k < route.size(); ++k)
    {
        // Vertex ids come from the process-wide counter: a vertex made with a new id lends its own.
        const std::unique_ptr<VdDbVertex> fresh(net->createVertex(route[k].kind, 1));
        VdDbVertex* vertex = fresh == nullptr ? nullptr
                                              : net->addVertexAt(static_cast<int>(k), route[k].point, route[k].kind,
                                                                 static_cast<int>(fresh->id()));
        if (vertex == nullptr)
        {
            delete net;
            return Acad::eInvalidInput;
        }
        vertex->setVertexNumber(static_cast<int>(k) + 1);
        vertex->setZRedTop(route[k].ground);
        if (auto* chamber = dynamic_cast<VdDbChamber*>(vertex))
        {
            chamber->setChamberSize(kChamberA, kChamberB);
            chamber->setDrawChamberSize(kChamberA, kChamberB);
        }
        else if (auto* well = dynamic_cast<VdDbShaft*>(vertex))
        {
            well->setShaftDiameter(kWellDiameter);
            well->setDrawShaftDiameter(kWellDiameter);
        }
    }
    for (int s = 0; s < net->numSegments(); ++s)
    {
        VdDbSegmentInfo* record = net->segmentInfo(s);
        record->setPipeDiam(kDiameter);
        record->setZInStartOfSegment(bottom + kFall * distances[static_cast<size_t>(s)]);
        record->setZInEndOfSegment(bottom + kFall * distances[static_cast<size_t>(s) + 1]);
    }

    // The trench: a segment per pipe stretch (one run each) and a pit per well.
    auto* trench = new VdDbNetTrench();
    for (int s = 0; s < net->numSegments(); ++s)
    {
        const VdDbSegmentInfo* record = net->segmentInfo(s);
        const AcGePoint2d from = route[static_cast<size_t>(s)].point;
        const AcGePoint2d to = route[static_cast<size_t>(s) + 1].point;
        VdRsNetTrenchSegment* segment = trench->createNewSegment();
        segment->setGrade(kGrade);
        VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->addParams();
        run->setNetName(kNetName);
        run->setPipeInscription(L"К2 ∅400");
        run->setOwnerSegmentId(s);
        run->setStartVertexId(static_cast<int>(net->vertex(s)->id()));
        run->setEndVertexId(static_cast<int>(net->vertex(s + 1)->id()));
        run->setStartStation(distances[static_cast<size_t>(s)]);
        run->setEndStation(distances[static_cast<size_t>(s) + 1]);
        run->setStartPipeCoordinate(AcGePoint3d(from.x, from.y, record->zInStartOfSegment()));
        run->setEndPipeCoordinate(AcGePoint3d(to.x, to.y, record->zInEndOfSegment()));
        run->setPipeDiameter(kDiameter);
        run->setStartElevation(route[static_cast<size_t>(s)].ground);
        run->setEndElevation(route[static_cast<size_t>(s) + 1].ground);
        run->setPouringHeight(kBed);
        run->setFilingUpHeight(kSandCover);
        run->setJointConnection(VdRsNetTrenchSegment::kJoint0);
        segment->setPipePilling(VdRsNetTrenchSegment::kPilling0);
        segment->setBucketType(VdDbNetTrench::kBucketKind0);
        segment->setBucketVolumeType(VdDbNetTrench::kVolume05to065);
    }
    for (int k = 0; k < net->numVerts(); ++k)
    {
        const int s = k < net->numSegments() ? k : k - 1;
        const VdDbSegmentInfo* record = net->segmentInfo(s);
        const double pipe = k < net->numSegments() ? record->zInStartOfSegment() : record->zInEndOfSegment();
        const AcGePoint2d& at = route[static_cast<size_t>(k)].point;
        const AcGeVector2d along = route[static_cast<size_t>(s) + 1].point - route[static_cast<size_t>(s)].point;
        VdRsNetTrenchDitch* pit = trench->createNewDitch();
        pit->setNetName(kNetName);
        pit->setShaftId(static_cast<int>(net->vertex(k)->id()));
        pit->setShaftNumber(k + 1);
        pit->setShaftPosition(AcGePoint3d(at.x, at.y, pipe));
        pit->setDirection(along.normal());
        if (route[static_cast<size_t>(k)].kind == VdDbVertex::kChamber)
        {
            pit->setShaftA(kChamberA);
            pit->setShaftB(kChamberB);
        }
        else
            pit->setShaftDiameter(kWellDiameter);
        pit->setShaftHeight(route[static_cast<size_t>(k)].ground - pipe);
        pit->setWorkZone(kPitClearance);
        pit->setSandBaseHeight(kBed);
        pit->setGrade(kGrade);
        pit->setBucketType(VdDbNetTrench::kBucketKind0);
        pit->setBucketVolumeType(VdDbNetTrench::kVolume05to065);
    }
    trench->setColorIndex(3);
    trench->calculate();
    trench->updateDrawingEntities();

    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId netId;
    AcDbObjectId trenchId;
    if (es == Acad::eOk)
    {
        es = model->appendAcDbEntity(netId, net);
        if (es == Acad::eOk)
        {
            es = model->appendAcDbEntity(trenchId, trench);
            if (es != Acad::eOk)
            {
                net->erase();
                net->close();
                net = nullptr;
            }
        }
        model->close();
    }
    if (es != Acad::eOk)
    {
        delete trench;
        if (net != nullptr && netId.isNull())
            delete net;
        return es;
    }
    es = writeQuantities(*trench, std::wstring(folder) + L"/demo-trench.txt");
    trench->close();
    net->close();
    return es;
}
