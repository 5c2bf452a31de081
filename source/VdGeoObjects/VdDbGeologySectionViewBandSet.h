#pragma once
// The bands of a geological section view: a top list and a bottom list, each ordered from the
// frame outwards. The set owns its band records and, on every insertion, removal and move,
// keeps each one's location (0 top, 1 bottom), owner (the set's owner object, or the set itself
// without one) and links to its neighbours in its list, because a band finds its place from the
// band before it.
//
// A set lives either as a style object in the style tree (folder "Section_View_Band_Set"),
// without owner, or inside a geological section view with the view as owner: the owner then
// answers every open-state check of the set and of its bands. The owner is neither filed nor
// copied.
//
// Filing: the VdDbLabelSet part; version (UInt32, 1); insert block (Boolean), block name
// (String); top band count (Int32) and the top bands' records; the same for the bottom bands.
// Version 0 reads nothing more; a newer version is refused with 301. A count is checked against
// what the stream still holds before any band is read; bands are read one by one into lists set
// aside, whatever location they were filed with, and a band that fails ends the read with its
// status, the set staying as it was.

#include "VdGeoObjectsExport.h"

#include "VdDbLabelSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VdRsGeologySectionViewBand;

class VD_GEOOBJECTS_API VdDbGeologySectionViewBandSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewBandSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An empty set without owner.
    VdDbGeologySectionViewBandSet();
    // An empty set without owner, then assigned.
    VdDbGeologySectionViewBandSet(const VdDbGeologySectionViewBandSet& source);
    // The label-set part, the block fields and a copy of every band of both lists, in order,
    // linked as the source's; the owner stays.
    VdDbGeologySectionViewBandSet& operator=(const VdDbGeologySectionViewBandSet& source);
    ~VdDbGeologySectionViewBandSet() override;

    // Adds to the bottom list a band of the standard section-data band style of the working
    // drawing (gap 5; a null style when the folder has no "Стандартный"), then one of its
    // "Расстояния" style when there is one (gap 0). A drawing without that folder gets no band;
    // a folder that exists but does not open ends in the host's abort.
    virtual void createDefault();
    // The open-state checks of the set, made on its owner (or on the set without one).
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);
    // Stores the owner (null: none) and hands it to every band.
    virtual void setOwnerDbObject(AcDbObject* owner);
    // The owner, or the set itself when it has none.
    AcDbObject* ownerDbObject() const;

    // The top list. At gives null outside the list; First and Last need a band.
    int bandTopCount() const;
    VdRsGeologySectionViewBand* bandTopFirst() const;
    VdRsGeologySectionViewBand* bandTopLast() const;
    VdRsGeologySectionViewBand* bandTopAt(int index) const;
    // Takes the band, sets its location and links it after the last one; its index.
    int bandTopAppend(VdRsGeologySectionViewBand* band);
    // Takes the band and links it between bands index - 1 and index (0 <= index <= count).
    void bandTopInsertAt(int index, VdRsGeologySectionViewBand* band);
    // Relinks the neighbours and deletes the band (the index must lie within the list).
    void bandTopRemoveAt(int index);
    // Deletes every band (no check of its own: the caller has made it).
    void bandTopRemoveAll();

    // The bottom list, as the top one.
    int bandBottomCount() const;
    VdRsGeologySectionViewBand* bandBottomFirst() const;
    VdRsGeologySectionViewBand* bandBottomLast() const;
    VdRsGeologySectionViewBand* bandBottomAt(int index) const;
    int bandBottomAppend(VdRsGeologySectionViewBand* band);
    void bandBottomInsertAt(int index, VdRsGeologySectionViewBand* band);
    void bandBottomRemoveAt(int index);
    void bandBottomRemoveAll();

    // The same with the list chosen by location: 0 top, any other value bottom.
    int count(Adesk::UInt16 location) const;
    int append(VdRsGeologySectionViewBand* band, Adesk::UInt16 location);
    VdRsGeologySectionViewBand* at(int index, Adesk::UInt16 location) const;
    void removeAt(int index, Adesk::UInt16 location);
    void insertAt(int index, VdRsGeologySectionViewBand* band, Adesk::UInt16 location);
    // Moves band index one place towards the frame (Up) or away from it (Down): the band is
    // replaced by a copy, so pointers to it are no longer valid. 0 when it cannot move.
    int moveBandUp(int index, Adesk::UInt16 location);
    int moveBandDown(int index, Adesk::UInt16 location);

    // Kept and filed for the outside modules; nothing draws with them.
    int insertBlock() const;
    void setInsertBlock(int insert);
    CString blockName() const;
    void setBlockName(const CString& name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    using BandList = AcArray<VdRsGeologySectionViewBand*>;

    BandList& list(Adesk::UInt16 location);
    const BandList& list(Adesk::UInt16 location) const;
    int appendTo(BandList& bands, VdRsGeologySectionViewBand* band, Adesk::UInt16 location);
    void insertInto(BandList& bands, int index, VdRsGeologySectionViewBand* band, Adesk::UInt16 location);
    void removeFrom(BandList& bands, int index);

    int m_insertBlock = 0;
    CString m_blockName;
    BandList m_top;
    BandList m_bottom;
    AcDbObject* m_owner = nullptr; // not owned, not filed
};
