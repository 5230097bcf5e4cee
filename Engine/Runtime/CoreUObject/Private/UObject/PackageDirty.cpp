/*
 * Keeps one function-local set of weak package pointers: marking adds the package of an object,
 * the query looks a package up and clearing removes it. A null object and the transient package
 * are turned away with false and never enter the set.
 */
#include "UObject/PackageDirty.h"

#include "Containers/Set.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
TSet<TWeakObjectPtr<const UPackage>>& DirtyPackages()
{
    static TSet<TWeakObjectPtr<const UPackage>> Packages;
    return Packages;
}
} // namespace

bool MarkPackageDirty(const UObject* Object)
{
    const UPackage* Package = Object ? Object->GetPackage() : nullptr;
    if (!Package || Package == GetTransientPackage())
    {
        return false;
    }
    DirtyPackages().Add(TWeakObjectPtr<const UPackage>(Package));
    return true;
}

bool IsPackageDirty(const UPackage* Package)
{
    return Package && DirtyPackages().Contains(TWeakObjectPtr<const UPackage>(Package));
}

void ClearPackageDirtyFlag(const UPackage* Package)
{
    DirtyPackages().Remove(TWeakObjectPtr<const UPackage>(Package));
}
