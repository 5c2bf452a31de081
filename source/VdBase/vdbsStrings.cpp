// The base module's string table: every text the base module and its controls show, by id.
// The controls load them with vdbsLoadString and vdbsFormatString.

#include "vdbsStrings.h"

#include "vdbsDialogTemplates.h"
#include "vdbsLayerResources.h"
#include "vdbsPickerResources.h"
#include "vdbsTreeResources.h"

#include "ui/VdUiResources.h"
#include "win/WinResources.h"

#include <cstdint>
#include <vector>

namespace
{
const vdhost::StringResource kBaseStrings[] = {
    // The colour button's names of the logical colours and of an index colour.
    {1001, L"ПоСлою"},
    {1002, L"ПоБлоку"},
    {1003, L"ПоПрим"},
    {1004, L"Цвет %d"},
    // Refusals of the numeric edits: the field's name comes quoted; bounds as the edit writes them.
    {1005, L"Значение для %s должно быть в диапазоне\nот %s до %s."},
    {1006, L"Значение для %s имеет неправильный формат."},
    {1007, L"Значение для %s должно быть в диапазоне\nот %d до %d."},
    // The drawing scale dialog's warning before a changed scale is accepted.
    {1008, L"ВНИМАНИЕ! При изменении параметров уже вставленные в чертеж элементы\nоформления (блоки, тексты...) могут "
           L"отличаться от элементов с новыми параметрами. \n" L"                                                  Продолжить?"},
    // The create-layer dialog's refusals of a name: 1010, 1029 and 1030 together list the
    // characters a layer name cannot hold; 1009 and 1011 refuse a name the drawing has.
    {1009, L"Недопустимое имя слоя."},
    {1010, L"Недопустимые символы в имени слоя."},
    {1011, L"Имя слоя должно быть уникальным в данном сеансе редактирования."},
    {1029, L"Символы, не разрешенные для имени слоя:"},
    {1030, L"                  <>/\\\":;?*|,=`"},
    // The layers table before it replaces a layer of the target drawing by a copied one.
    {1031, L"Слой \"%s\" уже существует. Вы уверены, что его нужно заменить?"},
    // A drawing whose layer table cannot be opened for a new layer.
    {1032, L"Таблица слоев чертежа недоступна: слой не создан."},
    // A typed layer name that the layer combo box refuses.
    {1028, L"Неправильный символ в имени слоя.\nНельзя использовать символы: < > / \\ \" : ? * | = `"},
    // The MText editor's faults: its writer's and its reader's bookkeeping disagree with the text.
    {1033, L"Внутренняя ошибка при генерации контекста"},
    {1034, L"Внутренняя ошибка при анализе контекста"},
    {1035, L"Значение должно быть в диапазоне\nот %s до %s."},
    {1036, L"Значение имеет неправильный формат."},
    {1037, L"Значение должно быть в диапазоне\nот %d до %d."},
    // The varies text of the grid lists: a cell that stands for several different values.
    {1038, L"*Различные*"},
    // The pickers of line types, line weights and text styles.
    {1301, L"Тип линии"},
    {1302, L"Пояснение"},
    {1303, L"Загрузка типов линий"},
    {1304, L"Linetype (*.lin)|*.lin|All Files (*.*)|*.*||"},
    {1305, L"Имя"},
    {1306, L"Шрифт"},
    {1307, L"Текущий:\t%s"},
    {1308, L"Новый:\t\t%s"},
    {1309, L"Обычный"},
    {1310, L"%s мм"},
};

// The product icon, 32 x 32: a blue rounded square with a white "V" and a green road line
// under it, drawn here so that no binary picture needs to be shipped.
std::vector<uint32_t> vdbsProductIconPixels()
{
    constexpr int kSize = 32;
    std::vector<uint32_t> pixels(kSize * kSize, 0x00000000u);
    auto put = [&](int x, int y, uint32_t colour) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize)
            pixels[static_cast<size_t>(y * kSize + x)] = colour;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Corners cut on a radius of 5 pixels.
            const int cx = x < 5 ? 5 - x : (x > kSize - 6 ? x - (kSize - 6) : 0);
            const int cy = y < 5 ? 5 - y : (y > kSize - 6 ? y - (kSize - 6) : 0);
            if (cx * cx + cy * cy <= 25)
                put(x, y, 0xFF1F5FAFu);
        }
    // The V: two strokes 3 pixels wide from the top corners to the bottom middle.
    for (int y = 6; y <= 21; ++y)
    {
        const int offset = (y - 6) * 9 / 15;
        for (int w = 0; w < 3; ++w)
        {
            put(7 + offset + w, y, 0xFFFFFFFFu);
            put(24 - offset - w, y, 0xFFFFFFFFu);
        }
    }
    for (int x = 6; x <= 25; ++x)
        for (int y = 24; y <= 25; ++y)
            put(x, y, 0xFF3FBF5Fu);
    return pixels;
}
} // namespace

void vdbsRegisterResources(HINSTANCE instance)
{
    vdhost::registerStringTable(instance, kBaseStrings);
    const std::vector<uint32_t> icon = vdbsProductIconPixels();
    vdhost::registerImagePixels(instance, vdhost::UiResourceKind::Icon, 3000, 32, 32, icon.data());
    vdbsRegisterPickerResources(instance);
    vdbsRegisterTreeResources(instance);
    vdbsRegisterLayerResources(instance);
    vdbsRegisterDialogTemplates(instance);
}

void vdbsUnregisterResources(HINSTANCE instance)
{
    vdhost::unregisterStringTable(instance);
    vdhost::unregisterUiResources(instance);
}
