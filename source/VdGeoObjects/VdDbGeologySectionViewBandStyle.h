#pragma once
// The base of the band styles of a geological section view: the band's height, the text style
// of its label layouts, a title column left of the band (width, gap to the band, text height,
// text style and a title with value tokens) and the label layouts a derived style registers
// for the style editor (the lists name the derived style's own layouts; they own nothing).
//
// Display components (plan list): 0 "Граница полоски" (colour 5), 1 "Граница заголовка"
// (colour 5), 2 "Текст заголовка" (colour 7).
//
// The title's value tokens ("Тип полоски", "Описание полоски", "Стиль полоски") read the band
// and the style being drawn from one module-wide drawing context (layout_data), set just before
// the title is formatted: band drawing is single-threaded and not re-entrant.
//
// Filing: the object style part; version (UInt32, 1); height (Double), text style (hard
// pointer), title width, title offset, title text height (Double), title text style (hard
// pointer), title text content (String). Version 0 reads nothing more; a newer version is
// refused with 301. The layout lists are neither filed nor copied: a derived style files its
// layouts after this part and registers them again itself.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcGiWorldDraw;
class COleVariant;
class VdDbGeologySectionView;
class VdRsDisplayStyle;
class VdRsGeologySectionViewBand;
class VdRsLabelLayout;
class VdStFeatureData;
class VdStValue;

class VD_GEOOBJECTS_API VdDbGeologySectionViewBandStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewBandStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // What the title tokens read while a title is formatted; both keep their last values.
    struct LayoutData
    {
        const VdRsGeologySectionViewBand* band = nullptr;
        const VdDbGeologySectionViewBandStyle* style = nullptr;
    };
    static LayoutData layout_data;

    // Height 8, the working drawing's standard text style for layouts and title, title column
    // 80 wide at 5 from the band, title "Заголовок" 2 high.
    VdDbGeologySectionViewBandStyle();
    VdDbGeologySectionViewBandStyle(const VdDbGeologySectionViewBandStyle& source);
    // The display components and the seven values; the layout lists are emptied (the derived
    // style registers its own again).
    VdDbGeologySectionViewBandStyle& operator=(const VdDbGeologySectionViewBandStyle& source);
    ~VdDbGeologySectionViewBandStyle() override;

    double height() const;
    void setHeight(double height);
    AcDbObjectId textStyle() const;
    // Also the text style of every registered layout.
    void setTextStyle(const AcDbObjectId& style);
    double titleWidth() const;
    void setTitleWidth(double width);
    double titleOffset() const;
    void setTitleOffset(double offset);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    AcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const AcDbObjectId& style);
    CString titleTextContent() const;
    void setTitleTextContent(const CString& content);

    // The registered layouts and their captions (no range check).
    int layoutCount() const;
    VdRsLabelLayout* layoutObjectAt(int index) const;
    CString layoutNameAt(int index) const;

    VdRsDisplayStyle* displayBandBorder() const;
    VdRsDisplayStyle* displayTitleBorder() const;
    VdRsDisplayStyle* displayTitleText() const;

    // The default contents of a derived style; the base only checks write access.
    virtual void createDefault();
    // Redraws the drawing's geological section views when the style is referenced.
    void referenceUpdate() const override;

    // Draws, in a plan view, the band's frame from the lower-left corner `minimum` to the
    // upper-right `maximum` (left, top, right, bottom side, each under the next marker with its
    // ends appended to the view's lists), the title column left of the band (titleOffset away,
    // titleWidth wide, not selectable) and the title text centred in it.
    void drawBandBorder(AcGiWorldDraw* draw, VdDbGeologySectionView* view, VdRsGeologySectionViewBand* band,
                        const AcGePoint2d& minimum, const AcGePoint2d& maximum, int& marker,
                        AcGePoint2dArray& segmentStarts, AcGePoint2dArray& segmentEnds) const;
    // Empties the feature data and gives it the title callback and the three string values.
    static void connectToTitleData(VdStFeatureData& data);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Lists a layout of the derived style under its caption.
    void registerLayout(VdRsLabelLayout* layout, const CString& caption);
    // The title values of the band and style in layout_data; 1 for every name (an unknown one
    // leaves the value as it came).
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

private:
    double m_height = 8.0;
    AcDbObjectId m_textStyle;
    double m_titleWidth = 80.0;
    double m_titleOffset = 5.0;
    double m_titleTextHeight = 2.0;
    AcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    AcArray<CString> m_layoutNames;
    AcArray<VdRsLabelLayout*> m_layouts;
};
