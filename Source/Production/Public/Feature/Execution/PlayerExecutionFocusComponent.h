// UPlayerExecutionFocusComponent: the enemies the player may execute and the one it aims at. The
// enemies' low-health markers register and unregister themselves; while any is registered the
// component ticks (every UpdateInterval) and focuses the player's focus target when it is one of
// them and would not block a light attack, marking it on its low-health marker.
//
// Rules a caller must know:
// - The player binds ProvideFocusTarget (temporary lock, lock-on, else a fresh soft-lock search)
//   and PreviewExecutionBlocked; unbound, nothing is focused.
// - Ticking is off while no enemy is registered.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ACharacterBase;

DECLARE_DELEGATE_RetVal(AActor*, FProvideExecutionFocusTarget);
DECLARE_DELEGATE_RetVal_TwoParams(bool, FPreviewExecutionBlocked, AActor*, FGameplayTag);

class PRODUCTION_API UPlayerExecutionFocusComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerExecutionFocusComponent, UActorComponent)
public:
    UPlayerExecutionFocusComponent();
    explicit UPlayerExecutionFocusComponent(const FObjectInitializer& ObjectInitializer);

    // The attack whose blocking keeps an enemy from the focus.
    static constexpr const TCHAR* LightAttackTag = TEXT("DamageCalculation.Player.LATK");

    // Tick interval set at begin play (s).
    float UpdateInterval = 0.05f;
    FProvideExecutionFocusTarget ProvideFocusTarget;
    FPreviewExecutionBlocked PreviewExecutionBlocked;

    // Registers (or unregisters) an enemy; none is ignored.
    void SetExecutable(ACharacterBase* Enemy, bool bExecutable);
    void UpdateFocus();
    ACharacterBase* GetFocusedEnemy() const { return FocusedEnemy.Get(); }
    bool IsExecutable(const ACharacterBase* Enemy) const;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Construct();
    ACharacterBase* FindFocusCandidate() const;
    // Moves the focus (and the marks) to Enemy.
    void SetFocusedEnemy(ACharacterBase* Enemy);
    static void MarkFocused(ACharacterBase* Enemy, bool bFocused);

    TArray<TWeakObjectPtr<ACharacterBase>> ExecutableEnemies;
    TWeakObjectPtr<ACharacterBase> FocusedEnemy;
};
