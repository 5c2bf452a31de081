#pragma once
// The style set of plan corridors: it maps the codes of a corridor region's polylines and
// surfaces to the styles that draw them. Each of the two kinds has a default entry
// ("<ПО УМОЛЧАНИЮ>", whose style a new entry of the kind takes), a no-code entry ("<БЕЗ
// КОДА>", which draws objects whose name matches no entry) and an ordered list of entries
// whose codes are unique ignoring case. The four fixed entries are not part of the lists.
//
// A set lives in the style tree without owner, or inside a corridor region with the corridor
// as owner: the owner (or the set without one) answers every read and write check of the set
// and its entries.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); the polyline default and no-code
// entries; the polyline entry count (Int32) and entries; the same for surfaces. A version
// above 1 is refused with eMakeMeProxy; a count the stream cannot hold answers eFilerError;
// a refused read keeps the entries the set had.

#include "VdAlgObjectsExport.h"
#include "VdDbLabelSet.h"
#include "VdRsCorridorStyleSetCode.h"

#include "ge/AcArray.h"

class VD_ALGOBJECTS_API VdDbCorridorStyleSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorStyleSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The four fixed entries with their codes and null styles, empty lists, no owner.
    VdDbCorridorStyleSet();
    // A set without owner, then assigned.
    VdDbCorridorStyleSet(const VdDbCorridorStyleSet& source);
    // The VdDbLabelSet part, the fixed entries and copies of both lists (write check); the
    // owner stays.
    VdDbCorridorStyleSet& operator=(const VdDbCorridorStyleSet& source);
    ~VdDbCorridorStyleSet() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // Gives the polyline fixed entries the "Стандартный" style of the "Corridor_Polyline"
    // folder and the surface ones that of "Corridor_Surface", of the database given, else of
    // the set's own database or its owner's. With no database, a missing style or a folder
    // that does not open the ids stay null.
    virtual void createDefault(AcDbDatabase* db = nullptr);
    // The read and write checks, made on the owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands the owner, or the set, to every entry.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    // Polyline entries; indices are not range-checked.
    VdRsCorridorStyleSetCode* polylineCodeDefault();
    VdRsCorridorStyleSetCode* polylineCodeNoCodes();
    int polylineCount() const;
    VdRsCorridorStyleSetCode* polylineAt(int index) const;
    // The first entry of the code ignoring case; null when none.
    VdRsCorridorStyleSetCode* polylineAt(const CString& code) const;
    int polylineContains(const CString& code) const;
    // The code itself when no entry has it, else the first free "code (i)", i = 1, 2, ...
    CString polylineNextCode(const CString& code) const;
    // A new entry of the next free code with the default entry's style, visible.
    VdRsCorridorStyleSetCode* polylineAppend(const CString& code);
    // 0 (nothing changed) when the code equals the entry's own ignoring case or another entry
    // has it, else 1.
    int polylineRenameCode(int index, const CString& code);
    int polylineRemoveAt(int index);
    // 0 when no entry has the code.
    int polylineRemove(const CString& code);
    void polylineRemoveAll();

    // The same for surfaces.
    VdRsCorridorStyleSetCode* surfaceCodeDefault();
    VdRsCorridorStyleSetCode* surfaceCodeNoCodes();
    int surfaceCount() const;
    VdRsCorridorStyleSetCode* surfaceAt(int index) const;
    VdRsCorridorStyleSetCode* surfaceAt(const CString& code) const;
    int surfaceContains(const CString& code) const;
    CString surfaceNextCode(const CString& code) const;
    VdRsCorridorStyleSetCode* surfaceAppend(const CString& code);
    int surfaceRenameCode(int index, const CString& code);
    int surfaceRemoveAt(int index);
    int surfaceRemove(const CString& code);
    void surfaceRemoveAll();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    using CodeList = AcArray<VdRsCorridorStyleSetCode*>;

    static int indexOf(const CodeList& list, const CString& code);
    static CString nextCode(const CodeList& list, const CString& code);
    VdRsCorridorStyleSetCode* append(CodeList& list, const VdRsCorridorStyleSetCode& defaultEntry, const CString& code);
    int renameCode(CodeList& list, int index, const CString& code);
    int removeAt(CodeList& list, int index);
    static void deleteAll(CodeList& list);
    void copyList(CodeList& target, const CodeList& source);
    Acad::ErrorStatus readList(AcDbDwgFiler* filer, VdRsCorridorStyleSetCode& defaultEntry,
                               VdRsCorridorStyleSetCode& noCodeEntry, CodeList& list);

    VdRsCorridorStyleSetCode m_polylineDefault;
    VdRsCorridorStyleSetCode m_polylineNoCodes;
    CodeList m_polylines;
    VdRsCorridorStyleSetCode m_surfaceDefault;
    VdRsCorridorStyleSetCode m_surfaceNoCodes;
    CodeList m_surfaces;
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
