#pragma once
// A registry store of its own for one test: VD_REGISTRY_FILE names a file in a fresh temporary
// folder, and the store's cached state is dropped on the way in and on the way out, so the
// user's registry is neither read nor written and nothing carries over between tests.

#include "win/WinRegistry.h"

#include "ScopedEnv.h"
#include "TempFolder.h"

#include <filesystem>

class TempRegistry
{
public:
    TempRegistry() { vdhost::registryReset(); }
    ~TempRegistry() { vdhost::registryReset(); }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    // The folder the store's file (and its lock file) lives in, and the file.
    const std::filesystem::path& folder() const { return m_folder.path(); }
    const std::filesystem::path& file() const { return m_file; }

private:
    TempFolder m_folder{"vd-registry"};
    std::filesystem::path m_file = m_folder / "registry";
    ScopedEnv m_variable{"VD_REGISTRY_FILE", m_file.c_str()};
};
