// UAttackTraceComponent: a weapon's hit finder. While an attack window is open it traces every
// frame and reports each new victim to its owner (AttackableInterface::OnAttackTraceHit) with the
// window's calculation. The variants decide how to trace; this base keeps the windows, cuts a
// frame's turn into sub-steps and decides which touched actors are victims.
//
// Rules a caller must know:
// - Windows are opened and closed only through the owner's Enable/DisableAttackCollision.
// - A window reports an actor at most once and never the owner; a redirector is replaced by the
//   actor it names; only damageable victims are reported, and only hostile ones unless the
//   window's hit tags hold "Developer.Attack.IgnoreTeamCheck".
// - Each component a window touches gets its environment feedback once per window.
// - The component ticks only while it has open windows; end play forgets them.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "Math/Transform.h"
#include "Templates/SharedPointer.h"

class UPrimitiveComponent;

// One open window; shared between the open list and the code processing it.
struct PRODUCTION_API AttackWindow
{
    int32 WindowId = 0;
    ::DamageCalculation DamageCalculation;
    // Already reported; starts with the owner, who is never reported.
    TArray<TWeakObjectPtr<AActor>> HitActors;
    // Already given environment feedback.
    TArray<TWeakObjectPtr<UPrimitiveComponent>> TouchedComponents;
    bool bHasHit = false;
    bool bIsActive = true;
};

class UAttackTraceComponent;
// A trace reported a victim to its owner: the trace and the hit.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAttackTraceVictimReported, const UAttackTraceComponent&,
                                     const FHitResult&);

class PRODUCTION_API UAttackTraceComponent : public USceneComponent
{
    DECLARE_CLASS(UAttackTraceComponent, USceneComponent)
public:
    UAttackTraceComponent();

    // Told of every victim any trace reports, just before its owner builds the hit.
    static FOnAttackTraceVictimReported& OnAnyVictimReported();

    // The slot name attack windows address this trace by; also the tag of its queries.
    FName WeaponName;
    bool bShouldTraceComplex = true;
    ECollisionChannel CollisionChannel = ECC_WorldStatic;
    // The largest turn (degrees) one sub-step may cover.
    float MaxAnglePerStep = 15.0f;
    // Debug drawing only; tracing does not change.
    bool bEnableDebug = false;
    float DebugLifeTime = 0.0f;

    // The most sub-steps one window is swept in per frame.
    static constexpr int32 MaxSubSteps = 16;

    // Replaces an open window with the same id.
    void OpenAttackWindow(int32 WindowId, const ::DamageCalculation& Calculation,
                          const FGameplayTagContainer& ShapeTags);
    // Whether the window hit anything; false when no window has the id.
    bool CloseAttackWindow(int32 WindowId);
    int32 GetNumOpenWindows() const { return OpenWindows.Num(); }
    bool HasOpenWindow() const { return !OpenWindows.IsEmpty(); }

    // The sub-steps that sweep a turn from Previous to Current: the turn's angle over
    // MaxAnglePerStepDegrees, rounded up, 1 to MaxSubSteps. Both orientations of a quaternion
    // count as the same turn.
    static int32 CalculateSubSteps(const FQuat& Previous, const FQuat& Current,
                                   double MaxAnglePerStepDegrees);
    // The weapon did not move: locations within 1e-4 per axis, rotations within 1e-4 per
    // component (either sign of the quaternion).
    static bool IsSameTransform(const FTransform& A, const FTransform& B);
    // Normalised spherical interpolation; the identity for a degenerate result.
    static FQuat InterpolateRotation(const FQuat& From, const FQuat& To, double Alpha);

    void OnRegister() override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    virtual void OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags);
    virtual void OnAttackWindowClosed(AttackWindow& Window);
    virtual void TraceAttackWindow(AttackWindow& Window, float DeltaTime);
    // The query parameters of every trace: tag WeaponName, complex per bShouldTraceComplex, the
    // owner ignored.
    virtual void BuildTraceQueryParams();

    // The victim a hit on HitActor stands for, or null: redirected, not yet reported, hostile to
    // the owner when bTestAttitude, and damageable.
    AActor* AcceptVictim(const AttackWindow& Window, AActor* HitActor, bool bTestAttitude) const;
    // Whether the window's calculation skips the attitude test.
    static bool IgnoresTeamCheck(const AttackWindow& Window);
    // Gives HitResults their environment feedback and reports the accepted victims in order;
    // stops when the owner closes the window.
    void ProcessHits(AttackWindow& Window);
    // Reports an accepted victim to the owner.
    void ReportHit(AttackWindow& Window, AActor* Victim, const FHitResult& Hit);

    TArray<TSharedPtr<AttackWindow>> OpenWindows;
    FCollisionQueryParams QueryParams;
    // The hits of the last single query, and all hits gathered for one window in one frame.
    TArray<FHitResult> OutHitResults;
    TArray<FHitResult> HitResults;
};
