// The geological section's analysis: the correlation of the site's layers along the section,
// the fit to the ground line and the boreholes' stations, the polygon build into borders and
// strata, the extension of the ends by the style, the water-level lines and the write-back of a
// borehole element drag.
//
// Every call of the geology mathematics works on copies of the section's arrays; its results
// are checked (node positions 1 to the node count, element numbers against the site's element
// list, borehole positions against the site's borehole list) and taken only when the whole
// operation succeeded, so a failed analysis changes nothing and a failed polygon build only
// marks the section as not correct.

#include "VdDbGeologySection.h"

#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySite.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "vdgoFunctions.h"
#include "vdutMessages.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"
#include "mfc/CString.h"
#include "win/WinHost.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdDbGeologySection
{
// Tells the user why the section could not be fitted to the ground and the boreholes.
void reportFitRefused(int code)
{
    CString text;
    if (code == 4)
        text = L"Не возможно произвести рассчет. Линия земли проходит ниже подошвы разреза.";
    else if (code == 7)
        text = L"Не возможно произвести рассчет. Две выработки разреза стоят на одном пикете.";
    else
        text.Format(L"Не возможно произвести рассчет. Разрез не удалось вписать в линию земли (код %d).", code);
    vdutMessage(text, MB_OK | MB_ICONWARNING, nullptr, nullptr);
}

// How far the section's style extends it past its end columns (0: not extended; no style: not
// extended).
void styleExtension(const VdDbGeologySection& section, double& left, double& right)
{
    left = right = 0.0;
    VdDbGeologySectionStyle* sectionStyle = section.style();
    if (sectionStyle == nullptr)
        return;
    if (sectionStyle->extrapolateLeftSide() != 0)
        left = sectionStyle->sectionLeftSideWidth();
    if (sectionStyle->extrapolateRightSide() != 0)
        right = sectionStyle->sectionRightSideWidth();
    sectionStyle->close();
}

// The network extended by the style (an earlier extension replaced), taken only when the
// mathematics gave one that names its own nodes and keeps the column nodes.
void extendByStyle(const VdDbGeologySection& section, AcGePoint2dArray& points, const AcArray<ContentsList>& contents,
                   AcGeIntArray& ends, AcGeIntArray& starts, int columnNodes)
{
    double left = 0.0, right = 0.0;
    styleExtension(section, left, right);
    AcGePoint2dArray extended = points;
    AcGeIntArray e = ends, s = starts;
    if (VdGeGeology::math_ExtrapolateSection(extended, contents, e, s, left, right, 2) == 0 &&
        e.length() == s.length() && vdmt::geologyListNames(e, extended.length(), true) &&
        vdmt::geologyListNames(s, extended.length()) && extended.length() >= columnNodes)
    {
        points = extended;
        ends = e;
        starts = s;
    }
}

AcGePoint2dArray nodePositions(const VdDbGeologySection& section)
{
    AcGePoint2dArray points;
    section.getPointCoordiante(points, VdGo::kSectionDrawModeMain);
    return points;
}
} // namespace vdDbGeologySection

// ---------------------------------------------------------------------------------------------
// Analysis

int VdDbGeologySection::analysis(int flag)
{
    assertWriteEnabled();
    AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return 0;

    // Lithology: every borehole that opens must have layers; all are looked at.
    bool lithology = true;
    for (int k = 0; k < data->boreholeCount(); ++k)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(data->boreholeId(k), AcDb::kForRead);
        if (borehole.openStatus() == Acad::eOk && borehole->elementCount() == 0)
            lithology = false;
    }
    if (!lithology)
    {
        data.close();
        vdutMessage(L"Не возможно произвести рассчет. В одной из выработок отсутствует литология.",
                    MB_OK | MB_ICONWARNING, nullptr, nullptr);
        return 0;
    }

    AcArray<DescriptiveAdjectives> siteDescriptive;
    AcGePoint3dArray sitePoints;
    AcArray<ContentsList> siteContents;
    AcDbObjectIdArray siteBoreholes;
    {
        AcDbObjectPointer<VdDbGeologySite> site(data->geologySiteId(), AcDb::kForRead);
        if (site.openStatus() != Acad::eOk)
            return 0;
        site->getDescriptiveAdjectives(siteDescriptive, sitePoints, siteContents);
        site->boreholeObjectIdArray(siteBoreholes);
    }

    AcArray<DescriptiveAdjectives> descriptive = m_descriptive;
    AcArray<ContentsList> contents = m_contents;
    AcGeIntArray ends = m_sets[0].edgeEnds;
    AcGeIntArray starts = m_sets[0].edgeStarts;
    AcGePoint2dArray correlationPoints = m_correlationPoints;
    AcGeIntArray correlationIndexes = m_correlationIndexes;
    AcGePoint2dArray points;
    if (flag != 0)
    {
        // The section's boreholes by their 1-based site position, negative for one that does
        // not extend its depth; the list ends at the first borehole the site does not list.
        AcGeIntArray boreholes;
        for (int k = 0; k < data->boreholeCount(); ++k)
        {
            const AcDbObjectId id = data->boreholeId(k);
            int position = -1;
            for (int p = 0; p < siteBoreholes.length() && position < 0; ++p)
                if (siteBoreholes[p] == id)
                    position = p;
            if (position < 0)
                break;
            int sign = 1;
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
            if (borehole.openStatus() == Acad::eOk && borehole->depthExtrapolation() == 0)
                sign = -1;
            boreholes.append((position + 1) * sign);
        }
        descriptive.setLogicalLength(0);
        contents.setLogicalLength(0);
        ends.setLogicalLength(0);
        starts.setLogicalLength(0);
        if (VdGeGeology::math_CreateSectionDescriptiveAdjectives(
                siteDescriptive, sitePoints, siteContents, boreholes, descriptive, points, contents, ends, starts,
                correlationPoints, correlationIndexes, m_correlationElements, m_autoCorrelationMode + 2) != 0)
            return 0;
    }
    else
        points = vdDbGeologySection::nodePositions(*this);

    // The boreholes' points: station of the plan position, elevation of the ground there.
    AcGePoint2dArray boreholePoints;
    for (int k = 0; k < data->boreholeCount(); ++k)
    {
        const AcGePoint3d plan = data->boreholePosition(k, 1);
        const double station = data->stationOffset(AcGePoint2d(plan.x, plan.y)).x;
        boreholePoints.append(AcGePoint2d(station, data->boreholePosition(k, 0).z));
    }
    AcGePoint2dArray top;
    data->getSectionProfile(top);
    data.close();

    // The style's extension comes before the fit, so that the ground cuts it as it cuts the
    // rest: the top meets the ground past the end boreholes too.
    vdDbGeologySection::extendByStyle(*this, points, contents, ends, starts, descriptive.length());
    AcGeIntArray profileIndexes;
    if (const int code = VdGeGeology::math_RecalculateSectionByProfile(points, contents, ends, starts, profileIndexes,
                                                                       boreholePoints, top, 1.0))
    {
        // The mathematics' own refusals come from the data the user gave: say which.
        if (code > 0)
            vdDbGeologySection::reportFitRefused(code);
        return 0;
    }
    // What the mathematics gave must name the nodes it gave and the site's boreholes.
    const int count = points.length();
    if (!edgesNameNodes(ends, starts, count) || !vdmt::geologyRunsName(contents, count) ||
        descriptive.length() > count)
        return 0;
    for (int j = 0; j < descriptive.length(); ++j)
        if (descriptive[j].borehole < 0 || descriptive[j].borehole > siteBoreholes.length())
            return 0;

    m_descriptive = descriptive;
    m_contents = contents;
    m_sets[0].edgeEnds = ends;
    m_sets[0].edgeStarts = starts;
    m_correlationPoints = correlationPoints;
    m_correlationIndexes = correlationIndexes;
    m_topLine = top;
    m_profileIndexes = profileIndexes;
    pointClear(VdGo::kSectionDrawModeMain);
    for (int j = 0; j < count; ++j)
    {
        auto* node = new VdRsGeologySectionPoint(this, VdGo::kSectionDrawModeMain);
        node->setNumber(j);
        node->setPosition(points[j]);
        if (j < m_descriptive.length() && m_descriptive[j].borehole != 0)
        {
            // Elements above and below as 1000 x above + below, each counted from 1.
            const int code = m_descriptive[j].elements;
            node->setType(VdRsGeologySectionPoint::kTypeBorehole);
            node->setBoreholeId(siteBoreholes[m_descriptive[j].borehole - 1]);
            if (code / 1000 >= 1)
                node->setTopElementNumber(code / 1000 - 1);
            if (code % 1000 >= 1)
                node->setBottomElementNumber(code % 1000 - 1);
        }
        else
            node->setType(VdRsGeologySectionPoint::kTypeIntermediate);
        pointAppend(node, VdGo::kSectionDrawModeMain);
    }
    createAquiferBorder();
    return 1;
}

bool VdDbGeologySection::edgesNameNodes(const AcGeIntArray& ends, const AcGeIntArray& starts, int count)
{
    return ends.length() == starts.length() && vdmt::geologyListNames(ends, count, true) &&
           vdmt::geologyListNames(starts, count);
}

int VdDbGeologySection::analysisAlternative()
{
    assertWriteEnabled();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Polygons

int VdDbGeologySection::isCorrect() const
{
    return m_isCorrect;
}

int VdDbGeologySection::createPolygon()
{
    assertWriteEnabled();
    m_isCorrect = 0;
    const AcGePoint2dArray points = vdDbGeologySection::nodePositions(*this);
    const int count = points.length();
    const AcGeIntArray& ends = m_sets[0].edgeEnds;
    const AcGeIntArray& starts = m_sets[0].edgeStarts;

    AcGeIntArray borderNodes, topIndexes, bottomIndexes;
    AcArray<ContentsList> borderContents;
    AcGePoint2dArray polygonPoints1 = m_polygonPoints1, polygonPoints2 = m_polygonPoints2;
    AcGeIntArray polygonIndexes = m_polygonIndexes;
    VdGeGeology::math_CreatePolygon(m_descriptive, points, m_contents, ends, starts, m_profileIndexes, borderNodes,
                                    borderContents, topIndexes, bottomIndexes, polygonPoints1, polygonPoints2,
                                    polygonIndexes);
    if (VdGeGeology::math_GetSectionBorder(points, ends, starts, topIndexes, bottomIndexes) != 0)
        return 0;
    // A top list holding a 0 keeps the ground line; a 0 in the bottom list is a gap.
    if (!vdmt::geologyListNames(topIndexes, count, false, true) ||
        !vdmt::geologyListNames(bottomIndexes, count, false, true) ||
        !vdmt::geologyListNames(borderNodes, count) ||
        !vdmt::geologyRunsName(borderContents, borderNodes.length()))
        return 0;
    AcGePoint2dArray top = m_topLine;
    if (!topIndexes.isEmpty() && !topIndexes.contains(0))
    {
        top.setLogicalLength(0);
        for (int i = 0; i < topIndexes.length(); ++i)
            top.append(points[topIndexes[i] - 1]);
    }
    AcGePoint2dArray bottom;
    for (int i = 0; i < bottomIndexes.length(); ++i)
        bottom.append(bottomIndexes[i] == 0 ? AcGePoint2d(-1e20, -1e20) : points[bottomIndexes[i] - 1]);

    AcGeIntArray fragments;
    if (VdGeGeology::math_getFragmentDescription(borderNodes, borderContents, ends, starts, fragments) != 0)
        return 0;

    AcDbObjectId siteId;
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataId, AcDb::kForRead);
        if (data.openStatus() != Acad::eOk)
            return 0;
        siteId = data->geologySiteId();
    }
    AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForRead);
    if (site.openStatus() != Acad::eOk)
        return 0;
    for (int i = 0; i < borderContents.length(); ++i)
        if (borderContents[i].id < 0 || borderContents[i].id > site->elementCount())
            return 0;

    m_borderNodeList = borderNodes;
    m_borderContents = borderContents;
    m_polygonPoints1 = polygonPoints1;
    m_polygonPoints2 = polygonPoints2;
    m_polygonIndexes = polygonIndexes;
    m_topLine = top;
    m_bottomLine = bottom;
    m_fragmentDescription = fragments;

    // Strata survive by number: one that gets borders again keeps its element id.
    RecordSet& set = m_sets[0];
    borderClear(VdGo::kSectionDrawModeMain);
    for (int n = 1; n <= m_borderContents.length(); ++n)
    {
        const ContentsList& run = m_borderContents[n - 1];
        VdRsGeologySectionStratum* stratum = stratumAtNumber(run.id, VdGo::kSectionDrawModeMain);
        if (stratum == nullptr)
        {
            stratum = new VdRsGeologySectionStratum(this, VdGo::kSectionDrawModeMain);
            stratum->setNumber(run.id);
            if (run.id != 0)
                stratum->setElementId(site->elementAt(run.id - 1));
            stratumAppend(stratum, VdGo::kSectionDrawModeMain);
        }
        auto* border = new VdRsGeologySectionBorder(this, VdGo::kSectionDrawModeMain);
        border->setNumber(n);
        for (int q = run.first; q <= run.last; ++q)
        {
            VdRsGeologySectionPoint* node = set.nodes[m_borderNodeList[q - 1] - 1];
            border->pointAppend(node);
            node->borderAppend(static_cast<long>(n));
        }
        stratum->borderAppend(border);
        border->stratumAppend(stratum);
        borderAppend(border, VdGo::kSectionDrawModeMain);
    }
    for (int i = set.strata.length() - 1; i >= 0; --i)
        if (set.strata[i]->borderCount() == 0)
            stratumRemoveAt(i, VdGo::kSectionDrawModeMain);
    m_isCorrect = 1;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Section ends and node positions

int VdDbGeologySection::updateSectionByStyle()
{
    assertWriteEnabled();
    // Without a style the ends are not extended.
    VdDbGeologySectionStyle* sectionStyle = style();
    if (sectionStyle == nullptr)
        return 1;
    sectionStyle->close();
    AcGePoint2dArray points = vdDbGeologySection::nodePositions(*this);
    const AcGePoint2dArray before = points;
    AcGeIntArray ends = m_sets[0].edgeEnds, starts = m_sets[0].edgeStarts;
    vdDbGeologySection::extendByStyle(*this, points, m_contents, ends, starts, m_descriptive.length());
    if (points == before && ends == m_sets[0].edgeEnds && starts == m_sets[0].edgeStarts)
        return 1;
    // The new ends are cut by the ground as the fit cut the rest: the columns stay where they
    // are (their tops are the borehole points), what the extension put above the ground goes
    // and the ground over the extension becomes its top. A cut the mathematics refuses (the
    // ground changed since the analysis, or runs below the bottom) leaves the section as it
    // was and says why, as the analysis does: an uncut extension would float over the ground
    // or stick out of it.
    AcGePoint2dArray ground;
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataId, AcDb::kForRead);
        if (data.openStatus() == Acad::eOk)
            data->getSectionProfile(ground);
    }
    AcGeIntArray profile = m_profileIndexes;
    if (ground.length() >= 2)
    {
        AcGePoint2dArray tops;
        AcGePoint2dArray fitted = points;
        AcGeIntArray e = ends, s = starts;
        int code = VdGeGeology::math_SectionBoreholeStation(points, m_contents, tops);
        if (code == 0)
            code = VdGeGeology::math_RecalculateSectionByProfile(fitted, m_contents, e, s, profile, tops, ground, 1.0);
        if (code != 0)
        {
            if (code > 0)
                vdDbGeologySection::reportFitRefused(code);
            return 0;
        }
        if (!edgesNameNodes(e, s, fitted.length()) || fitted.length() < m_descriptive.length())
            return 0;
        points = fitted;
        ends = e;
        starts = s;
    }
    m_sets[0].edgeEnds = ends;
    m_sets[0].edgeStarts = starts;
    m_profileIndexes = profile;
    syncPoint(points);
    return 1;
}

VdDbGeologySectionStyle* VdDbGeologySection::style() const
{
    VdDbGeologySectionStyle* sectionStyle = nullptr;
    if (acdbOpenObject(sectionStyle, styleId(), AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return sectionStyle;
}

int VdDbGeologySection::syncPoint(const AcGePoint2dArray& points)
{
    const int d = m_descriptive.length();
    if (points.length() < d)
        return 0;
    assertWriteEnabled();
    RecordSet& set = m_sets[0];
    while (set.nodes.length() > points.length())
        pointRemoveAt(points.length(), VdGo::kSectionDrawModeMain);
    while (set.nodes.length() < points.length())
    {
        auto* node = new VdRsGeologySectionPoint(this, VdGo::kSectionDrawModeMain);
        node->setNumber(set.nodes.length());
        pointAppend(node, VdGo::kSectionDrawModeMain);
    }
    for (int j = d; j < points.length(); ++j)
        set.nodes[j]->setPosition(points[j]);
    return 1;
}

void VdDbGeologySection::getPointCoordiante(AcGePoint2dArray& points, VdGo::SectionDrawMode mode) const
{
    assertReadEnabled();
    points.setLogicalLength(0);
    const RecordSet* set = recordSet(mode);
    if (set == nullptr)
        return;
    for (int j = 0; j < set->nodes.length(); ++j)
        points.append(set->nodes[j]->position());
}

int VdDbGeologySection::getSectionSurfaceBorder(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    points.append(m_topLine);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Water levels

int VdDbGeologySection::createAquiferBorder()
{
    assertWriteEnabled();
    m_aquiferLines.setLogicalLength(0);
    const AcGePoint2dArray ground = m_topLine;
    AcDbObjectPointer<VdDbGeologyExtendedData> data(m_extendedDataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return 0;
    AcDbObjectPointer<VdDbGeologySite> site(data->geologySiteId(), AcDb::kForRead);
    if (site.openStatus() != Acad::eOk)
        return 1;

    // The boreholes once: their station, the ground elevation there and their water records.
    struct Hole
    {
        bool open = false;
        double station = 0.0;
        double elevation = 0.0;
        std::vector<std::pair<AcDbObjectId, double>> waters;
    };
    std::vector<Hole> holes(static_cast<std::size_t>(data->boreholeCount()));
    for (int k = 0; k < data->boreholeCount(); ++k)
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(data->boreholeId(k), AcDb::kForRead);
        if (borehole.openStatus() != Acad::eOk)
            continue;
        Hole& hole = holes[static_cast<std::size_t>(k)];
        hole.open = true;
        const AcGePoint3d plan = data->boreholePosition(k, 1);
        hole.station = data->stationOffset(AcGePoint2d(plan.x, plan.y)).x;
        hole.elevation = data->boreholePosition(k, 0).z;
        for (int a = 0; a < borehole->aquiferCount(); ++a)
            hole.waters.emplace_back(borehole->aquiferAt(a)->aquiferId(), borehole->aquiferAt(a)->depth());
    }

    const auto flush = [this, &ground](AcGePoint2dArray& run) {
        if (run.isEmpty())
            return;
        AcGePoint2dArray clipped;
        m_aquiferLines.append(AcGePolyline2d(setAuqiferByProfile(run, ground, clipped) == 1 ? clipped : run));
        run.setLogicalLength(0);
    };
    for (int i = 0; i < site->aquiferCount(); ++i)
    {
        const AcDbObjectId aquiferId = site->aquiferAt(i);
        AcDbObjectPointer<VdDbGeologyAquifer> aquifer(aquiferId, AcDb::kForRead);
        if (aquifer.openStatus() != Acad::eOk)
            continue;
        AcGePoint2dArray run;
        for (const Hole& hole : holes)
        {
            // A borehole that does not open does not end the run.
            if (!hole.open)
                continue;
            const auto water = std::find_if(hole.waters.begin(), hole.waters.end(),
                                             [&aquiferId](const auto& w) { return w.first == aquiferId; });
            if (water != hole.waters.end())
                run.append(AcGePoint2d(hole.station, hole.elevation - water->second));
            else
                flush(run);
        }
        flush(run);
    }
    return 1;
}

namespace vdDbGeologySection
{
struct Crossing
{
    double waterParam;
    double groundParam;
};

// The point of a polyline at a parameter (vertex i at parameter i).
AcGePoint2d pointAt(const AcGePoint2dArray& line, double param)
{
    const int i = std::min(static_cast<int>(std::floor(param)), line.length() - 2);
    if (i < 0)
        return line[0];
    const double t = param - i;
    return line[i] + (line[i + 1] - line[i]) * t;
}

// The vertices of the piece of a polyline between two parameters: its ends and the vertices
// strictly between them.
void appendPiece(const AcGePoint2dArray& line, double from, double to, AcGePoint2dArray& result)
{
    result.append(pointAt(line, from));
    for (int k = static_cast<int>(std::floor(from)) + 1; k < to && k < line.length(); ++k)
        if (k > from)
            result.append(line[k]);
    result.append(pointAt(line, to));
}

// The parameters of a polyline's splits, sorted, without repeats, within its span.
std::vector<double> splitParams(std::vector<double> params, double end)
{
    std::sort(params.begin(), params.end());
    std::vector<double> cuts{0.0};
    for (double p : params)
        if (p - cuts.back() > 1e-9 && end - p > 1e-9)
            cuts.push_back(p);
    cuts.push_back(end);
    return cuts;
}
} // namespace vdDbGeologySection

int VdDbGeologySection::setAuqiferByProfile(const AcGePoint2dArray& water, const AcGePoint2dArray& ground,
                                            AcGePoint2dArray& result)
{
    if (water.isEmpty() || ground.isEmpty())
        return 0;
    // The crossings of the two polylines, by their parameter on each.
    std::vector<vdDbGeologySection::Crossing> crossings;
    for (int i = 0; i + 1 < water.length(); ++i)
    {
        const AcGeLineSeg2d w(water[i], water[i + 1]);
        for (int j = 0; j + 1 < ground.length(); ++j)
        {
            const AcGeLineSeg2d g(ground[j], ground[j + 1]);
            AcGePoint2d at;
            if (!w.intersectWith(g, at))
                continue;
            const double lw = water[i].distanceTo(water[i + 1]);
            const double lg = ground[j].distanceTo(ground[j + 1]);
            crossings.push_back({i + (lw > 0 ? water[i].distanceTo(at) / lw : 0.0),
                                 j + (lg > 0 ? ground[j].distanceTo(at) / lg : 0.0)});
        }
    }
    if (crossings.empty())
    {
        result.append(water);
        return 1;
    }
    std::vector<double> onWater, onGround;
    for (const auto& c : crossings)
    {
        onWater.push_back(c.waterParam);
        onGround.push_back(c.groundParam);
    }
    const std::vector<double> w = vdDbGeologySection::splitParams(onWater, water.length() - 1.0);
    const std::vector<double> g = vdDbGeologySection::splitParams(onGround, ground.length() - 1.0);
    // Water piece, ground piece, water piece ... while both lines have a piece of that index.
    for (std::size_t i = 0; i + 1 < w.size() && i + 1 < g.size(); ++i)
    {
        if (i % 2 == 0)
            vdDbGeologySection::appendPiece(water, w[i], w[i + 1], result);
        else
            vdDbGeologySection::appendPiece(ground, g[i], g[i + 1], result);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Write-back of an element drag

void VdDbGeologySection::transformExtendedData()
{
    assertWriteEnabled();
    // The reactor is switched off while the borehole is written and restored as it was found.
    const int reactor = vdgoIsRactorActive();
    vdgoSetRactorActive(0);
    AcDbObjectId siteId;
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_dragBoreholeId, AcDb::kForWrite);
        if (borehole.openStatus() != Acad::eOk)
        {
            vdgoSetRactorActive(reactor);
            return;
        }
        const int n = std::min(m_dragElementIndexes.length(), m_dragThicknesses.length());
        for (int i = 0; i < n; ++i)
        {
            const int index = m_dragElementIndexes[i];
            if (index >= 0 && index < borehole->elementCount())
                borehole->elementAt(index)->setPower(m_dragThicknesses[i]);
        }
        borehole->aquiferValidate();
        siteId = borehole->geologySiteId();
    }
    vdgoSetRactorActive(reactor);
    {
        AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForWrite);
        if (site.openStatus() != Acad::eOk)
            return;
        site->analysis();
    }
    if (analysis(1) == 1)
        createPolygon();
}
