#pragma once
// The display settings of one drawing: the drawing's default value object of every value type
// (integers, strings, numbers, distances, coordinates, elevations, angles, directions, areas,
// volumes, grades, stations and paper sizes), the text shown for a missing value, the rounding
// options of profile elevations and grades and two visibility switches.
//
// They live in the drawing's settings section "\Vardino\Common", shared with the objects
// module's settings (each writer replaces only its own keys): the value objects as their format
// strings, the switches as decimal texts ("." for the undefined integer), the precision as an
// integer, the empty-value text as text. The settings load when they are made and are written
// back only by saveSettings, which the module calls when the drawing is saved. A precision read
// from the drawing outside 0..8 leaves the default 2.

#include "VdSt.h"
#include "VdStValueAngle.h"
#include "VdStValueArea.h"
#include "VdStValueCoordinate.h"
#include "VdStValueDirection.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueElevation.h"
#include "VdStValueGrade.h"
#include "VdStValueInteger.h"
#include "VdStValuePaper.h"
#include "VdStValueStation.h"
#include "VdStValueString.h"
#include "VdStValueVolume.h"
#include "VdStylesExport.h"

#include "mfc/CString.h"

class AcDbDatabase;
class VdStValue;

class VD_STYLES_API VdStSettingsDrawing
{
public:
    // A null database means the working database. Loads the settings at once.
    explicit VdStSettingsDrawing(AcDbDatabase* db = nullptr);
    VdStSettingsDrawing(const VdStSettingsDrawing&) = delete;
    VdStSettingsDrawing& operator=(const VdStSettingsDrawing&) = delete;
    // Does not save.
    ~VdStSettingsDrawing();

    AcDbDatabase* database() const { return m_pDatabase; }

    void setDefaults();
    // What the drawing's section holds replaces the current values; a missing section or key,
    // a format the value kind refuses and an integer text that is neither "." nor a plain signed
    // number keep them. Nothing is created.
    void loadSettings();
    // Writes every key into the section, creating it when missing.
    void saveSettings();

    // The value object of the type (owned here), given the name when one is passed; null for a
    // type outside the value types.
    VdStValue* settingsValue(VdSt::ValueType type, const wchar_t* name = nullptr);

    // The drawing's output scale, kept by the objects module's settings of the database.
    double outputScale() const;
    void setOutputScale(double scale);

    int visibleOsnapByLayer() const { return m_nVisibleOsnapByLayer; }
    void setVisibleOsnapByLayer(int visible) { m_nVisibleOsnapByLayer = visible; }
    int visibleIsolationObject() const { return m_nVisibleIsolationObject; }
    void setVisibleIsolationObject(int visible) { m_nVisibleIsolationObject = visible; }
    int useRoundProfileElevation() const { return m_nUseRoundProfileElevation; }
    void setUseRoundProfileElevation(int use) { m_nUseRoundProfileElevation = use; }
    int useRoundProfileGrade() const { return m_nUseRoundProfileGrade; }
    void setUseRoundProfileGrade(int use) { m_nUseRoundProfileGrade = use; }
    int roundProfilePrecision() const { return m_nRoundProfileElevationPrecision; }
    void setRoundProfileElevationPrecision(int precision) { m_nRoundProfileElevationPrecision = precision; }
    CString emptyValueString() const { return m_strEmptyValue; }
    void setEmptyValueString(const CString& text) { m_strEmptyValue = text; }

private:
    // The integers stored as text: 0 osnap by layer, 1 isolation object, 2 and 3 the rounding
    // switches of profile elevations and grades.
    int* integerField(int index);

    VdStValueInteger m_valueInteger;
    VdStValueString m_valueString;
    VdStValueDouble m_valueDouble;
    VdStValueDistance m_valueDistance;
    VdStValueCoordinate m_valueCoordinate;
    VdStValueElevation m_valueElevation;
    VdStValueAngle m_valueAngle;
    VdStValueDirection m_valueDirection;
    VdStValueArea m_valueArea;
    VdStValueVolume m_valueVolume;
    VdStValueGrade m_valueGrade;
    VdStValueStation m_valueStation;
    VdStValuePaper m_valuePaper;
    CString m_strEmptyValue = L"????";
    AcDbDatabase* m_pDatabase = nullptr; // not owned
    int m_nVisibleOsnapByLayer = 0;
    int m_nVisibleIsolationObject = 0;
    int m_nUseRoundProfileElevation = 1;
    int m_nUseRoundProfileGrade = 1;
    int m_nRoundProfileElevationPrecision = 2;
};
