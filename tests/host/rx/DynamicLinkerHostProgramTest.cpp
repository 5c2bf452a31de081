// The host program vdhost, run as a process over module folders: an empty one, the test
// modules and a folder holding a library that is no module.

#include "win/WinString.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace dynamicLinkerHostProgramTest
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
const std::string kProgram = VD_HOST_PROGRAM;
const std::string kModuleDir = VD_TEST_MODULE_DIR;
const std::string kFaultyDir = VD_TEST_FAULTY_MODULE_DIR;
const std::string kRefusedDir = VD_TEST_REFUSED_MODULE_DIR;

struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::vector<std::string> linesOf(const std::string& text)
{
    const std::vector<std::string_view> lines = vdhost::splitLines(text);
    return std::vector<std::string>(lines.begin(), lines.end());
}

// The lines of the report's two sections, without their indent.
struct Report
{
    std::vector<std::string> modules;
    std::vector<std::string> classes;
};

Report parseReport(const std::string& text)
{
    Report report;
    std::vector<std::string>* section = nullptr;
    for (const std::string& line : linesOf(text))
    {
        if (line == "Loaded modules:")
            section = &report.modules;
        else if (line == "Registered classes:")
            section = &report.classes;
        else if (section != nullptr && line.rfind("  ", 0) == 0)
            section->push_back(line.substr(2));
        else
            ADD_FAILURE() << "unexpected line: " << line;
    }
    return report;
}

class HostProgramTest : public ::testing::Test
{
protected:
    // Runs vdhost with the arguments (each quoted for the shell) over the module folder.
    ProgramRun run(const std::vector<std::string>& args, const std::string& moduleDir)
    {
        std::string command = "VD_MODULE_DIR='" + moduleDir + "' '" + kProgram + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        const std::string out = (m_temp / "stdout").string();
        const std::string err = (m_temp / "stderr").string();
        command += " >'" + out + "' 2>'" + err + "'";
        ProgramRun result;
        const int status = std::system(command.c_str());
        if (status != -1 && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        result.out = readFileBytes(out);
        result.err = readFileBytes(err);
        return result;
    }

    std::vector<std::string> log() { return linesOf(readFileBytes(m_logFile)); }

    TempFolder m_temp{"vd-vdhost"};
    std::string m_logFile = (m_temp / "log.txt").string();
    ScopedEnv m_log{"VD_TEST_MODULE_LOG", m_logFile.c_str()};
    ScopedEnv m_behaviour{"VD_TEST_MODULE_BEHAVIOUR", nullptr};
};

TEST_F(HostProgramTest, HelpAndBadArguments)
{
    const ProgramRun help = run({"--help"}, kModuleDir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: vdhost"));
    EXPECT_THAT(help.out, HasSubstr("demo DIR"));
    EXPECT_EQ(help.err, "");

    const std::vector<std::vector<std::string>> bad = {
        {},       {"frobnicate"},     {"demo"},     {"demo", ""},   {"demo", "a", "b"}, {"modules", "extra"},
        {"info"}, {"info", "a", "b"}, {"dxf", "a"}, {"--help", "x"}};
    for (const auto& args : bad)
    {
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProgramRun r = run(args, kModuleDir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr("vdhost: "));
        EXPECT_THAT(r.err, HasSubstr("Usage: vdhost"));
        EXPECT_EQ(r.out, "");
    }
    // Nothing was loaded for any of them.
    EXPECT_THAT(log(), IsEmpty());
}

TEST_F(HostProgramTest, ModulesListsModulesInLoadOrderAndTheirClasses)
{
    const ProgramRun r = run({"modules"}, kModuleDir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Report report = parseReport(r.out);
    // The add-on sorts first in the folder; it loads the base, whose initialisation completes
    // first.
    EXPECT_THAT(report.modules, ElementsAre("VdTestBase.arx", "VdTestAddon.dbx"));
    EXPECT_THAT(report.classes, Contains("VdTestAddonThing : VdTestBaseThing (DXF VDTESTADDONTHING)"));
    EXPECT_THAT(report.classes, Contains("VdTestBaseThing : AcRxObject (DXF VDTESTBASETHING)"));
    EXPECT_THAT(report.classes, Contains("AcRxObject"));
    EXPECT_THAT(report.classes, Contains("AcRxDynamicLinker : AcRxObject"));
    std::vector<std::string> sorted = report.classes;
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b)
              {
                  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                      [](char x, char y)
                                                      { return std::tolower(x) < std::tolower(y); });
              });
    EXPECT_EQ(report.classes, sorted);

    // Each module initialised and unloaded once, and detached before the program ended,
    // the add-on before the base it needs.
    EXPECT_THAT(log(), ElementsAre("VdTestBase attach VdTestBase.arx", "VdTestAddon attach VdTestAddon.dbx",
                                   "VdTestAddon init locked=1", "VdTestBase init locked=1",
                                   "VdTestAddon load VdTestBase.arx ok", "VdTestAddon unload",
                                   "VdTestAddon detach", "VdTestBase unload", "VdTestBase detach"));
}

TEST_F(HostProgramTest, ModulesOnAnEmptyFolderListsTheHostClassesOnly)
{
    TempFolder empty("vd-vdhost-empty");
    const ProgramRun r = run({"modules"}, empty.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Report report = parseReport(r.out);
    EXPECT_THAT(report.modules, ElementsAre("(none)"));
    EXPECT_THAT(report.classes, Contains("AcRxClass : AcRxObject"));
    for (const std::string& line : report.classes)
        EXPECT_THAT(line, ::testing::Not(HasSubstr("VdTest")));
}

TEST_F(HostProgramTest, ModulesFailsOnAFaultyOrMissingFolder)
{
    const struct
    {
        std::string moduleDir;
        std::vector<std::string> said;
    } cases[] = {
        {kFaultyDir, {"VdTestNoEntry.arx", "acrxEntryPoint", "failed to load"}},
        {(m_temp / "no-such-folder").string(), {"cannot read the module folder", "no-such-folder"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.moduleDir);
        const ProgramRun r = run({"modules"}, c.moduleDir);
        EXPECT_EQ(r.exitCode, 1);
        for (const std::string& part : c.said)
            EXPECT_THAT(r.err, HasSubstr(part));
        EXPECT_THAT(parseReport(r.out).modules, ElementsAre("(none)"));
    }
}

TEST_F(HostProgramTest, DemoWritesWhatModulesPrints)
{
    const ProgramRun listed = run({"modules"}, kModuleDir);
    ASSERT_EQ(listed.exitCode, 0);

    const struct
    {
        std::string moduleDir;
        std::string expected;
    } cases[] = {{kModuleDir, listed.out}};
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.moduleDir);
        // A folder that does not exist yet, two levels deep.
        const std::filesystem::path out = m_temp / ("out" + std::to_string(n++)) / "demo";
        const ProgramRun r = run({"demo", out.string()}, c.moduleDir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(readFileBytes(out / "modules.txt"), c.expected);
        EXPECT_THAT(r.out, HasSubstr((out / "modules.txt").string()));
        EXPECT_THAT(fileNamesIn(out), ElementsAre("demo.dxf", "demo.svg", "demo.vdw", "modules.txt"));

        // The drawing reads back: info lists its classes, and exporting it again gives the
        // same DXF the demo wrote.
        const ProgramRun info = run({"info", (out / "demo.vdw").string()}, c.moduleDir);
        ASSERT_EQ(info.exitCode, 0) << info.err;
        EXPECT_THAT(info.out, HasSubstr("AcDbBlockTableRecord: 2"));
        const ProgramRun dxf =
            run({"dxf", (out / "demo.vdw").string(), (out / "again.dxf").string()}, c.moduleDir);
        ASSERT_EQ(dxf.exitCode, 0) << dxf.err;
        EXPECT_EQ(readFileBytes(out / "again.dxf"), readFileBytes(out / "demo.dxf"));

        // The drawing is never replaced by its own DXF, also named through another path.
        const std::string drawingBytes = readFileBytes(out / "demo.vdw");
        for (const std::filesystem::path& target : {out / "demo.vdw", out / ".." / "demo" / "demo.vdw"})
        {
            const ProgramRun self = run({"dxf", (out / "demo.vdw").string(), target.string()}, c.moduleDir);
            EXPECT_EQ(self.exitCode, 1) << target;
            EXPECT_EQ(readFileBytes(out / "demo.vdw"), drawingBytes) << target;
        }
    }
}

TEST_F(HostProgramTest, DrawingVerbsFailOnAMissingFile)
{
    const std::filesystem::path missing = m_temp / "missing.vdw";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"info", missing.string()},
                                                 {"dxf", missing.string(), (m_temp / "x.dxf").string()}})
    {
        SCOPED_TRACE(args[0]);
        const ProgramRun r = run(args, kModuleDir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr("eFileNotFound"));
    }
    EXPECT_FALSE(std::filesystem::exists(m_temp / "x.dxf"));
}

TEST_F(HostProgramTest, DemoFailsWithoutWriting)
{
    // No module folder: the job fails and writes nothing.
    const std::filesystem::path out = m_temp / "out";
    const ProgramRun r = run({"demo", out.string()}, (m_temp / "no-such-folder").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("nothing written"));
    EXPECT_FALSE(std::filesystem::exists(out / "modules.txt"));

    // An output folder that cannot be made (a file stands in the way).
    writeFileBytes(m_temp / "file", "x");
    const ProgramRun blocked = run({"demo", (m_temp / "file" / "out").string()}, kModuleDir);
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_THAT(blocked.err, HasSubstr("cannot create the output folder"));
    EXPECT_THAT(log(), IsEmpty()); // it gave up before loading anything
}
// A folder whose first module cannot register its class until the module of its parent class,
// which comes after it by name, has loaded: it is tried again then and loads, whatever the order,
// and nothing is said. Alone (its parent's module absent) it stays refused, in one line with
// the reason, as a library that is no module is; the others load, `modules` lists what loaded
// and fails, and the demo draws the host's sample plan and succeeds.
TEST_F(HostProgramTest, ARefusedModuleIsLeftOutAndTheOthersLoad)
{
    const std::filesystem::path mixed = m_temp / "modules";
    std::filesystem::create_directories(mixed);
    std::filesystem::create_symlink(kRefusedDir + "/VdTestAbsentParent.dbx", mixed / "VdTestAbsentParent.dbx");
    std::filesystem::create_symlink(kModuleDir + "/VdTestBase.arx", mixed / "VdTestBase.arx");
    const std::filesystem::path alone = m_temp / "alone";
    std::filesystem::create_directories(alone);
    std::filesystem::create_symlink(kRefusedDir + "/VdTestAbsentParent.dbx", alone / "VdTestAbsentParent.dbx");

    ProgramRun listed = run({"modules"}, mixed.string());
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    Report report = parseReport(listed.out);
    EXPECT_THAT(report.modules, ElementsAre("VdTestBase.arx", "VdTestAbsentParent.dbx"));
    EXPECT_THAT(report.classes, Contains(HasSubstr("VdTestAbsentParentThing : VdTestBaseThing")));

    listed = run({"modules"}, alone.string());
    EXPECT_EQ(listed.exitCode, 1);
    report = parseReport(listed.out);
    EXPECT_THAT(report.modules, ElementsAre("(none)"));
    for (const std::string& line : report.classes)
        EXPECT_THAT(line, ::testing::Not(HasSubstr("VdTestAbsentParent")));
    EXPECT_THAT(
        linesOf(listed.err),
        ElementsAre("vdhost: cannot load module \"VdTestAbsentParent.dbx\": it needs VdTestParent.arx, "
                    "which is missing",
                    "vdhost: 1 module(s) of " + alone.string() + " failed to load; the others are loaded"));

    for (const std::string& moduleDir : {alone.string(), kFaultyDir})
    {
        SCOPED_TRACE(moduleDir);
        const std::filesystem::path out = m_temp / "out" / std::filesystem::path(moduleDir).filename();
        const ProgramRun demo = run({"demo", out.string()}, moduleDir);
        EXPECT_EQ(demo.exitCode, 0) << demo.err;
        EXPECT_THAT(demo.err, HasSubstr("cannot load module"));
        EXPECT_THAT(demo.out, HasSubstr("the alignments module is not loaded: the drawing holds the host's sample plan"));
        EXPECT_THAT(fileNamesIn(out), ElementsAre("demo.dxf", "demo.svg", "demo.vdw", "modules.txt"));
        EXPECT_THAT(readFileBytes(out / "demo.svg"), HasSubstr("<polyline"));
    }
}

// Every output of the host program writes a missing path or a regular file, through a link
// the file it ends at (the link stays); a device, FIFO or socket, also at the end of a link, is
// refused with the reason and exit 1, and stays what it was.
class HostProgramOutputTest : public HostProgramTest
{
protected:
    void SetUp() override
    {
        const ProgramRun demo = run({"demo", m_out.string()}, kModuleDir);
        ASSERT_EQ(demo.exitCode, 0) << demo.err;
        m_dxf = readFileBytes(m_out / "demo.dxf");
        ASSERT_FALSE(m_dxf.empty());
    }

    ProgramRun dxfTo(const std::filesystem::path& target)
    {
        return run({"dxf", (m_out / "demo.vdw").string(), target.string()}, kModuleDir);
    }

    std::filesystem::path m_out = m_temp / "out";
    std::string m_dxf;
};

TEST_F(HostProgramOutputTest, LinksAreWrittenThroughAndSpecialFilesRefused)
{
    const std::filesystem::path fifo = m_temp / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    writeFileBytes(m_temp / "old.dxf", "old");
    std::filesystem::create_symlink("old.dxf", m_temp / "link.dxf");
    std::filesystem::create_symlink("made.dxf", m_temp / "dangling.dxf");
    std::filesystem::create_symlink(fifo, m_temp / "to-fifo.dxf");

    // Through a link to a file: the file gets the DXF, the link stays a link.
    ProgramRun r = dxfTo(m_temp / "link.dxf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(m_temp / "link.dxf"));
    EXPECT_EQ(readFileBytes(m_temp / "old.dxf"), m_dxf);
    // A dangling link: the file it names is made.
    r = dxfTo(m_temp / "dangling.dxf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(m_temp / "dangling.dxf"));
    EXPECT_EQ(readFileBytes(m_temp / "made.dxf"), m_dxf);

    const struct
    {
        std::filesystem::path target;
        std::string said;
    } refused[] = {
        {fifo, "it is a FIFO, not a regular file"},
        {m_temp / "to-fifo.dxf", "it is a FIFO, not a regular file"},
        {"/dev/null", "it is a character device, not a regular file"},
        {m_out / "demo.vdw", "it is the drawing being read, which its DXF never replaces (eInvalidInput)"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.target);
        r = dxfTo(c.target);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, HasSubstr("vdhost: cannot write " + c.target.string() + ": " + c.said));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_THAT(fileNamesIn(m_temp.path()), ::testing::Not(Contains(HasSubstr(".tmp"))));
}

TEST_F(HostProgramOutputTest, ADeviceNodeIsNeverReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node (mknod) needs root; /dev/null stands in for it in "
                        "LinksAreWrittenThroughAndSpecialFilesRefused";
    const std::filesystem::path null = m_temp / "null";
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const ProgramRun r = dxfTo(null);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot write " + null.string() + ": it is a character device, not a regular file"));
    EXPECT_TRUE(std::filesystem::is_character_file(null));
}

TEST_F(HostProgramOutputTest, TheDemoRefusesSpecialFilesAmongItsOutputs)
{
    for (const char* name : {"demo.svg", "demo.vdw", "demo.dxf"})
    {
        SCOPED_TRACE(name);
        const std::filesystem::path out = m_temp / (std::string("special-") + name);
        std::filesystem::create_directories(out);
        ASSERT_EQ(::mkfifo((out / name).c_str(), 0600), 0);
        const ProgramRun r = run({"demo", out.string()}, kModuleDir);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, HasSubstr((out / name).string() + ": it is a FIFO, not a regular file"));
        EXPECT_TRUE(std::filesystem::is_fifo(out / name));
        // The other outputs are written.
        EXPECT_EQ(fileNamesIn(out).size(), 4u);
    }
}

} // namespace
} // namespace dynamicLinkerHostProgramTest
