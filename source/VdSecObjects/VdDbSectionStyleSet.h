#pragma once
// A section style set: which styles the codes of cross-section data are drawn with. For each
// of three families (point codes, section names, volume codes) it holds an entry for the
// default ("<ПО УМОЛЧАНИЮ>"), an entry for data without a code ("<БЕЗ КОДА>") and a list of
// entries for particular codes (VdRsSectionStyleSetCode), all owned by the set.
//
// A set lives as a style object of the style tree, or embedded in another object (a section
// view, an old section) that made it, files it within its own record and is its owner: the
// owner then answers every open-state check of the set and of its entries. The owner is
// neither filed nor copied.
//
// Filing: the VdDbLabelSet part; version (UInt32, 2); per family (point, surface, volume) the
// default entry, the no-code entry, the count (Int32) and the listed entries; then the option
// flag (Boolean) and value (double). Version 1 has no option; version 0 reads nothing more and
// empties the lists; a version above 2 is refused with 301. A count is checked against what
// the filer still holds before anything is made, and an entry that fails to read ends the read
// with its status: the set, its name part included, is then left as it was.

#include "VdSecObjectsExport.h"

#include "VdDbLabelSet.h"
#include "VdRsSectionStyleSetCode.h"

#include "ge/AcArray.h"

class VD_SECOBJECTS_API VdDbSectionStyleSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionStyleSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // Six fixed entries ("<ПО УМОЛЧАНИЮ>", "<БЕЗ КОДА>" per family), empty lists, no owner.
    VdDbSectionStyleSet();
    // Fixed entries without codes and empty lists, then assigned: the copy owns its entries and
    // has no owner.
    VdDbSectionStyleSet(const VdDbSectionStyleSet& source);
    // The label-set part, the fixed entries' fields, copies of every listed entry in order and
    // the option; the owner stays. A set assigned to itself keeps its entries.
    VdDbSectionStyleSet& operator=(const VdDbSectionStyleSet& source);
    ~VdDbSectionStyleSet() override;
    // A copy outside any database, without owner.
    AcRxObject* clone() const override;
    // Assigns from another style set; eOk.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands the owner (or the set) to every entry.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    // The first listed section entry whose code equals the name without regard to case; the
    // fixed entries are not searched. Null when none matches.
    VdRsSectionStyleSetCode* surfaceAt(const CString& name) const;
    // The fixed section entry for data without a code.
    VdRsSectionStyleSetCode* surfaceCodeNoCodes() const;

    // The fixed entries of each family.
    VdRsSectionStyleSetCode* pointCodeDefault() const;
    VdRsSectionStyleSetCode* pointCodeNoCodes() const;
    VdRsSectionStyleSetCode* surfaceCodeDefault() const;
    VdRsSectionStyleSetCode* volumeCodeDefault() const;
    VdRsSectionStyleSetCode* volumeCodeNoCodes() const;

    // The listed entries of each family: count, entry at an index (0 to count - 1) and a new
    // entry of the code appended at the end (the set owns it).
    int pointCount() const;
    VdRsSectionStyleSetCode* pointCodeAt(int index) const;
    VdRsSectionStyleSetCode* pointAppend(const CString& code);
    int surfaceCount() const;
    VdRsSectionStyleSetCode* surfaceCodeAt(int index) const;
    VdRsSectionStyleSetCode* surfaceAppend(const CString& code);
    int volumeCount() const;
    VdRsSectionStyleSetCode* volumeCodeAt(int index) const;
    VdRsSectionStyleSetCode* volumeAppend(const CString& code);
    // Delete every entry of the list (no open-state check of their own).
    void pointRemoveAll();
    void surfaceRemoveAll();
    void volumeRemoveAll();

    // Kept, copied and filed for callers outside the module.
    int optionFlag() const;
    void setOptionFlag(int flag);
    double optionValue() const;
    void setOptionValue(double value);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    using CodeList = AcArray<VdRsSectionStyleSetCode*>;
    static void removeAll(CodeList& list);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    VdRsSectionStyleSetCode* append(CodeList& list, const CString& code);
    // Reads one family's fixed entries and list into the given ones; the first failing entry
    // ends the read with its status.
    Acad::ErrorStatus readFamily(AcDbDwgFiler* filer, VdRsSectionStyleSetCode& codeDefault,
                                 VdRsSectionStyleSetCode& codeNoCodes, CodeList& codes) const;
    void writeFamily(AcDbDwgFiler* filer, const VdRsSectionStyleSetCode& codeDefault,
                     const VdRsSectionStyleSetCode& codeNoCodes, const CodeList& codes) const;

    // The fixed entries with their codes, or without codes (copy construction).
    explicit VdDbSectionStyleSet(bool withCodes);

    VdRsSectionStyleSetCode m_pointCodeDefault;
    VdRsSectionStyleSetCode m_pointCodeNoCodes;
    CodeList m_pointCodes;
    VdRsSectionStyleSetCode m_surfaceCodeDefault;
    VdRsSectionStyleSetCode m_surfaceCodeNoCodes;
    CodeList m_surfaceCodes;
    VdRsSectionStyleSetCode m_volumeCodeDefault;
    VdRsSectionStyleSetCode m_volumeCodeNoCodes;
    CodeList m_volumeCodes;
    AcDbObject* m_pOwner = nullptr; // not owned
    int m_optionFlag = 0;
    double m_optionValue = 0.0;
};
