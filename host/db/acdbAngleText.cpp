/*
 * Converts angles between radians and text in four forms: 0 degrees, 1 degrees-minutes-seconds, 2
 * grads and 3 radians. acdbAngToS brings the angle into a single turn, formats it and copies the
 * text out; acdbAngToF strips blanks and a sign, parses the rest and keeps turns beyond the first.
 * Both resolve the unit through angleUnit, where -1 asks the working database. Both store their
 * result only on success and answer RTERROR otherwise.
 */
#include "db/acdbAngleText.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "mfc/FormatCore.h"
#include "win/WinCrt.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

namespace
{
constexpr double kAnglePi = 3.141592653589793;
constexpr int kAngleMaxPrecision = 16;

std::optional<int> angleUnit(int unit)
{
    if (unit == -1)
    {
        const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (db == nullptr)
            return std::nullopt;
        unit = db->aunits();
    }
    // The range test also covers a value taken from the database, so a setting above 3 is refused
    // like a bad argument.
    if (unit < 0 || unit > 3)
        return std::nullopt;
    return unit;
}

// "%.*f" of the value; when that text reads back as `full` or more (a full turn), the text of 0.
std::wstring angleFixed(double value, int precision, double full)
{
    std::wstring text = vdhost::format(L"%.*f", precision, value);
    // Rounding can lift a value just below a full turn onto it: 359.97 at one decimal prints as
    // "360.0" and becomes "0.0". Comparing the text catches this, where comparing the value would
    // not.
    if (_wtof(text.c_str()) >= full)
        text = vdhost::format(L"%.*f", precision, 0.0);
    return text;
}

std::wstring angleDms(double degrees, int precision)
{
    if (precision == 0)
    {
        // Rounding can reach 360, as 359.6 does, and that is shown as 0.
        long long whole = std::llround(degrees);
        if (whole >= 360)
            whole -= 360;
        return vdhost::format(L"%lldd", whole);
    }
    if (precision <= 2)
    {
        // Rounding the total in minutes before splitting it means 60' cannot appear: 29.9999
        // degrees gives 1800 minutes, printed as 30d0'.
        long long minutes = std::llround(degrees * 60.0);
        if (minutes >= 360 * 60)
            minutes -= 360 * 60;
        return vdhost::format(L"%lldd%lld'", minutes / 60, minutes % 60);
    }
    // Precisions 3 and 4 print whole seconds; from 5 on, each step adds a decimal, so 6 gives two.
    const int decimals = precision >= 5 ? precision - 4 : 0;
    int d = static_cast<int>(std::floor(degrees));
    const double minutesLeft = (degrees - d) * 60.0;
    int m = static_cast<int>(std::floor(minutesLeft));
    double s = (minutesLeft - m) * 60.0;
    std::wstring seconds = vdhost::format(L"%.*f", decimals, s);
    if (_wtof(seconds.c_str()) >= 60.0) // the rounded seconds make a whole minute
    {
        seconds = vdhost::format(L"%.*f", decimals, 0.0);
        ++m;
    }
    // Carries run from seconds to minutes to degrees. At precision 4, 10.99999 degrees splits into
    // 10, 59 and 59.964; the seconds round to 60, the minutes become 60, and the result is
    // 11d0'0".
    if (m >= 60)
    {
        m -= 60;
        ++d;
    }
    if (d >= 360)
        d -= 360;
    return vdhost::format(L"%dd%d'%s\"", d, m, seconds.c_str());
}

// A decimal number without sign or exponent: digits with at most one point, at least one digit.
std::optional<double> angleNumber(std::wstring_view text)
{
    bool digit = false;
    bool point = false;
    for (const wchar_t ch : text)
    {
        if (ch >= L'0' && ch <= L'9')
            digit = true;
        else if (ch == L'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // Accepts "5." and ".5" but refuses a lone point and empty text.
    if (!digit)
        return std::nullopt;
    // _wtof needs a terminated string, which a view does not guarantee.
    const std::wstring copy(text);
    return _wtof(copy.c_str());
}

// Degrees, minutes and seconds as acdbAngToF reads them, in degrees.
std::optional<double> angleDmsDegrees(std::wstring_view text)
{
    double total = 0.0;
    int lastPart = -1; // 0 degrees, 1 minutes, 2 seconds
    while (!text.empty())
    {
        // Blanks between parts are not skipped: in "12d 30'" the second piece starts with a blank,
        // leaves no number and fails.
        const size_t end = text.find_first_not_of(L"0123456789.");
        const std::optional<double> number = angleNumber(text.substr(0, end));
        if (!number)
            return std::nullopt;
        if (end == std::wstring_view::npos)
        {
            if (lastPart != -1) // a number without its mark after marked parts
                return std::nullopt;
            return *number;
        }
        const wchar_t mark = text[end];
        const int part = (mark == L'd' || mark == L'D' || mark == L'\u00B0') ? 0 : mark == L'\'' ? 1 : mark == L'"' ? 2 : -1;
        // Marks must come in falling size without repeats, though parts may be left out: "30'"
        // alone is 0.5 degrees, "30'12d" is refused. An unknown mark is -1 and so fails here too.
        if (part <= lastPart)
            return std::nullopt;
        // 12d30'36" adds 12, 0.5 and 0.01 to give 12.51. Minutes and seconds may be 60 or more, so
        // 0d90' is 1.5.
        total += *number / (part == 0 ? 1.0 : part == 1 ? 60.0 : 3600.0);
        lastPart = part;
        text.remove_prefix(end + 1);
    }
    if (lastPart == -1)
        return std::nullopt;
    return total;
}

std::wstring_view angleTrim(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}
} // namespace

int acdbAngToS(double angle, int unit, int precision, ACHAR* text, std::size_t textLength)
{
    if (text == nullptr || !std::isfinite(angle))
        return RTERROR;
    const std::optional<int> u = angleUnit(unit);
    if (!u)
        return RTERROR;
    if (precision == -1)
    {
        const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        if (db == nullptr)
            return RTERROR;
        precision = db->auprec();
    }
    if (precision < 0 || precision > kAngleMaxPrecision)
        return RTERROR;

    // fmod keeps the sign of the angle, so negative results are moved up by a turn: -90 degrees
    // becomes 270.
    double turn = std::fmod(angle, 2.0 * kAnglePi);
    if (turn < 0.0)
        turn += 2.0 * kAnglePi;
    // Adding a full turn to a tiny negative remainder can round to exactly a full turn, which must
    // count as 0.
    if (turn >= 2.0 * kAnglePi)
        turn = 0.0;
    const double degrees = turn / kAnglePi * 180.0;

    std::wstring result;
    switch (*u)
    {
    case 0: result = angleFixed(degrees, precision, 360.0); break;
    case 1: result = angleDms(degrees, precision); break;
    case 2: result = angleFixed(turn / kAnglePi * 200.0, precision, 400.0) + L"g"; break;
    default: result = angleFixed(turn, precision, 2.0 * kAnglePi) + L"r"; break;
    }
    // The length has to include the terminator: "90" needs 3. Text that does not fit is refused
    // whole, not cut.
    if (result.size() + 1 > textLength)
        return RTERROR;
    std::wmemcpy(text, result.c_str(), result.size() + 1);
    return RTNORM;
}

int acdbAngToF(const ACHAR* text, int unit, double* value)
{
    if (text == nullptr || value == nullptr)
        return RTERROR;
    const std::optional<int> u = angleUnit(unit);
    if (!u)
        return RTERROR;
    std::wstring_view body = angleTrim(text);
    double sign = 1.0;
    // The sign is taken off first because the number parsers refuse one. It applies to the whole
    // angle, including minutes and seconds.
    if (!body.empty() && (body.front() == L'-' || body.front() == L'+'))
    {
        sign = body.front() == L'-' ? -1.0 : 1.0;
        body.remove_prefix(1);
    }
    std::optional<double> radians;
    switch (*u)
    {
    case 0:
        // The unit mark is optional. A mark alone leaves an empty body, which angleNumber refuses.
        if (!body.empty() && (body.back() == L'd' || body.back() == L'D' || body.back() == L'\u00B0'))
            body.remove_suffix(1);
        if (const std::optional<double> degrees = angleNumber(body))
            radians = *degrees * kAnglePi / 180.0;
        break;
    case 1:
        if (const std::optional<double> degrees = angleDmsDegrees(body))
            radians = *degrees * kAnglePi / 180.0;
        break;
    case 2:
        if (!body.empty() && (body.back() == L'g' || body.back() == L'G'))
            body.remove_suffix(1);
        if (const std::optional<double> grads = angleNumber(body))
            radians = *grads * kAnglePi / 200.0;
        break;
    default:
        if (!body.empty() && (body.back() == L'r' || body.back() == L'R'))
            body.remove_suffix(1);
        radians = angleNumber(body);
        break;
    }
    // A very long run of digits can read as infinity, so the result is checked as well as the
    // syntax.
    if (!radians || !std::isfinite(*radians))
        return RTERROR;
    *value = sign * *radians;
    return RTNORM;
}
