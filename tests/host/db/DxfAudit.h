#pragma once
// Checks of written DXF files through ezdxf (Debian package python3-ezdxf), an independent
// reader: its audit command, and its strict reader (recover, then audit) which must find
// neither errors nor anything to repair. Scripts run with the file's path as their argument.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The python with ezdxf: the system's first, then the one on the path; empty when none.
inline std::string pythonWithEzdxf()
{
    for (const char* candidate : {"/usr/bin/python3", "python3"})
    {
        const std::string command = std::string(candidate) + " -c 'import ezdxf' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            return candidate;
    }
    return std::string();
}

// A path as one single-quoted shell word.
inline std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Runs a command, its output (stdout and stderr) into output; answers the exit status.
inline int runCaptured(const std::string& command, const std::filesystem::path& outputFile,
                       std::string& output)
{
    const int status = std::system((command + " >" + shellQuoted(outputFile.string()) + " 2>&1").c_str());
    output = readFileBytes(outputFile);
    return status;
}

// Runs a python script (written into the folder) on a DXF file; answers the exit status and
// the script's output.
inline int runDxfScript(const std::string& script, const std::filesystem::path& dxf, const TempFolder& folder,
                        std::string& output)
{
    const std::string python = pythonWithEzdxf();
    if (python.empty())
    {
        output = "python3 with ezdxf is needed (Debian package python3-ezdxf)";
        return -1;
    }
    std::ofstream(folder / "script.py") << script;
    return runCaptured(python + " " + shellQuoted((folder / "script.py").string()) + " " +
                           shellQuoted(dxf.string()),
                       folder / "script.txt", output);
}

inline void expectAuditClean(const std::filesystem::path& dxf, const TempFolder& folder)
{
    const std::string python = pythonWithEzdxf();
    ASSERT_FALSE(python.empty()) << "python3 with ezdxf is needed (Debian package python3-ezdxf)";
    std::string output;
    const int status =
        runCaptured(python + " -m ezdxf audit " + shellQuoted(dxf.string()), folder / "audit.txt", output);
    EXPECT_EQ(status, 0) << output;
    std::string lower = output;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower.find("error found"), std::string::npos) << output;
    EXPECT_NE(lower.find("no errors found"), std::string::npos) << output;

    // The strict reader: recover, then audit; neither errors nor repairs.
    const std::string script = "import sys\n"
                               "from ezdxf import recover\n"
                               "doc, auditor = recover.readfile(sys.argv[1])\n"
                               "auditor = doc.audit()\n"
                               "for e in auditor.errors: print('ERROR', e.message)\n"
                               "for f in auditor.fixes: print('FIX', f.message)\n"
                               "print('errors', len(auditor.errors), 'fixes', len(auditor.fixes))\n";
    std::ofstream(folder / "strict.py") << script;
    EXPECT_EQ(runCaptured(python + " " + shellQuoted((folder / "strict.py").string()) + " " +
                              shellQuoted(dxf.string()),
                          folder / "strict.txt", output),
              0)
        << output;
    EXPECT_NE(output.find("errors 0 fixes 0"), std::string::npos) << output;
}
