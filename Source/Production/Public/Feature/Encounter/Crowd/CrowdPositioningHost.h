// ICrowdPositioningHost: what an owner that is not a combat room (the endless arena) tells its crowd
// ring: the enemies it holds now. A combat room needs none: the ring reads its spawned members.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class PRODUCTION_API UCrowdPositioningHost : public UInterface
{
    DECLARE_CLASS(UCrowdPositioningHost, UInterface)
};

class PRODUCTION_API ICrowdPositioningHost
{
    DECLARE_INTERFACE(ICrowdPositioningHost, UCrowdPositioningHost)

    // The host's current members, in its own order (stale and dead entries are allowed); none by
    // default.
    virtual TArray<TWeakObjectPtr<ACharacterAIBase>> GetCrowdMembers() const { return {}; }
};
