/*
 * Draws a band under a section view with one cell for each defined segment of a cross section,
 * picking an uphill, downhill or horizontal label layout by the sign of the segment's grade.
 * drawBand writes the current cell into the shared layout_data and then draws the layout, whose
 * anchor points and label values come back through two static callbacks that read that same
 * context. Bands must therefore be drawn one after another, not nested or in parallel. The layouts
 * have to be connected to the callbacks again whenever they are assigned or read from a drawing,
 * which operator= and dwgInFields do through connectLayouts. The constructor only registers and
 * connects the layouts; createDefault gives them their lines and texts.
 */
#include "VdDbSectionViewBandStyleSegment.h"

#include "VdDbCrossSection.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsStyleSelector.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "VdStValueGrade.h"
#include "vdstNumberText.h"
#include "vdstRoundFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeArrays.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <memory>

VD_ACRX_DEFINE_DESC(VdDbSectionViewBandStyleSegment)
VD_ACRX_DEFINE_RXINIT(VdDbSectionViewBandStyleSegment, VdDbSectionViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionViewBandStyleSegment(); },
                      ACRX_T("VDDBSECTIONVIEWBANDSTYLESEGMENT"),
                      L"VdSecObjects|Product Desc:\tСтиль полоски сегменты сечения|Company:\tVardino|WEB "
                      L"Address:\twww.vardino.ru")

VdDbSectionViewBandStyleSegment::LayoutData VdDbSectionViewBandStyleSegment::layout_data;

namespace vdDbSectionViewBandStyleSegment
{
// These names serve twice: as the display component names in the constructor and as the names
// under which connectLayouts connects the layouts.
const wchar_t* const kUphill = L"Восходящий сегмент";
const wchar_t* const kDownhill = L"Нисходящий сегмент";
const wchar_t* const kHorizontal = L"Горизонтальный сегмент";

// Each name is both registered as a label value and compared in layout_FeatureGetValue, so the two
// uses have to share one constant.
const wchar_t* const kHorizontalLength = L"Длина горизонтальной проекции";
const wchar_t* const kSlopeLength = L"Длина уклона";
const wchar_t* const kGrade = L"Уклон";
const wchar_t* const kStartOffset = L"Смещение начала";
const wchar_t* const kStartElevation = L"Отметка начала";
const wchar_t* const kEndOffset = L"Смещение конца";
const wchar_t* const kEndElevation = L"Отметка конца";
const wchar_t* const kElevationChange = L"Изменение отметки";

struct Value
{
    VdSt::ValueType type;
    const wchar_t* name;
};
// The values offered to the label texts of all three layouts. A new row also needs its own branch
// in layout_FeatureGetValue, since a name without one leaves the value as it was passed in.
const Value kValues[] = {
    {VdSt::kValueDistance, kHorizontalLength}, {VdSt::kValueDistance, kSlopeLength},
    {VdSt::kValueGrade, kGrade},               {VdSt::kValueDistance, kStartOffset},
    {VdSt::kValueElevation, kStartElevation},  {VdSt::kValueDistance, kEndOffset},
    {VdSt::kValueElevation, kEndElevation},    {VdSt::kValueElevation, kElevationChange},
};

// Puts the drawing context back to its defaults when the band has been drawn.
struct ContextScope
{
    ContextScope() = default;
    ~ContextScope() { VdDbSectionViewBandStyleSegment::layout_data = VdDbSectionViewBandStyleSegment::LayoutData{}; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
};

// Default layouts: line anchors (left border, right border, slope line), then the grade text
// and the length text (anchor, offsets, attachment).
struct DefaultLayout
{
    unsigned long slopeFrom;
    unsigned long slopeTo;
    unsigned long gradeAnchor;
    double gradeX;
    double gradeY;
    VdSt::TextAttachmentType gradeAttachment;
    unsigned long lengthAnchor;
    double lengthX;
    double lengthY;
    VdSt::TextAttachmentType lengthAttachment;
};
} // namespace vdDbSectionViewBandStyleSegment

// The layouts are connected but get no lines or texts here; that is left to createDefault.
VdDbSectionViewBandStyleSegment::VdDbSectionViewBandStyleSegment()
    : m_layoutUphill(this), m_layoutDownhill(this), m_layoutHorizontal(this)
{
    using namespace vdDbSectionViewBandStyleSegment;
    setHeight(10.0);
    setTitleTextContent(L"Сегменты сечения");
    // The order of these three calls has to agree with the kDisplayUphill, kDisplayDownhill and
    // kDisplayHorizontal numbers, by which displayStyle2dAt finds the components later.
    appendComponent(kUphill, L"7", 1);
    appendComponent(kDownhill, L"7", 1);
    appendComponent(kHorizontal, L"7", 1);
    connectLayouts();
}

// The layouts are first built with this object as their owner, then the assignment copies their
// contents and connects them.
VdDbSectionViewBandStyleSegment::VdDbSectionViewBandStyleSegment(const VdDbSectionViewBandStyleSegment& source)
    : VdDbSectionViewBandStyle(source), m_layoutUphill(this), m_layoutDownhill(this), m_layoutHorizontal(this)
{
    *this = source;
}

VdDbSectionViewBandStyleSegment& VdDbSectionViewBandStyleSegment::operator=(
    const VdDbSectionViewBandStyleSegment& source)
{
    // Assigning an object to itself returns before any layout is touched.
    if (this == &source)
        return *this;
    VdDbSectionViewBandStyle::operator=(source);
    m_layoutUphill = source.m_layoutUphill;
    m_layoutDownhill = source.m_layoutDownhill;
    m_layoutHorizontal = source.m_layoutHorizontal;
    m_gradePrecision = source.m_gradePrecision;
    // Done last, once the layouts hold the source's contents, so that the connection applies to
    // what was just copied.
    connectLayouts();
    return *this;
}

VdDbSectionViewBandStyleSegment::~VdDbSectionViewBandStyleSegment() = default;

AcRxObject* VdDbSectionViewBandStyleSegment::clone() const
{
    assertReadEnabled();
    return new VdDbSectionViewBandStyleSegment(*this);
}

// An object of another class is refused with eWrongObjectType before anything is changed;
// otherwise operator= does the whole copy.
Acad::ErrorStatus VdDbSectionViewBandStyleSegment::copyFrom(const AcRxObject* other)
{
    const VdDbSectionViewBandStyleSegment* source = VdDbSectionViewBandStyleSegment::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

void VdDbSectionViewBandStyleSegment::connectLayouts()
{
    using namespace vdDbSectionViewBandStyleSegment;
    connectToSegmentLayout(&m_layoutUphill, kUphill);
    connectToSegmentLayout(&m_layoutDownhill, kDownhill);
    connectToSegmentLayout(&m_layoutHorizontal, kHorizontal);
}

// Binds both callbacks to the layout and registers the rows of kValues as the values its texts may
// use. The callbacks are static and get no style object, so they know the current cell only
// through layout_data.
void VdDbSectionViewBandStyleSegment::connectToSegmentLayout(VdRsLabelLayout* layout, const CString& name)
{
    using namespace vdDbSectionViewBandStyleSegment;
    VdStFeatureData& data = connectLayout(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue, true);
    for (const Value& value : kValues)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
}

VdRsLabelLayout& VdDbSectionViewBandStyleSegment::layoutUphillSegment()
{
    assertReadEnabled();
    return m_layoutUphill;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSegment::layoutDownhillSegment()
{
    assertReadEnabled();
    return m_layoutDownhill;
}

VdRsLabelLayout& VdDbSectionViewBandStyleSegment::layoutHorizontalSegment()
{
    assertReadEnabled();
    return m_layoutHorizontal;
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSegment::displayUphillSegment() const
{
    return displayStyle2dAt(kDisplayUphill);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSegment::displayDownhillSegment() const
{
    return displayStyle2dAt(kDisplayDownhill);
}

VdRsDisplayStyle* VdDbSectionViewBandStyleSegment::displayHorizontalSegment() const
{
    return displayStyle2dAt(kDisplayHorizontal);
}

int VdDbSectionViewBandStyleSegment::gradePrecision() const
{
    assertReadEnabled();
    return m_gradePrecision;
}

// A precision of -1 makes drawBand use the exact grade when it picks the kind of cell; any other
// value makes it round the grade first.
void VdDbSectionViewBandStyleSegment::setGradePrecision(int precision)
{
    assertWriteEnabled();
    m_gradePrecision = precision;
}

// Any component other than uphill and downhill gets the horizontal layout, so there is no failure
// case for the caller to test.
const VdRsLabelLayout& VdDbSectionViewBandStyleSegment::layoutOfKind(int component) const
{
    if (component == kDisplayUphill)
        return m_layoutUphill;
    if (component == kDisplayDownhill)
        return m_layoutDownhill;
    return m_layoutHorizontal;
}

// Replaces the contents of all three layouts. Each gets the two cell borders, a direction line and
// two texts, the grade and the horizontal length.
void VdDbSectionViewBandStyleSegment::createDefault()
{
    using namespace vdDbSectionViewBandStyleSegment;
    assertWriteEnabled();
    // A temporary value used only to build the text token: per mille with no decimals, so a grade
    // of 0.05 reads as 50. The format travels in the token, and the value is freed on return.
    std::unique_ptr<VdStValue> grade(vdstDefaultValue(VdSt::kValueGrade, kGrade, nullptr));
    grade->asGrade()->setFormat(VdSt::kGradeFormatPerMille);
    grade->asDouble()->setPrecision(VdSt::kPrecision0);
    const CString gradeToken = grade->formatString();
    const CString lengthToken = token(VdSt::kValueDistance, kHorizontalLength);
    // Anchors 50 to 58 number the cell row by row from the top left. The uphill line runs from 56
    // (bottom left) to 52 (top right), so its texts go to the free corners 50 and 58, shifted 0.5
    // into the cell. Downhill mirrors this. The horizontal line joins 53 and 55 at mid-height,
    // with the grade above and the length below the centre 54.
    const struct
    {
        VdRsLabelLayout* layout;
        DefaultLayout d;
    } layouts[] = {
        {&m_layoutUphill,
         {56, 52, 50, 0.5, -0.5, VdSt::kTextAttachmentTopLeft, 58, -0.5, 0.5, VdSt::kTextAttachmentBottomRight}},
        {&m_layoutDownhill,
         {50, 58, 52, -0.5, -0.5, VdSt::kTextAttachmentTopRight, 56, 0.5, 0.5, VdSt::kTextAttachmentBottomLeft}},
        {&m_layoutHorizontal,
         {53, 55, 54, 0.0, 0.5, VdSt::kTextAttachmentBottomCenter, 54, 0.0, -0.5, VdSt::kTextAttachmentTopCenter}},
    };
    for (const auto& entry : layouts)
    {
        VdRsLabelLayout& layout = *entry.layout;
        const DefaultLayout& d = entry.d;
        // Emptying the layout first keeps a second call from adding the same lines and texts
        // again.
        layout.removeAll();
        appendLine(layout, L"Левая граница", 50, 56);
        appendLine(layout, L"Правая граница", 52, 58);
        appendLine(layout, L"Уклон (Направление)", d.slopeFrom, d.slopeTo);
        appendText(layout, L"Уклон (Текст)", gradeToken, d.gradeAnchor, 0.0, 1.6, d.gradeX, d.gradeY,
                   d.gradeAttachment);
        appendText(layout, L"Расстояние (Текст)", lengthToken, d.lengthAnchor, 0.0, 1.6, d.lengthX, d.lengthY,
                   d.lengthAttachment);
    }
}

// Turns an anchor number into a drawing point of the current cell. Returns 0, leaving the point
// alone, when no view is set in the context or the number lies outside 50 to 58.
int VdDbSectionViewBandStyleSegment::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                               const VdRsLabelEntity* /*entity*/)
{
    const LayoutData& d = layout_data;
    if (d.view == nullptr || anchor < 50 || anchor > 58)
        return 0;
    // Only x is taken from the segment; heights come from the band's edges, so a cell always fills
    // the band whatever the elevations are.
    const double xs = d.view->transToAcad(d.segment.startPoint(), 0).x;
    const double xe = d.view->transToAcad(d.segment.endPoint(), 0).x;
    // Anchor 55 gives 5 % 3 = 2 and 5 / 3 = 1: the segment's end at mid-height. With the band
    // bottom at 100 and a height of 10, y is 100 + 10 * 0.5 = 105.
    const unsigned long column = (anchor - 50) % 3;
    const unsigned long row = (anchor - 50) / 3;
    point.x = column == 0 ? xs : column == 2 ? xe : xs + std::fabs(xe - xs) * 0.5;
    point.y = row == 0   ? d.bandTop
              : row == 2 ? d.bandBottom
                         : d.bandBottom + std::fabs(d.bandTop - d.bandBottom) * 0.5;
    return 1;
}

int VdDbSectionViewBandStyleSegment::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const VdStValue* /*format*/)
{
    using namespace vdDbSectionViewBandStyleSegment;
    const AcGePoint2d p = layout_data.segment.startPoint();
    const AcGePoint2d q = layout_data.segment.endPoint();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (name == kHorizontalLength)
        value = COleVariant(q.x - p.x);
    else if (name == kSlopeLength)
        value = COleVariant(std::hypot(q.x - p.x, q.y - p.y));
    else if (name == kGrade)
        value = COleVariant((vdstRoundSectionGradeElevation(q.y, db) - vdstRoundSectionGradeElevation(p.y, db)) /
                            (q.x - p.x));
    else if (name == kStartOffset)
        value = COleVariant(p.x);
    else if (name == kStartElevation)
        value = COleVariant(p.y);
    else if (name == kEndOffset)
        value = COleVariant(q.x);
    else if (name == kEndElevation)
        value = COleVariant(q.y);
    else if (name == kElevationChange)
        value = COleVariant(vdstRoundSectionElevation(q.y, db) - vdstRoundSectionElevation(p.y, db));
    return 1;
}

int VdDbSectionViewBandStyleSegment::drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbSectionView* view,
                                              VdDbCrossSection* section, const VdRsStyleSelector* selector) const
{
    // A return of 0 is kept for a view that is not 2D; a missing view or section still counts as
    // success, with nothing drawn.
    if (isView2D(worldDraw) == 0)
        return 0;
    if (view == nullptr || section == nullptr)
        return 1;
    // A point of undefined elevation breaks the section: no cell on either side of it.
    AcArray<AcGeLineSeg2d> segments;
    section->definedSegments(segments, 1);
    // Created before the first write to layout_data, so the context, with its pointer to the view,
    // is reset however the function is left.
    const vdDbSectionViewBandStyleSegment::ContextScope scope;
    layout_data.view = view;
    layout_data.bandTop = bottom + height();
    layout_data.bandBottom = bottom;
    for (const AcGeLineSeg2d& segment : segments)
    {
        const AcGePoint2d p = segment.startPoint();
        const AcGePoint2d q = segment.endPoint();
        // Must be set before drawLayout, because both callbacks read the segment from here.
        layout_data.segment = segment;
        // The cell's width as drawn, not in section offsets. Cells of 0.001 or less are skipped,
        // which also keeps the divisor of the grade below from being zero; the same width is later
        // handed to the selector.
        const double w = std::fabs(view->transToAcad(q.x, 0.0, 0).x - view->transToAcad(p.x, 0.0, 0).x);
        if (w <= 0.001)
            continue;
        // A segment with either end outside the view's offsets is dropped whole rather than cut at
        // the edge.
        if (view->isOffsetValid(p.x) == 0 || view->isOffsetValid(q.x) == 0)
            continue;
        double grade = (q.y - p.y) / (q.x - p.x);
        // The grade is rounded by a trip through its text, so a slight slope whose text reads as
        // zero becomes a horizontal cell. If the text cannot be read back, the exact grade stays
        // in use.
        if (m_gradePrecision != -1)
        {
            double rounded = grade;
            if (vdstStringToDouble(vdstDoubleToString(grade, m_gradePrecision, 0, L'0'), rounded) != 0)
                grade = rounded;
        }
        // Picked from the rounded grade; the number selects both the display component tested next
        // and the layout drawn.
        const int component = grade > 0.0 ? kDisplayUphill : grade < 0.0 ? kDisplayDownhill : kDisplayHorizontal;
        if (displayStyle2dAt(component)->visibleForDraw(view) == 0)
            continue;
        AcDbObjectId chosen;
        // The selector picks another style by the cell's width. That style lends only its layout
        // for the same kind of cell: the kind and the visibility have already been settled by this
        // style, and the other layout's callbacks read the same layout_data.
        if (selector != nullptr && selector->useSelector() != 0 && selector->getStyleId(w, chosen) != 0)
        {
            AcDbObjectPointer<VdDbSectionViewBandStyleSegment> other(chosen, AcDb::kForRead);
            if (other.openStatus() == Acad::eOk)
                other->layoutOfKind(component).drawLayout(worldDraw, view);
            // Reached even when the chosen style could not be opened, so such a cell stays blank
            // instead of falling back to this style's layout.
            continue;
        }
        layoutOfKind(component).drawLayout(worldDraw, view);
    }
    return 1;
}

// Writes the base part, the version, the uphill, downhill and horizontal layouts and the grade
// precision. dwgInFields reads in exactly this order, so a change here needs the same change there
// and a new version number.
Acad::ErrorStatus VdDbSectionViewBandStyleSegment::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbSectionViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    for (const VdRsLabelLayout* layout : {&m_layoutUphill, &m_layoutDownhill, &m_layoutHorizontal})
        if (const Acad::ErrorStatus es = layout->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeInt32(m_gradePrecision);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionViewBandStyleSegment::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbSectionViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data with a higher version number is refused before any layout is read, because its contents
    // are unknown to this code; eMakeMeProxy asks for the object to be kept as a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 carries nothing after the number, so the layouts and the precision keep the values
    // they had.
    if (version == 0)
        return filer->filerStatus();
    for (VdRsLabelLayout* layout : {&m_layoutUphill, &m_layoutDownhill, &m_layoutHorizontal})
        if (const Acad::ErrorStatus es = layout->dwgInFields(filer); es != Acad::eOk)
            return es;
    filer->readInt32(&m_gradePrecision);
    // Connects the freshly read layouts to the callbacks, which must wait until all three have
    // been read.
    connectLayouts();
    return filer->filerStatus();
}
