#pragma once
// One shared object held open with dlopen: the handle, the file it came from, the symbols it
// defines itself and the shared objects it names as needed (its DT_NEEDED entries).

#include <string>
#include <vector>

struct link_map;

class VdModuleImage
{
public:
    VdModuleImage() = default;
    ~VdModuleImage();
    VdModuleImage(VdModuleImage&& other) noexcept;
    VdModuleImage& operator=(VdModuleImage&& other) noexcept;
    VdModuleImage(const VdModuleImage&) = delete;
    VdModuleImage& operator=(const VdModuleImage&) = delete;

    // Map the file at `path` (a native path) with every symbol bound now, as a Windows DLL's
    // imports are, and local to it and its dependencies. False with the loader's message in
    // `error`.
    bool open(const std::string& path, std::string& error);
    // Take a reference on a shared object the process has mapped already, found by the name a
    // DT_NEEDED entry gives (its SONAME or its file name). False, mapping nothing, when no such
    // object is mapped.
    bool openMapped(const std::string& name);
    // Release the reference; the object is unmapped when it was the last one.
    void close();

    bool isOpen() const { return m_handle != nullptr; }
    // The dlopen handle; it is also the module's HINSTANCE.
    void* handle() const { return m_handle; }
    // The loader's record of the object: the same for every handle of one mapped object.
    const struct link_map* linkMap() const { return m_map; }
    // The file the object was mapped from, absolute.
    std::string path() const;

    // The address of `name` when this object defines it. A symbol that only a dependency of
    // the object defines is not the object's own and gives null (dlsym on a handle would
    // answer it).
    void* ownSymbol(const char* name) const;

    // The names of the DT_NEEDED entries, in the order the object lists them. False when the
    // dynamic section cannot be read (no string table, or offsets outside it).
    bool neededNames(std::vector<std::string>& names) const;

private:
    void* m_handle = nullptr;
    const struct link_map* m_map = nullptr;
};
