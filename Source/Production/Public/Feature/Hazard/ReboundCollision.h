// AReboundCollision: a pooled collision that rides on an enemy sent flying by a heavy hit. Every
// actor the flying enemy runs into is struck once in the enemy's name (never the character that
// caused the rebound); with the passive "Passive_PSV_C_3_3" equipped by player 0 the enemy takes
// the passive's value per impact; an obstacle right behind the enemy (of the traced object types,
// not a character) slams the enemy into it and ends the rebound.
//
// Rules a caller must know:
// - The enemy's rebound register lives here: SetReboundCollision registers a rebound on its owner
//   (replacing an earlier one), GetReboundCollision finds it, RemoveReboundCollision detaches it,
//   returns it to its pool (an actor without a pool is destroyed) and forgets it. A rebound that
//   leaves its pool is forgotten too.
// - The collision shapes and HitObjectCollisionChannel come from content.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Projectile/PooledActorBase.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterBase;

class PRODUCTION_API AReboundCollision : public APooledActorBase
{
    DECLARE_CLASS(AReboundCollision, APooledActorBase)
public:
    // The passive that adds the enemy's own impact damage.
    static constexpr const TCHAR* ImpactPassiveRowName = TEXT("Passive_PSV_C_3_3");

    AReboundCollision();

    ::DamageCalculation HitOtherCharacterDamage;
    ::DamageCalculation OwnerCharacterDamage;
    ::DamageCalculation HitMobileActorDamage;
    ::DamageCalculation HitEnvironmentActorDamage;
    TArray<ECollisionChannel> HitObjectCollisionChannel;
    float HitObjectDetectLength = 100.0f;
    // Actors already struck during this rebound.
    TSet<TWeakObjectPtr<AActor>> HitActors;

    AActor* GetReboundTarget() const;

    // ---- The owner's register ------------------------------------------------------------------
    static AReboundCollision* GetReboundCollision(const AActor* Character);
    static void SetReboundCollision(AActor* Character, AReboundCollision* Rebound);
    static void RemoveReboundCollision(AActor* Character);

    // Remembers who caused the rebound and switches the collision on (the pool begin does it; a
    // rebound made without a pool calls it once placed).
    void BeginRebound();

    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void Tick(float DeltaSeconds) override;

protected:
    void EVENT_OnPoolBeginPlay_Implementation() override;
    void EVENT_OnPoolEndPlay_Implementation() override;

private:
    // The enemy's extra damage of one impact (with the passive), or of the wall slam.
    void DamageOwner(ACharacterAIBase& Enemy, const FHitResult& Hit, bool bWallSlam);

    TWeakObjectPtr<ACharacterBase> ReboundTarget;
    bool bRegistered = false;
};
