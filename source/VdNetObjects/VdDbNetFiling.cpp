// The utility line's DWG filing: version 19 written, versions 5 to 19 read.
//
// The record after the entity part: Int16 version; the vertex kinds, the vertex ids, the plan
// points and the bulges (arrays); names, direction, defaults, labels, breaks, minimum slope,
// the two connections (each only when set); well defaults; the segment records and the vertex
// records in order; then the fields later versions added: 6 closed, 8 node schemes shown,
// 9 text style, 12 number text height, 13 stations and casing kind, 14 pipe or cable, 15
// channel and casing widths and multi-pipe drawing, 16 profile points and the ground profile,
// 17 the 25 number formats, 18 fire action zones. Versions 7, 10, 11 and 19 add nothing of
// the line itself; the vertex records read by the line's version.

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"
#include "db/resbuf.h"

namespace vdDbNetFiling
{
// Number formats are filed for these keys.
constexpr int kPrefixKeys = 25;

int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = 0;
    filer->readBoolean(&value);
    return value != 0 ? 1 : 0;
}

double readReal(AcDbDwgFiler* filer)
{
    double value = 0.0;
    filer->readDouble(&value);
    return value;
}

// A list of pairs: an Int32 count (negative refused), then the pairs, read one at a time so
// a damaged count stops at the end of the data.
Acad::ErrorStatus readPairs(AcDbDwgFiler* filer, AcGeDoubleArray& firsts, AcGeDoubleArray& seconds)
{
    Adesk::Int32 count = 0;
    Acad::ErrorStatus es = filer->readInt32(&count);
    if (es != Acad::eOk)
        return es;
    if (count < 0)
        return Acad::eInvalidInput;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        const double first = readReal(filer);
        const double second = readReal(filer);
        if ((es = filer->filerStatus()) != Acad::eOk)
            return es;
        firsts.append(first);
        seconds.append(second);
    }
    return Acad::eOk;
}
} // namespace vdDbNetFiling

Acad::ErrorStatus VdDbNet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeInt16(static_cast<Adesk::Int16>(kCurrentVersion));
    return writeRecord(filer);
}

Acad::ErrorStatus VdDbNet::writeRecord(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = Acad::eOk;
    const int count = numVerts();
    AcGeIntArray kinds;
    AcGeIntArray ids;
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < count; ++i)
    {
        const VdDbVertex* object = vertex(i);
        kinds.append(object != nullptr ? static_cast<int>(object->typeVertex()) : 0);
        ids.append(object != nullptr ? object->id() : -1);
        AcGePoint2d point;
        getPointAt(i, point);
        points.append(point);
        if (i + 1 < count)
            bulges.append(bulgeAt(i));
    }
    AcGeDwgIO::outFields(filer, kinds);
    AcGeDwgIO::outFields(filer, ids);
    AcGeDwgIO::outFields(filer, points);
    AcGeDwgIO::outFields(filer, bulges);
    filer->writeString(m_uniqueName);
    filer->writeString(m_description);
    filer->writeString(m_typeNet);
    filer->writeBoolean(m_direction);
    filer->writeDouble(m_pipeDiamDefault);
    filer->writeDouble(m_pipeLineWidth);
    filer->writeDouble(m_nameTextHeight);
    AcGeDwgIO::outFields(filer, m_inscriptions);
    AcGeDwgIO::outFields(filer, m_breakStarts);
    AcGeDwgIO::outFields(filer, m_breakEnds);
    filer->writeDouble(m_minBias);
    filer->writeBoolean(m_endConnected);
    filer->writeBoolean(m_startConnected);
    if (m_endConnected != 0)
    {
        filer->writeString(m_endConnectionNet);
        filer->writeInt32(m_endConnectionVertexId);
    }
    if (m_startConnected != 0)
    {
        filer->writeString(m_startConnectionNet);
        filer->writeInt32(m_startConnectionVertexId);
    }
    filer->writeDouble(m_shaftDiamDefault);
    filer->writeDouble(m_drawChamberSizeDefaultA);
    filer->writeDouble(m_drawChamberSizeDefaultB);
    filer->writeDouble(m_drawShaftDiamDefault);
    filer->writeDouble(m_chamberSizeDefaultA);
    filer->writeDouble(m_chamberSizeDefaultB);
    filer->writeDouble(m_shaftLineWidth);
    filer->writeBoolean(m_numberShaftVisible);
    filer->writeDouble(m_approximateByArc);
    for (int i = 0; i + 1 < count; ++i)
        if (const VdDbSegmentInfo* segment = segmentInfo(i))
            if ((es = segment->dwgOutFields(filer)) != Acad::eOk)
                return es;
    for (int i = 0; i < count; ++i)
        if (const VdDbVertex* object = vertex(i))
            if ((es = object->dwgOutFields(filer)) != Acad::eOk)
                return es;
    filer->writeBoolean(m_closed);                // 6
    filer->writeBoolean(m_viewNodeScheme);        // 8
    filer->writeString(m_textStyle);              // 9
    filer->writeDouble(m_vertexNumberTextHeight); // 12
    filer->writeDouble(m_startStation);           // 13
    filer->writeDouble(m_stationInterval);
    filer->writeBool(m_stationDrawingStatus != 0);
    filer->writeInt16(static_cast<Adesk::Int16>(m_stationOrder));
    filer->writeInt16(m_typeCase);
    filer->writeBool(m_isPipe != 0);        // 14
    filer->writeDouble(m_drawChannelWidth); // 15
    filer->writeDouble(m_drawCaseWidth);
    filer->writeBoolean(m_useNetWidthInChannel);
    filer->writeBoolean(m_useNetWidthInCase);
    filer->writeBoolean(m_drawMultiPipe);
    for (const AcArray<PointPair>* list : {&m_prfPoints1, &m_prfPoints0, &m_viewPrfPoints}) // 16
    {
        filer->writeInt32(list->length());
        for (int i = 0; i < list->length(); ++i)
        {
            filer->writeDouble((*list)[i].first);
            filer->writeDouble((*list)[i].second);
        }
    }
    filer->writeBoolean(m_viewSrfSection);
    filer->writeInt32(vdDbNetFiling::kPrefixKeys); // 17
    for (int key = 0; key < vdDbNetFiling::kPrefixKeys; ++key)
    {
        CString prefix;
        m_prefixMap.Lookup(key, prefix);
        filer->writeString(prefix);
    }
    filer->writeBoolean(m_drawFireAction); // 18
    m_fireActionColor.dwgOut(filer);
    return filer->filerStatus();
}

// A refused read answers its status; the host's whole-or-nothing read (dwgIn, copies, undo)
// then restores the line as it was. A newer version is refused before anything changes.
Acad::ErrorStatus VdDbNet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    if ((es = filer->readInt16(&version)) != Acad::eOk)
        return es;
    // Above 19: written by a newer module. Below 5: the first releases' layout.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version < 0)
        return Acad::eInvalidInput;
    reset();
    m_version = version;
    if (version < kFirstCurrentLayout)
        return readFromOldNet(filer);
    return readRecord(filer, version);
}

Acad::ErrorStatus VdDbNet::readRecord(AcDbDwgFiler* filer, int version)
{
    using namespace vdDbNetFiling;
    Acad::ErrorStatus es = Acad::eOk;
    AcGeIntArray kinds;
    AcGeIntArray ids;
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    AcGeDwgIO::inFields(filer, kinds);
    AcGeDwgIO::inFields(filer, ids);
    AcGeDwgIO::inFields(filer, points);
    AcGeDwgIO::inFields(filer, bulges);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    const int count = points.length();
    if (kinds.length() != count || ids.length() != count ||
        (bulges.length() != 0 && bulges.length() != count - 1) || (count < 2 && bulges.length() != 0))
        return Acad::eInvalidInput;
    // A vertex that cannot be inserted: the host keeps the record as it is (a proxy).
    for (int i = 0; i < count; ++i)
        if (addVertexAt(i, points[i], static_cast<TypeVertex>(kinds[i]), ids[i]) == nullptr)
            return Acad::eMakeMeProxy;
    for (int i = 0; i < bulges.length() && i < numVerts() - 1; ++i)
        m_polyline.setBulgeAt(static_cast<unsigned int>(i), bulges[i]);

    vdnt::readText(filer, m_uniqueName);
    vdnt::readText(filer, m_description);
    vdnt::readText(filer, m_typeNet);
    m_direction = readFlag(filer);
    m_pipeDiamDefault = readReal(filer);
    m_pipeLineWidth = readReal(filer);
    m_nameTextHeight = readReal(filer);
    AcGeDwgIO::inFields(filer, m_inscriptions);
    AcGeDwgIO::inFields(filer, m_breakStarts);
    AcGeDwgIO::inFields(filer, m_breakEnds);
    if (m_breakStarts.length() != m_breakEnds.length())
        return Acad::eInvalidInput;
    m_minBias = readReal(filer);
    m_endConnected = readFlag(filer);
    m_startConnected = readFlag(filer);
    if (m_endConnected != 0)
    {
        vdnt::readText(filer, m_endConnectionNet);
        filer->readInt32(&m_endConnectionVertexId);
    }
    if (m_startConnected != 0)
    {
        vdnt::readText(filer, m_startConnectionNet);
        filer->readInt32(&m_startConnectionVertexId);
    }
    m_shaftDiamDefault = readReal(filer);
    m_drawChamberSizeDefaultA = readReal(filer);
    m_drawChamberSizeDefaultB = readReal(filer);
    m_drawShaftDiamDefault = readReal(filer);
    m_chamberSizeDefaultA = readReal(filer);
    m_chamberSizeDefaultB = readReal(filer);
    m_shaftLineWidth = readReal(filer);
    m_numberShaftVisible = readFlag(filer);
    m_approximateByArc = readReal(filer);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // The nested records: a newer one (301) or a damaged one stops the line's read.
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
        if ((es = m_segments.GetAt(i)->dwgInFields(filer)) != Acad::eOk)
            return es;
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
        if ((es = m_vertices.GetAt(i)->dwgInFields(filer)) != Acad::eOk)
            return es;
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;

    if (version >= 6)
        m_closed = readFlag(filer);
    if (version >= 8)
        m_viewNodeScheme = readFlag(filer);
    if (version >= 9)
        vdnt::readText(filer, m_textStyle);
    if (version >= 12)
        m_vertexNumberTextHeight = readReal(filer);
    if (version >= 13)
    {
        m_startStation = readReal(filer);
        // An interval the setter refuses (not positive) leaves the one the line had.
        const double interval = readReal(filer);
        if (interval > 0.0)
            m_stationInterval = interval;
        m_stationDrawingStatus = readFlag(filer);
        Adesk::Int16 order = 0;
        filer->readInt16(&order);
        m_stationOrder = order;
        filer->readInt16(&m_typeCase);
    }
    if (version >= 14)
        m_isPipe = readFlag(filer);
    if (version >= 15)
    {
        m_drawChannelWidth = readReal(filer);
        m_drawCaseWidth = readReal(filer);
        m_useNetWidthInChannel = readFlag(filer);
        m_useNetWidthInCase = readFlag(filer);
        m_drawMultiPipe = readFlag(filer);
    }
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    if (version >= 16)
    {
        AcGeDoubleArray firsts;
        AcGeDoubleArray seconds;
        for (int list : {1, 0})
        {
            firsts.setLogicalLength(0);
            seconds.setLogicalLength(0);
            if ((es = readPairs(filer, firsts, seconds)) != Acad::eOk)
                return es;
            prfList(list).setLogicalLength(0);
            for (int i = 0; i < firsts.length(); ++i)
                addPrfPoint(firsts[i], seconds[i], list);
        }
        firsts.setLogicalLength(0);
        seconds.setLogicalLength(0);
        if ((es = readPairs(filer, firsts, seconds)) != Acad::eOk)
            return es;
        m_viewPrfPoints.setLogicalLength(0);
        for (int i = 0; i < firsts.length(); ++i)
            m_viewPrfPoints.append(PointPair(firsts[i], seconds[i]));
        m_viewSrfSection = readFlag(filer);
    }
    if (version >= 17)
    {
        Adesk::Int32 count = 0;
        if ((es = filer->readInt32(&count)) != Acad::eOk)
            return es;
        if (count < 0)
            return Acad::eInvalidInput;
        m_prefixMap.RemoveAll();
        for (Adesk::Int32 key = 0; key < count; ++key)
        {
            CString prefix;
            if ((es = vdnt::readText(filer, prefix)) != Acad::eOk)
                return es;
            m_prefixMap.SetAt(static_cast<int>(key), prefix);
        }
    }
    if (version >= 18)
    {
        m_drawFireAction = readFlag(filer);
        if ((es = m_fireActionColor.dwgIn(filer)) != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}
