#pragma once
// A static control that paints a sample of one hatch pattern: the pattern's definition is
// read from a pattern file, normalised so that its largest origin, offset or dash is 1, and
// handed to a hatch over a 5 x 5 square, whose lines are then drawn to fit the control.
// SOLID paints the whole control black.

#include "VdBaseExport.h"

#include "db/AcDbHatch.h"
#include "ui/CStatic.h"

#include <vector>

class VD_BASE_API CVdUiHatchPreview : public CStatic
{
public:
    CVdUiHatchPreview() = default;
    ~CVdUiHatchPreview() override;

    // `pattern` names the pattern by its file-name part: "folder/ANSI31" reads folder +
    // "acadiso.pat", "ANSI31" the "acadiso.pat" the host finds, "folder/my.pat" reads that
    // file for the pattern "my". `angle` in degrees. Answers eFileNotFound (76) or
    // eFileAccessErr (72) for the file, eInvalidInput (3) for a definition line of fewer than
    // five numbers (the previous sample then stays), else the hatch's status.
    Acad::ErrorStatus SetHatch(const wchar_t* pattern, double angle);

    DECLARE_MESSAGE_MAP()

protected:
    void OnPaint();

    // Reads and normalises the pattern `name` of `file` into m_definition.
    Acad::ErrorStatus loadHatchData(const wchar_t* file, const wchar_t* name);
    // Builds the hatch over the 5 x 5 square from m_definition.
    Acad::ErrorStatus setHatch();

    AcDbHatch* m_pHatch = nullptr;
    double m_dAngle = 0.0; // radians
    CString m_strPattern;
    // The definition read last, normalised; it goes to the hatch in memory (no pattern file
    // is written anywhere).
    std::vector<AcDbHatch::PatternLine> m_definition;
};
