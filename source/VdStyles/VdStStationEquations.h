#pragma once
// The stationing of an alignment: the station at length 0, the direction in which stations
// run, the alignment's length, whether the equations take part, and one list of station
// equations per delimiter digit type (units of 10 to 100000), each knowing this object as its
// owner. The owning alignment sets start, order, length and use flag through `set` before
// each use.
//
// Filing: start station (double), order (unsigned 8-bit), length (double) and the five lists in
// type order. No version number (the owner's version covers it) and no use flag (the owner
// passes it through `set`). Reading changes nothing unless everything reads: an order other
// than 0 or 1 or a digit type beyond 4 fails with eInvalidInput. Each list keeps the digit
// type it was filed with (a list assigned into another's place keeps its own).

#include "VdStStationEquation.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdStStationEquations
{
public:
    static constexpr int kListCount = 5;

    // Start 0, increasing, length 0, equations off, five empty lists.
    VdStStationEquations();
    // Copies take start, order, length, use flag and, per list, digit type and records; each
    // list keeps this object as its owner.
    VdStStationEquations(const VdStStationEquations& other);
    VdStStationEquations& operator=(const VdStStationEquations& other);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual ~VdStStationEquations();

    void set(double startStation, VdSt::StationOrderType order, double length, int useEquations);

    // The list of a digit type; a type other than 0, 2, 3 or 4 gives the list of type 1.
    VdStStationEquation& operator[](VdSt::StationDelimiterDigitType type);
    const VdStStationEquation& operator[](VdSt::StationDelimiterDigitType type) const;
    VdStStationEquation& at(VdSt::StationDelimiterDigitType type);
    const VdStStationEquation& at(VdSt::StationDelimiterDigitType type) const;

    double startStation() const { return m_startStation; }
    VdSt::StationOrderType stationOrder() const { return m_stationOrder; }
    double length() const { return m_length; }
    int useEquations() const { return m_useEquations; }
    // The station of the alignment's length.
    double endStation() const;
    // start + length when increasing, start - length when decreasing, and back.
    double lengthToStation(double length) const;
    double stationToLength(double station) const;

    // Empties all five lists.
    void removeAll();

    // The lengths of the stations of a regular stationing by the step (no equations): the start
    // first when it is not a whole station, then every whole station, then the length; with
    // minor stations every minorStep after each, stored negated. 1, or 0 for a step or minor
    // step that is not a positive finite number.
    int getStationLength(AcGeDoubleArray& lengths, double step, int withMinor, double minorStep) const;
    // The external station at a length by the step, without equations: 1, or 0 for a step that
    // is not positive or a whole number beyond the int range.
    int externalStation(double length, int& whole, double& rest, double step,
                        const AcGeTol& tolerance = AcGeContext::gTol) const;

    // Start (8-byte double), order (4-byte int), length (8-byte double) and the five lists.
    // Loading answers 1 and takes what it read when the order is 0 or 1 and all five lists
    // answered 1; otherwise it answers 0, and a broken archive throws, and either way nothing
    // changes.
    int serialize(CArchive& archive);

private:
    static int listIndex(VdSt::StationDelimiterDigitType type);

    double m_startStation = 0.0;
    VdSt::StationOrderType m_stationOrder = VdSt::kStationIncreasing;
    double m_length = 0.0;
    int m_useEquations = 0;
    VdStStationEquation m_lists[kListCount];
};
