#pragma once
// The data bands of a profile view: the bands above the graph (top list) and below it (bottom
// list), each list nearest to the graph first, and a table of profile aliases (names that bands
// may use instead of a fixed profile). The set owns its band records; it keeps each band's
// location (0 top, 1 bottom) and its links to the neighbours of its list on every insertion,
// removal and move, because a band computes its place from the band before it.
//
// A set lives either as a style object in the style tree (node "View_Band_Set"), without owner,
// or inside a profile view, not added to the database, with the view as owner: the owner then
// answers every open-state check of the set and of its bands. The owner is neither filed nor
// copied.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); insert block (Boolean), block name
// (String); top band count (Int32) and the top bands' records; the same for the bottom bands;
// alias count (Int32), then per alias its name (String) and profile (soft pointer). Version 0
// reads nothing more; a newer version is refused with 301. Counts are checked against what the
// filer still holds, and a band that fails to read ends the read with its status: the set is
// then left as it was.

#include "VdPrfObjectsExport.h"

#include "VdDbLabelSet.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdRsProfileViewBand;

class VD_PRFOBJECTS_API VdDbProfileViewBandSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbProfileViewBandSet();
    // An empty set without owner, then assigned.
    VdDbProfileViewBandSet(const VdDbProfileViewBandSet& source);
    // The label-set part, the block fields, a copy of every band of both lists in order and the
    // aliases; the owner stays.
    VdDbProfileViewBandSet& operator=(const VdDbProfileViewBandSet& source);
    ~VdDbProfileViewBandSet() override;

    // Appends one bottom band of vertical geometry with the drawing's standard band style of
    // that kind and gap 5.
    virtual void createDefault();
    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands it to every band.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    // The top list. Indices must lie within the list; First and Last need a band.
    int bandTopCount() const;
    VdRsProfileViewBand* bandTopFirst() const;
    VdRsProfileViewBand* bandTopLast() const;
    VdRsProfileViewBand* bandTopAt(int index) const;
    // Takes the band, links it after the last band, sets its location; answers its index.
    int bandTopAppend(VdRsProfileViewBand* band);
    // Takes the band and links it between bands index - 1 and index (0 <= index <= count).
    void bandTopInsertAt(int index, VdRsProfileViewBand* band);
    // Relinks the neighbours and deletes the band.
    void bandTopRemoveAt(int index);
    void bandTopRemoveAll();

    // The bottom list, as the top one.
    int bandBottomCount() const;
    VdRsProfileViewBand* bandBottomFirst() const;
    VdRsProfileViewBand* bandBottomLast() const;
    VdRsProfileViewBand* bandBottomAt(int index) const;
    int bandBottomAppend(VdRsProfileViewBand* band);
    void bandBottomInsertAt(int index, VdRsProfileViewBand* band);
    void bandBottomRemoveAt(int index);
    void bandBottomRemoveAll();

    // The same with the list chosen by location: 0 top, any other value bottom.
    int count(Adesk::UInt16 location) const;
    int append(VdRsProfileViewBand* band, Adesk::UInt16 location);
    VdRsProfileViewBand* at(int index, Adesk::UInt16 location) const;
    void removeAt(int index, Adesk::UInt16 location);
    void insertAt(int index, VdRsProfileViewBand* band, Adesk::UInt16 location);
    // Moves band index one place towards the start (Up) or the end (Down) of its list: the band
    // is replaced by a copy, so pointers to it are no longer valid. 0 at the end of the list.
    int moveBandUp(int index, Adesk::UInt16 location);
    int moveBandDown(int index, Adesk::UInt16 location);

    // Stored for the outside modules.
    int insertBlock() const;
    void setInsertBlock(int insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    // Profile aliases: unique, non-empty names (compared exactly) with a profile id each.
    int aliasCount() const;
    // 0 for an empty name or one already present; else appends it: 1.
    int aliasAppend(const CString& name, const AcDbObjectId& profileId);
    CString aliasNameAt(int index) const;
    // 0 for an empty name, the alias's own name or a name present anywhere; else renames: 1.
    int aliasSetNameAt(int index, const CString& name);
    // The stored id; the null id when a stored id does not open for read as a profile.
    AcDbObjectId aliasProfileAt(int index) const;
    // aliasProfileAt of the first alias of the name; the null id when there is none.
    AcDbObjectId aliasProfileAt(const CString& name) const;
    void aliasSetProfileAt(int index, const AcDbObjectId& profileId);
    // Stores the id at the first alias of the name: 1; 0 when there is none.
    int aliasSetProfileAt(const CString& name, const AcDbObjectId& profileId);
    void aliasRemoveAt(int index);
    void aliasRemoveAll();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    using BandList = AcArray<VdRsProfileViewBand*>;

    BandList& list(Adesk::UInt16 location);
    const BandList& list(Adesk::UInt16 location) const;
    int appendTo(BandList& bands, VdRsProfileViewBand* band, Adesk::UInt16 location);
    void insertInto(BandList& bands, int index, VdRsProfileViewBand* band, Adesk::UInt16 location);
    void removeFrom(BandList& bands, int index);
    void removeAllFrom(BandList& bands);
    int aliasIndex(const CString& name) const;

    int m_bInsertBlock = 0;
    CString m_blockName;
    BandList m_bandsTop;
    BandList m_bandsBottom;
    AcArray<CString> m_aliasNames;
    AcDbObjectIdArray m_aliasProfileIds;
    AcDbObject* m_pOwner = nullptr; // not owned, not filed
};
