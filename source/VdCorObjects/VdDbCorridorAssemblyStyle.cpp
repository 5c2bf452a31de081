/*
 * Implements a drawing style that puts a marker, a vertical line and a composed text title on an
 * assembly, and files its settings with the drawing. The draw methods pick display components by
 * fixed index from one of two parallel lists, so constructor, reader and drawing code must agree
 * on the order of those components. Title text is stored as a token string and expanded only while
 * drawing: drawTitle publishes the assembly in the static layout_data, then the value callback
 * reads it from there. The two filing methods form a pair whose field order must match step by
 * step.
 */
#include "VdDbCorridorAssemblyStyle.h"

#include "VdDbAssembly.h"
#include "VdDbRedSection.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstDrawFunctions.h"
#include "vdcrCopyFrom.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"
#include "vdutNumbers.h"

#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbMText.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <memory>

VD_ACRX_DEFINE_DESC(VdDbCorridorAssemblyStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorAssemblyStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorAssemblyStyle(); },
                      ACRX_T("VDDBCORRIDORASSEMBLYSTYLE"), ACRX_T("VdCrObjects|Стиль конструкции"))

const unsigned long VdDbCorridorAssemblyStyle::kCurrentVersionNumber = 2;
// One instance serves all styles, because the value callback is a static function and has no style
// or assembly passed to it.
VdDbCorridorAssemblyStyle::LayoutData VdDbCorridorAssemblyStyle::layout_data;
// These names serve twice: as the token text inside title content, which is filed with the style,
// and as the keys layout_FeatureGetValue compares exactly. Changing even one letter would leave
// tokens in already filed titles without a matching value.
const wchar_t* const VdDbCorridorAssemblyStyle::kValueName = L"Название констуркции";
const wchar_t* const VdDbCorridorAssemblyStyle::kValueDescription = L"Описание констуркции";
const wchar_t* const VdDbCorridorAssemblyStyle::kValueOffsetCount = L"Количество смещений";

namespace vdDbCorridorAssemblyStyle
{
// Index of the title component.
constexpr int kTitle = 4;
// The title's defaults.
constexpr int kDefaultLocation = 0;
// Attachments are kept zero-based here, so bottom centre is 7; drawTitle adds one for AcDbMText.
constexpr int kDefaultAttachment = VdSt::kTextAttachmentBottomCenter;
constexpr double kDefaultOffsetX = 0.0;
constexpr double kDefaultOffsetY = 1.5;
constexpr double kDefaultHeight = 0.3;

// The token of the assembly's name in the default format of a string value.
CString defaultTitleContent()
{
    // The first operand has to be a CString, since two raw wide-string pointers cannot be joined
    // with +.
    return CString(L"<[") + VdDbCorridorAssemblyStyle::kValueName + L"(Cp)]>";
}
const wchar_t* const kTitleName = L"Заголовок";

// Makes a new component with an indexed colour; the caller has to put the returned object in a
// component list. Index 0 is ByBlock, 1 red and 5 blue.
VdRsDisplayStyle* component(AcDbObject* owner, const wchar_t* name, Adesk::UInt16 colorIndex)
{
    auto* display = new VdRsDisplayStyle(name, owner, 1);
    AcCmColor color;
    color.setColorIndex(colorIndex);
    display->setColor(color);
    return display;
}

// Clears the title's assembly however the drawing ends.
struct LayoutScope
{
    // Scopes must not be nested: the destructor sets null rather than the previous assembly, so an
    // inner scope would leave the outer title without values. Copying is deleted because the end
    // of a copy would clear the pointer early.
    explicit LayoutScope(const VdDbAssembly* assembly) { VdDbCorridorAssemblyStyle::layout_data.assembly = assembly; }
    ~LayoutScope() { VdDbCorridorAssemblyStyle::layout_data.assembly = nullptr; }
    LayoutScope(const LayoutScope&) = delete;
    LayoutScope& operator=(const LayoutScope&) = delete;
};
} // namespace vdDbCorridorAssemblyStyle

// The title text style stays null here, so titleTextStyle() looks up the default on each call
// instead of fixing an id before the style belongs to a database.
VdDbCorridorAssemblyStyle::VdDbCorridorAssemblyStyle()
    : VdCrMarkerStyle(VdCr::kMarkerCross, VdCrMarker::kAdditionalCircle, VdCr::kMarkerSizeAbsolute, 0.5),
      m_titleTextHeight(vdDbCorridorAssemblyStyle::kDefaultHeight),
      m_titleContent(vdDbCorridorAssemblyStyle::defaultTitleContent()),
      m_titleLocation(vdDbCorridorAssemblyStyle::kDefaultLocation),
      m_titleAttachment(vdDbCorridorAssemblyStyle::kDefaultAttachment),
      m_titleOffsetX(vdDbCorridorAssemblyStyle::kDefaultOffsetX),
      m_titleOffsetY(vdDbCorridorAssemblyStyle::kDefaultOffsetY)
{
    // Each list receives its own five objects, so a change to a plan component does not touch its
    // counterpart for other views.
    for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
    {
        // The append order defines the indices. drawPointAndLine takes a marker at index n and its
        // line at n + 1 (0 and 1, 2 and 3), and the title must land on kTitle, 4.
        list->append(vdDbCorridorAssemblyStyle::component(this, L"Точка вставки", 1));
        list->append(vdDbCorridorAssemblyStyle::component(this, L"Базовая линия", 1));
        list->append(vdDbCorridorAssemblyStyle::component(this, L"Точка смещения", 5));
        list->append(vdDbCorridorAssemblyStyle::component(this, L"Смещение", 5));
        list->append(vdDbCorridorAssemblyStyle::component(this, vdDbCorridorAssemblyStyle::kTitleName, 0));
    }
}

// The title numbers without a default initialiser get their values only from the assignment in the
// body, so a field added to the class must also be added to operator=.
VdDbCorridorAssemblyStyle::VdDbCorridorAssemblyStyle(const VdDbCorridorAssemblyStyle& source)
    : VdCrMarkerStyle(source)
{
    *this = source;
}

VdDbCorridorAssemblyStyle& VdDbCorridorAssemblyStyle::operator=(const VdDbCorridorAssemblyStyle& source)
{
    // The test comes before assertWriteEnabled, so assigning a style to itself does not require it
    // to be open for write.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdCrMarkerStyle::operator=(source);
    m_titleTextStyle = source.m_titleTextStyle;
    m_titleTextHeight = source.m_titleTextHeight;
    m_titleContent = source.m_titleContent;
    m_titleLocation = source.m_titleLocation;
    m_titleAttachment = source.m_titleAttachment;
    m_titleOffsetX = source.m_titleOffsetX;
    m_titleOffsetY = source.m_titleOffsetY;
    m_titleUseForRedSection = source.m_titleUseForRedSection;
    return *this;
}

VdDbCorridorAssemblyStyle::~VdDbCorridorAssemblyStyle() = default;

AcRxObject* VdDbCorridorAssemblyStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorAssemblyStyle(*this);
}

Acad::ErrorStatus VdDbCorridorAssemblyStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return vdcrCopyFrom(*this, other);
}

// Calls VdDbObjectStyle directly, passing over VdCrMarkerStyle, and writes the marker itself after
// the version number. dwgInFields does the same, so both must change together or every later field
// is read from the wrong place.
Acad::ErrorStatus VdDbCorridorAssemblyStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    if (const Acad::ErrorStatus es = m_marker.dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeString(m_titleContent);
    // Location and attachment take one byte each, so only values from 0 to 255 come back
    // unchanged.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_titleLocation));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_titleAttachment));
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    // Any nonzero setting is filed as true and returns as 1; a stored 2, for example, reads back
    // as 1.
    filer->writeBoolean(m_titleUseForRedSection != 0);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeDouble(m_titleTextHeight);
    // The single writes are not checked one by one; the filer's status reports a failure among
    // them here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorAssemblyStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Read into locals and taken whole; the fields an older version lacks take the defaults.
    VdCrMarker marker = m_marker;
    if (const Acad::ErrorStatus es = marker.dwgInFields(filer); es != Acad::eOk)
        return es;
    CString content = vdDbCorridorAssemblyStyle::defaultTitleContent();
    int location = vdDbCorridorAssemblyStyle::kDefaultLocation;
    int attachment = vdDbCorridorAssemblyStyle::kDefaultAttachment;
    double offsetX = vdDbCorridorAssemblyStyle::kDefaultOffsetX;
    double offsetY = vdDbCorridorAssemblyStyle::kDefaultOffsetY;
    int useForRedSection = 0;
    AcDbObjectId textStyle; // the drawing's "Standard"
    double textHeight = vdDbCorridorAssemblyStyle::kDefaultHeight;
    // The version blocks add up: version 2 data passes through both, version 1 only through this
    // one. Fields of a later version belong in a further block after these, and at the end of
    // dwgOutFields.
    if (version >= 1)
    {
        Adesk::UInt8 byte = 0;
        Adesk::Boolean flag = false;
        content = vdstReadString(filer);
        filer->readUInt8(&byte);
        location = byte;
        filer->readUInt8(&byte);
        attachment = byte;
        filer->readDouble(&offsetX);
        filer->readDouble(&offsetY);
        filer->readBoolean(&flag);
        useForRedSection = flag ? 1 : 0;
    }
    if (version >= 2)
    {
        // The filer reads into a hard pointer id, which is then copied to the plain id the member
        // uses. A null id is valid and is kept as null.
        AcDbHardPointerId style;
        filer->readHardPointerId(&style);
        textStyle = style;
        filer->readDouble(&textHeight);
    }
    // Checked before any value is taken over, because the reads above ignore their own results and
    // a failed one could leave a default or partial value in a local.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // Older styles were filed with the four point and line components only; the accessors
    // address five.
    for (const AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        if (list->length() < kComponentCount - 1)
        {
            // Setting the filer's status as well lets whoever drives the filer see the refusal.
            // Both lists are tested before either is extended, so a refusal does not leave one
            // list with a title and the other without.
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
    // A list of four gains index 4, the one displayTitleText uses; a list that already has five is
    // left alone, so no second title component appears.
    for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        if (list->length() == kComponentCount - 1)
            list->append(vdDbCorridorAssemblyStyle::component(this, vdDbCorridorAssemblyStyle::kTitleName, 0));
    // No step from here on returns an error, so the marker and title fields change together; each
    // earlier return leaves them as they were.
    m_marker = marker;
    m_titleContent = content;
    m_titleLocation = location;
    m_titleAttachment = attachment;
    m_titleOffsetX = offsetX;
    m_titleOffsetY = offsetY;
    m_titleUseForRedSection = useForRedSection;
    m_titleTextStyle = textStyle;
    m_titleTextHeight = textHeight;
    return Acad::eOk;
}

// The fallback is returned but not stored, so the member stays null, is filed as null, and follows
// whichever database the style is in when asked.
AcDbObjectId VdDbCorridorAssemblyStyle::titleTextStyle() const
{
    assertReadEnabled();
    if (!m_titleTextStyle.isNull())
        return m_titleTextStyle;
    return vdstStandardTextStyleId(database());
}

void VdDbCorridorAssemblyStyle::setTitleTextStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_titleTextStyle = style;
}

double VdDbCorridorAssemblyStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbCorridorAssemblyStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

CString VdDbCorridorAssemblyStyle::titleContent() const
{
    assertReadEnabled();
    return m_titleContent;
}

// Takes the token form, not finished text; the tokens are replaced by the assembly's values each
// time drawTitle runs.
void VdDbCorridorAssemblyStyle::setTitleContent(const CString& content)
{
    assertWriteEnabled();
    m_titleContent = content;
}

VdSt::AnchorLocationType VdDbCorridorAssemblyStyle::titleLocation() const
{
    assertReadEnabled();
    return static_cast<VdSt::AnchorLocationType>(m_titleLocation);
}

void VdDbCorridorAssemblyStyle::setTitleLocation(VdSt::AnchorLocationType location)
{
    assertWriteEnabled();
    m_titleLocation = location;
}

VdSt::TextAttachmentType VdDbCorridorAssemblyStyle::titleAttachment() const
{
    assertReadEnabled();
    return static_cast<VdSt::TextAttachmentType>(m_titleAttachment);
}

// The value is the zero-based one; adding one here as well would shift the attachment twice when
// drawn.
void VdDbCorridorAssemblyStyle::setTitleAttachment(VdSt::TextAttachmentType attachment)
{
    assertWriteEnabled();
    m_titleAttachment = attachment;
}

double VdDbCorridorAssemblyStyle::titleOffsetX() const
{
    assertReadEnabled();
    return m_titleOffsetX;
}

void VdDbCorridorAssemblyStyle::setTitleOffsetX(double offset)
{
    assertWriteEnabled();
    m_titleOffsetX = offset;
}

double VdDbCorridorAssemblyStyle::titleOffsetY() const
{
    assertReadEnabled();
    return m_titleOffsetY;
}

void VdDbCorridorAssemblyStyle::setTitleOffsetY(double offset)
{
    assertWriteEnabled();
    m_titleOffsetY = offset;
}

int VdDbCorridorAssemblyStyle::titleUseForRedSection() const
{
    assertReadEnabled();
    return m_titleUseForRedSection;
}

void VdDbCorridorAssemblyStyle::setTitleUseForRedSection(int use)
{
    assertWriteEnabled();
    m_titleUseForRedSection = use;
}

// Both lists use the same index meanings, so callers choose a component by number and leave the
// choice of view to this method.
VdRsDisplayStyle* VdDbCorridorAssemblyStyle::displayMarker(AcGiWorldDraw* context, int index) const
{
    assertReadEnabled();
    return isView2D(context) ? displayStyle2dAt(index) : displayStyle3dAt(index);
}

VdRsDisplayStyle* VdDbCorridorAssemblyStyle::display2dMarker(int index) const
{
    assertReadEnabled();
    return displayStyle2dAt(index);
}

VdRsDisplayStyle* VdDbCorridorAssemblyStyle::display3dMarker(int index) const
{
    assertReadEnabled();
    return displayStyle3dAt(index);
}

VdRsDisplayStyle* VdDbCorridorAssemblyStyle::displayView3d(AcGiWorldDraw* context) const
{
    return displayMarker(context, 0);
}

VdRsDisplayStyle* VdDbCorridorAssemblyStyle::display2dView3d() const
{
    return display2dMarker(0);
}

VdRsDisplayStyle* VdDbCorridorAssemblyStyle::display3dView3d() const
{
    return display3dMarker(0);
}

VdRsDisplayStyle* VdDbCorridorAssemblyStyle::displayTitleText(AcGiWorldDraw* context) const
{
    return displayMarker(context, vdDbCorridorAssemblyStyle::kTitle);
}

bool VdDbCorridorAssemblyStyle::drawPointAndLine(AcGiWorldDraw* context, AcDbEntity* entity,
                                                 const AcGePoint2d& point, int markerIndex) const
{
    // Traits apply to the geometry drawn after them, so the marker's are set before the marker and
    // the line's before the line; swapping the steps would give them each other's colours.
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    // The components' switches do not hide the markers and lines.
    displayMarker(context, markerIndex)->setSubEntityTraits(&traits, entity);
    drawMarker(AcGePoint3d(point.x, point.y, 0.0), m_marker.markerRotation(), context);
    displayMarker(context, markerIndex + 1)->setSubEntityTraits(&traits, entity);
    double height = 0.0;
    double width = 0.0;
    // Tested after the marker is drawn, so a missing size costs the line but not the marker. The
    // width is fetched only because the call returns both; a vertical line needs just the height.
    if (getMarkerSize(height, width) == 0)
        return false;
    // Height 0.5 at point (10, 20) gives a line from (10, 22) to (10, 18), eight marker heights in
    // all.
    const AcGePoint3d line[2] = {{point.x, point.y + 4.0 * height, 0.0}, {point.x, point.y - 4.0 * height, 0.0}};
    context->geometry().polyline(2, line);
    return true;
}

void VdDbCorridorAssemblyStyle::drawBasePoint(AcGiWorldDraw* context, VdDbAssembly* assembly,
                                              const AcGePoint2d& basePoint) const
{
    assertReadEnabled();
    if (context == nullptr || assembly == nullptr)
        return;
    // Without a marker height the title is skipped too, even when its component is visible.
    if (!drawPointAndLine(context, assembly, basePoint, 0))
        return;
    if (displayTitleText(context)->visibleForDraw(assembly) == 0)
        return;
    // The base point places only the marker and line; the title hangs on the assembly's own anchor
    // point. The assembly is passed twice, first as the entity for the traits and then as the
    // source of the values.
    drawTitle(context, assembly, assembly, assembly->acadLocationPoint(titleLocation()), m_titleOffsetX,
              m_titleOffsetY, m_titleTextHeight);
}

void VdDbCorridorAssemblyStyle::drawOffsetPoint(AcGiWorldDraw* context, VdDbAssembly* assembly,
                                                const AcGePoint2d& offsetPoint) const
{
    assertReadEnabled();
    if (context == nullptr || assembly == nullptr)
        return;
    // The result is not needed, as nothing follows the line at an offset point.
    drawPointAndLine(context, assembly, offsetPoint, 2);
}

void VdDbCorridorAssemblyStyle::drawTitleInRedSetion(AcGiWorldDraw* context, VdDbAssembly* assembly,
                                                     VdDbRedSection* section, VdDbSectionView* view) const
{
    assertReadEnabled();
    if (context == nullptr || assembly == nullptr || section == nullptr || m_titleUseForRedSection == 0)
        return;
    if (displayTitleText(context)->visibleForDraw(assembly) == 0)
        return;
    // With a vertical scale of 10, the default offset of 1.5 becomes 15 and the height of 0.3
    // becomes 3, so the text keeps its proportion to its vertical distance from the anchor.
    const double h = view != nullptr ? view->scaleHorizontal() : 1.0;
    const double v = view != nullptr ? view->scaleVertical() : 1.0;
    drawTitle(context, section, assembly, section->acadLocationPoint(titleLocation()), m_titleOffsetX * h,
              m_titleOffsetY * v, m_titleTextHeight * v);
}

void VdDbCorridorAssemblyStyle::drawTitle(AcGiWorldDraw* context, AcDbEntity* entity, const VdDbAssembly* assembly,
                                          const AcGePoint2d& anchor, double offsetX, double offsetY,
                                          double height) const
{
    // Must be alive before setContents below, since expanding the tokens calls
    // layout_FeatureGetValue, which answers only while an assembly is set.
    const vdDbCorridorAssemblyStyle::LayoutScope scope(assembly);
    // A temporary object that is not added to a database; the unique_ptr frees it once it has been
    // drawn.
    auto text = std::make_unique<AcDbMText>();
    text->setTextStyle(titleTextStyle());
    text->setTextHeight(height);
    text->setDirection(AcGeVector3d::kXAxis);
    text->setLocation(AcGePoint3d(anchor.x + offsetX, anchor.y + offsetY, 0.0));
    // AcDbMText numbers its attachment points from 1, so the stored 7 becomes 8, its bottom
    // centre.
    text->setAttachment(static_cast<AcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    VdStFeatureData data;
    // The callback and the value list have to be in place before the content is expanded with this
    // data.
    connectToTitleData(data);
    text->setContents(vdstContentToDisplay(m_titleContent, &data));
    displayTitleText(context)->setSubEntityTraits(&context->subEntityTraits(), entity);
    vdstDrawMText(context, text.get());
}

// Emptying the data first makes repeated calls harmless: the three values are not listed twice. A
// new title value needs an entry here and a matching branch in layout_FeatureGetValue.
void VdDbCorridorAssemblyStyle::connectToTitleData(VdStFeatureData& data)
{
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbCorridorAssemblyStyle::layout_FeatureGetValue);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kValueName, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kValueDescription, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueInteger, kValueOffsetCount, nullptr), 1);
}

int VdDbCorridorAssemblyStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                      const VdStValue* /*format*/)
{
    const VdDbAssembly* assembly = layout_data.assembly;
    // The data can be connected outside a drawing, when there is no assembly to ask; the answer 0
    // then leaves the caller's value untouched.
    if (assembly == nullptr)
        return 0;
    if (name == kValueName)
        value = COleVariant(assembly->name());
    else if (name == kValueDescription)
        value = COleVariant(assembly->description());
    else if (name == kValueOffsetCount)
        value = COleVariant(vdutIntToStr(assembly->offsetsCount(), 0));
    else
        return 0;
    return 1;
}
