#include "Feature/Player/CharacterPlayerBase.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/DataAsset.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Combat/PlayerComboCounterComponent.h"
#include "Feature/CombatNotify/HitStopManagerComponent.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/DesiredMovementComponent.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/Player/PlayerJumpToTargetComponent.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/Player/Targeting/SoftLockPlayerComponent.h"
#include "Feature/Player/Targeting/TemporaryLockTargetComponent.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/PlayerIgniteSkillComponent.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterPlayerBase, "/Script/Production")
{
    Class.Interface<IPlayerReviveEventInterface>();
    REFLECT_PROPERTY(Class, PlayerCurrencyComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, JumpToTargetComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CheckPointComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, DAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DefaultDAPlayerAnimation, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, OnRespawnPlayer, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnDeadInCombatStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, IgniteSkillComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ComboCounterComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TargetedByEnemiesComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, AddIgniteStacks, {"Count"}, FUNC_BlueprintCallable);
    REFLECT_PROPERTY(Class, PlayerStatProgressionComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, QiDrainFilterDataArray, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ResetQi, {"bMaxValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddIgniteValue, {"IgniteValue", "IgniteEvent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIgniteValue, {"IgniteValue", "IgniteEvent"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddIgniteSkillGauge, {"Amount"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, RemoveIgniteValue, {"Amount"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsIgniteGaugeMin, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, CurrentStateType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PreviousStateType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnPlayerStateTypeChangedEvent, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetCurrentStateType, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetPreviousStateType, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, DesiredMovementComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, TemporaryLockTargetComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, LockTargetComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, SoftLockPlayerComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, KeepSoftLockTargetTime, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, KeepSoftLockTargetDistance, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnPerfectDodge, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, GetLockTargetActor, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ActivateLockTarget, {"bAllowTargetOutsideViewport"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ActivateLockTargetWithSpecificCharacter, {"Character"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DeactivateLockTarget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearSoftLockTarget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ProvideFocusTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, ExecutionStrikeComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, IsJumping, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, HitStopManagerComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, AimBulletTimeComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, MinPlungeAttackHeight, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, IsOverheat, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_PROPERTY(Class, OnEventReviveClaimedHit, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, InAirCollisionProfile, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SwordStanceComponent, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_FUNCTION(Class, SetStatePlayerHUDVisibility, {"bIsShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetAnimInstancePlayerBase, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsBurningBuffActive, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetQi, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// The capsule's profile on the ground.
constexpr const TCHAR* PlayerCollisionProfile = TEXT("PlayerProfile");
} // namespace

ACharacterPlayerBase::ACharacterPlayerBase() : ACharacterPlayerBase(FObjectInitializer::Get()) {}

ACharacterPlayerBase::ACharacterPlayerBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer.SetDefaultSubobjectClass<UPlayerCharacterMovementComponent>(
          ACharacter::CharacterMovementComponentName))
{
    CreatePlayerComponents();
}

void ACharacterPlayerBase::CreatePlayerComponents()
{
    PlayerCurrencyComponent =
        CreateDefaultSubobject<UPlayerCurrencyComponent>(TEXT("PlayerCurrencyComponent"));
    CheckPointComponent = CreateDefaultSubobject<UCheckPointComponent>(TEXT("CheckPointComponent"));
    IgniteSkillComponent = CreateDefaultSubobject<UPlayerIgniteSkillComponent>(TEXT("IgniteSkillComponent"));
    PlayerStatProgressionComponent =
        CreateDefaultSubobject<UPlayerStatProgressionComponent>(TEXT("PlayerStatProgressionComponent"));
    ComboCounterComponent =
        CreateDefaultSubobject<UPlayerComboCounterComponent>(TEXT("ComboCounterComponent"));
    TargetedByEnemiesComponent =
        CreateDefaultSubobject<UPlayerTargetedByEnemiesComponent>(TEXT("TargetedByEnemiesComponent"));
    DesiredMovementComp = CreateDefaultSubobject<UDesiredMovementComponent>(TEXT("DesiredMovementComp"));
    JumpToTargetComp = CreateDefaultSubobject<UPlayerJumpToTargetComponent>(TEXT("JumpToTargetComp"));
    TemporaryLockTargetComp =
        CreateDefaultSubobject<UTemporaryLockTargetComponent>(TEXT("TempLockTargetComp"));
    LockTargetComp = CreateDefaultSubobject<ULockTargetComponent>(TEXT("LockTargetComp"));
    SoftLockPlayerComp = CreateDefaultSubobject<USoftLockPlayerComponent>(TEXT("SoftLockPlayerComponent"));
    ExecutionStrikeComp =
        CreateDefaultSubobject<UPlayerExecutionStrikeComponent>(TEXT("ExecutionStrikeComp"));
    HitStopManagerComponent =
        CreateDefaultSubobject<UHitStopManagerComponent>(TEXT("HitStopManagerComponent"));
    AimBulletTimeComponent =
        CreateDefaultSubobject<UPlayerAimBulletTimeComponent>(TEXT("AimBulletTimeComponent"));
    NotifyCharacter.SetNumZeroed(static_cast<int32>(EPlayerNotifyType::Max));
}

void ACharacterPlayerBase::BeginPlay()
{
    Super::BeginPlay();
    // With a loading gate the player announces itself once the gate has finished.
    if (const auto& RunWhenLoadingFinished = FControllableCharacterServices::RunWhenLoadingFinished())
    {
        TWeakObjectPtr<ACharacterPlayerBase> WeakThis(this);
        RunWhenLoadingFinished(this,
                               [WeakThis]
                               {
                                   if (ACharacterPlayerBase* Player = WeakThis.Get())
                                   {
                                       Player->AnnounceInitialized();
                                   }
                               });
    }
}

void ACharacterPlayerBase::AnnounceInitialized()
{
    bIsInitialized = true;
    FControllableCharacterServices::OnPlayerCharacterAnnounced().Broadcast(this);
}

FOnAnyPlayerDamaged& ACharacterPlayerBase::OnAnyPlayerDamaged()
{
    static FOnAnyPlayerDamaged Event;
    return Event;
}

void ACharacterPlayerBase::ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                               DamageResult& Result)
{
    Super::ApplyHitPointDamage(HitResult, Damage, Result);
    const float Incoming =
        Damage.bIsRawHitPointDamage ? Damage.AttackDamage : FMath::FloorToFloat(Damage.AttackDamage);
    if (Incoming > 0.0f && CanTakeHitPointDamage())
    {
        OnAnyPlayerDamaged().Broadcast(this, Damage, PredictLethalDamage(Damage));
    }
}

ACombatRoom* ACharacterPlayerBase::GetCurrentCombatRoomController() const
{
    return CurrentCombatRoom.Get();
}

bool ACharacterPlayerBase::IsPlayerInCombatRoom() const
{
    return CurrentCombatRoom.IsValid();
}

void ACharacterPlayerBase::ResetQi(bool bMaxValue)
{
    QiValue = bMaxValue ? MaxQiValue : MinQiValue;
    CrackAmount = 0;
    CriticalCrackAmount = 0;
}

void ACharacterPlayerBase::SetMaxQi(int32 NewMax, bool bUpdate)
{
    (void)bUpdate; // the qi bar reads the values; nothing else listens yet
    const int32 Delta = NewMax - MaxQiValue;
    MaxQiValue = NewMax;
    QiValue =
        FMath::Clamp(Delta > 0 ? QiValue + Delta : QiValue, MinQiValue, FMath::Max(MinQiValue, MaxQiValue));
}

void ACharacterPlayerBase::SetMaxHitPoint(float NewMax, bool bHealByIncrease)
{
    const int32 Delta = static_cast<int32>(NewMax - HitPoint.MaxValue);
    SetMaxHitPoint(NewMax);
    if (bHealByIncrease && Delta > 0)
    {
        HitPoint.AddValue(static_cast<float>(Delta));
    }
    if (Delta != 0)
    {
        SetHitPoint(HitPoint.Value);
    }
}

namespace
{
// Gauge changes of about zero are ignored.
constexpr float IgniteValueTolerance = 1e-8f;
} // namespace

void ACharacterPlayerBase::SetIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent)
{
    (void)IgniteEvent;
    IgniteGaugeRawValue =
        FMath::Clamp(IgniteValue, MinIgniteValue, FMath::Max(MinIgniteValue, IgniteGaugeMaxValue));
}

void ACharacterPlayerBase::AddIgniteValue(float IgniteValue, EIgniteEvent IgniteEvent)
{
    if (FMath::Abs(IgniteValue) <= IgniteValueTolerance || IgniteGaugeRawValue >= IgniteGaugeMaxValue)
    {
        return;
    }
    SetIgniteValue(IgniteGaugeRawValue + IgniteValue, IgniteEvent);
}

void ACharacterPlayerBase::RemoveIgniteValue(float Amount)
{
    SetIgniteValue(IgniteGaugeRawValue - Amount, EIgniteEvent::System);
}

void ACharacterPlayerBase::AddIgniteSkillGauge(float Amount)
{
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->AddIgniteSkillGauge(Amount);
    }
}

EPlayerQiBarStatus ACharacterPlayerBase::ResolveQiBarStatus(int32 Qi, int32 Cost, bool bCanOverheat)
{
    if (Qi >= Cost)
    {
        return EPlayerQiBarStatus::Normal;
    }
    return bCanOverheat ? EPlayerQiBarStatus::Crack : EPlayerQiBarStatus::CriticalCrack;
}

void ACharacterPlayerBase::AddIgniteStacks(int32 Count)
{
    if (IgniteSkillComponent)
    {
        IgniteSkillComponent->AddStacks(Count);
    }
}

bool ACharacterPlayerBase::FindPairAnimationFallbackLocation(FName Key, FVector& OutLocation) const
{
    const ACombatRoom* Room = GetCurrentCombatRoomController();
    if (!Room || !Room->HasReferenceTransform(Key))
    {
        return false;
    }
    OutLocation = Room->GetReferenceTransform(Key).GetLocation();
    return true;
}

void ACharacterPlayerBase::SetCurrentStateType(EFSMPlayerStateType NewType)
{
    PreviousStateType = CurrentStateType;
    CurrentStateType = NewType;
    if (CurrentStateType != PreviousStateType)
    {
        OnPlayerStateTypeChangedEvent.Broadcast(CurrentStateType, PreviousStateType);
    }
}

void ACharacterPlayerBase::ModifyCollisionProfile(uint8 Mode)
{
    if (Mode == CollisionProfileMode)
    {
        return;
    }
    CollisionProfileMode = Mode;
    const FName Profile = Mode == 1 ? InAirCollisionProfile : FName(PlayerCollisionProfile);
    if (UCapsuleComponent* Capsule = GetCapsuleComponent(); Capsule && !Profile.IsNone())
    {
        Capsule->SetCollisionProfileName(Profile);
    }
}

UAnimInstancePlayerBase* ACharacterPlayerBase::GetAnimInstancePlayerBase() const
{
    const USkeletalMeshComponent* Mesh = GetMesh();
    return Mesh ? Cast<UAnimInstancePlayerBase>(Mesh->GetAnimInstance()) : nullptr;
}

void ACharacterPlayerBase::StartSwordStanceTransition(UAnimMontage* Montage, TFunction<void(bool)> Callback)
{
    if (SwordStanceComponent)
    {
        SwordStanceComponent->StartStateRuleTransition(Montage, MoveTemp(Callback));
        return;
    }
    if (Callback)
    {
        Callback(true);
    }
}

AActor* ACharacterPlayerBase::GetLockTargetActor() const
{
    if (TemporaryLockTargetComp && TemporaryLockTargetComp->HasLockingTarget())
    {
        return TemporaryLockTargetComp->GetLockingTarget();
    }
    return LockTargetComp ? LockTargetComp->GetLockingTarget() : nullptr;
}

bool ACharacterPlayerBase::ActivateLockTarget(bool bAllowTargetOutsideViewport)
{
    return LockTargetComp && LockTargetComp->ActivateTarget(bAllowTargetOutsideViewport);
}

bool ACharacterPlayerBase::ActivateLockTargetWithSpecificCharacter(ACharacterBase* Character)
{
    return LockTargetComp && LockTargetComp->ActivateTargetWithSpecificTarget(Character);
}

void ACharacterPlayerBase::DeactivateLockTarget()
{
    if (LockTargetComp)
    {
        LockTargetComp->DeactivateTarget();
    }
}

void ACharacterPlayerBase::ClearSoftLockTarget()
{
    if (SoftLockPlayerComp)
    {
        SoftLockPlayerComp->ClearSoftLockTarget();
    }
}

AActor* ACharacterPlayerBase::ProvideFocusTarget() const
{
    if (AActor* LockTarget = GetLockTargetActor())
    {
        return LockTarget;
    }
    return SoftLockPlayerComp ? SoftLockPlayerComp->FindSoftLockTarget(0.0f) : nullptr;
}

// ---- Time effects ------------------------------------------------------------------------------------

void ACharacterPlayerBase::ConsumeQiAndCalculateOverheatDamage(int32 ConsumeQiAmount)
{
    if (ShouldIgnoreQiCost())
    {
        return;
    }
    if (ConsumeQiAmount > QiValue)
    {
        bIsOverheat = true;
        return;
    }
    QiValue = FMath::Max(QiValue - ConsumeQiAmount, MinQiValue);
    CrackAmount = 0;
    CriticalCrackAmount = 0;
}

bool ACharacterPlayerBase::IsAwayFromGround() const
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    const FVector Start = GetCharacterFeetLocation();
    const FVector End = Start - FVector(0.0, 0.0, MinPlungeAttackHeight);
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(this);
    FHitResult Hit;
    return !World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params);
}
