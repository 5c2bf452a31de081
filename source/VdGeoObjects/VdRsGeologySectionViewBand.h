#pragma once
// One band of a geological section view: a strip above (top list) or below (bottom list) the
// view's frame, drawn by its band style, at a gap from its neighbour nearer to the frame (or the
// frame itself). Its band set keeps its location and its links to its neighbours.
//
// So far the record holds its data with their defaults and accessors; its height, filing and
// drawing come with the geological section view.

#include "VdGeoObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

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

    // Shown, no style, no description, gap 0, weeding 100, no links, no owner.
    explicit VdRsGeologySectionViewBand(BandType type = kSection);
    // Without links and owner.
    VdRsGeologySectionViewBand(const VdRsGeologySectionViewBand& source);
    // Location, type, visibility, description, style, gap and weeding; links and owner stay.
    VdRsGeologySectionViewBand& operator=(const VdRsGeologySectionViewBand& source);
    ~VdRsGeologySectionViewBand() override;

    BandType type() const;
    BandLocation location() const;
    void setLocation(BandLocation location);
    // "Данные разреза" for section data, empty for any other type.
    CString typeString() const;

    AcDbObjectId style() const;
    void setStyle(const AcDbObjectId& style);
    double gap() const;
    void setGap(double gap);
    double weeding() const;
    void setWeeding(double weeding);
    int visibility() const;
    void setVisibility(int visible);
    CString description() const;
    void setDescription(const CString& description);

    VdRsGeologySectionViewBand* prevBand() const { return m_prev; }
    VdRsGeologySectionViewBand* nextBand() const { return m_next; }
    void setPrevBand(VdRsGeologySectionViewBand* band) { m_prev = band; }
    void setNextBand(VdRsGeologySectionViewBand* band) { m_next = band; }

private:
    Adesk::UInt8 m_location = kTop;
    Adesk::UInt8 m_type = kSection;
    int m_visibility = 1;
    AcDbObjectId m_style;
    CString m_description;
    double m_gap = 0.0;
    double m_weeding = 100.0;
    VdRsGeologySectionViewBand* m_prev = nullptr; // not owned
    VdRsGeologySectionViewBand* m_next = nullptr; // not owned
};
