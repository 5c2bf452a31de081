// The utility line's first layout, versions 1 to 4, which nothing writes any more. After the
// version: the points (3-D), the vertex indices of the wells and their diameters, the label
// parameters, the type name, the default well diameter, the direction, the line width; from
// version 2 the default pipe diameter, the label height and the description; from version 3
// texts are strings, flags Booleans and single values doubles (versions 1 and 2 kept texts as
// arrays of character codes and single values as the first element of an array), with the
// well line width after the line width; version 4 adds a list that is read and dropped. Pipe
// diameters and materials, and the wells' ring types, lived in xrecords of the entity's
// extension dictionary ("s0", "s1", ... per segment; the decimal vertex index per well), each
// a chain of (name, value) string pairs; they become segment and well data and the dictionary
// is erased.

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbXrecord.h"
#include "db/AcGeDwgIO.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"

#include <cwchar>

namespace vdDbNetOldFormat
{
// The longest texts the first layout kept.
constexpr int kTypeNetLength = 11;
constexpr int kDescriptionLength = 132;

// The characters whose codes (low 16 bits) the array holds, at most `limit` of them.
CString textOfCodes(const AcGeIntArray& codes, int limit)
{
    CString text;
    for (int i = 0; i < codes.length() && i < limit; ++i)
        text += static_cast<wchar_t>(static_cast<unsigned int>(codes[i]) & 0xFFFFu);
    return text;
}

double firstOr(const AcGeDoubleArray& values, double fallback)
{
    return values.length() > 0 ? values[0] : fallback;
}

// The string pairs of an xrecord's chain (any string group), walked two entries at a time.
template <class Visit> void forEachPair(const resbuf* chain, Visit visit)
{
    for (const resbuf* name = chain; name != nullptr && name->rbnext != nullptr; name = name->rbnext->rbnext)
    {
        const resbuf* value = name->rbnext;
        if (vdResbufValueType(name->restype) != VdResbufValueType::kString ||
            vdResbufValueType(value->restype) != VdResbufValueType::kString ||
            name->resval.rstring == nullptr || value->resval.rstring == nullptr)
            continue;
        visit(CString(name->resval.rstring), CString(value->resval.rstring));
    }
}

// The chain of the xrecord under the key; null when the entry is missing or no xrecord.
resbuf* chainAt(AcDbDictionary& dictionary, const CString& key)
{
    AcDbObject* entry = nullptr;
    if (dictionary.getAt(key, entry, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    resbuf* chain = nullptr;
    if (const AcDbXrecord* record = AcDbXrecord::cast(entry))
        record->rbChain(&chain);
    entry->close();
    return chain;
}
} // namespace vdDbNetOldFormat

int VdDbNet::vdobStrToDouble(const CString* text, double& number)
{
    if (text == nullptr)
        return 0;
    const wchar_t* chars = static_cast<const wchar_t*>(*text);
    const int length = text->GetLength();
    int run = 0;
    while (run < length && chars[run] != L'\0' && std::wcschr(L"+-.0123456789", chars[run]) != nullptr)
        ++run;
    if (run == 0 || run < length)
        return 0;
    for (const wchar_t sign : {L'-', L'+', L'.'})
        if (run >= 2 && chars[0] == sign && chars[1] == sign)
            return 0;
    // The number read from the start of the run ("1-2" gives 1).
    number = std::wcstod(CString(chars, run), nullptr);
    return 1;
}

Acad::ErrorStatus VdDbNet::readFromOldNet(AcDbDwgFiler* filer)
{
    using namespace vdDbNetOldFormat;
    const int version = m_version;
    AcGePoint3dArray points;
    AcGeIntArray wellIndices;
    AcGeDoubleArray wellDiameters;
    AcGeDoubleArray labels;
    if (version >= 1 && version <= 4)
    {
        AcGeDwgIO::inFields(filer, points);
        AcGeDwgIO::inFields(filer, wellIndices);
        AcGeDwgIO::inFields(filer, wellDiameters);
        AcGeDwgIO::inFields(filer, labels);
    }
    // Versions 1 and 2 (and the empty record of any other version below 3).
    AcGeIntArray typeCodes;
    AcGeIntArray descriptionCodes;
    AcGeDoubleArray wellDiameterDefault;
    AcGePoint2d directionPoint(0.0, 0.0);
    AcGeDoubleArray lineWidth;
    AcGeDoubleArray pipeDiameterDefault;
    AcGeDoubleArray labelHeight;
    if (version == 1 || version == 2)
    {
        AcGeDwgIO::inFields(filer, typeCodes);
        AcGeDwgIO::inFields(filer, wellDiameterDefault);
        AcGeDwgIO::inFields(filer, directionPoint);
        AcGeDwgIO::inFields(filer, lineWidth);
        if (version == 2)
        {
            AcGeDwgIO::inFields(filer, pipeDiameterDefault);
            AcGeDwgIO::inFields(filer, labelHeight);
            AcGeDwgIO::inFields(filer, descriptionCodes);
        }
    }
    else if (version == 3 || version == 4)
    {
        vdnt::readText(filer, m_typeNet);
        filer->readDouble(&m_shaftDiamDefault);
        Adesk::Boolean direction = 0;
        filer->readBoolean(&direction);
        m_direction = direction;
        filer->readDouble(&m_pipeLineWidth);
        filer->readDouble(&m_shaftLineWidth);
        filer->readDouble(&m_pipeDiamDefault);
        filer->readDouble(&m_nameTextHeight);
        vdnt::readText(filer, m_description);
        if (version == 4)
        {
            AcGeIntArray dropped;
            AcGeDwgIO::inFields(filer, dropped);
        }
    }
    Acad::ErrorStatus es = filer->filerStatus();
    if (es != Acad::eOk)
        return es;
    if (version < 3)
    {
        m_typeNet = textOfCodes(typeCodes, kTypeNetLength);
        m_description = textOfCodes(descriptionCodes, kDescriptionLength);
        m_shaftDiamDefault = firstOr(wellDiameterDefault, 1.0);
        m_pipeLineWidth = firstOr(lineWidth, 0.5);
        m_pipeDiamDefault = firstOr(pipeDiameterDefault, 0.15);
        m_nameTextHeight = firstOr(labelHeight, 1.8);
        const double x = directionPoint.x;
        m_direction = x > -2147483648.0 && x < 2147483648.0 ? static_cast<int>(x) : 0;
        m_shaftLineWidth = 0.3;
    }

    // The line, its wells and its labels; the old record held no elevations.
    for (int i = 0; i < points.length(); ++i)
        if (addVertexAt(i, points[i], VdDbVertex::kVertex, newVertexId()) == nullptr)
            return Acad::eInvalidInput;
    for (int k = 0; k < wellIndices.length(); ++k)
    {
        const int j = wellIndices[k];
        VdDbVertex* old = vertex(j);
        if (old == nullptr || old->isKindOf(VdDbVertex::kShaft) != 0)
            continue;
        auto* well = static_cast<VdDbShaft*>(changeTypeVertex(j, VdDbVertex::kShaft));
        if (well == nullptr)
            continue;
        well->setDrawShaftDiameter(m_drawShaftDiamDefault);
        well->setDrawChamberSize(m_drawChamberSizeDefaultA, m_drawChamberSizeDefaultB);
        if (k < wellDiameters.length() && wellDiameters[k] >= 0.0)
            well->setShaftDiameter(wellDiameters[k]);
    }
    m_inscriptions = labels;

    // Pipe and well data from the extension dictionary, which then goes.
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
        m_segments.GetAt(i)->setPipeDiam(m_pipeDiamDefault);
    AcDbDictionary* dictionary = nullptr;
    if (extensionDictionary().isNull() ||
        acdbOpenObject(dictionary, extensionDictionary(), AcDb::kForWrite) != Acad::eOk)
        return filer->filerStatus();
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        CString key;
        key.Format(L"s%d", i);
        resbuf* chain = chainAt(*dictionary, key);
        if (chain == nullptr)
            break;
        VdDbSegmentInfo* segment = segmentInfo(i);
        forEachPair(chain,
                    [segment](const CString& name, const CString& value)
                    {
                        if (segment == nullptr)
                            return;
                        double diameter = 0.0;
                        if (name.CompareNoCase(L"диаметр трубы, мм") == 0 &&
                            vdobStrToDouble(&value, diameter) != 0)
                            segment->setPipeDiam(diameter / 1000.0); // millimetres in the record
                        else if (name.CompareNoCase(L"материал трубы") == 0)
                            segment->setMaterialPipe(value);
                    });
        acutRelRb(chain);
    }
    for (int k = 0; k < wellIndices.length(); ++k)
    {
        CString key;
        key.Format(L"%d", wellIndices[k]);
        resbuf* chain = chainAt(*dictionary, key);
        if (chain == nullptr)
            break;
        VdDbVertex* object = vertex(wellIndices[k]);
        auto* well = object != nullptr && object->isKindOf(VdDbVertex::kShaft) != 0
                         ? static_cast<VdDbShaft*>(object)
                         : nullptr;
        // Every pair but the well number names the ring type: the last one wins.
        forEachPair(chain,
                    [well](const CString& name, const CString& value)
                    {
                        if (well != nullptr && name.CompareNoCase(L"номер колодца") != 0)
                            well->setTypeRing(value);
                    });
        acutRelRb(chain);
    }
    dictionary->erase();
    dictionary->close();
    return filer->filerStatus();
}
