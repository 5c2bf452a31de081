// The host program when what it is asked for cannot be done, as a user reads its messages: a
// step of the demo that cannot write its file names the file and the system's reason and the
// steps that need what it makes are skipped with one line each; on a file system that fills
// up the reason is said once, the demo stops and what it wrote is whole; a pipe as output is
// refused with what it is; a module folder loads whatever its order and says only the modules
// that stay refused.

#include "TempFolder.h"

#include <QImage>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vdHostDemoFailureTest
{
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Runs the shell command under bash, its output and errors into files of `logs`.
ProgramRun runShell(const std::string& command, const std::filesystem::path& logs)
{
    std::filesystem::create_directories(logs);
    const std::string line = "bash -c " + quoted(command) + " >" + quoted((logs / "stdout").string()) + " 2>" +
                             quoted((logs / "stderr").string());
    ProgramRun run;
    const int status = std::system(line.c_str());
    if (status != -1 && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = readFileBytes(logs / "stdout");
    run.err = readFileBytes(logs / "stderr");
    return run;
}

std::string hostCommand(const std::string& moduleDir, const std::string& arguments)
{
    return "VD_MODULE_DIR=" + quoted(moduleDir) + " " + quoted(VD_HOST_PROGRAM) + " " + arguments;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines that say a failure or a skip.
std::vector<std::string> failureLines(const std::string& err)
{
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(err))
        if (line.find("cannot ") != std::string::npos || line.find("skipped: ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// A line that ends with a status name and nothing to say why: "...: eFileAccessErr".
bool endsWithBareStatus(const std::string& line)
{
    static const std::regex bare(": e[A-Z][A-Za-z]+$");
    return std::regex_search(line, bare);
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A folder with links to the build's modules and libraries, all or only the named ones, less
// the left-out ones.
std::filesystem::path moduleFolder(const TempFolder& folder, const std::vector<std::string>& only,
                                   const std::vector<std::string>& left)
{
    const std::filesystem::path modules = folder / "modules";
    std::filesystem::create_directories(modules);
    for (const auto& entry : std::filesystem::directory_iterator(VD_MODULE_DIR))
    {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        const bool library = extension == ".so";
        if (extension != ".arx" && extension != ".dbx" && !library)
            continue;
        if (!library && !only.empty() && std::find(only.begin(), only.end(), name) == only.end())
            continue;
        if (std::find(left.begin(), left.end(), name) == left.end())
            std::filesystem::create_symlink(entry.path(), modules / name);
    }
    return modules;
}

// The files (with their folders' names) the demo said it wrote: "vdhost: wrote PATH (...)".
std::set<std::string> saidWritten(const std::string& out, const std::filesystem::path& folder)
{
    std::set<std::string> names;
    const std::string prefix = "vdhost: wrote " + folder.string() + "/";
    for (const std::string& line : linesOf(out))
        if (line.rfind(prefix, 0) == 0)
            names.insert(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
    return names;
}

// Every file under the folder, as paths relative to it.
std::set<std::string> filesUnder(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            names.insert(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

// A step that cannot write its file (a folder stands where the assembly's picture goes) names
// the file and the system's reason; the corridor, its surface and the volumes, which need the
// assembly one after the other, are skipped with one line each; everything else is written.
TEST(VdHostDemoFailures, AStepThatFailsSkipsTheStepsThatNeedIt)
{
    TempFolder folder("vd-host-demo-skip");
    const std::filesystem::path out = folder / "out";
    std::filesystem::create_directories(out / "demo-assembly-sections.png");
    const ProgramRun run = runShell(hostCommand(VD_MODULE_DIR, "demo " + quoted(out.string())), folder / "logs");
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> expected = {
        "vdhost: cannot apply the road's assembly: cannot write " + (out / "demo-assembly-sections.png").string() +
            ": Is a directory (eFileAccessErr)",
        "vdhost: skipped: lay the road's corridor: needs the road's assembly",
        "vdhost: skipped: build the road's corridor surface: needs the road's corridor",
        "vdhost: skipped: measure the corridor's earthwork volumes: needs the corridor surface",
    };
    EXPECT_EQ(failureLines(run.err), expected) << run.err;
    const std::set<std::string> written = filesUnder(out);
    for (const char* name : {"demo.svg", "demo.vdw", "demo.dxf", "demo-sections.png", "demo-geology.png"})
        EXPECT_TRUE(written.count(name)) << name;
    for (const char* name : {"demo-corridor-section.png", "demo-corridor.png", "demo-volumes.txt"})
        EXPECT_FALSE(written.count(name)) << name;

    // Every file the demo said it wrote is in the README's list of the demo's files, which the
    // help points to (a folder by its name with a slash).
    const std::string readme = readFileBytes(std::filesystem::path(VD_SOURCE_DIR) / "README.md");
    for (const std::string& name : saidWritten(run.out, out))
    {
        SCOPED_TRACE(name);
        const bool folder = std::filesystem::is_directory(out / name);
        EXPECT_THAT(readme, HasSubstr("\n" + name + (folder ? "/" : " ")));
    }
    const ProgramRun help = runShell(quoted(VD_HOST_PROGRAM) + " --help", folder / "help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* said : {"DIR/modules.txt", "DIR/demo.vdw", "DIR/demo.dxf", "DIR/demo.svg",
                             "README.md lists every file the demo writes"})
        EXPECT_THAT(help.out, HasSubstr(said));
}

// A file system that fills up while the demo writes: the first file that finds no room names
// the system's reason, once; the demo stops there with one line and exit 1; every file in the
// folder is one the demo said it wrote, whole (the pictures read back), and no temporary file
// is left. The file system is a small tmpfs mounted in a namespace of the test's own.
TEST(VdHostDemoFailures, AFullFileSystemIsSaidOnceAndNothingIsHalfWritten)
{
    TempFolder folder("vd-host-demo-full");
    const std::filesystem::path disk = folder / "disk";
    const std::filesystem::path kept = folder / "kept";
    std::filesystem::create_directories(disk);
    if (std::system(("unshare -rm true >/dev/null 2>&1")) != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -rm), so no tmpfs of the test's own";
    // 400 KiB: room for the module list, the superelevation and the first pictures, not for
    // all of the demo's files (the drawing alone takes more).
    const std::string inside = "mount -t tmpfs -o size=400k vdfull " + quoted(disk.string()) + " && " +
                               hostCommand(VD_MODULE_DIR, "demo " + quoted((disk / "out").string())) +
                               "; code=$?; cp -a " + quoted((disk / "out").string()) + " " + quoted(kept.string()) +
                               "; exit $code";
    const ProgramRun run = runShell("unshare -rm bash -c " + quoted(inside), folder / "logs");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(occurrences(run.err, "No space left on device"), 1u) << run.err;
    EXPECT_EQ(occurrences(run.err, "vdhost: the demo stops: no room is left for its files"), 1u) << run.err;
    for (const std::string& line : linesOf(run.err))
        EXPECT_FALSE(endsWithBareStatus(line)) << line;
    EXPECT_THAT(run.err, Not(HasSubstr("skipped: ")));

    ASSERT_TRUE(std::filesystem::is_directory(kept)) << run.err;
    const std::set<std::string> written = saidWritten(run.out, disk / "out");
    EXPECT_FALSE(written.empty()) << run.out;
    EXPECT_FALSE(written.count("demo.vdw")) << run.out;
    for (const std::string& name : filesUnder(kept))
    {
        SCOPED_TRACE(name);
        EXPECT_THAT(name, Not(HasSubstr(".tmp")));
        // A file in a folder the demo said it wrote (the tables, the surfaces) or one it named.
        const std::string top = name.substr(0, name.find('/'));
        EXPECT_TRUE(written.count(name) || written.count(top)) << run.out;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        {
            QImage picture;
            EXPECT_TRUE(picture.load(QString::fromStdString((kept / name).string()), "PNG"));
        }
    }
}

// A pipe as the output (/dev/stdout into a pipeline) is no regular file: refused with what it
// is, exit 1, nothing written into the pipe.
TEST(VdHostDemoFailures, APipeAsOutputIsRefusedWithWhatItIs)
{
    TempFolder folder("vd-host-pipe");
    const std::filesystem::path modules = moduleFolder(folder, {"VdMathematics10.arx"}, {});
    const std::filesystem::path out = folder / "out";
    ProgramRun run = runShell(hostCommand(modules.string(), "demo " + quoted(out.string())), folder / "demo");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = runShell("set -o pipefail; " +
                       hostCommand(modules.string(), "dxf " + quoted((out / "demo.vdw").string()) + " /dev/stdout") +
                       " | cat >" + quoted((folder / "piped").string()),
                   folder / "dxf");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("vdhost: cannot write /dev/stdout: it is a FIFO, not a regular file (eFileAccessErr)"));
    EXPECT_EQ(readFileBytes(folder / "piped"), "");
}

// A file where a folder of an output's path goes: the step that writes there names the part of
// the path that is no folder, and the steps that need it are skipped.
TEST(VdHostDemoFailures, AFileWhereAFolderGoesIsNamed)
{
    TempFolder folder("vd-host-not-folder");
    // The demo up to the sections (the later modules' steps would be skipped all the same).
    const std::filesystem::path modules = moduleFolder(
        folder, {}, {"VdGeoObjects10.dbx", "VdNetObjects10.dbx", "VdCorObjects10.dbx", "VdVolObjects10.dbx"});
    const std::filesystem::path out = folder / "out";
    std::filesystem::create_directories(out);
    writeFileBytes(out / "surfaces", "in the way");
    const ProgramRun run =
        runShell(hostCommand(modules.string(), "demo " + quoted(out.string())), folder / "logs");
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = failureLines(run.err);
    ASSERT_FALSE(lines.empty()) << run.err;
    EXPECT_EQ(lines.front(), "vdhost: cannot make the road's sections: cannot write " +
                                 (out / "surfaces" / "EG" / "EG.pnt").string() + ": " +
                                 (out / "surfaces").string() + " is not a folder (eFileAccessErr)")
        << run.err;
    EXPECT_EQ(readFileBytes(out / "surfaces"), "in the way");
}

// A drawing with one damaged object (its stream cut short, or run on past its end), of one
// class of the modules' or another: reading it names the damage and the object, by its class
// and handle; exit 1, nothing written, the drawing unchanged.
TEST(VdHostDemoFailures, ADamagedObjectIsNamed)
{
    TempFolder folder("vd-host-damaged");
    // The demo without the corridors' modules: the road, its profile, sections, network and
    // geology.
    const std::filesystem::path modules =
        moduleFolder(folder, {}, {"VdCorObjects10.dbx", "VdVolObjects10.dbx"});
    const std::filesystem::path out = folder / "out";
    ProgramRun run = runShell(hostCommand(modules.string(), "demo " + quoted(out.string())), folder / "demo");
    ASSERT_TRUE(std::filesystem::is_regular_file(out / "demo.vdw")) << run.err;
    const struct
    {
        const char* className;
        const char* damage; // the new stream, in SQL
    } cases[] = {
        {"VdDbAlignment", "substr(stream, 1, length(stream) / 2)"},
        {"VdDbProfile", "substr(stream, 1, length(stream) - 1)"},
        {"VdDbGeologySection", "CAST(stream || x'0107' AS BLOB)"},
        {"VdDbNet", "substr(stream, 1, length(stream) / 3)"},
        {"VdDbCrossSection", "substr(stream, 1, length(stream) - 5)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        const std::filesystem::path drawing = folder / (std::string(c.className) + ".vdw");
        std::filesystem::copy_file(out / "demo.vdw", drawing);
        // The first object of the class is damaged.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(drawing.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* first = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT min(handle) FROM objects WHERE class = ?1", -1, &first, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(first, 1, c.className, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(first), SQLITE_ROW);
        const sqlite3_int64 handle = sqlite3_column_int64(first, 0);
        sqlite3_finalize(first);
        const std::string damage = "UPDATE objects SET stream = " + std::string(c.damage) +
                                   " WHERE handle = " + std::to_string(handle);
        EXPECT_EQ(sqlite3_exec(db, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
        ASSERT_GT(handle, 0);
        const std::string before = readFileBytes(drawing);

        const std::filesystem::path dxf = folder / (std::string(c.className) + ".dxf");
        run = runShell(
            hostCommand(modules.string(), "dxf " + quoted(drawing.string()) + " " + quoted(dxf.string())),
            folder / c.className);
        EXPECT_EQ(run.exitCode, 1);
        char hex[24];
        std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(handle));
        EXPECT_EQ(failureLines(run.err),
                  std::vector<std::string>{"vdhost: cannot read " + drawing.string() +
                                           ": the drawing is damaged: object " + c.className + " (handle " +
                                           hex + ") could not be read (eDwgObjectImproperlyRead)"})
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(dxf));
        EXPECT_EQ(readFileBytes(drawing), before);
    }
}

// Without the alignments module every other module can load: the ones that need it only for
// their base classes' module (the styles module, which the alignments module would have loaded
// first) load once the others have, whatever the folder's order. No refusal is said, and the
// report lists every module of the folder. With the styles module left out as well, the modules
// built on it stay refused, and only they are said, as many as the summary line counts, each in
// one line that names the missing module once, however long the chain of modules that led
// there.
TEST(VdHostDemoFailures, ModulesLoadWhateverTheFolderOrder)
{
    const std::vector<std::string> all = {
        "VdMathematics10.arx", "VdBase10.arx",       "VdUtilities10.arx",  "VdObjects10.dbx",
        "VdStyles10.dbx",      "VdAlgObjects10.dbx", "VdPrfObjects10.dbx", "VdSecObjects10.dbx",
        "VdSrfObjects10.dbx",  "VdCorObjects10.dbx", "VdVolObjects10.dbx", "VdNetObjects10.dbx",
        "VdGeoObjects10.dbx",  "VdTpcObjects10.dbx", "VdCivObjects10.dbx"};
    // Without the styles module: the modules below it, and the civil objects and surfaces
    // modules, whose classes derive from the objects module's alone.
    const std::vector<std::string> withoutStyles = {"VdMathematics10.arx", "VdBase10.arx", "VdUtilities10.arx",
                                                    "VdObjects10.dbx",     "VdCivObjects10.dbx", "VdSrfObjects10.dbx"};
    const struct
    {
        std::vector<std::string> left;
        std::vector<std::string> loaded;
        const char* reason; // of every refused module's line, when the same for all
    } cases[] = {
        {{"VdAlgObjects10.dbx"}, {}, nullptr},
        {{"VdAlgObjects10.dbx", "VdStyles10.dbx"}, withoutStyles, nullptr},
        // The modules built on the alignments module, which needs the styles module, name the
        // styles module alone.
        {{"VdStyles10.dbx"}, withoutStyles, "it needs VdStyles10.dbx, which is missing"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.left.size());
        TempFolder folder("vd-host-order");
        const std::filesystem::path modules = moduleFolder(folder, {}, c.left);
        const ProgramRun run = runShell(hostCommand(modules.string(), "modules"), folder / "logs");
        std::vector<std::string> loaded = c.loaded;
        if (loaded.empty())
            for (const std::string& name : all)
                if (std::find(c.left.begin(), c.left.end(), name) == c.left.end())
                    loaded.push_back(name);
        std::set<std::string> listed;
        bool inModules = false;
        for (const std::string& line : linesOf(run.out))
        {
            if (line == "Loaded modules:" || line == "Registered classes:")
                inModules = line == "Loaded modules:";
            else if (inModules)
                listed.insert(line.substr(2));
        }
        EXPECT_EQ(listed, std::set<std::string>(loaded.begin(), loaded.end())) << run.out;
        std::set<std::string> refused;
        for (const std::string& line : linesOf(run.err))
        {
            const std::string prefix = "vdhost: cannot load module \"";
            if (line.rfind(prefix, 0) != 0)
                continue;
            const std::string name =
                line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
            refused.insert(name);
            if (c.reason != nullptr)
            {
                EXPECT_EQ(line, prefix + name + "\": " + c.reason);
            }
            // However long the chain of refusals, the line says what is missing once.
            EXPECT_EQ(occurrences(line, "which is missing"), 1u) << line;
            EXPECT_EQ(occurrences(line, "Class "), 0u) << line;
        }
        std::set<std::string> expectedRefused;
        for (const std::string& name : all)
            if (std::find(c.left.begin(), c.left.end(), name) == c.left.end() &&
                std::find(loaded.begin(), loaded.end(), name) == loaded.end())
                expectedRefused.insert(name);
        EXPECT_EQ(refused, expectedRefused) << run.err;
        if (expectedRefused.empty())
        {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_THAT(run.err, Not(HasSubstr("failed to load")));
        }
        else
        {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_THAT(run.err, HasSubstr("vdhost: " + std::to_string(expectedRefused.size()) +
                                           " module(s) of " + modules.string() + " failed to load"));
        }
    }
}
} // namespace
} // namespace vdHostDemoFailureTest
