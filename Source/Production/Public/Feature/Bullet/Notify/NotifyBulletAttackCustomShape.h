// The anim notifies that place custom-shape damage collisions: a single shape, a line of shapes
// (UNotifyBulletAttackCustomShapeLineGroup), and a notify state whose shape lives exactly as long
// as the state. Each decides the collision class, where it goes (SpawnPosition in the mesh's frame,
// turned yaw 90; relative to the mesh when attached), which damage it deals and for how long; the
// collision then runs by itself. It is drawn from the level's shared pool when there is one, else
// spawned fresh.
//
// Rules a caller must know:
// - Only a class of ABulletAttackCollisionCustomShape is placed; another class is logged with the
//   notify's name and nothing is placed.
// - The line group places SpawnCount + 1 collisions: its first spot gets two.
// - Notify objects are shared by every caster: the state keeps its collision per caster, and
//   takes back at its end only that same use of it.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"

class ABulletAttackCollisionCustomShape;
class UAnimSequenceBase;
class USkeletalMeshComponent;

class PRODUCTION_API UNotifyBulletAttackCollisionBase : public UAnimNotify
{
    DECLARE_CLASS(UNotifyBulletAttackCollisionBase, UAnimNotify)
public:
    TArray<FName> AttackHitNames;
    FName NotifyName;
    // The owner's attacking target when it is a character.
    AActor* GetTargetActor(AActor* DamageOwner) const;
};

class PRODUCTION_API UNotifyBulletAttackCustomShapeBase : public UNotifyBulletAttackCollisionBase
{
    DECLARE_CLASS(UNotifyBulletAttackCustomShapeBase, UNotifyBulletAttackCollisionBase)
public:
    UClass* BulletClass = nullptr;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    bool bIsDrawDebugImpactPoint = false;
    bool bDirectDamageOverride = true;
    DamageCalculation Damage;
    FGameplayTag OverriddenDamageTag;
    DamageCalculationOverrideContext DamageOverrideContext;
    bool bIsSpawnInVertical = false;
    bool bDoAttackOnlyOneTarget = false;
    bool bIsPlayerDamage = false;
    bool bIsCheckTeamID = false;

    bool HasValidOverriddenDamageTag() const { return OverriddenDamageTag.IsValid(); }
    virtual UClass* GetCollisionClass(USkeletalMeshComponent* Mesh) const;
    virtual FTransform GetSpawnTransform(USkeletalMeshComponent* Mesh) const;
    virtual void ApplyToCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh) const;
    // Places one collision at Transform; null when none could be placed.
    virtual ABulletAttackCollisionCustomShape* SpawnCollision(USkeletalMeshComponent* Mesh,
                                                              UAnimSequenceBase* SourceAnimation,
                                                              const FTransform& Transform) const;
    void SetupCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh,
                        UAnimSequenceBase* SourceAnimation, const FTransform& Transform, bool bFromPool) const;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyBulletAttackCustomShape : public UNotifyBulletAttackCustomShapeBase
{
    DECLARE_CLASS(UNotifyBulletAttackCustomShape, UNotifyBulletAttackCustomShapeBase)
public:
    FVector SpawnPosition = FVector::ZeroVector;
    ECustomShapeBulletMode Mode = ECustomShapeBulletMode::Duration;
    float Speed = 1.0f;
    float BulletDistance = 0.0f;
    float Duration = 0.2f;
    float DelayDuration = 0.0f;
    bool bAttachOwner = false;
    FName SocketName;
    EAttachmentRule AttachLocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule AttachRotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule AttachScaleRule = EAttachmentRule::KeepRelative;
    bool bForcePlayMontageOnHit = false;
    UAnimMontage* DefaultForcePlayMontageOnHitMontage = nullptr;
    TArray<ForcePlayMontageOnHitOverride> ForcePlayMontageOnHitOverrides;

    FString GetNotifyName() const override;
    FTransform GetSpawnTransform(USkeletalMeshComponent* Mesh) const override;
    void ApplyToCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh) const override;
};

class PRODUCTION_API UNotifyBulletAttackCustomShapeLineGroup : public UNotifyBulletAttackCustomShape
{
    DECLARE_CLASS(UNotifyBulletAttackCustomShapeLineGroup, UNotifyBulletAttackCustomShape)
public:
    UNotifyBulletAttackCustomShapeLineGroup();

    // Extra time of the attack-tag window after the last collision's end.
    static constexpr float ExtraAttackTagWindowTime = 0.1f;

    int32 SpawnCount = 3;
    float InBetweenDelayDuration = 1.0f;
    float InBetweenDelayDurationDelta = 0.0f;
    FVector InBetweenOffset = FVector::ZeroVector;
    bool bAutoAttackTagWindow = true;
    FGameplayTag AttackTagWindow;

    // The delays of the line's collisions (at least one entry: the first collision's).
    TArray<float> GetLineDelays() const;

    FString GetNotifyName() const override;
    void ApplyToCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh) const override;
    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};

class PRODUCTION_API UNotifyBulletAttackCustomShapeState : public UAnimNotifyState
{
    DECLARE_CLASS(UNotifyBulletAttackCustomShapeState, UAnimNotifyState)
public:
    UClass* BulletClass = nullptr;
    FRotator Rotation = FRotator::ZeroRotator;
    FVector Scale = FVector(1.0, 1.0, 1.0);
    bool bIsDrawDebugImpactPoint = false;
    FVector SpawnPosition = FVector::ZeroVector;
    bool bOverrideDamageCalculation = false;
    ::DamageCalculation DamageCalculation;
    FGameplayTag OverriddenDamageTag;
    DamageCalculationOverrideContext DamageOverrideContext;
    bool bAttachOwner = false;
    bool bIgnoreDamageToOwner = false;
    FName SocketName;
    EAttachmentRule AttachLocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule AttachRotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule AttachScaleRule = EAttachmentRule::KeepRelative;
    bool bCheckTeam = false;

    bool HasValidOverriddenDamageTag() const { return OverriddenDamageTag.IsValid(); }
    virtual void ApplyToCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh) const;
    virtual ABulletAttackCollisionCustomShape* SpawnCollision(USkeletalMeshComponent* Mesh,
                                                              UAnimSequenceBase* SourceAnimation,
                                                              const FTransform& Transform);

    void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
                     const FAnimNotifyEventReference& EventReference) override;
    void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                   const FAnimNotifyEventReference& EventReference) override;

private:
    void SetupCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh,
                        UAnimSequenceBase* SourceAnimation, const FTransform& Transform, bool bFromPool);
    // The total duration of the running state, stored at its begin.
    float StateDuration = 0.0f;

    // What the state placed for one caster, and in which use of the collision.
    struct FSpawnedCollision
    {
        TWeakObjectPtr<AActor> Caster;
        TWeakObjectPtr<ABulletAttackCollisionCustomShape> Collision;
        int32 UseCount = 0;
    };
    TArray<FSpawnedCollision> SpawnedCollisions;

public:
    // The collision the running state placed for Caster, or null.
    ABulletAttackCollisionCustomShape* FindSpawnedCollision(const AActor* Caster) const;
};
