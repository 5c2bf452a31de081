/*
 * Keeps a straight staircase of several flights as a drawing entity, from stored dimensions to
 * drawn, exploded and filed geometry. One walk, CalculateSides with CalculateFlight, turns
 * position, direction, step sizes and landings into paired left and right side points; drawing,
 * exploding, the end grip and the end elevation are all derived from it. The flight and middle
 * landing lists are bound together: a filed record must hold one landing fewer than flights, or
 * reading fails. Drawing also stores the side points that end-point snapping later hands out, so
 * those snaps reflect the last draw.
 */
#include "VdDbStairs.h"

#include "vdutView.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcGeDwgIO.h"
#include "ed/acedColors.h"
#include "ed/acutGeometry.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Registers the class under the DXF name VDDBSTAIRS. Drawings refer to the class by its registered
// name, so changing it would cut existing records off from this code.
ACRX_DXF_DEFINE_MEMBERS(VdDbStairs, VdDbEntity, 29, 6, 3071, VDDBSTAIRS, VdCivObjects | Object of VdDbStairs)

namespace vdDbStairs
{
// The lower limit for width, tread and riser. It keeps the tread above zero, which refitFlights
// needs because its loop shortens the remaining length by one tread per pass.
constexpr double kMinValue = 0.01;
constexpr double kMaxValue = 1e8;
constexpr int kMaxSteps = 10000;
// The size of a full flight, both for new stairs and for refitFlights, which starts another flight
// once this many steps are counted.
constexpr int kStepsPerFlight = 11;
// The horizontal shift of a riser, so that its two sections do not coincide in plan.
constexpr double kRiserShift = 0.001;

// A plain open 3-D polyline through the points in the stairs' colour and layer.
AcDb3dPolyline* plainLine(const AcGePoint3dArray& points, const AcDbEntity& source)
{
    // The polyline is allocated here and belongs to no database yet. Ownership passes with the
    // returned pointer, so whoever receives it must add it to a database or delete it.
    auto* line = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse);
    line->setColor(source.color());
    line->setLayer(source.layerId());
    return line;
}
} // namespace vdDbStairs

VdDbStairs::VdDbStairs()
{
    // Three flights need two middle landings, one between each pair. The two lists must start out
    // in this proportion, because dwgInFields refuses a record that breaks it.
    m_steps.append(vdDbStairs::kStepsPerFlight);
    m_steps.append(vdDbStairs::kStepsPerFlight);
    m_steps.append(vdDbStairs::kStepsPerFlight);
    m_middleLandings.append(1.5);
    m_middleLandings.append(1.5);
}

VdDbStairs::~VdDbStairs() = default;

// Lets the base class make the copy and then copies this class's fields by hand. A field added to
// the class must be added here too, or the clone may not carry its value.
AcRxObject* VdDbStairs::clone() const
{
    assertReadEnabled();
    auto* copy = static_cast<VdDbStairs*>(VdDbEntity::clone());
    if (copy == nullptr)
        return nullptr;
    copy->m_position = m_position;
    copy->m_direction = m_direction;
    copy->m_width = m_width;
    copy->m_stepLength = m_stepLength;
    copy->m_stepHeight = m_stepHeight;
    copy->m_steps = m_steps;
    copy->m_middleLandings = m_middleLandings;
    copy->m_landingFirst = m_landingFirst;
    copy->m_landingLast = m_landingLast;
    copy->m_description = m_description;
    copy->m_down = m_down;
    copy->m_sidePoints = m_sidePoints;
    copy->m_drawSubstrate = m_drawSubstrate;
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------------

double VdDbStairs::CorrectDoubleValue(double value, bool landing)
{
    const double low = landing ? 0.0 : vdDbStairs::kMinValue;
    // NaN has to be caught before the clamp, since its comparisons are false and std::clamp would
    // return it unchanged.
    if (std::isnan(value))
        return low;
    return std::clamp(value, low, vdDbStairs::kMaxValue);
}

// Limits a count to 1 through 10000, so 0 or a negative number becomes 1. It serves the number of
// flights as well as the steps in a flight.
int VdDbStairs::CorrectIntegerValue(int value)
{
    return std::clamp(value, 1, vdDbStairs::kMaxSteps);
}

AcGePoint3d VdDbStairs::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbStairs::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

AcGeVector3d VdDbStairs::direction() const
{
    assertReadEnabled();
    return m_direction;
}

// Only the plan part of the vector is kept, at unit length. The walk multiplies the direction by
// lengths in drawing units, so any other length would stretch treads and landings.
void VdDbStairs::setDirection(const AcGeVector3d& direction)
{
    assertWriteEnabled();
    m_direction = AcGeVector3d(direction.x, direction.y, 0.0);
    m_direction.normalize();
}

void VdDbStairs::setDirectionRad(double angle)
{
    assertWriteEnabled();
    m_direction = AcGeVector3d(std::cos(angle), std::sin(angle), 0.0);
    m_direction.normalize();
}

void VdDbStairs::setDirectionDeg(double angle)
{
    setDirectionRad(angle * std::numbers::pi / 180.0);
}

// Measures the angle between the position and a point one direction vector further on, using the
// same acutAngle helper that the end grip uses to turn the stairs.
double VdDbStairs::directionRad() const
{
    assertReadEnabled();
    const AcGePoint3d to = m_position + m_direction;
    const ads_point a = {m_position.x, m_position.y, m_position.z};
    const ads_point b = {to.x, to.y, to.z};
    return acutAngle(a, b);
}

double VdDbStairs::directionDeg() const
{
    return directionRad() * 180.0 / std::numbers::pi;
}

double VdDbStairs::stairsWidth() const
{
    assertReadEnabled();
    return m_width;
}

void VdDbStairs::setStairsWidth(double width)
{
    assertWriteEnabled();
    m_width = CorrectDoubleValue(width, false);
}

double VdDbStairs::stepLength() const
{
    assertReadEnabled();
    return m_stepLength;
}

void VdDbStairs::setStepLength(double length)
{
    assertWriteEnabled();
    m_stepLength = CorrectDoubleValue(length, false);
}

double VdDbStairs::stepHeight() const
{
    assertReadEnabled();
    return m_stepHeight;
}

void VdDbStairs::setStepHeight(double height)
{
    assertWriteEnabled();
    m_stepHeight = CorrectDoubleValue(height, false);
}

double VdDbStairs::landingFirstLength() const
{
    assertReadEnabled();
    return m_landingFirst;
}

void VdDbStairs::setLandingFirstLength(double length)
{
    assertWriteEnabled();
    m_landingFirst = CorrectDoubleValue(length, true);
}

double VdDbStairs::landingLastLength() const
{
    assertReadEnabled();
    return m_landingLast;
}

void VdDbStairs::setLandingLastLength(double length)
{
    assertWriteEnabled();
    m_landingLast = CorrectDoubleValue(length, true);
}

bool VdDbStairs::isDownStairs() const
{
    assertReadEnabled();
    return m_down;
}

void VdDbStairs::setIsDownStairs(bool down)
{
    assertWriteEnabled();
    m_down = down;
}

int VdDbStairs::isDrawSubstrate() const
{
    assertReadEnabled();
    return m_drawSubstrate;
}

void VdDbStairs::setDrawSubstrate(int draw)
{
    assertWriteEnabled();
    m_drawSubstrate = draw;
}

CString VdDbStairs::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdDbStairs::setDescription(const CString& text)
{
    assertWriteEnabled();
    m_description = text;
}

// ---------------------------------------------------------------------------------------------
// Flights and landings
// ---------------------------------------------------------------------------------------------

int VdDbStairs::flightNumber() const
{
    assertReadEnabled();
    return m_steps.length();
}

int VdDbStairs::landingMiddleNumber() const
{
    assertReadEnabled();
    return m_middleLandings.length();
}

AcGeIntArray VdDbStairs::stepsNumber() const
{
    assertReadEnabled();
    return m_steps;
}

AcGeDoubleArray VdDbStairs::landNumber() const
{
    assertReadEnabled();
    return m_middleLandings;
}

// Returns 1 when the count is stored and 0 when no such flight exists. Flights are numbered from
// zero, and the count is clamped rather than refused, so 0 steps is stored as 1.
int VdDbStairs::setStepNumber(int flight, int steps)
{
    assertWriteEnabled();
    if (flight < 0 || flight >= m_steps.length())
        return 0;
    m_steps[flight] = CorrectIntegerValue(steps);
    return 1;
}

// On a bad index the result is 0 and the caller's variable keeps its old value, unlike
// getLandingMiddleLength, which sets its output to 0.0 first.
int VdDbStairs::getStepNumber(int flight, int& steps) const
{
    assertReadEnabled();
    if (flight < 0 || flight >= m_steps.length())
        return 0;
    steps = m_steps[flight];
    return 1;
}

int VdDbStairs::setLandingMiddleLength(int index, double length)
{
    assertWriteEnabled();
    // A single flight has nothing to be separated from, so any index is refused then, even if a
    // landing is still in the list.
    if (m_steps.length() <= 1 || index < 0 || index >= m_middleLandings.length())
        return 0;
    m_middleLandings[index] = CorrectDoubleValue(length, true);
    return 1;
}

int VdDbStairs::getLandingMiddleLength(int index, double& length) const
{
    assertReadEnabled();
    length = 0.0;
    if (m_steps.length() <= 1 || index < 0 || index >= m_middleLandings.length())
        return 0;
    length = m_middleLandings[index];
    return 1;
}

void VdDbStairs::removeSteps()
{
    assertWriteEnabled();
    m_steps.setLogicalLength(0);
}

void VdDbStairs::removeMiddleLands()
{
    assertWriteEnabled();
    m_middleLandings.setLogicalLength(0);
}

// Appends to the present flights instead of replacing them. To put a new list in place, call
// removeSteps first; setMiddleLands and removeMiddleLands work as the same kind of pair.
void VdDbStairs::setSteps(const AcGeIntArray& steps)
{
    assertWriteEnabled();
    m_steps.append(steps);
}

void VdDbStairs::setMiddleLands(const AcGeDoubleArray& lands)
{
    assertWriteEnabled();
    m_middleLandings.append(lands);
}

// Rebuilds both lists as equal flights with equal landings between them. For 3 flights, 11 steps
// and 1.5 the result is {11, 11, 11} and {1.5, 1.5}; the last flight gets no landing, which keeps
// the lists in step.
void VdDbStairs::set(int flights, int steps, double landing)
{
    assertWriteEnabled();
    flights = CorrectIntegerValue(flights);
    steps = CorrectIntegerValue(steps);
    landing = CorrectDoubleValue(landing, true);
    m_steps.setLogicalLength(0);
    m_middleLandings.setLogicalLength(0);
    for (int i = 0; i < flights; ++i)
    {
        m_steps.append(steps);
        if (i + 1 < flights)
            m_middleLandings.append(landing);
    }
}

// Supplies a landing length even where the list has no entry: 1.5 for an empty list, otherwise the
// last entry for an index out of range. With {1.2, 2.0}, index 0 gives 1.2 and index 5 gives 2.0.
double VdDbStairs::landLengthByIndex(const AcGeDoubleArray& landings, int index)
{
    if (landings.isEmpty())
        return 1.5;
    if (index >= 0 && index < landings.length())
        return landings[index];
    return landings.last();
}

// ---------------------------------------------------------------------------------------------
// Quantities
// ---------------------------------------------------------------------------------------------

double VdDbStairs::stairsHeight() const
{
    assertReadEnabled();
    double steps = 0.0;
    for (int i = 0; i < m_steps.length(); ++i)
        steps += m_steps[i];
    return steps * m_stepHeight;
}

// The nominal plan length of flights and middle landings, without the first and last landings and
// without the small riser shifts. subMoveGripPointsAt relies on both omissions when it compares
// this with the walked distance.
double VdDbStairs::flightsRun() const
{
    double run = 0.0;
    double steps = 0.0;
    for (int i = 0; i < m_middleLandings.length(); ++i)
        run += m_middleLandings[i];
    for (int i = 0; i < m_steps.length(); ++i)
        steps += m_steps[i];
    return run + steps * m_stepLength;
}

double VdDbStairs::stairsLength() const
{
    assertReadEnabled();
    return m_landingFirst + m_landingLast + flightsRun();
}

// Taken from the walk, so it starts at the position's own elevation and falls for stairs that go
// down. The last landing is level and does not change it.
double VdDbStairs::endElevation() const
{
    return GetLastPoint().z;
}

int VdDbStairs::reCalculateStair(double length)
{
    assertWriteEnabled();
    // An infinite length would keep refitFlights looping for ever, because subtracting from
    // infinity leaves infinity. A difference smaller than one tread is refused as well and returns
    // 0, leaving the flights as they are.
    if (!std::isfinite(length) || m_stepLength > std::fabs(stairsLength() - length))
        return 0;
    refitFlights(length);
    return 1;
}

void VdDbStairs::refitFlights(double length)
{
    // The old landings are copied before the lists are emptied, because landLengthByIndex still
    // draws on them while the new list is built.
    const AcGeDoubleArray landings = m_middleLandings;
    m_steps.setLogicalLength(0);
    m_middleLandings.setLogicalLength(0);
    int count = 0;
    int j = 0;
    bool stop = false;
    while (length > m_stepLength && !stop)
    {
        length -= m_stepLength;
        if (++count < vdDbStairs::kStepsPerFlight)
            continue;
        m_steps.append(count);
        count = 0;
        const double landing = landLengthByIndex(landings, j++);
        if (length > landing)
        {
            length -= landing;
            m_middleLandings.append(landing);
        }
        else
            stop = true;
    }
    // After a landing has been added a flight must follow it, so that there stays one flight more
    // than landings. When the loop stopped at a full flight, that flight is already in the list.
    if (!stop)
        m_steps.append(count);
}

// ---------------------------------------------------------------------------------------------
// The walk
// ---------------------------------------------------------------------------------------------

void VdDbStairs::CalculateFlight(int steps, AcGePoint3d& current, AcGePoint3dArray& left,
                                 AcGePoint3dArray& right) const
{
    const AcGeVector3d d(m_direction.x, m_direction.y, 0.0);
    const AcGeVector3d n = d.perpVector() * (m_width / 2.0);
    const AcGeVector3d tread = d * m_stepLength;
    // An upward riser leans back against the direction and a downward one leans forward.
    // CalculateSides builds the same vector for its own use, so a change here must be made there
    // too.
    const AcGeVector3d riser = m_down ? d * vdDbStairs::kRiserShift - AcGeVector3d(0.0, 0.0, m_stepHeight)
                                      : -d * vdDbStairs::kRiserShift + AcGeVector3d(0.0, 0.0, m_stepHeight);
    const auto section = [&]()
    {
        left.append(current + n);
        right.append(current - n);
    };
    section();
    current += tread;
    for (int step = 0; step < steps; ++step)
    {
        section();
        current += riser;
        section();
        // No tread follows the last riser; the level stretch after it is left to the landing that
        // CalculateSides adds.
        if (step + 1 < steps)
            current += tread;
    }
}

// Appends one left and one right point per section, so equal indices always face each other across
// the width; callers depend on that pairing. The arrays are not emptied first and should come in
// empty. The end pointer may be null.
void VdDbStairs::CalculateSides(AcGePoint3dArray& left, AcGePoint3dArray& right, AcGePoint3d* end) const
{
    assertReadEnabled();
    const AcGeVector3d d(m_direction.x, m_direction.y, 0.0);
    const AcGeVector3d n = d.perpVector() * (m_width / 2.0);
    const AcGeVector3d riser = m_down ? d * vdDbStairs::kRiserShift - AcGeVector3d(0.0, 0.0, m_stepHeight)
                                      : -d * vdDbStairs::kRiserShift + AcGeVector3d(0.0, 0.0, m_stepHeight);
    // The position marks the foot of the first flight, so the first landing lies behind it. Only
    // its far edge is added, since the flight's first section closes it; a zero length adds
    // nothing.
    if (m_landingFirst != 0.0)
    {
        const AcGePoint3d start = m_position - d * m_landingFirst;
        left.append(start + n);
        right.append(start - n);
    }
    AcGePoint3d current = m_position;
    for (int flight = 0; flight < m_steps.length(); ++flight)
    {
        CalculateFlight(m_steps[flight], current, left, right);
        if (flight + 1 == m_steps.length())
            break;
        // Where the middle landing is zero or absent, the walk moves on by one riser instead of a
        // level stretch.
        if (flight < m_middleLandings.length() && m_middleLandings[flight] != 0.0)
            current += d * m_middleLandings[flight];
        else
            current += riser;
        left.append(current + n);
        right.append(current - n);
    }
    // The end is recorded before the last landing is added, so the end grip sits at the last riser
    // and not at the outer edge of that landing.
    if (end != nullptr)
        *end = current;
    if (m_landingLast != 0.0)
    {
        const AcGePoint3d last = current + d * m_landingLast;
        left.append(last + n);
        right.append(last - n);
    }
}

// Runs the whole walk and keeps only its end point. Without flights this is the position itself.
AcGePoint3d VdDbStairs::GetLastPoint() const
{
    AcGePoint3dArray left;
    AcGePoint3dArray right;
    AcGePoint3d end;
    CalculateSides(left, right, &end);
    return end;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

void VdDbStairs::DrawStairs(AcGiWorldDraw* worldDraw, const AcGePoint3dArray& left,
                            const AcGePoint3dArray& right) const
{
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    if (left.length() >= 2)
    {
        geometry.polyline(static_cast<Adesk::UInt32>(left.length()), left.asArrayPtr());
        geometry.polyline(static_cast<Adesk::UInt32>(right.length()), right.asArrayPtr());
    }
    for (int i = 0; i < left.length() && i < right.length(); ++i)
    {
        const AcGePoint3d across[2] = {left[i], right[i]};
        geometry.polyline(2, across);
    }
}

void VdDbStairs::ShadeStairs(AcGiWorldDraw* worldDraw, const AcGePoint3dArray& left,
                             const AcGePoint3dArray& right) const
{
    // The face list for one quad: the leading 4 is the vertex count, followed by the four vertex
    // indices. That makes the 5 entries passed to shell.
    static const Adesk::Int32 faces[] = {4, 0, 1, 2, 3};
    const int sections = std::min(left.length(), right.length());
    for (int i = 0; i + 1 < sections; ++i)
    {
        // The corners go round the edge of the strip between two sections. Listing both left
        // points before both right ones would make the quad cross itself.
        const AcGePoint3d quad[4] = {left[i], right[i], right[i + 1], left[i + 1]};
        worldDraw->geometry().shell(4, quad, 5, faces);
    }
}

Adesk::Boolean VdDbStairs::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    AcGePoint3dArray left;
    AcGePoint3dArray right;
    CalculateSides(left, right, nullptr);
    // The side points serve end-point snapping; they are not part of the record.
    m_sidePoints.setLogicalLength(0);
    m_sidePoints.append(left);
    m_sidePoints.append(right);

    const AcGiRegenType regen = worldDraw->regenType();
    if (regen == kAcGiStandardDisplay || regen == kAcGiForExplode || regen == kAcGiSaveWorldDrawForProxy)
    {
        AcGePoint3d normal;
        vdutGetUcsNormal(normal);
        // The mask is drawn only if the normal has a z of exactly 1 or -1, and is left out during
        // dragging. It comes before the lines because it would otherwise cover them.
        if (m_drawSubstrate != 0 && !worldDraw->isDragging() && (normal.z == 1.0 || normal.z == -1.0) &&
            left.length() >= 2)
        {
            AcColorSettings colors{};
            acedGetCurrentColors(&colors);
            AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
            // Model space and layouts have separate background colours, and tilemode tells which
            // applies. Without a working database the model colour is used.
            const DWORD rgb = db == nullptr || db->tilemode() ? colors.dwGfxModelBkColor : colors.dwGfxLayoutBkColor;
            AcCmEntityColor background;
            // The colour value holds red in its lowest byte, then green, then blue: 0x00302010
            // gives red 16, green 32 and blue 48.
            background.setRGB(static_cast<Adesk::UInt8>(rgb & 0xFF), static_cast<Adesk::UInt8>((rgb >> 8) & 0xFF),
                              static_cast<Adesk::UInt8>((rgb >> 16) & 0xFF));
            AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
            const Adesk::UInt16 previous = traits.color();
            traits.setTrueColor(background);
            traits.setFillType(kAcGiFillAlways);
            // One quad from the first section to the last covers the whole plan outline, since the
            // stairs run straight and keep one width.
            const AcGePoint3d mask[4] = {left.first(), right.first(), right.last(), left.last()};
            worldDraw->geometry().polygon(4, mask);
            // Colour and fill are put back before the lines are drawn, otherwise those would take
            // on the background colour and vanish.
            traits.setColor(previous);
            traits.setFillType(kAcGiFillNever);
        }
        DrawStairs(worldDraw, left, right);
    }
    else if (regen == kAcGiHideOrShadeCommand || regen == kAcGiRenderCommand)
        ShadeStairs(worldDraw, left, right);
    return Adesk::kTrue;
}

// The common source for exploding, drawing breaklines and both models: two side lines plus one
// line across per section. One flight of 11 steps without outer landings has 23 sections and gives
// 25 polylines. They are new objects that the caller has to take over.
void VdDbStairs::appendExploded(AcDbVoidPtrArray& entities) const
{
    AcGePoint3dArray left;
    AcGePoint3dArray right;
    CalculateSides(left, right, nullptr);
    if (left.length() < 2)
        return;
    entities.append(vdDbStairs::plainLine(left, *this));
    entities.append(vdDbStairs::plainLine(right, *this));
    for (int i = 0; i < left.length(); ++i)
    {
        AcGePoint3dArray across;
        across.append(left[i]);
        across.append(right[i]);
        entities.append(vdDbStairs::plainLine(across, *this));
    }
}

Acad::ErrorStatus VdDbStairs::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    appendExploded(entitySet);
    return Acad::eOk;
}

void VdDbStairs::getBreaklinesForDrawing(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    appendExploded(entities);
}

// The stairs add no breaklines to a surface, so the array is left as it came.
void VdDbStairs::getBreaklinesForSurface(AcDbVoidPtrArray& /*entities*/) const {}

bool VdDbStairs::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    appendExploded(entities);
    return true;
}

bool VdDbStairs::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    appendExploded(entities);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Grips, snaps, transformation
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbStairs::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The order fixes the grip numbers: subMoveGripPointsAt takes 0 as the position and 1 as the
    // end of the last flight.
    gripPoints.append(m_position);
    gripPoints.append(GetLastPoint());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStairs::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    if (indices.isEmpty())
        return Acad::eOk;
    // Moving the position grip, or several grips together, shifts the whole staircase without
    // changing its shape.
    if (indices.length() > 1 || indices[0] == 0)
    {
        m_position += offset;
        return Acad::eOk;
    }
    if (indices[0] != 1)
        return Acad::eOk;
    // The end's elevation follows from the steps, so a purely vertical drag of this grip changes
    // nothing.
    if (offset.x == 0.0 && offset.y == 0.0)
        return Acad::eOk;
    // The end point moved in plan: the stairs turn towards it and take its horizontal
    // distance from the position, less the risers' shifts along the way, as the run of their
    // flights and middle landings.
    const AcGePoint3d end = GetLastPoint();
    // The target is given the position's elevation, which makes the distance below a purely
    // horizontal one.
    const AcGePoint3d target(end.x + offset.x, end.y + offset.y, m_position.z);
    const double distance = target.distanceTo(m_position);
    // At zero distance there is no direction to turn to, and the negated comparison would also
    // stop a NaN.
    if (!std::isfinite(distance) || !(distance > 0.0))
        return Acad::eOk;
    // Must be worked out before the direction changes, because the end point was walked along the
    // old one. Two upward steps of 0.3 reach 0.598 against a nominal 0.6, so the shifts are -0.002
    // and a distance of 5 asks for a run of 5.002.
    const double shifts = (end - m_position).dotProduct(m_direction) - flightsRun();
    const ads_point a = {m_position.x, m_position.y, m_position.z};
    const ads_point b = {target.x, target.y, target.z};
    setDirectionRad(acutAngle(a, b));
    const double run = distance - shifts;
    // Below one tread of difference the flights stay as they are and the stairs only turn.
    if (m_stepLength <= std::fabs(flightsRun() - run))
        refitFlights(run);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStairs::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                                const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                                const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    if (osnapMode == AcDb::kOsModeIns)
        snapPoints.append(m_position);
    else if (osnapMode == AcDb::kOsModeEnd)
        snapPoints.append(m_sidePoints);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStairs::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    m_direction.transformBy(xform);
    // Scaling is carried by the lengths, so it has to be taken out of the direction. At scale 2 a
    // tread of 0.3 becomes 0.6; with a direction of length 2 the walk would make it 1.2.
    m_direction.normalize();
    const double scale = xform.scale();
    m_width *= scale;
    m_stepLength *= scale;
    m_stepHeight *= scale;
    m_landingFirst *= scale;
    m_landingLast *= scale;
    for (int i = 0; i < m_middleLandings.length(); ++i)
        m_middleLandings[i] *= scale;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStairs::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{F1E4A29B-5D0B-4EE1-A9E3-0DBBB2A5EFA6}", pClsid);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbStairs::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version leads the fields so that dwgInFields can decide how to read the rest. The order
    // here must match the order there; a new field belongs at the end, with a higher version and a
    // version test on reading.
    filer->writeUInt16(kCurrentVersion);
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_direction);
    filer->writeDouble(m_width);
    filer->writeDouble(m_stepLength);
    filer->writeDouble(m_stepHeight);
    filer->writeDouble(m_landingFirst);
    filer->writeDouble(m_landingLast);
    filer->writeBoolean(m_down);
    filer->writeString(static_cast<const ACHAR*>(m_description));
    AcGeDwgIO::outFields(filer, m_steps);
    AcGeDwgIO::outFields(filer, m_middleLandings);
    // Only zero or non-zero survives filing: a value of 5 comes back as 1.
    filer->writeBoolean(m_drawSubstrate != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbStairs::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt16(&version); es != Acad::eOk)
        return es;
    // A record from a newer version cannot be interpreted here. This status makes the host keep it
    // as a proxy instead of loading it with fields missing.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();

    // Read whole into locals; taken only when the record is sound.
    AcGePoint3d position;
    AcGeVector3d direction;
    double width = 0.0;
    double stepLength = 0.0;
    double stepHeight = 0.0;
    double landingFirst = 0.0;
    double landingLast = 0.0;
    Adesk::Boolean down = true;
    ACHAR* text = nullptr;
    AcGeIntArray steps;
    AcGeDoubleArray landings;
    Adesk::Boolean substrate = true;
    filer->readPoint3d(&position);
    filer->readVector3d(&direction);
    filer->readDouble(&width);
    filer->readDouble(&stepLength);
    filer->readDouble(&stepHeight);
    filer->readDouble(&landingFirst);
    filer->readDouble(&landingLast);
    filer->readBoolean(&down);
    filer->readString(&text);
    // readString allocates the buffer, so the text is copied into the CString before acutDelString
    // releases it.
    const CString description = text != nullptr ? CString(text) : CString();
    acutDelString(text);
    AcGeDwgIO::inFields(filer, steps);
    AcGeDwgIO::inFields(filer, landings);
    // Version 1 records end before this flag; reading it there would run past their data, so the
    // flag keeps its default of true.
    if (version >= 2)
        filer->readBoolean(&substrate);
    // The single reads above are not checked one by one; the filer's status is tested once here,
    // before any field of this class is changed.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // Every flight but the last is followed by its middle landing.
    if (landings.length() != std::max(0, steps.length() - 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    // The direction is flattened to plan as in setDirection. If nothing usable remains, the X axis
    // takes its place, because normalising a zero vector yields no direction.
    AcGeVector3d planDirection(direction.x, direction.y, 0.0);
    if (!std::isfinite(planDirection.x) || !std::isfinite(planDirection.y) || planDirection.isZeroLength())
        planDirection = AcGeVector3d::kXAxis;
    m_position = position;
    m_direction = planDirection.normal();
    // Filed values have not passed through the setters, so the same limits are applied again
    // before they are taken over.
    m_width = CorrectDoubleValue(width, false);
    m_stepLength = CorrectDoubleValue(stepLength, false);
    m_stepHeight = CorrectDoubleValue(stepHeight, false);
    m_landingFirst = CorrectDoubleValue(landingFirst, true);
    m_landingLast = CorrectDoubleValue(landingLast, true);
    m_down = down;
    m_description = description;
    for (int i = 0; i < steps.length(); ++i)
        steps[i] = CorrectIntegerValue(steps[i]);
    for (int i = 0; i < landings.length(); ++i)
        landings[i] = CorrectDoubleValue(landings[i], true);
    m_steps = steps;
    m_middleLandings = landings;
    m_drawSubstrate = substrate ? 1 : 0;
    return Acad::eOk;
}
