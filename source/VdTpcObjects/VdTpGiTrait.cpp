/*
 * Draws one sign by playing its list of drawing commands, and offers geometry helpers for arcs and
 * plan curves. draw() pushes the sign's placement onto the context and hands the commands in order
 * to a Player, whose width, fill, text style and current point last from one command to the next,
 * so the order of the commands decides the picture. Command coordinates are in the sign's own
 * units and reach the world through placement(). The bulge functions convert between arcs and
 * polyline bulges; the optimize functions thin out point lists, or the runs of lines in a
 * composite curve.
 */
#include "VdTpGiTrait.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolUtilities.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Null when there are no host services; draw() then works with a null linetype id.
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

// The points of a kind-9 list as pairs (an odd last value is left out).
std::vector<AcGePoint3d> pointsOf(const AcGeDoubleArray& values)
{
    std::vector<AcGePoint3d> points;
    for (int i = 0; i + 1 < values.length(); i += 2)
        points.emplace_back(values[i], values[i + 1], 0.0);
    return points;
}

// The drawing state of one sign.
struct Player
{
    // draw() fills the first five fields by position, so their order matters.
    AcGiWorldDraw* context;
    const VdTpGiTrait& trait;
    AcDbPolyline work;
    AcGiTextStyle textStyle;
    AcGePoint3d current;
    double width = 0.0;
    // Kept equal to the fill type set on the traits, because closed figures and circles choose
    // their way of drawing by it.
    AcGiFillType fill = kAcGiFillNever;
    bool readable = false;

    AcGiWorldGeometry& geometry() { return context->geometry(); }

    // Each command starts from an empty polyline; the width is the one setting put back from the
    // player.
    void resetWork()
    {
        work.reset(false, 0);
        work.setClosed(false);
        work.setElevation(0.0);
        work.setConstantWidth(width);
    }
    void addVertex(const AcGePoint3d& point, double bulge = 0.0)
    {
        work.addVertexAt(work.numVerts(), AcGePoint2d(point.x, point.y), bulge, width, width);
    }
    void drawWork() { geometry().draw(&work); }

    // A closed figure through the points: a polygon while strokes have no width or the fill is
    // on, else the wide polyline through them and the first two again.
    void closedFigure(const std::vector<AcGePoint3d>& points)
    {
        if (points.empty())
            return;
        if (width == 0.0 || fill == kAcGiFillAlways)
        {
            geometry().polygon(static_cast<Adesk::UInt32>(points.size()), points.data());
            return;
        }
        for (const AcGePoint3d& point : points)
            addVertex(point);
        // A triangle A, B, C becomes A, B, C, A, B: repeating the first segment makes A an inner
        // vertex, so the wide strokes join there as at the other corners.
        addVertex(points[0]);
        if (points.size() > 1)
            addVertex(points[1]);
        drawWork();
    }

    void text(const CTpDataTraitValue::Label& label)
    {
        // The text is drawn from its lower left corner, so the justification becomes a shift by
        // the measured size. With a width of 6 and a height of 2, case 4 moves the point by (-6,
        // -1); a value not listed leaves it in place. The size depends on the text style, so a
        // style command must come before the label it is meant for.
        const AcGePoint2d size = textStyle.extents(label.text, true, -1, false);
        const double w = size.x;
        const double h = size.y;
        AcGePoint3d point(label.x, label.y, 0.0);
        switch (label.justification)
        {
        case 0:
            point += AcGeVector3d(-w / 2, -h / 2, 0);
            break;
        case 1:
            point += AcGeVector3d(0, -h / 2, 0);
            break;
        case 2:
            point += AcGeVector3d(-w / 2, 0, 0);
            break;
        case 4:
            point += AcGeVector3d(-w, -h / 2, 0);
            break;
        case 8:
            point += AcGeVector3d(-w / 2, -h, 0);
            break;
        default:
            break;
        }
        AcGeMatrix3d turn;
        if (readable)
        {
            // Text that must stay readable is turned by half a turn when the line runs towards
            // negative X in the user coordinate system. A direction of 135 degrees has a cosine of
            // about -0.71 and is turned, one of 45 degrees is not. The vector is converted as a
            // displacement (the last argument), so the origin of that system plays no part.
            AcGeVector3d x = AcGeVector3d::kXAxis;
            x.rotateBy(trait.directionAngle, trait.normal);
            ads_point wcs = {x.x, x.y, x.z};
            ads_point ucs = {x.x, x.y, x.z};
            acdbWcs2Ucs(wcs, ucs, true);
            if (std::cos(std::atan2(ucs[1], ucs[0])) < 0.0)
                turn = AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
        }
        // The turn is about the sign's origin, so a label at (3, 0) moves to (-3, 0) as well. It
        // is pushed even when it is the identity, to match the pop below.
        geometry().pushModelTransform(turn);
        geometry().text(point, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, label.text, -1, false, textStyle);
        geometry().popModelTransform();
    }

    void play(const CTpDataTraitCmd& command)
    {
        resetWork();
        const CTpDataTraitValue& value = command.value();
        const AcGeDoubleArray* list = value.listValue();
        switch (command.code())
        {
        case 6:
            // The kind is tested first because the pointer from byteValue() is dereferenced
            // without a null test.
            if (value.kind() == CTpDataTraitValue::kFlag || value.kind() == CTpDataTraitValue::kByte)
            {
                fill = *value.byteValue() == 1 ? kAcGiFillAlways : kAcGiFillNever;
                context->subEntityTraits().setFillType(fill);
            }
            break;
        case 7:
            if (const double* stroke = value.doubleValue())
            {
                // placement() will multiply by the scale, so it is divided out here and the stroke
                // ends up as its value times the line scale. A stroke of 0.5 with scale 4 and line
                // scale 2 gives 0.25 here and 1.0 once placed. The scale must not be 0.
                width = *stroke / trait.scale * trait.lineScale;
                work.setConstantWidth(width);
            }
            break;
        case 8:
            if (const Adesk::UInt16* index = value.uint16Value())
            {
                AcCmEntityColor colour;
                colour.setColorIndex(static_cast<Adesk::Int16>(*index));
                context->subEntityTraits().setTrueColor(colour);
            }
            break;
        case 9:
            // Codes 11 and 13 start from this point, and no other command moves it.
            if (list != nullptr && list->length() >= 2)
                current.set((*list)[0], (*list)[1], 0.0);
            break;
        case 10:
            if (list != nullptr && list->length() >= 4)
            {
                addVertex(AcGePoint3d((*list)[0], (*list)[1], 0.0));
                addVertex(AcGePoint3d((*list)[2], (*list)[3], 0.0));
                drawWork();
            }
            break;
        case 11:
            if (list != nullptr && list->length() >= 2)
            {
                // The current point stays where it is, so a second command of this code starts
                // from the same point again.
                addVertex(current);
                addVertex(AcGePoint3d((*list)[0], (*list)[1], 0.0));
                drawWork();
            }
            break;
        case 12:
            if (list != nullptr)
                closedFigure(pointsOf(*list));
            break;
        case 13:
            if (list != nullptr)
            {
                std::vector<AcGePoint3d> points = pointsOf(*list);
                // The same figure as code 12, with the current point as its first corner.
                points.insert(points.begin(), current);
                closedFigure(points);
            }
            break;
        case 14:
            if (list != nullptr && list->length() >= 3)
            {
                const AcGePoint3d centre((*list)[0], (*list)[1], 0.0);
                const double radius = (*list)[2];
                if (width == 0.0 || fill == kAcGiFillAlways)
                {
                    geometry().circle(centre, radius, AcGeVector3d::kZAxis);
                }
                else
                {
                    // Two half circles: a bulge is the tangent of a quarter of the sweep, which is
                    // 1 for 180 degrees. Centre (5, 5) and radius 2 give the vertices (3, 5) and
                    // (7, 5), and closing the polyline adds the second half.
                    addVertex(centre - AcGeVector3d(radius, 0, 0), 1.0);
                    addVertex(centre + AcGeVector3d(radius, 0, 0), 1.0);
                    work.setClosed(true);
                    geometry().pline(work);
                }
            }
            break;
        case 16:
            if (list != nullptr && list->length() >= 5)
            {
                // The values are the centre's x and y, the radius, and the start and end angles.
                const AcGeCircArc3d arc(AcGePoint3d((*list)[0], (*list)[1], 0.0), AcGeVector3d::kZAxis,
                                        AcGeVector3d::kXAxis, (*list)[2], (*list)[3], (*list)[4]);
                double bulge = 0.0;
                VdTpGiTrait::bulgeOfArc(arc, bulge);
                // A vertex's bulge shapes the segment that leaves it, so the last vertex needs
                // none.
                addVertex(arc.startPoint(), bulge);
                addVertex(arc.endPoint());
                geometry().pline(work);
            }
            break;
        case 20:
            if (const CTpDataTraitValue::Label* label = value.labelValue())
                text(*label);
            break;
        case 22:
            if (const CTpDataTraitValue::TextStyle* style = value.textStyleValue())
            {
                textStyle.setTextSize(style->height);
                textStyle.setXScale(style->widthFactor);
                textStyle.setObliquingAngle(style->obliquingAngle);
                textStyle.setFileName(style->fontFile);
                // The setters change only the description; the style has to be loaded again before
                // text is measured or drawn with it.
                textStyle.loadStyleRec();
            }
            break;
        case 23:
            if (value.kind() == CTpDataTraitValue::kFlag || value.kind() == CTpDataTraitValue::kByte)
                readable = *value.byteValue() == 1;
            break;
        default:
            break;
        }
    }
};
} // namespace

VdTpGiTrait::VdTpGiTrait(const CTpDataTrait& definition) : sign(definition)
{
}

VdTpGiTrait::~VdTpGiTrait() = default;

AcGeMatrix3d VdTpGiTrait::placement() const
{
    const AcGeVector3d z = normal.normal();
    const AcGeVector3d x = z.perpVector().normal();
    const AcGeVector3d y = z.crossProduct(x);
    AcGeMatrix3d matrix;
    matrix.setCoordSystem(position, x, y, z);
    // Each factor is multiplied on the right, so a point meets them in reverse: shift, scale,
    // rotation, then the move to the position. The shift is therefore in sign units. With shift
    // (1, 0), scale 2 and a total angle of 90 degrees, the sign's origin lands 2 along the y axis
    // from the position.
    matrix.postMultBy(AcGeMatrix3d::rotation(directionAngle + signAngle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    matrix.postMultBy(AcGeMatrix3d::scaling(scale, AcGePoint3d::kOrigin));
    matrix.postMultBy(AcGeMatrix3d::translation(AcGeVector3d(shift.x, shift.y, 0.0)));
    return matrix;
}

int VdTpGiTrait::draw(AcGiWorldDraw* context) const
{
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    // Saved because the sign draws with the continuous linetype and may switch the fill; both are
    // put back at the end.
    const AcDbObjectId linetype = traits.lineTypeId();
    const AcGiFillType fillType = traits.fillType();
    AcDbDatabase* db = workingDatabase();
    const AcDbObjectId continuous = db != nullptr ? db->continuousLinetype() : AcDbObjectId();

    context->geometry().pushModelTransform(placement());
    Player player{context, *this, AcDbPolyline(), AcGiTextStyle(), AcGePoint3d::kOrigin};
    traits.setLineType(continuous);
    fromAcDbTextStyle(player.textStyle, L"Standard");
    // The work polyline is drawn as an entity with properties of its own, so it takes colour and
    // layer from the traits.
    AcCmColor colour;
    colour.setColor(traits.trueColor().color());
    player.work.setColor(colour);
    player.work.setLinetype(continuous);
    player.work.setLayer(traits.layerId());
    // A sign without a fill command follows the fill already set on the context.
    player.fill = fillType;
    for (INT_PTR i = 0; i < sign.m_commands.GetSize(); ++i)
        player.play(*sign.m_commands.GetAt(i));
    traits.setLineType(linetype);
    traits.setFillType(fillType);
    context->geometry().popModelTransform();
    return 1;
}

bool VdTpGiTrait::bulgeOfArc(const AcGeCircArc3d& arc, double& bulge)
{
    // A quarter circle gives tan(22.5°), about 0.414, and a half circle gives 1. The size is taken
    // first, and the arc's normal then decides the sign: negative for an arc that runs clockwise
    // seen from above.
    bulge = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
    if (arc.normal().z < 0.0)
        bulge = -bulge;
    return true;
}

bool VdTpGiTrait::arcFromBulge(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& bulge)
{
    const AcGePoint3d start = chord.startPoint();
    const AcGePoint3d end = chord.endPoint();
    if (bulge == 0.0)
    {
        arc.set(start, chord.midPoint(), end);
        return true;
    }
    // Ends that coincide do not determine a circle, so the arc is left untouched.
    if (start.isEqualTo(end))
        return false;
    const double s = bulge >= 0.0 ? 1.0 : -1.0;
    // The inverse of the bulge formula gives the sweep: a bulge of 1 gives π, one of 0.4142 gives
    // π/2. The radius follows from half the chord over the sine of half the sweep, so a chord of 2
    // with π/2 gives about 1.414.
    const double a = 4.0 * std::atan(std::fabs(bulge));
    const AcGeVector3d arcNormal = s * AcGeVector3d::kZAxis;
    const double halfChord = start.distanceTo(end) / 2.0;
    const double sine = a < std::numbers::pi ? std::sin(a / 2.0) : std::sin(std::numbers::pi - a / 2.0);
    const double r = sine != 0.0 ? halfChord / sine : halfChord;
    // The circles of radius r about both ends (normal Z).
    const AcGeVector3d along = (end - start) / (2.0 * halfChord);
    const AcGePoint3d middle = start + halfChord * along;
    // Squared distance from the chord's middle to the centre: radius 1.414 and half chord 1 give
    // 1. For a half circle it is 0, and rounding may push it slightly below, which the tolerance
    // accepts and the max() below clips.
    const double h2 = r * r - halfChord * halfChord;
    if (h2 < -AcGeContext::gTol.equalPoint())
        return false;
    const double h = std::sqrt(std::max(0.0, h2));
    const AcGeVector3d left(-along.y, along.x, 0.0);
    const AcGePoint3d first = middle + h * left;
    const AcGePoint3d second = middle - h * left;
    const bool one = h == 0.0;
    // The first candidate lies left of the chord. An arc of less than half a turn has its centre
    // on the left when it runs counterclockwise and on the right when clockwise; a larger sweep
    // swaps the sides.
    const AcGePoint3d centre =
        (one || (a >= std::numbers::pi && s < 0) || (a < std::numbers::pi && s > 0)) ? first : second;
    // The reference axis points from the centre to the start, so the angles run from 0 to the
    // sweep. A negative bulge is handled by the flipped normal alone.
    arc.set(centre, arcNormal, (start - centre).normal(), r, 0.0, a);
    return true;
}

void VdTpGiTrait::optimizePointsByAngle(AcGePoint3dArray& points, const double& minAngle)
{
    const int n = points.length();
    if (n == 0)
        return;
    AcGePoint3dArray kept;
    kept.append(points[0]);
    for (int i = 1; i + 1 < n; ++i)
    {
        const AcGeVector3d before = points[i] - kept.last();
        const AcGeVector3d after = points[i + 1] - points[i];
        // The incoming direction is measured from the last point kept, so small turns add up until
        // one is kept. The angle is in radians. With a minimum of 0.1, the points (0, 0), (5, 0),
        // (10, 0.1), (10, 5) lose only the second, where the turn is about 0.02.
        if (before.angleTo(after) >= minAngle)
            kept.append(points[i]);
    }
    kept.append(points[n - 1]);
    points = kept;
}

void VdTpGiTrait::optimizePointsByDistance(AcGePoint3dArray& points, const double& minDistance)
{
    const int n = points.length();
    if (n == 0)
        return;
    AcGePoint3dArray kept;
    kept.append(points[0]);
    for (int i = 1; i + 1 < n; ++i)
    {
        // Drops a point when the way over it, from the last point kept to the next one, is shorter
        // than the minimum. For x values 0, 1, 2, 10 and a minimum of 3, the point at 1 goes (1 +
        // 1) and the one at 2 stays (2 + 8).
        if (kept.last().distanceTo(points[i]) + points[i].distanceTo(points[i + 1]) >= minDistance)
            kept.append(points[i]);
    }
    kept.append(points[n - 1]);
    points = kept;
}

namespace
{
// Rebuilds the curve: runs of line pieces through the point step, arcs kept, others dropped.
template <class Step> void optimizeGraph(AcGeCompositeCurve3d& curve, Step step)
{
    AcGeVoidPointerArray pieces;
    curve.getCurveList(pieces);
    std::vector<AcGeCurve3d*> result;
    AcGePoint3dArray run;
    // Turns the collected run into new lines. Both point steps keep the first and last point, so
    // the run still meets its neighbours.
    const auto flush = [&]()
    {
        if (run.isEmpty())
            return;
        step(run);
        for (int k = 0; k + 1 < run.length(); ++k)
            result.push_back(new AcGeLineSeg3d(run[k], run[k + 1]));
        run.setLogicalLength(0);
    };
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<AcGeCurve3d*>(pieces[i]);
        if (piece->type() == AcGe::kLineSeg3d)
        {
            const auto* line = static_cast<const AcGeLineSeg3d*>(piece);
            // Only the first line of a run gives its start point; the others are taken to begin
            // where the one before ended, so A-B and B-C become A, B, C.
            if (run.isEmpty())
                run.append(line->startPoint());
            run.append(line->endPoint());
        }
        else
        {
            // The lines before this piece must go into the result first, or the order along the
            // curve would be lost.
            flush();
            if (piece->type() == AcGe::kCircArc3d)
                result.push_back(piece->copy());
        }
        // Every piece from the list is deleted once read, which is why an arc enters the result as
        // a copy.
        delete piece;
    }
    // Writes out the run that reaches the end of the curve, since no other piece follows to
    // trigger it.
    flush();
    AcGeVoidPointerArray list;
    for (AcGeCurve3d* piece : result)
        list.append(piece);
    curve.setCurveList(list);
    for (AcGeCurve3d* piece : result)
        delete piece;
}
} // namespace

void VdTpGiTrait::optimizeGraphByAngle(AcGeCompositeCurve3d& curve, const double& minAngle)
{
    optimizeGraph(curve, [&](AcGePoint3dArray& points) { optimizePointsByAngle(points, minAngle); });
}

void VdTpGiTrait::optimizeGraphByDistance(AcGeCompositeCurve3d& curve, const double& minDistance)
{
    optimizeGraph(curve, [&](AcGePoint3dArray& points) { optimizePointsByDistance(points, minDistance); });
}
