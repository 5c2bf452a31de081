#pragma once
// The layer dialogs' tests: layers made and read in a drawing, and message boxes answered as
// a script says while their texts are recorded.

#include "VdBsPickerFixture.h"

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "win/WinHost.h"

#include <deque>
#include <string>
#include <vector>

namespace vdbslayertest
{
struct NewLayer
{
    const wchar_t* name;
    int colorIndex = 7;
    AcDb::LineWeight weight = AcDb::kLnWtByLwDefault;
    bool off = false;
    bool locked = false;
    bool plottable = true;
    bool frozen = false;
};

// Adds the layer to the drawing's table; its id (null when refused).
inline AcDbObjectId addLayer(AcDbDatabase* db, const NewLayer& layer)
{
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* record = new AcDbLayerTableRecord;
    record->setName(layer.name);
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(layer.colorIndex));
    record->setColor(color);
    record->setLineWeight(layer.weight);
    record->setIsOff(layer.off);
    record->setIsLocked(layer.locked);
    record->setIsPlottable(layer.plottable);
    record->setIsFrozen(layer.frozen);
    if (table->add(id, record) != Acad::eOk)
        delete record;
    else
        record->close();
    table->close();
    return id;
}

// The id of a layer that is not erased; null when the drawing has none of that name.
inline AcDbObjectId layerId(AcDbDatabase* db, const wchar_t* name)
{
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    if (table->getAt(name, id) != Acad::eOk)
        id = AcDbObjectId();
    table->close();
    return id;
}

// What a layer is, read back from the drawing.
struct LayerState
{
    bool found = false;
    std::wstring name;
    int colorIndex = -1;
    AcDb::LineWeight weight = AcDb::kLnWtByLwDefault;
    bool off = false;
    bool locked = false;
    bool plottable = false;
    bool frozen = false;
    AcDbObjectId linetype;
};

inline LayerState layerState(const AcDbObjectId& id)
{
    LayerState state;
    AcDbLayerTableRecord* record = nullptr;
    if (id.isNull() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
        return state;
    state.found = !record->isErased();
    const ACHAR* name = nullptr;
    record->getName(name);
    state.name = name ? name : L"";
    state.colorIndex = record->color().colorIndex();
    state.weight = record->lineWeight();
    state.off = record->isOff();
    state.locked = record->isLocked();
    state.plottable = record->isPlottable();
    state.frozen = record->isFrozen();
    state.linetype = record->linetypeObjectId();
    record->close();
    return state;
}

// Answers message boxes from a queue (the default button once it is empty) and records texts.
class ScriptedMessageBoxes
{
public:
    explicit ScriptedMessageBoxes(std::deque<int> answers = {}) : m_answers(std::move(answers))
    {
        m_previous = vdhost::setMessageBoxHandler([this](HWND, std::wstring_view text, std::wstring_view, UINT type) {
            texts.emplace_back(text);
            types.push_back(type);
            if (m_answers.empty())
                return vdhost::defaultButton(type);
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~ScriptedMessageBoxes() { vdhost::setMessageBoxHandler(m_previous); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    std::vector<std::wstring> texts;
    std::vector<UINT> types;

private:
    std::deque<int> m_answers;
    vdhost::MessageBoxHandler m_previous;
};
} // namespace vdbslayertest
