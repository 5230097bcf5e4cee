// UCombatRoomPoolComponent: finds the level's character pool for a room that has no pool of its
// own (the endless arena): the owner's level first, then the whole world; up to three tries, one
// second apart.
//
// Rules a caller must know:
// - The owning room calls TryResolvePoolActor at its begin play; OnPoolActorResolved is
//   broadcast once a try finds the pool (never when the pool was already known, never after the
//   third failed try).
// - The retry timer is cleared when the component ends play.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/TimerHandle.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPoolActor;

DECLARE_MULTICAST_DELEGATE(FOnPoolActorResolved);

class PRODUCTION_API UCombatRoomPoolComponent : public UActorComponent
{
    DECLARE_CLASS(UCombatRoomPoolComponent, UActorComponent)
public:
    // Failed tries after which the component gives up.
    static constexpr int32 MaxResolveAttempts = 3;
    static constexpr float ResolveRetryDelay = 1.0f;

    UCombatRoomPoolComponent();
    explicit UCombatRoomPoolComponent(const FObjectInitializer& ObjectInitializer);

    FOnPoolActorResolved OnPoolActorResolved;
    TWeakObjectPtr<ACharacterPoolActor> PoolActor;
    FTimerHandle ResolveRetryTimer;
    int32 ResolveAttempts = 0;

    void TryResolvePoolActor();
    // Stores the first pool actor of the owner's level (in level order), else the first the
    // world's search finds; whether PoolActor now resolves.
    bool ResolvePoolActor();
    ACharacterPoolActor* GetPoolActor() const { return PoolActor.Get(); }

    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
