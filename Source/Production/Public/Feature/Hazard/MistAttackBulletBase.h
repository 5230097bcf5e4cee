// AMistAttackBulletBase: a short-lived poison mist an enemy leaves from its mesh's sockets. While
// it lives it smokes every character inside it (on its first frame, then every
// SmokedEffectDelayTime) and, every DamageDelayTime, deals the player raw poison damage and takes
// its qi, when the player is hostile to the mist's owner. A bomb-type mist waits for its fuse
// (DamageDelayTime), then explodes into MistAttackClass once.
//
// Rules a caller must know:
// - Per frame: the bomb's fuse, the life (at its end the mist goes and does nothing more), the
//   characters inside, the damage pass (a bomb explodes after it), the smoke pass.
// - Only the player takes damage; enemies inside are smoked only. A hit the player's interceptors
//   take costs no qi.
// - No owner: no damage; no MistAttackClass: the bomb explodes into nothing.
// - The overlap shape is CollisionComponent, a sphere (overlapping characters and pawns) that
//   content sizes; content or a subclass may attach more shapes under it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class UProjectileMovementComponent;
class UPrimitiveComponent;

class PRODUCTION_API AMistAttackBulletBase : public AActor
{
    DECLARE_CLASS(AMistAttackBulletBase, AActor)
public:
    AMistAttackBulletBase();

    USceneComponent* CollisionComponent = nullptr;
    UProjectileMovementComponent* ProjectileMovementComponent = nullptr;
    float DamagePoint = 0.0f;
    float QiPoint = 0.0f;
    ::SmokedEffect SmokedEffect{0.1f, ESmokeType::None};
    float LifeTime = 0.0f;
    float DamageDelayTime = 0.0f;
    float SmokedEffectDelayTime = 0.0f;
    bool bIsBombType = false;
    TSubclassOf<AMistAttackBulletBase> MistAttackClass;

    float LifeRemaining = 0.0f;
    float DamagePassRemaining = 0.0f;
    float SmokePassRemaining = 0.0f;
    bool bExploded = false;

    void OnOverlapBegin(UPrimitiveComponent* OverlappedComp, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                        int32 OtherBodyIndex, bool bIsFromSweep, const FHitResult& SweepResult);
    // Poison and qi loss for a hostile player; nothing for anyone else.
    void ApplyMistDamage(AActor* Target);
    // Spawns MistAttackClass in its place (owned by its owner) and goes.
    void Explode();
    // Spawns a mist of Class at Transform for Owner (always, whatever overlaps there); null without
    // a world or a mist class.
    static AMistAttackBulletBase* SpawnMist(UWorld* World, UClass* Class, const FTransform& Transform, AActor* Owner);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
};
