#pragma once
// Settings kept in a small INI-like text file: "[section]" lines, "key=value" lines and comment
// lines beginning with ';'. The whole file is read into memory by OpenSettingsFile and written
// back in full, sorted, by CloseSettingsFile; nothing touches the disk in between. Section and
// key names are case-sensitive and ordered by ordinal comparison. The section "General" is
// selected until the caller chooses another.
//
// The typed operations are those of the registry store (VdBsSettingsRegistry): everything is
// text, doubles as "%.20f" and integers as "%d" (C locale), read back with _wtof and _wtoi;
// reads answer 0 with the target unchanged when the section or key is missing; the init
// operations keep the caller's default for a number outside [min, max] (any number when
// min == max) and always answer 1.
//
// Reading: every line is trimmed of white space; empty lines and ';' lines are skipped. A line
// beginning with '[' starts the section named by what is left after removing every '[' and ']'
// at both ends and then white space ("[[Main]]" and "[ Main ]" are "Main"; "[]" is skipped).
// Other lines are split at their first '='; the key and the value are trimmed, a line without
// '=' or with an empty key is skipped, and a ';' after a value belongs to the value. Key lines
// before the first section line belong to "General", together with those of a later "[General]".
// A section line that occurs twice keeps the keys of its last occurrence, a key that occurs twice
// its last value. Lines are UTF-8, or Windows-1251 where a line is not valid UTF-8; a UTF-8 byte
// order mark is skipped.
//
// Writing: the sections in order, each as "[name]" and its "key=value" lines in key order, with
// an empty line before every section but the first; UTF-8 with CR LF line ends. Comments, blank
// lines and the earlier order are not kept. The new file is written beside the old one, flushed
// to disk and renamed over it, so a crash leaves the old file or the new, never a part; the
// old file's permission bits are kept.

#include "VdBaseExport.h"

#include "mfc/CString.h"

#include <map>

class CStdioFile;

class VD_BASE_API VdBsSettingsFile
{
public:
    VdBsSettingsFile();
    // An empty object, then assignment.
    VdBsSettingsFile(const VdBsSettingsFile& other);
    // Copies the file name and the current section, then every section of `other`, replacing
    // a section of the same name here; sections only this object has stay. The read-only flag
    // is not copied.
    VdBsSettingsFile& operator=(const VdBsSettingsFile& other);

    virtual void SetDefaults() {}
    virtual int LoadSettings() { return 1; }
    virtual int SaveSettings() { return 1; }
    virtual ~VdBsSettingsFile();

    // The file, as the modules write paths. Always 1.
    int SetSettingsFile(const wchar_t* path);
    // Selects the section the operations work in; it need not exist. 0, with the selection
    // unchanged, for a name the file could not give back: empty, holding a line break or a
    // character UTF-8 has no form for (a surrogate, above U+10FFFF), or beginning or ending with
    // white space or with '[' or ']' where "[name]" would lose them.
    int SetSettingsSection(const wchar_t* name);

    // Drops all settings from memory; unless `startEmpty`, loads the file. With `readOnly` the
    // result is that of the load (0 when the file cannot be read). Otherwise the result tells
    // whether the file can be written: it is opened for writing without being created, and
    // created empty when that fails and `startEmpty` is set. A file that exists but cannot be
    // read is treated as read-only (0), so that a close never replaces settings it did not load.
    int OpenSettingsFile(bool startEmpty, bool readOnly);
    // Unless the file was opened read-only, replaces it with the settings in memory; then, with
    // `clear`, drops them from memory. 1 when written (or read-only); 0 when the file could not
    // be written or is itself write-protected, with the file and the settings in memory as they
    // were (not cleared).
    int CloseSettingsFile(bool clear);

    // Stores `value` under `name` trimmed of white space in the current section, created when
    // missing; the value is kept untrimmed in memory (a file read trims it). 0 and nothing
    // stored for what the file could not give back: a name empty after trimming, holding '=' or
    // a line break or beginning with '[' or ';', or a value holding a line break; names and values
    // holding a character UTF-8 has no form for (a surrogate, above U+10FFFF) likewise.
    int WriteSettingsString(const wchar_t* name, const wchar_t* value);
    int WriteSettingsDouble(const wchar_t* name, double value);
    int WriteSettingsInteger(const wchar_t* name, int value);

    // The name is taken exactly (not trimmed).
    int ReadSettingsString(const wchar_t* name, CString& value) const;
    int ReadSettingsDouble(const wchar_t* name, double& value) const;
    int ReadSettingsInteger(const wchar_t* name, int& value) const;

    int InitSettingsString(const wchar_t* name, CString& value) const;
    int InitSettingsDouble(const wchar_t* name, double& value, double min, double max) const;
    int InitSettingsInteger(const wchar_t* name, int& value, int min, int max) const;

    // Removes the section and its keys from memory, if it exists. Always 1.
    int ClearSettingsSection(const wchar_t* name);

protected:
    using KeyMap = std::map<CString, CString>;

    // Empties memory and parses the open file into it; file errors propagate (CFileException*).
    void ReadSettings(CStdioFile& file);
    // The settings in memory as the file's text, lines ending in "\n".
    CString WriteSettings() const;
    void ClearSettings();
    // When `line` holds `separator`: `key` becomes the text before its first occurrence,
    // trimmed, and `value`, when anything follows, the rest, trimmed. Otherwise neither is
    // touched.
    static void SplitString(const CString& line, CString& key, CString& value, wchar_t separator);

    std::map<CString, KeyMap> m_mapSections;
    CString m_strFileName;
    CString m_strSection = L"General";
    bool m_bReadOnly = false;
};
