// LookAtFaceInterface: An actor whose face others can look at: whether it offers one and where it is.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector.h"
#include "UObject/Interface.h"

class PRODUCTION_API ULookAtFaceInterface : public UInterface
{
    DECLARE_CLASS(ULookAtFaceInterface, UInterface)
};

class PRODUCTION_API ILookAtFaceInterface
{
    DECLARE_INTERFACE(ILookAtFaceInterface, ULookAtFaceInterface)

    virtual bool CanLookAtFace() const { return false; }
    virtual FVector GetFaceLocation() const { return FVector::ZeroVector; }
};
