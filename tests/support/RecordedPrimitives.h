#pragma once
// A display list written as text, one primitive a line: its kind, marker, points, and for
// texts the string, height and direction. Numbers are written as their shortest round-trip
// decimal text, so two recordings compare equal only when every coordinate has the same bits.
// Used to pin what label drawing records for a fixed input against a file under tests/data:
// on a difference the test writes what it recorded beside the test pictures and names the
// first line that differs.

#include "gi/GiDisplayList.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vdtest
{
inline void appendNumber(std::string& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

inline void appendUtf8(std::string& out, const std::wstring& text)
{
    for (const wchar_t c : text)
    {
        const auto code = static_cast<char32_t>(c);
        if (code < 0x80)
            out += static_cast<char>(code);
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}

inline std::vector<std::string> recordedLines(const vdhost::GiDisplayList& list)
{
    static const char* const kinds[] = {"polyline", "polygon", "circle", "arc",       "text",
                                        "xline",    "ray",     "point",  "shellface", "image"};
    std::vector<std::string> lines;
    for (const vdhost::GiPrimitive& p : list)
    {
        std::string line = kinds[p.kind];
        line += ' ';
        line += std::to_string(p.traits.marker);
        for (const AcGePoint3d& point : p.points)
        {
            line += " (";
            appendNumber(line, point.x);
            line += ' ';
            appendNumber(line, point.y);
            line += ' ';
            appendNumber(line, point.z);
            line += ')';
        }
        if (p.kind == vdhost::GiPrimitive::kText)
        {
            line += " h ";
            appendNumber(line, p.height);
            line += " dir (";
            appendNumber(line, p.direction.x);
            line += ' ';
            appendNumber(line, p.direction.y);
            line += ") \"";
            appendUtf8(line, p.text);
            line += '"';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Empty when the recording matches the file line for line; else what differs (the file's
// first differing line and the recording's), and the recording is written to `actualPath`.
inline std::string compareWithFile(const std::vector<std::string>& lines, const std::string& expectedPath,
                                   const std::string& actualPath)
{
    std::vector<std::string> expected;
    std::ifstream in(expectedPath, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    std::string difference;
    if (!in.eof())
        difference = "cannot read " + expectedPath;
    for (std::size_t i = 0; difference.empty() && i < std::max(lines.size(), expected.size()); ++i)
    {
        const std::string want = i < expected.size() ? expected[i] : "(nothing)";
        const std::string got = i < lines.size() ? lines[i] : "(nothing)";
        if (want != got)
            difference = "line " + std::to_string(i + 1) + "\n  expected: " + want + "\n  recorded: " + got;
    }
    if (!difference.empty())
    {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(actualPath).parent_path(), ignored);
        std::ofstream out(actualPath, std::ios::binary);
        for (const std::string& line : lines)
            out << line << '\n';
        difference += "\n  the recording is in " + actualPath;
    }
    return difference;
}
} // namespace vdtest
