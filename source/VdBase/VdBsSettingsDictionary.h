#pragma once
// Settings kept inside a drawing: named values in an xrecord reached by a path of dictionary
// names below the drawing's named objects dictionary ("\Vardino\Common": the dictionary
// "Vardino" and in it the xrecord "Common", the key).
//
// The xrecord holds pairs: a name (group 1) followed by the value under the group code of its
// type: int 90, double 40, text 1, soft pointer 330, hard pointer 340. A pointer is stored as
// an ADS name (the old id in word 0; a null id as 0). Names compare case-insensitively, Cyrillic
// included; one scan finds the pair for read and write alike, so a write under a name that
// differs only in case replaces the value of the pair a read finds (the stored name keeps its
// case). Content of the xrecord outside the pair written is kept.
//
// Path syntax of setSection: trimmed of white space; "\" and "/" separate names and may be
// mixed; a leading separator starts at the root (the named objects dictionary), otherwise the
// path goes on from the selected section (from the root when there is none or it was erased);
// a trailing separator selects dictionaries only (no key), otherwise the last name is the key.
// Every name must be a valid symbol name.
//
// Statuses: eKeyNotFound (22) a name of the path is missing and nothing is to be created;
// eInvalidKey (33) a name of the path is there but is not a dictionary, or the key is not an
// xrecord; eInvalidSymbolTableName an invalid name; eInvalidInput a null path, an empty path or
// an empty name between two separators ("\a\\b"); else the status of an open or add that
// failed. A failing call keeps the previous selection (dictionaries created before the failure
// stay in the drawing), except the null path: it first selects the root of the working
// database (section "\", no key) and then answers eInvalidInput.

#include "VdBaseExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

class VD_BASE_API VdBsSettingsDictionary
{
public:
    // A null database means the working database. With a database, root and section are its
    // named objects dictionary (section "\") and no key is selected; without one every id is
    // null and both texts are empty.
    explicit VdBsSettingsDictionary(AcDbDatabase* db = nullptr);
    virtual ~VdBsSettingsDictionary();

    // The selected dictionary as a path, each name followed by "\" ("\" for the root).
    const wchar_t* section() const { return m_sectionPath; }
    // The selected xrecord's name; empty when no key is selected.
    const wchar_t* key() const { return m_keyName; }
    AcDbObjectId sectionId() const { return m_section; }
    AcDbObjectId keyId() const { return m_key; }

    // Selects a place (see the path syntax above); with create, missing dictionaries and the
    // missing key (an empty xrecord) are added. eOk or the statuses above.
    Acad::ErrorStatus setSection(const wchar_t* path, bool create);

    // Stores the value under the name in the selected xrecord: replaces the value of the pair
    // a read of the name finds (its group code too), or adds a new pair after the last whole
    // pair (before the unpaired last element of a chain of odd length, so that a read finds
    // it). False without a key or when the xrecord cannot be opened for write or refuses the
    // data.
    bool write(const CString& name, int value);
    bool write(const CString& name, double value);
    bool write(const CString& name, const CString& value);
    bool write(const CString& name, const AcDbSoftPointerId& value);
    bool write(const CString& name, const AcDbHardPointerId& value);

    // The value of the first pair whose name equals the name case-insensitively. False (value
    // unchanged) without a key, when the xrecord cannot be opened, without such a pair or when
    // its value has the group code of another type. A pointer naming no object reads as null.
    bool read(const CString& name, int& value) const;
    bool read(const CString& name, double& value) const;
    bool read(const CString& name, CString& value) const;
    bool read(const CString& name, AcDbSoftPointerId& value) const;
    bool read(const CString& name, AcDbHardPointerId& value) const;

    // With a key: erases the xrecord and removes it from its dictionary; the key name becomes
    // empty and the key id names the erased record, so reads, writes and a second eraseSection
    // (eWasErased) fail until another key is selected. Without a key: erases the section's
    // dictionary (its entry in the parent stays, hidden as erased) and selects the root with
    // setSection("\", true), whose status is returned. The root itself is never erased
    // (eNotApplicable, nothing changed). eOk and nothing done when no section is selected; the
    // status of an open that failed, nothing changed.
    Acad::ErrorStatus eraseSection();
    // With a key: empties the xrecord. Without a key: erases every entry of the section's
    // dictionary in the dictionary's order; the first entry that cannot be opened for write ends
    // the loop with its status. eKeyNotFound when nothing is selected; the root itself is never
    // cleared (eNotApplicable, nothing changed).
    Acad::ErrorStatus clearSection();

private:
    AcDbObjectId m_root;
    AcDbObjectId m_key;
    AcDbObjectId m_section;
    CString m_sectionPath;
    CString m_keyName;
};
