// The view's links: its name, its listing in the sample line and the view group, the cross
// sections' overrides for it, erasing and unerasing, and the view-name template.

#include "VdDbSectionView.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionViewGroup.h"
#include "VdDbSections.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vddbFunctions.h"
#include "vddbServices.h"
#include "vdgeFunctions.h"
#include "vdscFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "mfc/COleVariant.h"
#include "win/WinGuid.h"

namespace vdDbSectionViewLinks
{
// These texts serve both as the names registered by connectToViewNameData and as the keys compared
// in layout_FeatureGetValue; sharing the constants keeps the two matching.
const wchar_t* const kAlignmentName = L"Название трассы";
const wchar_t* const kLineName = L"Название линии сечения";
const wchar_t* const kLineStation = L"Пикет линии сечения";

// The sample line the view-name values are read from; null outside a name evaluation.
const VdDbSampleLine* g_nameLine = nullptr;

// Sets a module-wide switch to a value and puts back the value it had.
class SwitchScope
{
public:
    // The old value is read in the initializer list, before the body sets the new one; reading it
    // afterwards would only give back the value just set.
    SwitchScope(int (*get)(), void (*set)(int), int value) : m_set(set), m_previous(get())
    {
        m_set(value);
    }
    ~SwitchScope() { m_set(m_previous); }
    // Not copyable: a second object would put the old value back a second time, possibly over a
    // later setting.
    SwitchScope(const SwitchScope&) = delete;
    SwitchScope& operator=(const SwitchScope&) = delete;

private:
    void (*m_set)(int);
    int m_previous;
};
} // namespace vdDbSectionViewLinks

void VdDbSectionView::setName(const CString& name)
{
    assertWriteEnabled();
    // An unchanged name ends here, so the base view's setName runs only for a real change. Write
    // access is asserted either way.
    if (isStringEqual(VdDbStyleEntity::name(), name, 1) != 0)
        return;
    VdDbBaseView::setName(name);
}

Acad::ErrorStatus VdDbSectionView::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{D958AD41-D504-4AC5-B39A-19E37F9E7EA0}", pClsid);
    return Acad::eOk;
}

// Puts the view into the lists of its sample line and view group and gives the line's cross
// sections an override for it. A null argument means the object is opened here by the stored id;
// one passed in stays open for its caller. If the view's own sample line does not open, the answer
// is 0 and nothing has been changed, while a group or section that does not open is passed over
// and the answer is still 1.
int VdDbSectionView::updateReferences(VdDbSampleLine* line, VdDbSectionViewGroup* group)
{
    using vdDbSectionViewLinks::SwitchScope;
    AcDbObjectIdArray sections;
    if (line != nullptr)
    {
        line->sectionGetObjectIdArray(sections);
        line->viewAppend(objectId());
    }
    else
    {
        AcDbObjectPointer<VdDbSampleLine> own(m_sampleLineId, AcDb::kForWrite);
        if (own.openStatus() != Acad::eOk)
            return 0;
        // The switch object is destroyed before the pointer declared above it, so the line is
        // closed explicitly below, while the switch is still 0. Left to the pointer's destructor,
        // the close would run with the switch already restored.
        const SwitchScope quiet(&vdscIsLineRactorActive, &vdscSetLineRactorActive, 0);
        own->sectionGetObjectIdArray(sections);
        own->viewAppend(objectId());
        own.close();
    }
    if (group != nullptr)
    {
        if (group->viewContains(objectId()) == 0)
            group->viewAppend(objectId());
    }
    else
    {
        AcDbObjectPointer<VdDbSectionViewGroup> own(m_sectionViewGroupId, AcDb::kForWrite);
        if (own.openStatus() == Acad::eOk && own->viewContains(objectId()) == 0)
            own->viewAppend(objectId());
    }
    for (int i = 0; i < sections.length(); ++i)
    {
        AcDbObjectPointer<VdDbCrossSection> section(sections[i], AcDb::kForWrite);
        if (section.openStatus() != Acad::eOk)
            continue;
        section->overrideAppend(objectId());
        // Only the close needs the switch at 0, and it has to be explicit for the same reason as
        // with the sample line: the switch is restored before the section pointer is destroyed.
        const SwitchScope quiet(&vdscIsSectionRactorActive, &vdscSetSectionRactorActive, 0);
        section.close();
    }
    return 1;
}

Acad::ErrorStatus VdDbSectionView::subErase(Adesk::Boolean erasing)
{
    using vdDbSectionViewLinks::SwitchScope;
    if (const Acad::ErrorStatus es = VdDbBaseView::subErase(erasing); es != Acad::eOk)
        return es;
    // Tested before the line, the sections or the group are edited, so a refusal leaves their
    // lists as they are. The layer tested is the sample line's, not the view's.
    if (vddbIsEntityLayerLocked(m_sampleLineId) != 0)
        return Acad::eOnLockedLayer;
    const AcDbObjectId parent = idParenForErase();
    // The object driving the erase is not edited from here. Erased by its view group, the view
    // still leaves the line's list and the sections' overrides but not the group's list; erased by
    // its sample line, it leaves only the group's list.
    if (m_sampleLineId != parent)
    {
        AcDbObjectIdArray sections;
        {
            AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForWrite);
            if (line.openStatus() == Acad::eOk)
            {
                if (erasing)
                    line->viewRemove(objectId());
                else
                    line->viewAppend(objectId());
                // Collected while the line is open, for use after it is closed. If the line does
                // not open, the array stays empty and the loop over sections does nothing.
                line->sectionGetObjectIdArray(sections);
                // The switch goes back to what it was, not to on.
                const SwitchScope quiet(&vdscIsLineRactorActive, &vdscSetLineRactorActive, 0);
                line.close();
            }
        }
        for (int i = 0; i < sections.length(); ++i)
        {
            AcDbObjectPointer<VdDbCrossSection> section(sections[i], AcDb::kForWrite);
            if (section.openStatus() != Acad::eOk)
                continue;
            // Erasing drops the section's override for the view; unerasing gives one back
            // (an override that undo restored already stays as it is).
            if (erasing)
                section->overrideRemoveAt(objectId());
            else
                section->overrideAppend(objectId());
            // Marks the section's graphics as changed so that it is drawn again with the overrides
            // it now has.
            section->recordGraphicsModified(true);
        }
    }
    if (m_sectionViewGroupId != parent)
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(m_sectionViewGroupId, AcDb::kForWrite);
        if (group.openStatus() == Acad::eOk)
        {
            if (erasing)
                group->viewRemove(objectId());
            else
                group->viewAppend(objectId());
        }
    }
    return Acad::eOk;
}

void VdDbSectionView::connectToViewNameData(VdStFeatureData& data)
{
    using namespace vdDbSectionViewLinks;
    // Clearing first keeps repeated calls from piling up the same three values.
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSectionView::layout_FeatureGetValue);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kAlignmentName, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kLineName, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueStation, kLineStation, nullptr), 1);
}

void VdDbSectionView::fillLayoutData(const VdDbSampleLine* line)
{
    // Only the pointer is kept, so the line must stay open until clearLayoutData. The order is
    // fill, evaluate the name, clear; the variable is shared, so a second fill replaces the first.
    vdDbSectionViewLinks::g_nameLine = line;
}

void VdDbSectionView::clearLayoutData()
{
    vdDbSectionViewLinks::g_nameLine = nullptr;
}

// Callback that supplies one value of the view name from the line set by fillLayoutData; without a
// line it answers 0. The alignment is reached through the line's sections container and is opened
// for all names, so even the line's own name gives no value when the alignment does not open.
int VdDbSectionView::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdDbSectionViewLinks;
    const VdDbSampleLine* line = g_nameLine;
    if (line == nullptr)
        return 0;
    // A container or alignment that does not open gives no value: a name is not worth ending
    // the program for.
    AcDbObjectId alignmentId;
    {
        // The block closes the container before the alignment is opened; only the id is needed
        // from it.
        AcDbObjectPointer<VdDbSections> container(line->sectionsId(), AcDb::kForRead);
        if (container.openStatus() != Acad::eOk)
            return 0;
        alignmentId = container->alignmentId();
    }
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    if (name == kAlignmentName)
        value = COleVariant(alignment->name());
    else if (name == kLineName)
        value = COleVariant(line->name());
    else if (name == kLineStation)
        value = COleVariant(vddbStationToString(line->station(), alignment.object(), 0, format));
    return 1;
}
