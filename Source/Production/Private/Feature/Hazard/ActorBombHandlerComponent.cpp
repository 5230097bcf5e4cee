/*
 * Turns a montage notify on the owning character into a volley of bombs from the spawn manager
 * whose area the character stands in. BeginPlay looks up that manager and listens to the
 * character's anim instance. Each throw notify checks the remembered manager against the owner's
 * position, searches again if needed, and then asks the manager for a volley size and that many
 * bombs. EndPlay stops listening.
 */
#include "Feature/Hazard/ActorBombHandlerComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimTypes.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/Hazard/BombSpawnManager.h"
#include "Feature/Projectile/NotifyMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UActorBombHandlerComponent, "/Script/Production")
{
    // Dynamic delegates call their target through reflection by name, so the handler must be
    // registered for the binding in BeginPlay to reach it.
    REFLECT_FUNCTION(Class, OnMontageNotifyBegin, {"NotifyName", "Payload"});
}

namespace
{
const FName ThrowBombNotify(TEXT("ThrowBomb"));
} // namespace

void UActorBombHandlerComponent::BeginPlay()
{
    Super::BeginPlay();
    ActiveBombSpawnManager = FindBombSpawnManager();
    const auto* Character = Cast<ACharacterBase>(GetOwner());
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    if (UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr)
    {
        AnimInstance->OnPlayMontageNotifyBegin.AddUniqueDynamic(this, &UActorBombHandlerComponent::OnMontageNotifyBegin);
        BoundAnimInstance = AnimInstance;
    }
}

void UActorBombHandlerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    // Unbinds from the instance remembered in BeginPlay, not from the mesh's current one, since a
    // mesh can be given another anim instance in between.
    if (UAnimInstance* AnimInstance = BoundAnimInstance.Get())
    {
        AnimInstance->OnPlayMontageNotifyBegin.RemoveDynamic(this, &UActorBombHandlerComponent::OnMontageNotifyBegin);
    }
    BoundAnimInstance.Reset();
}

ABombSpawnManager* UActorBombHandlerComponent::FindBombSpawnManager() const
{
    const AActor* Owner = GetOwner();
    UWorld* World = GetWorld();
    if (!Owner || !World)
    {
        return nullptr;
    }
    const FVector Location = FGameCoreLibrary::ActorLocation(Owner);
    ABombSpawnManager* Nearest = nullptr;
    double NearestDistance = 0.0;
    for (TActorIterator<ABombSpawnManager> It(World); It; ++It)
    {
        if (!It->IsInsideBomberArea(Location))
        {
            continue;
        }
        // Squared distances order the managers just as real ones do: 300 and 400 units compare as
        // 90000 and 160000. Where areas overlap the nearest manager wins, and on a tie the first
        // one found stays.
        const double Distance = FVector::DistSquared(FGameCoreLibrary::ActorLocation(*It), Location);
        if (!Nearest || Distance < NearestDistance)
        {
            Nearest = *It;
            NearestDistance = Distance;
        }
    }
    return Nearest;
}

void UActorBombHandlerComponent::OnMontageNotifyBegin(FName NotifyName, const FBranchingPointNotifyPayload& Payload)
{
    if (NotifyName != ThrowBombNotify)
    {
        return;
    }
    AActor* Owner = GetOwner();
    ABombSpawnManager* Manager = ActiveBombSpawnManager.Get();
    // The owner may have walked out of the remembered area since the last throw. The new result is
    // stored even when it is null, so the next notify searches again.
    if (!Manager || !Owner || !Manager->IsInsideBomberArea(FGameCoreLibrary::ActorLocation(Owner)))
    {
        Manager = FindBombSpawnManager();
        ActiveBombSpawnManager = Manager;
    }
    if (!Manager)
    {
        return;
    }
    UAnimSequenceBase* Montage =
        GetMontageByInstanceId(Payload.SkelMeshComponent, Payload.SequenceAsset, Payload.MontageInstanceID);
    // The size is drawn once, in the loop's initialiser; a draw of 0 or less throws nothing.
    for (int32 Count = Manager->DrawVolleySize(); Count > 0; --Count)
    {
        Manager->SpawnBomb(Owner, Montage);
    }
}
