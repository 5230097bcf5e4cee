/*
 * Places custom-shape attack collisions from animation notifies: single shapes, delayed lines,
 * shapes on the ground under a target, a charm-driven wave, and shapes that last as long as a
 * notify state. Every variant goes through PlaceCollision, which draws from the level pool or
 * spawns fresh and runs the setup before the spawn is finished. Setup writes the common values,
 * then calls the ApplyToCollision hook, and activates the collision last. Notify objects are
 * shared between the meshes that play an animation, so values kept in their members hold only
 * within one call. State notifies therefore record their collision on the caster, where NotifyEnd
 * finds it.
 */
#include "Feature/Bullet/Notify/NotifyBulletAttackCustomShape.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletLog.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "Feature/Skill/CharmCriticalFireWaveSkillConfig.h"
#include "Feature/Skill/DamageCalculationSkillConfig.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "PoolFunctionLibrary.h"
#include "PoolTypes.h"
#include "SharedObjectPool.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNotifyBulletAttackCollisionBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AttackHitNames, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NotifyName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetTargetActor, {"DamageOwner"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UNotifyBulletAttackCustomShapeBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BulletClass, Edit);
    REFLECT_PROPERTY(Class, Rotation, Edit);
    REFLECT_PROPERTY(Class, Scale, Edit);
    REFLECT_PROPERTY(Class, bIsDrawDebugImpactPoint, Edit);
    REFLECT_PROPERTY(Class, bDirectDamageOverride, Edit);
    REFLECT_PROPERTY(Class, Damage, Edit);
    REFLECT_PROPERTY(Class, OverriddenDamageTag, Edit);
    REFLECT_PROPERTY(Class, DamageOverrideContext, Edit);
    REFLECT_PROPERTY(Class, bIsSpawnInVertical, Edit);
    REFLECT_PROPERTY(Class, bDoAttackOnlyOneTarget, Edit);
    REFLECT_PROPERTY(Class, bIsPlayerDamage, Edit);
    REFLECT_PROPERTY(Class, bIsCheckTeamID, Edit);
    REFLECT_FUNCTION(Class, HasValidOverriddenDamageTag, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UNotifyBulletAttackCustomShape, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SpawnPosition, Edit);
    REFLECT_PROPERTY(Class, Mode, Edit);
    REFLECT_PROPERTY(Class, Speed, Edit);
    REFLECT_PROPERTY(Class, BulletDistance, Edit);
    REFLECT_PROPERTY(Class, Duration, Edit);
    REFLECT_PROPERTY(Class, DelayDuration, Edit);
    REFLECT_PROPERTY(Class, bAttachOwner, Edit);
    REFLECT_PROPERTY(Class, SocketName, Edit);
    REFLECT_PROPERTY(Class, bForcePlayMontageOnHit, Edit);
    REFLECT_PROPERTY(Class, DefaultForcePlayMontageOnHitMontage, Edit);
    REFLECT_PROPERTY(Class, ForcePlayMontageOnHitOverrides, Edit);
}

IMPLEMENT_CLASS(UNotifyBulletAttackCustomShapeLineGroup, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SpawnCount, Edit);
    REFLECT_PROPERTY(Class, InBetweenDelayDuration, Edit);
    REFLECT_PROPERTY(Class, InBetweenDelayDurationDelta, Edit);
    REFLECT_PROPERTY(Class, InBetweenOffset, Edit);
    REFLECT_PROPERTY(Class, bAutoAttackTagWindow, Edit);
    REFLECT_PROPERTY(Class, AttackTagWindow, Edit);
}

IMPLEMENT_CLASS(UNotifyBulletAttackCustomShapeUnderTarget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, Duration, Edit);
    REFLECT_PROPERTY(Class, DelayDuration, Edit);
    REFLECT_PROPERTY(Class, GroundTraceLength, Edit);
    REFLECT_PROPERTY(Class, GroundTraceStartOffset, Edit);
    REFLECT_PROPERTY(Class, GroundTraceStartOffsetNoTarget, Edit);
    REFLECT_PROPERTY(Class, bDebugGround, Edit);
    REFLECT_PROPERTY(Class, bTestNoTarget, Edit);
}

IMPLEMENT_CLASS(UNotifyCriticalFireWave, "/Script/Production") {}

IMPLEMENT_CLASS(UNotifySkillBulletAttackState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillTag, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UNotifyBulletAttackCustomShapeState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BulletClass, Edit);
    REFLECT_PROPERTY(Class, Rotation, Edit);
    REFLECT_PROPERTY(Class, Scale, Edit);
    REFLECT_PROPERTY(Class, bIsDrawDebugImpactPoint, Edit);
    REFLECT_PROPERTY(Class, SpawnPosition, Edit);
    REFLECT_PROPERTY(Class, bOverrideDamageCalculation, Edit);
    REFLECT_PROPERTY(Class, DamageCalculation, Edit);
    REFLECT_PROPERTY(Class, OverriddenDamageTag, Edit);
    REFLECT_PROPERTY(Class, DamageOverrideContext, Edit);
    REFLECT_PROPERTY(Class, bAttachOwner, Edit);
    REFLECT_PROPERTY(Class, bIgnoreDamageToOwner, Edit);
    REFLECT_PROPERTY(Class, SocketName, Edit);
    REFLECT_PROPERTY(Class, bCheckTeam, Edit);
    REFLECT_FUNCTION(Class, HasValidOverriddenDamageTag, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
bool IsCustomShapeClass(const UClass* Class)
{
    // Null counts as not matching, so the label functions can use this check before they read the
    // class name.
    return Class && Class->IsChildOf(ABulletAttackCollisionCustomShape::StaticClass());
}

// Yaw 90 at Position, in the mesh's frame unless the collision is attached (then it is relative).
FTransform LocalSpawnTransform(const USkeletalMeshComponent* Mesh, const FVector& Position, bool bAttached)
{
    const FTransform Local(FRotator(0.0, 90.0, 0.0), Position, FVector(1.0, 1.0, 1.0));
    // An attached shape gets the plain offset, which the attachment rules then interpret. Without
    // a mesh there is no frame to convert from, so the offset is returned as well.
    if (bAttached || !Mesh)
    {
        return Local;
    }
    // The local transform is applied first and the mesh second: an offset of (100, 0, 0) on an
    // unrotated, unscaled mesh at (500, 0, 0) lands at (600, 0, 0). The mesh's rotation and scale
    // affect the offset too.
    return Local * Mesh->GetComponentTransform();
}

// Draws Class from the level's shared pool (collision off, tick on) or spawns it fresh; Setup runs
// on the collision before its spawn is finished.
template <class FSetup>
ABulletAttackCollisionCustomShape* PlaceCollision(const UObject& Notify, USkeletalMeshComponent* Mesh, UClass* Class,
                                                  const FTransform& Transform, FSetup&& Setup)
{
    AActor* Owner = Mesh ? Mesh->GetOwner() : nullptr;
    UWorld* World = Mesh ? Mesh->GetWorld() : nullptr;
    // A mesh without owner or world is skipped silently, while a wrong class below is worth a
    // warning because it comes from the notify's settings.
    if (!Owner || !World)
    {
        return nullptr;
    }
    if (!IsCustomShapeClass(Class))
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: %s is no custom-shape collision class; nothing is placed"),
               *Notify.GetName(), Class ? *Class->GetName() : TEXT("None"));
        return nullptr;
    }
    if (USharedObjectPool* Pool = FGameCoreLibrary::FindLevelSharedPool(*World))
    {
        bool bSuccess = false;
        auto* Pooled =
            Cast<ABulletAttackCollisionCustomShape>(UPoolFunctionLibrary::BeginDeferredSpawnFromPool(
                Mesh, Pool, Class, UNotifyBulletAttackCustomShapeBase::LevelPoolSpawnOptions(), Transform,
                ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, false, bSuccess));
        // If the pool cannot deliver, control drops through to a normal spawn, so an exhausted or
        // failing pool does not lose the attack.
        if (bSuccess && Pooled)
        {
            // The flag is passed on to the collision so it knows which way it came into the level.
            Setup(*Pooled, true);
            UPoolFunctionLibrary::FinishDeferredSpawnFromPool(Pooled, Transform);
            return Pooled;
        }
    }
    // The spawn is deferred so that Setup can write its values before the actor begins play. This
    // means activation, the last step of Setup, comes before BeginPlay on a fresh collision.
    auto* Fresh = World->SpawnActorDeferred<ABulletAttackCollisionCustomShape>(
        Class, Transform, Owner, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
    if (!Fresh)
    {
        return nullptr;
    }
    Setup(*Fresh, false);
    // A deferred spawn stays incomplete until this call, so every path that obtained an actor has
    // to reach it.
    Fresh->FinishSpawning(Transform);
    return Fresh;
}

void AttachCollision(ABulletAttackCollisionCustomShape& Collision, USkeletalMeshComponent* Mesh, FName Socket,
                     EAttachmentRule Location, EAttachmentRule Rotation, EAttachmentRule Scale)
{
    if (Mesh)
    {
        // The final true welds simulated bodies to the parent when attaching.
        Collision.AttachToComponent(Mesh, FAttachmentTransformRules(Location, Rotation, Scale, true), Socket);
    }
}

void SetRootShapeRotation(ABulletAttackCollisionCustomShape& Collision, const USkeletalMeshComponent* Mesh,
                          const FRotator& Rotation)
{
    if (Collision.RootShape && Mesh)
    {
        // Only yaw follows the mesh: with the mesh at 30 and an authored yaw of 10, the shape gets
        // 30 + 90 + 10 = 130. Pitch and roll are used as authored.
        Collision.RootShape->SetRelativeRotation(FRotator(
            Rotation.Pitch, Mesh->GetComponentRotation().Yaw + 90.0 + Rotation.Yaw, Rotation.Roll));
    }
}

void SetScale(ABulletAttackCollisionCustomShape& Collision, const FVector& Scale)
{
    Collision.SetActorScale3D(Scale);
    if (Collision.RootShape)
    {
        Collision.RootShape->SetRelativeScale3D(Scale);
    }
}
} // namespace

// ---- Collision base ------------------------------------------------------------------------------

AActor* UNotifyBulletAttackCollisionBase::GetTargetActor(AActor* DamageOwner) const
{
    const ACharacterBase* Character = Cast<ACharacterBase>(DamageOwner);
    // Anything that is not a character has no attack target and gives null.
    return Character ? Character->GetAttackingTarget() : nullptr;
}

// ---- One-shot family -----------------------------------------------------------------------------

UClass* UNotifyBulletAttackCustomShapeBase::GetCollisionClass(USkeletalMeshComponent* Mesh) const
{
    (void)Mesh;
    // A hook: SpawnCollision asks for the class through this function, so a derived notify can
    // choose it at run time, as the fire wave does.
    return BulletClass;
}

FTransform UNotifyBulletAttackCustomShapeBase::GetSpawnTransform(USkeletalMeshComponent* Mesh) const
{
    (void)Mesh;
    // The neutral default; derived notifies override it to decide where the shape appears.
    return FTransform::Identity;
}

void UNotifyBulletAttackCustomShapeBase::ApplyToCollision(ABulletAttackCollisionCustomShape& Collision,
                                                          USkeletalMeshComponent* Mesh) const
{
    (void)Collision;
    (void)Mesh;
}

void UNotifyBulletAttackCustomShapeBase::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    if (MeshComp && MeshComp->GetOwner())
    {
        // The transform is computed by the derived class here, before the collision exists, and is
        // then used both for the spawn and for the launch values.
        SpawnCollision(MeshComp, GetNotifyMontage(MeshComp, Animation, EventReference), GetSpawnTransform(MeshComp));
    }
}

FPoolSpawnOptions UNotifyBulletAttackCustomShapeBase::LevelPoolSpawnOptions()
{
    FPoolSpawnOptions Options;
    Options.CollisionType = EPoolCollisionType::QueryAndPhysics;
    // The shape is drawn with collision off so it cannot touch anything while its damage, team and
    // scale settings are still being written.
    Options.EnableCollision = false;
    Options.SimulatePhysics = false;
    Options.ActorTickEnabled = true;
    return Options;
}

ABulletAttackCollisionCustomShape* UNotifyBulletAttackCustomShapeBase::SpawnCollision(
    USkeletalMeshComponent* Mesh, UAnimSequenceBase* SourceAnimation, const FTransform& Transform) const
{
    // Capturing by reference is fine because PlaceCollision runs the callback before it returns
    // and does not keep it.
    return PlaceCollision(*this, Mesh, GetCollisionClass(Mesh), Transform,
                          [&](ABulletAttackCollisionCustomShape& Collision, bool bFromPool)
                          { SetupCollision(Collision, Mesh, SourceAnimation, Transform, bFromPool); });
}

// Fills a collision that may still carry the values of an earlier use, which is why flags are
// assigned even when they are false. The order matters at the end: common values, then the derived
// class's hook, then activation.
void UNotifyBulletAttackCustomShapeBase::SetupCollision(ABulletAttackCollisionCustomShape& Collision,
                                                        USkeletalMeshComponent* Mesh,
                                                        UAnimSequenceBase* SourceAnimation,
                                                        const FTransform& Transform, bool bFromPool) const
{
    AActor* Owner = Mesh ? Mesh->GetOwner() : nullptr;
    // For an attached shape this transform is the relative offset, so the launch values are
    // relative as well.
    Collision.LaunchLocation = Transform.GetLocation();
    Collision.LaunchRotation = Transform.Rotator();
    // Tilts the launch toward the caster's target and leaves yaw alone. A target 300 units ahead
    // and 300 above the launch point adds 45 degrees of pitch. Without a target the launch stays
    // as it was.
    if (bIsSpawnInVertical)
    {
        const ACharacterBase* Character = Cast<ACharacterBase>(Owner);
        const AActor* Target = Character ? Character->GetAttackingTarget() : nullptr;
        if (Target && Target->GetRootComponent())
        {
            const FVector Direction =
                (Target->GetRootComponent()->GetComponentLocation() - Collision.LaunchLocation).GetSafeNormal();
            Collision.LaunchRotation.Pitch += Direction.Rotation().Pitch;
        }
    }
    // Cleared first, so a reused collision does not credit its damage to the player of an earlier
    // use.
    Collision.DamageOwner.Reset();
    if (bIsPlayerDamage)
    {
        Collision.DamageOwner = UGameplayStatics::GetPlayerCharacter(Mesh, 0);
    }
    Collision.SetOwner(Owner);
    // Damage typed into the notify beats the tag, and the tag is used only when valid. With
    // neither, the collision's present damage settings are left untouched.
    if (bDirectDamageOverride)
    {
        Collision.SetCollisionDamage(Damage, true);
    }
    else if (OverriddenDamageTag.IsValid())
    {
        Collision.DamageTag = OverriddenDamageTag;
        Collision.DamageCalculationOverrideContext = DamageOverrideContext;
    }
    Collision.bCheckTeam = bIsCheckTeamID;
    SetScale(Collision, Scale);
    Collision.bAttackOnlyOneTarget = bDoAttackOnlyOneTarget;
    Collision.bSpawnedFromPool = bFromPool;
    Collision.bDrawDebugImpactPoint = bIsDrawDebugImpactPoint;
    Collision.SourceAnimation = SourceAnimation;
    SetRootShapeRotation(Collision, Mesh, Rotation);
    // Called after the common values, so a derived notify can replace any of them.
    ApplyToCollision(Collision, Mesh);
    // Last, so that activation works with the finished configuration, including attachment.
    Collision.ActiveBullet();
}

// ---- Single shape -------------------------------------------------------------------------------

FString UNotifyBulletAttackCustomShape::GetNotifyName() const
{
    return FString::Printf(TEXT("Bullet Attack Custom Shape: %s"),
                           IsCustomShapeClass(BulletClass) ? *BulletClass->GetName() : TEXT("None"));
}

FTransform UNotifyBulletAttackCustomShape::GetSpawnTransform(USkeletalMeshComponent* Mesh) const
{
    // The attach flag has to agree with ApplyToCollision: it chooses the relative offset here, and
    // the actual attachment happens there.
    return LocalSpawnTransform(Mesh, SpawnPosition, bAttachOwner);
}

void UNotifyBulletAttackCustomShape::ApplyToCollision(ABulletAttackCollisionCustomShape& Collision,
                                                      USkeletalMeshComponent* Mesh) const
{
    Collision.TravelDistance = BulletDistance;
    // Written as authored: the clamp of SetBulletTravelSpeed is for content calls.
    Collision.TravelSpeed = Speed;
    Collision.Duration = Duration;
    Collision.DelayDuration = DelayDuration;
    Collision.TravelMode = Mode;
    Collision.bAttachedToOwner = bAttachOwner;
    Collision.bForcePlayMontageOnHit = bForcePlayMontageOnHit;
    // With the flag off, the montage fields are left as they are; only the flag itself is reset.
    if (bForcePlayMontageOnHit)
    {
        Collision.DefaultForcePlayMontageOnHitMontage = DefaultForcePlayMontageOnHitMontage;
        Collision.ForcePlayMontageOnHitOverrides = ForcePlayMontageOnHitOverrides;
    }
    if (bAttachOwner)
    {
        // Attached during setup, so the shape already follows its socket when it is activated.
        AttachCollision(Collision, Mesh, SocketName, AttachLocationRule, AttachRotationRule, AttachScaleRule);
    }
}

// ---- Line group ---------------------------------------------------------------------------------

UNotifyBulletAttackCustomShapeLineGroup::UNotifyBulletAttackCustomShapeLineGroup()
{
    AttackTagWindow = TAG_AttackTagWindow_Default;
}

FString UNotifyBulletAttackCustomShapeLineGroup::GetNotifyName() const
{
    return FString::Printf(TEXT("Bullet Attack Custom Shape Line Group: %s"),
                           IsCustomShapeClass(BulletClass) ? *BulletClass->GetName() : TEXT("None"));
}

TArray<float> UNotifyBulletAttackCustomShapeLineGroup::GetLineDelays() const
{
    TArray<float> Delays;
    // The first entry is added whatever SpawnCount is, so the list is never empty and Notify can
    // read its last element even for a count of 0.
    Delays.Add(DelayDuration);
    for (int32 Index = 1; Index < SpawnCount; ++Index)
    {
        // Each gap differs from the previous one by the delta. A first delay of 0.5, a gap of 0.2,
        // a delta of 0.1 and four shapes give 0.5, 0.7, 1.0 and 1.4. A negative delta can shrink a
        // gap to 0 but not below, so the delays never run backwards.
        Delays.Add(Delays.Last() +
                   FMath::Max(0.0f, InBetweenDelayDuration + float(Index - 1) * InBetweenDelayDurationDelta));
    }
    return Delays;
}

void UNotifyBulletAttackCustomShapeLineGroup::ApplyToCollision(ABulletAttackCollisionCustomShape& Collision,
                                                               USkeletalMeshComponent* Mesh) const
{
    Super::ApplyToCollision(Collision, Mesh);
    // The same two conditions guard the window opened in Notify, so shapes carry the tag exactly
    // when a window for it is requested on a character.
    if (bAutoAttackTagWindow && AttackTagWindow.IsValid())
    {
        Collision.AttackTags.AddTag(AttackTagWindow);
    }
}

void UNotifyBulletAttackCustomShapeLineGroup::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                     const FAnimNotifyEventReference& EventReference)
{
    // The inherited notify places one collision at the authored position and delay, and the loop
    // below adds SpawnCount more. A count of 3 therefore gives four collisions, of which the first
    // two share position and delay.
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    if (!Owner)
    {
        return;
    }
    // Only a message: the loop does not run for a negative count, and the delay list still holds
    // its first entry.
    if (SpawnCount < 0)
    {
        UE_LOG(LogBullet, Warning, TEXT("%s: negative spawn count %d; only the first collision is placed"),
               *GetName(), SpawnCount);
    }
    const TArray<float> Delays = GetLineDelays();
    if (ACharacterBase* Character = Cast<ACharacterBase>(Owner);
        Character && bAutoAttackTagWindow && AttackTagWindow.IsValid())
    {
        // With no line (SpawnCount 0 or less) the window covers the first collision alone.
        Character->StartAttackTagWindow(AttackTagWindow, true, Delays.Last() + Duration + ExtraAttackTagWindowTime);
    }
    // The hooks read delay and position from members, so the loop changes those members for each
    // shape. The authored values are saved here to be put back afterwards.
    const float FirstDelay = DelayDuration;
    const FVector FirstPosition = SpawnPosition;
    UAnimSequenceBase* Source = GetNotifyMontage(MeshComp, Animation, EventReference);
    for (int32 Index = 0; Index < SpawnCount; ++Index)
    {
        DelayDuration = Delays[Index];
        // Offsets are measured from the first position, not from the previous shape: (0, 0, 50)
        // with an offset of (100, 0, 0) gives (200, 0, 50) at index 2.
        SpawnPosition = FirstPosition + InBetweenOffset * double(Index);
        SpawnCollision(MeshComp, Source, GetSpawnTransform(MeshComp));
    }
    // Without this restore the notify would start its next run, on this mesh or another, from the
    // last shape of the line. Do not add an early return between the save and this point.
    DelayDuration = FirstDelay;
    SpawnPosition = FirstPosition;
}

// ---- Under the target -----------------------------------------------------------------------------

FString UNotifyBulletAttackCustomShapeUnderTarget::GetNotifyName() const
{
    return FString::Printf(TEXT("Bullet Attack Collision Custom Shape Under Target: %s"),
                           IsCustomShapeClass(BulletClass) ? *BulletClass->GetName() : TEXT("None"));
}

FTransform UNotifyBulletAttackCustomShapeUnderTarget::GetSpawnTransform(USkeletalMeshComponent* Mesh) const
{
    ACharacterBase* Owner = Mesh ? Cast<ACharacterBase>(Mesh->GetOwner()) : nullptr;
    // An owner that is not a character has neither feet nor target to trace from, so the shape
    // goes to the world origin.
    if (!Owner)
    {
        return FTransform::Identity;
    }
    // Traces from the character's feet plus an offset turned to its facing. The channels come from
    // the character's own movement component, so the target's ground is judged by the target's
    // rules. Without such a component the channel list is empty.
    const auto GroundUnder = [this, Mesh](const ACharacterBase& Character, const FVector& Offset,
                                          const TArray<AActor*>& Ignored, FVector& OutGround)
    {
        const UCharacterMovementComponentBase* Movement = Character.GetCharacterMovementComponentBase();
        const TArray<ECollisionChannel> Channels =
            Movement ? Movement->GetGroundCollisionChannels() : TArray<ECollisionChannel>();
        const FVector Start = Character.GetCharacterFeetLocation() + Character.GetActorRotation().RotateVector(Offset);
        return FGameCoreLibrary::TryGetGroundLocation(Mesh, Channels, Start, GroundTraceLength, Ignored, OutGround);
    };
    FVector Ground;
    ACharacterBase* Target = Cast<ACharacterBase>(Owner->GetAttackingTarget());
    // Both characters are ignored so the trace cannot end on one of their bodies. A failed trace
    // falls through to the owner's attempt, just as a missing target does, and the test flag
    // forces that route.
    if (Target && !bTestNoTarget && GroundUnder(*Target, GroundTraceStartOffset, {Owner, Target}, Ground))
    {
        return FTransform(Ground);
    }
    if (GroundUnder(*Owner, GroundTraceStartOffsetNoTarget, {Owner}, Ground))
    {
        return FTransform(Ground);
    }
    // The last resort when no ground was found: the caster's own position, untraced.
    const USceneComponent* Root = Owner->GetRootComponent();
    return FTransform(Root ? Root->GetComponentLocation() : Owner->GetActorLocation());
}

void UNotifyBulletAttackCustomShapeUnderTarget::ApplyToCollision(ABulletAttackCollisionCustomShape& Collision,
                                                                 USkeletalMeshComponent* Mesh) const
{
    (void)Mesh;
    // Travel speed and distance stay the collision's own.
    Collision.TravelMode = ECustomShapeBulletMode::Duration;
    Collision.Duration = Duration;
    Collision.DelayDuration = DelayDuration;
    // Written explicitly because a pooled collision may have been attached in an earlier use.
    Collision.bAttachedToOwner = false;
}

// ---- Critical fire wave ----------------------------------------------------------------------------

const FName UNotifyCriticalFireWave::CharmRowName(TEXT("Charm_026_CriticalFireWave"));

UNotifyCriticalFireWave::UNotifyCriticalFireWave()
{
    // With the direct override off, damage comes from the tag if one is set, and otherwise from
    // the collision itself.
    bDirectDamageOverride = false;
    Mode = ECustomShapeBulletMode::Both;
    Speed = 2.5f;
    BulletDistance = 2500.0f;
    Duration = 3.0f;
}

const UCharmCriticalFireWaveSkillConfig* UNotifyCriticalFireWave::GetCriticalFireWaveConfig(
    USkeletalMeshComponent* Mesh) const
{
    const ACharacterPlayerBase* Player = Mesh ? Cast<ACharacterPlayerBase>(Mesh->GetOwner()) : nullptr;
    // Every condition has to hold: the mesh belongs to a player, the burning buff is active, the
    // charm's passive skill is active and its config can be read. Otherwise null is returned,
    // which stands for no wave.
    if (!Player || !Player->IsBurningBuffActive())
    {
        return nullptr;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Mesh);
    const UCharmCriticalFireWaveSkillConfig* Config = nullptr;
    if (!Skills || !Skills->IsPassiveSkillTagNameActive(CharmRowName) ||
        !Skills->TryGetSkillConfig(CharmRowName, Config))
    {
        return nullptr;
    }
    return Config;
}

UClass* UNotifyCriticalFireWave::GetCollisionClass(USkeletalMeshComponent* Mesh) const
{
    const UCharmCriticalFireWaveSkillConfig* Config = GetCriticalFireWaveConfig(Mesh);
    // The class comes from the charm's config and the notify's own BulletClass is not consulted.
    return Config ? Config->BulletClass : nullptr;
}

void UNotifyCriticalFireWave::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                     const FAnimNotifyEventReference& EventReference)
{
    // Without the burning charm nothing is sent, and nothing is reported.
    if (IsCustomShapeClass(GetCollisionClass(MeshComp)))
    {
        // The class is checked before the base notify because PlaceCollision would log a warning
        // for the null class, and a missing charm is the normal case.
        Super::Notify(MeshComp, Animation, EventReference);
    }
}

// ---- State --------------------------------------------------------------------------------------

void UNotifyBulletAttackCustomShapeState::ApplyToCollision(ABulletAttackCollisionCustomShape& Collision,
                                                           USkeletalMeshComponent* Mesh) const
{
    (void)Collision;
    (void)Mesh;
}

void UNotifyBulletAttackCustomShapeState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                      float TotalDuration,
                                                      const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
    // Only characters are served, because the record that lets NotifyEnd find the collision is
    // stored on the character.
    if (!MeshComp || !Cast<ACharacterBase>(MeshComp->GetOwner()))
    {
        return;
    }
    // SetupCollision reads this during the call below. Another mesh playing the same state
    // overwrites it later, so it must not be relied on in NotifyEnd.
    StateDuration = TotalDuration;
    SpawnCollision(MeshComp, GetNotifyMontage(MeshComp, Animation, EventReference),
                   LocalSpawnTransform(MeshComp, SpawnPosition, bAttachOwner));
}

ABulletAttackCollisionCustomShape* UNotifyBulletAttackCustomShapeState::SpawnCollision(
    USkeletalMeshComponent* Mesh, UAnimSequenceBase* SourceAnimation, const FTransform& Transform)
{
    return PlaceCollision(*this, Mesh, BulletClass, Transform,
                          [&](ABulletAttackCollisionCustomShape& Collision, bool bFromPool)
                          { SetupCollision(Collision, Mesh, SourceAnimation, Transform, bFromPool); });
}

void UNotifyBulletAttackCustomShapeState::SetupCollision(ABulletAttackCollisionCustomShape& Collision,
                                                         USkeletalMeshComponent* Mesh,
                                                         UAnimSequenceBase* SourceAnimation,
                                                         const FTransform& Transform, bool bFromPool)
{
    // The mesh needs no check here, since PlaceCollision has already refused a null mesh or one
    // without an owner.
    AActor* Owner = Mesh->GetOwner();
    Collision.LaunchLocation = Transform.GetLocation();
    Collision.LaunchRotation = Transform.Rotator();
    Collision.SetOwner(Owner);
    // Same precedence as for one-shot notifies: typed damage first, then a valid tag, else the
    // collision's present settings.
    if (bOverrideDamageCalculation)
    {
        Collision.SetCollisionDamage(DamageCalculation, true);
    }
    else if (OverriddenDamageTag.IsValid())
    {
        Collision.DamageTag = OverriddenDamageTag;
        Collision.DamageCalculationOverrideContext = DamageOverrideContext;
    }
    Collision.bCheckTeam = bCheckTeam;
    SetScale(Collision, Scale);
    Collision.bSpawnedFromPool = bFromPool;
    Collision.bAttackOnlyOneTarget = false;
    Collision.bDrawDebugImpactPoint = bIsDrawDebugImpactPoint;
    Collision.SourceAnimation = SourceAnimation;
    SetRootShapeRotation(Collision, Mesh, Rotation);
    if (bIgnoreDamageToOwner && Owner)
    {
        // The owner is listed as already hit before the shape has touched anything.
        Collision.HitActors.AddUnique(Owner);
    }
    Collision.DelayDuration = 0.0f;
    Collision.TravelMode = ECustomShapeBulletMode::Duration;
    // The lifetime equals the length of the notify window; NotifyEnd handles the case where the
    // animation is cut short.
    Collision.Duration = StateDuration;
    Collision.bAttachedToOwner = bAttachOwner;
    // States offer no forced montage, so a setting left by an earlier user of the pooled collision
    // is switched off.
    Collision.bForcePlayMontageOnHit = false;
    if (bAttachOwner)
    {
        AttachCollision(Collision, Mesh, SocketName, AttachLocationRule, AttachRotationRule, AttachScaleRule);
    }
    if (ACharacterBase* Caster = Cast<ACharacterBase>(Owner))
    {
        // A new begin on this caster replaces the earlier entry. The use recorded is the one
        // ActiveBullet below starts.
        NotifySpawnedActor Entry;
        Entry.Actor = &Collision;
        Entry.UseCount = Collision.GetUseCount() + 1;
        // Keyed by this notify on each caster, so two enemies playing the same animation keep
        // separate entries even though they share the notify object.
        Caster->NotifySpawnedActors.Add(TWeakObjectPtr<UObject>(this), Entry);
    }
    // Still ahead of activation, so damage chosen by a derived state is in place when the shape
    // becomes active.
    ApplyToCollision(Collision, Mesh);
    Collision.ActiveBullet();
}

void UNotifyBulletAttackCustomShapeState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                                    const FAnimNotifyEventReference& EventReference)
{
    Super::NotifyEnd(MeshComp, Animation, EventReference);
    ACharacterBase* Caster = MeshComp ? Cast<ACharacterBase>(MeshComp->GetOwner()) : nullptr;
    NotifySpawnedActor Entry;
    // The entry is removed as it is read, so a second end for the same window finds nothing and
    // does no harm.
    if (!Caster || !Caster->NotifySpawnedActors.RemoveAndCopyValue(TWeakObjectPtr<UObject>(this), Entry))
    {
        return;
    }
    // Only the use this state placed: a collision that already left and was drawn again belongs
    // to its new user.
    auto* Collision = Cast<ABulletAttackCollisionCustomShape>(Entry.Actor.Get());
    // If the count was 4 at setup, the entry holds 5. A collision redrawn by someone else has
    // reached 6 and is left alone; one that ran out by itself may still show 5, which is why it
    // must also be in use.
    if (Collision && Collision->GetUseCount() == Entry.UseCount && Collision->IsInUse())
    {
        Collision->DeactiveBullet();
    }
}

// ---- Skill state -----------------------------------------------------------------------------------

void UNotifySkillBulletAttackState::ApplyToCollision(ABulletAttackCollisionCustomShape& Collision,
                                                     USkeletalMeshComponent* Mesh) const
{
    // Assigned before the skill checks, so the first player is credited even when the skill
    // supplies no damage.
    Collision.DamageOwner = UGameplayStatics::GetPlayerCharacter(Mesh, 0);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Mesh);
    OwnedSkillData Owned;
    // If the skill is not owned or has no info, the function leaves the damage already chosen by
    // SetupCollision in force.
    if (!Skills || !Skills->GetOwnedSkill(SkillTag, Owned))
    {
        return;
    }
    const UInstantSkillInfo* Info = Skills->GetInstantSkillInfo(SkillTag);
    if (!Info)
    {
        return;
    }
    // Damage typed into the notify takes precedence over the skill; without this return the
    // level's config would replace it.
    if (bOverrideDamageCalculation)
    {
        Collision.SetCollisionDamage(DamageCalculation, true);
        return;
    }
    // The config belongs to the owned skill's current level. A missing config or one of another
    // type fails the cast and changes nothing.
    if (const auto* Config =
            Cast<UDamageCalculationSkillConfig>(Info->GetInstantSkillLevelInfo(Owned.SkillLevel).Config))
    {
        Collision.SetCollisionDamage(Config->CollisionDamage, true);
    }
}
