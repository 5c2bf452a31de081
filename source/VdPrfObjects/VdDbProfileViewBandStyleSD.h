#pragma once
// The station-data band style: draws one station-data series of a profile in a band. Point
// values are labelled with the point layout at their station, range values with the range
// layout between their two stations; a range may be drawn with the range layout of another
// station-data style that the band's style selector names for the range's drawn width.
//
// Display components after the base's three: 3 "Точечные значения" (point values drawn),
// 4 "Диапазонные значения" (range values drawn).
//
// Layout values: the point layout offers "Пикет - значение" (station text),
// "Пикет - отметка на профиле", "Отметка", "Отметка начала", "Отметка конца", "Значение данных"
// and "Значение данных 1" to "Значение данных 20" (the display text of a data column); the
// range layout the start and end station with their profile elevations instead of the one
// station. Anchors: the point layout 81, 84, 87, the range layout the whole grid 80 to 88.
//
// Filing: the base record, version (UInt32, 1), the point layout, the range layout. Version 0
// reads no layout; a version above 1 is refused with 301. Reading does not connect the layouts
// again: their callbacks and values stay those of construction.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileViewBandStyle.h"
#include "VdRsLabelLayout.h"

class AcGiWorldDraw;
class VdDbProfile;
class VdDbProfileView;
class VdRsProfileStationData;
class VdRsStyleSelector;

class VD_PRFOBJECTS_API VdDbProfileViewBandStyleSD : public VdDbProfileViewBandStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandStyleSD);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kComponentStation = 3;
    static constexpr int kComponentRangeStation = 4;
    // The numbered column tokens "Значение данных 1" to "Значение данных 20".
    static constexpr int kNumberedColumnTokens = 20;

    // The base defaults with the title "Пикетажные данные", both layouts empty and connected,
    // components 3 and 4.
    VdDbProfileViewBandStyleSD();
    VdDbProfileViewBandStyleSD(const VdDbProfileViewBandStyleSD& source);
    // The base part, copies of both layouts, then both connected again (this style's text
    // style, no output scaling).
    VdDbProfileViewBandStyleSD& operator=(const VdDbProfileViewBandStyleSD& source);
    ~VdDbProfileViewBandStyleSD() override;

    AcRxObject* clone() const override;
    // Assigns another station-data band style: eOk. Any other object: eWrongObjectType, nothing
    // changed.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    VdRsLabelLayout& layoutStation();
    const VdRsLabelLayout& layoutStation() const;
    VdRsLabelLayout& layoutRangeStation();
    const VdRsLabelLayout& layoutRangeStation() const;

    // Components 3 and 4; null when the list is shorter.
    VdRsDisplayStyle* displayStation() const;
    VdRsDisplayStyle* displayRangeStation() const;

    // The default layouts: a vertical data text at the top middle of a point value; the two
    // sides and a centred data text of a range.
    void createDefault() override;

    // Draws the visible values of the series that lie in the view and in the band's station
    // range (valueIndex -1: every value; otherwise only that one; an index outside the series
    // draws nothing). 0 in a view that is not a plan view and for a superimposed profile.
    int drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbProfileView* view, VdDbProfile* profile,
                 double startStation, double endStation, VdRsProfileStationData* series,
                 const VdRsStyleSelector* selector, int valueIndex) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The context of the callbacks, set by drawBand and reset when it returns.
    struct LayoutData
    {
        VdDbProfileView* view = nullptr;
        VdDbProfile* profile = nullptr;
        VdRsProfileStationData* series = nullptr;
        int index = 0;
        double top = 0.0;
        double bottom = 0.0;
    };
    static LayoutData layout_data;

    void connectToStationLayout(VdRsLabelLayout& layout, const CString& caption);
    void connectToRangeStationLayout(VdRsLabelLayout& layout, const CString& caption);

    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    friend class VdDbProfileViewBandStyleSDTestAccess;

    VdRsLabelLayout m_layoutStation;
    VdRsLabelLayout m_layoutRangeStation;
};
