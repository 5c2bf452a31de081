#pragma once
// Runs a saver against a file system that fails, and checks what it leaves: the file reads
// back as it was or whole as the save would write it, and the folder holds no other name than
// before. The faults:
//
//   partial write  the file layer's writes stop part way with EIO (vdhost::setFileWriteFault)
//   disk full      no byte can be written (ENOSPC)
//   file size      RLIMIT_FSIZE below the file's size, SIGXFSZ ignored (in a child process)
//   read-only      the folder loses its write bits (in a child process, as an ordinary user)
//   killed         a child saving is killed part way through its write (through the file
//                  layer), and a child saving over and over is killed at a random moment; the
//                  next save must leave no trace of either
//
// Forks and limits stay in child processes, so the test program goes on as it was.

#include "win/WinFiles.h"

#include "AsOrdinaryUser.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

struct SaveUnderTest
{
    std::filesystem::path file;                 // the file the save replaces
    std::function<bool(int variant)> save;      // saves content `variant` (1 or 2); answers success
    std::function<void()> forget = [] {};       // drops what the process cached of the file
    bool partialWritesThroughFileLayer = true;  // false: the saver writes through another layer
    // What the file holds, as compared (its bytes unless the saver's files differ in bytes
    // from save to save, as a database library's may).
    std::function<std::string(const std::filesystem::path&)> contentOf = [](const std::filesystem::path& path)
    { return readFileBytes(path); };
};

inline std::set<std::string> saveFaultNames(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs `body` in a child process; answers its exit code (-1 when it did not exit).
inline int saveFaultChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Every fault in turn; `content(variant)` is what the file holds after a good save of that
// variant (read from a save made here before the faults).
inline void checkSaveFaults(const SaveUnderTest& saver)
{
    const std::filesystem::path folder = saver.file.parent_path();
    ASSERT_TRUE(saver.save(1));
    const std::string first = saver.contentOf(saver.file);
    ASSERT_TRUE(saver.save(2));
    const std::string second = saver.contentOf(saver.file);
    ASSERT_NE(first, second);
    const size_t secondSize = static_cast<size_t>(std::filesystem::file_size(saver.file));
    ASSERT_TRUE(saver.save(1));
    saver.forget();
    const std::set<std::string> names = saveFaultNames(folder);

    auto unchanged = [&](const char* fault)
    {
        SCOPED_TRACE(fault);
        saver.forget();
        EXPECT_EQ(saver.contentOf(saver.file), first);
        EXPECT_EQ(saveFaultNames(folder), names);
    };

    if (saver.partialWritesThroughFileLayer)
    {
        vdhost::setFileWriteFault(secondSize / 2, EIO);
        EXPECT_FALSE(saver.save(2));
        vdhost::clearFileWriteFault();
        unchanged("partial write");
        vdhost::setFileWriteFault(0, ENOSPC);
        EXPECT_FALSE(saver.save(2));
        vdhost::clearFileWriteFault();
        unchanged("disk full");
    }

    // 0: the save failed, as it should; 1: it answered success; 2: the limit could not be set.
    const int sizeRun = saveFaultChild(
        [&]
        {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = static_cast<rlim_t>(secondSize / 2);
            const rlimit small{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
                return 2;
            return saver.save(2) ? 1 : 0;
        });
    EXPECT_EQ(sizeRun, 0) << "file size limit";
    unchanged("file size limit");

    std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                             std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    ::chmod(saver.file.c_str(), 0644);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const OrdinaryUserRun readOnly = runAsOrdinaryUser([&] { return !saver.save(2); });
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_NE(readOnly, OrdinaryUserRun::failed) << "read-only folder";
    unchanged("read-only folder");

    std::mt19937 random(std::random_device{}());
    auto nextSaveLeavesNoTrace = [&]
    {
        saver.forget();
        const std::string left = saver.contentOf(saver.file);
        EXPECT_TRUE(left == first || left == second) << "a file neither before nor after a save";
        EXPECT_TRUE(saver.save(1));
        saver.forget();
        EXPECT_EQ(saveFaultNames(folder), names);
    };
    if (saver.partialWritesThroughFileLayer)
    {
        SCOPED_TRACE("killed while writing");
        const size_t at = std::uniform_int_distribution<size_t>(0, secondSize - 1)(random);
        const int status = saveFaultChild(
            [&]
            {
                vdhost::setFileWriteFault(at, 0);
                saver.save(2);
                return 0;
            });
        EXPECT_EQ(status, -1) << "the child was not killed";
        nextSaveLeavesNoTrace();
    }
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE("killed, round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (int i = 0;; ++i)
                saver.save(1 + i % 2);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        nextSaveLeavesNoTrace();
    }
}
