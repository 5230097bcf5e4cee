// The anim notifies that place custom-shape damage collisions: a single shape, a line of shapes
// (UNotifyBulletAttackCustomShapeLineGroup), a shape on the ground under the attacking target
// (UNotifyBulletAttackCustomShapeUnderTarget), the burning player's charm wave
// (UNotifyCriticalFireWave), and notify states whose shape lives exactly as long as the state (the
// skill state deals the owned skill level's damage). Each decides the collision class, where it goes (SpawnPosition in the mesh's frame,
// turned yaw 90; relative to the mesh when attached), which damage it deals and for how long; the
// collision then runs by itself. It is drawn from the level's shared pool when there is one, else
// spawned fresh.
//
// Rules a caller must know:
// - Only a class of ABulletAttackCollisionCustomShape is placed; another class is logged with the
//   notify's name and nothing is placed.
// - The line group places SpawnCount + 1 collisions: its first spot gets two.
// - Notify objects are shared by every caster: the state records its collision on the caster
//   (ACharacterBase::NotifySpawnedActors), and takes back at its end only that same use of it.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/Bullet/BulletAttackCollisionCustomShape.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "PoolTypes.h"

class UCharmCriticalFireWaveSkillConfig;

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
    // How a collision is drawn from the level's pool: query and physics, collision off (the
    // collision switches it on itself), no physics simulation, tick on.
    static FPoolSpawnOptions LevelPoolSpawnOptions();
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

class PRODUCTION_API UNotifyBulletAttackCustomShapeUnderTarget : public UNotifyBulletAttackCustomShapeBase
{
    DECLARE_CLASS(UNotifyBulletAttackCustomShapeUnderTarget, UNotifyBulletAttackCustomShapeBase)
public:
    float Duration = 0.2f;
    float DelayDuration = 0.0f;
    float GroundTraceLength = 1000.0f;
    // From the target's feet, turned by the target's rotation.
    FVector GroundTraceStartOffset = FVector::ZeroVector;
    // From the owner's feet, turned by the owner's rotation.
    FVector GroundTraceStartOffsetNoTarget = FVector::ZeroVector;
    bool bDebugGround = false;
    // Always use the owner's ground, as without a target.
    bool bTestNoTarget = false;

    FString GetNotifyName() const override;
    // The ground under the attacking target, else under the owner, else the owner's root location.
    FTransform GetSpawnTransform(USkeletalMeshComponent* Mesh) const override;
    void ApplyToCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh) const override;
};

// Sends the wave of the "Charm_026_CriticalFireWave" charm: only for the burning player with the
// charm equipped, the wave's class coming from the charm's owned level.
class PRODUCTION_API UNotifyCriticalFireWave : public UNotifyBulletAttackCustomShape
{
    DECLARE_CLASS(UNotifyCriticalFireWave, UNotifyBulletAttackCustomShape)
public:
    UNotifyCriticalFireWave();

    static const FName CharmRowName;

    FString GetNotifyName() const override { return TEXT("Critical Fire Wave"); }
    // The charm's configuration at its owned level, or null.
    const UCharmCriticalFireWaveSkillConfig* GetCriticalFireWaveConfig(USkeletalMeshComponent* Mesh) const;
    UClass* GetCollisionClass(USkeletalMeshComponent* Mesh) const override;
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
};

// A state collision dealing the damage configured for the player's owned level of SkillTag.
class PRODUCTION_API UNotifySkillBulletAttackState : public UNotifyBulletAttackCustomShapeState
{
    DECLARE_CLASS(UNotifySkillBulletAttackState, UNotifyBulletAttackCustomShapeState)
public:
    FGameplayTag SkillTag;

    void ApplyToCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh) const override;
};
