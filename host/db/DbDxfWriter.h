#pragma once
// The text side of the host's DXF output: ASCII groups, each a group code line ("%3d") and a
// value line. Objects file their groups into a DxfMemoryFiler; writeItems turns those items
// into text, with ids written as the handles of their objects.
//
// Text values are UTF-8 (the encoding of AC1021 and later files); a control character is
// written in caret form (^J for a line feed, "^ " for a caret), so a value stays on one line.
// Reals are written in the C locale: with p decimal places (0..16) as fixed notation with the
// trailing zeros dropped (at least one decimal digit stays), with p = -1 as the shortest text
// that reads back to the same double. Points take the code for x, code + 10 for y and
// code + 20 for z. Binary chunks are upper-case hexadecimal, 127 bytes per group.

#include "db/DxfMemoryFiler.h"
#include "rx/AdeskTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vdhost
{
class DbDxfWriter
{
public:
    // precision: the decimal places of reals that carry none of their own (-1..16).
    explicit DbDxfWriter(int precision = -1);

    void group(int code, std::wstring_view text);
    void groupAscii(int code, std::string_view text); // text known to be plain ASCII
    void groupInt(int code, Adesk::Int64 value);
    void groupReal(int code, double value, int precision = -1);
    void groupPoint(int code, double x, double y, double z, int precision = -1);
    void groupPoint2d(int code, double x, double y, int precision = -1);
    // A handle as upper-case hexadecimal ("0" for null).
    void groupHandle(int code, Adesk::UInt64 handle);
    // The handle of the id's object; "0" for a null id or an object that is erased.
    void groupId(int code, const AcDbObjectId& id);

    // The items of a memory filer, in order.
    void writeItems(const std::vector<DxfMemoryFiler::Item>& items);
    void writeItem(const DxfMemoryFiler::Item& item);

    const std::string& text() const { return m_text; }
    std::string takeText() { return std::move(m_text); }

    // The text forms on their own (for tests and callers that build values).
    static std::string formatReal(double value, int precision);
    static std::string encodeText(std::wstring_view text);
    static Adesk::UInt64 handleOf(const AcDbObjectId& id);

private:
    void code(int groupCode);
    int effectivePrecision(int precision) const;

    std::string m_text;
    int m_precision;
};
} // namespace vdhost
