// The corridor settings' name and tooltip formatting: the templates' tokens are filled from
// module-wide value slots through one value callback.

#include "VdDbSettingsCorridor.h"

#include "VdCrObjectManager.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorElement.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "vdcrFunctions.h"

#include "VdDbStyleObject.h"
#include "VdStFeatureData.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "mfc/COleVariant.h"
#include "db/resbuf.h"

#include <utility>

namespace
{
// These texts are the token names themselves: the prototypes are registered under them and the
// value callback compares the requested name with the same constants, so the two sides agree as
// long as both use them. The type name and library item name appear in the name template and in
// the tooltips; the direction and the counter belong to the name template alone.
const wchar_t* const kTypeName = L"Название типа";
const wchar_t* const kLibraryItemName = L"Название элемента в библиотеке";
const wchar_t* const kDirection = L"Направление";
const wchar_t* const kNextCounter = L"Следующий счетчик";
const wchar_t* const kSubassemblyName = L"Имя элемента конструкции";
const wchar_t* const kDescription = L"Описание";
const wchar_t* const kObjectType = L"Тип объекта элемента конструкции";
const wchar_t* const kObjectCodes = L"Коды объекта";
const wchar_t* const kLayer = L"Слой";
const wchar_t* const kStyleSet = L"Набор стилей кодов";

// A name proposed for a subassembly stops after this many tries of the counter.
constexpr int kMaxCounter = 100;

// The values the templates' tokens take, shared by every formatting call (main thread only).
struct FormatSlots
{
    CString typeName;
    CString libraryItemName;
    CString direction;
    // Starts at 1 for each proposed name and is raised by formatSubassemblyName between
    // formattings; the callback hands it out as a LONG, while the other slots go out as text.
    long counter = 0;
    CString subassemblyName;
    CString description;
    CString objectType;
    CString codes;
    CString layer;
    CString styleSet;
};

// The one instance is built on the first call and lives on, so a reference taken from here sees
// what the fill helpers write later. The static callback carries no settings object, which is why
// the values reach it this way.
FormatSlots& slots()
{
    static FormatSlots values;
    return values;
}

// The tooltip prototypes, all strings, in the editor's order.
void appendTooltipValues(VdStFeatureData& data)
{
    for (const wchar_t* name : {kTypeName, kLibraryItemName, kSubassemblyName, kDescription, kObjectType,
                                kObjectCodes, kLayer, kStyleSet})
        data.valueAppend(vdstDefaultValue(VdSt::kValueString, name, nullptr), 1);
}

// The layer and code style set slots from the assembly; what does not open stays empty.
void fillAssemblySlots(const AcDbObjectId& assemblyId)
{
    // Both slots are cleared first because they still hold the assembly of the previous call, and
    // the early return below would otherwise show that assembly's layer and style set.
    slots().layer.Empty();
    slots().styleSet.Empty();
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    if (ACHAR* layer = assembly->layer())
    {
        // The text is copied into the slot before the returned buffer is released; the slot must
        // not keep the pointer.
        slots().layer = layer;
        acutDelString(layer);
    }
    // The style set opens separately from the assembly, so a failure here leaves only its own slot
    // empty and keeps the layer already stored.
    AcDbObjectPointer<VdDbStyleObject> styleSet(assembly->corridorStyleSet(), AcDb::kForRead);
    if (styleSet.openStatus() == Acad::eOk)
        slots().styleSet = styleSet->name();
}

// The name, library item and kind name slots from the subassembly.
void fillSubassemblySlots(const VdDbSubassembly* subassembly)
{
    // The description is left to the caller: a subassembly tooltip shows the subassembly's own,
    // while a design section tooltip keeps the section's even for an element of a subassembly.
    slots().subassemblyName = subassembly->name();
    slots().libraryItemName = subassembly->libraryItemName();
    const VdCrSubassembly* kind = subassembly->subassemblyBaseClass();
    slots().typeName = kind != nullptr ? kind->name() : CString();
}

// The object type of an element kind: "Точка" for points (0), "Звено" for links (1), empty
// for any other kind.
CString objectTypeOf(int elementType)
{
    // The empty answer also serves as a signal: both tooltip functions give up with an empty
    // tooltip when they get it, so a new element kind needs a text here as well as a branch in the
    // lookup helpers.
    switch (elementType)
    {
    case 0:
        return L"Точка";
    case 1:
        return L"Звено";
    default:
        return CString();
    }
}

// The element's codes joined by ", ", or "<Без кода>" when there is no element or no code.
CString codesText(const VdRsCorridorElement* element)
{
    CString text;
    if (element != nullptr)
        for (int i = 0; i < element->codesCount(); ++i)
        {
            // The separator goes before each code but the first, so codes A and B give "A, B" and
            // a single code stands alone.
            if (i > 0)
                text += L", ";
            text += element->codeAt(i);
        }
    // The test is on the finished text, so an element whose single code is an empty string also
    // gets the placeholder.
    return text.IsEmpty() ? CString(L"<Без кода>") : text;
}

// The element of the kind at the index of the applied subassembly's lists; null outside them.
const VdRsCorridorElement* elementAtIndex(const VdRsAppliedSubassembly* applied, int elementType, int index)
{
    if (applied == nullptr || index < 0)
        return nullptr;
    // Indices count from 0: with three points, 0 to 2 are accepted and 3 gives null. Negative ones
    // were turned away above.
    if (elementType == 0)
        return index < applied->points().length() ? applied->points()[index] : nullptr;
    if (elementType == 1)
        return index < applied->links().length() ? applied->links()[index] : nullptr;
    return nullptr;
}

// The element of the kind with that number in the applied subassembly; null when absent.
const VdRsCorridorElement* elementByNumber(const VdRsAppliedSubassembly* applied, int elementType, int number)
{
    // Takes the element's number, not its position in the list; the two lookups are not
    // interchangeable, since subassembly markers carry an index and design section markers a
    // number.
    if (applied == nullptr)
        return nullptr;
    if (elementType == 0)
        return applied->pointByNumber(number);
    if (elementType == 1)
        return applied->linkByNumber(number);
    return nullptr;
}
} // namespace

void VdDbSettingsCorridor::connectToViewNameData(VdStFeatureData& data) const
{
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSettingsCorridor::layout_FeatureGetValue);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kTypeName, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kLibraryItemName, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, kDirection, nullptr), 1);
    // The counter is the only integer prototype, matching the LONG the callback returns for it.
    data.valueAppend(vdstDefaultValue(VdSt::kValueInteger, kNextCounter, nullptr), 1);
}

void VdDbSettingsCorridor::connectToSubassemblyTooltipData(VdStFeatureData& data) const
{
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSettingsCorridor::layout_FeatureGetValue);
    appendTooltipValues(data);
}

void VdDbSettingsCorridor::connectToRedSectionTooltipData(VdStFeatureData& data) const
{
    connectToSubassemblyTooltipData(data);
}

int VdDbSettingsCorridor::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const FormatSlots& values = slots();
    if (name == kNextCounter)
    {
        value = COleVariant(static_cast<LONG>(values.counter));
        return 1;
    }
    // The table holds the addresses of the slots, so nothing is copied until a token matches and
    // the text goes into the variant.
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {kTypeName, &values.typeName},       {kLibraryItemName, &values.libraryItemName},
        {kDirection, &values.direction},     {kSubassemblyName, &values.subassemblyName},
        {kDescription, &values.description}, {kObjectType, &values.objectType},
        {kObjectCodes, &values.codes},       {kLayer, &values.layer},
        {kStyleSet, &values.styleSet}};
    for (const auto& [token, text] : texts)
        if (name == token)
        {
            value = COleVariant(*text);
            break;
        }
    return 1;
}

CString VdDbSettingsCorridor::formatSubassemblyName(const CString& libraryItemName, const CString& typeName,
                                                    const CString& direction, const AcDbObjectId& assemblyId) const
{
    VdStFeatureData data;
    connectToViewNameData(data);
    const CString content = subassemblyNameContent();
    FormatSlots& values = slots();
    values.libraryItemName = libraryItemName;
    values.typeName = typeName;
    values.direction = direction.IsEmpty() ? CString(L"Серединный") : direction;
    values.counter = 1;
    // The slots must be filled before this call, as formatting reads them through the callback.
    // The result is kept to recognise a template that ignores the counter.
    const CString first = vdstContentToDisplay(content, &data);
    CString name = first;
    const VdCrObjectManager* manager = vdcrObjectManager();
    for (;;)
    {
        // The manager is asked with a copy, so the returned name stays exactly as formatted.
        CString asked = name;
        if (manager == nullptr || manager->isSubassemblyExist(assemblyId, asked, 0) == 0)
            break;
        if (values.counter >= kMaxCounter)
            break;
        // If the names for 1 and 2 are taken, the counter goes to 2, then 3, and the name with 3
        // is returned. At 100 the check above ends the loop before another raise. Without a
        // manager the first name is returned unchecked.
        ++values.counter;
        name = vdstContentToDisplay(content, &data);
        if (name == first)
            break;
    }
    return name;
}

CString VdDbSettingsCorridor::formatSubassemblyTooltip(VdDbSubassembly* subassembly, int marker) const
{
    if (subassembly == nullptr)
        return CString();
    VdStFeatureData data;
    connectToSubassemblyTooltipData(data);
    FormatSlots& values = slots();
    fillSubassemblySlots(subassembly);
    values.description = subassembly->description();
    fillAssemblySlots(subassembly->idAssembly());

    // The marker is resolved after the slots are filled, so an empty answer still leaves them
    // overwritten.
    VdDbSubassembly::GsMarkerData found;
    if (subassembly->getMarkerData(marker, found) == 0)
        return CString();
    values.objectType = objectTypeOf(found.elementType);
    if (values.objectType.IsEmpty())
        return CString();
    // An element that is not found does not suppress the tooltip: the null goes through codesText
    // and shows as the placeholder.
    values.codes =
        codesText(elementAtIndex(subassembly->appliedSubassembly(), found.elementType, found.elementIndex));
    return vdstContentToDisplay(subassemblyTooltipContent(), &data);
}

CString VdDbSettingsCorridor::formatRedSectionTooltip(VdDbRedSection* section, int marker) const
{
    if (section == nullptr)
        return CString();
    VdStFeatureData data;
    connectToRedSectionTooltipData(data);
    FormatSlots& values = slots();
    // The names and codes are emptied up front, so that a return further down leaves none from an
    // earlier tooltip in the shared slots.
    values.subassemblyName.Empty();
    values.libraryItemName.Empty();
    values.typeName.Empty();
    values.description = section->description();
    values.codes.Empty();
    fillAssemblySlots(section->assemblyId());

    VdDbRedSection::GsMarkerData found;
    if (section->getMarkerData(marker, found) == 0)
        return CString();
    values.objectType = objectTypeOf(found.elementType);
    if (values.objectType.IsEmpty())
        return CString();
    // A null id marks an element that belongs to no subassembly; its codes come from the applied
    // assembly's record filed under the null id, and the three name slots get a placeholder.
    if (found.subassemblyId.isNull())
    {
        // An element of the frozen section itself, kept in the assembly-level record.
        values.subassemblyName = values.libraryItemName = values.typeName = L"<Нет>";
        values.codes = codesText(elementByNumber(section->appliedAssembly().appliedSubassembly(AcDbObjectId::kNull),
                                                 found.elementType, found.elementNumber));
    }
    else
    {
        // The element read while its subassembly is open.
        AcDbObjectPointer<VdDbSubassembly> subassembly(found.subassemblyId, AcDb::kForRead);
        if (subassembly.openStatus() != Acad::eOk)
            return CString();
        fillSubassemblySlots(subassembly.object());
        // The codes are copied into the slot as text, so they outlast the subassembly, which
        // closes at the end of this block, before the template is formatted.
        values.codes = codesText(
            elementByNumber(subassembly->appliedSubassembly(), found.elementType, found.elementNumber));
    }
    return vdstContentToDisplay(redSectionTooltipContent(), &data);
}
