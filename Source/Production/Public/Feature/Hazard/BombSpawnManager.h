// ABombSpawnManager: a placed bombing area. It throws volleys of bombs at the player from random
// points around the player: on its own cooldown while content has switched its tick on, and when a
// bomber inside its area fires a "ThrowBomb" notify (UActorBombHandlerComponent).
//
// Rules a caller must know:
// - Begin play keeps the level's shared pool and player 0's character, draws the first cooldown and
//   switches the manager's tick off; without a level pool it does nothing at all.
// - The cooldown does not count while the player drains qi, nor without a player.
// - A volley holds a random count in [MinNumSpawnBomb, MaxNumSpawnBomb] (Min when Max < Min).
// - SpawnBomb without a player draws nothing.
// - IsInsideBomberArea counts the box's faces as inside; an axis scaled to 1e-8 or less maps to 0.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ABomb;
class ACharacterPlayerBase;
class ALoadingSharedObjectPool;
class UAnimSequenceBase;
class UBoxComponent;
class USharedObjectPool;

class PRODUCTION_API ABombSpawnManager : public AActor
{
    DECLARE_CLASS(ABombSpawnManager, AActor)
public:
    ABombSpawnManager();
    explicit ABombSpawnManager(const FObjectInitializer& ObjectInitializer);

    TSubclassOf<ABomb> BombTemplate;
    float RandomMinSpawnRadius = 0.0f;
    float RandomMaxSpawnRadius = 0.0f;
    float RandomMinDestinationRadius = 0.0f;
    float RandomMaxDestinationRadius = 0.0f;
    float RandomMinCooldown = 0.0f;
    float RandomMaxCooldown = 0.0f;
    FVector SpawnOffset = FVector::ZeroVector;
    int32 MinNumSpawnBomb = 0;
    int32 MaxNumSpawnBomb = 0;
    // The root ("BomberArea"), 1000 x 1000 x 500, no collision: the area test only.
    UBoxComponent* BomberArea = nullptr;

    // One bomb thrown at the player from a random point around it; the owner is Instigator, else
    // the manager's owner. Returns the bomb, or null when none was drawn.
    ABomb* SpawnBomb(AActor* Instigator, UAnimSequenceBase* SourceMontage);
    // A random count of a volley.
    int32 DrawVolleySize() const;
    bool IsInsideBomberArea(const FVector& Location) const;

    float GetCooldownElapsed() const { return CooldownElapsed; }
    float GetCurrentCooldown() const { return CurrentCooldown; }

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    float CooldownElapsed = 0.0f;
    float CurrentCooldown = 0.0f;
    TWeakObjectPtr<ALoadingSharedObjectPool> LoadingSharedObjectPool;
    TWeakObjectPtr<USharedObjectPool> SharedObjectPool;
    TWeakObjectPtr<ACharacterPlayerBase> Player;
};
