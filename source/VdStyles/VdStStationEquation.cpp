/*
 * Converts between distances along an alignment and station numbers made of a whole number and a
 * rest, where equations make the numbering jump. Records are stored as distances, but checks and
 * conversions use internal stations, start plus or minus distance, which run evenly through every
 * equation. append keeps the list sorted and free of overlaps, and implicit records are derived to
 * bridge the gaps between equations. Conversions with equations do this on a copy. The parent
 * supplies start, end, direction and length; externalStation and internalStation return 0 without
 * it.
 */
#include "VdStStationEquation.h"
#include "VdStToleranceScope.h"

#include "VdStStationEquations.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vdStStationEquation
{
// The fewest bytes one record takes in an archive: two doubles, three 4-byte ints and the
// shortest string (its one-byte length).
constexpr ULONGLONG kArchiveRecordBytes = 8 + 4 + 8 + 4 + 4 + 1;
// No stationing lists more stations than this (a damaged length or step would otherwise ask
// for unbounded memory).
constexpr size_t kMaxStations = 10000000;

// A whole-station number from a double that is already whole; false when it is not finite or
// leaves no room for one step either way within the int range.
bool toWhole(double value, int& whole)
{
    // isfinite comes first because a NaN would slip past both comparisons and reach the cast.
    // Whole numbers from -2147483646 to 2147483645 are accepted.
    if (!std::isfinite(value) || value <= static_cast<double>(INT_MIN) + 1.0 ||
        value >= static_cast<double>(INT_MAX) - 1.0)
        return false;
    whole = static_cast<int>(value);
    return true;
}

// Integer division of trunc(o) by the unit, as the stationing counts whole units.
double wholeUnits(double offset, int unit)
{
    // Both truncations go towards zero: with unit 100, 250.9 gives 2 and -250.9 gives -2, not -3.
    return std::trunc(std::trunc(offset) / unit);
}

// o modulo u: the integer part of o modulo u plus the fraction of o.
double remainderOf(double offset, int unit)
{
    // The sign follows the offset: with unit 100, 250.75 gives 50 + 0.75 = 50.75 and -250.75 gives
    // -50.75.
    const double integral = std::trunc(offset);
    return std::fmod(integral, static_cast<double>(unit)) + (offset - integral);
}

// The number rounded to 10 decimals through its text, as the stationing compares remainders.
double roundedTo10(double value)
{
    // A text that does not convert back leaves the number unrounded.
    double read = value;
    if (vdutStringToDouble(vdutDoubleToStr(value, 10, TRUE), read))
        return read;
    return value;
}
} // namespace vdStStationEquation

VdStStationEquation::VdStStationEquation() = default;

// The parent link is deliberately not among the copied members; code that computes on a copy has
// to set m_parent itself, as buildView does.
VdStStationEquation::VdStStationEquation(const VdStStationEquation& other)
    : m_delimiterDigit(other.m_delimiterDigit), m_records(other.m_records)
{
}

VdStStationEquation& VdStStationEquation::operator=(const VdStStationEquation& other)
{
    if (this != &other)
    {
        // The target keeps its own parent, so the copied distances are from now on measured from
        // that parent's start.
        m_delimiterDigit = other.m_delimiterDigit;
        m_records = other.m_records;
    }
    return *this;
}

VdStStationEquation::~VdStStationEquation() = default;

// --- The stationing as the owner gives it ---

double VdStStationEquation::startStation() const
{
    // Without a parent the stationing is neutral: start, end and length 0, increasing order,
    // equations off.
    return m_parent != nullptr ? m_parent->startStation() : 0.0;
}

double VdStStationEquation::endStation() const
{
    return m_parent != nullptr ? m_parent->endStation() : 0.0;
}

VdSt::StationOrderType VdStStationEquation::stationOrder() const
{
    return m_parent != nullptr ? m_parent->stationOrder() : VdSt::kStationIncreasing;
}

double VdStStationEquation::length() const
{
    return m_parent != nullptr ? m_parent->length() : 0.0;
}

bool VdStStationEquation::useEquations() const
{
    return m_parent != nullptr && m_parent->useEquations() != 0;
}

int VdStStationEquation::getIntDelimiterDigit() const
{
    // The unit is the distance between two whole stations, ten to the power of the digits after
    // the delimiter: three digits give 1000.
    switch (m_delimiterDigit)
    {
    case VdSt::kDelimiterDigit1:
        return 10;
    case VdSt::kDelimiterDigit2:
        return 100;
    case VdSt::kDelimiterDigit3:
        return 1000;
    case VdSt::kDelimiterDigit4:
        return 10000;
    case VdSt::kDelimiterDigit5:
        return 100000;
    }
    // Callers test for unit <= 0 before they divide by it.
    return -1;
}

int VdStStationEquation::getIntOrger() const
{
    // The sign of the stationing. Multiplying both sides of a comparison by it makes "smaller"
    // mean "nearer the start" in either direction.
    return stationOrder() == VdSt::kStationDecreasing ? -1 : 1;
}

double VdStStationEquation::getIntStaByLength(double length) const
{
    // With start 1000, a length of 250 gives 1250 when increasing and 750 when decreasing.
    return startStation() + getIntOrger() * length;
}

double VdStStationEquation::getLengthByIntSta(double station) const
{
    // The exact inverse: decreasing from 1000, station 750 gives -1 * (750 - 1000) = 250. Stations
    // before the start give negative lengths.
    return getIntOrger() * (station - startStation());
}

void VdStStationEquation::convertLengthToIntSta(Value& value) const
{
    // Converted in place: afterwards the two length fields hold stations until
    // convertIntStaToLength turns them back.
    value.lengthFrom = getIntStaByLength(value.lengthFrom);
    value.lengthTo = getIntStaByLength(value.lengthTo);
}

void VdStStationEquation::convertIntStaToLength(Value& value) const
{
    value.lengthFrom = getLengthByIntSta(value.lengthFrom);
    value.lengthTo = getLengthByIntSta(value.lengthTo);
}

void VdStStationEquation::fixStationTolerance(int& whole, double& rest, const AcGeTol& tolerance) const
{
    // Only a rest just short of a full unit is rounded up. A rest of a unit or more, as found
    // inside a long span, gives a gap of 0 or less and stays.
    const double gap = getIntDelimiterDigit() - std::fabs(rest);
    if (gap <= 0.0 || gap >= tolerance.equalPoint())
        return;
    // The whole number moves away from zero: with unit 100 and a rest of almost 100, 3 becomes 4
    // and -3 becomes -4. For whole 0 the sign of the rest decides.
    const bool up = whole > 0 || (whole == 0 && rest > 0.0);
    rest = 0.0;
    whole += up ? 1 : -1;
}

// --- Records ---

void VdStStationEquation::limitDescription(CString& description)
{
    if (description.GetLength() > Value::kMaxDescription)
        description = description.Left(Value::kMaxDescription);
}

VdStStationEquation::Value VdStStationEquation::at(int index) const
{
    // Out of range gives a default record, so callers cannot tell it from a stored one by this
    // call alone.
    if (index < 0 || index >= count())
        return Value();
    return m_records[static_cast<size_t>(index)];
}

std::vector<VdStStationEquation::Span> VdStStationEquation::stationRecords() const
{
    std::vector<Span> spans;
    spans.reserve(m_records.size());
    // The order of the list is kept, so with decreasing stationing `from` is the larger station of
    // each span.
    for (const Value& record : m_records)
        spans.push_back({getIntStaByLength(record.lengthFrom), record.wholeFrom, getIntStaByLength(record.lengthTo),
                         record.wholeTo});
    return spans;
}

int VdStStationEquation::append(const Value& value)
{
    // Every refusal returns 0 before the list is touched; the only change is the insert at the
    // end.
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0 || !std::isfinite(value.lengthFrom) || !std::isfinite(value.lengthTo))
        return 0;
    const int sigma = getIntOrger();
    Value stations = value;
    convertLengthToIntSta(stations);
    const double c = stations.lengthFrom;
    const double e = stations.lengthTo;
    // With unit 1000 and start 1234.5 the base is whole number 1 at station 1000, which lies
    // before the start.
    const double baseWhole = std::floor(startStation() / unit);
    const double baseStation = baseWhole * unit;

    // Neither the position nor the numbering may run against the direction; equal ends are
    // allowed. The whole numbers are subtracted as doubles, so the difference cannot overflow an
    // int.
    if (sigma * (e - c) < 0.0 || sigma * (static_cast<double>(value.wholeTo) - value.wholeFrom) < 0.0)
        return 0;
    // The equation lies between the whole station at or below the start and the end, in either
    // order. (Falling, an equation that began above that whole station could not be reached by
    // counting from it, and one that ended beyond the end would lie off the alignment.)
    if (sigma > 0)
    {
        if (c < baseStation || e > endStation() || value.wholeFrom < baseWhole)
            return 0;
    }
    else if (e < endStation() || c > baseStation || value.wholeFrom > baseWhole)
        return 0;
    // The base number already belongs to the base station, so an equation starting with it must
    // start exactly there.
    if (value.wholeFrom == baseWhole && c != baseStation)
        return 0;

    size_t insertAt = m_records.size();
    if (!m_records.empty())
    {
        const std::vector<Span> spans = stationRecords();
        // The place is found by comparing middles, which also orders a zero-length record touching
        // a longer one. On a tie the new record goes in front.
        const double middle = (c + e) / 2.0;
        for (size_t i = 0; i < spans.size(); ++i)
            if (sigma * middle <= sigma * (spans[i].from + spans[i].to) / 2.0)
            {
                insertAt = i;
                break;
            }
        // The equation may touch its neighbours end to start, at the same station with the same
        // whole number, but never overlap them, neither in position nor in whole numbers. Each
        // neighbour is checked on its own side.
        if (insertAt > 0)
        {
            const Span& previous = spans[insertAt - 1];
            // If the previous equation ends at station 1300 as 5, a new one may start at 1300 as
            // 5, but not at 1300 as 6.
            const bool touches = c == previous.to && value.wholeFrom == previous.wholeTo;
            if ((sigma * c <= sigma * previous.to || sigma * value.wholeFrom <= sigma * previous.wholeTo) &&
                !touches)
                return 0;
        }
        if (insertAt < spans.size())
        {
            const Span& next = spans[insertAt];
            const bool touches = e == next.from && value.wholeTo == next.wholeFrom;
            if ((sigma * next.from <= sigma * e || sigma * next.wholeFrom <= sigma * value.wholeTo) && !touches)
                return 0;
        }
    }

    // Going back from stations to lengths keeps the stored form independent of the stations;
    // rounding can make it differ slightly from the lengths passed in.
    Value stored = stations;
    convertIntStaToLength(stored);
    limitDescription(stored.description);
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(insertAt), stored);
    return 1;
}

int VdStStationEquation::setAt(int index, const Value& value)
{
    if (index < 0 || index >= count())
        return 0;
    // Kept whole, because both the append and the derivation can fail after the list has changed.
    const std::vector<Value> kept = m_records;
    // The index counts implicit records too, so this erase must come before they are removed or it
    // would hit another record.
    m_records.erase(m_records.begin() + index);
    removeImplicitlyEquations();
    // On success the list contains freshly derived implicit records, and the new equation may
    // stand at another index, since append chooses the place.
    if (append(value) && appendImplicitlyEquations())
        return 1;
    m_records = kept;
    return 0;
}

void VdStStationEquation::removeAt(int index)
{
    // Only this record goes; implicit records derived from it stay until removeImplicitlyEquations
    // is called.
    if (index >= 0 && index < count())
        m_records.erase(m_records.begin() + index);
}

void VdStStationEquation::removeAll()
{
    m_records.clear();
}

void VdStStationEquation::removeImplicitlyEquations()
{
    std::erase_if(m_records, [](const Value& record) { return record.implicitly != 0; });
}

void VdStStationEquation::removeIncorrectValues()
{
    // length() is 0 without a parent, which would make every record with a positive end look
    // incorrect.
    if (m_parent == nullptr)
        return;
    const double total = length();
    std::erase_if(m_records,
                  [total](const Value& record) { return record.lengthTo > total || record.lengthFrom < 0.0; });
}

int VdStStationEquation::appendImplicitlyEquations()
{
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0)
        return 0;
    // Taken once, so records appended in the loop do not disturb it. A failure part way leaves
    // those already added; callers work on a copy, restore the list or remove them.
    std::vector<Span> spans = stationRecords();
    if (spans.empty())
        return 1;
    const int sigma = getIntOrger();
    const double baseWhole = std::floor(startStation() / unit);
    int base = 0;
    if (!vdStStationEquation::toWhole(baseWhole, base))
        return 0;
    // The regular stationing from the start reaches the first equation through a pseudo-record
    // that ends at the whole station at or below the start.
    if (spans.front().from != baseWhole * unit)
        spans.insert(spans.begin(), Span{baseWhole * unit, base, baseWhole * unit, base});

    for (size_t i = 1; i < spans.size(); ++i)
    {
        const Span& previous = spans[i - 1];
        const Span& next = spans[i];
        // `nominal` is the distance that the whole numbers claim between the two equations,
        // `actual` the distance on the ground. If they are equal, regular counting fits and
        // nothing is added.
        const double nominal = sigma * (static_cast<double>(next.wholeFrom) - previous.wholeTo) * unit;
        const double actual = sigma * (next.from - previous.to);
        double whole = 0.0;
        double station = 0.0;
        if (nominal < actual)
        {
            // A long unit: the last regular whole station before the next equation starts it.
            whole = static_cast<double>(next.wholeFrom) - sigma;
            // With unit 100, from 3 at station 300 to 6 at 650, nominal 300 is below actual 350:
            // the record runs from 5 at 500 to 6 at 650, one unit 150 long.
            station = previous.to + (whole - previous.wholeTo) * unit;
        }
        else if (nominal > actual)
        {
            // A short unit: it starts after the whole units that fit, and is never empty unless
            // less than one unit remains (then it starts where the previous equation ends).
            const double ground = std::trunc(actual);
            // With unit 100, from 3 at 300 to 8 at 650, three units fit: the record runs from 6 at
            // 600 to 8 at 650. With 8 at 600 they fit exactly, so one is taken back and it starts
            // from 5 at 500.
            double units = std::fabs(std::trunc(ground / unit));
            if (ground == units * unit && units > 0.0)
                units -= 1.0;
            whole = previous.wholeTo + sigma * units;
            station = previous.to + sigma * units * unit;
        }
        else
            continue;
        Value implicit;
        if (!vdStStationEquation::toWhole(whole, implicit.wholeFrom))
            return 0;
        implicit.lengthFrom = getLengthByIntSta(station);
        implicit.lengthTo = getLengthByIntSta(next.from);
        implicit.wholeTo = next.wholeFrom;
        implicit.implicitly = 1;
        // Going through append gives derived records the same order and overlap checks as given
        // ones.
        if (!append(implicit))
            return 0;
    }
    return 1;
}

// --- Conversions ---

bool VdStStationEquation::buildView(std::vector<Span>& view, Base& base) const
{
    // Produces the spans in rising station order for both directions, together with the base below
    // them from which the first regular stretch is counted.
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0)
        return false;
    // Derived on a copy, so this const method leaves the list alone. The copy lacks the parent
    // until the next line, and without it the derivation returns 0.
    VdStStationEquation derived(*this);
    derived.m_parent = m_parent;
    derived.removeImplicitlyEquations();
    if (!derived.appendImplicitlyEquations())
        return false;

    double baseWhole = 0.0;
    double baseStation = 0.0;
    if (stationOrder() != VdSt::kStationDecreasing)
    {
        baseWhole = std::floor(startStation() / unit);
        baseStation = baseWhole * unit;
    }
    else if (!derived.m_records.empty())
    {
        // Counted down from the last equation to the whole station at or below the end.
        const Value& last = derived.m_records.back();
        const double lastStation = getIntStaByLength(last.lengthTo);
        // With unit 100, a last equation ending at 420 as 7 and the end at 150, ceil(2.7) = 3
        // units: the base is 4 at station 120.
        const double units = std::ceil((lastStation - endStation()) / unit);
        baseWhole = last.wholeTo - units;
        baseStation = lastStation - units * unit;
    }
    else
    {
        baseWhole = std::floor(endStation() / unit);
        baseStation = baseWhole * unit;
    }
    if (!vdStStationEquation::toWhole(baseWhole, base.whole))
        return false;
    base.station = baseStation;

    view = derived.stationRecords();
    if (stationOrder() == VdSt::kStationDecreasing)
    {
        // Decreasing records come from high to low stations. Reversing the list and swapping each
        // span's ends gives from <= to, which the conversions rely on.
        std::reverse(view.begin(), view.end());
        for (Span& span : view)
        {
            std::swap(span.from, span.to);
            std::swap(span.wholeFrom, span.wholeTo);
        }
    }
    return true;
}

// Turns a length into a station number. `whole` and `rest` are written only on success. For a
// negative whole number the rest is a magnitude; with whole 0 the rest carries the sign.
int VdStStationEquation::externalStation(double length, int& whole, double& rest, const AcGeTol& tolerance) const
{
    const VdStToleranceScope equalPoint;
    using namespace vdStStationEquation;
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0 || !std::isfinite(length))
        return 0;
    const int sigma = getIntOrger();
    const double x = getIntStaByLength(length);
    int w = 0;
    double r = 0.0;

    if (m_records.empty() || !useEquations() || sigma * x < sigma * startStation())
    {
        // Plain counting, for no equations in use or a point before the start. With unit 100, -250
        // gives -2 and 50, while -50 gives 0 and -50.
        const double units = std::trunc(x / unit);
        if (!toWhole(units, w))
            return 0;
        r = x - units * unit;
        if (w < 0)
            r = std::fabs(r);
        fixStationTolerance(w, r, tolerance);
        whole = w;
        rest = r;
        return 1;
    }

    std::vector<Span> view;
    Base base;
    if (!buildView(view, base))
        return 0;
    for (size_t i = 0; i < view.size(); ++i)
    {
        const Span& span = view[i];
        // The spans rise, so the first one ending at or after x decides: x is inside it or in the
        // regular stretch before it.
        if (x > span.to)
            continue;
        // At the end of a span the end number applies with rest 0, not the start number with a
        // long rest.
        if (span.to - x >= 0.0 && span.to - x < tolerance.equalPoint())
        {
            w = span.wholeTo;
            r = 0.0;
        }
        else if (x >= span.from)
        {
            // Inside the span: counted from its start, or for negative stations down from its end.
            w = span.wholeFrom;
            // The rest may exceed the unit here: in a span from 5 at 500 to 6 at 650, x = 630
            // gives 5 and 130.
            r = x - span.from;
            if (w < 0 && r != 0.0)
            {
                // With -6 at -650 and -5 at -500, x = -530 becomes -5 and 30. If the span ends at
                // 0 or above, the number is 0 and the rest negative.
                w = span.wholeTo;
                r = span.to - x;
                if (w > 0)
                {
                    w = 0;
                    r = -r;
                }
                else if (w == 0)
                    r = -r;
            }
        }
        else
        {
            // The regular stretch before the span.
            const int previousWhole = i == 0 ? base.whole : view[i - 1].wholeTo;
            // Regular counting restarts from the end of the previous span, or from the base before
            // the first one.
            const double previousStation = i == 0 ? base.station : view[i - 1].to;
            double offset = x - previousStation;
            if (!toWhole(previousWhole + wholeUnits(offset, unit), w))
                return 0;
            bool madeZero = false;
            if (w < 0 && offset - unit * std::trunc(offset / unit) > tolerance.equalPoint())
            {
                // Counting up gives the number below x, but negative stations are named from the
                // one above. From -4 at -400 with the span starting at -200, x = -330 becomes -3,
                // and the offset of 130 leaves a rest of 30.
                ++w;
                offset = span.from - x;
                madeZero = w == 0;
            }
            r = remainderOf(offset, unit);
            if (madeZero)
                r = -r;
            fixStationTolerance(w, r, tolerance);
        }
        whole = w;
        rest = r;
        return 1;
    }

    // Beyond every equation.
    const Span& last = view.back();
    // The rounding removes noise that could make the truncation below lose a whole unit. The
    // offset is taken as positive, counted on from the last span.
    double offset = roundedTo10(std::fabs(x - last.to));
    if (!toWhole(last.wholeTo + wholeUnits(offset, unit), w))
        return 0;
    bool madeZero = false;
    if (w < 0 && offset - unit * std::trunc(offset / unit) > tolerance.equalPoint())
    {
        ++w;
        // No span follows to measure back from, so the rest is the complement: 70 past -4 with
        // unit 100 is 30 before -3.
        offset = unit - remainderOf(offset, unit);
        madeZero = w == 0;
    }
    r = remainderOf(offset, unit);
    if (madeZero)
        r = -r;
    fixStationTolerance(w, r, tolerance);
    whole = w;
    rest = r;
    return 1;
}

// The reverse of externalStation on a prepared view: it finds the stretch that contains the
// number, computes the station and checks that the rest fits there. A positive rest is subtracted
// for negative whole numbers and added otherwise.
int VdStStationEquation::internalStationInView(const std::vector<Span>& view, const Base& base, int whole,
                                               double rest, double& length) const
{
    const int unit = getIntDelimiterDigit();
    int w = whole;
    for (size_t i = 0; i < view.size(); ++i)
    {
        const Span& span = view[i];
        const int previousWhole = i == 0 ? base.whole : view[i - 1].wholeTo;
        const double previousStation = i == 0 ? base.station : view[i - 1].to;
        double station = 0.0;
        bool valid = false;
        if (w < 0 && w <= span.wholeTo)
        {
            // Negative numbers measure back from a whole station. For the span from -6 at -650 to
            // -5 at -500, number -5 with rest 30 gives -530, counted from the span's end; -7 with
            // rest 20 falls before the span, at -770.
            if (span.wholeFrom < w)
            {
                station = span.to - rest;
                valid = station >= span.from;
            }
            else
            {
                station = (static_cast<double>(w) - span.wholeFrom) * unit - rest + span.from;
                valid = station > previousStation;
            }
        }
        else if (w >= 0 && w < span.wholeTo)
        {
            if (w == span.wholeFrom)
            {
                // The starting number owns the whole span, so a rest beyond the unit is valid
                // while it is shorter than the span.
                valid = rest < span.to - span.from;
                station = span.from + rest;
            }
            else if (w < span.wholeFrom)
            {
                // A regular stretch before the span; a rest that would reach into the span has no
                // such station and is refused below.
                station = (static_cast<double>(w) - previousWhole) * unit + rest + previousStation;
                valid = station < span.from;
            }
            else if (w == 0)
            {
                // Zero lies inside the span: it continues from the span's end.
                w = span.wholeTo;
                continue;
            }
            else
                return 0;
        }
        else
            continue;
        if (!valid)
            return 0;
        length = getLengthByIntSta(station);
        return 1;
    }

    const int lastWhole = view.empty() ? base.whole : view.back().wholeTo;
    const double lastStation = view.empty() ? base.station : view.back().to;
    const double sign = w < 0 ? -1.0 : 1.0;
    // Past every span, or with none, counting goes on from the last known whole station. The
    // length is set even when the station lies beyond the end, so it counts only with a result of
    // 1.
    const double station = (static_cast<double>(w) - lastWhole) * unit + sign * rest + lastStation;
    length = getLengthByIntSta(station);
    const int sigma = getIntOrger();
    return sigma * station <= sigma * endStation() ? 1 : 0;
}

int VdStStationEquation::internalStation(int whole, double rest, double& length) const
{
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0 || !std::isfinite(rest))
        return 0;
    // Only whole number 0 may come with a negative rest, the form externalStation gives just below
    // zero.
    if (rest < 0.0 && whole != 0)
        return 0;
    if (m_records.empty() || !useEquations())
    {
        const double sign = whole < 0 ? -1.0 : 1.0;
        // Plain numbering: -2 with rest 50 and unit 100 is station -250, and the length is its
        // distance from the start. No end limit is tested here.
        length = std::fabs(sign * rest + static_cast<double>(whole) * unit - startStation());
        return 1;
    }
    std::vector<Span> view;
    Base base;
    if (!buildView(view, base))
        return 0;
    return internalStationInView(view, base, whole, rest, length);
}

// Takes a station as one number and collects each length it can mean. With unit 100 and a span
// from 5 at 500 to 6 at 650, 630 may be 6 and 30 or 5 and 130.
int VdStStationEquation::internalStation(double station, AcGeDoubleArray& lengths) const
{
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0 || !std::isfinite(station))
        return 0;
    if (m_records.empty() || !useEquations())
    {
        lengths.append(std::fabs(station - startStation()));
        return getIntOrger() * (station - startStation()) >= 0.0 ? 1 : 0;
    }
    std::vector<Span> view;
    Base base;
    if (!buildView(view, base))
        return 0;
    // The first reading is the ordinary one, with a rest below the unit; the loop then trades one
    // whole number at a time for another unit of rest.
    double units = vdStStationEquation::wholeUnits(station, unit);
    int first = 0;
    if (!vdStStationEquation::toWhole(units, first))
        return 0;
    // A remainder of a unit or more exists only inside a long span, so the walk down ends once
    // the remainder outgrows the longest span.
    double longest = 0.0;
    for (const Span& span : view)
        longest = std::max(longest, span.to - span.from);
    lengths.setLogicalLength(0);
    double rest = station - units * unit;
    for (long long whole = first; whole >= base.whole; --whole, rest += unit)
    {
        bool valid = true;
        if (rest >= unit)
        {
            if (rest >= longest)
                break;
            // A rest this long needs a span that starts with this very number and is longer than
            // the rest.
            valid = std::any_of(view.begin(), view.end(), [&](const Span& span) {
                return span.wholeFrom == whole && rest < span.to - span.from;
            });
        }
        double length = 0.0;
        // Number and rest must agree in sign: -2 with -50 passes as 50, but the next step, -3 with
        // +50, is no valid reading. Whole 0 accepts either sign. The result 1 below can come with
        // an empty list.
        if (valid && static_cast<double>(whole) * rest >= 0.0 &&
            internalStationInView(view, base, static_cast<int>(whole), whole != 0 ? std::fabs(rest) : rest, length))
            lengths.append(length);
    }
    return 1;
}

// Lists the lengths where stations fall, from start to end, working from its arguments alone.
// Whole stations, equation ends and the alignment's ends are stored as they are, minor stations
// negated, so the sign tells them apart.
int VdStStationEquation::stationLengths(double start, VdSt::StationOrderType order, double length, double unit,
                                        const std::vector<Value>* records, int insideSpans, int withMinor,
                                        double minorStep, AcGeDoubleArray& lengths)
{
    using vdStStationEquation::kMaxStations;
    if (!(unit > 0.0) || !std::isfinite(unit) || !std::isfinite(start) || !std::isfinite(length))
        return 0;
    if (withMinor && (!(minorStep > 0.0) || !std::isfinite(minorStep)))
        return 0;
    const VdStToleranceScope equalPoint;
    const double tolerance = AcGeContext::gTol.equalPoint();
    std::vector<double> entries;
    std::vector<std::pair<double, double>> spans;

    // The distance from the start to the first whole station in the direction of stationing.
    const double rest = std::fmod(std::fabs(start), unit);
    double next = 0.0;
    // A start that is itself a whole station leaves `next` at 0. Otherwise 0 is entered on its
    // own: for start 230 and unit 100 the first whole station is 70 away when increasing, 30 when
    // decreasing.
    if (rest > tolerance && unit - rest > tolerance)
    {
        entries.push_back(0.0);
        const bool awayFromZero = (start >= 0.0) == (order != VdSt::kStationDecreasing);
        next = awayFromZero ? unit - rest : rest;
    }
    // Whole stations from `next` on, while below the limit.
    auto wholeStationsBelow = [&](double limit) {
        // The quotient is tested before the loop, so an oversized request is refused before any
        // entry is added.
        if ((limit - next) / unit > static_cast<double>(kMaxStations))
            return false;
        for (double k = 0.0;; k += 1.0)
        {
            // Multiplying by k avoids the rounding error that repeated adding would build up.
            const double position = next + k * unit;
            if (!(position < limit - tolerance))
                break;
            entries.push_back(position);
        }
        return entries.size() <= kMaxStations;
    };

    if (records != nullptr && !records->empty())
    {
        next = std::min(next, records->front().lengthFrom);
        for (const Value& record : *records)
        {
            if (!wholeStationsBelow(record.lengthFrom))
                return 0;
            // An equation that touches the previous one, or starts on a whole station, would
            // otherwise be entered twice.
            if (entries.empty() || std::fabs(entries.back() - record.lengthFrom) > tolerance)
                entries.push_back(record.lengthFrom);
            if (insideSpans)
            {
                if ((record.lengthTo - record.lengthFrom) / unit > static_cast<double>(kMaxStations))
                    return 0;
                for (double k = 1.0;; k += 1.0)
                {
                    // Units inside a span count from its start, so the last piece may be shorter
                    // or longer spans may hold several.
                    const double position = record.lengthFrom + k * unit;
                    if (!(position < record.lengthTo - tolerance))
                        break;
                    entries.push_back(position);
                }
            }
            entries.push_back(record.lengthTo);
            spans.emplace_back(record.lengthFrom, record.lengthTo);
            // The end of an equation is a whole station and is already listed, so regular counting
            // resumes one unit further on.
            next = record.lengthTo + unit;
        }
    }
    if (!wholeStationsBelow(length))
        return 0;
    entries.push_back(length);

    AcGeDoubleArray result;
    for (size_t j = 0; j < entries.size(); ++j)
    {
        result.append(entries[j]);
        if (!withMinor || j + 1 == entries.size())
            continue;
        // Minor stations count from the last whole station; inside a span from its start.
        double from = entries[j];
        for (const auto& [spanFrom, spanTo] : spans)
            if (spanFrom <= entries[j] + tolerance && entries[j] < spanTo - tolerance)
                from = spanFrom;
        const double until = entries[j + 1] - tolerance;
        if ((until - entries[j]) / minorStep > static_cast<double>(kMaxStations))
            return 0;
        // The count starts at the first step past this entry. In a span from 500 to 650 with step
        // 30, entry 600 gives k = 4 and position 620, still on the grid from 500.
        for (double k = std::floor((entries[j] - from) / minorStep) + 1.0;; k += 1.0)
        {
            const double position = from + k * minorStep;
            if (!(position < until))
                break;
            // Keeps a minor station from doubling the entry it falls on.
            if (position > entries[j] + tolerance)
                result.append(-position);
        }
        if (static_cast<size_t>(result.length()) > kMaxStations)
            return 0;
    }
    // The caller's array is replaced only now, so every refusal above leaves it untouched.
    lengths = result;
    return 1;
}

int VdStStationEquation::getStationLength(AcGeDoubleArray& lengths, int insideSpans, int withMinor,
                                          double minorStep)
{
    const int unit = getIntDelimiterDigit();
    if (m_parent == nullptr || unit <= 0)
        return 0;
    // The implicit records are put into the object's own list for the length of this call, and
    // both exits after this point remove them, along with any that were there before.
    if (!appendImplicitlyEquations())
    {
        removeImplicitlyEquations();
        return 0;
    }
    const int result = stationLengths(startStation(), stationOrder(), length(), unit,
                                      useEquations() ? &m_records : nullptr, insideSpans, withMinor, minorStep,
                                      lengths);
    removeImplicitlyEquations();
    return result;
}

double VdStStationEquation::lengthDifference(int index) const
{
    if (index < 0 || index >= count())
        return 0.0;
    const Value& record = m_records[static_cast<size_t>(index)];
    // Ground length minus numbered length. With unit 100, 500 to 650 numbered 5 to 6 gives 50, and
    // 600 to 650 numbered 6 to 8 gives -150.
    return (record.lengthTo - record.lengthFrom) -
           getIntDelimiterDigit() * std::fabs(static_cast<double>(record.wholeFrom) - record.wholeTo);
}

double VdStStationEquation::lengthDifference() const
{
    if (m_parent == nullptr || getIntDelimiterDigit() <= 0)
        return 0.0;
    // The sum includes the derived records, where much of the difference can lie, and a copy keeps
    // them out of this list.
    VdStStationEquation derived(*this);
    derived.m_parent = m_parent;
    derived.removeImplicitlyEquations();
    if (!derived.appendImplicitlyEquations())
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < derived.count(); ++i)
        sum += derived.lengthDifference(i);
    return sum;
}

// --- Filing ---

Acad::ErrorStatus VdStStationEquation::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order and widths here are the filed format, and readList must match them field by field.
    // The parent is not filed.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_delimiterDigit));
    filer->writeInt32(count());
    for (const Value& record : m_records)
    {
        filer->writeDouble(record.lengthFrom);
        filer->writeInt32(record.wholeFrom);
        filer->writeDouble(record.lengthTo);
        filer->writeInt32(record.wholeTo);
        filer->writeBoolean(record.implicitly != 0);
        filer->writeString(record.description);
    }
    return filer->filerStatus();
}

// Reads into the caller's variables and changes no object, so a failed read can be discarded.
Acad::ErrorStatus VdStStationEquation::readList(AcDbDwgFiler* filer, int& type, std::vector<Value>& records)
{
    Adesk::UInt8 storedType = 0;
    Adesk::Int32 stored = 0;
    filer->readUInt8(&storedType);
    filer->readInt32(&stored);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (storedType > VdSt::kDelimiterDigit5 || stored < 0)
        return Acad::eInvalidInput;
    type = storedType;
    // Records are taken one by one as they read: nothing is reserved from the stored count, so
    // a damaged count ends at the end of the data rather than in a huge allocation.
    records.clear();
    for (Adesk::Int32 i = 0; i < stored; ++i)
    {
        Value record;
        Adesk::Int32 wholeFrom = 0;
        Adesk::Int32 wholeTo = 0;
        Adesk::Boolean implicitly = false;
        ACHAR* description = nullptr;
        filer->readDouble(&record.lengthFrom);
        filer->readInt32(&wholeFrom);
        filer->readDouble(&record.lengthTo);
        filer->readInt32(&wholeTo);
        filer->readBoolean(&implicitly);
        filer->readString(&description);
        // Copied and freed before the status test, so a string delivered by a failing record does
        // not leak.
        if (description != nullptr)
        {
            record.description = description;
            acutDelString(description);
        }
        // Tested for each record, which is what ends the loop when the data runs out before the
        // stored count.
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        record.wholeFrom = wholeFrom;
        record.wholeTo = wholeTo;
        record.implicitly = implicitly ? 1 : 0;
        limitDescription(record.description);
        records.push_back(std::move(record));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdStStationEquation::dwgInFields(AcDbDwgFiler* filer)
{
    int type = 0;
    std::vector<Value> records;
    const Acad::ErrorStatus es = readList(filer, type, records);
    if (es != Acad::eOk)
        return es;
    // Type and records are taken over together, only after the whole list has been read.
    m_delimiterDigit = static_cast<VdSt::StationDelimiterDigitType>(type);
    m_records = std::move(records);
    return filer->filerStatus();
}

int VdStStationEquation::serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        // The digit type goes out as an int here, not as the byte used in dwgOutFields, so the two
        // formats are not interchangeable.
        archive << static_cast<int>(m_delimiterDigit) << count();
        for (const Value& record : m_records)
            archive << record.lengthFrom << record.wholeFrom << record.lengthTo << record.wholeTo << record.implicitly
                    << record.description;
        return 1;
    }
    int type = 0;
    int stored = 0;
    archive >> type >> stored;
    // The records read into a list of their own, taken only when all read and the type is one
    // of the five: a broken archive or an unknown type leaves the list as it was.
    if (stored < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A count of 10 asks for at least 290 bytes, and this stands before the reserve that trusts
    // the count. The cast makes the product 64 bits wide.
    archive.EnsureAvailable(static_cast<ULONGLONG>(stored) * vdStStationEquation::kArchiveRecordBytes);
    std::vector<Value> records;
    records.reserve(static_cast<size_t>(stored));
    for (int i = 0; i < stored; ++i)
    {
        Value record;
        archive >> record.lengthFrom >> record.wholeFrom >> record.lengthTo >> record.wholeTo >> record.implicitly >>
            record.description;
        record.implicitly = record.implicitly != 0 ? 1 : 0;
        limitDescription(record.description);
        records.push_back(std::move(record));
    }
    // Checked after the records, so even when the type is refused the archive stands past this
    // object's data.
    if (type < VdSt::kDelimiterDigit1 || type > VdSt::kDelimiterDigit5)
        return 0;
    m_delimiterDigit = static_cast<VdSt::StationDelimiterDigitType>(type);
    m_records = std::move(records);
    return 1;
}
