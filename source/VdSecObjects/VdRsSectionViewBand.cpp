/*
 * Describes one band of data stacked above or below a section view, works out its rectangle in the
 * drawing, draws it and files it. The rectangle is not stored: acadBound derives it from the
 * view's window and the heights and gaps of the bands linked before this one, so a change to one
 * band moves those further out. worldDraw draws the border in that rectangle and then the content,
 * finding the sections by name in the view's sample line. Placing and drawing both need the owner
 * to be the section view itself.
 */
#include "VdRsSectionViewBand.h"

#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyle.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewBandStyleSegment.h"
#include "VdStTextFence.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"

#include <vector>

namespace vdRsSectionViewBand
{
// The cross section of the view's sample line named code, opened for read; null when the line
// or the section does not open or no section has that name.
class SectionByCode
{
public:
    SectionByCode(const VdDbSectionView* view, const CString& code)
    {
        AcDbObjectId id;
        {
            // The inner scope closes the sample line before the section is opened; only the id is
            // carried over.
            AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
            if (line.openStatus() == Acad::eOk)
                id = line->sectionAtName(code);
        }
        if (!id.isNull())
            m_section.open(id, AcDb::kForRead);
    }
    VdDbCrossSection* get() { return m_section.openStatus() == Acad::eOk ? m_section.object() : nullptr; }

private:
    // Keeps the section open as long as this object lives, so it has to outlive the drawing call
    // that uses the pointer from get.
    AcDbObjectPointer<VdDbCrossSection> m_section;
};
} // namespace vdRsSectionViewBand

VdRsSectionViewBand::VdRsSectionViewBand(BandType type) : m_type(type)
{
}

// The base is default constructed, so the source's owner is not taken over.
VdRsSectionViewBand::VdRsSectionViewBand(const VdRsSectionViewBand& source) : VdRsObject()
{
    copyFields(source);
}

VdRsSectionViewBand& VdRsSectionViewBand::operator=(const VdRsSectionViewBand& source)
{
    if (this != &source)
        copyFields(source);
    return *this;
}

VdRsSectionViewBand::~VdRsSectionViewBand() = default;

// Copies the settings only: the owner and the links to the neighbouring bands stay those of this
// band, so assigning does not move it within its list.
void VdRsSectionViewBand::copyFields(const VdRsSectionViewBand& source)
{
    m_location = source.m_location;
    m_type = source.m_type;
    m_visibility = source.m_visibility;
    m_styleId = source.m_styleId;
    m_description = source.m_description;
    m_gap = source.m_gap;
    m_sectionCode1 = source.m_sectionCode1;
    m_sectionCode2 = source.m_sectionCode2;
    m_weeding = source.m_weeding;
    // The selector's owner is saved and put back around the assignment, so it keeps following this
    // band's owner and not the source's.
    AcDbObject* owner = m_styleSelector.ownerDbObject();
    m_styleSelector = source.m_styleSelector;
    m_styleSelector.setOwnerDbObject(owner);
}

// The selector must have the same owner as the band, so both are changed together.
void VdRsSectionViewBand::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_styleSelector.setOwnerDbObject(owner);
}

VdRsSectionViewBand::BandLocation VdRsSectionViewBand::location() const
{
    assertReadEnabled();
    return m_location;
}

VdRsSectionViewBand::BandType VdRsSectionViewBand::type() const
{
    assertReadEnabled();
    return m_type;
}

int VdRsSectionViewBand::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsSectionViewBand::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsSectionViewBand::style() const
{
    assertReadEnabled();
    return m_styleId;
}

// The style's class has to suit the band's type: worldDraw opens it as a segment or section band
// style, and with another class the content is left out.
void VdRsSectionViewBand::setStyle(const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    m_styleId = styleId;
}

CString VdRsSectionViewBand::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsSectionViewBand::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

double VdRsSectionViewBand::gap() const
{
    assertReadEnabled();
    return m_gap;
}

// The gap is the distance to the previous band in the list, or to the window's edge for the first
// band.
void VdRsSectionViewBand::setGap(double gap)
{
    assertWriteEnabled();
    m_gap = gap;
}

CString VdRsSectionViewBand::sectionCode1() const
{
    assertReadEnabled();
    return m_sectionCode1;
}

// Only the name is stored; it is looked up on each draw, so a name without a section is accepted
// here.
void VdRsSectionViewBand::setSectionCode1(const CString& code)
{
    assertWriteEnabled();
    m_sectionCode1 = code;
}

CString VdRsSectionViewBand::sectionCode2() const
{
    assertReadEnabled();
    return m_sectionCode2;
}

// Used only by section data bands; a segment band draws from the first code alone.
void VdRsSectionViewBand::setSectionCode2(const CString& code)
{
    assertWriteEnabled();
    m_sectionCode2 = code;
}

double VdRsSectionViewBand::weeding() const
{
    assertReadEnabled();
    return m_weeding;
}

void VdRsSectionViewBand::setWeeding(double weeding)
{
    assertWriteEnabled();
    m_weeding = weeding;
}

VdRsStyleSelector& VdRsSectionViewBand::styleSelector()
{
    assertReadEnabled();
    return m_styleSelector;
}

const VdRsStyleSelector& VdRsSectionViewBand::styleSelector() const
{
    assertReadEnabled();
    return m_styleSelector;
}

CString VdRsSectionViewBand::typeString() const
{
    switch (m_type)
    {
    case kTypeSection:
        return L"Данные сечения";
    case kTypeSegment:
        return L"Сегменты сечения";
    }
    // Reached when the type is neither of the two, which a filed byte can produce.
    return CString();
}

VdRsSectionViewBand* VdRsSectionViewBand::prevBand() const
{
    return m_prevBand;
}

VdRsSectionViewBand* VdRsSectionViewBand::nextBand() const
{
    return m_nextBand;
}

VdDbSectionView* VdRsSectionViewBand::ownerSectionView() const
{
    AcDbObject* owner = ownerDbObject();
    // The class is compared exactly, so an owner of a class derived from VdDbSectionView gives
    // null.
    return owner != nullptr && owner->isA() == VdDbSectionView::desc() ? static_cast<VdDbSectionView*>(owner)
                                                                       : nullptr;
}

// Accepts either kind of owner: a band set directly, or a section view, whose band set is then
// returned.
VdDbSectionViewBandSet* VdRsSectionViewBand::ownerBandSet() const
{
    AcDbObject* owner = ownerDbObject();
    if (owner == nullptr)
        return nullptr;
    if (owner->isA() == VdDbSectionViewBandSet::desc())
        return static_cast<VdDbSectionViewBandSet*>(owner);
    if (owner->isA() == VdDbSectionView::desc())
        return &static_cast<VdDbSectionView*>(owner)->bandSet();
    return nullptr;
}

// A style that does not open counts as height 0, so the band takes up no room in the stack but its
// gap still does.
double VdRsSectionViewBand::height() const
{
    AcDbObjectPointer<VdDbSectionViewBandStyle> style(m_styleId, AcDb::kForRead);
    return style.openStatus() == Acad::eOk ? style->height() : 0.0;
}

// Stacks the bands from the window's edge outward up to this one. At the top with edge 100, gaps 2
// and heights 10 and 5, the first band spans 102 to 112 and the second 114 to 119. Hidden bands
// keep their place, since visibility is not looked at.
AcGeBoundBlock2d VdRsSectionViewBand::acadBound() const
{
    const VdDbSectionView* view = ownerSectionView();
    if (view == nullptr)
        return AcGeBoundBlock2d();
    // The chain from the first band of the list to this one, then stacked outward in order.
    std::vector<const VdRsSectionViewBand*> chain;
    for (const VdRsSectionViewBand* band = this; band != nullptr; band = band->m_prevBand)
        chain.push_back(band);
    // The side is taken from this band alone, so all bands linked together must have the same
    // location.
    const bool isTop = m_location == kLocationTop;
    const double left = view->transToAcad(view->leftOffset(), 0.0, 0).x;
    const double right = view->transToAcad(view->rightOffset(), 0.0, 0).x;
    // The window's edge the list stacks from, then each band's far edge in turn.
    double edge = isTop ? view->transToAcad(0.0, view->maximumElevation(), 0).y
                        : view->transToAcad(0.0, view->datumElevation(), 0).y;
    double low = edge;
    double high = edge;
    // The chain was gathered from this band back to the first, so it is walked in reverse. This
    // band comes last, and its low and high are what remain after the loop.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const double h = (*it)->height();
        const double g = (*it)->m_gap;
        if (isTop)
        {
            low = edge + g;
            high = low + h;
            edge = high;
        }
        else
        {
            high = edge - g;
            low = high - h;
            edge = low;
        }
    }
    return AcGeBoundBlock2d(AcGePoint2d(left, low), AcGePoint2d(right, high));
}

// Works out the whole stack again, opening the style of each band up to this one; a caller that
// needs both edges does better with one acadBound call.
double VdRsSectionViewBand::top() const
{
    return acadBound().maxPoint().y;
}

double VdRsSectionViewBand::bottom() const
{
    return acadBound().minPoint().y;
}

void VdRsSectionViewBand::worldDraw(AcGiWorldDraw* worldDraw, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                                    AcArray<AcGePoint2d>& segmentEnds)
{
    using vdRsSectionViewBand::SectionByCode;
    VdDbSectionView* view = ownerSectionView();
    if (view == nullptr)
        return;
    const AcGeBoundBlock2d box = acadBound();
    {
        // A style that does not open leaves the band undrawn: the view still draws the rest.
        AcDbObjectPointer<VdDbSectionViewBandStyle> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        // The border call comes before the visibility test, so the flag tested below holds back
        // only the content. The marker and the segment lists are passed to this call alone.
        style->drawBandBorder(worldDraw, view, this, box.minPoint(), box.maxPoint(), marker, segmentStarts,
                              segmentEnds);
    }
    if (m_visibility == 0)
        return;
    const double bottomY = box.minPoint().y;
    if (m_type == kTypeSegment)
    {
        // The style is opened again as the class that matches the type, after the first pointer
        // has closed at the end of its scope.
        AcDbObjectPointer<VdDbSectionViewBandStyleSegment> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        SectionByCode section(view, m_sectionCode1);
        if (section.get() == nullptr)
            return;
        // The band's values stand inside its frame, clear of its borders and of its lines.
        VdStTextFence::drawInside(worldDraw, box.minPoint(), box.maxPoint(), [&](AcGiWorldDraw* draw) {
            style->drawBand(draw, bottomY, view, section.get(), &m_styleSelector);
        });
    }
    else if (m_type == kTypeSection)
    {
        AcDbObjectPointer<VdDbSectionViewBandStyleSection> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        // Either section may be missing: its null pointer is passed on to drawBand, whereas a
        // segment band stops without its section.
        SectionByCode section1(view, m_sectionCode1);
        SectionByCode section2(view, m_sectionCode2);
        VdStTextFence::drawInside(worldDraw, box.minPoint(), box.maxPoint(), [&](AcGiWorldDraw* draw) {
            style->drawBand(draw, bottomY, view, section1.get(), section2.get(), m_weeding, &m_styleSelector);
        });
    }
}

// The order of the fields here must match readFields exactly, since nothing in the data names
// them. A new field needs a higher version number and a version test on reading.
Acad::ErrorStatus VdRsSectionViewBand::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt8(m_location);
    filer->writeUInt8(m_type);
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_styleId);
    filer->writeString(m_description);
    filer->writeDouble(m_gap);
    filer->writeString(m_sectionCode1);
    filer->writeString(m_sectionCode2);
    filer->writeDouble(m_weeding);
    if (const Acad::ErrorStatus es = m_styleSelector.dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The single writes are not checked one by one; an error among them is picked up from the
    // filer's status.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionViewBand::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// Stores into the members while it reads, so a failure partway leaves them partly changed. Call it
// through dwgInFields, which wraps it in readWhole.
Acad::ErrorStatus VdRsSectionViewBand::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before any member is touched, as the layout of a newer version is unknown.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    Adesk::UInt8 location = 0;
    Adesk::UInt8 type = 0;
    Adesk::Boolean visibility = true;
    AcDbHardPointerId style;
    filer->readUInt8(&location);
    filer->readUInt8(&type);
    filer->readBoolean(&visibility);
    filer->readHardPointerId(&style);
    m_description = vdstReadString(filer);
    filer->readDouble(&m_gap);
    m_sectionCode1 = vdstReadString(filer);
    m_sectionCode2 = vdstReadString(filer);
    filer->readDouble(&m_weeding);
    // Any byte other than the top value is taken as bottom, so acadBound always has one of its two
    // sides.
    m_location = location == kLocationTop ? kLocationTop : kLocationBottom;
    // The byte is kept as filed; with a value that is neither type, worldDraw draws no content.
    m_type = static_cast<BandType>(type);
    m_visibility = visibility ? 1 : 0;
    m_styleId = style;
    // Version 1 data ends before the selector, so reading it there would run into whatever follows
    // the band; the selector then keeps its present state.
    if (version >= 2)
        if (const Acad::ErrorStatus es = m_styleSelector.dwgInFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}
