// The dirty mark of content packages: a package changed at run time (a bake step writing into an
// asset) is marked so that the editor saves it. Only the mark is kept; nothing is written here.
//
// Rules a caller must know:
// - MarkPackageDirty marks the object's outermost package; the transient package is never marked.
// - Game thread only.
#pragma once

#include "CoreTypes.h"

class UObject;
class UPackage;

// Marks the package of Object; false without an object or for the transient package.
COREUOBJECT_API bool MarkPackageDirty(const UObject* Object);
COREUOBJECT_API bool IsPackageDirty(const UPackage* Package);
COREUOBJECT_API void ClearPackageDirtyFlag(const UPackage* Package);
