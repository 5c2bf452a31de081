#pragma once
// Permission bits of files on disk, for checking that rewriting a file keeps the mode its owner
// gave it.

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

// The permission bits (07777) of `path`; a failed stat is a test failure.
inline mode_t fileMode(const std::filesystem::path& path)
{
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The mode a newly created file gets: 0666 less the process's umask (read without changing it
// for good).
inline mode_t newFileMode()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}
