/*
 * Plays two montages at once, one on the owner and one on a target, and holds the target at a
 * socket of the owner's mesh until either montage ends or the pair is stopped.
 * PlayPairingAnimation gives the pair a number from PairCounter, and the callbacks carry it so
 * that late ones from an earlier pair are told apart. The tick moves the target and also watches
 * for montages that stopped. FinishPairAnimation ends the pair, while HandleTargetMontageEnded
 * reports the end of the target's montage once per number through PendingTargets.
 */
#include "Feature/Character/Component/PairAnimationComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EPairAnimLocationPolicy, "/Script/Production")
{
    Enum.Value(EPairAnimLocationPolicy::Default, "Default");
    Enum.Value(EPairAnimLocationPolicy::Override, "Override");
    Enum.Value(EPairAnimLocationPolicy::AvoidWall, "AvoidWall");
}

IMPLEMENT_STRUCT(PairAnimParams, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, SelfMontage, Edit);
    REFLECT_PROPERTY(Struct, TargetMontage, Edit);
    REFLECT_PROPERTY(Struct, StartLocation, Edit);
    REFLECT_PROPERTY(Struct, OverrideStartLocation, Edit);
    REFLECT_PROPERTY(Struct, WallCheckChannels, Edit);
    REFLECT_PROPERTY(Struct, WallCheckRadius, Edit);
    REFLECT_PROPERTY(Struct, WallFallbackKey, Edit);
    REFLECT_PROPERTY(Struct, bIsGrabAttack, Edit);
}

IMPLEMENT_CLASS(UPairAnimationComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnFinishPairAnimation, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, ExecuteTargetJointsSocket, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnPairTargetMontageEnded, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, PlayPairingAnimation, {"TargetActor", "Params"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopPairingAnimation, {"bStopMontage"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsPairAnimation, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// A missing mesh, anim instance or montage counts as not playing, which ends a started pair in the
// tick.
bool IsPlaying(const ACharacterBase& Character, const UAnimMontage* Montage)
{
    const USkeletalMeshComponent* Mesh = Character.GetMesh();
    const UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
    return AnimInstance && Montage && AnimInstance->Montage_IsPlaying(Montage);
}
} // namespace

UPairAnimationComponent::UPairAnimationComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UPairAnimationComponent::UPairAnimationComponent(const FObjectInitializer& ObjectInitializer)
    : UPairAnimationComponent()
{
    (void)ObjectInitializer;
}

void UPairAnimationComponent::BeginPlay()
{
    Super::BeginPlay();
    OwnerCharacter = Cast<ACharacterBase>(GetOwner());
}

void UPairAnimationComponent::PlayPairingAnimation(AActor* TargetActor, const PairAnimParams& Params)
{
    ACharacterBase* Owner = OwnerCharacter.Get();
    ACharacterBase* Target = Cast<ACharacterBase>(TargetActor);
    if (!Owner || !IsValid(Target) || !Params.SelfMontage || !Params.TargetMontage)
    {
        return;
    }
    // A pair replaced while it runs gives its target's mesh back before this one is saved.
    if (IsPairAnimation())
    {
        RestoreTargetMesh();
    }
    if (USkeletalMeshComponent* TargetMesh = Target->GetMesh())
    {
        // The target's mesh is centred on its actor for the length of the pair: (12, -5, -90)
        // becomes (0, 0, -90). If this were read before the earlier pair was restored, pairing the
        // same target again would save the centred place as its own.
        SavedTargetMeshLocation = TargetMesh->GetRelativeLocation();
        TargetMesh->SetRelativeLocation(FVector(0.0, 0.0, SavedTargetMeshLocation.Z));
    }
    PlaceOwner(*Owner, *Target, Params);

    SelfMontage = Params.SelfMontage;
    TargetMontage = Params.TargetMontage;
    bStarted = false;
    CurrentTarget = Target;
    // The number goes up before the montages play, so if they interrupt those of pair 3, its
    // callbacks no longer match pair 4 and cannot finish it. Pair 3's target stays in
    // PendingTargets and is still reported.
    const int64 PairID = ++PairCounter;
    PendingTargets.Add(PairID, Target);

    CharacterPlayMontageInfo SelfPlay(Params.SelfMontage, NAME_None, 1.0f, true);
    SelfPlay.OnEnded.BindWeakLambda(this,
                                    [this, PairID](UAnimMontage*, bool) { FinishPairAnimation(PairID); });
    Owner->PlayMontage(SelfPlay, FVector::ZeroVector);
    CharacterPlayMontageInfo TargetPlay(Params.TargetMontage, NAME_None, 1.0f, true);
    TargetPlay.OnEnded.BindWeakLambda(this,
                                      [this, PairID](UAnimMontage*, bool)
                                      {
                                          FinishPairAnimation(PairID);
                                          HandleTargetMontageEnded(PairID);
                                      });
    Target->PlayMontage(TargetPlay, FVector::ZeroVector);
    SetComponentTickEnabled(true);
}

// Moves the owner, or leaves it where it is, before the montages start. AvoidWall keeps the
// current place unless an object of the given types lies within WallCheckRadius; without channels
// or a positive radius it does not check.
void UPairAnimationComponent::PlaceOwner(ACharacterBase& Owner, ACharacterBase& Target,
                                         const PairAnimParams& Params) const
{
    switch (Params.StartLocation)
    {
    case EPairAnimLocationPolicy::Override:
        Owner.SetActorLocation(Params.OverrideStartLocation, false, nullptr, ETeleportType::TeleportPhysics);
        return;
    case EPairAnimLocationPolicy::AvoidWall:
    {
        const UWorld* World = GetWorld();
        if (!World || Params.WallCheckChannels.IsEmpty() || Params.WallCheckRadius <= 0.0f)
        {
            return;
        }
        FCollisionQueryParams Query(FName(TEXT("PairAnimWallCheck")), false, &Owner);
        Query.AddIgnoredActor(&Target);
        FCollisionObjectQueryParams Objects;
        for (const ECollisionChannel Channel : Params.WallCheckChannels)
        {
            Objects.AddObjectTypesToQuery(Channel);
        }
        if (!World->OverlapAnyTestByObjectType(Owner.GetActorLocation(), FQuat::Identity, Objects,
                                               FCollisionShape::MakeSphere(Params.WallCheckRadius), Query))
        {
            return;
        }
        FVector Fallback;
        if (Owner.FindPairAnimationFallbackLocation(Params.WallFallbackKey, Fallback))
        {
            Owner.SetActorLocation(Fallback, false, nullptr, ETeleportType::TeleportPhysics);
        }
        return;
    }
    case EPairAnimLocationPolicy::Default:
    default:
        return;
    }
}

void UPairAnimationComponent::RestoreTargetMesh()
{
    ACharacterBase* Target = CurrentTarget.Get();
    if (USkeletalMeshComponent* TargetMesh = Target ? Target->GetMesh() : nullptr)
    {
        TargetMesh->SetRelativeLocation(SavedTargetMeshLocation);
    }
}

void UPairAnimationComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const ACharacterBase* Owner = OwnerCharacter.Get();
    if (!Owner)
    {
        return;
    }
    // bStarted is still off on the first tick after a start, so a montage that is not yet playing
    // then does not end the pair.
    if (bStarted && !IsPlaying(*Owner, SelfMontage.Get()))
    {
        FinishPairAnimation(0);
        return;
    }
    ACharacterBase* Target = CurrentTarget.Get();
    if (!Target)
    {
        bStarted = true;
        return;
    }
    if (bStarted && !IsPlaying(*Target, TargetMontage.Get()))
    {
        // The number is read first because a listener in FinishPairAnimation may start a new pair
        // and raise PairCounter.
        const int64 PairID = PairCounter;
        FinishPairAnimation(0);
        HandleTargetMontageEnded(PairID);
        return;
    }
    bStarted = true;
    const USkeletalMeshComponent* Mesh = Owner->GetMesh();
    if (!Mesh)
    {
        return;
    }
    const FTransform Socket = Mesh->GetSocketTransform(ExecuteTargetJointsSocket);
    const UCapsuleComponent* Capsule = Target->GetCapsuleComponent();
    // A character's location is its capsule's centre, so the half height puts the feet at the
    // socket. The move sweeps and may stop short at an obstacle. Pitch and roll are set to zero,
    // which keeps the target upright, and a socket yaw of 120 gives 30.
    const double Raise = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0;
    Target->SetActorLocation(Socket.GetLocation() + FVector(0.0, 0.0, Raise), true);
    Target->SetActorRotation(FRotator(0.0, Socket.Rotator().Yaw - 90.0, 0.0));
}

// Ends the running pair if PairID is its number or 0, which stands for whichever pair is current.
// The tick and the mesh are dealt with before the broadcast, because a listener may start the next
// pair, and doing it afterwards would undo that pair's set-up.
void UPairAnimationComponent::FinishPairAnimation(int64 PairID)
{
    if ((PairID != 0 && PairID != PairCounter) || !IsPairAnimation())
    {
        return;
    }
    SetComponentTickEnabled(false);
    RestoreTargetMesh();
    const int64 CounterBefore = PairCounter;
    OnFinishPairAnimation.Broadcast(CurrentTarget.Get());
    // A changed counter means that a listener started a new pair, whose CurrentTarget must be
    // kept.
    if (PairCounter == CounterBefore)
    {
        CurrentTarget.Reset();
    }
}

// Both the tick and the montage's callback can arrive here for the same pair. Whichever comes
// first removes the entry, and the later one finds nothing and returns. A target that no longer
// exists is dropped without a broadcast.
void UPairAnimationComponent::HandleTargetMontageEnded(int64 PairID)
{
    TWeakObjectPtr<ACharacterBase> Target;
    if (!PendingTargets.RemoveAndCopyValue(PairID, Target))
    {
        return;
    }
    if (ACharacterBase* Alive = Target.Get())
    {
        OnPairTargetMontageEnded.Broadcast(Alive, PairID);
    }
}

void UPairAnimationComponent::StopPairingAnimation(bool bStopMontage)
{
    // Taken before the montages are stopped, since their callbacks may finish the pair and clear
    // CurrentTarget.
    const int64 PairID = CurrentTarget.IsValid() ? PairCounter : 0;
    if (!bStopMontage)
    {
        FinishPairAnimation(PairID);
        return;
    }
    if (ACharacterBase* Owner = OwnerCharacter.Get())
    {
        Owner->StopAnimMontage(nullptr);
    }
    if (ACharacterBase* Target = CurrentTarget.Get())
    {
        Target->StopAnimMontage(nullptr);
    }
    FinishPairAnimation(PairID);
    if (PairID != 0)
    {
        HandleTargetMontageEnded(PairID);
    }
}
