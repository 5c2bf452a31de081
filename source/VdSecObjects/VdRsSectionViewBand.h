#pragma once
// One data band of a section view: a strip above (top) or below (bottom) the view's window in
// which a band style writes section data (offsets, elevations, distances of one or two cross
// sections) or the grades of one cross section's segments. Bands live in a band set
// (VdDbSectionViewBandSet), which keeps a top and a bottom list, sets each band's location,
// owner and links to its neighbours in its list. A band stands `gap` drawing units away from
// its predecessor (the window for the first band) and is as high as its band style says; its
// rectangle is computed from the bands before it on every call, never stored.
//
// The owner is the band set, or the section view for the bands of a view's set; it answers
// the band's read and write checks.
//
// Filing, version 2: location, type (UInt8), visibility (Boolean), style (hard pointer),
// description (String), gap (Double), section codes 1 and 2 (String), weeding (Double), the
// style selector's record. Version 1 has no selector (it stays as it was); version 0 reads
// nothing more; a newer version is refused with 301. A refused read leaves the band as it was.
// The neighbour links are never filed.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"
#include "VdRsStyleSelector.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class AcGiWorldDraw;
class VdDbSectionView;
class VdDbSectionViewBandSet;

class VD_SECOBJECTS_API VdRsSectionViewBand : public VdRsObject
{
public:
    enum BandLocation : Adesk::UInt8
    {
        kLocationTop = 0,
        kLocationBottom = 1
    };

    enum BandType : Adesk::UInt8
    {
        kTypeSection = 0,
        kTypeSegment = 1
    };

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // A band of the type: visible, no style, empty description and codes, gap and weeding 0,
    // selector off, location top, no links, no owner.
    explicit VdRsSectionViewBand(BandType type = kTypeSection);
    // Copies every field; the copy has no owner and no neighbour links until a set places it.
    VdRsSectionViewBand(const VdRsSectionViewBand& source);
    // Copies every field but the owner and the links, which the band keeps.
    VdRsSectionViewBand& operator=(const VdRsSectionViewBand& source);
    ~VdRsSectionViewBand() override;

    // The owner of the band and of its style selector.
    void setOwnerDbObject(AcDbObject* owner) override;

    // Set by the band set when it takes the band.
    BandLocation location() const;
    BandType type() const;
    // Whether the contents are drawn (the border and title are drawn in any case).
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId style() const;
    void setStyle(const AcDbObjectId& styleId);
    CString description() const;
    void setDescription(const CString& description);
    // Drawing distance to the predecessor, or to the window for the first band of a list.
    double gap() const;
    void setGap(double gap);
    // Names of the cross sections of the view's sample line that the band shows.
    CString sectionCode1() const;
    void setSectionCode1(const CString& code);
    CString sectionCode2() const;
    void setSectionCode2(const CString& code);
    // The weeding distance handed to the section-data band style.
    double weeding() const;
    void setWeeding(double weeding);
    VdRsStyleSelector& styleSelector();
    const VdRsStyleSelector& styleSelector() const;

    // "Данные сечения" for type 0, "Сегменты сечения" for type 1, "" otherwise.
    CString typeString() const;

    // The neighbours in the band set's list (not owned; no access check).
    VdRsSectionViewBand* prevBand() const;
    VdRsSectionViewBand* nextBand() const;
    // The owner when its class is exactly the section view; else null.
    VdDbSectionView* ownerSectionView() const;
    // The owner when it is a band set, the view's band set when the owner is a section view;
    // else null.
    VdDbSectionViewBandSet* ownerBandSet() const;

    // The band style's height; 0.0 when the style does not open as a band style.
    double height() const;
    // The band's rectangle in drawing coordinates: across the view's window in x, stacked away
    // from the window in y (top bands upward from the maximum elevation, bottom bands downward
    // from the datum), each band its gap away from the one before. An empty box at the origin
    // when the owner is not a section view.
    AcGeBoundBlock2d acadBound() const;
    double top() const;
    double bottom() const;

    // Draws the band into the view that owns it: the border and title through the band style,
    // then, when visible, the contents through the style of the band's kind. A band whose
    // style does not open draws nothing (it has no height either).
    void worldDraw(AcGiWorldDraw* worldDraw, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                   AcArray<AcGePoint2d>& segmentEnds);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdDbSectionViewBandSet;

    void copyFields(const VdRsSectionViewBand& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    BandLocation m_location = kLocationTop;
    BandType m_type = kTypeSection;
    int m_visibility = 1;
    AcDbObjectId m_styleId;
    CString m_description;
    double m_gap = 0.0;
    CString m_sectionCode1;
    CString m_sectionCode2;
    double m_weeding = 0.0;
    VdRsStyleSelector m_styleSelector;
    VdRsSectionViewBand* m_prevBand = nullptr; // not owned, not filed
    VdRsSectionViewBand* m_nextBand = nullptr; // not owned, not filed
};
