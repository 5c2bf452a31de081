#pragma once
// One list of station equations of a stationing: the equations of one delimiter digit type.
//
// Terms. The unit u of the list is 10 raised to (digit type + 1); the order sign is +1 when
// stations grow along the alignment and -1 when they fall; the station of a length L is
// start + L (start - L when falling). An external station is a whole number w and a remainder r
// as the user sees them: w·u + r for w >= 0 and w·u - r (r >= 0) for w < 0; a station between
// -u and 0 is w = 0 with a negative r.
//
// An equation says that at the length `lengthFrom` the whole station `wholeFrom` lies, and at
// `lengthTo` the whole station `wholeTo`. Between the two the stationing is irregular (stations
// there are `wholeFrom` plus the distance from `lengthFrom`, so the remainder may exceed one
// unit) and at `lengthTo` it jumps to `wholeTo`; the span's excess over its nominal length is a
// long (positive) or short (negative) unit. The records stay sorted along the alignment; they
// never overlap and touch only end to start at the same station with the same whole number,
// and their whole numbers run in the order's direction. Implicit equations (flag `implicitly`)
// are those that appendImplicitlyEquations adds where the whole numbers of two neighbouring
// equations ask for more or less ground than lies between them.
//
// Start station, order and length are always read from the owning stationing (`parent`); a
// list made by the copy constructor has none, reads start 0, increasing order and length 0, and
// refuses every operation that needs the stationing (append, the implicit equations and the
// conversions answer 0).
//
// Lengths are metres along the alignment; the default tolerance of the conversions is the
// host's AcGeContext::gTol (its equal-point tolerance).

#include "VdSt.h"
#include "VdStylesExport.h"

#include "rx/AcadErrorStatus.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "mfc/CString.h"

#include <vector>

class AcDbDwgFiler;
class CArchive;
class VdStStationEquations;

class VD_STYLES_API VdStStationEquation
{
public:
    // One equation. A description holds at most kMaxDescription characters: the list cuts a
    // longer one wherever a record enters it (append, setAt, reading).
    struct Value
    {
        static constexpr int kMaxDescription = 255;

        Value() = default;
        // The equation between two lengths with whole numbers 0.
        Value(double from, double to) : lengthFrom(from), lengthTo(to) {}

        double lengthFrom = 0.0;
        int wholeFrom = 0;
        double lengthTo = 0.0;
        int wholeTo = 0;
        int implicitly = 0;
        CString description;
    };

    VdStStationEquation();
    // A copy takes the digit type and the records; it has no owner.
    VdStStationEquation(const VdStStationEquation& other);
    // Takes the digit type and the records; the owner stays.
    VdStStationEquation& operator=(const VdStStationEquation& other);

    // Filing: digit type (unsigned 8-bit), count (32-bit int), then per record lengthFrom,
    // wholeFrom, lengthTo, wholeTo, implicitly (Boolean) and description. No version: the
    // owner's version covers the list. Reading changes nothing unless the whole list reads.
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual ~VdStStationEquation();

    VdStStationEquations* parent() const { return m_parent; }
    VdSt::StationDelimiterDigitType delimiterDigit() const { return m_delimiterDigit; }
    double startStation() const;
    double endStation() const;
    VdSt::StationOrderType stationOrder() const;
    int count() const { return static_cast<int>(m_records.size()); }

    // A copy of the record at the index (an empty record outside 0..count-1).
    Value at(int index) const;
    // Inserts one equation in its place: 1, or 0 when refused (the list unchanged).
    int append(const Value& value);
    // Replaces the equation at the index and renews the implicit equations: 1, or 0 with the
    // records as they were.
    int setAt(int index, const Value& value);
    void removeAt(int index);
    void removeAll();
    void removeImplicitlyEquations();
    // Removes every record that ends beyond the stationing's length or begins before 0.
    void removeIncorrectValues();
    // Adds the implicit equations that the gaps between the equations need: 1, or 0 when one is
    // refused (those added before it stay).
    int appendImplicitlyEquations();

    // The external station at a length: 1, or 0 when it cannot be computed.
    int externalStation(double length, int& whole, double& rest,
                        const AcGeTol& tolerance = AcGeContext::gTol) const;
    // The length of an external station: 1 when the station exists. A station beyond the end
    // still gets its length, with the answer 0.
    int internalStation(int whole, double rest, double& length) const;
    // Every length at which the station value is shown (appended to the array): 1, or 0.
    int internalStation(double station, AcGeDoubleArray& lengths) const;
    // The lengths, in order along the alignment, of whole stations (and, with insideSpans, of the
    // whole numbers inside long spans), with minor stations every minorStep stored negated.
    // The implicit equations take part during the run; afterwards the list holds none.
    // 1, or 0 with the lengths untouched.
    int getStationLength(AcGeDoubleArray& lengths, int insideSpans, int withMinor, double minorStep);

    // The length difference of one record: (lengthTo - lengthFrom) - u·|wholeFrom - wholeTo|;
    // 0 outside the list.
    double lengthDifference(int index) const;
    // The sum over the explicit and implicit equations; 0 when they cannot be built.
    double lengthDifference() const;

    // The same content as dwgOutFields in an archive (digit type and count as 4-byte ints, the
    // description as the archive's string). Loading answers 0 for an unknown digit type, and a
    // broken archive throws the archive's exception; either way the list stays as it was.
    int serialize(CArchive& archive);

private:
    friend class VdStStationEquations;

    // One equation as stations: the lower end first in the station view.
    struct Span
    {
        double from = 0.0;
        int wholeFrom = 0;
        double to = 0.0;
        int wholeTo = 0;
    };
    // The regular stationing is counted from the whole number `whole` at the station `station`.
    struct Base
    {
        int whole = 0;
        double station = 0.0;
    };

    void setParent(VdStStationEquations* parent) { m_parent = parent; }
    void setDelimiterDigit(VdSt::StationDelimiterDigitType type) { m_delimiterDigit = type; }
    double length() const;
    bool useEquations() const;

    // Moves a remainder within the tolerance of a whole unit onto the next whole station.
    void fixStationTolerance(int& whole, double& rest, const AcGeTol& tolerance) const;
    int getIntDelimiterDigit() const;
    int getIntOrger() const;
    double getIntStaByLength(double length) const;
    double getLengthByIntSta(double station) const;
    void convertLengthToIntSta(Value& value) const;
    void convertIntStaToLength(Value& value) const;

    // The list's records as stations, in list order, ends as they are.
    std::vector<Span> stationRecords() const;
    // A copy of the list with its implicit equations renewed, the base the regular stationing
    // is counted from, and the station view (upward in station). False when the implicit
    // equations cannot be built.
    bool buildView(std::vector<Span>& view, Base& base) const;
    int internalStationInView(const std::vector<Span>& view, const Base& base, int whole, double rest,
                              double& length) const;
    // The whole-station lengths of a stationing with the given unit (and records when any).
    static int stationLengths(double start, VdSt::StationOrderType order, double length, double unit,
                              const std::vector<Value>* records, int insideSpans, int withMinor,
                              double minorStep, AcGeDoubleArray& lengths);

    static Acad::ErrorStatus readList(AcDbDwgFiler* filer, int& type, std::vector<Value>& records);
    static void limitDescription(CString& description);

    VdSt::StationDelimiterDigitType m_delimiterDigit = VdSt::kDelimiterDigit2;
    std::vector<Value> m_records;
    VdStStationEquations* m_parent = nullptr;
};
