// The utilities module's string table: every text the module's functions show or print, by id.
// One table for the module: add new texts here, in id order.

#include "VdUtilitiesStrings.h"

#include "win/WinResources.h"

namespace
{
const vdhost::StringResource kUtilitiesStrings[] = {
    // Screen menu pages of the polyline input, by input mode.
    {101, L"VARDINO.PL_LINE1"},
    {102, L"VARDINO.PL_LINE2"},
    {103, L"VARDINO.PL_ARC1"},
    {104, L"VARDINO.PL_ARC2"},
    {105, L"VARDINO.PL_LINE0_OPT"},
    {106, L"VARDINO.PL_LINE1_OPT"},
    {107, L"VARDINO.PL_LINE2_OPT"},
    {108, L"VARDINO.PL_ARC1_OPT"},
    {109, L"VARDINO.PL_ARC2_OPT"},
    {110, L"VARDINO.PL_ARC_ANG"},
    // Prompts of the polyline input: the prompt of input mode m is text m + 111.
    {111, L"\nВведите первую точку: "},
    {112, L"\nВведите следующую точку или [длИна/Дуга]: "},
    {113, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/Откат]: "},
    {114, L"\nУкажите конечную точку или [Вт.точка/Линия/Направление/Радиус]: "},
    {115, L"\nУкажите конечную точку или [Вт.точка/Замкнуть/Линия/Направление/Откат/Радиус]: "},
    {116, L"\nВторая точка дуги: "},
    {117, L"\nУкажите конечную точку дуги: "},
    {118, L"\nНаправление касательной для начальной точки дуги: "},
    {119, L"\nУкажите длину сегмента линии: "},
    {120, L"\nЦентральный угол: "},
    {122, L"\nРадиус дуги: "},
    {124, L"\nУкажите направление хорды дуги <%s>: "},
    {127, L"\nУкажите конечную точку или [Угол]: "},
    {128, L"\nВведите первую точку или [оПции]: "},
    {129, L"\nВведите следующую точку или [длИна/Дуга/оПции]: "},
    {130, L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/оПции/Откат]: "},
    {131, L"\nУкажите конечную точку или [Вт.точка/Линия/Направление/оПции/Радиус]: "},
    {132, L"\nУкажите конечную точку или [Вт.точка/Замкнуть/Линия/Направление/оПции/Откат/Радиус]: "},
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
    // The elevation and slope calculator refusing a quantity it cannot determine.
    {150, L"Уклон нельзя вычислить: длина проекции равна нулю."},
    {151, L"Длину нельзя вычислить: уклон равен нулю."},
    // The texts of a boolean cell of the tree-list control.
    {1401, L"Да"},
    {1402, L"Нет"},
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
