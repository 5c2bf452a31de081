/*
 * Draws a borehole view column that marks each aquifer level with a line, a filled triangular sign
 * and a label. drawColumn turns each record's depth into a drawing Y, draws the line and the sign,
 * then puts the record and its line into a shared state while the label layout is drawn. The
 * layout calls back into the two static layout functions, which read their positions and values
 * from that state. Those callbacks have to be connected to the label layout first, which both
 * construction and assignment do. The label layout and the sign's size and offsets are filed after
 * the common column style part.
 */
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"

#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdStFeatureData.h"
#include "vdgoRegistration.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"


VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnStyleAquifer)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnStyleAquifer, VdDbGeologyBoreholeViewColumnStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnStyleAquifer(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER"),
                      VDGO_APP_TEXT(L"Стиль колонки водоносного горизонта"))

namespace vdDbGeologyBoreholeViewColumnStyleAquifer
{
// One caption serves twice: as the name of the label's display component and as the layout's name
// in the base registry.
const wchar_t* const kLayoutCaption = L"Подпись горизонта";

// The level being labelled and its line: left end, centre, right end, drawing Y.
struct LabelState
{
    // Null means that no label is being drawn; both callbacks test this before they use anything
    // else in the state.
    const VdRsGeologyBoreholeAquifer* record = nullptr;
    VdDbGeologyBoreholeViewColumnStyle::LevelLine line;
};
// The callbacks are static and receive no style or record, so the level being labelled reaches
// them through this variable.
LabelState g_state;

// The view's answer for an elevation outside the borehole.
constexpr double kUndefined = -1e20;
} // namespace vdDbGeologyBoreholeViewColumnStyleAquifer

// The three components must be appended in the order line, sign, label, because they are later
// fetched by index: they follow the base's 0 to 2 and so become 3, 4 and 5. The narrower width and
// the column's own title replace the base defaults.
VdDbGeologyBoreholeViewColumnStyleAquifer::VdDbGeologyBoreholeViewColumnStyleAquifer()
{
    setWidth(15.0);
    setTitleTextContent(g_strColumnTypeAquifer);
    appendComponent(L"Линия горизонта");
    appendComponent(L"Знак горизонта");
    appendComponent(vdDbGeologyBoreholeViewColumnStyleAquifer::kLayoutCaption);
    connectToLayout(&m_layoutLabel, vdDbGeologyBoreholeViewColumnStyleAquifer::kLayoutCaption);
}

// Starts from the base's default constructor and leaves all copying to the assignment, which also
// registers this object's own layout. It appends no components itself.
VdDbGeologyBoreholeViewColumnStyleAquifer::VdDbGeologyBoreholeViewColumnStyleAquifer(
    const VdDbGeologyBoreholeViewColumnStyleAquifer& source)
    : VdDbGeologyBoreholeViewColumnStyle()
{
    *this = source;
}

VdDbGeologyBoreholeViewColumnStyleAquifer& VdDbGeologyBoreholeViewColumnStyleAquifer::operator=(
    const VdDbGeologyBoreholeViewColumnStyleAquifer& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbGeologyBoreholeViewColumnStyle::operator=(source);
    m_layoutLabel = source.m_layoutLabel;
    m_signSize = source.m_signSize;
    m_signOffsetX = source.m_signOffsetX;
    m_signOffsetY = source.m_signOffsetY;
    // Must come last. The base assignment has emptied the registry, and registering sets this
    // style as the layout's owner and applies its text style, so both the text style and the
    // layout contents have to be copied already.
    connectToLayout(&m_layoutLabel, vdDbGeologyBoreholeViewColumnStyleAquifer::kLayoutCaption);
    return *this;
}

VdDbGeologyBoreholeViewColumnStyleAquifer::~VdDbGeologyBoreholeViewColumnStyleAquifer() = default;

// The value names offered here are the ones layout_FeatureGetValue compares against; a name added
// here needs a branch there too.
void VdDbGeologyBoreholeViewColumnStyleAquifer::connectToLayout(VdRsLabelLayout* layout,
                                                                const CString& caption)
{
    VdStFeatureData& data =
        registerLayout(layout, caption, &VdDbGeologyBoreholeViewColumnStyleAquifer::layout_FeatureGetLocation,
                       &VdDbGeologyBoreholeViewColumnStyleAquifer::layout_FeatureGetValue,
                       {{VdSt::kValueString, g_strAquiferColumnName},
                        {VdSt::kValueString, g_strAquiferColumnDescription},
                        {VdSt::kValueElevation, g_strAquiferColumnElevationAbsolute},
                        {VdSt::kValueElevation, g_strAquiferColumnElevationRelative}});
    appendLevelLineAnchors(data);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleAquifer::displayLine() const
{
    return displayComponent(kDisplayLine);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleAquifer::displaySign() const
{
    return displayComponent(kDisplaySign);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleAquifer::displayLabel() const
{
    return displayComponent(kDisplayLabel);
}

// Gives the member itself, not a copy, so a change made through the reference changes this style's
// label directly.
VdRsLabelLayout& VdDbGeologyBoreholeViewColumnStyleAquifer::layoutLabel()
{
    return m_layoutLabel;
}

double VdDbGeologyBoreholeViewColumnStyleAquifer::signSize() const
{
    assertReadEnabled();
    return m_signSize;
}

// The size is half the triangle's base, and the height is 1.5 times the size: size 2 gives a sign
// 4 wide and 3 high. Zero collapses it to a point.
void VdDbGeologyBoreholeViewColumnStyleAquifer::setSignSize(double size)
{
    assertWriteEnabled();
    m_signSize = size;
}

double VdDbGeologyBoreholeViewColumnStyleAquifer::signOffsetX() const
{
    assertReadEnabled();
    return m_signOffsetX;
}

void VdDbGeologyBoreholeViewColumnStyleAquifer::setSignOffsetX(double offset)
{
    assertWriteEnabled();
    m_signOffsetX = offset;
}

double VdDbGeologyBoreholeViewColumnStyleAquifer::signOffsetY() const
{
    assertReadEnabled();
    return m_signOffsetY;
}

void VdDbGeologyBoreholeViewColumnStyleAquifer::setSignOffsetY(double offset)
{
    assertWriteEnabled();
    m_signOffsetY = offset;
}

AcRxObject* VdDbGeologyBoreholeViewColumnStyleAquifer::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyBoreholeViewColumnStyleAquifer(*this);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleAquifer::copyFrom(const AcRxObject* source)
{
    return copyFromSameClass(*this, source);
}

void VdDbGeologyBoreholeViewColumnStyleAquifer::createDefault()
{
    assertWriteEnabled();
    // Emptying the layout first keeps a repeated call from adding a second elevation text.
    m_layoutLabel.removeAll();
    // Anchor 21 is the centre of the level line. With bottom-centre attachment and a Y offset of
    // 0.5, the text stands just above the line instead of on it.
    appendText(m_layoutLabel, L"Отметка", token(VdSt::kValueElevation, g_strAquiferColumnElevationAbsolute), 21, 2.0,
               0.0, 0.5, VdSt::kTextAttachmentBottomCenter);
}

// Returns 0 without drawing outside a plan view, otherwise 1, even when the borehole has no
// aquifers. Line, sign and label each have their own visibility, so hiding one leaves the others.
int VdDbGeologyBoreholeViewColumnStyleAquifer::drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                          VdDbGeologyBorehole* borehole,
                                                          VdRsGeologyBoreholeViewColumn* column, int& marker,
                                                          AcGePoint2dArray& segmentStarts,
                                                          AcGePoint2dArray& segmentEnds) const
{
    using namespace vdDbGeologyBoreholeViewColumnStyleAquifer;
    assertReadEnabled();
    if (isView2D(draw) == 0)
        return 0;
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    // Just the left and right sides of the column are used; the height of each level comes from
    // the view.
    column->acadBound().getMinMaxPoints(minimum, maximum);
    const double x1 = minimum.x;
    const double x2 = maximum.x;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    VdRsDisplayStyle* line = displayLine();
    VdRsDisplayStyle* sign = displaySign();
    VdRsDisplayStyle* label = displayLabel();
    const double mouth = borehole->elevation();

    for (int i = 0; i < borehole->aquiferCount(); ++i)
    {
        const VdRsGeologyBoreholeAquifer* record = borehole->aquiferAt(i);
        // Depth is measured down from the mouth: a mouth at 120.0 and a depth of 15.5 give
        // elevation 104.5, which the view then converts to a drawing Y.
        const double y = view->transElevationToAcad(mouth - record->depth());
        // The exact comparison works because the value is a fixed marker, not a computed result.
        // Such a level is skipped whole, with no line, sign or label.
        if (y == kUndefined)
            continue;
        drawLevelLine(draw, view, line, x1, x2, y, marker, segmentStarts, segmentEnds);
        if (sign->visibleForDraw(view) != 0)
        {
            sign->setSubEntityTraits(&traits, view);
            // The triangle points down, its apex on the left end of the line when both offsets are
            // 0. With x1 = 0, y = -50 and size 2 the corners are (0, -50), (-2, -47) and (2, -47),
            // so half of it lies left of the column.
            const AcGePoint2d apex(x1 + m_signOffsetX, y + m_signOffsetY);
            const double top = apex.y + 1.5 * m_signSize;
            const AcGePoint2d triangle[3] = {apex, {apex.x - m_signSize, top}, {apex.x + m_signSize, top}};
            drawFilledShell(draw, triangle, 3);
        }
        if (label->visibleForDraw(view) != 0)
        {
            LabelState state;
            state.record = record;
            state.line = levelLine(x1, x2, y);
            drawLabel(draw, view, m_layoutLabel, g_state, state);
        }
    }
    return 1;
}

int VdDbGeologyBoreholeViewColumnStyleAquifer::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                                         const VdRsLabelEntity* /*entity*/)
{
    const auto& s = vdDbGeologyBoreholeViewColumnStyleAquifer::g_state;
    // Without this test an idle state would answer with its zero line, placing the label at the
    // origin instead of giving no point.
    if (s.record == nullptr)
        return 0;
    // For a line from x = 0 to 15 at y = -50, anchor 21 gives (7.5, -50).
    return levelLineAnchor(s.line, anchor, point);
}

int VdDbGeologyBoreholeViewColumnStyleAquifer::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                                      const VdStValue* /*format*/)
{
    const VdRsGeologyBoreholeAquifer* record = vdDbGeologyBoreholeViewColumnStyleAquifer::g_state.record;
    if (record == nullptr)
        return 0;
    if (name == g_strAquiferColumnName || name == g_strAquiferColumnDescription)
    {
        // Name and description belong to the aquifer object, which is opened for reading just for
        // this block; if it cannot be opened the label gets no value. The elevations come from the
        // record and need no open.
        AcDbObjectPointer<VdDbGeologyAquifer> aquifer(record->aquiferId(), AcDb::kForRead);
        if (aquifer.openStatus() != Acad::eOk)
            return 0;
        value = COleVariant(name == g_strAquiferColumnName ? aquifer->name() : aquifer->description());
    }
    else if (name == g_strAquiferColumnElevationAbsolute)
        value = COleVariant(record->elevationAbsolute());
    else if (name == g_strAquiferColumnElevationRelative)
        value = COleVariant(record->elevationRelative());
    return 1;
}

// The order written here is the order dwgInFields reads, so the two must change together, with a
// new version number for added data.
Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleAquifer::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = writeColumnStyleFields(filer, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_layoutLabel.dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeDouble(m_signSize);
    filer->writeDouble(m_signOffsetX);
    filer->writeDouble(m_signOffsetY);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleAquifer::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = readColumnStyleFields(filer, kComponentCount, 0, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    // A version 0 record ends after the column style part, so the label layout and the sign values
    // stay as they were before the read.
    if (version == 0)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = m_layoutLabel.dwgInFields(filer); es != Acad::eOk)
        return es;
    // The numbers are read into temporaries and stored after the filer's status is checked, so a
    // failed read leaves the three sign fields unchanged.
    double values[3] = {0.0, 0.0, 0.0};
    for (double& value : values)
        filer->readDouble(&value);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_signSize = values[0];
    m_signOffsetX = values[1];
    m_signOffsetY = values[2];
    return filer->filerStatus();
}
