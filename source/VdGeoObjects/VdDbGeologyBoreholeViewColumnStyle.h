#pragma once
// The base of the styles that draw one column of a borehole view: the column width, the text
// style of the column's labels, the title strip above the column (its height, the title's text
// height, style, content and direction) and a registry of the label layouts a derived style
// owns, walked by index with their captions. The base draws the column's border and title
// strip, records their sides for snapping and writes the title (drawColumnBorder); the derived
// styles draw the content (element, consistency, probe, aquifer and graph columns), each in its
// own drawColumn.
//
// Display components (plan list only): 0 the column border, 1 the title border (both colour
// 5), 2 the title text (colour 7). Derived styles append theirs from 3.
//
// The title's value tokens ("Тип колонки", "Описание колонки", "Стиль колонки") read the column
// and the style from one module-wide state, set only while the title is formatted and cleared
// after it; with no current column (or style) the callback gives no value. Drawing is
// single-threaded and not re-entrant.
//
// Every recorded segment takes the counter's marker, increments it and appends its two ends to
// the view's start and end lists, so marker n of the view names its n-th recorded segment.
//
// Filing: the object style part; version (UInt32, 1); width (Double), text style (hard
// pointer), title height, title text height (Double), title text style (hard pointer), title
// content (String), title direction (Vector3d). Version 0 reads nothing more; a newer version
// is refused with 301. The layout registry is neither filed nor copied.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdRsLabelLayout.h"
#include "VdSt.h"
#include "VdStFeatureData.h"

#include "db/AcDbHatch.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

#include <initializer_list>

class AcCmColor;
class AcDbEntity;
class AcGiWorldDraw;
class COleVariant;
class VdDbGeologyBoreholeView;
class VdRsDisplayStyle;
class VdRsGeologyBoreholeViewColumn;
class VdRsLabelEntityText;
class VdStValue;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeViewColumnStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeViewColumnStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum : int
    {
        kDisplayColumnBorder = 0,
        kDisplayTitleBorder = 1,
        kDisplayTitleText = 2,
        kBaseComponentCount = 3
    };

    // What the title tokens read while a title is formatted.
    struct TitleState
    {
        const VdRsGeologyBoreholeViewColumn* column = nullptr;
        const VdDbGeologyBoreholeViewColumnStyle* style = nullptr;
    };
    static TitleState title_state;

    // A level's line across the column (left end, centre, right end, drawing Y) as its label's
    // anchors 20, 21 and 22 give it.
    struct LevelLine
    {
        double x1 = 0.0, xm = 0.0, x2 = 0.0, y = 0.0;
    };

    // Width 20, the working drawing's standard text style for labels and title, a title strip
    // 30 high with "Заголовок" 2 high reading upward.
    VdDbGeologyBoreholeViewColumnStyle();
    VdDbGeologyBoreholeViewColumnStyle(const VdDbGeologyBoreholeViewColumnStyle& source);
    // The object style part and every field; the registry is emptied (it names the source's
    // layouts; a derived style registers its own again).
    VdDbGeologyBoreholeViewColumnStyle& operator=(const VdDbGeologyBoreholeViewColumnStyle& source);
    ~VdDbGeologyBoreholeViewColumnStyle() override;

    double width() const;
    void setWidth(double width);
    AcDbObjectId textStyle() const;
    // Also the text style of every registered layout.
    void setTextStyle(const AcDbObjectId& id);
    double titleHeight() const;
    void setTitleHeight(double height);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    AcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const AcDbObjectId& id);
    CString titleTextContent() const;
    void setTitleTextContent(const CString& content);
    AcGeVector3d titleTextDirection() const;
    void setTitleTextDirection(const AcGeVector3d& direction);

    // The registry of the derived style's layouts; the index must lie within it.
    int layoutCount() const;
    VdRsLabelLayout* layoutObjectAt(int index) const;
    CString layoutNameAt(int index) const;

    VdRsDisplayStyle* displayColumnBorder() const;
    VdRsDisplayStyle* displayTitleBorder() const;
    VdRsDisplayStyle* displayTitleText() const;

    // In a plan view: the column border min..max (left, top, right, bottom) and the title
    // strip above it (its sides in the same order), each side recorded, then the title text at
    // the strip's centre. Nothing elsewhere.
    void drawColumnBorder(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdRsGeologyBoreholeViewColumn* column,
                          const AcGePoint2d& minimum, const AcGePoint2d& maximum, int& marker,
                          AcGePoint2dArray& segmentStarts, AcGePoint2dArray& segmentEnds) const;
    // Empties the feature data and gives it the title's three string values and callback.
    static void connectToTitleData(VdStFeatureData& data);

    // Redraws the borehole views of the style's drawing when the style is referenced.
    void referenceUpdate() const override;
    // Write check only: the base has no contents.
    virtual void createDefault();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The title callback: the current column's type caption and description and the current
    // style's name; 0 (no value) when there is no current column or style.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);

    // Holds a state in a module-wide slot while one title or label is formatted and clears the
    // slot after it, so a callback outside that formatting finds no current object.
    template <class State>
    class StateScope
    {
    public:
        StateScope(State& slot, const State& state) : m_slot(slot) { m_slot = state; }
        ~StateScope() { m_slot = {}; }
        StateScope(const StateScope&) = delete;
        StateScope& operator=(const StateScope&) = delete;

    private:
        State& m_slot;
    };

    // The copyFrom of every column style: eNullObjectPointer for null, eOk for the style itself,
    // eNotThatKindOfClass for another class, else the source assigned to the target.
    template <class Style>
    static Acad::ErrorStatus copyFromSameClass(Style& target, const AcRxObject* source)
    {
        target.assertWriteEnabled();
        if (source == nullptr)
            return Acad::eNullObjectPointer;
        if (source == &target)
            return Acad::eOk;
        const Style* style = Style::cast(source);
        if (style == nullptr)
            return Acad::eNotThatKindOfClass;
        target = *style;
        return Acad::eOk;
    }

    // The line from x1 to x2 at drawing Y, its centre halfway between the ends.
    static LevelLine levelLine(double x1, double x2, double y);
    // Appends the three anchors ("left", "centre", "right" of the column) as 20, 21, 22.
    static void appendLevelLineAnchors(VdStFeatureData& data);
    // The point of anchor 20, 21 or 22 on the line; 0 (no point) for any other anchor.
    static int levelLineAnchor(const LevelLine& line, unsigned long anchor, AcGePoint2d& point);

    // When the component is visible: its traits, then the recorded line across the column
    // (x1..x2) at drawing Y.
    static void drawLevelLine(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, const VdRsDisplayStyle* component,
                              double x1, double x2, double y, int& marker, AcGePoint2dArray& segmentStarts,
                              AcGePoint2dArray& segmentEnds);
    // The layout drawn without a marker while `state` is the current one in `slot`.
    template <class State>
    static void drawLabel(AcGiWorldDraw* draw, AcDbEntity* labelled, const VdRsLabelLayout& layout, State& slot,
                          const State& state)
    {
        const StateScope<State> scope(slot, state);
        clearMarker(draw);
        layout.drawLayout(draw, labelled);
    }

    // The plan component at the index, read-checked.
    VdRsDisplayStyle* displayComponent(int index) const;

    // The start of a derived style's record: the column style part, then the derived version.
    Acad::ErrorStatus writeColumnStyleFields(AcDbDwgFiler* filer, Adesk::UInt32 version) const;
    // The column style part read back, then checkComponentCounts and the derived version
    // (a version above `current` is refused with 301).
    Acad::ErrorStatus readColumnStyleFields(AcDbDwgFiler* filer, int components, int hatches, Adesk::UInt32 current,
                                            Adesk::UInt32& version);
    // checkComponentCounts, then the version (a version above `current` is refused with 301).
    Acad::ErrorStatus checkCountsAndReadVersion(AcDbDwgFiler* filer, int components, int hatches,
                                                Adesk::UInt32 current, Adesk::UInt32& version) const;

    // A plan component, visible and not hidden, with the display style's defaults.
    void appendComponent(const wchar_t* name);
    // A stored style must bring every component its class draws with: fewer plan components
    // than `components` (or plan hatch components than `hatches`) put the filer in error
    // (eFilerError), so the read is refused rather than the drawing reaching past the lists.
    Acad::ErrorStatus checkComponentCounts(AcDbDwgFiler* filer, int components, int hatches) const;
    // The layout joins the registry under the caption (once), is scaled by nothing, owned by
    // this style and uses its text style; its feature data is emptied for the derived style's
    // callbacks, values and anchors.
    void registerLayout(VdRsLabelLayout* layout, const CString& caption);
    // A label value the derived style offers: its kind and name.
    struct LayoutValue
    {
        VdSt::ValueType type;
        const wchar_t* name;
    };
    // registerLayout, then the derived style's two callbacks and a default value (shown in
    // the editor) for each of the values, in order; the layout's feature data is returned
    // for the anchors.
    VdStFeatureData& registerLayout(VdRsLabelLayout* layout, const CString& caption,
                                    VdStFeatureData::FeatureGetLocationFunc location,
                                    VdStFeatureData::FeatureGetValueFunc value,
                                    std::initializer_list<LayoutValue> values);

    // A text component of colour 7 anchored on the labelled object ("<ОБЪЕКТ>"), angle 0;
    // the layout owns it (null when the layout refused the name).
    static VdRsLabelEntityText* appendText(VdRsLabelLayout& layout, const wchar_t* name, const CString& contents,
                                           unsigned long anchor, double height, double offsetX, double offsetY,
                                           VdSt::TextAttachmentType attachment);
    // The token of a new default value of the kind and name.
    static CString token(VdSt::ValueType type, const wchar_t* name);

    // What follows takes no selection marker (0): only recorded segments carry one, so a pick
    // on a fill, hatch, sign or text never names another part's segment.
    static void clearMarker(AcGiWorldDraw* draw);
    // A two-point polyline at Z = 0.
    static void drawSegment(AcGiWorldDraw* draw, const AcGePoint2d& start, const AcGePoint2d& end);
    // The same, recorded: the next marker, the two ends appended to the view's lists.
    static void drawRecordedSegment(AcGiWorldDraw* draw, const AcGePoint2d& start, const AcGePoint2d& end,
                                    int& marker, AcGePoint2dArray& segmentStarts, AcGePoint2dArray& segmentEnds);
    // The four sides of the box bottom, left, right, top, each recorded.
    static void drawRecordedBox(AcGiWorldDraw* draw, double x1, double yb, double x2, double yt, int& marker,
                                AcGePoint2dArray& segmentStarts, AcGePoint2dArray& segmentEnds);
    // A filled triangle or square (shell of the vertices, one face) at Z = 0, without marker;
    // the fill type is put back to what it was after the sign.
    static void drawFilledShell(AcGiWorldDraw* draw, const AcGePoint2d* vertices, int count);
    // An in-memory hatch of the box (x1, yb)-(x2, yt): one loop of the type, the pattern, the
    // component's traits and entity properties, the colour when given; drawn into the context
    // while a preview draws, else handed to the context's geometry. It takes no marker.
    static void drawHatch(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, const VdRsDisplayStyle* component,
                          Adesk::Int32 loopType, double x1, double yb, double x2, double yt, double angle,
                          double scale, AcDbHatch::HatchPatternType type, const CString& pattern,
                          const AcCmColor* color);

private:
    double m_width = 20.0;
    AcDbObjectId m_textStyle;
    double m_titleHeight = 30.0;
    double m_titleTextHeight = 2.0;
    AcDbObjectId m_titleTextStyle;
    CString m_titleTextContent;
    AcGeVector3d m_titleTextDirection = AcGeVector3d::kYAxis;
    AcArray<CString> m_layoutNames;
    AcArray<VdRsLabelLayout*> m_layouts; // not owned
};
