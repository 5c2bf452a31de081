#pragma once
// The data bands of a section view: the bands above the window (top list) and below it (bottom
// list), each list nearest to the window first. The set owns its band records; on every
// insertion, removal and move it keeps each band's location (0 top, 1 bottom), its owner and
// its links to its neighbours in its list, because a band computes its place from the band
// before it. It also keeps an insert-block flag and a block name for the view's users.
//
// A set lives either as a style object in the style tree (node "View_Band_Set"), without
// owner, or inside a section view, not added to the database, with the view as owner: the
// owner then answers every open-state check of the set and of its bands. The owner is neither
// filed nor copied.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); insert block (Boolean), block name
// (String); top band count (Int32) and the top bands' records; the same for the bottom bands.
// Version 0 reads nothing more; a newer version is refused with 301. Bands are read one by one
// (a count never sizes a list) into the list they are stored in, whatever location they were
// filed with; a band that fails ends the read with its status and the set stays as it was.

#include "VdSecObjectsExport.h"

#include "VdDbLabelSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdRsSectionViewBand;

class VD_SECOBJECTS_API VdDbSectionViewBandSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionViewBandSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbSectionViewBandSet();
    // An empty set without owner, then assigned.
    VdDbSectionViewBandSet(const VdDbSectionViewBandSet& source);
    // The label-set part, the block fields and a copy of every band of both lists in order,
    // linked among themselves as the source's; the owner stays. Itself: nothing changes.
    VdDbSectionViewBandSet& operator=(const VdDbSectionViewBandSet& source);
    ~VdDbSectionViewBandSet() override;

    // Appends one bottom band of section data with the drawing's standard section-data band
    // style and gap 5; the lists are not emptied first.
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
    VdRsSectionViewBand* bandTopFirst() const;
    VdRsSectionViewBand* bandTopLast() const;
    VdRsSectionViewBand* bandTopAt(int index) const;
    // Takes the band, links it after the last band, sets its location; answers its index.
    int bandTopAppend(VdRsSectionViewBand* band);
    // Takes the band and links it between bands index - 1 and index (0 <= index <= count).
    void bandTopInsertAt(int index, VdRsSectionViewBand* band);
    // Relinks the neighbours and deletes the band.
    void bandTopRemoveAt(int index);
    // Deletes every band (no check: the caller has made it).
    void bandTopRemoveAll();

    // The bottom list, as the top one.
    int bandBottomCount() const;
    VdRsSectionViewBand* bandBottomFirst() const;
    VdRsSectionViewBand* bandBottomLast() const;
    VdRsSectionViewBand* bandBottomAt(int index) const;
    int bandBottomAppend(VdRsSectionViewBand* band);
    void bandBottomInsertAt(int index, VdRsSectionViewBand* band);
    void bandBottomRemoveAt(int index);
    void bandBottomRemoveAll();

    // The same with the list chosen by location: 0 top, any other value bottom.
    int count(Adesk::UInt16 location) const;
    int append(VdRsSectionViewBand* band, Adesk::UInt16 location);
    VdRsSectionViewBand* at(int index, Adesk::UInt16 location) const;
    void removeAt(int index, Adesk::UInt16 location);
    void insertAt(int index, VdRsSectionViewBand* band, Adesk::UInt16 location);
    // Moves band index one place towards the start (Up) or the end (Down) of its list: the
    // band is replaced by a copy, so pointers to it are no longer valid. 0 when it cannot move.
    int moveBandUp(int index, Adesk::UInt16 location);
    int moveBandDown(int index, Adesk::UInt16 location);

    // Kept and filed for the view's users.
    int insertBlock() const;
    void setInsertBlock(int insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    using BandList = AcArray<VdRsSectionViewBand*>;

    BandList& list(Adesk::UInt16 location);
    const BandList& list(Adesk::UInt16 location) const;
    int appendTo(BandList& bands, VdRsSectionViewBand* band, Adesk::UInt16 location);
    void insertInto(BandList& bands, int index, VdRsSectionViewBand* band, Adesk::UInt16 location);
    void removeFrom(BandList& bands, int index);

    int m_insertBlock = 0;
    CString m_blockName;
    BandList m_bandsTop;
    BandList m_bandsBottom;
    AcDbObject* m_owner = nullptr; // not owned, not filed
};
