#pragma once
// What a shell command prints, and the two commands the module tests read: the host program's
// module listing and a module's dynamic symbol table. A test program that includes this defines
// VD_HOST_PROGRAM (the host program's path) and VD_MODULE_DIR (the folder of its modules).

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>

// Everything the command writes to its standard output (a command that wants its errors too
// ends in "2>&1"); empty, with a failed expectation, when it cannot be started.
inline std::string commandOutput(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    std::string output;
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// "vdhost modules" over the build's module folder, with its errors.
inline std::string hostModuleListing()
{
    return commandOutput(std::string("VD_MODULE_DIR='") + VD_MODULE_DIR + "' '" + VD_HOST_PROGRAM +
                         "' modules 2>&1");
}

// The symbols a module of the build's module folder defines for the dynamic linker, one a line
// as nm prints them ("-D" plain, "-DC" with C++ names), with nm's errors.
inline std::string moduleSymbols(const std::string& moduleFile, const std::string& nmOptions = "-D")
{
    return commandOutput("nm " + nmOptions + " --defined-only '" + VD_MODULE_DIR + "/" + moduleFile +
                         "' 2>&1");
}

// A class's line in the module listing: "  Name : Parent (DXF NAME)". Class and DXF names are
// ASCII.
inline std::string moduleListingLine(const wchar_t* name, const wchar_t* parent, const wchar_t* dxf)
{
    const auto narrow = [](const wchar_t* text) { return std::string(text, text + std::wcslen(text)); };
    return "  " + narrow(name) + " : " + narrow(parent) + " (DXF " + narrow(dxf) + ")\n";
}
