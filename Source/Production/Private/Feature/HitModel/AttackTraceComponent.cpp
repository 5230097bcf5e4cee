/*
 * Runs attack windows, the spans during which a weapon can hit, and decides which actors count as
 * victims. OpenAttackWindow creates a window and turns ticking on, each tick hands the active
 * windows to TraceAttackWindow, and closing the last window turns ticking off. Derived classes
 * override the trace hook, collect hits in the shared HitResults array and pass them on through
 * ProcessHits. That method filters them with AcceptVictim and reports the accepted ones with
 * ReportHit. The static helpers split a fast rotation into smaller steps for the traces.
 */
#include "Feature/HitModel/AttackTraceComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackableInterface.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "Feature/HitModel/EnvHitFeedbackComponent.h"
#include "GameFramework/Actor.h"
#include "GenericTeamAgentInterface.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UAttackTraceComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, WeaponName, Edit);
    REFLECT_PROPERTY(Class, bShouldTraceComplex, Edit);
    REFLECT_PROPERTY(Class, CollisionChannel, Edit);
    REFLECT_PROPERTY(Class, MaxAnglePerStep, Edit);
    REFLECT_PROPERTY(Class, bEnableDebug, Edit);
    REFLECT_PROPERTY(Class, DebugLifeTime, Edit);
}

namespace
{
// Used both for distances along each axis and for quaternion components.
constexpr double StillTolerance = 0.0001;
} // namespace

UAttackTraceComponent::UAttackTraceComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking is needed only while a window is open, so it starts off and OpenAttackWindow enables
    // it.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

// Returns how many steps keep the rotation per step within the limit, from 1 to MaxSubSteps. A 40
// degree turn with a limit of 15 gives 2.67, rounded up to 3 steps. Above MaxSubSteps the steps
// become wider than the limit.
int32 UAttackTraceComponent::CalculateSubSteps(const FQuat& Previous, const FQuat& Current,
                                               double MaxAnglePerStepDegrees)
{
    // The angle between two orientations from their dot product, in double. The rounding of the
    // quaternions leaves an exact 15 degree turn a hair above 15 degrees: a millionth of a step is
    // forgiven so that it stays one step.
    const double Dot = Previous | Current;
    // Dot is the cosine of half the angle, so 2 * Dot * Dot - 1 is the cosine of the whole angle.
    // Squaring also makes a quaternion and its negation, which stand for the same rotation, give
    // the same result. The clamp keeps rounding from pushing acos out of its domain, which would
    // yield NaN.
    const double Angle = FMath::RadiansToDegrees(std::acos(FMath::Clamp(2.0 * Dot * Dot - 1.0, -1.0, 1.0)));
    const double Steps = std::ceil(Angle / FMath::Max(MaxAnglePerStepDegrees, 0.0001) - 1e-6);
    return FMath::Clamp(static_cast<int32>(Steps), 1, MaxSubSteps);
}

// Compares location and rotation; scale plays no part.
bool UAttackTraceComponent::IsSameTransform(const FTransform& A, const FTransform& B)
{
    const FVector Delta = A.GetLocation() - B.GetLocation();
    if (FMath::Abs(Delta.X) > StillTolerance || FMath::Abs(Delta.Y) > StillTolerance ||
        FMath::Abs(Delta.Z) > StillTolerance)
    {
        return false;
    }
    const FQuat P = A.GetRotation();
    const FQuat C = B.GetRotation();
    // Q and -Q describe the same orientation, so both signs have to be tried.
    return P.Equals(C, StillTolerance) || P.Equals(FQuat(-C.X, -C.Y, -C.Z, -C.W), StillTolerance);
}

FQuat UAttackTraceComponent::InterpolateRotation(const FQuat& From, const FQuat& To, double Alpha)
{
    const FQuat Rotation = FQuat::Slerp_NotNormalized(From, To, Alpha);
    // A result of almost zero length has no direction to normalize, so identity stands in for it.
    if (Rotation.SizeSquared() < 1e-8)
    {
        return FQuat::Identity;
    }
    return Rotation.GetNormalized();
}

void UAttackTraceComponent::OnRegister()
{
    Super::OnRegister();
    BuildTraceQueryParams();
}

void UAttackTraceComponent::BuildTraceQueryParams()
{
    // Takes a snapshot of WeaponName and bShouldTraceComplex, so later changes to them reach the
    // traces only when this runs again. Passing the owner makes the queries ignore it.
    QueryParams = FCollisionQueryParams(WeaponName, bShouldTraceComplex, GetOwner());
}

void UAttackTraceComponent::BeginPlay()
{
    Super::BeginPlay();
    SetComponentTickEnabled(false);
}

void UAttackTraceComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    OpenWindows.Reset();
    Super::EndPlay(EndPlayReason);
}

void UAttackTraceComponent::OpenAttackWindow(int32 WindowId, const ::DamageCalculation& Calculation,
                                             const FGameplayTagContainer& ShapeTags)
{
    // An id names at most one open window: reopening it closes the old window first, with its
    // closing hook.
    CloseAttackWindow(WindowId);
    TSharedPtr<AttackWindow> Window = MakeShared<AttackWindow>();
    Window->WindowId = WindowId;
    Window->DamageCalculation = Calculation;
    // The owner counts as already hit, so AcceptVictim never returns it as a victim of its own
    // attack.
    Window->HitActors.Add(TWeakObjectPtr<AActor>(GetOwner()));
    OpenWindows.Add(Window);
    OnAttackWindowOpened(*Window, ShapeTags);
    SetComponentTickEnabled(true);
}

// Returns whether the window hit a victim while it was open; an unknown id gives false.
bool UAttackTraceComponent::CloseAttackWindow(int32 WindowId)
{
    for (int32 Index = 0; Index < OpenWindows.Num(); ++Index)
    {
        if (OpenWindows[Index]->WindowId != WindowId)
        {
            continue;
        }
        // This copy of the shared pointer keeps the window alive after RemoveAt, for the hook and
        // the return value.
        TSharedPtr<AttackWindow> Window = OpenWindows[Index];
        OpenWindows.RemoveAt(Index);
        // TickComponent and ProcessHits may be working on this same window further up the call
        // stack, and they stop on this flag.
        Window->bIsActive = false;
        OnAttackWindowClosed(*Window);
        if (OpenWindows.IsEmpty())
        {
            SetComponentTickEnabled(false);
        }
        return Window->bHasHit;
    }
    return false;
}

void UAttackTraceComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                          FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The owner may close windows while one is processed: work on a copy and skip closed ones.
    const TArray<TSharedPtr<AttackWindow>> Windows = OpenWindows;
    for (const TSharedPtr<AttackWindow>& Window : Windows)
    {
        if (Window->bIsActive)
        {
            TraceAttackWindow(*Window, DeltaTime);
        }
    }
}

void UAttackTraceComponent::OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags)
{
    (void)Window;
    (void)ShapeTags;
}

void UAttackTraceComponent::OnAttackWindowClosed(AttackWindow& Window)
{
    (void)Window;
}

void UAttackTraceComponent::TraceAttackWindow(AttackWindow& Window, float DeltaTime)
{
    (void)Window;
    (void)DeltaTime;
}

bool UAttackTraceComponent::IgnoresTeamCheck(const AttackWindow& Window)
{
    return Window.DamageCalculation.HitTags.HasTagExact(TAG_Developer_Attack_IgnoreTeamCheck);
}

// Returns the actor that should take the damage, or null if the hit does not count. Redirection
// comes first, so the later tests apply to the final target: two hit actors that redirect to the
// same victim count once per window.
AActor* UAttackTraceComponent::AcceptVictim(const AttackWindow& Window, AActor* HitActor,
                                            bool bTestAttitude) const
{
    AActor* Victim = IDamageRedirectorInterface::ResolveDamageTarget(HitActor);
    if (!Victim || Window.HitActors.Contains(TWeakObjectPtr<AActor>(Victim)))
    {
        return nullptr;
    }
    if (bTestAttitude)
    {
        const AActor* Owner = GetOwner();
        const auto* Agent = Cast<IGenericTeamAgentInterface>(const_cast<AActor*>(Owner));
        // An owner with its own team interface decides the attitude itself; otherwise the generic
        // team rule applies. Neutral and friendly actors are both rejected.
        const ETeamAttitude::Type Attitude =
            Agent ? Agent->GetTeamAttitudeTowards(*Victim) : FGenericTeamId::GetAttitude(Owner, Victim);
        if (Attitude != ETeamAttitude::Hostile)
        {
            return nullptr;
        }
    }
    return Victim->GetClass()->ImplementsInterface(UDamageableInterface::StaticClass()) ? Victim : nullptr;
}

FOnAttackTraceVictimReported& UAttackTraceComponent::OnAnyVictimReported()
{
    // One event is shared by every trace component; listeners tell them apart by the component
    // passed along.
    static FOnAttackTraceVictimReported Event;
    return Event;
}

void UAttackTraceComponent::ReportHit(AttackWindow& Window, AActor* Victim, const FHitResult& Hit)
{
    // The hit is recorded before any callback runs, so a listener that closes the window here
    // still gets true from CloseAttackWindow.
    Window.bHasHit = true;
    Window.HitActors.Add(TWeakObjectPtr<AActor>(Victim));
    OnAnyVictimReported().Broadcast(*this, Hit);
    if (IAttackableInterface* Owner = Cast<IAttackableInterface>(GetOwner()))
    {
        Owner->OnAttackTraceHit(Hit, Window.DamageCalculation);
    }
}

void UAttackTraceComponent::ProcessHits(AttackWindow& Window)
{
    const bool bTestAttitude = !IgnoresTeamCheck(Window);
    for (int32 Index = 0; Index < HitResults.Num(); ++Index)
    {
        // A copy, not a reference, because the callbacks below could change HitResults while the
        // hit is still in use.
        const FHitResult Hit = HitResults[Index];
        AActor* HitActor = Hit.GetActor();
        UPrimitiveComponent* HitComponent = Hit.GetComponent();
        // Feedback plays at most once per component and window, and does not depend on the actor
        // being an accepted victim.
        if (HitActor && HitComponent &&
            !Window.TouchedComponents.Contains(TWeakObjectPtr<UPrimitiveComponent>(HitComponent)))
        {
            Window.TouchedComponents.Add(TWeakObjectPtr<UPrimitiveComponent>(HitComponent));
            if (UEnvHitFeedbackComponent* Feedback =
                    HitActor->FindComponentByClass<UEnvHitFeedbackComponent>())
            {
                Feedback->PlayFeedback(Hit);
            }
        }
        AActor* Victim = AcceptVictim(Window, HitActor, bTestAttitude);
        if (!Victim)
        {
            continue;
        }
        ReportHit(Window, Victim, Hit);
        // The callbacks in ReportHit may have closed the window; its remaining hits are then
        // dropped.
        if (!Window.bIsActive)
        {
            return;
        }
    }
}
