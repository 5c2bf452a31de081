// The utility line: registration, construction, plain accessors, the listing and reset.

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "ed/acedOutput.h"
#include "mfc/DecimalRound.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <string>

// Holds the simple state of a utility line: flags, texts, sizes and defaults behind setters, the
// freeing of the objects the line owns, the return to defaults, and the text listing. Nearly all
// setters ask for write access and then store one value; two silently drop values out of range,
// and the prefix map and the section polyline are copied entry by entry. The destructor and
// reset() share deleteStructures(), which frees the vertex objects and segment records. subList()
// changes nothing: it builds a temporary 3-D polyline for the length, then walks vertices,
// segments and wells by index.
VD_ACRX_DEFINE_DESC(VdDbNet)
// The proxy description: the module, the class, the maker and its web address, each field
// after six tabs and a blank, the captions padded with blanks as they were always written.
VD_ACRX_DEFINE_RXINIT(
    VdDbNet, VdDbCurve, 29, 6, 3071, []() -> AcRxObject* { return new VdDbNet(); }, ACRX_T("VDDBNET"),
    L"\"VdNetObjects\t\t\t\t\t\t |Product Desc:     Object of VdDbNet"
    L"\t\t\t\t\t\t |Company:          Vardino"
    L"\t\t\t\t\t\t |WEB Address:      www.vardino.ru\"")

int VdDbNet::m_nVertexIdCounter = -1;
int VdDbNet::m_bUseRotate = 0;
double VdDbNet::m_dUCSRotationAngle = 0.0;
AcGeVector3d VdDbNet::m_objUCSNormal = AcGeVector3d::kZAxis;

// Only the text style is set here; the other starting values come from the member initialisers in
// the header. reset() repeats many of those numbers, so a changed default has to be changed in
// both places.
VdDbNet::VdDbNet() : m_textStyle(L"Standard")
{
    // The bucket count is chosen while the map is still empty. It is no limit on entries, since
    // colliding keys share a bucket.
    m_prefixMap.InitHashTable(17);
}

// The line owns its vertex objects, its segment records and the grip records it has handed out, so
// pointers to any of them end with the line.
VdDbNet::~VdDbNet()
{
    deleteStructures();
    // The list stores untyped pointers; without the cast the destructor of GripAppData, and so
    // that of its dimData array, would not run.
    for (int i = 0; i < m_gripDataList.length(); ++i)
        delete static_cast<GripAppData*>(m_gripDataList[i]);
}

// Frees the objects first and then empties the lists, so no freed pointer stays reachable. The
// plan polyline keeps its vertices, so a caller that goes on using the line must empty it as well,
// as reset() does, or vertex object i no longer matches polyline vertex i.
void VdDbNet::deleteStructures()
{
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
        delete m_vertices.GetAt(i);
    m_vertices.RemoveAll();
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
        delete m_segments.GetAt(i);
    m_segments.RemoveAll();
}

Acad::ErrorStatus VdDbNet::subGetClassID(CLSID* pClsid) const
{
    // Checked first because CLSIDFromString writes through the pointer.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{87A3CC6B-162A-4839-ACD9-B5DADC3DD95C}", pClsid);
    return Acad::eOk;
}

// --- Plain accessors: setters check write access first ---

void VdDbNet::setUniqueName(CString name)
{
    // The check stands before the assignment, here and in the setters below, because it also
    // records the object's state for undo; after the assignment, the recorded state would already
    // hold the new value.
    assertWriteEnabled();
    m_uniqueName = name;
}

void VdDbNet::setTypeNet(CString name)
{
    assertWriteEnabled();
    m_typeNet = name;
}

void VdDbNet::setDescription(CString text)
{
    assertWriteEnabled();
    m_description = text;
}

void VdDbNet::setDirection(int direction)
{
    assertWriteEnabled();
    m_direction = direction;
}

void VdDbNet::setTextStyle(CString name)
{
    assertWriteEnabled();
    m_textStyle = name;
}

void VdDbNet::setIsPipe(int isPipe)
{
    assertWriteEnabled();
    m_isPipe = isPipe;
}

Adesk::Boolean VdDbNet::isClosed() const
{
    assertReadEnabled();
    // Any non-zero stored value counts as closed. The answer comes from the line's own flag, not
    // from the plan polyline.
    return m_closed != 0 ? Adesk::kTrue : Adesk::kFalse;
}

// Sets the flag alone; the plan polyline's own closed state is not touched.
void VdDbNet::setClosed(int closed)
{
    assertWriteEnabled();
    m_closed = closed;
}

void VdDbNet::setViewNodeScheme(int view)
{
    m_viewNodeScheme = view;
}

void VdDbNet::setNumberShaftVisible(int visible)
{
    assertWriteEnabled();
    m_numberShaftVisible = visible;
}

void VdDbNet::setViewSrfSection(int view)
{
    assertWriteEnabled();
    m_viewSrfSection = view;
}

void VdDbNet::setDrawMultiPipe(int draw)
{
    assertWriteEnabled();
    m_drawMultiPipe = draw;
}

void VdDbNet::setDrawFireAction(int draw)
{
    assertWriteEnabled();
    m_drawFireAction = draw;
}

void VdDbNet::setFireActionColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_fireActionColor = color;
}

void VdDbNet::setTypeCase(short type)
{
    assertWriteEnabled();
    m_typeCase = type;
}

// A negative value is dropped without notice, and so is NaN, because it fails the comparison:
// after 0.15, a call with -0.2 leaves 0.15. Zero is accepted.
void VdDbNet::setPipeDiamDefault(double diameter)
{
    assertWriteEnabled();
    if (diameter >= 0.0)
        m_pipeDiamDefault = diameter;
}

void VdDbNet::setPipeLineWidth(double width)
{
    assertWriteEnabled();
    m_pipeLineWidth = width;
}

void VdDbNet::setNameTextHeight(double height)
{
    assertWriteEnabled();
    m_nameTextHeight = height;
}

void VdDbNet::setVertexNumberTextHeight(double height)
{
    assertWriteEnabled();
    m_vertexNumberTextHeight = height;
}

void VdDbNet::setApproximateByArc(double step)
{
    assertWriteEnabled();
    m_approximateByArc = step;
}

void VdDbNet::setShaftDiamDefault(double diameter)
{
    assertWriteEnabled();
    m_shaftDiamDefault = diameter;
}

void VdDbNet::getChamberSizeDefault(double& a, double& b) const
{
    a = m_chamberSizeDefaultA;
    b = m_chamberSizeDefaultB;
}

void VdDbNet::setChamberSizeDefault(double a, double b)
{
    assertWriteEnabled();
    m_chamberSizeDefaultA = a;
    m_chamberSizeDefaultB = b;
}

void VdDbNet::setDrawShaftDiamDefault(double diameter)
{
    assertWriteEnabled();
    m_drawShaftDiamDefault = diameter;
}

void VdDbNet::getDrawChamberSizeDefault(double& a, double& b) const
{
    a = m_drawChamberSizeDefaultA;
    b = m_drawChamberSizeDefaultB;
}

void VdDbNet::setDrawChamberSizeDefault(double a, double b)
{
    assertWriteEnabled();
    m_drawChamberSizeDefaultA = a;
    m_drawChamberSizeDefaultB = b;
}

void VdDbNet::setShaftLineWidth(double width)
{
    assertWriteEnabled();
    m_shaftLineWidth = width;
}

void VdDbNet::setDrawChannelWidth(double width)
{
    assertWriteEnabled();
    m_drawChannelWidth = width;
}

void VdDbNet::setDrawCaseWidth(double width)
{
    assertWriteEnabled();
    m_drawCaseWidth = width;
}

void VdDbNet::setUseNetWidthInChannel(int use)
{
    assertWriteEnabled();
    m_useNetWidthInChannel = use;
}

void VdDbNet::setUseNetWidthInCase(int use)
{
    assertWriteEnabled();
    m_useNetWidthInCase = use;
}

void VdDbNet::setMinBias(double bias)
{
    assertWriteEnabled();
    m_minBias = bias;
}

void VdDbNet::setStartStation(double station)
{
    assertWriteEnabled();
    m_startStation = station;
}

void VdDbNet::setStationOrder(int order)
{
    assertWriteEnabled();
    m_stationOrder = order;
}

void VdDbNet::setStationDrawingStatus(int status)
{
    assertWriteEnabled();
    m_stationDrawingStatus = status;
}

// The test is a negated "greater than" because every ordered comparison with NaN is false; written
// as interval <= 0.0 it would let NaN through.
void VdDbNet::setStationInterval(double interval)
{
    assertWriteEnabled();
    // Stations are divided by the interval: zero, negative and NaN values are refused.
    if (!(interval > 0.0))
        return;
    m_stationInterval = interval;
}

// The line's map is emptied before the argument is read, so the argument must not be that same
// map.
int VdDbNet::setPrefixMap(const PrefixMap& map)
{
    assertWriteEnabled();
    m_prefixMap.RemoveAll();
    // An empty source gives a null position, so the loop is skipped and the line is left with no
    // formats.
    POSITION position = map.GetStartPosition();
    while (position != nullptr)
    {
        int key = 0;
        CString value;
        // Fills key and value and moves the position on; it becomes null after the last entry,
        // which ends the loop. The entries come in no particular order.
        map.GetNextAssoc(position, key, value);
        m_prefixMap.SetAt(key, value);
    }
    return 1;
}

int VdDbNet::getPrefixMap(PrefixMap& map) const
{
    // Entries the caller already had are dropped, not merged with the line's.
    map.RemoveAll();
    POSITION position = m_prefixMap.GetStartPosition();
    while (position != nullptr)
    {
        int key = 0;
        CString value;
        m_prefixMap.GetNextAssoc(position, key, value);
        map.SetAt(key, value);
    }
    return 1;
}

// Copies points, bulges and the closed state only; widths, elevation and entity properties do not
// carry over. The argument must not be the reference getPrfSection() returns for this same line,
// because the old vertices are dropped before the source is read.
void VdDbNet::setPrfSection(const AcDbPolyline& section)
{
    assertWriteEnabled();
    m_prfSection.reset(Adesk::kFalse, section.numVerts());
    for (unsigned int i = 0; i < section.numVerts(); ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0;
        section.getPointAt(i, point);
        section.getBulgeAt(i, bulge);
        m_prfSection.addVertexAt(i, point, bulge);
    }
    // A closed polyline's closing segment takes the bulge of the last vertex, which is why the
    // loop copies a bulge for every vertex, the last included.
    m_prfSection.setClosed(section.isClosed());
}

// --- Reset ---

void VdDbNet::reset()
{
    // The structures and the plan polyline are emptied together, which keeps the rule of one
    // vertex object per polyline vertex: both counts become 0.
    deleteStructures();
    m_polyline.reset(Adesk::kFalse, 0);
    m_startConnected = 0;
    m_endConnected = 0;
    m_inscriptions.setLogicalLength(0);
    // From here on the numbers repeat the member initialisers in the header and must stay equal to
    // them.
    m_pipeDiamDefault = 0.15;
    m_pipeLineWidth = 0.5;
    m_direction = 1;
    m_nameTextHeight = 1.8;
    m_vertexNumberTextHeight = 1.8;
    m_shaftDiamDefault = 1.0;
    m_chamberSizeDefaultA = 2.0;
    m_chamberSizeDefaultB = 2.0;
    m_drawChamberSizeDefaultA = 2.0;
    m_drawChamberSizeDefaultB = 1.0;
    m_drawShaftDiamDefault = 1.0;
    m_shaftLineWidth = 0.3;
    m_partDrawing = 0;
    m_approximateByArc = 5.0;
    m_snapReady = 1;
    // versionOf() passes this number to nested records, so a line last read from version 7 answers
    // 19 again once it is emptied.
    m_version = kCurrentVersion;
}

// --- Listing ---

namespace vdDbNet
{
// A number as the listing shows it: two decimals rounded on its shortest decimal digits.
CString listed(double value)
{
    // Returned by value: in the listing the temporary lives until the end of the whole acutPrintf
    // call, so the pointer taken from it stays valid while the text is printed.
    return CString(vdhost::roundedDecimalText(value, 2).c_str());
}
} // namespace vdDbNet

void VdDbNet::subList() const
{
    assertReadEnabled();
    VdDbCurve::subList();
    using vdDbNet::listed;
    acutPrintf(L"\n\t\t\t\t\t\t\t\t\t\tИнженерная сеть");
    // The explicit cast is needed because acutPrintf takes variable arguments, where no conversion
    // from CString to a character pointer takes place.
    acutPrintf(L"\n Имя сети:\t\t\t\t\t\t%s", static_cast<const wchar_t*>(m_typeNet));
    acutPrintf(L"\n Код сети:\t\t\t\t\t\t%s", static_cast<const wchar_t*>(m_uniqueName));
    acutPrintf(L"\n Направление сети:\t\t\t\t%s", m_direction != 0 ? L"Вперед" : L"Назад");
    acutPrintf(L"\n Описание сети:\t\t\t\t\t%s", static_cast<const wchar_t*>(m_description));
    acutPrintf(L"\n Толщина сети линий сети:\t\t\t%s", static_cast<const wchar_t*>(listed(m_pipeLineWidth)));
    acutPrintf(L"\n Толщина колодцев:\t\t\t\t%s", static_cast<const wchar_t*>(listed(m_shaftLineWidth)));
    // Stays 0 when the 3-D polyline has no vertices or gives no end parameter, so the length row
    // is printed in every case.
    double length = 0.0;
    VdDb3dPolyline line(1.0, 0.0);
    // The two maps are passed as null because the listing needs only the total length, not a
    // conversion between parameters.
    get3dPolyline(line, nullptr, nullptr);
    if (line.numVerts() > 0)
    {
        double end = 0.0;
        if (line.getEndParam(end) == Acad::eOk)
            line.getDistAtParam(end, length);
    }
    acutPrintf(L"\n Длина сети:\t\t\t\t\t\t%s", static_cast<const wchar_t*>(listed(length)));
    acutPrintf(L"\n Диаметр трубы по умолчанию:\t\t%s",
               static_cast<const wchar_t*>(listed(m_pipeDiamDefault)));
    acutPrintf(L"\n Диаметр колодца по умолчанию:\t%s",
               static_cast<const wchar_t*>(listed(m_shaftDiamDefault)));
    acutPrintf(L"\n Размер камеры колодца по умолчанию:\tA = %s, B = %s",
               static_cast<const wchar_t*>(listed(m_chamberSizeDefaultA)),
               static_cast<const wchar_t*>(listed(m_chamberSizeDefaultB)));
    acutPrintf(L"\n\n Информация о вершинах сети:");
    bool anyWell = false;
    for (int i = 0; i < numVerts(); ++i)
    {
        AcGePoint2d point;
        m_polyline.getPointAt(static_cast<unsigned int>(i), point);
        acutPrintf(L"\n\t\tВершина %d:", i);
        acutPrintf(L"\n координаты вершины:  X = %s, Y = %s", static_cast<const wchar_t*>(listed(point.x)),
                   static_cast<const wchar_t*>(listed(point.y)));
        // The coordinates come from the polyline and the kind from the vertex object, so a missing
        // object still gets its coordinates listed.
        const VdDbVertex* object = vertex(i);
        if (object != nullptr && object->isKindOf(VdDbVertex::kShaft))
        {
            acutPrintf(L" в вершине расположен колодец");
            anyWell = true;
        }
    }
    acutPrintf(L"\n\n Информация об участках сети:");
    // A line has one segment fewer than vertices: 3 vertices list segments 0 and 1, while 0 or 1
    // vertex lists none.
    for (int i = 0; i + 1 < numVerts(); ++i)
    {
        const VdDbSegmentInfo* segment = segmentInfo(i);
        if (segment == nullptr)
            continue;
        acutPrintf(L"\n\t\tУчасток %d", i);
        acutPrintf(L"\n начальная отметка: %s, конечная отметка: %s",
                   static_cast<const wchar_t*>(listed(segment->zInStartOfSegment())),
                   static_cast<const wchar_t*>(listed(segment->zInEndOfSegment())));
        // Asked of the line, which works it out from the segment's elevations, so it agrees with
        // the two elevations printed just above.
        acutPrintf(L"\n уклон: %s", static_cast<const wchar_t*>(listed(segmentBias(i))));
        acutPrintf(L"\n диаметр трубы %s", static_cast<const wchar_t*>(listed(segment->pipeDiam())));
    }
    if (anyWell)
    {
        acutPrintf(L"\n\n Информация о колодцах сети:");
        // Wells are numbered on their own from 0 in vertex order: wells at vertices 2 and 5 are
        // listed as 0 and 1.
        int k = 0;
        for (int i = 0; i < numVerts(); ++i)
        {
            const VdDbVertex* object = vertex(i);
            if (object == nullptr || !object->isKindOf(VdDbVertex::kShaft))
                continue;
            acutPrintf(L"\n\t\tКолодец %d", k++);
            // The downcast to VdDbShaft rests on the isKindOf test above, which has already
            // skipped null objects and vertices that are not wells.
            acutPrintf(
                L"\n диаметр колодца %s",
                static_cast<const wchar_t*>(listed(static_cast<const VdDbShaft*>(object)->shaftDiameter())));
        }
    }
    acutPrintf(L"\n");
}
