/*
 * Answers questions about a profile view by name or as lists: station texts, values at a vertical
 * intersection point, and the horizontal geometry of an alignment drawn in an HG band. Three
 * static slots hold the view, profile and band alignments; each open call stacks the previous
 * holder and each close call restores it, so opens and closes must pair up and nest. The band
 * methods walk the cached band alignment's plan and, when the view shows a different alignment,
 * carry their stations onto the view's plan or drop what does not reach it. The value methods pick
 * a quantity by its Russian display name and write it into a variant, while stations go through
 * the cached alignment to become text.
 */
#include "VdMtProfile.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandStyleHG.h"

#include "VdDbAlignment.h"
#include "VdGeFillet.h"
#include "VdPfConstants.h"
#include "VdRsProfilePVI.h"
#include "VdRsEntity.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"
#include "vddbFunctions.h"

#include "ge/AcGeCircArc2d.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace vdMtProfile
{
using PIInfo = VdRsAlignmentPlan::PIInfo;

// Sentinel for "no value". It is assigned and compared exactly, never computed, so nothing may be
// added to or scaled on a value before it has been tested with isUndefined.
constexpr double kUndefined = -1e20;
constexpr double kInfinite = 1e20;

// The alignments that outer opens of each cache keep aside, innermost last.
std::vector<VdDbAlignment*> g_outerView;
std::vector<VdDbAlignment*> g_outerProfile;
std::vector<VdDbAlignment*> g_outerBandHG;

// Caches the alignment (which may be null), keeping the held one aside for the matching close.
void enter(VdDbAlignment*& slot, std::vector<VdDbAlignment*>& outer, VdDbAlignment* alignment)
{
    // Null is pushed too, so the stack depth equals the number of pending opens. Skipping the push
    // for an empty slot would make the matching close restore some other caller's alignment.
    outer.push_back(slot);
    slot = alignment;
}

// Closes the cached alignment and puts back what the matching open kept aside (nothing when
// no open is pending).
void leave(VdDbAlignment*& slot, std::vector<VdDbAlignment*>& outer)
{
    // The slot owns the open alignment: it is closed here, once, so the code that opened the cache
    // must not close the pointer itself or use it after this call.
    if (slot != nullptr)
        slot->close();
    slot = nullptr;
    // With A cached and then B opened, the first close closes B and puts A back, and the second
    // closes A and leaves what was there before, normally null. A close without a pending open
    // just leaves the slot null.
    if (!outer.empty())
    {
        slot = outer.back();
        outer.pop_back();
    }
}

// Exact equality is enough because the sentinel is passed around unchanged. A result that was
// merely close to -1e20 would count as a real value.
bool isUndefined(double value)
{
    return value == kUndefined;
}

// Compares the magnitude, so a straight end of a spiral is recognised whether its radius is stored
// as 1e20 or -1e20.
bool isInfinite(double radius)
{
    return std::fabs(radius) == kInfinite;
}

// Compares whole names, case and spaces included. Several display names can stand for one
// quantity, which is why the value methods pass lists here.
bool isOneOf(const CString& name, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// The HG alignment is the view's when no view alignment is cached, or their numbers agree.
bool isViewAlignment(const VdDbAlignment* hg)
{
    // Returning true for a null view also protects toView, which uses the view's plan without a
    // check: the band methods convert only after this function has returned false, so a view
    // alignment is then certain to exist.
    const VdDbAlignment* view = VdMtProfile::s_pAlignmentView;
    return view == nullptr || view == hg || view->number() == hg->number();
}

// A length on the HG plan carried onto the view's plan; -1e20 when it does not carry over.
double toView(double length, const VdDbAlignment* hg)
{
    // The sentinel is passed through before conversion, so unset spiral or curve stations stay
    // unset instead of being treated as a length of -1e20.
    if (isUndefined(length))
        return kUndefined;
    // Needs a cached view alignment. The result may itself be -1e20, so callers test it before
    // storing it.
    return vddbConvertLength(length, hg->plan(), VdMtProfile::s_pAlignmentView->plan(), 1);
}

// Removes one entry from one list. The band methods hold parallel lists, so a dropped entry must
// be removed from each of them at the same index, or later entries pair up with the wrong data.
template <class T> void removeAt(AcArray<T>& list, int index)
{
    list.removeAt(index);
}

// The band code of a plan element; -1 for elements that have none (switches).
int bandElementCode(const VdRsEntity* element)
{
    // Codes 0 to 9 are shared by the whole element list: 0 tangent, 1 to 3 the clockwise spiral
    // in, curve and spiral out, 4 to 6 the same for the other direction, 7 and 8 spirals with no
    // straight end, 9 a break.
    switch (element->type())
    {
    case VdSt::kTangent:
        return 0;
    case VdSt::kCurve:
        return element->asCurve()->isClockWise() != 0 ? 2 : 5;
    case VdSt::kSpiral:
    {
        const VdRsEntitySpiral* spiral = element->asSpiral();
        const bool clockwise = spiral->isClockWise() != 0;
        // The start is tested first, so a spiral leaving a straight gets 1 or 4 and one running
        // into a straight gets 3 or 6. A clockwise spiral from radius 1e20 to 300 gives 1, and
        // from 300 to 1e20 gives 3.
        if (isInfinite(spiral->startRadius()))
            return clockwise ? 1 : 4;
        if (isInfinite(spiral->endRadius()))
            return clockwise ? 3 : 6;
        // Both radii are finite here, so the spiral joins two curves and has neither an entry nor
        // an exit side.
        return clockwise ? 7 : 8;
    }
    case VdSt::kBreak:
        return 9;
    default:
        return -1;
    }
}

// Carries a start and end station onto the view's plan as the element lists do: 1 with the
// pair set, 0 when the entry lies beyond the view's alignment. `startPoint` and `endPoint` are
// the entry's ends in plan (used only when neither station carries over); a null pointer
// means the entry is dropped in that case.
int carryRange(double& start, double& end, const VdDbAlignment* hg, const AcGePoint2d* startPoint,
               const AcGePoint2d* endPoint)
{
    const VdRsAlignmentPlan& view = VdMtProfile::s_pAlignmentView->plan();
    // Both conversions are done before start or end is overwritten, so an entry that is dropped
    // leaves the caller's pair untouched.
    const double s = toView(start, hg);
    const double e = toView(end, hg);
    if (!isUndefined(s) && !isUndefined(e))
    {
        start = s;
        end = e;
        return 1;
    }
    if (!isUndefined(e))
    {
        // The entry begins off the view's alignment but ends on it, so it is clipped to the view's
        // start station. The branch for a missing end does the same at the view's end station.
        start = view.startStation();
        end = e;
        return 1;
    }
    if (!isUndefined(s))
    {
        start = s;
        end = view.endStation();
        return 1;
    }
    if (startPoint == nullptr || endPoint == nullptr)
        return 0;
    // Neither end carries over, which happens both for an entry wholly outside the view's
    // alignment and for one that runs past it at both ends. Plan distances to the view's two end
    // points tell these cases apart.
    const AcGePoint2d a = view.startPoint();
    const AcGePoint2d b = view.endPoint();
    const double startToA = startPoint->distanceTo(a);
    const double startToB = startPoint->distanceTo(b);
    const double endToA = endPoint->distanceTo(a);
    const double endToB = endPoint->distanceTo(b);
    // The entry spans the view when its ends lie nearest to opposite ends of it, in either
    // direction. With the view from (0,0) to (100,0), an entry from (-50,0) to (150,0) has
    // distances 50 and 150 at its start and 150 and 50 at its end, so it is kept over the full
    // range. An entry from (150,0) to (250,0) is nearer to the same end twice and is dropped.
    const bool spans = (startToA < startToB && endToB < endToA) || (startToB <= startToA && endToA < endToB);
    if (!spans)
        return 0;
    start = view.startStation();
    end = view.endStation();
    return 1;
}

// Adds the lengths of a record's elements from startIndex to endIndex inclusive, skipping indexes
// outside the plan, so a record without elements gives 0. The domer values subtract this sum from
// twice the tangent: a tangent of 50 and a sum of 90 give 10.
double sumLength(const VdRsAlignmentPlan& plan, const PIInfo& record)
{
    double sum = 0.0;
    for (int i = record.startIndex; i <= record.endIndex && i < plan.count(); ++i)
        if (i >= 0)
            sum += plan.at(i)->length(1);
    return sum;
}

// The radius of a PI record's group, -1e20 when it has none.
double groupRadius(const VdRsAlignmentPlan& plan, const PIInfo& record)
{
    // An incomplete or reversed index range is rejected before any plan access, so callers may
    // pass a record that has no elements.
    if (record.startIndex < 0 || record.endIndex >= plan.count() || record.endIndex < record.startIndex)
        return kUndefined;
    const VdRsEntity* first = plan.at(record.startIndex);
    const VdRsEntity* last = plan.at(record.endIndex);
    // The switch is on the number of elements in the group, ends included: indexes 4 to 6 make 3.
    // Only arrangements with a single governing radius are answered; four or more elements give
    // -1e20.
    switch (record.endIndex - record.startIndex + 1)
    {
    case 1:
        return first->asCurve() != nullptr ? first->asCurve()->radius() : kUndefined;
    case 2:
        // Two spirals meet without a curve between them, so the radius at their joint, the end of
        // the first one, stands for the group.
        if (first->asSpiral() != nullptr && last->asSpiral() != nullptr)
            return first->asSpiral()->endRadius();
        if (first->asCurve() != nullptr && last->asSpiral() != nullptr)
            return first->asCurve()->radius();
        if (first->asSpiral() != nullptr && last->asCurve() != nullptr)
            return last->asCurve()->radius();
        return kUndefined;
    case 3:
    {
        const VdRsEntity* middle = plan.at(record.startIndex + 1);
        if (first->asSpiral() != nullptr && middle->asCurve() != nullptr && last->asSpiral() != nullptr)
            return middle->asCurve()->radius();
        return kUndefined;
    }
    default:
        return kUndefined;
    }
}

double azimuthOf(const AcGePoint2d& from, const AcGePoint2d& to)
{
    // A temporary tangent is built just to get the azimuth, which keeps the result in the same
    // convention as the azimuth of a real tangent element.
    return VdRsEntityTangent(from, to).azimuth();
}

// Elevation of a band's profile at a length along the HG plan; -1e20 without a profile.
double profileElevation(const VdDbProfile* profile, double station)
{
    // The sentinel goes to the caller as an ordinary number, so a band row without a profile still
    // receives a value, namely -1e20.
    return profile != nullptr ? profile->elevationAt(station) : kUndefined;
}

// The six profile elevation names of tangents, curves and spirals: 1 with the value set.
int profileElevationValue(const CString& name, const VdRsEntity* element, COleVariant& value,
                          const VdDbProfile* profile1, const VdDbProfile* profile2)
{
    const double start = element->startStation(0);
    const double end = element->endStation(0);
    struct Row
    {
        const wchar_t* name;
        int profile;
        double station;
    };
    // The middle row uses the mean of the two stations: an element from 100 to 160 is read at 130.
    const Row rows[] = {
        {L"Начало - Отметка - Профиль 1", 1, start},
        {L"Начало - Отметка - Профиль 2", 2, start},
        {L"Середина - Отметка - Профиль 1", 1, (start + end) * 0.5},
        {L"Середина - Отметка - Профиль 2", 2, (start + end) * 0.5},
        {L"Конец - Отметка - Профиль 1", 1, end},
        {L"Конец - Отметка - Профиль 2", 2, end},
    };
    for (const Row& row : rows)
        if (name == row.name)
        {
            value = profileElevation(row.profile == 1 ? profile1 : profile2, row.station);
            return 1;
        }
    return 0;
}

CString stationText(double station, const VdStValue* format)
{
    // Uses the cached band alignment, so the text follows that alignment even when the view shows
    // another one. The band cache must be open while values are being read.
    return VdMtProfile::stationToStringBandHG(station, format);
}

// Walks the known names from top to bottom and hands anything else to the elevation names. A name
// that neither knows leaves the value as the caller passed it, and nothing reports this.
void tangentValue(const VdRsEntity* element, const CString& name, COleVariant& value, const VdStValue* format,
                  const VdDbProfile* profile1, const VdDbProfile* profile2)
{
    if (isOneOf(name, {L"Длина", L"Полная длина"}))
        value = element->length(1);
    else if (name == L"Направление")
        value = element->asTangent()->azimuth();
    else if (isOneOf(name, {L"Начало - Пикет", L"Начало полной прямой - Пикет"}))
        value = stationText(element->startStation(1), format);
    else if (isOneOf(name, {L"Начало - Восток", L"Начало полной прямой - Восток"}))
        value = element->startEasting(1);
    else if (isOneOf(name, {L"Начало - Север", L"Начало полной прямой - Север"}))
        value = element->startNorthing(1);
    else if (isOneOf(name, {L"Конец - Пикет", L"Конец полной прямой - Пикет"}))
        value = stationText(element->endStation(1), format);
    else if (isOneOf(name, {L"Конец - Восток", L"Конец полной прямой - Восток"}))
        value = element->endEasting(1);
    else if (isOneOf(name, {L"Конец - Север", L"Конец полной прямой - Север"}))
        value = element->endNorthing(1);
    else
        profileElevationValue(name, element, value, profile1, profile2);
}

// Answers names for the curve itself and for the PI it belongs to. The PI is found by looking for
// the record whose element range holds the curve's index, so the records must describe this same
// plan. Without such a record it returns 0 even for names that need only the curve; with one it
// returns 1, except where a branch finds that the quantity does not exist.
int curveValue(const VdDbAlignment* hg, int index, const CString& name, const AcArray<PIInfo>& records,
               COleVariant& value, const VdStValue* format, const VdDbProfile* profile1, const VdDbProfile* profile2)
{
    const VdRsAlignmentPlan& plan = hg->plan();
    const VdRsEntity* element = plan.at(index);
    const VdRsEntityCurve* curve = element->asCurve();
    int position = -1;
    for (int i = 0; i < records.length(); ++i)
    {
        const PIInfo& r = records[i];
        // Markers such as the start and end of the alignment are left out here because they are no
        // curve group. The first matching record wins.
        const bool group = r.type == VdSt::kPICurve || r.type == VdSt::kPISpiralSpiral ||
                           r.type == VdSt::kPISpiralCurveSpiral || r.type == VdSt::kPIGroup;
        if (group && r.startIndex <= index && index <= r.endIndex)
        {
            position = i;
            break;
        }
    }
    if (position < 0)
        return 0;
    const PIInfo& record = records[position];
    // These two kinds of record have one curve that governs the whole PI, so its radius can stand
    // for the PI. For the others the radius and bisectrix of the PI are refused with 0.
    const bool simple = record.type == VdSt::kPICurve || record.type == VdSt::kPISpiralCurveSpiral;

    if (isOneOf(name, {L"Радиус", L"Кривая - Радиус"}))
        value = curve->radius();
    else if (isOneOf(name, {L"Длина", L"Кривая - Длина", L"Полная длина"}))
        value = element->length(1);
    else if (isOneOf(name, {L"Угол кривой", L"Кривая - Угол поворота"}))
        value = curve->angleChange(1);
    else if (isOneOf(name, {L"Кривизна", L"Кривая - Кривизна"}))
        value = curve->degree();
    else if (isOneOf(name, {L"Тангенс", L"Кривая - Тангенс"}))
        value = curve->tangent();
    else if (isOneOf(name, {L"Длина хорды", L"Кривая - Длина хорды"}))
        value = curve->chord();
    else if (isOneOf(name, {L"Домер", L"Кривая - Домер"}))
        value = curve->middleOrdinate();
    else if (isOneOf(name, {L"Биссектриса", L"Кривая - Биссектриса"}))
        value = curve->bisectrix();
    else if (name == L"Длина предыдущей клотоиды" || name == L"Длина следующей клотоиды")
    {
        // The neighbour is the element directly before or after the curve in the plan. At either
        // end of the plan, or next to something other than a spiral, there is no such length and
        // the result is 0.
        const int neighbour = name == L"Длина предыдущей клотоиды" ? index - 1 : index + 1;
        if (neighbour < 0 || neighbour >= plan.count() || plan.at(neighbour)->asSpiral() == nullptr)
            return 0;
        value = plan.at(neighbour)->length(0);
    }
    else if (isOneOf(name, {L"ВУ кривой - Пикет", L"Кривая - ВУ - Пикет", L"ВУ кривой - Восток",
                            L"Кривая - ВУ - Восток", L"ВУ кривой - Север", L"Кривая - ВУ - Север"}))
    {
        // The intersection is a point in plan. Its station is the x part of the station and offset
        // found by projecting it onto the band alignment, while east and north are its own x and
        // y.
        const AcGePoint2d pi = curve->intersection(0);
        if (isOneOf(name, {L"ВУ кривой - Пикет", L"Кривая - ВУ - Пикет"}))
            value = stationText(plan.stationOffset(pi).x, format);
        else if (isOneOf(name, {L"ВУ кривой - Восток", L"Кривая - ВУ - Восток"}))
            value = pi.x;
        else
            value = pi.y;
    }
    else if (name == L"ВУ - Номер" || name == L"ВУ - Описание")
    {
        // Counted as the PI list of the band counts its PIs: start, end, break and compound
        // records before this one do not count.
        int counted = 0;
        // Counting gives the zero-based place of this PI among the unmarked records. With a marker
        // followed by two PIs before this record, counted is 2, so a start number of 1 gives
        // number 3, and the description is fetched with index 3 because descriptions are counted
        // from 1.
        for (int i = 0; i < position; ++i)
            if (records[i].isMarker == 0)
                ++counted;
        // The cast picks the 32-bit integer form of the variant; a plain int has no assignment of
        // its own in COleVariant.
        if (name == L"ВУ - Номер")
            value = static_cast<LONG>(counted + hg->startNumberPI());
        else
            value = hg->descriptionPI(counted + 1);
    }
    else if (name == L"ВУ - Пикет")
        value = record.station;
    else if (name == L"ВУ - Восток")
        value = record.point.x;
    else if (name == L"ВУ - Север")
        value = record.point.y;
    else if (name == L"ВУ - Входное направление")
        value = azimuthOf(record.startPoint, record.point);
    else if (name == L"ВУ - Выходное направление")
        value = azimuthOf(record.point, record.endPoint);
    else if (isOneOf(name, {L"ВУ - Угол поворота", L"ВУ кривой - Угол поворота"}))
        value = vdpfPIDeflectionAngle(record);
    else if (name == L"ВУ - Радиус")
    {
        if (!simple)
            return 0;
        value = curve->radius();
    }
    else if (name == L"ВУ - Длина")
        value = sumLength(plan, record);
    else if (name == L"ВУ - Кривизна")
    {
        if (simple)
            value = curve->degree();
    }
    else if (name == L"ВУ - Тангенс")
        value = record.point.distanceTo(record.startPoint);
    else if (name == L"ВУ - Длина хорды")
        value = record.startPoint.distanceTo(record.endPoint);
    else if (name == L"ВУ - Домер")
        value = std::fabs(2.0 * record.point.distanceTo(record.startPoint)) - std::fabs(sumLength(plan, record));
    else if (name == L"ВУ - Биссектриса")
    {
        if (!simple)
            return 0;
        // Distance from the PI to the curve, R * (1 / cos(angle / 2) - 1), with the angle in
        // radians. A radius of 100 and a deflection of 60 degrees give 100 * (1.1547 - 1), about
        // 15.47.
        value = (1.0 / std::cos(vdpfPIDeflectionAngle(record) * 0.5) - 1.0) * curve->radius();
    }
    else if (isOneOf(name, {L"Центр - Восток", L"Кривая - Центр - Восток"}))
        value = curve->centerPoint().x;
    else if (isOneOf(name, {L"Центр - Север", L"Кривая - Центр - Север"}))
        value = curve->centerPoint().y;
    else if (isOneOf(name, {L"Начало - Пикет", L"Кривая - Начало - Пикет", L"Начало полной кривой - Пикет"}))
        value = stationText(element->startStation(1), format);
    else if (isOneOf(name, {L"Начало - Восток", L"Кривая - Начало - Восток", L"Начало полной кривой - Восток"}))
        value = element->startEasting(1);
    else if (isOneOf(name, {L"Начало - Север", L"Кривая - Начало - Север", L"Начало полной кривой - Север"}))
        value = element->startNorthing(1);
    else if (isOneOf(name, {L"Начало - Направление", L"Кривая - Начало - Направление"}))
        value = element->startAzimuth(1);
    else if (isOneOf(name, {L"Конец - Пикет", L"Кривая - Конец - Пикет", L"Конец полной кривой - Пикет"}))
        value = stationText(element->endStation(1), format);
    else if (isOneOf(name, {L"Конец - Восток", L"Кривая - Конец - Восток", L"Конец полной кривой - Восток"}))
        value = element->endEasting(1);
    else if (isOneOf(name, {L"Конец - Север", L"Кривая - Конец - Север", L"Конец полной кривой - Север"}))
        value = element->endNorthing(1);
    else if (isOneOf(name, {L"Конец - Направление", L"Кривая - Конец - Направление"}))
        value = element->endAzimuth(1);
    else
        profileElevationValue(name, element, value, profile1, profile2);
    // Reached also when no name matched, in which case the value is unchanged. A result of 1
    // therefore means that the curve was found in the records, not that the name was known.
    return 1;
}

// Serves a spiral both under its plain names and under names prefixed for the first or second
// spiral of a group. The prefix is cut off and the rest goes through the same chain, so the caller
// must already have chosen the right element: the number in the prefix is not checked against it.
void spiralValue(const VdDbAlignment* hg, const VdRsEntity* element, const CString& fullName, COleVariant& value,
                 const VdStValue* format, const VdDbProfile* profile1, const VdDbProfile* profile2)
{
    const VdRsEntitySpiral* spiral = element->asSpiral();
    CString name = fullName;
    bool prefixed = false;
    for (const wchar_t* prefix : {L"Клотоида 1 - ", L"Клотоида 2 - "})
    {
        const CString p(prefix);
        // The strict length test demands some text after the prefix, so a bare prefix is left
        // whole and then matches nothing.
        if (name.GetLength() > p.GetLength() && name.Left(p.GetLength()) == p)
        {
            name = name.Mid(p.GetLength());
            prefixed = true;
            break;
        }
    }
    // Elevation names exist only without a prefix. They are tried first, and the return avoids
    // running the finished name through the chain below.
    if (!prefixed && profileElevationValue(name, element, value, profile1, profile2) != 0)
        return;
    // The 14 characters are the length of the compared text including its trailing space. Names
    // for the joint point are answered only without a prefix; with one the value stays untouched.
    if (name.Left(14) == L"Точка стыка - " && prefixed)
        return;
    if (name == L"Длина")
        value = element->length(0);
    else if (name == L"Угол поворота")
        value = spiral->angle();
    else if (name == L"Смещение")
        value = spiral->offset();
    else if (name == L"Начало - Пикет")
        value = stationText(element->startStation(0), format);
    else if (name == L"Начало - Восток")
        value = element->startEasting(0);
    else if (name == L"Начало - Север")
        value = element->startNorthing(0);
    else if (name == L"Начала - Радиус")
        value = spiral->startRadius();
    else if (name == L"Начала - Кривизна")
        value = element->startDegree();
    else if (name == L"Начало - Направление")
        value = element->startAzimuth(0);
    else if (isOneOf(name, {L"Конец - Пикет", L"Точка стыка - Пикет"}))
        value = stationText(element->endStation(0), format);
    else if (isOneOf(name, {L"Конец - Восток", L"Точка стыка - Восток"}))
        value = element->endEasting(0);
    else if (isOneOf(name, {L"Конец - Север", L"Точка стыка - Север"}))
        value = element->endNorthing(0);
    else if (isOneOf(name, {L"Конец - Радиус", L"Точка стыка - Радиус"}))
        value = spiral->endRadius();
    else if (isOneOf(name, {L"Конец - Кривизна", L"Точка стыка - Кривизна"}))
        value = element->endDegree();
    else if (isOneOf(name, {L"Конец - Направление", L"Точка стыка - Направление"}))
        value = element->endAzimuth(0);
    else if (isOneOf(name, {L"ВУ - Пикет", L"ВУ - Восток", L"ВУ - Север"}))
    {
        // The spiral's own intersection point is used here, not that of the PI record. Its station
        // comes from projecting the point onto the band's plan.
        const AcGePoint2d pi = spiral->intersection();
        if (name == L"ВУ - Пикет")
            value = stationText(hg->plan().stationOffset(pi).x, format);
        else
            value = name == L"ВУ - Восток" ? pi.x : pi.y;
    }
}

// A break is a single point, so its place and both elevations are read at its start station. The
// directions before and after it come from the break itself. An unknown name leaves the value
// unchanged.
void breakValue(const VdRsEntity* element, const CString& name, COleVariant& value, const VdStValue* format,
                const VdDbProfile* profile1, const VdDbProfile* profile2)
{
    const VdRsEntityBreak* brk = element->asBreak();
    if (name == L"Пикет")
        value = stationText(element->startStation(0), format);
    else if (name == L"Восток")
        value = element->startEasting(0);
    else if (name == L"Север")
        value = element->startNorthing(0);
    else if (name == L"Угол поворота")
        value = brk->angle();
    else if (name == L"Начальное направление")
        value = brk->startAzimuth();
    else if (name == L"Конечное направление")
        value = brk->endAzimuth();
    else if (name == L"Отметка - Профиль 1")
        value = profileElevation(profile1, element->startStation(0));
    else if (name == L"Отметка - Профиль 2")
        value = profileElevation(profile2, element->startStation(0));
}
} // namespace vdMtProfile


// The slots are shared by the whole program, so what is cached decides the result of the station
// and band methods for every caller until the matching close.
VdDbAlignment* VdMtProfile::s_pAlignmentView = nullptr;
VdDbAlignment* VdMtProfile::s_pAlignmentProfile = nullptr;
VdDbAlignment* VdMtProfile::s_pAlignmentBandHG = nullptr;

VdMtProfile::~VdMtProfile() = default;

// --- Curves at a PVI ---

int VdMtProfile::fillet_PVI_circular_radius(const AcGePoint2d& start, const AcGePoint2d& pvi, const AcGePoint2d& end,
                                            double radius, AcGeCircArc2d& arc, int* status)
{
    using namespace vdMtProfile;
    // The three points are the previous point, the PVI and the next point, giving the two tangents
    // that the arc must touch. The methods of this family differ in the one condition that fixes
    // the arc: here its radius, below a start, end or intermediate point, or its length. The
    // result and the status come straight from VdGeFillet.
    return VdGeFillet::math_fillet_TT_arc_radius(start, pvi, end, radius, arc, status);
}

int VdMtProfile::fillet_PVI_circular_start_point(const AcGePoint2d& start, const AcGePoint2d& pvi,
                                                 const AcGePoint2d& end, const AcGePoint2d& point, AcGeCircArc2d& arc,
                                                 int* status)
{
    using namespace vdMtProfile;
    return VdGeFillet::math_fillet_TT_arc_point_start(start, pvi, end, point, arc, status);
}

int VdMtProfile::fillet_PVI_circular_end_point(const AcGePoint2d& start, const AcGePoint2d& pvi,
                                               const AcGePoint2d& end, const AcGePoint2d& point, AcGeCircArc2d& arc,
                                               int* status)
{
    using namespace vdMtProfile;
    return VdGeFillet::math_fillet_TT_arc_point_end(start, pvi, end, point, arc, status);
}

int VdMtProfile::fillet_PVI_circular_through_point(const AcGePoint2d& start, const AcGePoint2d& pvi,
                                                   const AcGePoint2d& end, const AcGePoint2d& point,
                                                   AcGeCircArc2d& arc, int* status)
{
    using namespace vdMtProfile;
    return VdGeFillet::math_fillet_TT_arc_point_on(start, pvi, end, point, arc, status);
}

int VdMtProfile::fillet_PVI_circular_length(const AcGePoint2d& start, const AcGePoint2d& pvi, const AcGePoint2d& end,
                                            double length, AcGeCircArc2d& arc, int* status)
{
    using namespace vdMtProfile;
    return VdGeFillet::math_fillet_TT_arc_length(start, pvi, end, length, arc, status);
}

int VdMtProfile::fillet_PVI_asymmetrical(const AcGePoint2d&, const AcGePoint2d&, const AcGePoint2d&, double, double,
                                         AcGeCircArc2d&, AcGeCircArc2d&, int*)
{
    using namespace vdMtProfile;
    return 0;
}

// --- View cache ---

int VdMtProfile::openAlignmentView(const VdDbProfileView* view)
{
    using namespace vdMtProfile;
    // The open is recorded even when there is no view or no alignment. A return of 0 therefore
    // still needs its closeAlignmentView, or the alignment kept aside is never restored.
    enter(s_pAlignmentView, g_outerView, view != nullptr ? view->alignment() : nullptr);
    return s_pAlignmentView != nullptr ? 1 : 0;
}

int VdMtProfile::closeAlignmentView()
{
    using namespace vdMtProfile;
    leave(s_pAlignmentView, g_outerView);
    return 1;
}

VdDbAlignment* VdMtProfile::alignmentView()
{
    using namespace vdMtProfile;
    return s_pAlignmentView;
}

VdStStationEquations* VdMtProfile::equationsAlignmentView()
{
    using namespace vdMtProfile;
    // The equations belong to the cached alignment, so the pointer should not be kept after
    // closeAlignmentView. Null means that no view alignment is cached.
    return s_pAlignmentView != nullptr ? s_pAlignmentView->workEquations() : nullptr;
}

int VdMtProfile::getAlignmentViewHGP(AcGeDoubleArray& stations)
{
    using namespace vdMtProfile;
    // Leaves the stations untouched when no view alignment is cached; otherwise the result is
    // whatever the plan reports.
    if (s_pAlignmentView == nullptr)
        return 0;
    return s_pAlignmentView->plan().getHorizontalGeometryPoints(stations, nullptr, nullptr, 0);
}

CString VdMtProfile::stationToStringView(double length, const VdStValue* format)
{
    using namespace vdMtProfile;
    return vddbStationToString(length, s_pAlignmentView, 0, format);
}

// --- Profile cache ---

int VdMtProfile::openAlignmentProfile(const VdDbProfile* profile)
{
    using namespace vdMtProfile;
    // As with the view, a null profile still counts as an open and must be closed, although the
    // result is 0.
    enter(s_pAlignmentProfile, g_outerProfile, profile != nullptr ? profile->alignment() : nullptr);
    return s_pAlignmentProfile != nullptr ? 1 : 0;
}

int VdMtProfile::openAlignmentProfile(const VdDbProfile* profile, const VdDbProfileView* view)
{
    using namespace vdMtProfile;
    // The view's alignment can serve when there is no profile, when the profile has no project, or
    // when profile and view carry the same number. The tests run in this order so that the profile
    // is known to be non-null before it is used. A profile with a project and no view gets its own
    // alignment.
    const bool viewServes = profile == nullptr || profile->hasProject() == 0 ||
                            (view != nullptr && profile->number() == view->number());
    // Null is cached on purpose when the view serves: stationToStringProfile then falls back to
    // the view's alignment. The call returns 1 in both cases, so the result does not tell which
    // alignment is in use.
    enter(s_pAlignmentProfile, g_outerProfile, viewServes ? nullptr : profile->alignment());
    return 1;
}

int VdMtProfile::closeAlignmentProfile()
{
    using namespace vdMtProfile;
    leave(s_pAlignmentProfile, g_outerProfile);
    return 1;
}

VdDbAlignment* VdMtProfile::alignmentProfile()
{
    using namespace vdMtProfile;
    return s_pAlignmentProfile;
}

CString VdMtProfile::stationToStringProfile(double length, const VdStValue* format)
{
    using namespace vdMtProfile;
    // The profile's own alignment has priority and the view's is the fallback, so the view cache
    // should be open whenever the profile cache may hold null.
    VdDbAlignment* alignment = s_pAlignmentProfile != nullptr ? s_pAlignmentProfile : s_pAlignmentView;
    return vddbStationToString(length, alignment, 0, format);
}

// Finds a named value of one PVI. It returns 1 with the value set, 0 when the PVI is missing or
// has no such quantity, and -1 when the name is not one of those handled here, so callers can tell
// an absent value from an unknown name. Stations become text through the profile cache, which must
// be open, or at least the view cache.
int VdMtProfile::verticalCurveValue(const CString& name, const VdDbProfile* profile, int pviIndex,
                                    const VdStValue* format, COleVariant& value)
{
    if (profile == nullptr || pviIndex < 0 || pviIndex >= profile->pviCount())
        return 0;
    const VdRsProfilePVI* pvi = profile->pviAt(pviIndex);
    const int type = pvi->curveType();
    // A PVI without one of these three curve types is a plain grade break. Radius, lengths, chord
    // and the like are then refused with 0 instead of being reported as zero.
    const bool hasCurve = type == VdRsProfilePVI::kCurveCircular || type == VdRsProfilePVI::kCurveParabolic ||
                          type == VdRsProfilePVI::kCurveAsymmetric;
    const bool circular = type == VdRsProfilePVI::kCurveCircular;
    const bool asymmetric = type == VdRsProfilePVI::kCurveAsymmetric;
    // Both helpers set the value and return 1, so each name below can answer in one return
    // statement.
    const auto station = [&](double at)
    {
        value = COleVariant(stationToStringProfile(at, format));
        return 1;
    };
    const auto number = [&](double x)
    {
        value = COleVariant(x);
        return 1;
    };
    // A value only a curve (of the kind) has: none otherwise.
    const auto only = [&](bool has, double x) { return has ? number(x) : 0; };

    if (name == g_strPfValuePVINumber)
    {
        // Indexes start at 0 and shown numbers at 1, so index 0 is shown as 1. The cast selects
        // the 32-bit integer constructor of the variant.
        value = COleVariant(static_cast<LONG>(pviIndex + 1));
        return 1;
    }
    if (name == g_strPfValuePVIStation)
        return station(pvi->station());
    if (name == g_strPfValuePVIElevation)
        return number(pvi->elevation());
    if (name == g_strPfValueCurveElevation)
    {
        // The elevation is read on the profile itself at the PVI station, so it lies on the curve,
        // unlike the PVI elevation above. The sentinel covers both a missing curve and a station
        // where the profile gives no elevation.
        const double elevation = hasCurve ? profile->elevationAt(pvi->station()) : -1e20;
        return elevation != -1e20 ? number(elevation) : 0;
    }
    if (name == g_strPfValueGradeIn)
        return number(pvi->gradeIn(1));
    if (name == g_strPfValueGradeOut)
        return number(pvi->gradeOut(1));
    if (name == g_strPfValueGradeChange)
        return number(pvi->gradeChange(1));
    if (name == g_strPfValueCurveType)
    {
        // The type is used as an index into the table of type names, so a value outside it is
        // refused before the lookup.
        if (type < 0 || type > VdRsProfilePVI::kCurveAsymmetric)
            return 0;
        value = COleVariant(*g_arrPfCurveTypes[type]);
        return 1;
    }
    if (name == g_strPfValueCurveRadius)
        return only(hasCurve, std::fabs(pvi->curveRadius()));
    if (name == g_strPfValueCurveFullLength || name == g_strPfValueCurveLength)
        return only(hasCurve, pvi->lengthFull());
    if (name == g_strPfValueCurveProjectionLength || name == g_strPfValueCurveHorizontalLength)
        return only(hasCurve, pvi->lengthProjection());
    if (name == g_strPfValueCurveCircularAngle || name == g_strPfValueCurveAngle)
    {
        // Only a circular curve has an arc to measure. The angle is the absolute difference of the
        // arc's end angles, in radians, so the direction of the arc does not matter.
        if (!circular)
            return 0;
        const AcGeCircArc2d arc = pvi->curveCircular();
        return number(std::fabs(arc.endAng() - arc.startAng()));
    }
    if (name == g_strPfValueCurveCurvature)
    {
        const double radius = pvi->curveRadius();
        // The quotient is formed before the curve check, so a PVI with radius 0 needs the guard
        // against dividing by zero. A radius of 5000 gives 0.0002.
        return only(hasCurve, radius == 0.0 ? 0.0 : 1.0 / radius);
    }
    if (name == g_strPfValueCurveTangentLength || name == g_strPfValueCurveTangent)
        return only(circular, pvi->curveTangent());
    if (name == g_strPfValueCurveChord)
        return only(hasCurve, pvi->curveChord());
    if (name == g_strPfValueCurveDomer)
        return only(hasCurve, pvi->curveDomer());
    if (name == g_strPfValueCurveBisector)
        return only(hasCurve, pvi->curveBisector());
    if (name == g_strPfValueCurveAsymmetricProjection1 || name == g_strPfValueCurveAsymmetricLength1)
        return only(asymmetric, pvi->lengthProjectionAsymmetric1());
    if (name == g_strPfValueCurveAsymmetricProjection2 || name == g_strPfValueCurveAsymmetricLength2)
        return only(asymmetric, pvi->lengthProjectionAsymmetric2());
    if (name == g_strPfValueCurveStartStation)
        return station(pvi->curveStartPoint().x);
    if (name == g_strPfValueCurveStartElevation)
        return number(pvi->curveStartPoint().y);
    if (name == g_strPfValueCurveEndStation)
        return station(pvi->curveEndPoint().x);
    if (name == g_strPfValueCurveEndElevation)
        return number(pvi->curveEndPoint().y);
    if (name == g_strPfValueCurveExtremumStation)
        return station(pvi->curveExtremumPoint().x);
    if (name == g_strPfValueCurveExtremumElevation)
        return number(pvi->curveExtremumPoint().y);
    // Differs from the 0 of the branches above: the name is unknown here, whatever the PVI looks
    // like.
    return -1;
}

int VdMtProfile::convertLengthToView(double&)
{
    using namespace vdMtProfile;
    return 1;
}

int VdMtProfile::convertLengthToProfile(double&)
{
    using namespace vdMtProfile;
    return 1;
}

// --- HG band cache ---

int VdMtProfile::openAlignmentBandHG(VdDbAlignment* alignment)
{
    using namespace vdMtProfile;
    // Takes over an alignment the caller has already opened, which closeAlignmentBandHG will
    // close. Null is accepted, and the band methods then return 0.
    enter(s_pAlignmentBandHG, g_outerBandHG, alignment);
    return 1;
}

int VdMtProfile::closeAlignmentBandHG()
{
    using namespace vdMtProfile;
    leave(s_pAlignmentBandHG, g_outerBandHG);
    return 1;
}

VdDbAlignment* VdMtProfile::alignmentBandHG()
{
    using namespace vdMtProfile;
    return s_pAlignmentBandHG;
}

CString VdMtProfile::stationToStringBandHG(double length, const VdStValue* format)
{
    using namespace vdMtProfile;
    return vddbStationToString(length, s_pAlignmentBandHG, 0, format);
}

// --- HG band data ---

int VdMtProfile::getAlignmentBandHG_Break(AcGeDoubleArray& stations, AcGeIntArray& turns, AcGeIntArray& indexes)
{
    using namespace vdMtProfile;
    const VdDbAlignment* hg = s_pAlignmentBandHG;
    if (hg == nullptr)
        return 0;
    stations.setLogicalLength(0);
    turns.setLogicalLength(0);
    indexes.setLogicalLength(0);
    const VdRsAlignmentPlan& plan = hg->plan();
    double sum = 0.0;
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* element = plan.at(i);
        if (element->type() == VdSt::kBreak)
        {
            // Taken before the element's own length is added, so the station is where the break
            // begins. After elements of 100 and 50 a break is listed at 150.
            stations.append(sum);
            turns.append(element->asBreak()->isClockWise());
            indexes.append(i);
        }
        sum += element->length(0);
    }
    if (!isViewAlignment(hg))
        for (int k = stations.length() - 1; k >= 0; --k)
        {
            const double converted = toView(stations[k], hg);
            if (isUndefined(converted))
            {
                removeAt(stations, k);
                removeAt(turns, k);
                removeAt(indexes, k);
            }
            else
                stations[k] = converted;
        }
    return 1;
}

// Gives each plan element a band code and a range of stations in four parallel lists. Lengths of
// 100 and 40 give the ranges 0 to 100 and 100 to 140, so neighbours share a boundary without gaps.
// For a different view alignment the ranges are clipped to it, and elements that do not touch it
// are removed.
int VdMtProfile::getAlignmentBandHG_Elements(AcGeIntArray& codes, AcGeDoubleArray& startStations,
                                             AcGeDoubleArray& endStations, AcGeIntArray& indexes)
{
    using namespace vdMtProfile;
    const VdDbAlignment* hg = s_pAlignmentBandHG;
    if (hg == nullptr)
        return 0;
    codes.setLogicalLength(0);
    startStations.setLogicalLength(0);
    endStations.setLogicalLength(0);
    indexes.setLogicalLength(0);
    const VdRsAlignmentPlan& plan = hg->plan();
    double sum = 0.0;
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* element = plan.at(i);
        const double length = element->length(1);
        // An element without a band code is listed with -1 and still adds its length. Leaving it
        // out would shift the stations of the elements that follow.
        codes.append(bandElementCode(element));
        startStations.append(sum);
        endStations.append(sum + length);
        indexes.append(i);
        sum += length;
    }
    if (isViewAlignment(hg))
        return 1;
    for (int k = codes.length() - 1; k >= 0; --k)
    {
        // The stored plan index is used, not k, since k counts list entries. The end points are
        // needed for an element that runs past both ends of the view's alignment.
        const VdRsEntity* element = plan.at(indexes[k]);
        const AcGePoint2d startPoint = element->startPoint(1);
        const AcGePoint2d endPoint = element->endPoint(1);
        if (carryRange(startStations[k], endStations[k], hg, &startPoint, &endPoint) == 0)
        {
            removeAt(codes, k);
            removeAt(startStations, k);
            removeAt(endStations, k);
            removeAt(indexes, k);
        }
    }
    return 1;
}

// Describes each PI of the band alignment: side, number, description, and the plan indexes of its
// curve and of the spirals before and after it, with -1 where there is none. All lists run
// parallel to the records. It returns 0 when no band is cached or the plan has no PIs; in the
// second case the lists other than the records have already been emptied.
int VdMtProfile::getAlignmentBandHG_PI_Data(AcArray<PIInfo>& records, AcGeIntArray& codes, AcGeIntArray& numbers,
                                            AcArray<CString>& descriptions, AcGeIntArray& curveIndexes,
                                            AcGeIntArray& spiralInIndexes, AcGeIntArray& spiralOutIndexes)
{
    using namespace vdMtProfile;
    VdDbAlignment* hg = s_pAlignmentBandHG;
    if (hg == nullptr)
        return 0;
    codes.setLogicalLength(0);
    numbers.setLogicalLength(0);
    descriptions.setLogicalLength(0);
    curveIndexes.setLogicalLength(0);
    spiralInIndexes.setLogicalLength(0);
    spiralOutIndexes.setLogicalLength(0);
    const VdRsAlignmentPlan& plan = hg->plan();
    if (plan.getTangentIntersectionPoints(records, 1, 0, 0) == 0 || records.isEmpty())
        return 0;
    for (int j = 0; j < records.length(); ++j)
    {
        const PIInfo& record = records[j];
        codes.append(record.isLeft != 0 ? 10 : 11);
        // Numbers and descriptions are set before entries are dropped for the view, so a PI keeps
        // the number it has on its own alignment. With three PIs numbered from 1 and the first one
        // outside the view, the numbers 2 and 3 remain.
        numbers.append(j + hg->startNumberPI());
        descriptions.append(hg->descriptionPI(j + 1));
        int curve = -1;
        int spiralIn = -1;
        int spiralOut = -1;
        switch (record.type)
        {
        case VdSt::kPICurve:
            curve = record.startIndex;
            break;
        case VdSt::kPISpiralSpiral:
            spiralIn = record.startIndex;
            spiralOut = record.endIndex;
            break;
        case VdSt::kPISpiralCurveSpiral:
            // A spiral and curve group need not have both spirals. Three elements are spiral,
            // curve, spiral in that order. With two, the type of the first decides which side
            // lacks its spiral, and that index stays -1.
            if (record.endIndex - record.startIndex + 1 == 3)
            {
                spiralIn = record.startIndex;
                curve = record.startIndex + 1;
                spiralOut = record.endIndex;
            }
            else if (record.endIndex - record.startIndex + 1 == 2 && record.startIndex >= 0 &&
                     record.startIndex < plan.count())
            {
                if (plan.at(record.startIndex)->asCurve() != nullptr)
                {
                    curve = record.startIndex;
                    spiralOut = record.endIndex;
                }
                else if (plan.at(record.startIndex)->asSpiral() != nullptr)
                {
                    spiralIn = record.startIndex;
                    curve = record.endIndex;
                }
            }
            break;
        default:
            break;
        }
        curveIndexes.append(curve);
        spiralInIndexes.append(spiralIn);
        spiralOutIndexes.append(spiralOut);
    }
    if (!isViewAlignment(hg))
        for (int k = records.length() - 1; k >= 0; --k)
        {
            // Only the PI's station is tested and converted, so a PI is kept or dropped by itself,
            // however far its curve reaches. The points and element indexes in the record continue
            // to refer to the band alignment's plan.
            const double converted = toView(records[k].station, hg);
            if (isUndefined(converted))
            {
                removeAt(records, k);
                removeAt(codes, k);
                removeAt(numbers, k);
                removeAt(descriptions, k);
                removeAt(curveIndexes, k);
                removeAt(spiralInIndexes, k);
                removeAt(spiralOutIndexes, k);
            }
            else
                records[k].station = converted;
        }
    return 1;
}

// Lists the compound groups, those with spirals or several elements, with station ranges for the
// whole group, the first spiral, the curve and the second spiral. Plain curves and markers are
// passed over, so recordIndexes links each entry to its place in records. A part the group lacks
// has -1e20 or an empty range. The result is that of the plan's PI search, not the number of
// entries.
int VdMtProfile::getAlignmentBandHG_PI_Array(AcArray<PIInfo>& records, AcGeIntArray& codes,
                                             AcGeDoubleArray& groupStartStations, AcGeDoubleArray& groupEndStations,
                                             AcGeIntArray& recordIndexes, AcGeDoubleArray& spiral1StartStations,
                                             AcGeDoubleArray& spiral1EndStations, AcGeDoubleArray& curveStartStations,
                                             AcGeDoubleArray& curveEndStations, AcGeDoubleArray& spiral2StartStations,
                                             AcGeDoubleArray& spiral2EndStations)
{
    using namespace vdMtProfile;
    const VdDbAlignment* hg = s_pAlignmentBandHG;
    if (hg == nullptr)
        return 0;
    const VdRsAlignmentPlan& plan = hg->plan();
    const int result = plan.getTangentIntersectionPoints(records, 1, 1, 0);
    // The lists are appended to, not cleared, and this marks where the new entries start.
    // Conversion to the view must begin here, as older entries may already be on the view's plan
    // and would be converted twice.
    const int first = codes.length();
    for (int i = 0; i < records.length(); ++i)
    {
        const PIInfo& record = records[i];
        // Records without a valid range of elements cannot be measured and are skipped before the
        // plan is accessed.
        if (record.startIndex < 0 || record.endIndex >= plan.count() || record.endIndex < record.startIndex)
            continue;
        const VdRsEntity* firstElement = plan.at(record.startIndex);
        const VdRsEntity* lastElement = plan.at(record.endIndex);
        const VdRsEntitySpiral* spiral1 = firstElement->asSpiral();
        const VdRsEntitySpiral* spiral2 = lastElement->asSpiral();
        int code = 0;
        double s1Start = kUndefined, s1End = kUndefined, cStart = kUndefined, cEnd = kUndefined;
        double s2Start = kUndefined, s2End = kUndefined;
        if (record.type == VdSt::kPISpiralCurveSpiral)
        {
            const VdRsEntityCurve* curve =
                record.startIndex + 1 < plan.count() ? plan.at(record.startIndex + 1)->asCurve() : nullptr;
            if (curve == nullptr)
                continue;
            const bool clockwise = spiral1 != nullptr ? spiral1->isClockWise() != 0 : curve->isClockWise() != 0;
            // Even and odd codes give the direction: 20 and 21 for a curve with spirals, 22 and 23
            // for two spirals, the lower number being clockwise. A general group gets 24 with no
            // direction, as its parts may turn both ways.
            code = clockwise ? 20 : 21;
            cStart = curve->startStation(1);
            cEnd = curve->endStation(1);
            s1Start = spiral1 != nullptr ? spiral1->startStation(1) : cStart;
            s1End = spiral1 != nullptr ? spiral1->endStation(1) : cStart;
            // A missing second spiral becomes an empty range at the end of the curve. For a curve
            // from 120 to 180 this gives 180 to 180, so the parts still join up and the missing
            // one has zero length.
            s2Start = spiral2 != nullptr ? spiral2->startStation(1) : cEnd;
            s2End = spiral2 != nullptr ? spiral2->endStation(1) : cEnd;
        }
        else if (record.type == VdSt::kPISpiralSpiral)
        {
            code = spiral1 != nullptr && spiral1->isClockWise() != 0 ? 22 : 23;
            if (spiral1 != nullptr)
            {
                s1Start = spiral1->startStation(1);
                s1End = spiral1->endStation(1);
            }
            if (spiral2 != nullptr)
            {
                s2Start = spiral2->startStation(1);
                s2End = spiral2->endStation(1);
            }
        }
        else if (record.type == VdSt::kPIGroup)
            code = 24;
        else
            continue;
        // All ten lists get exactly one entry per group, after every skip has been decided, so
        // they cannot get out of step.
        codes.append(code);
        groupStartStations.append(firstElement->startStation(1));
        groupEndStations.append(lastElement->endStation(1));
        recordIndexes.append(i);
        spiral1StartStations.append(s1Start);
        spiral1EndStations.append(s1End);
        curveStartStations.append(cStart);
        curveEndStations.append(cEnd);
        spiral2StartStations.append(s2Start);
        spiral2EndStations.append(s2End);
    }
    if (!isViewAlignment(hg))
        for (int k = codes.length() - 1; k >= first; --k)
        {
            // The parts are converted one by one and not clipped. A spiral beyond the view's
            // alignment becomes -1e20 while the group itself may stay, so readers must test each
            // station.
            for (AcGeDoubleArray* list : {&spiral1StartStations, &spiral1EndStations, &curveStartStations,
                                          &curveEndStations, &spiral2StartStations, &spiral2EndStations})
                (*list)[k] = toView((*list)[k], hg);
            // No end points are passed, so a group survives only if at least one of its ends
            // carries over; the missing end is clipped to the end of the view's alignment.
            if (carryRange(groupStartStations[k], groupEndStations[k], hg, nullptr, nullptr) == 0)
            {
                removeAt(codes, k);
                removeAt(groupStartStations, k);
                removeAt(groupEndStations, k);
                removeAt(recordIndexes, k);
                for (AcGeDoubleArray* list : {&spiral1StartStations, &spiral1EndStations, &curveStartStations,
                                              &curveEndStations, &spiral2StartStations, &spiral2EndStations})
                    removeAt(*list, k);
            }
        }
    return result;
}

// Finds the element by its plan index and leaves the name to the function for its type. The
// records matter only for curves, which look up their PI in them. Apart from curves, a result of 1
// means just that the element exists, so the caller should preset the value in order to notice a
// name that was not answered.
int VdMtProfile::getAlignmentBandHG_Value(int index, const CString& name, const AcArray<PIInfo>& records,
                                          COleVariant& value, const VdStValue* format, const VdDbProfile* profile1,
                                          const VdDbProfile* profile2)
{
    using namespace vdMtProfile;
    const VdDbAlignment* hg = s_pAlignmentBandHG;
    if (hg == nullptr)
        return 0;
    const VdRsAlignmentPlan& plan = hg->plan();
    if (index < 0 || index >= plan.count())
        return 0;
    const VdRsEntity* element = plan.at(index);
    switch (element->type())
    {
    case VdSt::kTangent:
        tangentValue(element, name, value, format, profile1, profile2);
        return 1;
    case VdSt::kCurve:
        return curveValue(hg, index, name, records, value, format, profile1, profile2);
    case VdSt::kSpiral:
        spiralValue(hg, element, name, value, format, profile1, profile2);
        return 1;
    case VdSt::kBreak:
        breakValue(element, name, value, format, profile1, profile2);
        return 1;
    default:
        return 1;
    }
}

// Answers names for a whole PI record: its start comes from the first element, its end from the
// last, and the tangents and chord from the record's own points. Unlike curveValue it needs no
// curve index, so it also serves groups made of spirals only.
int VdMtProfile::getAlignmentBandHG_PI_Value(const PIInfo& record, const CString& name, COleVariant& value,
                                             const VdStValue* format)
{
    using namespace vdMtProfile;
    const VdDbAlignment* hg = s_pAlignmentBandHG;
    if (hg == nullptr)
        return 0;
    const VdRsAlignmentPlan& plan = hg->plan();
    if (record.startIndex < 0 || record.endIndex >= plan.count() || record.endIndex < record.startIndex)
        return 0;
    const VdRsEntity* first = plan.at(record.startIndex);
    const VdRsEntity* last = plan.at(record.endIndex);
    // Worked out once for all names, since radius, curvature and bisectrix depend on it. When the
    // group has no single radius these three return 0 and leave the value unchanged.
    const double radius = groupRadius(plan, record);
    const bool hasRadius = !isUndefined(radius);
    if (name == L"ВУ - Радиус")
    {
        if (!hasRadius)
            return 0;
        value = radius;
    }
    else if (name == L"Начало - Восток")
        value = first->startPoint(1).x;
    else if (name == L"Начало - Север")
        value = first->startPoint(1).y;
    else if (name == L"Начало - Пикет")
        value = stationText(first->startStation(1), format);
    else if (name == L"Начало - Направление")
        value = first->startAzimuth(1);
    else if (name == L"Конец - Восток")
        value = last->endPoint(1).x;
    else if (name == L"Конец - Север")
        value = last->endPoint(1).y;
    else if (name == L"Конец - Пикет")
        value = stationText(last->endStation(0), format);
    else if (name == L"Конец - Направление")
        value = last->endAzimuth(1);
    else if (name == L"ВУ - Длина")
        value = sumLength(plan, record);
    else if (name == L"ВУ - Входной тангенс")
        value = record.startPoint.distanceTo(record.point);
    else if (name == L"ВУ - Выходной тангенс")
        value = record.endPoint.distanceTo(record.point);
    else if (name == L"ВУ - Длина хорды")
        value = record.startPoint.distanceTo(record.endPoint);
    else if (name == L"ВУ - Домер")
        value = std::fabs(2.0 * record.startPoint.distanceTo(record.point)) - std::fabs(sumLength(plan, record));
    else if (name == L"ВУ - Кривизна")
    {
        if (!hasRadius)
            return 0;
        // The reciprocal of the group radius: 250 gives 0.004. The check above keeps the sentinel
        // from being turned into a tiny number that looks real.
        value = 1.0 / radius;
    }
    else if (name == L"ВУ - Биссектриса")
    {
        if (!hasRadius)
            return 0;
        // The same formula as for a single curve, but with the group's radius. A radius of 200 and
        // a deflection of 90 degrees give 200 * (1.4142 - 1), about 82.84.
        value = (1.0 / std::cos(vdpfPIDeflectionAngle(record) * 0.5) - 1.0) * radius;
    }
    else
        return hasRadius ? 1 : 0;
    return 1;
}
