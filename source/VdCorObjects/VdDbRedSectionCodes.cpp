// The codes a design section's elements carry and the surfaces its surface targets follow:
// lists for the command and tooltip modules, and the surfaces the corridor utilities cut for
// the sections between sample lines.

#include "VdDbRedSection.h"

#include "VdRsCorridorElement.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsTarget.h"
#include "VdTargetSurface.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

#include <algorithm>

namespace vdDbRedSectionCodes
{
// Every code of the elements that the list does not hold yet, ignoring case, in element order.
template <class Element>
void collectCodes(const AcArray<Element*>& elements, AcArray<CString>& list)
{
    for (const VdRsCorridorElement* element : elements)
        for (int i = 0; i < element->codesCount(); ++i)
        {
            const CString code = element->codeAt(i);
            const auto sameCode = [&code](const CString& held) { return held.CompareNoCase(code) == 0; };
            if (std::none_of(list.begin(), list.end(), sameCode))
                list.append(code);
        }
}
} // namespace vdDbRedSectionCodes

void VdDbRedSection::getCodes(AcArray<CString>& pointCodes, AcArray<CString>& linkCodes,
                              AcArray<CString>& shapeCodes) const
{
    assertReadEnabled();
    AcArray<VdRsCorridorPoint*> points;
    m_appliedAssembly.getPoints(points);
    vdDbRedSectionCodes::collectCodes(points, pointCodes);
    AcArray<VdRsCorridorLink*> links;
    m_appliedAssembly.getLinks(links);
    vdDbRedSectionCodes::collectCodes(links, linkCodes);
    AcArray<VdRsCorridorShape*> shapes;
    m_appliedAssembly.getShapes(shapes);
    vdDbRedSectionCodes::collectCodes(shapes, shapeCodes);
}

void VdDbRedSection::getSurfaceTargetNames(AcArray<VdTargetSurface>& surfaces) const
{
    assertReadEnabled();
    surfaces.setLogicalLength(0);
    for (const VdRsTarget* target : m_targets)
    {
        if (target->type() != VdRsTarget::kTargetSurface)
            continue;
        AcArray<VdTargetSurface> entries;
        target->getSurfaceNamesArray(entries);
        for (const VdTargetSurface& entry : entries)
        {
            const auto sameSurface = [&entry](const VdTargetSurface& held) {
                return held.fromSurface == entry.fromSurface && held.name.CompareNoCase(entry.name) == 0;
            };
            if (std::none_of(surfaces.begin(), surfaces.end(), sameSurface))
                surfaces.append(entry);
        }
    }
}
