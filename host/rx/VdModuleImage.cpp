/*
 * Holds one reference on a shared object and answers questions from the loader's own record of it.
 * Both ways of opening first drop the old reference, then set the handle and the link_map
 * together, so the two are either both set or both null. Symbol lookup and the reading of needed
 * names check addresses against that link_map, to keep to this object and not stray into its
 * neighbours.
 */
#include "rx/VdModuleImage.h"

#include "win/WinFiles.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <utility>

namespace
{
// True when `address` lies in a segment of the object `map` describes.
bool isInside(const struct link_map* map, uintptr_t address)
{
    Dl_info info;
    struct link_map* owner = nullptr;
    // dladdr1 answers 0 for an address in no mapped object. Otherwise it gives the owner's
    // link_map, and as a mapped object has one such record, comparing pointers is enough.
    if (address == 0 || dladdr1(reinterpret_cast<const void*>(address), &info,
                                reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0)
        return false;
    return owner == map;
}
} // namespace

VdModuleImage::~VdModuleImage()
{
    close();
}

VdModuleImage::VdModuleImage(VdModuleImage&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_map(std::exchange(other.m_map, nullptr))
{
}

VdModuleImage& VdModuleImage::operator=(VdModuleImage&& other) noexcept
{
    // A self-move would otherwise close the very handle it is meant to keep.
    if (this != &other)
    {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_map = std::exchange(other.m_map, nullptr);
    }
    return *this;
}

bool VdModuleImage::open(const std::string& path, std::string& error)
{
    close();
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* message = ::dlerror();
        error = message != nullptr ? message : "the loader gave no reason";
        return false;
    }
    struct link_map* map = nullptr;
    // Without the link_map no address could be checked, so the new reference is given back and the
    // image stays closed.
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
    {
        ::dlclose(handle);
        error = "the loader keeps no record of " + path;
        return false;
    }
    m_handle = handle;
    m_map = map;
    return true;
}

bool VdModuleImage::openMapped(const std::string& name)
{
    close();
    if (name.empty())
        return false;
    // RTLD_NOLOAD maps nothing, but on success it still adds a reference, which close() gives
    // back.
    void* handle = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
    {
        ::dlerror(); // a name that is not mapped is an answer, not an error to keep
        return false;
    }
    struct link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
    {
        ::dlclose(handle);
        return false;
    }
    m_handle = handle;
    m_map = map;
    return true;
}

void VdModuleImage::close()
{
    if (m_handle != nullptr)
        ::dlclose(m_handle);
    m_handle = nullptr;
    m_map = nullptr;
}

std::string VdModuleImage::path() const
{
    if (m_map == nullptr)
        return {};
    std::string name = m_map->l_name != nullptr ? m_map->l_name : "";
    if (name.empty()) // the running program: its record carries no name
    {
        name = vdhost::programPath();
        if (name.empty())
            return {};
    }
    std::error_code ignored;
    // If the path cannot be resolved the result is empty, and the loader's name is returned as it
    // stands.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(name, ignored);
    return canonical.empty() ? name : canonical.string();
}

void* VdModuleImage::ownSymbol(const char* name) const
{
    if (m_handle == nullptr || name == nullptr)
        return nullptr;
    ::dlerror();
    void* address = ::dlsym(m_handle, name);
    if (address == nullptr)
    {
        ::dlerror();
        return nullptr;
    }
    // dlsym also searches the dependencies, so a module without its own acrxEntryPoint could
    // otherwise answer with that of a module it needs.
    return isInside(m_map, reinterpret_cast<uintptr_t>(address)) ? address : nullptr;
}

bool VdModuleImage::neededNames(std::vector<std::string>& names) const
{
    names.clear();
    if (m_map == nullptr || m_map->l_ld == nullptr)
        return false;
    uintptr_t table = 0;
    size_t tableSize = 0;
    // Names are kept as offsets at first, because a DT_NEEDED entry may come before the DT_STRTAB
    // entry that locates the strings.
    std::vector<size_t> offsets;
    for (const ElfW(Dyn)* entry = m_map->l_ld; entry->d_tag != DT_NULL; ++entry)
    {
        if (entry->d_tag == DT_STRTAB)
            table = entry->d_un.d_ptr;
        else if (entry->d_tag == DT_STRSZ)
            tableSize = entry->d_un.d_val;
        else if (entry->d_tag == DT_NEEDED)
            offsets.push_back(entry->d_un.d_val);
    }
    // An object that needs nothing is a success with an empty list, even if it has no string
    // table.
    if (offsets.empty())
        return true;
    if (table == 0 || tableSize == 0)
        return false;
    // The loader rewrites the addresses of a writable dynamic section to run-time addresses
    // and leaves a read-only one (and some platforms' always) as link-time addresses: take
    // whichever reading falls inside this object's own segments.
    if (!isInside(m_map, table))
    {
        // With a load address of 0x7f0000000000, a link-time table at 0x400 is found at
        // 0x7f0000000400. A load address of 0 would only give the value that has just failed.
        const uintptr_t relocated = table + m_map->l_addr;
        if (m_map->l_addr == 0 || !isInside(m_map, relocated))
            return false;
        table = relocated;
    }
    // Tests the table's last byte, since the one after it may already lie outside the object.
    if (!isInside(m_map, table + tableSize - 1))
        return false;
    const char* strings = reinterpret_cast<const char*>(table);
    for (size_t offset : offsets)
    {
        if (offset >= tableSize)
        {
            names.clear();
            return false;
        }
        size_t length = 0;
        while (offset + length < tableSize && strings[offset + length] != '\0')
            ++length;
        // With a table of 10 bytes and offset 6, four bytes without a null reach 10, so the name
        // is cut off. The list is emptied, so that a failure leaves no partial result.
        if (offset + length == tableSize) // no terminator inside the table
        {
            names.clear();
            return false;
        }
        names.emplace_back(strings + offset, length);
    }
    return true;
}
