/*
 * Shows a sample of a hatch pattern in a static control. SetHatch works out which file to read,
 * loadHatchData turns the pattern's rows into m_definition, and setHatch evaluates them in an
 * in-memory AcDbHatch over a fixed square. OnPaint only maps the resulting segments to pixels, so
 * repainting does not read the file again. The hatch object belongs to this control, which
 * replaces it on each successful load and deletes it at the end.
 */
#include "CVdUiHatchPreview.h"


#include "db/AcDbHostApplicationServices.h"
#include "mfc/CStdioFile.h"
#include "ui/CPaintDC.h"
#include "ui/SysColors.h"
#include "win/WinCrt.h"
#include "win/WinFiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

BEGIN_MESSAGE_MAP(CVdUiHatchPreview, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
// The side of the square the sample is hatched in, in drawing units.
constexpr double kVdUiHatchSquare = 5.0;
}

CVdUiHatchPreview::~CVdUiHatchPreview()
{
    delete m_pHatch;
}

Acad::ErrorStatus CVdUiHatchPreview::SetHatch(const wchar_t* pattern, double angle)
{
    wchar_t drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {}, name[_MAX_FNAME] = {}, ext[_MAX_EXT] = {};
    if (_wsplitpath_s(pattern ? pattern : L"", drive, _MAX_DRIVE, dir, _MAX_DIR, name, _MAX_FNAME, ext, _MAX_EXT) != 0)
        return Acad::eInvalidInput;
    CString file;
    // An extension makes the argument a file of its own, named after its pattern: BRICK.pat is
    // searched for the header *BRICK. A folder without an extension, as in hatch\BRICK, means the
    // acadiso.pat in that folder. A bare name, or null, goes through the host's file search and
    // falls back to the plain file name.
    if (ext[0] != L'\0')
        file = pattern;
    else if (drive[0] != L'\0' || dir[0] != L'\0')
        file = CString(drive) + dir + L"acadiso.pat";
    else
    {
        ACHAR found[260] = {};
        if (acdbHostApplicationServices()->findFile(found, 260, L"acadiso.pat",
                                                    acdbHostApplicationServices()->workingDatabase(),
                                                    AcDbHostApplicationServices::kPatternFile) == Acad::eOk)
            file = found;
        else
            file = L"acadiso.pat";
    }
    const Acad::ErrorStatus read = loadHatchData(file, name);
    // After a failed load the name, angle, definition and hatch are still those of the previous
    // pattern, so the control goes on showing it.
    if (read != Acad::eOk)
    {
        if (m_hWnd)
            Invalidate();
        return read;
    }
    m_strPattern = name;
    // The caller gives degrees and the hatch takes radians: 45 becomes about 0.785.
    m_dAngle = angle * std::numbers::pi / 180.0;
    const Acad::ErrorStatus built = setHatch();
    if (m_hWnd)
        Invalidate();
    return built;
}

Acad::ErrorStatus CVdUiHatchPreview::loadHatchData(const wchar_t* file, const wchar_t* name)
{
    if (GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES)
        return Acad::eFileNotFound;
    CStdioFile input;
    if (!input.Open(file, CFile::modeRead | CFile::typeText | CFile::shareDenyWrite))
        return Acad::eFileAccessErr;
    // Rows are gathered here first, so a malformed one can end the load without disturbing
    // m_definition.
    std::vector<std::vector<double>> lines;
    bool found = false;
    CString line;
    while (input.ReadString(line))
    {
        const int comment = line.Find(L';');
        if (comment >= 0)
            line = line.Left(comment);
        line.Trim();
        if (line.IsEmpty())
            continue;
        if (line[0] == L'*')
        {
            // The next header after the wanted one ends its rows, and the rest of the file is not
            // read.
            if (found)
                break;
            const int comma = line.Find(L',');
            // "*ANSI31, ANSI Iron" has its comma at 7, which gives "ANSI31"; a header without a
            // comma is taken whole. The comparison ignores case.
            CString header = comma >= 0 ? line.Mid(1, comma - 1) : line.Mid(1);
            header.Trim();
            found = header.CompareNoCase(name) == 0;
            continue;
        }
        if (!found)
            continue;
        std::vector<double> fields;
        int start = 0;
        for (;;)
        {
            const int comma = line.Find(L',', start);
            const CString field = comma >= 0 ? line.Mid(start, comma - start) : line.Mid(start);
            // The field after the last comma is stored before the loop ends, so "45, 0, 0, 0,
            // 3.175" yields five values.
            fields.push_back(_wtof(field));
            if (comma < 0)
                break;
            start = comma + 1;
        }
        // A row needs its angle, base x and y, and offset x and y; whatever follows is dash
        // lengths.
        if (fields.size() < 5)
        {
            input.Close();
            return Acad::eInvalidInput;
        }
        lines.push_back(std::move(fields));
    }
    input.Close();
    // Everything but the angles is divided by the largest of them in absolute value.
    double divisor = 1e-10;
    // One divisor serves all rows, which keeps their proportions to each other. For the single row
    // 45, 0, 0, 0, 3.175 it is 3.175 and the offset becomes (0, 1). The tiny starting value
    // prevents a division by zero when all these fields are 0.
    for (const std::vector<double>& fields : lines)
        for (size_t i = 1; i < fields.size(); ++i)
            divisor = std::max(divisor, std::fabs(fields[i]));
    m_definition.clear();
    for (const std::vector<double>& fields : lines)
    {
        AcDbHatch::PatternLine definition;
        definition.angle = fields[0] * std::numbers::pi / 180.0;
        definition.base = AcGePoint2d(fields[1] / divisor, fields[2] / divisor);
        definition.offset = AcGeVector2d(fields[3] / divisor, fields[4] / divisor);
        // The divisor is positive, so negative lengths, the gaps of a pattern, keep their sign.
        for (size_t i = 5; i < fields.size(); ++i)
            definition.dashes.push_back(fields[i] / divisor);
        m_definition.push_back(std::move(definition));
    }
    return Acad::eOk;
}

Acad::ErrorStatus CVdUiHatchPreview::setHatch()
{
    delete m_pHatch;
    m_pHatch = new AcDbHatch;
    m_pHatch->setNormal(AcGeVector3d::kZAxis);
    m_pHatch->setElevation(0.0);
    m_pHatch->setAssociative(false);
    m_pHatch->setPatternAngle(m_dAngle);
    m_pHatch->setPatternScale(1.0);
    const Acad::ErrorStatus set = m_pHatch->setPatternDefinition(L"temp", m_definition);
    if (set != Acad::eOk)
        return set;
    AcGePoint2dArray square;
    // The first corner is repeated to close the loop. Each vertex needs its own bulge, and 0 makes
    // the edge straight.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, kVdUiHatchSquare}, {kVdUiHatchSquare, kVdUiHatchSquare},
                               {kVdUiHatchSquare, 0.0}, {0.0, 0.0}})
        square.append(AcGePoint2d(x, y));
    AcGeDoubleArray bulges;
    for (int i = 0; i < square.length(); ++i)
        bulges.append(0.0);
    m_pHatch->appendLoop(AcDbHatch::kPolyline, square, bulges);
    m_pHatch->setHatchStyle(AcDbHatch::kNormal);
    return m_pHatch->evaluateHatch(false);
}

void CVdUiHatchPreview::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    dc.MoveTo(0, height - 1);
    dc.LineTo(0, 0);
    dc.LineTo(width - 1, 0);
    dc.LineTo(width - 1, height - 1);
    dc.LineTo(0, height - 1);
    // A solid fill needs no line segments, so it is painted directly, over the frame as well.
    if (m_strPattern.CompareNoCase(L"SOLID") == 0)
    {
        dc.FillSolidRect(&client, RGB(0, 0, 0));
        return;
    }
    if (!m_pHatch)
        return;
    AcGePoint2dArray starts, ends;
    if (m_pHatch->getHatchLinesData(starts, ends) != Acad::eOk || starts.isEmpty())
        return;
    // The 5 x 5 square onto the control, y up.
    const auto mapX = [&](double x) { return static_cast<int>(width * x / kVdUiHatchSquare + 0.5); };
    // In a control 50 high, y = 5 lands on row 0 and y = 1 on row 40; adding 0.5 rounds to the
    // nearest pixel.
    const auto mapY = [&](double y) { return height - static_cast<int>(height * y / kVdUiHatchSquare + 0.5); };
    for (int i = 0; i < starts.length() && i < ends.length(); ++i)
    {
        const int x1 = mapX(starts[i].x), y1 = mapY(starts[i].y), x2 = mapX(ends[i].x), y2 = mapY(ends[i].y);
        // LineTo leaves out its end point, so a dot or a dash shorter than a pixel would vanish if
        // it were drawn as a line.
        if (x1 == x2 && y1 == y2)
            dc.SetPixel(x1, y1, RGB(0, 0, 0));
        else
        {
            dc.MoveTo(x1, y1);
            dc.LineTo(x2, y2);
        }
    }
}
