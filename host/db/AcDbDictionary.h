#pragma once
// A dictionary: named entries, each an object the dictionary owns (setAt makes the
// dictionary the object's owner). Entries are filed as soft ownership, or as hard ownership
// when the dictionary treats its elements as hard (then they count as hard references). Keys keep the case
// they were stored with and compare case-insensitively, Cyrillic included. Iteration runs in insertion order.
// Erasing a dictionary erases the objects it owns (refused, eCannotBeErasedByCaller, when one
// of them is an object the drawing cannot do without); undoing that unerases them.

#include "db/AcDbObject.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);
    AcDbDictionary();
    ~AcDbDictionary() override;

    // eKeyNotFound when absent; eInvalidKey for a null key. Entries of erased objects are
    // not found.
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& object, AcDb::OpenMode mode) const;
    // The key of an entry; eKeyNotFound when the object is not an entry.
    Acad::ErrorStatus nameAt(AcDbObjectId id, ACHAR*& key) const; // caller frees (acutDelString)
    bool has(const ACHAR* key) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 numEntries() const;

    // Adds newValue under key. A non-resident object is added to the dictionary's database
    // (it stays open for write, as after addAcDbObject); a resident one must be of the same
    // database (eWrongDatabase). The dictionary becomes its owner. An existing entry of the
    // key is replaced and its object erased. eInvalidKey for a null or empty key,
    // eNullObjectPointer for null; the dictionary must be open for write and resident
    // (eNoDatabase).
    Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* newValue, AcDbObjectId& newId);
    // Removes the entry (the object is not erased, and loses its owner). eKeyNotFound.
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId id);
    // Gives an entry a new key (eKeyNotFound; eDuplicateKey when newKey names another entry).
    bool setName(const ACHAR* oldKey, const ACHAR* newKey);

    // The iterator walks the entries in insertion order (erased ones skipped); the caller
    // deletes it.
    AcDbDictionaryIterator* newIterator() const;

    AcDb::DuplicateRecordCloning mergeStyle() const;
    void setMergeStyle(AcDb::DuplicateRecordCloning style);
    bool isTreatElementsAsHard() const;
    void setTreatElementsAsHard(bool doIt);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    friend class AcDbDictionaryIterator;
    // Whether dict owns, itself or through dictionaries it owns, an object its drawing cannot
    // do without (erasing dict is then refused: it would erase that object).
    static bool ownsRequiredObject(const AcDbDictionary* dict, int depth);
    struct Entries;
    Entries* m_entries;
    AcDb::DuplicateRecordCloning m_mergeStyle = AcDb::kDrcIgnore;
    bool m_treatElementsAsHard = false;
};

class AcDbDictionaryIterator
{
public:
    ~AcDbDictionaryIterator();
    bool done() const;
    bool next();
    const ACHAR* name() const;
    AcDbObjectId objectId() const;
    Acad::ErrorStatus getObject(AcDbObject*& object, AcDb::OpenMode mode);
    // Moves to the entry of id; false when it is not an entry.
    bool setPosition(AcDbObjectId id);

private:
    friend class AcDbDictionary;
    explicit AcDbDictionaryIterator(const AcDbDictionary* dictionary);
    struct State;
    State* m_state;
};
