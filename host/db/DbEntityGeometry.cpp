#include "db/DbEntityGeometry.h"

#include "db/AcDbEntity.h"
#include "rx/AcRxClass.h"

#include <unordered_map>

namespace vdhost
{
namespace
{
// Classes live as long as the process (their registrars are static), so their addresses
// are stable keys. The host registers classes and intersects on one thread.
std::unordered_map<const AcRxClass*, DbGeometryFunction>& registry()
{
    static std::unordered_map<const AcRxClass*, DbGeometryFunction> functions;
    return functions;
}
} // namespace

void registerEntityGeometry(const AcRxClass* cls, DbGeometryFunction function)
{
    if (cls == nullptr)
        return;
    if (function == nullptr)
        registry().erase(cls);
    else
        registry()[cls] = function;
}

DbGeometryFunction entityGeometryFunction(const AcDbEntity& entity)
{
    const auto& functions = registry();
    for (const AcRxClass* cls = entity.isA(); cls != nullptr; cls = cls->myParent())
    {
        const auto found = functions.find(cls);
        if (found != functions.end())
            return found->second;
        if (cls == AcDbEntity::desc())
            break;
    }
    return nullptr;
}

bool entityGeometry(const AcDbEntity& entity, DbEntityGeometry& out)
{
    const DbGeometryFunction function = entityGeometryFunction(entity);
    return function != nullptr && function(entity, out);
}
} // namespace vdhost
