#include "VdBsSettingsFile.h"

#include "vdbsSettingsText.h"

#include "mfc/CException.h"
#include "mfc/CStdioFile.h"
#include "win/WinCrt.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Whether `text` cannot be one line of the file: it holds a line break, or a character UTF-8
// has no form for (a surrogate, or a number above U+10FFFF), which would come back as U+FFFD.
bool cannotBeOneLine(const CString& text)
{
    for (const wchar_t ch : text.view())
    {
        const auto code = static_cast<std::uint32_t>(ch);
        if (ch == L'\r' || ch == L'\n' || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return true;
    }
    return false;
}

// Whether the line "[name]" reads back as the section `name`.
bool sectionReadsBack(const CString& name)
{
    if (name.IsEmpty() || cannotBeOneLine(name))
        return false;
    CString line = L"[" + name + L"]";
    line.Trim(L"[]");
    line.Trim();
    return line == name;
}

// Whether the line "key=..." reads back under `key` (already trimmed).
bool keyReadsBack(const CString& key)
{
    return !key.IsEmpty() && key.Find(L'=') < 0 && !cannotBeOneLine(key) && key[0] != L'[' && key[0] != L';';
}

// The file's path on disk; a symbolic link is followed, so that the rewrite replaces the file
// it names rather than the link.
std::string diskPath(const CString& fileName)
{
    std::string path = vdhost::nativeFileName(fileName.GetString());
    std::error_code error;
    if (std::filesystem::is_symlink(path, error))
    {
        const std::filesystem::path target = std::filesystem::canonical(path, error);
        if (!error)
            return target.string();
    }
    return path;
}
} // namespace

VdBsSettingsFile::VdBsSettingsFile() = default;

VdBsSettingsFile::VdBsSettingsFile(const VdBsSettingsFile& other)
{
    *this = other;
}

VdBsSettingsFile& VdBsSettingsFile::operator=(const VdBsSettingsFile& other)
{
    if (this == &other)
        return *this;
    // The sections are replaced whole: an assigned store writes its source's file, and a
    // section kept from before would be written into it.
    m_strFileName = other.m_strFileName;
    m_strSection = other.m_strSection;
    m_mapSections = other.m_mapSections;
    return *this;
}

VdBsSettingsFile::~VdBsSettingsFile() = default;

int VdBsSettingsFile::SetSettingsFile(const wchar_t* path)
{
    m_strFileName = path;
    return 1;
}

int VdBsSettingsFile::SetSettingsSection(const wchar_t* name)
{
    const CString section(name);
    if (!sectionReadsBack(section))
        return 0;
    m_strSection = section;
    return 1;
}

int VdBsSettingsFile::OpenSettingsFile(bool startEmpty, bool readOnly)
{
    ClearSettings();
    m_bReadOnly = readOnly;
    int result = 0;
    if (!startEmpty)
    {
        CStdioFile file;
        if (file.Open(m_strFileName.GetString(), CFile::modeRead | CFile::typeText))
        {
            try
            {
                ReadSettings(file);
                result = 1;
            }
            catch (CException* error)
            {
                error->Delete();
                ClearSettings();
            }
            file.Abort();
        }
        // There but unreadable: a close must not replace what was never loaded.
        if (result == 0 && ::access(diskPath(m_strFileName).c_str(), F_OK) == 0)
        {
            m_bReadOnly = true;
            return 0;
        }
    }
    if (m_bReadOnly)
        return result;

    CFile probe;
    if (probe.Open(m_strFileName.GetString(), CFile::modeWrite) ||
        (startEmpty &&
         probe.Open(m_strFileName.GetString(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite)))
    {
        probe.Abort();
        return 1;
    }
    return 0;
}

int VdBsSettingsFile::CloseSettingsFile(bool clear)
{
    if (!m_bReadOnly)
    {
        if (m_strFileName.IsEmpty())
            return 0;
        const std::string path = diskPath(m_strFileName);
        // A write-protected file stays as it is, as it could not be opened for writing.
        if (::access(path.c_str(), F_OK) == 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            return 0;
        std::string bytes;
        // The whole text, NUL characters a read file may have given included.
        for (const char ch : vdhost::wideToUtf8(WriteSettings().view()))
        {
            if (ch == '\n')
                bytes += '\r';
            bytes += ch;
        }
        if (vdhost::replaceFileContents(path, bytes) != 0)
            return 0;
    }
    if (clear)
        ClearSettings();
    return 1;
}

int VdBsSettingsFile::WriteSettingsString(const wchar_t* name, const wchar_t* value)
{
    CString key(name);
    key.Trim();
    const CString text(value);
    if (!keyReadsBack(key) || cannotBeOneLine(text))
        return 0;
    m_mapSections[m_strSection][key] = text;
    return 1;
}

int VdBsSettingsFile::WriteSettingsDouble(const wchar_t* name, double value)
{
    return WriteSettingsString(name, vdbs::settingsDoubleText(value).GetString());
}

int VdBsSettingsFile::WriteSettingsInteger(const wchar_t* name, int value)
{
    return WriteSettingsString(name, vdbs::settingsIntegerText(value).GetString());
}

int VdBsSettingsFile::ReadSettingsString(const wchar_t* name, CString& value) const
{
    const auto section = m_mapSections.find(m_strSection);
    if (section == m_mapSections.end())
        return 0;
    const auto key = section->second.find(CString(name));
    if (key == section->second.end())
        return 0;
    value = key->second;
    return 1;
}

int VdBsSettingsFile::ReadSettingsDouble(const wchar_t* name, double& value) const
{
    CString text;
    if (!ReadSettingsString(name, text))
        return 0;
    value = _wtof(text.GetString());
    return 1;
}

int VdBsSettingsFile::ReadSettingsInteger(const wchar_t* name, int& value) const
{
    CString text;
    if (!ReadSettingsString(name, text))
        return 0;
    value = _wtoi(text.GetString());
    return 1;
}

int VdBsSettingsFile::InitSettingsString(const wchar_t* name, CString& value) const
{
    ReadSettingsString(name, value);
    return 1;
}

int VdBsSettingsFile::InitSettingsDouble(const wchar_t* name, double& value, double min, double max) const
{
    double stored = 0.0;
    if (ReadSettingsDouble(name, stored) && vdbs::settingsInRange(stored, min, max))
        value = stored;
    return 1;
}

int VdBsSettingsFile::InitSettingsInteger(const wchar_t* name, int& value, int min, int max) const
{
    int stored = 0;
    if (ReadSettingsInteger(name, stored) && vdbs::settingsInRange(stored, min, max))
        value = stored;
    return 1;
}

int VdBsSettingsFile::ClearSettingsSection(const wchar_t* name)
{
    m_mapSections.erase(CString(name));
    return 1;
}

void VdBsSettingsFile::ReadSettings(CStdioFile& file)
{
    ClearSettings();
    CString section = L"General"; // for key lines before the first section line
    std::set<CString> begun;      // the sections a section line has begun
    CString line;
    for (bool first = true; file.ReadString(line); first = false)
    {
        if (first && !line.IsEmpty() && line[0] == L'\uFEFF')
            line = line.Mid(1);
        line.Trim();
        if (line.IsEmpty() || line[0] == L';')
            continue;
        if (line[0] == L'[')
        {
            line.Trim(L"[]");
            line.Trim();
            if (line.IsEmpty())
                continue;
            section = line;
            // A repeated section keeps its last occurrence; the first "[General]" line keeps
            // the key lines before any section line.
            KeyMap& keys = m_mapSections[section];
            if (!begun.insert(section).second)
                keys.clear();
            continue;
        }
        CString key;
        CString value;
        SplitString(line, key, value, L'=');
        if (!key.IsEmpty())
            m_mapSections[section][key] = value;
    }
}

CString VdBsSettingsFile::WriteSettings() const
{
    CString text;
    for (const auto& [name, keys] : m_mapSections)
    {
        if (!text.IsEmpty())
            text += L"\n";
        text += L"[" + name + L"]\n";
        for (const auto& [key, value] : keys)
            text += key + L"=" + value + L"\n";
    }
    return text;
}

void VdBsSettingsFile::ClearSettings()
{
    m_mapSections.clear();
}

void VdBsSettingsFile::SplitString(const CString& line, CString& key, CString& value, wchar_t separator)
{
    const int at = line.Find(separator);
    if (at < 0)
        return;
    key = line.Left(at);
    key.Trim();
    if (at + 1 < line.GetLength())
    {
        value = line.Mid(at + 1);
        value.Trim();
    }
}
