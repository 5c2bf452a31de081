// The vertex number format and the inscription text. The format text comes from the net's
// prefix map (stored data, typed by users): its tokens are replaced as plain text, never
// handed to a printf-style formatter, so a "%" in it shows as it stands.
#include "VdDbVertex.h"

#include "VdDbConnector.h"
#include "VdDbNet.h"
#include "vdutNumbers.h"

#include "db/AcDbPolyline.h"

namespace
{
constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;

bool hasToken(const CString& text, const wchar_t* token)
{
    return text.Find(token) >= 0;
}
} // namespace

CString VdDbVertex::vertexNumberFormatString() const
{
    CString format;
    if (m_pOwnerNet != nullptr)
    {
        VdDbNet::PrefixMap map;
        m_pOwnerNet->getPrefixMap(map);
        map.Lookup(static_cast<int>(typeVertexNumber()), format);
    }
    if (format.CompareNoCase(L"-") == 0 || hasToken(format, L"<ПУСТО>") || hasToken(format, L"{ПУСТО}"))
        return CString();
    const CString number = vdutIntToStr(m_nVertexNumber, 0);
    if (format.IsEmpty())
        format = number;

    // "%d" stands for the number for the callers that fill it; the inscription removes it.
    format.Replace(L"<ВЕРШИНА.НОМЕР>", L"%d");
    format.Replace(L"{Вершина.Номер.}", static_cast<const wchar_t*>(number));
    if (m_pOwnerNet != nullptr)
    {
        format.Replace(L"{Сеть.Имя.}", static_cast<const wchar_t*>(m_pOwnerNet->uniqueName()));
        format.Replace(L"{Сеть.Тип.}", static_cast<const wchar_t*>(m_pOwnerNet->typeNet()));
    }

    int index = -1;
    const bool found = findIndex(index);
    const int count = m_pOwnerNet != nullptr ? m_pOwnerNet->numVerts() : 0;

    if (hasToken(format, L"{Поворот.Угол.}"))
    {
        // Turning angle: direction out minus direction in, degrees 0..360 (left turns below
        // 180), with "@" for the degree circle drawn by the inscription.
        CString angle;
        if (found && index > 0 && index < count - 1)
        {
            const AcDbPolyline* plan = m_pOwnerNet->polyline();
            AcGePoint2d previous;
            AcGePoint2d here;
            AcGePoint2d next;
            plan->getPointAt(static_cast<unsigned int>(index - 1), previous);
            plan->getPointAt(static_cast<unsigned int>(index), here);
            plan->getPointAt(static_cast<unsigned int>(index + 1), next);
            double degrees = ((next - here).angle() - (here - previous).angle()) * kDegreesPerRadian;
            if (degrees < 0.0)
                degrees += 360.0;
            angle = vdutDoubleToStr(degrees, 0, TRUE);
            angle += L"@";
        }
        format.Replace(L"{Поворот.Угол.}", static_cast<const wchar_t*>(angle));
    }

    if (hasToken(format, L"{Вершина.Подключения.}"))
    {
        CString joined;
        const TypeVertex connectorKinds[] = {kShaft, kDock, kLight, kChamber, kFireHydrant, kHydroLock,
                                             kStormCollector, kWaterInlet, kConnector};
        bool connector = false;
        for (TypeVertex kind : connectorKinds)
            connector = connector || isKindOf(kind) != 0;
        if (connector)
            if (const VdDbConnector* self = dynamic_cast<const VdDbConnector*>(this))
                if (self->numJoinNet() != 0)
                    joined = vdutIntToStr(self->numJoinNet(), 0);
        format.Replace(L"{Вершина.Подключения.}", static_cast<const wchar_t*>(joined));
    }

    // Stations ("{Пикет.}") belong to the line's stationing, which is not built yet: the
    // token stays as typed.
    const bool fromStart = hasToken(format, L"{Расстояние от начала.}");
    const bool fromPrevious = hasToken(format, L"{Расстояние от предыдущей вершины.}");
    if (m_pOwnerNet != nullptr && (fromStart || fromPrevious))
    {
        double dist = 0.0;
        m_pOwnerNet->getDistAtPoint(coordinate3d(), dist);
        if (fromStart)
            format.Replace(L"{Расстояние от начала.}", static_cast<const wchar_t*>(vdutDoubleToStr(dist, 2, TRUE)));
        if (fromPrevious)
        {
            CString text;
            const VdDbVertex* previous = found && index >= 1 ? m_pOwnerNet->vertex(index - 1) : nullptr;
            if (previous != nullptr)
            {
                double before = 0.0;
                m_pOwnerNet->getDistAtPoint(previous->coordinate3d(), before);
                text = vdutDoubleToStr(dist - before, 2, TRUE);
            }
            format.Replace(L"{Расстояние от предыдущей вершины.}", static_cast<const wchar_t*>(text));
        }
    }
    return format;
}

CString VdDbVertex::textInscription() const
{
    if (m_bVirtualMode != 0 || m_pOwnerNet == nullptr || m_pOwnerNet->isNumberShaftVisible() == 0 ||
        typeVertexNumber() == kNumberNone || m_bDrawVertexNumber == 0)
        return CString();
    if (!m_strVertexNumber.IsEmpty())
        return m_strVertexNumber;
    CString text = vertexNumberFormatString();
    text.Replace(L"%d", L"");
    return text;
}
