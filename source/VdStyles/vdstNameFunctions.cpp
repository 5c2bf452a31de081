/*
 * Checks, numbers, orders and reads the names of style objects and drawing records. Ordering rests
 * on vdstSmartCompare, which sorts names into classes and compares within a class by rank, leading
 * number or list of numbers. The sort functions share exchangeSort, which reports each swap so
 * that parallel arrays follow the names. The search for a free name opens the parent once and asks
 * it about one candidate after another. Failed opens are passed to vdstAbortOnStatus.
 */
#include "vdstNameFunctions.h"

#include "VdDbLabelStyle.h"
#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "VdDbStyleObject.h"
#include "VdDbTreeNode.h"
#include "VdStConstants.h"
#include "vdstStoreFunctions.h"

#include "vdutNumbers.h"

#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTableRecord.h"

#include <climits>
#include <iterator>
#include <utility>
#include <vector>

namespace vdstNameFunctions
{
// The highest number tried for a free name.
constexpr int kMaxNameNumber = 99999;
// The index is the rank in the natural order. A numeral above X is not listed, so "XI" is ordered
// as an ordinary name.
const wchar_t* const kRomanNumerals[] = {L"I", L"II", L"III", L"IV", L"V", L"VI", L"VII", L"VIII", L"IX", L"X"};

bool isDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

// The integer of a run of digits; a run beyond the int range counts as INT_MAX.
int runValue(const CString& digits)
{
    int value = 0;
    if (!vdutStrToInt(digits, value))
        return INT_MAX;
    return value;
}

int romanPosition(const CString& name)
{
    // An upper-case copy lets "iv" match. The whole name must be the numeral, so "IV b" does not
    // count.
    CString upper = name;
    upper.MakeUpper();
    for (int i = 0; i < static_cast<int>(std::size(kRomanNumerals)); ++i)
    {
        if (upper == kRomanNumerals[i])
            return i;
    }
    return -1;
}

// 0 Roman numeral, 1 begins with a digit, 2 any other name.
int nameClass(const CString& name)
{
    if (romanPosition(name) >= 0)
        return 0;
    // Reading the first character needs a name that is not empty; vdstSmartCompare returns before
    // this for empty names.
    return isDigit(name[0]) ? 1 : 2;
}

// 1 when `first` is the smaller text, -1 when `second` is, 0 when equal.
int textOrder(const CString& first, const CString& second)
{
    // The operands are swapped so that a positive result means that the first text is smaller, the
    // sign convention of vdstSmartCompare.
    const int compared = second.Compare(first);
    return compared > 0 ? 1 : compared < 0 ? -1 : 0;
}

// Collects the digit runs from left to right. Any other character only separates them: "A1.5-20"
// gives 1, 5 and 20.
std::vector<int> numbersOf(const CString& name)
{
    std::vector<int> numbers;
    for (int i = 0; i < name.GetLength();)
    {
        if (!isDigit(name[i]))
        {
            ++i;
            continue;
        }
        const int start = i;
        while (i < name.GetLength() && isDigit(name[i]))
            ++i;
        numbers.push_back(runValue(name.Mid(start, i - start)));
    }
    return numbers;
}

// The number and tail of a name that begins with a digit.
void leadingNumber(const CString& name, int& number, CString& tail)
{
    // A name accepted whole as a number gets a one-space tail, which orders it before an equal
    // number followed by a letter.
    if (vdutStrToInt(name, number))
    {
        tail = L" ";
        return;
    }
    int end = 0;
    while (end < name.GetLength() && isDigit(name[end]))
        ++end;
    number = runValue(name.Left(end));
    tail = name.Mid(end);
}

// Compares each position with all later ones and swaps when the later name belongs first, which
// takes n(n - 1)/2 comparisons, 4950 for 100 names. The callback gets the same two indexes right
// after each swap. A blank name compares as 0 with any other, so it keeps its place while the
// others move around it.
template <class Swap> void exchangeSort(AcArray<CString>& names, Swap swapAlso)
{
    const int count = names.length();
    for (int i = 0; i + 1 < count; ++i)
    {
        for (int k = i + 1; k < count; ++k)
        {
            if (vdstSmartCompare(names[i], names[k]) == -1)
            {
                std::swap(names[i], names[k]);
                swapAlso(i, k);
            }
        }
    }
}

template <class T> void swapIfGiven(AcArray<T>* items, int i, int k)
{
    // An array that is absent, or too short for either index, is left unchanged by this swap.
    if (items != nullptr && i < items->length() && k < items->length())
        std::swap((*items)[i], (*items)[k]);
}

template <class Record> CString recordName(AcDbObjectId id, const wchar_t* source)
{
    AcDbObjectPointer<Record> record(id, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk)
        vdstAbortOnStatus(source, __LINE__, record.openStatus());
    const ACHAR* name = nullptr;
    // The name arrives as a pointer, so it is copied into the returned CString before the smart
    // pointer closes the record.
    record->getName(name);
    return CString(name == nullptr ? L"" : name);
}

} // namespace vdstNameFunctions

extern "C" VD_STYLES_API int vdstIsNameExist(AcDbObjectId parent, const CString& name)
{
    AcDbObjectPointer<AcDbObject> object(parent, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        vdstAbortOnStatus(L"vdstNameFunctions", __LINE__, object.openStatus());
    if (const auto* node = VdDbTreeNode::cast(object.object()))
        return node->isKeyExist(name) ? 1 : 0;
    if (const auto* labelStyle = VdDbLabelStyle::cast(object.object()))
        return labelStyle->isNameExist(name) ? 1 : 0;
    return 0;
}

extern "C" VD_STYLES_API CString vdstGetNextName(AcDbObjectId parent, const CString& name)
{
    AcDbObjectPointer<AcDbObject> object(parent, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        vdstAbortOnStatus(L"vdstNameFunctions", __LINE__, object.openStatus());
    // Tree nodes compare their keys ignoring case, label styles their children's names exactly.
    const auto* node = VdDbTreeNode::cast(object.object());
    const auto* labelStyle = VdDbLabelStyle::cast(object.object());
    // A parent that is neither a tree node nor a label style has no names taken, so the name comes
    // back unchanged.
    auto taken = [node, labelStyle](const CString& candidate) {
        if (node != nullptr)
            return node->isKeyExist(candidate) != 0;
        return labelStyle != nullptr && labelStyle->isNameExist(candidate);
    };
    if (!taken(name))
        return name;
    CString candidate = name;
    for (int n = 1; n <= vdstNameFunctions::kMaxNameNumber; ++n)
    {
        // The number is added to the original name, not to the last candidate, so suffixes do not
        // pile up: with "Wall" and "Wall (1)" taken the answer is "Wall (2)". A suffix already in
        // the name stays, and a taken "Wall (1)" leads to "Wall (1) (1)".
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(name), n);
        if (!taken(candidate))
            break;
    }
    return candidate;
}

extern "C" VD_STYLES_API CString vdstTrimNameNumber(const CString& name)
{
    CString trimmed = name;
    trimmed.Trim();
    const int open = trimmed.Find(L" (");
    if (open < 0 || trimmed.IsEmpty() || trimmed[trimmed.GetLength() - 1] != L')')
        return trimmed;
    // Takes the text between the brackets: "Wall (12)" has length 9 and open = 4, so 2 characters
    // from index 6 give "12".
    const CString inside = trimmed.Mid(open + 2, trimmed.GetLength() - open - 3);
    int number = 0;
    if (inside == g_strNoValue || vdutStrToInt(inside, number))
        return trimmed.Left(open);
    return trimmed;
}

extern "C" VD_STYLES_API int vdstSmartCompare(CString first, CString second)
{
    using namespace vdstNameFunctions;
    first.Trim();
    second.Trim();
    if (first.IsEmpty() || second.IsEmpty())
        return 0;
    const int firstClass = nameClass(first);
    const int secondClass = nameClass(second);
    // The lower class comes first, whatever the names contain: "X" is before "1", and "1" before
    // "A".
    if (firstClass != secondClass)
        return firstClass < secondClass ? 1 : -1;
    switch (firstClass)
    {
    case 0:
    {
        // Ranks are compared instead of letters, since as text "IX" would come before "V".
        const int a = romanPosition(first);
        const int b = romanPosition(second);
        return a < b ? 1 : a > b ? -1 : 0;
    }
    case 1:
    {
        int a = 0;
        int b = 0;
        CString tailA;
        CString tailB;
        leadingNumber(first, a, tailA);
        leadingNumber(second, b, tailB);
        // The tail matters only between equal numbers, so "2b" comes before "10a".
        if (a != b)
            return a < b ? 1 : -1;
        return textOrder(tailA, tailB);
    }
    default:
    {
        const std::vector<int> a = numbersOf(first);
        const std::vector<int> b = numbersOf(second);
        // Names without digits are ordered as text. Otherwise a name with numbers comes before one
        // without, fewer numbers before more, and then the first differing number decides. The
        // words are not compared once both names have numbers, so "Beam 3" and "Column 3" are
        // equal here.
        if (a.empty() && b.empty())
            return textOrder(first, second);
        if (a.empty() != b.empty())
            return a.empty() ? -1 : 1;
        if (a.size() != b.size())
            return a.size() < b.size() ? 1 : -1;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (a[i] != b[i])
                return a[i] < b[i] ? 1 : -1;
        }
        return 0;
    }
    }
}

extern "C" VD_STYLES_API void vdstSmartSort(AcArray<CString>& names, AcArray<Adesk::Int64>* parallel)
{
    vdstNameFunctions::exchangeSort(names, [parallel](int i, int k) { vdstNameFunctions::swapIfGiven(parallel, i, k); });
}

VD_STYLES_API void vdstSortNameNumber(AcArray<Adesk::Int64>& keys, AcArray<CString>& names,
                                      AcArray<CString>* secondNames)
{
    // Keys and second names take part in every swap of the names, which keeps the entries of one
    // index together.
    vdstNameFunctions::exchangeSort(names, [&keys, secondNames](int i, int k) {
        vdstNameFunctions::swapIfGiven(&keys, i, k);
        vdstNameFunctions::swapIfGiven(secondNames, i, k);
    });
}

VD_STYLES_API void vdstSortNameNumber(AcArray<int>& keys, AcArray<CString>& names, AcArray<CString>* secondNames)
{
    vdstNameFunctions::exchangeSort(names, [&keys, secondNames](int i, int k) {
        vdstNameFunctions::swapIfGiven(&keys, i, k);
        vdstNameFunctions::swapIfGiven(secondNames, i, k);
    });
}

extern "C" VD_STYLES_API CString vdstStringGetPropertyName(const CString& text)
{
    const int bar = text.Find(L'|');
    return bar < 0 ? text : text.Left(bar);
}

extern "C" VD_STYLES_API CString vdstStringGetPropertyDescription(const CString& text)
{
    // Only the first bar splits the text: "a|b|c" gives "b|c", and a text ending in its only bar
    // gives an empty description.
    const int bar = text.Find(L'|');
    return bar < 0 ? text : text.Mid(bar + 1);
}

extern "C" VD_STYLES_API CString vdstGetLayerName(AcDbObjectId layerId)
{
    return vdstNameFunctions::recordName<AcDbLayerTableRecord>(layerId, L"vdstGetLayerName");
}

extern "C" VD_STYLES_API CString vdstGetTextStyleName(AcDbObjectId textStyleId)
{
    return vdstNameFunctions::recordName<AcDbTextStyleTableRecord>(textStyleId, L"vdstGetTextStyleName");
}

extern "C" VD_STYLES_API CString vdstGetObjectName(AcDbObjectId id)
{
    // The null id is answered before the open, which would fail on it and lead to the abort.
    if (id.isNull())
        return g_strNoValueCaption;
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        vdstAbortOnStatus(L"vdstGetObjectName", __LINE__, object.openStatus());
    return vdstGetObjectNameForPtr(object.object());
}

extern "C" VD_STYLES_API CString vdstGetObjectNameForPtr(const AcDbObject* object)
{
    if (object == nullptr)
        return g_strNoValueCaption;
    // Each cast gives null for an object of another class, so the tests fall through to the next
    // kind.
    if (const auto* style = VdDbStyleObject::cast(object))
        return style->name();
    if (const auto* entity = VdDbStyleEntity::cast(object))
        return entity->name();
    if (const auto* curve = VdDbStyleCurve::cast(object))
        return curve->name();
    return CString();
}

extern "C" VD_STYLES_API AcDbObjectId vdstObjectIdFromOldId(Adesk::Int64 oldId)
{
    AcDbObjectId id;
    id.setFromOldId(static_cast<Adesk::IntPtr>(oldId));
    // An erased object can still have a valid id, so both tests are needed.
    if (!id.isValid() || id.isErased())
        return AcDbObjectId::kNull;
    return id;
}
