#pragma once
// One band of a geological section view: a strip above (top list) or below (bottom list) the
// view's frame, drawn by its band style, at a gap from its neighbour nearer to the frame (or the
// frame itself). Its band set keeps its location and its links to its neighbours. The band's
// height is not kept: it is the band style's, read at every call, so the bands stack anew from
// the frame whenever a style changes.
//
// The owner is the band set, or the geological section view for the bands of a view's set; it
// answers the band's read and write checks.
//
// Filing, version 1: location, type (UInt8), visibility (Boolean), style (hard pointer),
// description (String), gap, weeding (Double). Version 0 reads nothing more; a newer version is
// refused with 301; a refused read leaves the band as it was. The links are never filed.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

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
class VdDbGeologySectionView;
class VdDbGeologySectionViewBandSet;

class VD_GEOOBJECTS_API VdRsGeologySectionViewBand : public VdRsObject
{
public:
    enum BandLocation : int
    {
        kTop = 0,
        kBottom = 1
    };
    enum BandType : int
    {
        kSection = 0 // section data, the one kind with contents
    };
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Shown, no style, no description, gap 0, weeding 100, no links, no owner.
    explicit VdRsGeologySectionViewBand(BandType type = kSection);
    // Without links and owner.
    VdRsGeologySectionViewBand(const VdRsGeologySectionViewBand& source);
    // Location, type, visibility, description, style, gap and weeding; links and owner stay.
    VdRsGeologySectionViewBand& operator=(const VdRsGeologySectionViewBand& source);
    ~VdRsGeologySectionViewBand() override;

    void setOwnerDbObject(AcDbObject* owner) override;

    BandType type() const;
    // Set by the band set when the band enters a list.
    BandLocation location() const;
    // "Данные разреза" for section data, empty for any other type.
    CString typeString() const;

    AcDbObjectId style() const;
    void setStyle(const AcDbObjectId& style);
    // Drawing units between the band and its neighbour nearer to the frame (or the frame).
    double gap() const;
    void setGap(double gap);
    // Kept, copied and filed for the view's users; nothing draws with it.
    double weeding() const;
    void setWeeding(double weeding);
    // Whether the band's data are drawn; its border is drawn either way.
    int visibility() const;
    void setVisibility(int visible);
    CString description() const;
    void setDescription(const CString& description);

    // The band style's height; 0.0 when the style does not open as a band style.
    double height() const;

    // The neighbours in the set's list (not owned; no access check).
    VdRsGeologySectionViewBand* prevBand() const { return m_prev; }
    VdRsGeologySectionViewBand* nextBand() const { return m_next; }

    // The owner when its class is exactly the geological section view; else null.
    VdDbGeologySectionView* ownerSectionView() const;
    // The owner when it is exactly a band set, the view's band set when the owner is a
    // geological section view; else null.
    VdDbGeologySectionViewBandSet* ownerBandSet() const;

    // The band's box in drawing coordinates: as wide as the view's frame, each band its gap
    // beyond the band before it (or the frame), top bands upward from the frame's top, bottom
    // bands downward from its bottom. An empty box at the origin without an owning view.
    AcGeBoundBlock2d acadBound() const;
    // The minimum Y of acadBound.
    double bottom() const;

    // Draws the band into its owning view: the border and title through the band style, then,
    // when the band is shown and holds section data, the data through the section-data band
    // style. Frame edges continue the view's markers and segment lists. A style that does not
    // open leaves the band undrawn (the rest of the view still draws).
    void worldDraw(AcGiWorldDraw* draw, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                   AcArray<AcGePoint2d>& segmentEnds);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdDbGeologySectionViewBandSet;

    void copyFields(const VdRsGeologySectionViewBand& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    Adesk::UInt8 m_location = kTop;
    Adesk::UInt8 m_type = kSection;
    int m_visibility = 1;
    AcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    double m_weeding = 100.0;
    VdRsGeologySectionViewBand* m_prev = nullptr; // not owned, not filed
    VdRsGeologySectionViewBand* m_next = nullptr; // not owned, not filed
};
