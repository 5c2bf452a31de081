/*
 * Keeps the state that band styles share, files it with the drawing, and offers the helpers that
 * derived styles use to register label layouts and place their anchors. Three parallel arrays form
 * the registry: position i in the names, layouts and modes describes one layout, so they are
 * filled and emptied together. connectLayout is the route by which a derived style registers a
 * layout and attaches its callbacks; the mode queries then filter what was registered. Because
 * assignment empties the registry, a derived style has to connect its layouts again after copying.
 */
#include "VdDbProfileViewBandStyle.h"

#include "VdAgObjectManager.h"
#include "VdDbProfileView.h"
#include "VdPf.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfileViewBand.h"
#include "VdRsStyleSelector.h"
#include "VdStValue.h"
#include "vdagFunctions.h"
#include "vdbsCompare.h"
#include "vdedColors.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbProfileViewBandStyle)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandStyle(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSTYLE"), VDPF_PROXY_DESCRIPTION(L"Базовый стиль полоски"))

VdDbProfileViewBandStyle::LayoutData VdDbProfileViewBandStyle::layout_data;

namespace vdDbProfileViewBandStyle
{
// The base's plan-view components: name and colour text.
struct BaseComponent
{
    const wchar_t* name;
    const wchar_t* color;
};
// The order is part of the contract: the constructor appends components in this order, and
// displayBandBorder, displayTitleBorder and displayTitleText find them by the matching kComponent
// index.
const BaseComponent kBaseComponents[VdDbProfileViewBandStyle::kComponentCount] = {
    {L"Граница полоски", L"5"},
    {L"Граница заголовка", L"5"},
    {L"Текст заголовка", L"7"},
};

// The captions of the anchor grid 80..88.
const wchar_t* const kGridCaptions[9] = {
    L"Верхняя линия - начало сегмента",  L"Верхняя линия - середина сегмента",  L"Верхняя линия - конец сегмента",
    L"Средняя линия - начало сегмента",  L"Средняя линия - середина сегмента",  L"Средняя линия - конец сегмента",
    L"Нижняя линия - начало сегмента",   L"Нижняя линия - середина сегмента",   L"Нижняя линия - конец сегмента",
};

// On a failed read the value stays as it was; a null string from the filer counts as a successful
// read of an empty text.
bool readText(AcDbDwgFiler* filer, CString& value)
{
    ACHAR* text = nullptr;
    if (filer->readString(&text) != Acad::eOk)
        return false;
    value = text != nullptr ? text : L"";
    // The filer allocates the string, so it is released here once CString has taken its copy.
    acutDelString(text);
    return true;
}

// The filer reads into a hard-pointer id, which is then converted to the plain id the fields use.
// The value is written only after a successful read.
bool readId(AcDbDwgFiler* filer, AcDbObjectId& value)
{
    AcDbHardPointerId id;
    if (filer->readHardPointerId(&id) != Acad::eOk)
        return false;
    value = id;
    return true;
}

AcGePoint3d xyz(const AcGePoint2d& point)
{
    return {point.x, point.y, 0.0};
}
} // namespace vdDbProfileViewBandStyle

VdDbProfileViewBandStyle::VdDbProfileViewBandStyle()
    : m_layoutNames(0, 8), m_layouts(0, 8), m_layoutModes(0, 8)
{
    using vdDbProfileViewBandStyle::kBaseComponents;
    // Both text styles start from the same id but go separate ways afterwards: setTextStyle does
    // not touch the title's style.
    const AcDbObjectId standard = vdstStandardTextStyleId();
    m_textStyle = standard;
    m_titleTextStyle = standard;
    m_titleTextContent = L"Заголовок";
    for (const auto& component : kBaseComponents)
    {
        auto* display = new VdRsDisplayStyle(component.name, this, 1, 0);
        // A derived constructor runs after this one, so the components it appends come behind
        // these three.
        m_arrDisplayStyles2d.append(display);
        display->setColor(vdedStringToColor(component.color));
    }
}

// The base is default-constructed and all copying is left to the assignment operator, so a new
// field has to be added in one place only. The registry of the copy starts and stays empty.
VdDbProfileViewBandStyle::VdDbProfileViewBandStyle(const VdDbProfileViewBandStyle& source)
    : VdDbObjectStyle(), m_layoutNames(0, 8), m_layouts(0, 8), m_layoutModes(0, 8)
{
    *this = source;
}

VdDbProfileViewBandStyle& VdDbProfileViewBandStyle::operator=(const VdDbProfileViewBandStyle& source)
{
    // Self-assignment has to leave here, because the code below would otherwise empty this style's
    // own registry with no copy to rebuild it from.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_height = source.m_height;
    m_textStyle = source.m_textStyle;
    m_titleWidth = source.m_titleWidth;
    m_titleOffset = source.m_titleOffset;
    m_titleTextHeight = source.m_titleTextHeight;
    m_titleTextStyle = source.m_titleTextStyle;
    m_titleTextContent = source.m_titleTextContent;
    m_titleTextAttachmentType = source.m_titleTextAttachmentType;
    m_titleTextOffset = source.m_titleTextOffset;
    // Copied as a plain field, so the updateDisplayStyleForDrawLabelMode hook does not run during
    // assignment.
    m_drawLabelMode = source.m_drawLabelMode;
    // The source's registry points into the source: the kind registers its own layouts again.
    m_layoutNames.setLogicalLength(0);
    // All three lists are cut together: the queries take their index from m_layoutModes and use it
    // in the other two.
    m_layouts.setLogicalLength(0);
    m_layoutModes.setLogicalLength(0);
    return *this;
}

VdDbProfileViewBandStyle::~VdDbProfileViewBandStyle() = default;

double VdDbProfileViewBandStyle::height() const
{
    assertReadEnabled();
    return m_height;
}

void VdDbProfileViewBandStyle::setHeight(double height)
{
    assertWriteEnabled();
    m_height = height;
}

AcDbObjectId VdDbProfileViewBandStyle::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

void VdDbProfileViewBandStyle::setTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_textStyle = id;
    // Goes through the whole registry whatever the mode tags say. A layout registered later gets
    // the id from connectLayout instead.
    for (int i = 0; i < m_layouts.length(); ++i)
        m_layouts[i]->textStyle() = id;
}

double VdDbProfileViewBandStyle::titleWidth() const
{
    assertReadEnabled();
    return m_titleWidth;
}

void VdDbProfileViewBandStyle::setTitleWidth(double width)
{
    assertWriteEnabled();
    m_titleWidth = width;
}

double VdDbProfileViewBandStyle::titleOffset() const
{
    assertReadEnabled();
    return m_titleOffset;
}

void VdDbProfileViewBandStyle::setTitleOffset(double offset)
{
    assertWriteEnabled();
    m_titleOffset = offset;
}

double VdDbProfileViewBandStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbProfileViewBandStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

AcDbObjectId VdDbProfileViewBandStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_titleTextStyle;
}

void VdDbProfileViewBandStyle::setTitleTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString VdDbProfileViewBandStyle::titleTextContent() const
{
    assertReadEnabled();
    return m_titleTextContent;
}

void VdDbProfileViewBandStyle::setTitleTextContent(const CString& content)
{
    assertWriteEnabled();
    m_titleTextContent = content;
}

VdSt::TextAttachmentType VdDbProfileViewBandStyle::titleTextAttachmentType() const
{
    assertReadEnabled();
    return static_cast<VdSt::TextAttachmentType>(m_titleTextAttachmentType);
}

void VdDbProfileViewBandStyle::setTitleTextAttachmentType(VdSt::TextAttachmentType type)
{
    assertWriteEnabled();
    // The range matters beyond storage: drawBandBorder splits the number into a column (modulo 3)
    // and a row (divided by 3), so 8 gives column 2, row 2, the last cell of a three by three
    // grid.
    if (type < VdSt::kTextAttachmentTopLeft || type > VdSt::kTextAttachmentBottomRight)
        return;
    m_titleTextAttachmentType = static_cast<Adesk::UInt8>(type);
}

double VdDbProfileViewBandStyle::titleTextOffset() const
{
    assertReadEnabled();
    return m_titleTextOffset;
}

void VdDbProfileViewBandStyle::setTitleTextOffset(double offset)
{
    assertWriteEnabled();
    m_titleTextOffset = offset;
}

VdPf::ViewBandDrawLabelMode VdDbProfileViewBandStyle::drawLabelMode() const
{
    assertReadEnabled();
    return m_drawLabelMode;
}

void VdDbProfileViewBandStyle::setDrawLabelMode(VdPf::ViewBandDrawLabelMode mode)
{
    assertWriteEnabled();
    m_drawLabelMode = mode;
    // Called after the field is set, so that an override reading drawLabelMode sees the new mode.
    // It runs even when the mode has not changed.
    updateDisplayStyleForDrawLabelMode();
}

VdRsDisplayStyle* VdDbProfileViewBandStyle::displayBandBorder() const
{
    return displayComponentAt(kComponentBandBorder);
}

VdRsDisplayStyle* VdDbProfileViewBandStyle::displayTitleBorder() const
{
    return displayComponentAt(kComponentTitleBorder);
}

VdRsDisplayStyle* VdDbProfileViewBandStyle::displayTitleText() const
{
    return displayComponentAt(kComponentTitleText);
}

// The three named accessors pass through here, so their callers must expect null as well.
VdRsDisplayStyle* VdDbProfileViewBandStyle::displayComponentAt(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_arrDisplayStyles2d.length())
        return nullptr;
    return m_arrDisplayStyles2d[index];
}

// Keeps the bare pointer, so the layout must live as long as its entry. Nothing looks for
// duplicates: appending the same layout twice gives two entries.
void VdDbProfileViewBandStyle::layoutAppend(VdRsLabelLayout* layout, const CString& caption,
                                            VdPf::ViewBandDrawLabelMode mode)
{
    assertWriteEnabled();
    m_layoutNames.append(caption);
    m_layouts.append(layout);
    m_layoutModes.append(mode);
}

int VdDbProfileViewBandStyle::layoutCount(VdPf::ViewBandDrawLabelMode mode) const
{
    assertReadEnabled();
    int count = 0;
    // With the tags simple, both, extended, the simple mode counts 2 and the extended mode counts
    // 2. Asking for kDrawLabelBoth itself counts only the entries tagged so, here 1.
    for (int i = 0; i < m_layoutModes.length(); ++i)
        if (m_layoutModes[i] == mode || m_layoutModes[i] == VdPf::kDrawLabelBoth)
            ++count;
    return count;
}

// The index counts matching entries, not array positions. With the tags extended, simple, both,
// index 1 in simple mode skips the first entry, passes the second as number 0 and returns the
// third. A negative index never matches and gives null.
VdRsLabelLayout* VdDbProfileViewBandStyle::layoutObjectAt(int index, VdPf::ViewBandDrawLabelMode mode) const
{
    assertReadEnabled();
    int found = 0;
    for (int i = 0; i < m_layoutModes.length(); ++i)
    {
        if (m_layoutModes[i] != mode && m_layoutModes[i] != VdPf::kDrawLabelBoth)
            continue;
        if (found == index)
            return m_layouts[i];
        ++found;
    }
    return nullptr;
}

// Uses the same filter and counting as layoutObjectAt, so one index gives a layout and its own
// caption. A change to the filter has to be made in both, and in layoutCount.
CString VdDbProfileViewBandStyle::layoutNameAt(int index, VdPf::ViewBandDrawLabelMode mode) const
{
    assertReadEnabled();
    int found = 0;
    for (int i = 0; i < m_layoutModes.length(); ++i)
    {
        if (m_layoutModes[i] != mode && m_layoutModes[i] != VdPf::kDrawLabelBoth)
            continue;
        if (found == index)
            return m_layoutNames[i];
        ++found;
    }
    return CString();
}

void VdDbProfileViewBandStyle::referenceUpdate() const
{
    assertReadEnabled();
    // A style outside a drawing has no views to redraw (its reference count reads 1 then).
    if (database() == nullptr || referenceCount() <= 0)
        return;
    // The request names an object kind and a database, not this style, so it is not narrowed to
    // the views that use the style. Without a manager nothing happens.
    if (VdAgObjectManager* manager = vdagObjectManager(); manager != nullptr)
        manager->updateObjects(VdAg::kObjectProfileView, database());
}

// An override point for derived styles; here it only demands write access.
void VdDbProfileViewBandStyle::createDefault()
{
    assertWriteEnabled();
}

// The base changes no component, so its frame, title border and title text keep their visibility
// when the mode changes.
void VdDbProfileViewBandStyle::updateDisplayStyleForDrawLabelMode()
{
    assertWriteEnabled();
}

int VdDbProfileViewBandStyle::inRange(double x, double lo, double hi) const
{
    // Equality within tolerance is tested beside the plain comparison, so a station that misses an
    // end by rounding alone still counts as inside. The ends are not swapped: with lo = 100 and hi
    // = 0, no x passes both tests.
    const AcGeTol& tol = AcGeContext::gTol;
    const bool aboveLow = x > lo || isEqual(x, lo, tol);
    const bool belowHigh = x < hi || isEqual(x, hi, tol);
    return aboveLow && belowHigh ? 1 : 0;
}

int VdDbProfileViewBandStyle::inRange(double x, const VdRsProfileViewBand* band) const
{
    if (band == nullptr)
        return 0;
    const VdDbProfileView* view = band->ownerProfileView();
    double lo = 0.0;
    double hi = 0.0;
    // Each end is settled by itself: a band that fixes only its start at 100, in a view ending at
    // 500, is tested against 100 to 500. Without an owning view the band must fix both ends, since
    // one open end already gives 0.
    if (band->useStartStation() != 0)
        lo = band->startStation();
    else if (view != nullptr)
        lo = view->startStation();
    else
        return 0;
    if (band->useEndStation() != 0)
        hi = band->endStation();
    else if (view != nullptr)
        hi = view->endStation();
    else
        return 0;
    return inRange(x, lo, hi);
}

void VdDbProfileViewBandStyle::connectLayout(VdRsLabelLayout& layout, const CString& caption,
                                             VdPf::ViewBandDrawLabelMode mode,
                                             VdStFeatureData::FeatureGetLocationFunc location,
                                             VdStFeatureData::FeatureGetValueFunc value,
                                             VdStFeatureData::FeatureGetDirectionOnLocationFunc direction,
                                             VdStFeatureData::FeatureGetIsGraphReversedFunc reversed)
{
    // Every call adds an entry, so connecting again is meant to follow an emptied registry, as the
    // assignment operator leaves it.
    layoutAppend(&layout, caption, mode);
    layout.useScale() = 0;
    layout.setOwnerStyle(this);
    // Takes the text style as it stands at this moment; later changes reach the layout through
    // setTextStyle and its registry entry.
    layout.textStyle() = m_textStyle;
    VdStFeatureData& data = layout.featureData();
    // Emptied before anything is set, so values and anchors have to be appended after this call;
    // those added earlier are lost.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    // The two optional callbacks are set even when null, so one left from an earlier connection
    // does not survive.
    data.setFeatureGetDirectionOnLocationFunc(direction);
    data.setFeatureGetIsGraphReversedFunc(reversed);
}

void VdDbProfileViewBandStyle::appendValue(VdStFeatureData& data, VdSt::ValueType type, const CString& name)
{
    // When no default value can be made for the type, the entry is skipped silently and the caller
    // is not told.
    if (VdStValue* value = vdstDefaultValue(type, name, nullptr); value != nullptr)
        data.valueAppend(value, 1);
}

CString VdDbProfileViewBandStyle::gridAnchorCaption(unsigned long number)
{
    // Tested before the subtraction below: the numbers are unsigned, so 79 - 80 would wrap to a
    // huge index.
    if (number < kAnchorTopStart || number > kAnchorBottomEnd)
        return CString();
    // The captions follow the enum's order: 84 gives index 4, the middle of the middle line.
    return vdDbProfileViewBandStyle::kGridCaptions[number - kAnchorTopStart];
}

void VdDbProfileViewBandStyle::appendGridAnchor(VdStFeatureData& data, unsigned long number)
{
    // Without this test a number off the grid would be added as an anchor with an empty caption.
    if (number < kAnchorTopStart || number > kAnchorBottomEnd)
        return;
    data.locationAppend(gridAnchorCaption(number), number);
}

void VdDbProfileViewBandStyle::appendGridAnchors(VdStFeatureData& data)
{
    for (unsigned long number = kAnchorTopStart; number <= kAnchorBottomEnd; ++number)
        appendGridAnchor(data, number);
}

int VdDbProfileViewBandStyle::gridAnchorPoint(unsigned long number, double startX, double endX, double bottomY,
                                              double topY, AcGePoint2d& point)
{
    if (number < kAnchorTopStart || number > kAnchorBottomEnd)
        return 0;
    // Cells run row by row from the top. For 87 the cell is 7, so column 1 and row 2: with x from
    // 10 to 30 and y from 0 to 8 the point is (20, 0). When the answer is 0 the point is left
    // untouched.
    const unsigned long cell = number - kAnchorTopStart;
    const unsigned long column = cell % 3;
    const unsigned long row = cell / 3;
    // The middles lie halfway between the ends, inside the element also where start > end.
    const double xs[3] = {startX, (startX + endX) * 0.5, endX};
    // The top comes first because row 0 is the band's top line.
    const double ys[3] = {topY, (bottomY + topY) * 0.5, bottomY};
    point.set(xs[column], ys[row]);
    return 1;
}

double VdDbProfileViewBandStyle::stationToX(const VdDbProfileView* view, double station)
{
    // The view must not be null. Only x is used, so the elevation passed is simply 0.
    return view->transToAcad(station, 0.0, 0).x;
}

AcDbObjectId VdDbProfileViewBandStyle::selectedStyleId(const VdRsStyleSelector* selector, double width)
{
    AcDbObjectId id;
    if (selector == nullptr || selector->useSelector() == 0)
        return AcDbObjectId();
    // A failed lookup returns a fresh null id rather than whatever the selector may have left in
    // the local one.
    if (selector->getStyleId(width, id) == 0)
        return AcDbObjectId();
    return id;
}

void VdDbProfileViewBandStyle::drawLine(AcGiWorldDraw* worldDraw, const AcGePoint2d& start, const AcGePoint2d& end)
{
    using vdDbProfileViewBandStyle::xyz;
    const AcGePoint3d points[2] = {xyz(start), xyz(end)};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}

Acad::ErrorStatus VdDbProfileViewBandStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // Single writes are not checked; the filer's status is returned at the end instead. The order
    // must match dwgInFields exactly, and the fields stand grouped by the version that introduced
    // them, so a new one belongs at the end with a higher version number.
    filer->writeDouble(m_height);
    filer->writeHardPointerId(m_textStyle);
    filer->writeDouble(m_titleWidth);
    filer->writeDouble(m_titleOffset);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeString(m_titleTextContent);
    filer->writeUInt8(m_titleTextAttachmentType);
    filer->writeDouble(m_titleTextOffset);
    filer->writeInt32(static_cast<Adesk::Int32>(m_drawLabelMode));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileViewBandStyle::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbProfileViewBandStyle;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Checked before any of this class's fields is read, since the layout of a newer record is not
    // known here. The base part has been read by then.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read into locals; taken only when the record was read whole.
    double height = m_height;
    AcDbObjectId textStyle = m_textStyle;
    double titleWidth = m_titleWidth;
    double titleOffset = m_titleOffset;
    double titleTextHeight = m_titleTextHeight;
    AcDbObjectId titleTextStyle = m_titleTextStyle;
    CString titleTextContent = m_titleTextContent;
    Adesk::UInt8 attachment = m_titleTextAttachmentType;
    double titleTextOffset = m_titleTextOffset;
    Adesk::Int32 mode = m_drawLabelMode;
    bool ok = true;
    // The operands stand in record order, and && stops at the first failed read so that later
    // fields are not taken from a wrong position.
    if (version >= 1)
        ok = filer->readDouble(&height) == Acad::eOk && readId(filer, textStyle) &&
             filer->readDouble(&titleWidth) == Acad::eOk && filer->readDouble(&titleOffset) == Acad::eOk &&
             filer->readDouble(&titleTextHeight) == Acad::eOk && readId(filer, titleTextStyle) &&
             readText(filer, titleTextContent);
    // The version tests add up: a version 2 record passes this block and the one above, while a
    // version 1 record ends after the title text and keeps the current attachment and offset.
    if (ok && version >= 2)
        ok = filer->readUInt8(&attachment) == Acad::eOk && filer->readDouble(&titleTextOffset) == Acad::eOk;
    if (ok && version >= 3)
        ok = filer->readInt32(&mode) == Acad::eOk;
    // A read can fail while the filer still reports eOk; eFilerError then stands in, so a failure
    // is never returned as success.
    if (!ok || filer->filerStatus() != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    // Overrides the value taken from the object, which for a newly built style would be simple
    // labelling.
    if (version < 3)
        mode = VdPf::kDrawLabelExtended;
    // No step from here on can fail, so this class's fields change together or not at all.
    m_height = height;
    m_textStyle = textStyle;
    m_titleWidth = titleWidth;
    m_titleOffset = titleOffset;
    m_titleTextHeight = titleTextHeight;
    m_titleTextStyle = titleTextStyle;
    m_titleTextContent = titleTextContent;
    m_titleTextAttachmentType = attachment;
    m_titleTextOffset = titleTextOffset;
    m_drawLabelMode = static_cast<VdPf::ViewBandDrawLabelMode>(mode);
    return filer->filerStatus();
}
