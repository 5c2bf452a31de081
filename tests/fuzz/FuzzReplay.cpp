// Replays corpora through the fuzz targets' entry points, built into this one program:
//
//   test_fuzz_replay CORPUS_ROOT            every target over CORPUS_ROOT/<Target>/
//   test_fuzz_replay CORPUS_ROOT TARGET     one target
//   test_fuzz_replay TARGET FILE...         one target over the files (or folders) named
//
// Each file is handed to the target as libFuzzer would hand it; a target that finds a fault
// aborts, and the sanitizers stop the program on any memory or undefined-behaviour error, so a
// corpus file that would crash the fuzzer fails the run. A target without a corpus folder is
// reported and counts as a failure: every target keeps seeds.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#define VD_FUZZ_TARGET(name)                                                                       \
    extern "C" int name##OneInput(const std::uint8_t* data, size_t size);                          \
    extern "C" int name##Initialize(int* argc, char*** argv) __attribute__((weak));
#include "FuzzReplayTargets.inc"
#undef VD_FUZZ_TARGET

namespace
{
struct ReplayTarget
{
    const char* name;
    int (*run)(const std::uint8_t*, size_t);
    int (*initialize)(int*, char***);
    bool initialized = false;
};

ReplayTarget replayTargets[] = {
#define VD_FUZZ_TARGET(name) {#name, &name##OneInput, &name##Initialize},
#include "FuzzReplayTargets.inc"
#undef VD_FUZZ_TARGET
};

ReplayTarget* findReplayTarget(const std::string& name)
{
    for (ReplayTarget& target : replayTargets)
        if (name == target.name)
            return &target;
    return nullptr;
}

// The files of a folder (recursively, sorted, so runs are repeatable) or the file itself.
std::vector<std::filesystem::path> replayFiles(const std::filesystem::path& where)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(where))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(where))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.' &&
                entry.path().extension() != ".md")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    }
    else if (std::filesystem::is_regular_file(where))
        files.push_back(where);
    return files;
}

// Feeds every file to the target; answers the number fed, or -1 when a file cannot be read.
int replayInto(ReplayTarget& target, const std::vector<std::filesystem::path>& files, char* program)
{
    if (!target.initialized && target.initialize != nullptr)
    {
        int argc = 1;
        char* args[] = {program, nullptr};
        char** argv = args;
        target.initialize(&argc, &argv);
    }
    target.initialized = true;
    // Some targets point the host's resource folder at files of their own: the next target
    // gets the folder it had.
    const char* resources = std::getenv("VD_RESOURCE_DIR");
    const std::string resourceFolder = resources != nullptr ? resources : "";
    const bool hadResources = resources != nullptr;
    int fed = 0;
    for (const auto& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "%s: cannot read %s\n", target.name, file.c_str());
            return -1;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A copy of exactly the input's size, so reading past its end is caught.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
        if (!bytes.empty())
            std::memcpy(exact.get(), bytes.data(), bytes.size());
        std::fprintf(stderr, "%s: %s\n", target.name, file.c_str());
        target.run(exact.get(), bytes.size());
        ++fed;
    }
    if (hadResources)
        ::setenv("VD_RESOURCE_DIR", resourceFolder.c_str(), 1);
    else
        ::unsetenv("VD_RESOURCE_DIR");
    return fed;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_ROOT [TARGET] | TARGET FILE...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    if (ReplayTarget* target = findReplayTarget(argv[1]))
    {
        for (int i = 2; i < argc; ++i)
            if (replayInto(*target, replayFiles(argv[i]), argv[0]) < 0)
                ++failures;
        return failures == 0 ? 0 : 1;
    }
    const std::filesystem::path root = argv[1];
    int passed = 0;
    for (ReplayTarget& target : replayTargets)
    {
        if (argc > 2 && argv[2] != std::string(target.name))
            continue;
        const auto files = replayFiles(root / target.name);
        const int fed = files.empty() ? -1 : replayInto(target, files, argv[0]);
        if (fed <= 0)
        {
            std::printf("%s: no corpus under %s\n", target.name, (root / target.name).c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %d inputs replayed\n", target.name, fed);
        ++passed;
    }
    std::printf("%d passed, %d failed\n", passed, failures);
    return failures == 0 ? 0 : 1;
}
