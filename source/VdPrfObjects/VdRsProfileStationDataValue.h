#pragma once
// One value of a station-data series: a point at a station or a range between two stations,
// elevations, one entry per column of the series and a visibility flag.
//
// Each station end is free (binding -1: the stored station counts) or bound to a PVI of the
// profile by its index in the PVI list (kLastPVI: whichever PVI is last), so that it follows the
// profile when PVIs move. The real stations are resolved against a profile when asked for.
//
// Each value keeps an integer, a number and a text entry for every column; the column's value
// type says which counts (Integer: the integer, String: the text, every other type: the number).
//
// Filing, version 5: station (Double), station binding (Int32), elevation (Double), start
// station, start binding, end station, end binding, start and end elevation, visibility
// (Boolean), entry count (Int32), per entry integer (Int32), number (Double), text (String).
// Versions 1 to 4 read as they were written; version 0 reads nothing more; a newer version is
// refused with 301. A refused read leaves the value as it was.

#include "VdPrfObjectsExport.h"

#include "VdRsObject.h"
#include "VdSt.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class COleVariant;
class VdDbProfile;
class VdRsProfileStationData;

class VD_PRFOBJECTS_API VdRsProfileStationDataValue : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 5
    };
    // The binding of an end that is free, and of an end bound to the profile's last PVI.
    static constexpr int kFreeStation = -1;
    static constexpr int kLastPVI = 2147483647;
    // A free end this close to the profile's start or end station resolves to it.
    static const double realStationTolerance;

    // Free ends at the undefined station -1e20, elevations 0.0, no entries, visible.
    explicit VdRsProfileStationDataValue(AcDbObject* owner = nullptr);
    // No owner, then assigned.
    VdRsProfileStationDataValue(const VdRsProfileStationDataValue& source);
    // Every field, the parent series included; the owner stays.
    VdRsProfileStationDataValue& operator=(const VdRsProfileStationDataValue& source);
    ~VdRsProfileStationDataValue() override;

    // The series that holds the value (null while none does).
    VdRsProfileStationData* parentData() const;
    // The column's type in the parent series; String without a parent.
    VdSt::ValueType valueType(int column) const;
    // The parent series' range flag; 0 without a parent.
    int isValueRange() const;

    // A point value. setStation makes the point free; setStationPVI binds it, the stored station
    // stays.
    double station() const;
    void setStation(double station);
    int stationPVI() const;
    void setStationPVI(int index);
    // A range value. Setting a free end past the other free, defined end exchanges the two;
    // binding an end past the other bound end exchanges the bindings.
    double startStation() const;
    void setStartStation(double station);
    int startStationPVI() const;
    void setStartStationPVI(int index);
    double endStation() const;
    void setEndStation(double station);
    int endStationPVI() const;
    void setEndStationPVI(int index);

    double elevation() const;
    void setElevation(double elevation);
    double startElevation() const;
    void setStartElevation(double elevation);
    double endElevation() const;
    void setEndElevation(double elevation);
    int visibility() const;
    void setVisibility(int visibility);

    // The stations resolved against the profile: a bound end takes its PVI's station (-1e20 for
    // a PVI the profile lacks), a free point or range start snaps to the profile's start or end
    // station within realStationTolerance. A range answers its smaller end as start and its
    // larger as end; -1e20 when either end is undefined.
    double realStation(const VdDbProfile* profile) const;
    double realStartStation(const VdDbProfile* profile) const;
    double realEndStation(const VdDbProfile* profile) const;
    double realMiddleStation(const VdDbProfile* profile) const;

    // The entry of the column that its type makes count (the text without a parent). 1; 0 with
    // the output untouched for a column the value has no entry for.
    int getValue(int column, COleVariant& value) const;
    int getValue(int column, int& value) const;
    int getValue(int column, double& value) const;
    int getValue(int column, CString& value) const;
    // 1; 0 and nothing changed for a column the value has no entry for.
    int setValue(int column, int value);
    int setValue(int column, double value);
    int setValue(int column, const CString& value);
    // The entries (0, 0.0 or "" for a column the value has no entry for).
    int valueInteger(int column) const;
    double valueDouble(int column) const;
    CString valueString(int column) const;
    // The entry formatted by the column's format and type (the stored text without a parent or
    // for a type that has no value kind).
    CString valueDisplay(int column) const;
    // n entries (none for negative n), every one reset to 0, 0.0 and "".
    void setColumnCount(int count);

    void setData(double station, int stationPVI, double startStation, int startStationPVI,
                 double endStation, int endStationPVI, double elevation, double startElevation,
                 double endElevation, const AcArray<int>& integerValues,
                 const AcArray<double>& doubleValues, const AcArray<CString>& stringValues,
                 int visibility);
    void getData(double& station, int& stationPVI, double& startStation, int& startStationPVI,
                 double& endStation, int& endStationPVI, double& elevation, double& startElevation,
                 double& endElevation, AcArray<int>& integerValues, AcArray<double>& doubleValues,
                 AcArray<CString>& stringValues, int& visibility) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdRsProfileStationData;

    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // A new last entry holding the values (a column appended to the parent).
    void appendEntry(int integerValue, double doubleValue, const CString& stringValue);
    void removeEntryAt(int column);
    bool hasEntry(int column) const;

    VdRsProfileStationData* m_pParent = nullptr; // not owned, not filed
    double m_station = -1e20;
    int m_stationPVI = kFreeStation;
    double m_elevation = 0.0;
    double m_startStation = -1e20;
    int m_startStationPVI = kFreeStation;
    double m_endStation = -1e20;
    int m_endStationPVI = kFreeStation;
    double m_startElevation = 0.0;
    double m_endElevation = 0.0;
    AcArray<int> m_integerValues;
    AcArray<double> m_doubleValues;
    AcArray<CString> m_stringValues;
    int m_bVisibility = 1;
};
