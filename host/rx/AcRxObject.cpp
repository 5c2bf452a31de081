/*
 * Answers questions about an object through the virtual isA(): the kind test, the extension lookup
 * and cloning all start from the class object it gives, and a null one yields false or null. A
 * class that overrides isA() therefore changes all of them at once.
 */
#include "rx/AcRxObject.h"

#include "rx/AcRxClass.h"
#include "rx/acrxRegistry.h"

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc()
{
    // Looked up on the first call only and then kept, so the class must be registered before that
    // call.
    static AcRxClass* const cls = vdhost::rxFindClass(ACRX_T("AcRxObject"));
    return cls;
}

AcRxClass* AcRxObject::isA() const
{
    return AcRxObject::desc();
}

bool AcRxObject::isKindOf(const AcRxClass* aClass) const
{
    const AcRxClass* mine = isA();
    return mine != nullptr && mine->isDerivedFrom(aClass);
}

AcRxObject* AcRxObject::queryX(const AcRxClass* protocolClass) const
{
    const AcRxClass* mine = isA();
    return mine != nullptr ? mine->queryX(protocolClass) : nullptr;
}

AcRxObject* AcRxObject::x(const AcRxClass* protocolClass) const
{
    return queryX(protocolClass);
}

AcRxObject* AcRxObject::clone() const
{
    const AcRxClass* mine = isA();
    if (mine == nullptr)
        return nullptr;
    AcRxObject* copy = mine->create();
    if (copy == nullptr)
        return nullptr;
    if (copy->copyFrom(this) != Acad::eOk)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject* other)
{
    // Class objects are compared by address, so an object of a derived class is refused too.
    if (other == nullptr || other->isA() != isA())
        return Acad::eNotApplicable;
    return Acad::eOk;
}

bool AcRxObject::isEqualTo(const AcRxObject* other) const
{
    return other == this;
}

AcRx::Ordering AcRxObject::comparedTo(const AcRxObject* other) const
{
    return other == this ? AcRx::kEqual : AcRx::kNotOrderable;
}
