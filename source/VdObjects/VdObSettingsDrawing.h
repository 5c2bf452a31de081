#pragma once
// The objects module's settings of one drawing: the output scale (paper sizes times this
// value give drawing sizes), whether the element entities show their dimensions, how
// breaklines and surface boundaries show their texts and faults, and how grades are shown.
//
// Each field is named as its key in the drawing. They are kept in two xrecords under the
// product dictionary of the drawing's named objects dictionary: "Common" (OutputScale,
// ShowDimension) and "Relief" (the others), each a list of pairs (the key as group 1, then the
// value as group 90, 40 or 1). The record is loaded when it is made and written back only by
// saveSettings, which the module calls when the host saves the drawing.
//
// The output scale is always a positive finite number: setOutputScale keeps the old value for
// anything else, and a drawing that stores such a value loads the default 1.0.

#include "VdObjectsExport.h"

#include "mfc/CString.h"

class AcDbDatabase;

class VD_OBJECTS_API VdObSettingsDrawing
{
public:
    // A null database means the working database. Loads the settings at once.
    explicit VdObSettingsDrawing(AcDbDatabase* db = nullptr);
    VdObSettingsDrawing(const VdObSettingsDrawing& source) = default;
    VdObSettingsDrawing& operator=(const VdObSettingsDrawing& source) = default;
    // Does not save.
    ~VdObSettingsDrawing();

    // Every setting to its default; the database stays.
    void setDefaults();
    // Defaults, then what the drawing holds. A missing dictionary, section or key, or a
    // value of another type, keeps the default; nothing is created.
    void loadSettings();
    // Writes every setting into the drawing, creating the dictionaries and xrecords when
    // missing; an existing key's value is replaced in place. Nothing without a database.
    void saveSettings();

    double outputScale() const { return OutputScale; }
    // Zero, negative and non-finite scales are refused (the old value stays).
    void setOutputScale(double scale);
    AcDbDatabase* database() const { return m_pDatabase; }

    // Section "Common".
    double OutputScale = 1.0;
    int ShowDimension = 1;
    // Section "Relief": breaklines.
    int bBrkUsePlanOsnap = 1;
    int bBrkShowText = 1;
    CString strBrkTextStyle;
    double dBrkTextHeight = 0.1;
    CString strBrkTextColor;
    double dBrkTextSpaceX = 0.0;
    double dBrkTextSpaceY = 0.0;
    double dBrkFaultOffset = 0.001;
    int bBrkFaultShowSide = 1;
    double dBrkFaultSideOffset = 0.1;
    CString strBrkFaultSideColor;
    // Section "Relief": surface boundaries.
    int bBndUsePlanOsnap = 1;
    int bBndShowText = 1;
    CString strBndTextStyle;
    double dBndTextHeight = 0.1;
    CString strBndTextColor;
    double dBndTextSpaceX = 0.0;
    double dBndTextSpaceY = 0.0;
    // Section "Relief": grades (decimals; unit 0 percent, 1 per mille, 2 degrees).
    int nGradePrecision = 0;
    int nGradeUntType = 1;

private:
    AcDbDatabase* m_pDatabase = nullptr; // not owned
};
