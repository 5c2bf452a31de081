// What the LIST command prints of a borehole.
#include "VdDbGeologyBorehole.h"

#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyElement.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "vdgoFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ed/acedOutput.h"

// Prints a borehole to the command line, block by block: the base entity's listing, the borehole's
// own data, its element layers, then its aquifers. Layers and aquifers hold only ids of other
// database objects, so each is opened for reading inside its loop pass and closed again when the
// pass ends. An empty list prints a placeholder line instead of entries.
void VdDbGeologyBorehole::subList() const
{
    assertReadEnabled();
    VdDbStyleEntity::subList();
    // acutPrintf takes variable arguments, so each string object is cast to the plain pointer that
    // %s expects; temporaries live until the call ends.
    acutPrintf(L"\n\n  ВЫРАБОТКА №: %s", static_cast<const wchar_t*>(name()));
    acutPrintf(L"\n  Координаты: %s, %s", static_cast<const wchar_t*>(vdgoCoordinateToString(m_position.x, 1)),
               static_cast<const wchar_t*>(vdgoCoordinateToString(m_position.y, 1)));
    acutPrintf(L"\n  Отметка: %s;\tГлубина: %s", static_cast<const wchar_t*>(vdgoElevationToString(m_position.z, 1)),
               static_cast<const wchar_t*>(vdgoDistanceToString(depth(), 1)));
    acutPrintf(L"\n  Тип выработки: %s", static_cast<const wchar_t*>(vdgoBoreholeTypeString(m_boreholeType)));
    acutPrintf(L"\n  Дата начала: %s;\tДата конца: %s", static_cast<const wchar_t*>(startDateString()),
               static_cast<const wchar_t*>(endDateString()));

    acutPrintf(L"\n\n  ИГЭ:");
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const VdRsGeologyBoreholeElement* layer = m_elements[i];
        AcDbObjectPointer<VdDbGeologyElement> element(layer->elementId(), AcDb::kForRead);
        // An element that does not open still gets its numbered line, so the numbers keep matching
        // positions in m_elements.
        if (element.openStatus() == Acad::eOk)
            acutPrintf(L"\n  \t%d: %s (мощность = %s)", i + 1, static_cast<const wchar_t*>(element->name()),
                       static_cast<const wchar_t*>(vdgoDistanceToString(layer->power(), 1)));
        else
            acutPrintf(L"\n  \t%d: ОШИБКА!!!", i + 1);
    }
    if (m_elements.isEmpty())
        acutPrintf(L"\n  --- отсутствуют ---");

    acutPrintf(L"\n\n  ВОДОНОСНЫЕ ГОРИЗОНТЫ:");
    for (int i = 0; i < m_aquifers.length(); ++i)
    {
        const VdRsGeologyBoreholeAquifer* level = m_aquifers[i];
        // With the mouth at 100 and the level 3.5 deep, the line below prints 96.5.
        AcDbObjectPointer<VdDbGeologyAquifer> aquifer(level->aquiferId(), AcDb::kForRead);
        // The elevation of the water level (mouth - its depth).
        if (aquifer.openStatus() == Acad::eOk)
            acutPrintf(L"\n  \t%d: %s (отметка = %s)", i + 1, static_cast<const wchar_t*>(aquifer->name()),
                       static_cast<const wchar_t*>(vdgoElevationToString(m_position.z - level->depth(), 1)));
        else
            acutPrintf(L"\n  \t%d: ОШИБКА!!!", i + 1);
    }
    if (m_aquifers.isEmpty())
        acutPrintf(L"\n  --- отсутствуют ---");
}
