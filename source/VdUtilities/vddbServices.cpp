// Small services on the working database.

#include "vddbServices.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbDimStyleTableRecord.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/resbuf.h"
#include "ed/EdInput.h"
#include "ed/acedRedraw.h"

namespace
{
// Appends the names of the table's records that are not dependent on an external
// reference; empty names only when `withEmpty`.
template <class Table> void vddbAppendRecordNames(CStringArray& names, bool withEmpty)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return;
    Table* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbSymbolTableIterator* iterator = nullptr;
    // The two flags start the walk at the first record and pass over erased ones. The iterator
    // opens records by itself, so the table is closed at once, before the status is checked, and
    // no return path leaves it open.
    const Acad::ErrorStatus es = table->newIterator(iterator, true, true);
    table->close();
    if (es != Acad::eOk || iterator == nullptr)
        return;
    for (; !iterator->done(); iterator->step())
    {
        AcDbSymbolTableRecord* record = nullptr;
        if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk)
            continue;
        const ACHAR* name = nullptr;
        // The name pointer refers to the record's own string, so the name is copied into the array
        // while the record is still open. A record that fails one of these tests still reaches the
        // close below.
        if (!record->isDependent() && record->getName(name) == Acad::eOk && name != nullptr &&
            (withEmpty || *name != L'\0'))
            names.Add(name);
        record->close();
    }
    delete iterator;
}

// Opens the vertex at the index of the polyline's vertex sequence (eNullObjectId past the
// end).
Acad::ErrorStatus vddbOpen3dVertexAt(AcDb3dPolyline* polyline, int index, AcDb3dPolylineVertex*& vertex,
                                     AcDb::OpenMode mode)
{
    // Cleared first, so the early returns hand back null and not whatever the caller's pointer
    // held.
    vertex = nullptr;
    if (polyline == nullptr)
        return Acad::eNullObjectPointer;
    AcDbObjectIterator* iterator = polyline->vertexIterator();
    if (iterator == nullptr)
        return Acad::eNullObjectPointer;
    // Vertices are reached by stepping: index 2 takes two steps from the first vertex, and a
    // negative index takes none and stays on the first. Reading a whole polyline by index
    // therefore walks it again from the start for each vertex.
    for (int i = 0; i < index && !iterator->done(); ++i)
        iterator->step();
    // Past the last vertex the iterator is done and names no object: the open fails.
    const AcDbObjectId id = iterator->objectId();
    delete iterator;
    return acdbOpenObject(vertex, id, mode);
}
} // namespace

int vddbEraseEntity(const AcDbObjectId& id)
{
    AcDbObject* object = nullptr;
    // The open does not ask for erased objects, so one that is already erased fails here.
    if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk)
        return 0;
    const Acad::ErrorStatus es = object->erase(true);
    // The object is closed whether or not the erase succeeded; the kept status decides the answer.
    object->close();
    return es == Acad::eOk ? 1 : 0;
}

void vddbRedrawEntity(const AcDbObjectId& id, int mode)
{
    if (id.isNull())
        return;
    ads_name name = {0, 0};
    // The redraw call takes an ads_name, so the id is converted first; if that fails, nothing is
    // redrawn and the caller is not told.
    if (acdbGetAdsName(name, id) == Acad::eOk)
        acedRedraw(name, mode);
}

int vddbIsEntityLayerLocked(const AcDbObjectId& entityId)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk)
        return 0;
    const AcDbObjectId layerId = entity->layerId();
    // The entity is closed before the layer is opened, since only the layer id is needed from here
    // on.
    entity->close();
    return vddbIsLayerLocked(layerId);
}

int vddbIsLayerLocked(const AcDbObjectId& layerId)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk)
        return 0;
    // The flag is copied out because the record may not be read after it is closed.
    const bool locked = layer->isLocked();
    layer->close();
    return locked ? 1 : 0;
}

int vddbGetTableStyleIdFromString(const wchar_t* name, AcDbObjectId& id)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || name == nullptr)
        return 0;
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
        return 0;
    AcDbObject* entry = nullptr;
    // This getAt opens the entry itself, so a successful call must be paired with the close of the
    // entry below; the outer dictionary is no longer needed either way.
    const Acad::ErrorStatus es = named->getAt(L"ACAD_TABLESTYLE", entry, AcDb::kForRead);
    named->close();
    if (es != Acad::eOk)
        return 0;
    AcDbDictionary* styles = AcDbDictionary::cast(entry);
    AcDbObjectId found;
    // The cast gives null when the entry is not a dictionary. The lookup goes into a local id,
    // which keeps the caller's id untouched on failure, and the entry is closed on both outcomes.
    const bool ok = styles != nullptr && styles->getAt(name, found) == Acad::eOk;
    entry->close();
    if (!ok)
        return 0;
    id = found;
    return 1;
}

int vdutGetCommonEntityPropertiesDisplayName(LONG propertyId, BSTR& name)
{
    const wchar_t* text = nullptr;
    switch (propertyId)
    {
    case 1280:
    case 1302:
        text = L"Цвет";
        break;
    case 1281:
        text = L"Слой";
        break;
    case 1282:
        text = L"Тип линии";
        break;
    case 1283:
        text = L"Масштаб типа линий";
        break;
    case 1299:
        text = L"Стиль печати";
        break;
    case 1300:
        text = L"Вес линий";
        break;
    case 1301:
        text = L"Гиперссылка";
        break;
    case 1399:
        text = L"Материал";
        break;
    case 1400:
        text = L"Визуальный стиль";
        break;
    default:
        return 0;
    }
    // A string that the argument already holds is not freed here, so pass a BSTR that owns
    // nothing.
    name = SysAllocString(text);
    return 1;
}

void vdutGetLineTypeNames(CStringArray& names)
{
    // Line types are the one list that keeps records with empty names.
    vddbAppendRecordNames<AcDbLinetypeTable>(names, true);
}

void vdutGetTextStyleNames(CStringArray& names)
{
    vddbAppendRecordNames<AcDbTextStyleTable>(names, false);
}

void vdutGetDimStyleNames(CStringArray& names)
{
    vddbAppendRecordNames<AcDbDimStyleTable>(names, false);
}

AcGePoint3d vdutAcDb3dPolylineGetAt(AcDb3dPolyline* polyline, int index)
{
    AcDb3dPolylineVertex* vertex = nullptr;
    // The origin returned here looks the same as a vertex that really lies at the origin, so a
    // caller that must tell them apart has to check the index itself.
    if (vddbOpen3dVertexAt(polyline, index, vertex, AcDb::kForRead) != Acad::eOk)
        return AcGePoint3d(0.0, 0.0, 0.0);
    const AcGePoint3d position = vertex->position();
    vertex->close();
    return position;
}

AcGePoint3d vdutAcDb3dPolylineSetAt(AcDb3dPolyline* polyline, int index, const AcGePoint3d& position)
{
    AcDb3dPolylineVertex* vertex = nullptr;
    if (vddbOpen3dVertexAt(polyline, index, vertex, AcDb::kForWrite) != Acad::eOk)
        return AcGePoint3d(0.0, 0.0, 0.0);
    vertex->setPosition(position);
    // The position is read back from the vertex, before it is closed, so the caller gets what the
    // vertex now holds.
    const AcGePoint3d set = vertex->position();
    vertex->close();
    return set;
}

int vdutPromptYesNo(const CString& prompt, int& answer, int defaultYes)
{
    // The words before the underscore are what the user may type, those after it are what the call
    // returns, matched by place: the third, "Да", gives "Yes" and the sixth, "Нет", gives "No".
    // Both halves must keep the same count and order. The setting serves only the next input call,
    // so it stays just before the prompt; flag 0 lets Enter through as RTNONE.
    acedInitGet(0, L"Yes Y Да No N Нет _Yes Yes Yes No No No");
    CString text = prompt;
    text += defaultYes != 0 ? L" [Да/Нет] <Да>: " : L" [Да/Нет] <Нет>: ";
    ACHAR keyword[133] = {};
    const int rc = acedGetKword(text, keyword, sizeof(keyword) / sizeof(keyword[0]));
    CString result;
    if (rc == RTNONE)
        result = defaultYes != 0 ? L"Yes" : L"No";
    else if (rc == RTNORM)
        result = keyword;
    else
        return 0;
    // Only the returned form "Yes" has to be compared, whichever language was typed. Cancelled
    // input has already left above, before the answer is written.
    answer = result == L"Yes" ? 1 : 0;
    return 1;
}
