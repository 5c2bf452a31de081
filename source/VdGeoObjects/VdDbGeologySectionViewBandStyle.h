#pragma once
// The base of the band styles of a geological section view: the band's height, the text style
// of its label layouts, a title column left of the band (width, gap to the band, text height,
// text style and a title with value tokens) and the label layouts a derived style registers
// for the style editor (the lists name the derived style's own layouts; they own nothing).
//
// Display components (plan list): 0 "Граница полоски" (colour 5), 1 "Граница заголовка"
// (colour 5), 2 "Текст заголовка" (colour 7).
//
// So far the class holds its data with their defaults and their accessors; its filing and
// drawing come with the geological section view, and until then the module does not register
// it.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdRsDisplayStyle;
class VdRsLabelLayout;

class VD_GEOOBJECTS_API VdDbGeologySectionViewBandStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySectionViewBandStyle);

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

protected:
    // Lists a layout of the derived style under its caption.
    void registerLayout(VdRsLabelLayout* layout, const CString& caption);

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
