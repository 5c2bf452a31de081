/*
 * Computes the superelevation of the alignment numbered 1 and derives two results from it: a
 * corridor in model space and a tab-separated text report. The entry point at the end first
 * prepares the design table on disk, then lets the alignment calculate its critical stations from
 * that table. The corridor builder samples cross sections along the plan from those stations and
 * turns them into edge strings and a triangulated carriageway, while the report lists the same
 * stations curve by curve. The alignment has to be in the drawing beforehand, and the calculation
 * has to come before both results, since they read what it leaves in the alignment.
 */
#include "vdagDemoSuperElevation.h"

#include "VdAgObjectManager.h"
#include "VdAgTableSuperElevation.h"
#include "VdAgTableSuperElevationManager.h"
#include "VdDbAlignment.h"
#include "VdAgStyleManager.h"
#include "VdDbCorridor.h"
#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdRsDisplayStyle.h"
#include "vddbFunctions.h"
#include "VdRsCorridorPolyline.h"
#include "VdRsCorridorRegion.h"
#include "VdRsCorridorSurface.h"
#include "VdDbCorridorStyleSet.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"
#include "vdagFunctions.h"
#include "vdstNumberText.h"

#include "VdRsAlignmentPlan.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline3d.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <memory>
#include <string>

namespace vdagDemoSuperElevation
{
// The same name finds or creates the table, is given to the design curve and is printed in the
// report heading, so the three have to stay in step.
const wchar_t* const kTableName = L"Стандартная";

std::wstring number(double value, int precision)
{
    return static_cast<const wchar_t*>(vdstDoubleToString(value, precision, 0, L'0'));
}

// One line a critical station: type, station, then lane and shoulder grade and width on the
// left and on the right (the outside parts, which carry the rotation and the widening).
// One critical station: its type, its station in the drawing's station format (through the
// alignment's equations, as the plan labels it: 11+60.00), then the slopes and widths.
std::wstring stationLine(const VdRsSuperElevationCriticalStation& s, VdDbAlignment* alignment)
{
    const CString station = vddbStationToString(s.station(), alignment, 0);
    // The column order has to match the heading written in vdagAddDemoSuperElevation: left side
    // first, then right, each as lane grade, shoulder grade, lane width, shoulder width. Grades
    // are asked for with precision 4 and widths with 3.
    return L"  " + std::to_wstring(static_cast<int>(s.stationType())) + L"\t" +
           std::wstring(static_cast<const wchar_t*>(station)) + L"\t" +
           number(s.gradeLaneOutsideLeft(), 4) + L"\t" + number(s.gradeShoulderOutsideLeft(), 4) + L"\t" +
           number(s.widthLaneOutsideLeft(), 3) + L"\t" + number(s.widthShoulderOutsideLeft(), 3) + L"\t" +
           number(s.gradeLaneOutsideRight(), 4) + L"\t" + number(s.gradeShoulderOutsideRight(), 4) + L"\t" +
           number(s.widthLaneOutsideRight(), 3) + L"\t" + number(s.widthShoulderOutsideRight(), 3) + L"\n";
}
} // namespace vdagDemoSuperElevation

namespace vdagDemoSuperElevation
{
// The edges of the road at one station: the axis, the lane edges and the shoulder edges, each
// at the elevation the cross slopes give it relative to the axis (z 0).
struct Section
{
    AcGePoint3d shoulderLeft, laneLeft, axis, laneRight, shoulderRight;
};

// Takes the widths and grades interpolated at the station, then places five points on the line
// across the plan there. Only the outside lane and shoulder parts are used, the same ones the
// report prints.
Section sectionAt(const VdRsAlignmentPlan& plan, const VdRsSuperElevation& superElevation, double station)
{
    const VdRsSuperElevationCriticalStation s = superElevation.criticalInterpolatedAt(station);
    auto at = [&plan, station](double offset, double z) {
        const AcGePoint2d p = plan.pointLocation(station, offset);
        return AcGePoint3d(p.x, p.y, z);
    };
    // Offsets are positive to the right of travel; a grade rises going away from the axis.
    const double laneLeft = s.widthLaneOutsideLeft();
    const double laneRight = s.widthLaneOutsideRight();
    // Width times grade is the rise from the axis to the lane edge: a lane 3.5 wide at a grade of
    // -0.02 ends at z -0.07.
    const double zLaneLeft = laneLeft * s.gradeLaneOutsideLeft();
    const double zLaneRight = laneRight * s.gradeLaneOutsideRight();
    Section section;
    section.axis = at(0.0, 0.0);
    section.laneLeft = at(-laneLeft, zLaneLeft);
    section.laneRight = at(laneRight, zLaneRight);
    // The shoulder continues from the lane edge, so both its offset and its elevation add to the
    // lane's. With a lane edge 3.5 out at -0.07, a shoulder 2.0 wide at -0.04 ends at offset -5.5
    // and z -0.15.
    section.shoulderLeft = at(-(laneLeft + s.widthShoulderOutsideLeft()),
                              zLaneLeft + s.widthShoulderOutsideLeft() * s.gradeShoulderOutsideLeft());
    section.shoulderRight = at(laneRight + s.widthShoulderOutsideRight(),
                               zLaneRight + s.widthShoulderOutsideRight() * s.gradeShoulderOutsideRight());
    return section;
}

// Makes a new string on the heap for the caller to hand on to a region. The points are set twice,
// as the polyline itself and as one segment covering its whole length.
VdRsCorridorPolyline* codedString(const wchar_t* code, int number, const AcGePoint3dArray& points)
{
    auto* polyline = new VdRsCorridorPolyline;
    polyline->setNumber(number);
    polyline->setName(code);
    polyline->setPolyline(points);
    AcGePolyline3d piece(points);
    AcArray<AcGePolyline3d*> pieces;
    pieces.append(&piece);
    polyline->setSegments(pieces);
    return polyline;
}
} // namespace vdagDemoSuperElevation

namespace vdagDemoSuperElevation
{
constexpr double kStep = 5.0;

// The drawing's standard corridor styles in light grey with thin lines: the corridor lies under
// the road's alignment and its labels, which stay readable over it.
void lightenCorridorStyles(AcDbDatabase* db)
{
    AcCmColor grey;
    grey.setRGB(200, 200, 200);
    const VdAgStyleManager styles;
    AcDbObjectPointer<VdDbCorridorStylePolyline> lines(styles.styleStandard(VdAg::kStyleCorridorPolyline, db),
                                                       AcDb::kForWrite);
    // A style that does not open is passed over and the corridor is still built. The changes are
    // made to the drawing's shared standard styles, so other corridors drawn with them turn grey
    // too.
    if (lines.openStatus() == Acad::eOk)
        for (VdRsDisplayStyle* part : {lines->display2dLine(), lines->display2dVertex(), lines->display2dPoint()})
            if (part != nullptr)
            {
                part->setColor(grey);
                part->setLineWeight(AcDb::kLnWt000);
            }
    AcDbObjectPointer<VdDbCorridorStyleSurface> surfaces(styles.styleStandard(VdAg::kStyleCorridorSurface, db),
                                                         AcDb::kForWrite);
    if (surfaces.openStatus() == Acad::eOk)
        for (VdRsDisplayStyle* part : {surfaces->display2dBorder(), surfaces->display2dSurface(),
                                       surfaces->display2dSlope(), surfaces->display2dHatch()})
            if (part != nullptr)
            {
                part->setColor(grey);
                part->setLineWeight(AcDb::kLnWt000);
            }
}

// The plan corridor of the road: the axis, lane and shoulder edges every 5 m as coded strings
// and the carriageway between the lane edges as a coded surface; number 1 of the alignment's
// project, in model space.
Acad::ErrorStatus addCorridor(AcDbDatabase* db, const VdDbAlignment& alignment)
{
    const VdRsAlignmentPlan& plan = alignment.plan();
    const VdRsSuperElevation& superElevation = alignment.superElevation();
    const double end = plan.endStation();
    AcGePoint3dArray axis, laneLeft, laneRight, shoulderLeft, shoulderRight, carriageway;
    // The station is multiplied out from k instead of summed, so no rounding error builds up, and
    // min puts the last section exactly on the end. An end of 12 gives 0, 5, 10 and 12; an end of
    // 10 gives 0, 5 and 10 with no repeated section.
    for (int k = 0;; ++k)
    {
        const double station = std::min(k * kStep, end);
        const Section section = sectionAt(plan, superElevation, station);
        axis.append(section.axis);
        laneLeft.append(section.laneLeft);
        laneRight.append(section.laneRight);
        shoulderLeft.append(section.shoulderLeft);
        shoulderRight.append(section.shoulderRight);
        // Three vertices a section, in the order left edge, axis, right edge; the face indices
        // below count on this order and on nothing else being appended here.
        carriageway.append(section.laneLeft);
        carriageway.append(section.axis);
        carriageway.append(section.laneRight);
        if (station >= end)
            break;
    }
    // Two triangles a lane between neighbouring sections.
    AcGeIntArray first, second, third;
    for (int i = 0; i + 1 < axis.length(); ++i)
        for (int lane = 0; lane < 2; ++lane)
        {
            // Vertex a is the left corner of the lane in section i and b the same corner in the
            // next section. For i = 1 and lane 0, a is 3 and b is 6, giving triangles (3, 6, 4)
            // and (4, 6, 7); lane 1 gives (4, 7, 5) and (5, 7, 8). Both triangles are wound the
            // same way. A single section yields no faces.
            const int a = 3 * i + lane;
            const int b = a + 3;
            first.append(a);
            second.append(b);
            third.append(a + 1);
            first.append(a + 1);
            second.append(b);
            third.append(b + 1);
        }
    auto* surface = new VdRsCorridorSurface;
    surface->setNumber(1);
    surface->setName(L"Покрытие");
    surface->setCoordinate(carriageway);
    surface->setFaceIndex(first, second, third);
    // The surface is bounded by the lane edges that run along the road, not by its first and last
    // cross sections.
    surface->setStartBoundary(AcGePolyline3d(laneLeft));
    surface->setEndBoundary(AcGePolyline3d(laneRight));

    auto* region = new VdRsCorridorRegion;
    region->setNumber(1);
    region->setName(L"Участок 1");
    region->styleSet().createDefault(db);
    region->alignPlan() = plan;
    region->polylineAppend(codedString(L"Ось", 1, axis));
    region->polylineAppend(codedString(L"Кромка слева", 2, laneLeft));
    region->polylineAppend(codedString(L"Кромка справа", 3, laneRight));
    region->polylineAppend(codedString(L"Бровка слева", 4, shoulderLeft));
    region->polylineAppend(codedString(L"Бровка справа", 5, shoulderRight));
    region->surfaceAppend(surface);

    lightenCorridorStyles(db);
    // The unique_ptr deletes the corridor on the error returns below, while it is not yet in the
    // database.
    auto corridor = std::make_unique<VdDbCorridor>();
    corridor->setDatabaseDefaults(db);
    corridor->append(region);
    corridor->setName(L"Коридор 1");
    corridor->setNumber(1);
    corridor->setHasProject(1);
    // Takes the alignment's project, so that the corridor and the road belong to the same one.
    corridor->setProjectGUID(alignment.projectGUID());
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = model->appendAcDbEntity(corridor.get());
    // Closed before the status is looked at, so that model space does not stay open for write when
    // the append fails.
    model->close();
    if (es != Acad::eOk)
        return es;
    // Once appended, the corridor belongs to the database: it must be closed and no longer
    // deleted, hence the release.
    corridor.release()->close();
    return Acad::eOk;
}
} // namespace vdagDemoSuperElevation

Acad::ErrorStatus vdagAddDemoSuperElevation(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdagDemoSuperElevation;
    VdAgTableSuperElevationManager* tables = vdagTableSuperElevationManager();
    if (db == nullptr || folder == nullptr || tables == nullptr)
        return Acad::eNullObjectPointer;
    const std::wstring tableFolder = std::wstring(folder) + L"/tables/";
    if (!vdhost::createFolders(tableFolder))
        return Acad::eFileAccessErr;
    // The path has to be set before the reload, and the reload has to precede the lookup, so that
    // the table is sought in this folder. It is created only when the lookup finds none.
    tables->setPath(tableFolder.c_str());
    tables->reload();
    VdAgTableSuperElevation* table = tables->getTable(kTableName);
    if (table == nullptr)
        table = tables->createTable(kTableName);
    // The table is saved on each run, whether found or just created; a result of 0 means that
    // saving failed.
    if (table == nullptr || tables->save(table) == 0)
        return Acad::eFileAccessErr;

    // Opened for write because the calculation changes it. The one close is after addCorridor, so
    // a return added in between would leave the alignment open.
    VdDbAlignment* opened = VdAgObjectManager().alignment(1, AcDb::kForWrite, db);
    if (opened == nullptr)
        return Acad::eKeyNotFound;
    VdRsSuperElevationCurve design;
    design.setTableSuperElevationName(kTableName);
    VdRsSuperElevation& superElevation = opened->superElevation();
    // Fills the alignment's own superelevation from the design curve, which contributes the table
    // name here. The report loop and addCorridor both read this result.
    superElevation.calculate(&design);

    std::wstring text = L"Вираж трассы \"" + std::wstring(static_cast<const wchar_t*>(opened->name())) +
                        L"\", таблица \"" + kTableName + L"\"\n" +
                        L"  тип\tпикет\tуклон полосы слева\tуклон обочины слева\tширина полос слева\t"
                        L"ширина обочины слева\tуклон полосы справа\tуклон обочины справа\t"
                        L"ширина полос справа\tширина обочины справа\n";
    // Each curve gives a line with its name, followed by one indented line for each of its
    // critical stations.
    for (int i = 0; i < superElevation.count(); ++i)
    {
        const VdRsSuperElevationCurve* curve = superElevation.atIndex(i);
        text += std::wstring(static_cast<const wchar_t*>(curve->name())) + L"\n";
        for (int k = 0; k < curve->count(); ++k)
            text += stationLine(curve->at(k), opened);
    }
    const Acad::ErrorStatus corridor = addCorridor(db, *opened);
    // Closing comes before the status check so that both outcomes close the alignment. If the
    // corridor failed, the calculated superelevation stays in the alignment and no report is
    // written.
    opened->close();
    if (corridor != Acad::eOk)
        return corridor;
    const std::string file = vdhost::nativeFileName(std::wstring(folder) + L"/demo-superelevation.txt");
    // Here 0 means success, the opposite of the table's save above. The corridor is already in
    // model space by now and stays there if the report cannot be written.
    return vdhost::replaceFileContents(file, vdhost::wideToUtf8(text)) == 0 ? Acad::eOk : Acad::eFileAccessErr;
}
