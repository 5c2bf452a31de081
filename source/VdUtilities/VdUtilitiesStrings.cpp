// The utilities module's string table: every text the module's functions show or print, by id.
// One table for the module: add new texts here, in id order.

#include "VdUtilitiesStrings.h"

#include "win/WinResources.h"

namespace
{
const vdhost::StringResource kUtilitiesStrings[] = {
    // Prompts of the polyline input.
    {111, L"\nВведите первую точку: "},
    {113, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/Откат]: "},
    // Selection by entity or by layer.
    {133, L"\nВыберите объекты [пРимитив/поСлою] <поСлою>: "},
    {134, L"\nУкажите примитив со слоя [Диалог]: "},
    {135, L"\nОбъекты не выбраны."},
    {136, L"\nВыбраный слой: \"%s\""},
    {137, L"\nВыбраный слой уже добавлен."},
    {138, L"Список слоев"},
    {139, L"\nВыберите объекты [пРимитив/поСлою] <пРимитив>: "},
    {140, L"\nВыбрано со слоя - %d, всего выбрано - %d."},
    // The warning of a layer name with characters that names cannot hold.
    {141, L"Неправильный символ в имени слоя.\n\nСледующие символы являются недопустимыми:\n <>/\\\":?*|=`"},
};
} // namespace

void vdutRegisterStrings(HINSTANCE instance)
{
    vdhost::registerStringTable(instance, kUtilitiesStrings);
}

void vdutUnregisterStrings(HINSTANCE instance)
{
    vdhost::unregisterStringTable(instance);
}
