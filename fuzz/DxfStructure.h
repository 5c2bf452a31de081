#pragma once
// A structural check of an ASCII DXF as AcDbDatabase::dxfOut writes it, fast enough to run on
// every input a fuzzer accepts: the text is pairs of lines (a group code, then its value);
// sections open with 0 SECTION and 2 NAME, close with 0 ENDSEC, never nest and appear once
// each; the file ends with 0 EOF and nothing after it; TABLE ... ENDTAB only in TABLES and
// BLOCK ... ENDBLK only in BLOCKS, each closed before the next opens; and outside HEADER
// (whose $HANDSEED is a group 5 too) every handle of a record (its first group 5, or 105 of a
// DIMSTYLE) is non-zero hexadecimal and no two records share one.

#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace dxfcheck
{
inline std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// An empty answer when the text is sound, else what is wrong and where (the line number).
inline std::string checkDxfStructure(std::string_view text)
{
    size_t pos = 0;
    size_t line = 0;
    auto nextLine = [&](std::string_view& out)
    {
        if (pos >= text.size())
            return false;
        const size_t end = text.find('\n', pos);
        out = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++line;
        return true;
    };
    auto failure = [&](const std::string& what) { return what + " (line " + std::to_string(line) + ")"; };

    std::string section;           // the open section, empty between sections
    std::set<std::string> sections; // the sections seen
    bool expectSectionName = false;
    bool inTable = false;
    bool inBlock = false;
    bool recordHasHandle = true;
    std::string recordType;
    std::set<std::string> handles;
    bool ended = false;
    std::string_view codeLine;
    std::string_view value;
    while (nextLine(codeLine))
    {
        if (ended)
            return failure("data after EOF");
        const std::string_view codeText = trimmed(codeLine);
        if (!nextLine(value))
            return failure("a group code without its value");
        value = trimmed(value);
        if (codeText.empty() || codeText.size() > 6)
            return failure("a bad group code");
        char* stop = nullptr;
        const std::string codeCopy(codeText);
        const long code = std::strtol(codeCopy.c_str(), &stop, 10);
        if (stop == nullptr || *stop != '\0')
            return failure("a group code that is no number");
        if (expectSectionName)
        {
            if (code != 2 || value.empty())
                return failure("a section without its name");
            section = std::string(value);
            if (!sections.insert(section).second)
                return failure("section " + section + " twice");
            expectSectionName = false;
            continue;
        }
        if (code == 0)
        {
            recordType = std::string(value);
            recordHasHandle = false;
            if (recordType == "SECTION")
            {
                if (!section.empty())
                    return failure("a section inside " + section);
                expectSectionName = true;
                recordHasHandle = true;
                continue;
            }
            if (recordType == "EOF")
            {
                if (!section.empty())
                    return failure("EOF inside " + section);
                ended = true;
                continue;
            }
            if (section.empty())
                return failure(recordType + " outside any section");
            if (recordType == "ENDSEC")
            {
                if (inTable || inBlock)
                    return failure("section " + section + " ends inside a table or block");
                section.clear();
                recordHasHandle = true;
                continue;
            }
            if (recordType == "TABLE" || recordType == "ENDTAB")
            {
                if (section != "TABLES")
                    return failure(recordType + " in " + section);
                if (inTable == (recordType == "TABLE"))
                    return failure(recordType + " out of order");
                inTable = recordType == "TABLE";
                recordHasHandle = recordType == "ENDTAB";
                continue;
            }
            if (recordType == "BLOCK" || recordType == "ENDBLK")
            {
                if (section != "BLOCKS")
                    return failure(recordType + " in " + section);
                if (inBlock == (recordType == "BLOCK"))
                    return failure(recordType + " out of order");
                inBlock = recordType == "BLOCK";
                continue;
            }
            if (section == "TABLES" && !inTable)
                return failure(recordType + " outside a table");
            if (section == "BLOCKS" && !inBlock)
                return failure(recordType + " outside a block");
            if (section == "HEADER" || section == "CLASSES")
                recordHasHandle = true;
            continue;
        }
        if (section.empty())
            return failure("a group outside any section");
        if (recordHasHandle || section == "HEADER" || section == "CLASSES")
            continue;
        if (code == 5 || (code == 105 && recordType == "DIMSTYLE"))
        {
            recordHasHandle = true;
            if (value.empty() || value.size() > 16 || value.find_first_not_of("0123456789ABCDEFabcdef") !=
                                                          std::string_view::npos)
                return failure("a bad handle '" + std::string(value) + "'");
            if (value.find_first_not_of('0') == std::string_view::npos)
                return failure("handle 0");
            std::string handle(value);
            for (char& c : handle)
                if (c >= 'a' && c <= 'f')
                    c = static_cast<char>(c - 'a' + 'A');
            if (!handles.insert(handle).second)
                return failure("handle " + std::string(value) + " twice");
        }
    }
    if (expectSectionName)
        return failure("a section without its name");
    if (!ended)
        return failure("no EOF");
    return {};
}
} // namespace dxfcheck
