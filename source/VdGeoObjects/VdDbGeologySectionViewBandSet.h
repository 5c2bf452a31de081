#pragma once
// The bands of a geological section view: a top list and a bottom list, each ordered from the
// frame outwards. The set owns its band records and keeps each one's location, owner (the set's
// owner object, or the set itself without one) and links to its neighbours in its list.
//
// A set lives either as a style object in the style tree (folder "Section_View_Band_Set"),
// without owner, or inside a geological section view with the view as owner: the owner then
// answers every open-state check of the set.
//
// So far the class holds its lists, its two block fields and its default contents; removing and
// moving bands, filing and drawing come with the geological section view, and until then the
// module does not register it.

#include "VdGeoObjectsExport.h"

#include "VdDbLabelSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdRsGeologySectionViewBand;

class VD_GEOOBJECTS_API VdDbGeologySectionViewBandSet : public VdDbLabelSet
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewBandSet);

    // An empty set without owner.
    VdDbGeologySectionViewBandSet();
    // An empty set without owner, then assigned.
    VdDbGeologySectionViewBandSet(const VdDbGeologySectionViewBandSet& source);
    // The label-set part, the block fields and a copy of every band of both lists, in order; the
    // owner stays.
    VdDbGeologySectionViewBandSet& operator=(const VdDbGeologySectionViewBandSet& source);
    ~VdDbGeologySectionViewBandSet() override;

    // Adds to the bottom list a band of the standard section-data band style of the working
    // drawing (gap 5), then one of its "Расстояния" style when there is one (gap 0). A drawing
    // without that folder gets no band; a folder that exists but does not open ends in the
    // host's abort.
    virtual void createDefault();
    // Stores the owner (null: none) and hands it to every band.
    virtual void setOwnerDbObject(AcDbObject* owner);
    AcDbObject* ownerDbObject() const;
    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(int autoUndo = 1, int recordModified = 1);

    int bandTopCount() const;
    int bandBottomCount() const;
    // The band at the index; null outside the list.
    VdRsGeologySectionViewBand* bandTopAt(int index) const;
    VdRsGeologySectionViewBand* bandBottomAt(int index) const;
    // Takes the band, sets its location and links it after the last one; its index.
    int bandTopAppend(VdRsGeologySectionViewBand* band);
    int bandBottomAppend(VdRsGeologySectionViewBand* band);

    // Kept for the outside modules.
    int insertBlock() const;
    void setInsertBlock(int insert);
    CString blockName() const;
    void setBlockName(const CString& name);

private:
    int append(AcArray<VdRsGeologySectionViewBand*>& bands, VdRsGeologySectionViewBand* band, int location);
    void clearBands();

    int m_insertBlock = 0;
    CString m_blockName;
    AcArray<VdRsGeologySectionViewBand*> m_top;
    AcArray<VdRsGeologySectionViewBand*> m_bottom;
    AcDbObject* m_owner = nullptr; // not owned
};
