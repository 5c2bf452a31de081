#pragma once
// The copyFrom of the corridors module's styles, after the style's own write check.

#include "rx/AcRxObject.h"
#include "rx/AcadErrorStatus.h"

// eNullObjectPointer for null, eOk without change for the object itself, eNotThatKindOfClass
// for an object that is no Object; else assigns it to the object.
template <class Object>
Acad::ErrorStatus vdcrCopyFrom(Object& object, const AcRxObject* other)
{
    if (other == nullptr)
        return Acad::eNullObjectPointer;
    if (other == &object)
        return Acad::eOk;
    const Object* source = Object::cast(other);
    if (source == nullptr)
        return Acad::eNotThatKindOfClass;
    object = *source;
    return Acad::eOk;
}
