// UAttackTraceComponent: a weapon's hit finder. While an attack window is open it traces every
// frame and reports each new victim to its owner (AttackableInterface::OnAttackTraceHit) with the
// window's calculation. The variants decide how to trace; this base keeps the windows.
//
// Rules a caller must know:
// - Windows are opened and closed only through the owner's Enable/DisableAttackCollision.
// - A window reports an actor at most once and never the owner; a redirector is replaced by the
//   actor it names; only damageable victims are reported.
// - The component ticks only while it has open windows; end play forgets them.
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Feature/HitModel/DamageCalculation.h"
#include "GameplayTagContainer.h"
#include "Templates/SharedPointer.h"

struct FHitResult;

// One open window; shared between the open list and the code processing it.
struct AttackWindow
{
    int32 WindowId = 0;
    DamageCalculation Calculation;
    TArray<TWeakObjectPtr<AActor>> HitActors;
    bool bHasHit = false;
    bool bIsActive = true;
};

class UAttackTraceComponent : public USceneComponent
{
    DECLARE_CLASS(UAttackTraceComponent, USceneComponent)
public:
    UAttackTraceComponent();

    // The slot name attack windows address this trace by.
    FName WeaponName;
    ECollisionChannel CollisionChannel = ECC_WorldStatic;

    // Replaces an open window with the same id.
    void OpenAttackWindow(int32 WindowId, const DamageCalculation& Calculation,
                          const FGameplayTagContainer& ShapeTags);
    // Whether the window hit anything; false when no window has the id.
    bool CloseAttackWindow(int32 WindowId);
    int32 GetNumOpenWindows() const { return OpenWindows.Num(); }
    bool HasOpenWindow() const { return !OpenWindows.IsEmpty(); }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    virtual void OnAttackWindowOpened(AttackWindow& Window, const FGameplayTagContainer& ShapeTags);
    virtual void OnAttackWindowClosed(AttackWindow& Window);
    virtual void TraceAttackWindow(AttackWindow& Window, float DeltaTime);
    // Reports the accepted victims among Hits in order; stops when the owner closes the window.
    void ProcessHits(AttackWindow& Window, const TArray<FHitResult>& Hits);

    TArray<TSharedPtr<AttackWindow>> OpenWindows;
};
