// UWidgetLowHealth: the low-health icon over an enemy. It shows exactly while one light attack of
// the player, taken as unblockable, would take the enemy's last hit points, for the enemy ranks
// content lists in ShowEnemyRanks; every shown icon marks its enemy as executable for the
// player's execution focus, which in turn marks one of them as focused (the icon pulses).
//
// Rules a caller must know:
// - Begin play binds it to its owner's hit-point, death and pool events; the enemy binds
//   OnGuardBreak to its own guard break. End play hides it and unbinds.
// - It is evaluated on hit-point updates above 0 and on a guard break, never on a drop to 0: the
//   death hides it. Pool begin and pool end hide it too.
// - SetLowHealthShown sets the visibility (with the children) every time; the player's execution
//   focus hears only changes.
// - The player is the world's first player pawn at begin play; without it nothing shows.
// - Focus and shown are independent: SetExecutionFocused broadcasts OnExecutionFocusChanged on a
//   change, visible or not.
#pragma once

#include "Components/WidgetComponent.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterBase;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnExecutionFocusChanged, bool /*bFocused*/);

class PRODUCTION_API UWidgetLowHealth : public UWidgetComponent
{
    DECLARE_CLASS(UWidgetLowHealth, UWidgetComponent)
public:
    // The attack whose lethality shows the icon.
    static constexpr const TCHAR* LightAttackTag = TEXT("DamageCalculation.Player.LATK");

    UWidgetLowHealth();

    TWeakObjectPtr<ACharacterBase> AIBaseOwner;
    TWeakObjectPtr<ACharacterBase> CharacterPlayer;
    // Ranks of the owner for which the icon may show; empty: never.
    TSet<EEnemyRank> ShowEnemyRanks;
    bool bIsLowHealthShown = false;
    bool bIsExecutionFocused = false;
    FOnExecutionFocusChanged OnExecutionFocusChanged;

    // ---- Handlers, bound by name ----------------------------------------------------------------
    void UpdateHitPoint(float NewHitPointValue, float LastHitPointValue, float MaxHitPointValue);
    void OnGuardBreak();
    void OnCharacterDead(ACharacterBase* Character, bool bHit);
    void Reset();
    void OnPoolBegin();

    void SetLowHealthShown(bool bShow);
    bool IsLowHealthShown() const { return bIsLowHealthShown; }
    void SetExecutionFocused(bool bFocused);
    bool IsExecutionFocused() const { return bIsExecutionFocused; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    void Evaluate();
    void BindOwner(ACharacterBase& Owner);
    void UnbindOwner(ACharacterBase& Owner);
};
