/*
 * Builds DXF text in m_text, which grows until the caller takes it. writeItems passes a memory
 * filer's items to writeItem, which picks a group method by the item's value kind; the code line
 * goes out first through code, then the value line. Points are split into reals and ids become
 * handles. A negative precision given with a real falls back to the writer's own.
 */
#include "db/DbDxfWriter.h"

#include "db/AcDbHandle.h"
#include "win/WinString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace vdhost
{
// Clamped to -1..16: -5 becomes -1 and 20 becomes 16.
DbDxfWriter::DbDxfWriter(int precision) : m_precision(precision < -1 ? -1 : (precision > 16 ? 16 : precision))
{
    m_text.reserve(1 << 16);
}

void DbDxfWriter::code(int groupCode)
{
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%3d\n", groupCode);
    m_text.append(buffer, static_cast<size_t>(length));
}

int DbDxfWriter::effectivePrecision(int precision) const
{
    if (precision >= 0)
        return precision > 16 ? 16 : precision;
    return m_precision;
}

std::string DbDxfWriter::formatReal(double value, int precision)
{
    if (!std::isfinite(value))
        value = 0.0; // no DXF reader takes nan or inf
    if (value == 0.0)
        value = 0.0; // no "-0.0"
    // Room for the longest fixed form: sign, 309 digits, point and 16 decimals make 327
    // characters.
    char buffer[400];
    std::to_chars_result result;
    if (precision < 0)
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               precision > 16 ? 16 : precision);
    std::string text(buffer, result.ptr);
    // The shortest form may carry an exponent, which the zero trimming below would damage: 1.5e+10
    // would turn into 1.5e+1.
    if (text.find_first_of("eE") != std::string::npos)
        return text;
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return text + ".0";
    size_t end = text.size();
    // With 4 places 2.5000 is cut to 2.5 and 3.0000 to 3.0, as point + 2 keeps one decimal.
    while (end > point + 2 && text[end - 1] == '0')
        --end;
    text.resize(end);
    // A small negative can become zero only by rounding: -0.00001 with 4 places gives -0.0000,
    // trimmed to -0.0.
    if (text == "-0.0")
        text = "0.0";
    return text;
}

std::string DbDxfWriter::encodeText(std::wstring_view text)
{
    std::string utf8 = wideToUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8)
    {
        // Unsigned, so that the bytes of a multibyte UTF-8 character (0x80 and up) don't pass for
        // control characters where char is signed.
        const unsigned char byte = static_cast<unsigned char>(ch);
        // The added space keeps a literal ^J in the text from reading back as a line feed: it goes
        // out as ^ J.
        if (byte == '^')
            out += "^ ";
        else if (byte < 0x20 || byte == 0x7F)
        {
            // Adding 0x40 turns a tab (0x09) into ^I; 0x7F has its own form, ^?.
            out += '^';
            out += static_cast<char>(byte == 0x7F ? '?' : byte + 0x40);
        }
        else
            out += ch;
    }
    return out;
}

Adesk::UInt64 DbDxfWriter::handleOf(const AcDbObjectId& id)
{
    if (id.isNull() || id.isErased())
        return 0;
    return id.handle().value();
}

void DbDxfWriter::group(int groupCode, std::wstring_view text)
{
    code(groupCode);
    m_text += encodeText(text);
    m_text += '\n';
}

void DbDxfWriter::groupAscii(int groupCode, std::string_view text)
{
    // Appended without encoding, so a line break in the text would split the group.
    code(groupCode);
    m_text += text;
    m_text += '\n';
}

void DbDxfWriter::groupInt(int groupCode, Adesk::Int64 value)
{
    code(groupCode);
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
    m_text += '\n';
}

void DbDxfWriter::groupReal(int groupCode, double value, int precision)
{
    code(groupCode);
    m_text += formatReal(value, effectivePrecision(precision));
    m_text += '\n';
}

void DbDxfWriter::groupPoint(int groupCode, double x, double y, double z, int precision)
{
    groupReal(groupCode, x, precision);
    groupReal(groupCode + 10, y, precision);
    groupReal(groupCode + 20, z, precision);
}

void DbDxfWriter::groupPoint2d(int groupCode, double x, double y, int precision)
{
    groupReal(groupCode, x, precision);
    groupReal(groupCode + 10, y, precision);
}

void DbDxfWriter::groupHandle(int groupCode, Adesk::UInt64 handle)
{
    code(groupCode);
    char buffer[24];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%llX\n", static_cast<unsigned long long>(handle));
    m_text.append(buffer, static_cast<size_t>(length));
}

void DbDxfWriter::groupId(int groupCode, const AcDbObjectId& id)
{
    groupHandle(groupCode, handleOf(id));
}

void DbDxfWriter::writeItems(const std::vector<DxfMemoryFiler::Item>& items)
{
    for (const DxfMemoryFiler::Item& item : items)
        writeItem(item);
}

void DbDxfWriter::writeItem(const DxfMemoryFiler::Item& item)
{
    switch (item.type())
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        group(item.code, item.text);
        break;
    case VdResbufValueType::kReal:
        groupReal(item.code, item.real[0], item.precision);
        break;
    case VdResbufValueType::kPoint3d:
        groupPoint(item.code, item.real[0], item.real[1], item.real[2], item.precision);
        break;
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kInt32:
    case VdResbufValueType::kInt64:
    case VdResbufValueType::kBool:
        groupInt(item.code, item.integer);
        break;
    case VdResbufValueType::kName:
        groupId(item.code, item.id());
        break;
    case VdResbufValueType::kBinary:
    {
        const auto* bytes = reinterpret_cast<const BYTE*>(item.binary.data());
        size_t done = 0;
        // 300 bytes go out as groups of 127, 127 and 46. The body runs once even for empty data,
        // which still writes one group with an empty value.
        do
        {
            const size_t count = std::min<size_t>(127, item.binary.size() - done);
            std::string hex;
            hex.reserve(count * 2);
            appendHex(hex, std::span<const BYTE>(bytes + done, count), true);
            groupAscii(item.code, hex);
            done += count;
        } while (done < item.binary.size());
        break;
    }
    default:
        // A kind without a case above writes nothing, not even its code line.
        break;
    }
}
} // namespace vdhost
