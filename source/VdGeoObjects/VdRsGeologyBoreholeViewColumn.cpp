/*
 * Lays out, draws and files one column of a borehole view. Columns form a chain through their
 * previous and next links, and a column's box is found by walking back to the first one and adding
 * widths and gaps to the right. Width, title height and the drawing itself come from the style
 * object, which is opened for read each time it is needed. worldDraw computes the box, lets the
 * style draw the border and then hands the content to the style class that belongs to the column
 * type. The owner has to be a borehole view for this to work, since position, scale and borehole
 * are reached through it.
 */
#include "VdRsGeologyBoreholeViewColumn.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyle.h"
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdGoConstants.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint2d.h"

namespace vdRsGeologyBoreholeViewColumn
{
// The content of the column through the style of its type; a style of another class or a
// borehole that does not open draws nothing.
template <class Style>
void drawContent(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view, VdRsGeologyBoreholeViewColumn* column,
                 int& marker, AcGePoint2dArray& starts, AcGePoint2dArray& ends)
{
    // The pointer is typed with the concrete style class, so opening also checks that the style
    // fits the column type.
    AcDbObjectPointer<Style> style(column->style(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(view->boreholeId(), AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return;
    // Style and borehole both stay open for read during this call and are closed by their pointers
    // on return.
    style->drawColumn(draw, view, borehole.object(), column, marker, starts, ends);
}
} // namespace vdRsGeologyBoreholeViewColumn

VdRsGeologyBoreholeViewColumn::VdRsGeologyBoreholeViewColumn(ColumnType type) : VdRsObject(nullptr), m_type(type)
{
}

// The copy starts without an owner. Its links are taken over as they stand: it sees the source's
// neighbours, but they still link to the source, so a copy put into a chain has to be linked anew.
VdRsGeologyBoreholeViewColumn::VdRsGeologyBoreholeViewColumn(const VdRsGeologyBoreholeViewColumn& source)
    : VdRsObject(nullptr), m_type(source.m_type), m_visibility(source.m_visibility), m_style(source.m_style),
      m_description(source.m_description), m_gap(source.m_gap), m_prevColumn(source.m_prevColumn),
      m_nextColumn(source.m_nextColumn)
{
}

// The base part is left alone, so the column keeps its present owner while the links are replaced
// by those of the source.
VdRsGeologyBoreholeViewColumn& VdRsGeologyBoreholeViewColumn::operator=(const VdRsGeologyBoreholeViewColumn& source)
{
    if (this == &source)
        return *this;
    m_type = source.m_type;
    m_visibility = source.m_visibility;
    m_style = source.m_style;
    m_description = source.m_description;
    m_gap = source.m_gap;
    m_prevColumn = source.m_prevColumn;
    m_nextColumn = source.m_nextColumn;
    return *this;
}

VdRsGeologyBoreholeViewColumn::~VdRsGeologyBoreholeViewColumn() = default;

VdRsGeologyBoreholeViewColumn::ColumnType VdRsGeologyBoreholeViewColumn::type() const
{
    assertReadEnabled();
    return static_cast<ColumnType>(m_type);
}

AcDbObjectId VdRsGeologyBoreholeViewColumn::style() const
{
    assertReadEnabled();
    return m_style;
}

void VdRsGeologyBoreholeViewColumn::setStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_style = style;
}

double VdRsGeologyBoreholeViewColumn::gap() const
{
    assertReadEnabled();
    return m_gap;
}

void VdRsGeologyBoreholeViewColumn::setGap(double gap)
{
    assertWriteEnabled();
    m_gap = gap;
}

CString VdRsGeologyBoreholeViewColumn::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsGeologyBoreholeViewColumn::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsGeologyBoreholeViewColumn::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsGeologyBoreholeViewColumn::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

double VdRsGeologyBoreholeViewColumn::width() const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyle> style(m_style, AcDb::kForRead);
    // A style that is null or cannot be opened counts as zero width, so the columns to the right
    // move up against this one.
    return style.openStatus() == Acad::eOk ? style->width() : 0.0;
}

// Gives the box of the leftmost column, from which acadBound steps to the right. The top is the
// view's position; the bottom is the lowest elevation of the borehole converted by the view, for
// example 120 - 35 = 85 for a mouth at 120 and a depth of 35.
void VdRsGeologyBoreholeViewColumn::firstBox(AcGePoint2d& minimum, AcGePoint2d& maximum) const
{
    // Set before any exit, so that without a view or borehole the caller gets an empty box at the
    // origin and not unset points.
    minimum = AcGePoint2d(0.0, 0.0);
    maximum = AcGePoint2d(0.0, 0.0);
    VdDbGeologyBoreholeView* view = ownerBoreholeView();
    if (view == nullptr)
        return;
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(view->boreholeId(), AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return;
    const AcGePoint3d position = view->position();
    const double bottom = borehole->elevation() - borehole->depth();
    // All that is needed from the borehole has been read, so it is closed before width() opens the
    // style.
    borehole.close();
    minimum = AcGePoint2d(position.x, view->transElevationToAcad(bottom));
    maximum = AcGePoint2d(position.x + width() + m_gap, position.y);
}

AcGeBoundBlock2d VdRsGeologyBoreholeViewColumn::acadBound() const
{
    assertReadEnabled();
    // From the first column to the right, one pass: each width is asked once.
    AcArray<const VdRsGeologyBoreholeViewColumn*> chain;
    // Collects this column first and the leftmost last; the array is never empty, which last()
    // below relies on.
    for (const VdRsGeologyBoreholeViewColumn* column = this; column != nullptr; column = column->m_prevColumn)
    {
        chain.append(column);
        if (chain.length() > 100000)
            break; // a broken chain that loops
    }
    const VdRsGeologyBoreholeViewColumn* first = chain.last();
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    first->firstBox(minimum, maximum);
    double previousWidth = first->width();
    // Runs from the second column of the chain to this one. A first column has a chain of length
    // 1, so i starts at -1 and its box stays as firstBox made it.
    for (int i = chain.length() - 2; i >= 0; --i)
    {
        const VdRsGeologyBoreholeViewColumn* column = chain[i];
        const double width = column->width();
        // The left edge moves by the previous width and the right edge by the own width, each plus
        // the own gap. With the view at x = 10, a first column of width 20 and gap 0 spans 10 to
        // 30; a second of width 30 and gap 2 then spans 32 to 62. The vertical range is the same
        // for the whole chain.
        minimum.x += previousWidth + column->m_gap;
        maximum.x += width + column->m_gap;
        previousWidth = width;
    }
    return AcGeBoundBlock2d(minimum, maximum);
}

// Adds the title, which stands above the box, so only the upper edge moves. Without a style that
// opens, the plain box is returned.
AcGeBoundBlock2d VdRsGeologyBoreholeViewColumn::acadBoundFull() const
{
    const AcGeBoundBlock2d box = acadBound();
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyle> style(m_style, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return box;
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    box.getMinMaxPoints(minimum, maximum);
    return AcGeBoundBlock2d(minimum, AcGePoint2d(maximum.x, maximum.y + style->titleHeight()));
}

// Walks the whole chain through acadBound, as bottom() does; a caller that needs both edges does
// better to take the box once.
double VdRsGeologyBoreholeViewColumn::top() const
{
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    acadBound().getMinMaxPoints(minimum, maximum);
    return maximum.y;
}

double VdRsGeologyBoreholeViewColumn::bottom() const
{
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    acadBound().getMinMaxPoints(minimum, maximum);
    return minimum.y;
}

VdDbGeologyBoreholeView* VdRsGeologyBoreholeViewColumn::ownerBoreholeView() const
{
    AcDbObject* owner = ownerDbObject();
    // Compares the exact class, so a class derived from the view is refused, and so is a column
    // set as owner. In both cases firstBox yields its empty box and worldDraw draws nothing.
    if (owner == nullptr || owner->isA() != VdDbGeologyBoreholeView::desc())
        return nullptr;
    return static_cast<VdDbGeologyBoreholeView*>(owner);
}

VdDbGeologyBoreholeViewColumnSet* VdRsGeologyBoreholeViewColumn::ownerColumnSet() const
{
    AcDbObject* owner = ownerDbObject();
    if (owner == nullptr)
        return nullptr;
    // The owner may be the set itself or the view that holds it. The result refers to the owner's
    // own set and must not be used after the owner is gone.
    if (VdDbGeologyBoreholeViewColumnSet* set = VdDbGeologyBoreholeViewColumnSet::cast(owner))
        return set;
    if (VdDbGeologyBoreholeView* view = VdDbGeologyBoreholeView::cast(owner))
        return &view->columnSet();
    return nullptr;
}

CString VdRsGeologyBoreholeViewColumn::typeString() const
{
    switch (m_type)
    {
    case kElement:
        return g_strColumnTypeElement;
    case kConsistency:
        return g_strColumnTypeConsistency;
    case kProbe:
        return g_strColumnTypeProbe;
    case kAquifer:
        return g_strColumnTypeAquifer;
    case kGraph:
        return g_strColumnTypeGraph;
    // Reached when a filed type byte matches no known column type, since readFields stores it
    // unchecked.
    default:
        return CString();
    }
}

void VdRsGeologyBoreholeViewColumn::worldDraw(AcGiWorldDraw* draw, int& marker, AcGePoint2dArray& starts,
                                              AcGePoint2dArray& ends)
{
    using namespace vdRsGeologyBoreholeViewColumn;
    assertReadEnabled();
    VdDbGeologyBoreholeView* view = ownerBoreholeView();
    if (view == nullptr)
        return;
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    acadBound().getMinMaxPoints(minimum, maximum);
    {
        // The inner scope closes the style before drawContent opens the same object again as its
        // concrete class.
        AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyle> style(m_style, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return; // no style to draw the column with: the column is left out
        style->drawColumnBorder(draw, view, this, minimum, maximum, marker, starts, ends);
    }
    // Hiding affects only the content: the border is already drawn, and acadBound does not look at
    // visibility, so the columns to the right stay in place.
    if (m_visibility == 0)
        return;
    // Pairs each type with its style class. A new type needs a case here and in typeString; until
    // then only its border is drawn.
    switch (m_type)
    {
    case kElement:
        drawContent<VdDbGeologyBoreholeViewColumnStyleElement>(draw, view, this, marker, starts, ends);
        break;
    case kConsistency:
        drawContent<VdDbGeologyBoreholeViewColumnStyleConsistency>(draw, view, this, marker, starts, ends);
        break;
    case kProbe:
        drawContent<VdDbGeologyBoreholeViewColumnStyleProbe>(draw, view, this, marker, starts, ends);
        break;
    case kAquifer:
        drawContent<VdDbGeologyBoreholeViewColumnStyleAquifer>(draw, view, this, marker, starts, ends);
        break;
    case kGraph:
        drawContent<VdDbGeologyBoreholeViewColumnStyleGraph>(draw, view, this, marker, starts, ends);
        break;
    default:
        break;
    }
}

Acad::ErrorStatus VdRsGeologyBoreholeViewColumn::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    // Filed as a yes or no, so a visibility of 2 comes back as 1. The links to the neighbours are
    // not filed and have to be set again by the code that builds the chain.
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_style);
    filer->writeString(m_description);
    filer->writeDouble(m_gap);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologyBoreholeViewColumn::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologyBoreholeViewColumn::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into locals in the order of dwgOutFields, and the members are assigned
    // only when the filer reports eOk. A failure in the middle, such as in the description, leaves
    // the column's type, style and gap as they were.
    Adesk::UInt8 type = 0;
    Adesk::Boolean visibility = false;
    AcDbHardPointerId style;
    filer->readUInt8(&type);
    filer->readBoolean(&visibility);
    filer->readHardPointerId(&style);
    const CString description = vdstReadString(filer);
    double gap = 0.0;
    filer->readDouble(&gap);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_type = type;
    m_visibility = visibility ? 1 : 0;
    m_style = style;
    m_description = description;
    m_gap = gap;
    return filer->filerStatus();
}
