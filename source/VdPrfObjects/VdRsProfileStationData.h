#pragma once
// One named series of station data: its columns (caption, value type, format and default
// entries) and its values, in series order. The series owns its values; every value has one
// entry per column. The elevation flags and defaults are stored, copied and filed for the
// editing commands; nothing here reads them.
//
// The owner (the object that holds the set, or the set itself) answers every read and write
// check of the series and of its values; a series without owner checks nothing.
//
// Filing, version 4: name, description (String), range flag, elevation flag (Boolean), elevation
// default (Double), start elevation flag and default, end elevation flag and default, column
// count (Int32), per column caption (String), value type (UInt8), format (String), default
// integer (Int32), default number (Double), default text (String); value count (Int32) and the
// values' records. Versions 1 to 3 read as they were written (version 1 makes one column
// captioned "Значение"); version 0 reads nothing more; a newer version is refused with 301.
// Counts are checked against what the filer still holds; a value that fails to read ends the
// read with its status, and a refused read leaves the series as it was.

#include "VdPrfObjectsExport.h"

#include "VdRsObject.h"
#include "VdSt.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdRsProfileStationDataValue;

class VD_PRFOBJECTS_API VdRsProfileStationData : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    // No name, no columns, no values; values at stations with an elevation.
    explicit VdRsProfileStationData(AcDbObject* owner = nullptr);
    // No owner, then assigned.
    VdRsProfileStationData(const VdRsProfileStationData& source);
    // The fields, the columns and a copy of every value (parent this series, owner this series'
    // owner); the owner stays.
    VdRsProfileStationData& operator=(const VdRsProfileStationData& source);
    ~VdRsProfileStationData() override;

    // The owner of the series and of every value.
    void setOwnerDbObject(AcDbObject* owner) override;

    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    // 1: values cover station ranges; 0: values sit at stations.
    int isValueRange() const;
    void setIsValueRange(int range);
    int useElevation() const;
    void setUseElevation(int use);
    double elevationDefault() const;
    void setElevationDefault(double elevation);
    int useStartElevation() const;
    void setUseStartElevation(int use);
    double startElevationDefault() const;
    void setStartElevationDefault(double elevation);
    int useEndElevation() const;
    void setUseEndElevation(int use);
    double endElevationDefault() const;
    void setEndElevationDefault(double elevation);

    // Columns. Captions are unique within the series and not empty.
    int columnCount() const;
    // 0 for an empty or present caption. Else appends the column (an empty format: the
    // drawing's format of the type), default entries 0, 0.0 and "", and gives every value a new
    // entry with those defaults: 1.
    int columnAppend(const CString& caption, VdSt::ValueType type, const CString& format);
    // Removes the column and every value's entry of it; nothing without columns.
    void columnRemoveAt(int index);
    // The index of the column of the caption; -1 when none.
    int columnIndex(const CString& caption) const;
    CString valueCaption(int index) const;
    // 0 for an empty caption, the column's own or another column's; else renames: 1.
    int setValueCaption(int index, const CString& caption);
    VdSt::ValueType valueType(int index) const;
    // The type of the column of the caption; -1 when none.
    int valueType(const CString& caption) const;
    // A new type resets the column's format (the drawing's format of the type) and defaults;
    // the values' entries stay.
    void setValueType(int index, VdSt::ValueType type);
    CString valueFormat(int index) const;
    void setValueFormat(int index, const CString& format);
    int getDefaultValue(int index, int& value) const;
    int getDefaultValue(int index, double& value) const;
    int getDefaultValue(int index, CString& value) const;
    int setDefaultValue(int index, int value);
    int setDefaultValue(int index, double value);
    int setDefaultValue(int index, const CString& value);
    int defaultValueInteger(int index) const;
    double defaultValueDouble(int index) const;
    CString defaultValueString(int index) const;

    // Values, in series order; the series owns them.
    int count() const;
    VdRsProfileStationDataValue* at(int index) const;
    // A new value with the columns' default entries, appended and returned.
    VdRsProfileStationDataValue* newValue();
    // Takes the value (parent and owner set), at the end or before index: 1.
    int append(VdRsProfileStationDataValue* value);
    int insertAt(int index, VdRsProfileStationDataValue* value);
    void removeAt(int index);
    // Deletes every value (no access check).
    void removeAll();

    // All fields but the values at once. setData refuses (0, nothing changed) column arrays
    // whose lengths differ from columnCount; else 1.
    int setData(const CString& name, const CString& description, int isValueRange, int useElevation,
                double elevationDefault, int useStartElevation, double startElevationDefault,
                int useEndElevation, double endElevationDefault, int columnCount,
                const AcArray<CString>& captions, const AcArray<int>& valueTypes,
                const AcArray<CString>& formats, const AcArray<int>& defaultIntegers,
                const AcArray<double>& defaultDoubles, const AcArray<CString>& defaultStrings);
    void getData(CString& name, CString& description, int& isValueRange, int& useElevation,
                 double& elevationDefault, int& useStartElevation, double& startElevationDefault,
                 int& useEndElevation, double& endElevationDefault, int& columnCount,
                 AcArray<CString>& captions, AcArray<int>& valueTypes, AcArray<CString>& formats,
                 AcArray<int>& defaultIntegers, AcArray<double>& defaultDoubles,
                 AcArray<CString>& defaultStrings) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void takeValue(VdRsProfileStationDataValue* value);

    CString m_name;
    CString m_description;
    int m_bIsValueRange = 0;
    int m_bUseElevation = 1;
    double m_elevationDefault = 0.0;
    int m_bUseStartElevation = 0;
    double m_startElevationDefault = 0.0;
    int m_bUseEndElevation = 0;
    double m_endElevationDefault = 0.0;
    int m_columnCount = 0;
    AcArray<CString> m_captions;
    AcArray<int> m_valueTypes;
    AcArray<CString> m_formats;
    AcArray<int> m_defaultIntegers;
    AcArray<double> m_defaultDoubles;
    AcArray<CString> m_defaultStrings;
    AcArray<VdRsProfileStationDataValue*> m_values{0, 8};
};
