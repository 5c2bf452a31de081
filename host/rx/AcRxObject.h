#pragma once
// The root of every run-time class of the host and the modules. An object knows its class
// (isA), answers whether it is of a class or one derived from it (isKindOf) and finds the
// protocol extensions attached to its class (queryX).

#include "rx/AcRx.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcRxClass;

class AcRxObject
{
public:
    virtual ~AcRxObject();

    // The class "AcRxObject", registered by the host before any module loads.
    static AcRxClass* desc();
    // Every object is an AcRxObject: the pointer itself (null for null).
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
    virtual AcRxClass* isA() const;

    // True when the object's class is aClass or derives from it; false for a null class.
    bool isKindOf(const AcRxClass* aClass) const;

    // The protocol extension that the object's class (or its nearest parent that has one)
    // holds for protocolClass; null when there is none.
    virtual AcRxObject* queryX(const AcRxClass* protocolClass) const;
    // The same lookup as queryX. When no class in the chain holds an extension for the
    // protocol the answer is null (the caller tests it; nothing aborts).
    AcRxObject* x(const AcRxClass* protocolClass) const;

    // A new object of the same class made by its class's pseudo-constructor and filled by
    // copyFrom(this); null when the class has no pseudo-constructor or the copy fails.
    virtual AcRxObject* clone() const;
    // AcRxObject holds no data: eOk for an object of exactly this object's class,
    // eNotApplicable otherwise (null included). Classes with data override it.
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

    // By default an object equals only itself, and compares equal to itself and not
    // orderable against any other object.
    virtual bool isEqualTo(const AcRxObject* other) const;
    virtual AcRx::Ordering comparedTo(const AcRxObject* other) const;

protected:
    AcRxObject() = default;
    AcRxObject(const AcRxObject&) = default;
    AcRxObject& operator=(const AcRxObject&) = default;
};
