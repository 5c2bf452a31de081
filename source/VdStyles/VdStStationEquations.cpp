/*
 * Keeps an alignment's stationing and converts between length along it and station value. The
 * owner supplies start, direction, length and use flag through set, and the conversions are
 * computed from those on every call, so nothing derived is stored. The five lists hold the
 * equations, but the conversions here ignore them and work on the plain start and direction. Both
 * loading paths read into temporaries and take over the result only once everything has been read
 * and checked.
 */
#include "VdStStationEquations.h"
#include "VdStToleranceScope.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/CArchive.h"

#include <cmath>
#include <vector>

VdStStationEquations::VdStStationEquations()
{
    for (int i = 0; i < kListCount; ++i)
    {
        // Slot i starts with digit type i, which is what lets listIndex turn a type straight into
        // an array index.
        m_lists[i].setParent(this);
        m_lists[i].setDelimiterDigit(static_cast<VdSt::StationDelimiterDigitType>(i));
    }
}

// Delegates to the default constructor first, so the lists already have this object as parent when
// the assignment fills them.
VdStStationEquations::VdStStationEquations(const VdStStationEquations& other) : VdStStationEquations()
{
    *this = other;
}

VdStStationEquations& VdStStationEquations::operator=(const VdStStationEquations& other)
{
    if (this != &other)
    {
        m_startStation = other.m_startStation;
        m_stationOrder = other.m_stationOrder;
        m_length = other.m_length;
        m_useEquations = other.m_useEquations;
        for (int i = 0; i < kListCount; ++i)
            m_lists[i] = other.m_lists[i]; // the list keeps this object as owner
    }
    return *this;
}

VdStStationEquations::~VdStStationEquations() = default;

void VdStStationEquations::set(double startStation, VdSt::StationOrderType order, double length, int useEquations)
{
    m_startStation = startStation;
    m_stationOrder = order;
    m_length = length;
    m_useEquations = useEquations;
}

// Folds a type outside the five known ones onto the kDelimiterDigit2 slot, so the accessors never
// index past m_lists.
int VdStStationEquations::listIndex(VdSt::StationDelimiterDigitType type)
{
    switch (type)
    {
    case VdSt::kDelimiterDigit1:
    case VdSt::kDelimiterDigit3:
    case VdSt::kDelimiterDigit4:
    case VdSt::kDelimiterDigit5:
        return static_cast<int>(type);
    default:
        return VdSt::kDelimiterDigit2;
    }
}

VdStStationEquation& VdStStationEquations::operator[](VdSt::StationDelimiterDigitType type)
{
    return m_lists[listIndex(type)];
}

const VdStStationEquation& VdStStationEquations::operator[](VdSt::StationDelimiterDigitType type) const
{
    return m_lists[listIndex(type)];
}

VdStStationEquation& VdStStationEquations::at(VdSt::StationDelimiterDigitType type)
{
    return m_lists[listIndex(type)];
}

const VdStStationEquation& VdStStationEquations::at(VdSt::StationDelimiterDigitType type) const
{
    return m_lists[listIndex(type)];
}

double VdStStationEquations::endStation() const
{
    return lengthToStation(m_length);
}

// With start 1000 and length 250 this gives 1250 when increasing and 750 when decreasing. The
// length is not clamped to the alignment.
double VdStStationEquations::lengthToStation(double length) const
{
    return m_stationOrder == VdSt::kStationDecreasing ? m_startStation - length : m_startStation + length;
}

// Inverse of lengthToStation: start 1000, decreasing, station 750 gives 250. A station before the
// start gives a negative length.
double VdStStationEquations::stationToLength(double station) const
{
    return m_stationOrder == VdSt::kStationDecreasing ? m_startStation - station : station - m_startStation;
}

void VdStStationEquations::removeAll()
{
    for (VdStStationEquation& list : m_lists)
        list.removeAll();
}

int VdStStationEquations::getStationLength(AcGeDoubleArray& lengths, double step, int withMinor,
                                           double minorStep) const
{
    // The null list with count 0 is what keeps equations out of this stationing, whatever the use
    // flag says.
    return VdStStationEquation::stationLengths(m_startStation, m_stationOrder, m_length, step, nullptr, 0, withMinor,
                                               minorStep, lengths);
}

int VdStStationEquations::externalStation(double length, int& whole, double& rest, double step,
                                          const AcGeTol& tolerance) const
{
    // Must stay a named local so that it lasts until the return. The tolerance comes in by
    // reference, so the default gTol is read further down while this scope is in force.
    const VdStToleranceScope equalPoint;
    // Written as a negated comparison so that a NaN step is refused as well.
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(length))
        return 0;
    const double station = lengthToStation(length);
    const double units = std::trunc(station / step);
    // Keeps the cast to int in range and leaves room for the increment below: the largest whole
    // number that passes is 2147483646.
    if (!(std::fabs(units) < 2147483647.0))
        return 0;
    int w = static_cast<int>(units);
    double r = station - units * step;
    // A rest just short of a full step is carried over. With step 100 and station 299.9999999999,
    // w is 2 and r falls about 1e-10 short of 100, so at a tolerance of 1e-8 the answer is 3 and
    // 0. Truncation gives the rest the station's sign: -250 becomes -2 and -50.
    if (step - r > 0.0 && step - r < tolerance.equalPoint())
    {
        r = 0.0;
        ++w;
    }
    // The outputs are written only on success; after an answer of 0 the caller's variables are
    // unchanged.
    whole = w;
    rest = r;
    return 1;
}

Acad::ErrorStatus VdStStationEquations::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeDouble(m_startStation);
    // One byte here but a four-byte int in serialize, so the two formats cannot be exchanged.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_stationOrder));
    filer->writeDouble(m_length);
    for (const VdStStationEquation& list : m_lists)
    {
        const Acad::ErrorStatus es = list.dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdStStationEquations::dwgInFields(AcDbDwgFiler* filer)
{
    double startStation = 0.0;
    Adesk::UInt8 order = 0;
    double length = 0.0;
    filer->readDouble(&startStation);
    filer->readUInt8(&order);
    filer->readDouble(&length);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The value is unsigned, so the upper bound alone covers the whole range check before the
    // cast.
    if (order > VdSt::kStationDecreasing)
        return Acad::eInvalidInput;
    int types[kListCount] = {};
    std::vector<VdStStationEquation::Value> records[kListCount];
    for (int i = 0; i < kListCount; ++i)
    {
        const Acad::ErrorStatus es = VdStStationEquation::readList(filer, types[i], records[i]);
        if (es != Acad::eOk)
            return es;
    }
    // No early return follows, so the members change together or not at all.
    m_startStation = startStation;
    m_stationOrder = static_cast<VdSt::StationOrderType>(order);
    m_length = length;
    for (int i = 0; i < kListCount; ++i)
    {
        m_lists[i].setDelimiterDigit(static_cast<VdSt::StationDelimiterDigitType>(types[i]));
        m_lists[i].m_records = std::move(records[i]);
    }
    return filer->filerStatus();
}

int VdStStationEquations::serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive << m_startStation << static_cast<int>(m_stationOrder) << m_length;
        for (VdStStationEquation& list : m_lists)
            list.serialize(archive);
        return 1;
    }
    // Read into a copy and taken only when whole: an archive that throws or answers 0 leaves
    // start, order, length and every list as they were.
    VdStStationEquations read(*this);
    int order = 0;
    archive >> read.m_startStation >> order >> read.m_length;
    int result = order == VdSt::kStationIncreasing || order == VdSt::kStationDecreasing ? 1 : 0;
    // A failed list does not end the loop; the remaining ones are still read from the archive
    // before 0 is answered.
    for (VdStStationEquation& list : read.m_lists)
        if (!list.serialize(archive))
            result = 0;
    if (result == 0)
        return 0;
    // The order is cast only after it has passed the check. The use flag is not in the archive and
    // survives because the copy started from this object.
    read.m_stationOrder = static_cast<VdSt::StationOrderType>(order);
    *this = read;
    return 1;
}
