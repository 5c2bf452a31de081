#pragma once
// Names of the objects kept in the style and object trees and of drawing records: whether a
// name is taken under a parent, the next free name, the numbered suffix " (n)", the natural order
// of names with numbers ("Профиль 2" before "Профиль 10", Roman numerals first, then names that
// begin with a digit, then the others), the name and description halves of "name|description"
// property texts, the names of layers, text styles and styled objects, and ids from old ids.
// The functions keep no state.

#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class AcDbObject;

// 1 when the name is taken under the parent: a tree node's entry of that key (case ignored) or
// a label style's child style of that name (case kept); any other parent answers 0. A parent that cannot be opened ends in the host's abort.
extern "C" VD_STYLES_API int vdstIsNameExist(AcDbObjectId parent, const CString& name);
// The name when it is free under the parent, else the name with the first free " (n)", n = 1 to
// 99999 (the last is answered even when taken). Parents as vdstIsNameExist.
extern "C" VD_STYLES_API CString vdstGetNextName(AcDbObjectId parent, const CString& name);
// The name (trimmed) without a numbered suffix " (12)" or " (.)"; other suffixes stay.
extern "C" VD_STYLES_API CString vdstTrimNameNumber(const CString& name);
// The natural order of two names: 1 when the first comes before the second, -1 when after, 0
// when they are equal in it (or either is empty).
extern "C" VD_STYLES_API int vdstSmartCompare(CString first, CString second);
// Sorts the names into the natural order, moving the entries of the parallel array (when given)
// alike; names equal in the order may change places.
extern "C" VD_STYLES_API void vdstSmartSort(AcArray<CString>& names, AcArray<Adesk::Int64>* parallel = nullptr);
// The same, moving the keys and the second names (when given) alike.
VD_STYLES_API void vdstSortNameNumber(AcArray<Adesk::Int64>& keys, AcArray<CString>& names,
                                      AcArray<CString>* secondNames = nullptr);
VD_STYLES_API void vdstSortNameNumber(AcArray<int>& keys, AcArray<CString>& names,
                                      AcArray<CString>* secondNames = nullptr);
// The part before the first "|" of a property text, or the whole text.
extern "C" VD_STYLES_API CString vdstStringGetPropertyName(const CString& text);
// The part after the first "|" of a property text, or the whole text.
extern "C" VD_STYLES_API CString vdstStringGetPropertyDescription(const CString& text);

// The name of a layer or text style record; a record that cannot be opened ends in the host's
// abort.
extern "C" VD_STYLES_API CString vdstGetLayerName(AcDbObjectId layerId);
extern "C" VD_STYLES_API CString vdstGetTextStyleName(AcDbObjectId textStyleId);
// The name of a style or styled object (vdstGetObjectNameForPtr of it opened for read);
// "<НЕТ ЗНАЧЕНИЯ>" for the null id. An object that cannot be opened ends in the host's abort.
extern "C" VD_STYLES_API CString vdstGetObjectName(AcDbObjectId id);
// "<НЕТ ЗНАЧЕНИЯ>" for null; the name of a style object, styled entity or styled curve; an
// empty text for any other object.
extern "C" VD_STYLES_API CString vdstGetObjectNameForPtr(const AcDbObject* object);
// The id of an old id (AcDbObjectId::asOldId): the null id unless it names a live object of
// an open drawing (unknown numbers and erased objects give the null id).
extern "C" VD_STYLES_API AcDbObjectId vdstObjectIdFromOldId(Adesk::Int64 oldId);
