// UPackage: the outermost object of a hierarchy. Script packages ("/Script/Production") hold the
// native types of a module, content packages ("/Game/Foo/Bar") hold one asset and what it owns, and
// the transient package ("/Engine/Transient") holds every object made without an outer.
#pragma once

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
    DECLARE_CLASS(UPackage, UObject)
};

// The package of objects that have no outer; never collected.
COREUOBJECT_API UPackage* GetTransientPackage();
// Finds or makes the package of that name ("/Game/Foo/Bar").
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(const TCHAR* PackageName);
