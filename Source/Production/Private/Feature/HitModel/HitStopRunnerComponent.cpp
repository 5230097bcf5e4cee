/*
 * Runs one hit stop at a time for its owner, bending time or play rate along a curve and then
 * restoring it. StartHitStop copies the curve and applies its first value, each tick advances
 * ElapsedTime and applies the next, and Finish restores normal speed. Finish is reached when the
 * duration has passed, a montage ends, StopHitStop is called or play ends. bRunning guards all
 * these paths. Apply and Finish switch over the same types, so a new type needs a case in both.
 */
#include "Feature/HitModel/HitStopRunnerComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/World.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EHitStopType, "/Script/Production")
{
    Enum.Value(EHitStopType::None, "None");
    Enum.Value(EHitStopType::GlobalTime, "GlobalTime");
    Enum.Value(EHitStopType::LocalTime, "LocalTime");
    Enum.Value(EHitStopType::PlayRate, "PlayRate");
}

IMPLEMENT_STRUCT(HitStopCurve, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SpeedOption, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, HitStopType, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Duration, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Curve, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UHitStopRunnerComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitStopCurve, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CharacterOwner, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnMontageEnded, {"Montage", "bInterrupted"});
}

namespace
{
// Null at any step, such as an owner that is not a character or has no mesh, gives null, so
// callers test only the result.
UAnimInstance* AnimInstanceOf(const ACharacter* Character)
{
    const USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}

const TCHAR* TypeName(EHitStopType Type)
{
    switch (Type)
    {
    case EHitStopType::GlobalTime:
        return TEXT("global time");
    case EHitStopType::LocalTime:
        return TEXT("local time");
    case EHitStopType::PlayRate:
        return TEXT("play rate");
    default:
        return TEXT("none");
    }
}
} // namespace

UHitStopRunnerComponent::UHitStopRunnerComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking is off while idle: StartHitStop turns it on and Finish turns it off.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UHitStopRunnerComponent::BeginPlay()
{
    Super::BeginPlay();
    CharacterOwner = Cast<ACharacter>(GetOwner());
    // Only the anim instance present at this moment is bound. Without one, a stop still ends by
    // its duration or by StopHitStop.
    if (UAnimInstance* AnimInstance = AnimInstanceOf(CharacterOwner.Get()))
    {
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &UHitStopRunnerComponent::OnMontageEnded);
    }
}

void UHitStopRunnerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UAnimInstance* AnimInstance = AnimInstanceOf(CharacterOwner.Get()))
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &UHitStopRunnerComponent::OnMontageEnded);
    }
    // A stop still running must be undone here, or a changed global time would outlast this
    // component.
    if (bRunning)
    {
        Finish();
    }
    Super::EndPlay(EndPlayReason);
}

// The leading :: selects the struct, because inside the class the plain name means the member.
void UHitStopRunnerComponent::StartHitStop(const ::HitStopCurve& Curve)
{
    if (bRunning)
    {
        UE_LOG(LogSlowTime, Log, TEXT("Hit stop: %s is already stopped; the new one is dropped"),
               GetOwner() ? *GetOwner()->GetName() : TEXT("None"));
        return;
    }
    if (Curve.HitStopType == EHitStopType::None)
    {
        return;
    }
    // The copy lets later ticks work without the caller's struct.
    HitStopCurve = Curve;
    ElapsedTime = 0.0f;
    bRunning = true;
    SetComponentTickEnabled(true);
    UE_LOG(LogSlowTime, Log, TEXT("Hit stop: %s starts a %s stop of %.2f s"),
           GetOwner() ? *GetOwner()->GetName() : TEXT("None"), TypeName(Curve.HitStopType), Curve.Duration);
    // Listeners hear true before the first value is applied, and false after Finish has undone the
    // last one.
    OnHitStopRunChanged.Broadcast(true);
    // The value for time zero takes effect now instead of at the first tick.
    Apply();
}

void UHitStopRunnerComponent::StopHitStop()
{
    if (bRunning)
    {
        Finish();
    }
}

void UHitStopRunnerComponent::OnMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    (void)Montage;
    (void)bInterrupted;
    // Any montage that ends on the bound anim instance ends the stop, whichever it is and whether
    // or not it was interrupted.
    StopHitStop();
}

void UHitStopRunnerComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bRunning)
    {
        SetComponentTickEnabled(false);
        return;
    }
    // The frame time came scaled by the world's and the owner's dilation: undo both.
    const AActor* Owner = GetOwner();
    // With a global dilation of 0.5 and an owner dilation of 0.2, a real frame of 0.02 s arrives
    // as 0.002 s. Scale is 0.1, and 0.002 / 0.1 gives 0.02 s again, so Duration counts in real
    // seconds.
    const float Scale =
        UGameplayStatics::GetGlobalTimeDilation(this) * (Owner ? Owner->CustomTimeDilation : 1.0f);
    const UWorld* World = GetWorld();
    // A scale of zero cannot be divided out, so the world's undilated frame time is used instead.
    ElapsedTime += Scale > 0.0f ? DeltaTime / Scale : (World ? World->GetDeltaRealSeconds() : DeltaTime);
    // With a Duration of 0.1 and frames of 0.04 s, values are applied at 0, 0.04 and 0.08, and the
    // stop finishes at 0.12. An exact match still applies the curve's end.
    if (ElapsedTime <= HitStopCurve.Duration)
    {
        Apply();
    }
    else
    {
        Finish();
    }
}

void UHitStopRunnerComponent::Apply()
{
    // A zero duration would divide by zero, so it stays at the start of the curve.
    const float Alpha = HitStopCurve.Duration != 0.0f ? ElapsedTime / HitStopCurve.Duration : 0.0f;
    const float Value = FAlphaBlend::AlphaToBlendOption(Alpha, HitStopCurve.SpeedOption, HitStopCurve.Curve);
    const float Global = UGameplayStatics::GetGlobalTimeDilation(this);
    // Owner time and play rate multiply with global time, so the global part is divided out. For a
    // Value of 0.1 under a global dilation of 0.5, Relative is 0.2, and 0.5 * 0.2 gives the wanted
    // 0.1.
    const float Relative = Global != 0.0f ? Value / Global : 0.0f;
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    AActor* Owner = GetOwner();
    switch (HitStopCurve.HitStopType)
    {
    case EHitStopType::GlobalTime:
        // The subsystem handles the request when it exists; the engine's dilation is set directly
        // only without it. Both paths keep the value at or above MinTimeDilation.
        if (SlowTime)
        {
            SlowTime->SetHitStopGlobalDilation(this, FMath::Max(MinTimeDilation, Value));
        }
        else
        {
            UGameplayStatics::SetGlobalTimeDilation(this, FMath::Max(MinTimeDilation, Value));
        }
        break;
    case EHitStopType::LocalTime:
        if (SlowTime)
        {
            SlowTime->SetHitStopLocalDilation(Owner, FMath::Max(MinTimeDilation, Relative));
        }
        else if (Owner)
        {
            Owner->CustomTimeDilation = FMath::Max(MinTimeDilation, Relative);
        }
        break;
    case EHitStopType::PlayRate:
        // The play rate reaches its target only through this delegate; while it is unbound, a stop
        // of this type changes no speed but still runs its time.
        SetPlayRate.ExecuteIfBound(FMath::Max(MinPlayRate, Relative));
        break;
    default:
        break;
    }
}

void UHitStopRunnerComponent::Finish()
{
    // Cleared before anything else, so a StopHitStop call made from within the steps below finds
    // nothing to finish.
    bRunning = false;
    SetComponentTickEnabled(false);
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    AActor* Owner = GetOwner();
    switch (HitStopCurve.HitStopType)
    {
    case EHitStopType::GlobalTime:
        if (SlowTime)
        {
            SlowTime->ClearHitStopGlobalDilation(this);
        }
        else
        {
            // The dilation from before the stop is not remembered, so this path goes back to 1.
            UGameplayStatics::SetGlobalTimeDilation(this, 1.0f);
        }
        break;
    case EHitStopType::LocalTime:
        if (SlowTime)
        {
            SlowTime->ClearHitStopLocalDilation(Owner);
        }
        else if (Owner)
        {
            Owner->CustomTimeDilation = 1.0f;
        }
        break;
    case EHitStopType::PlayRate:
        SetPlayRate.ExecuteIfBound(1.0f);
        break;
    default:
        break;
    }
    UE_LOG(LogSlowTime, Log, TEXT("Hit stop: %s finished after %.2f s"),
           Owner ? *Owner->GetName() : TEXT("None"), ElapsedTime);
    // Broadcast last, when the state is settled, so a listener may start the next hit stop from
    // here.
    OnHitStopRunChanged.Broadcast(false);
}
