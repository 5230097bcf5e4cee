// USkeleton: the bone hierarchy that animations are made for. Meshes skinned to the same
// skeleton can replace one another under the same animation; only its identity matters here.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class USkeleton : public UObject
{
    DECLARE_CLASS(USkeleton, UObject)
};
