/*
 * Fires bullets one by one at randomly picked characters inside a sphere, passing over the target
 * of the shot before. Starting from the pool resets the counters and fires at once; after that
 * Tick runs the cooldown down and calls FireBullet again. FireBullet builds a context, spawns from
 * it and remembers its target, which GetBulletTargetActor then leaves out. SpawnMesh has to be set
 * before the pool starts the area, because no shot is made without it.
 */
#include "Feature/Bullet/UniqueRandomBulletArea.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletActorBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AUniqueRandomBulletArea, "/Script/Production")
{
    Class.Interface<ISpawnBulletInterface>();
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, BulletClass, Edit);
    REFLECT_PROPERTY(Class, TargetRadius, Edit);
    REFLECT_PROPERTY(Class, BulletCooldown, Edit);
    REFLECT_PROPERTY(Class, bUseMaxBulletCount, Edit);
    REFLECT_PROPERTY(Class, MaxBulletCount, Edit);
    REFLECT_PROPERTY(Class, ObjectTypes, Edit);
    REFLECT_PROPERTY(Class, bNerfWhenOwnerOneHP, Edit);
    REFLECT_PROPERTY(Class, NerfMaxBulletCount, Edit);
    REFLECT_PROPERTY(Class, bShowDebug, Edit);
    REFLECT_FUNCTION(Class, FireBullet, {}, FUNC_BlueprintCallable);
}

AUniqueRandomBulletArea::AUniqueRandomBulletArea()
{
    PrimaryActorTick.bCanEverTick = true;
}

void AUniqueRandomBulletArea::EVENT_OnPoolBeginPlay_Implementation()
{
    ++UseCount;
    LastBulletTarget.Reset();
    // Cleared before FireBullet, which adds a full BulletCooldown on top, so the second shot comes
    // one cooldown after the first.
    CooldownRemaining = 0.0f;
    BulletsFired = 0.0f;
    FireBullet();
}

void AUniqueRandomBulletArea::EVENT_OnPoolEndPlay_Implementation()
{
    DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
    // Without a mesh FireBullet does nothing, so a returned area stays silent until it is given a
    // new one.
    SpawnMesh.Reset();
}

void AUniqueRandomBulletArea::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // While pooled, the cooldown stands still as well.
    if (IsInPool())
    {
        return;
    }
    CooldownRemaining -= DeltaSeconds;
    if (CooldownRemaining <= 0.0f)
    {
        FireBullet();
    }
}

void AUniqueRandomBulletArea::FireBullet()
{
    USkeletalMeshComponent* Mesh = SpawnMesh.Get();
    if ((bUseMaxBulletCount && BulletsFired >= float(MaxBulletCount)) || !Mesh)
    {
        return;
    }
    ::BulletClass Record = BulletClass;
    if (bNerfWhenOwnerOneHP)
    {
        if (const auto* Player = Cast<ACharacterPlayerBase>(Mesh->GetOwner()))
        {
            // The lower cap binds only while the player is nearly dead; otherwise just the
            // MaxBulletCount test above limits the count.
            if (Player->IsOverheatNearlyDead() && BulletsFired >= float(NerfMaxBulletCount))
            {
                return;
            }
            Record.Damage.bOverrideAttackDamage = true;
            Record.Damage.AttackDamageOverrideAmount = 1.0f;
        }
    }
    BulletsFired += 1.0f;
    const SpawnBulletContext Context = MakeSpawnBulletContext(Record, Mesh);
    SpawnBullet(Context);
    // A shot without a target clears the memory, so the character hit before it can be chosen
    // again.
    LastBulletTarget = Context.TargetActor;
    // Adding instead of assigning carries the overshoot of the frame: with a cooldown of 0.5 and
    // -0.02 remaining, the next wait is 0.48, which keeps the average rate independent of frame
    // length.
    CooldownRemaining += BulletCooldown;
}

AActor* AUniqueRandomBulletArea::GetBulletTargetActor(const SpawnBulletContext& Context)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    const USceneComponent* Root = GetRootComponent();
    const FVector Center = Root ? Root->GetComponentLocation() : GetActorLocation();
    FCollisionObjectQueryParams Objects;
    for (const ECollisionChannel Channel : ObjectTypes)
    {
        Objects.AddObjectTypesToQuery(Channel);
    }
    FCollisionQueryParams Params(FName(TEXT("UniqueRandomBulletTarget")), false, this);
    if (Context.OwnerActor)
    {
        Params.AddIgnoredActor(Context.OwnerActor);
    }
    if (AActor* Last = LastBulletTarget.Get())
    {
        Params.AddIgnoredActor(Last);
    }
    TArray<FOverlapResult> Overlaps;
    // With no object types the query is skipped and the result is null.
    if (!ObjectTypes.IsEmpty())
    {
        World->OverlapMultiByObjectType(Overlaps, Center, FQuat::Identity, Objects,
                                        FCollisionShape::MakeSphere(TargetRadius), Params);
    }
    TArray<AActor*> Candidates;
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        if (Cast<ACharacterBase>(Actor) && Actor != Context.OwnerActor && Actor != LastBulletTarget.Get())
        {
            // An actor can overlap with several components; AddUnique gives it one entry, so it is
            // no likelier to be drawn than the others.
            Candidates.AddUnique(Actor);
        }
    }
    return Candidates.IsEmpty() ? nullptr : Candidates[FMath::RandHelper(Candidates.Num())];
}

FRotator AUniqueRandomBulletArea::GetSpawnRotation(const SpawnBulletContext& Context)
{
    if (Context.TargetActor)
    {
        return ISpawnBulletInterface::GetSpawnRotation(Context);
    }
    // Maps 0..32767 onto -180..180 degrees: 0 gives -180 and 32767 gives 180.
    const float Yaw = float(FMath::Rand() & 0x7FFF) * 360.0f / 32767.0f - 180.0f;
    return FRotator(0.0, Yaw, 0.0);
}
