// UPairAnimationComponent: plays two matching montages at once, one on its character (the
// attacker: grabs, qi drain, revive) and one on a target character, and keeps the target on a
// socket of the attacker's mesh while both play. Characters create it in their constructor.
//
// Rules a caller must know:
// - Ticks exactly while a pair runs. The first update after a start only aligns the target; the
//   montage ends are watched from the second update on.
// - Each start advances the pair counter, the id of the running pair. Ends of an older pair are
//   ignored by FinishPairAnimation, while its target still reports its own end
//   (OnPairTargetMontageEnded with the older id).
// - A start while a pair runs puts the running target's mesh back first, so every target ends at
//   the relative location it had before its pair.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;
class UAnimMontage;

// Where the attacker stands when a pair starts: where it is, at OverrideStartLocation, or away
// from a wall (to the room's fallback point, player only).
enum class EPairAnimLocationPolicy : uint8
{
    Default = 0,
    Override = 1,
    AvoidWall = 2,
};
DECLARE_ENUM(EPairAnimLocationPolicy)

// The request of a pair animation.
struct PRODUCTION_API PairAnimParams
{
    DECLARE_STRUCT(PairAnimParams)
    UAnimMontage* SelfMontage = nullptr;
    UAnimMontage* TargetMontage = nullptr;
    EPairAnimLocationPolicy StartLocation = EPairAnimLocationPolicy::Default;
    FVector OverrideStartLocation = FVector::ZeroVector;
    TArray<ECollisionChannel> WallCheckChannels = {ECC_WorldStatic};
    float WallCheckRadius = 60.0f;
    FName WallFallbackKey = FName(TEXT("PairAnimFallback"));
    bool bIsGrabAttack = true;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnFinishPairAnimation, ACharacterBase*, TargetCharacter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnPairTargetMontageEnded, ACharacterBase*, TargetCharacter,
                                             int64, PairID);

class PRODUCTION_API UPairAnimationComponent : public UActorComponent
{
    DECLARE_CLASS(UPairAnimationComponent, UActorComponent)
public:
    UPairAnimationComponent();
    explicit UPairAnimationComponent(const FObjectInitializer& ObjectInitializer);

    FOnFinishPairAnimation OnFinishPairAnimation;
    FName ExecuteTargetJointsSocket = FName(TEXT("TargetPos_Jnt"));
    FOnPairTargetMontageEnded OnPairTargetMontageEnded;

    // Nothing unless the owner lives, the target is a live character and both montages are set.
    void PlayPairingAnimation(AActor* TargetActor, const PairAnimParams& Params);
    // Ends the running pair; with bStopMontage also stops both montages and reports the target's end.
    void StopPairingAnimation(bool bStopMontage);
    bool IsPairAnimation() const { return IsComponentTickEnabled(); }
    ACharacterBase* GetCurrentTarget() const { return CurrentTarget.Get(); }
    int64 GetPairCounter() const { return PairCounter; }

    // Ends the pair of this id (0: the running one), when it runs.
    void FinishPairAnimation(int64 PairID);
    void HandleTargetMontageEnded(int64 PairID);

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void PlaceOwner(ACharacterBase& Owner, ACharacterBase& Target, const PairAnimParams& Params) const;
    void RestoreTargetMesh();

    TWeakObjectPtr<ACharacterBase> OwnerCharacter;
    TWeakObjectPtr<ACharacterBase> CurrentTarget;
    int64 PairCounter = 0;
    TMap<int64, TWeakObjectPtr<ACharacterBase>> PendingTargets;
    TWeakObjectPtr<UAnimMontage> SelfMontage;
    TWeakObjectPtr<UAnimMontage> TargetMontage;
    bool bStarted = false;
    FVector SavedTargetMeshLocation = FVector::ZeroVector;
};
