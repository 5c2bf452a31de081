/*
 * Holds the text settings of a borehole view's title, files them, and draws the title with its
 * border. Drawing opens the view's borehole, puts view and borehole into a module-wide state, and
 * expands the title content through a callback that reads its values from that state. The state
 * must be set before the content is expanded and is cleared straight after. The border is measured
 * from the finished text, so the text is built even when only the border is visible. Filing writes
 * and reads the fields in one fixed order behind a version number.
 */
#include "VdDbGeologyBoreholeViewStyle.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdGo.h"
#include "VdGoConstants.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "vdgoRegistration.h"
#include "vdstDrawFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyBoreholeViewStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologyBoreholeViewStyle(); }, ACRX_T("VDDBGEOLOGYBOREHOLEVIEWSTYLE"),
    VDGO_APP_TEXT(L"Стиль окна колонки"))

namespace vdDbGeologyBoreholeViewStyle
{
// The view and borehole whose title is being drawn; null at any other time.
struct TitleData
{
    const VdDbGeologyBoreholeView* view = nullptr;
    const VdDbGeologyBorehole* borehole = nullptr;
};
// The value callback is static and gets no view or borehole as an argument, so it finds them here.
// There is one instance for the module, so only one title can be expanded at a time.
TitleData g_title;

// Sets the title's objects and clears them when the title is done.
class TitleScope
{
public:
    TitleScope(const VdDbGeologyBoreholeView* view, const VdDbGeologyBorehole* borehole)
    {
        g_title.view = view;
        g_title.borehole = borehole;
    }
    // The state goes back to null, not to what it held before, so an inner scope would leave an
    // outer one without its objects.
    ~TitleScope() { g_title = TitleData{}; }
    // A copy would clear the state when it is destroyed, while the first scope still needs it.
    TitleScope(const TitleScope&) = delete;
    TitleScope& operator=(const TitleScope&) = delete;
};

void side(AcGiWorldDraw* draw, double x0, double y0, double x1, double y1)
{
    const AcGePoint3d points[2] = {AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y1, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}
} // namespace vdDbGeologyBoreholeViewStyle

VdDbGeologyBoreholeViewStyle::VdDbGeologyBoreholeViewStyle()
{
    m_titleTextStyle = vdstStandardTextStyleId();
    m_titleContent = L"Инженерно-геологический разрез скважины";
    // The order of these two appends matters: displayTitleText takes index 0 and
    // displayTitleBorder index 1.
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Заголовок окна - текст", this, 1, 0));
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Заголовок окна - граница", this, 1, 0));
}

// The base is default-constructed and everything is then taken over by operator=, so a new member
// has to be added there to be copied at all.
VdDbGeologyBoreholeViewStyle::VdDbGeologyBoreholeViewStyle(const VdDbGeologyBoreholeViewStyle& source)
    : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologyBoreholeViewStyle& VdDbGeologyBoreholeViewStyle::operator=(const VdDbGeologyBoreholeViewStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_titleTextStyle = source.m_titleTextStyle;
    m_titleTextHeight = source.m_titleTextHeight;
    m_titleContent = source.m_titleContent;
    m_titleLocation = source.m_titleLocation;
    m_titleAttachment = source.m_titleAttachment;
    m_titleOffsetX = source.m_titleOffsetX;
    m_titleOffsetY = source.m_titleOffsetY;
    m_titleBorderGap = source.m_titleBorderGap;
    return *this;
}

VdDbGeologyBoreholeViewStyle::~VdDbGeologyBoreholeViewStyle() = default;

AcDbObjectId VdDbGeologyBoreholeViewStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_titleTextStyle;
}

void VdDbGeologyBoreholeViewStyle::setTitleTextStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_titleTextStyle = style;
}

double VdDbGeologyBoreholeViewStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbGeologyBoreholeViewStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

CString VdDbGeologyBoreholeViewStyle::titleContent() const
{
    assertReadEnabled();
    return m_titleContent;
}

void VdDbGeologyBoreholeViewStyle::setTitleContent(const CString& content)
{
    assertWriteEnabled();
    m_titleContent = content;
}

VdSt::AnchorLocationType VdDbGeologyBoreholeViewStyle::titleLocation() const
{
    assertReadEnabled();
    return static_cast<VdSt::AnchorLocationType>(m_titleLocation);
}

void VdDbGeologyBoreholeViewStyle::setTitleLocation(VdSt::AnchorLocationType location)
{
    assertWriteEnabled();
    // The location is kept in one byte, the same width it has in the file, so enum values must
    // stay within 0 to 255.
    m_titleLocation = static_cast<Adesk::UInt8>(location);
}

VdSt::TextAttachmentType VdDbGeologyBoreholeViewStyle::titleAttachment() const
{
    assertReadEnabled();
    return static_cast<VdSt::TextAttachmentType>(m_titleAttachment);
}

void VdDbGeologyBoreholeViewStyle::setTitleAttachment(VdSt::TextAttachmentType attachment)
{
    assertWriteEnabled();
    m_titleAttachment = static_cast<Adesk::UInt8>(attachment);
}

double VdDbGeologyBoreholeViewStyle::titleOffsetX() const
{
    assertReadEnabled();
    return m_titleOffsetX;
}

void VdDbGeologyBoreholeViewStyle::setTitleOffsetX(double offset)
{
    assertWriteEnabled();
    m_titleOffsetX = offset;
}

double VdDbGeologyBoreholeViewStyle::titleOffsetY() const
{
    assertReadEnabled();
    return m_titleOffsetY;
}

void VdDbGeologyBoreholeViewStyle::setTitleOffsetY(double offset)
{
    assertWriteEnabled();
    m_titleOffsetY = offset;
}

double VdDbGeologyBoreholeViewStyle::titleBorderGap() const
{
    assertReadEnabled();
    return m_titleBorderGap;
}

void VdDbGeologyBoreholeViewStyle::setTitleBorderGap(double gap)
{
    assertWriteEnabled();
    m_titleBorderGap = gap;
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewStyle::displayTitleText() const
{
    return displayStyle2dAt(0);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewStyle::displayTitleBorder() const
{
    return displayStyle2dAt(1);
}

// Prepares data for expanding the title: the callback that supplies values, and the list of names
// the content may use. A new name needs an entry here and a branch in layout_FeatureGetValue.
void VdDbGeologyBoreholeViewStyle::connectToTitleData(VdStFeatureData& data)
{
    // Clearing first keeps entries from doubling when the same data object is connected again.
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbGeologyBoreholeViewStyle::layout_FeatureGetValue);
    const struct
    {
        VdSt::ValueType type;
        const wchar_t* name;
    } values[] = {{VdSt::kValueString, g_strBoreholeViewName},
                  {VdSt::kValueString, g_strBoreholeViewDescription},
                  {VdSt::kValueInteger, g_strBoreholeViewVerticalScale},
                  {VdSt::kValueElevation, g_strBoreholeViewElevation},
                  {VdSt::kValueDistance, g_strBoreholeViewDepth},
                  {VdSt::kValueString, g_strBoreholeViewStartDate},
                  {VdSt::kValueString, g_strBoreholeViewEndDate},
                  {VdSt::kValueString, g_strBoreholeViewNumber}};
    for (const auto& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
}

// Gives the current value of one named field from the view or its borehole. It returns 0 and
// leaves value alone while no title is being drawn; the objects are only borrowed from drawTitle,
// which keeps the borehole open.
int VdDbGeologyBoreholeViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                         const VdStValue* /*format*/)
{
    using vdDbGeologyBoreholeViewStyle::g_title;
    const VdDbGeologyBoreholeView* view = g_title.view;
    const VdDbGeologyBorehole* borehole = g_title.borehole;
    if (view == nullptr || borehole == nullptr)
        return 0;
    if (name == g_strBoreholeViewName)
        value = COleVariant(view->name());
    else if (name == g_strBoreholeViewDescription)
        value = COleVariant(view->description());
    else if (name == g_strBoreholeViewVerticalScale)
    {
        // Truncated toward zero; a scale of 0 (or one giving no finite integer) shows 0.
        const double scale = 1000.0 / view->scaleVertical();
        // A vertical scale of 2.0 gives 500 and 3.0 gives 333.33, shown as 333. The range test
        // precedes the cast because converting a double that long cannot hold is undefined; an
        // infinite or NaN result fails the test and becomes 0.
        value = COleVariant(static_cast<long>(scale > -2147483648.0 && scale < 2147483648.0 ? scale : 0.0));
    }
    else if (name == g_strBoreholeViewElevation)
        value = COleVariant(borehole->elevation());
    else if (name == g_strBoreholeViewDepth)
        value = COleVariant(borehole->depth());
    else if (name == g_strBoreholeViewStartDate)
        value = COleVariant(borehole->startDateString());
    else if (name == g_strBoreholeViewEndDate)
        value = COleVariant(borehole->endDateString());
    else if (name == g_strBoreholeViewNumber)
        value = COleVariant(borehole->name());
    return 1;
}

// Builds the title as a temporary MText that never enters the database, then draws the text, the
// border or both. The borehole stays open for read until the method returns, which covers the
// callback's use of it.
void VdDbGeologyBoreholeViewStyle::drawTitle(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view) const
{
    using namespace vdDbGeologyBoreholeViewStyle;
    assertReadEnabled();
    // While the view is dragged the title is skipped, which spares opening the borehole and
    // expanding the content at each step.
    if (draw == nullptr || view == nullptr || isView2D(draw) == 0 || draw->isDragging())
        return;
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(view->boreholeId(), AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return; // no borehole to name: the title is left out
    VdRsDisplayStyle* textComponent = displayTitleText();
    VdRsDisplayStyle* borderComponent = displayTitleBorder();
    // Visibility is settled before the MText is built, so with both components off no text work is
    // done.
    const bool showText = textComponent->visibleForDraw(view) != 0;
    const bool showBorder = borderComponent->visibleForDraw(view) != 0;
    if (!showText && !showBorder)
        return;

    AcDbMText text;
    // The database defaults come first so that the text style and height set below override them.
    if (view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    // With a null style id the text keeps the style it already has.
    if (!m_titleTextStyle.isNull())
        text.setTextStyle(m_titleTextStyle);
    text.setTextHeight(m_titleTextHeight);
    text.setRotation(0.0);
    // The offsets are added to the chosen anchor point of the view: anchor (100, 50) with offsets
    // 0 and 5 puts the text at (100, 55).
    const AcGePoint2d anchor = view->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(m_titleLocation));
    text.setLocation(AcGePoint3d(anchor.x + m_titleOffsetX, anchor.y + m_titleOffsetY, 0.0));
    // The attachment is stored from 0 while the MText enumeration starts at 1, so a stored 0
    // becomes kTopLeft.
    text.setAttachment(static_cast<AcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    {
        VdStFeatureData data;
        connectToTitleData(data);
        // The scope has to exist before vdstContentToDisplay runs, since that call reaches the
        // callback through data. The enclosing block ends both right after the contents are set.
        const TitleScope scope(view, borehole.object());
        text.setContents(vdstContentToDisplay(m_titleContent, &data));
    }
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (showText)
    {
        // Traits are set just before each part is drawn, so text and border each get their own
        // component's properties.
        textComponent->setSubEntityTraits(&traits, view);
        vdstDrawMText(draw, &text);
    }
    if (showBorder)
    {
        AcDbExtents extents;
        // The border encloses the text's extents; if these cannot be had, it is left out.
        if (text.getGeomExtents(extents) == Acad::eOk)
        {
            // The gap widens the box on all four sides: extents (10, 20) to (50, 26) with a gap of
            // 1 give a border from (9, 19) to (51, 27).
            const double g = m_titleBorderGap;
            const double x0 = extents.minPoint().x - g;
            const double y0 = extents.minPoint().y - g;
            const double x1 = extents.maxPoint().x + g;
            const double y1 = extents.maxPoint().y + g;
            borderComponent->setSubEntityTraits(&traits, view);
            side(draw, x0, y0, x0, y1);
            side(draw, x0, y1, x1, y1);
            side(draw, x1, y1, x1, y0);
            side(draw, x1, y0, x0, y0);
        }
    }
}

// Passes a change of the style on to borehole views. A style with no references returns at once;
// otherwise the manager is asked to update the borehole view objects of this style's database.
void VdDbGeologyBoreholeViewStyle::referenceUpdate() const
{
    if (referenceCount() <= 0)
        return;
    VdGoObjectManager manager;
    manager.updateObjects(VdGo::kObjectBoreholeView, database());
}

// The order and types of the writes are the file format, and dwgInFields has to read them
// identically. A further field needs a higher version number and a matching branch in the reader.
Acad::ErrorStatus VdDbGeologyBoreholeViewStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // A hard pointer keeps the text style from being purged while this style refers to it.
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeDouble(m_titleTextHeight);
    filer->writeString(m_titleContent);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_titleLocation));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_titleAttachment));
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeDouble(m_titleBorderGap);
    // The single writes are not checked one by one; the filer keeps the first failure and reports
    // it here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    // The version decides how the rest is read, so any error from it ends the reading before a
    // title field is touched.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Version 0 carries no title fields, so the members keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    // Fields are read into locals first, so a read that fails midway leaves all the title members
    // as they were, although the base part has already been read.
    AcDbHardPointerId textStyle;
    double height = 0.0;
    CString content;
    Adesk::UInt8 location = 0;
    Adesk::UInt8 attachment = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double gap = 0.0;
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&height);
    content = vdstReadString(filer);
    filer->readUInt8(&location);
    filer->readUInt8(&attachment);
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
    filer->readDouble(&gap);
    // This one check covers all the reads above; past it the members are assigned together.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_titleTextStyle = textStyle;
    m_titleTextHeight = height;
    m_titleContent = content;
    m_titleLocation = location;
    m_titleAttachment = attachment;
    m_titleOffsetX = offsetX;
    m_titleOffsetY = offsetY;
    m_titleBorderGap = gap;
    return filer->filerStatus();
}
