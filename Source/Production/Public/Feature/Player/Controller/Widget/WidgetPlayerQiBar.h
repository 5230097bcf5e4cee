// UWidgetPlayerQiBar: the HUD's qi bar, one UWidgetQiElement per point of the possessed player's
// maximum qi, grouped with extra space after every GroupCount elements. It follows the possessed
// player (possession changes and player announcements), redraws on every qi change of that player
// and tells content about refills, upgrades, low qi, poison and overheat damage. It only reads the
// player.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Feature/Player/Controller/Widget/WidgetPlayer.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class APawn;
class UHorizontalBox;
class UWidgetQiElement;

class PRODUCTION_API UWidgetPlayerQiBar : public UWidgetPlayer
{
    DECLARE_CLASS(UWidgetPlayerQiBar, UWidgetPlayer)
public:
    // Bound from the layout (a default layout holds one when content gives none).
    UHorizontalBox* QiPanel = nullptr;
    // Must derive from UWidgetQiElement; the bar does not refresh without it.
    UClass* QiElementClass = nullptr;
    float PaddingQiElement = 0.0f;
    float SpaceBetweenQiGroup = 0.0f;
    // Elements per group; must be positive (no group space otherwise).
    int32 GroupCount = 3;
    // Qi at or below which the bar warns.
    int32 WarningLowQiThreshold = 1;
    // The elements, left to right.
    TArray<UWidgetQiElement*> QiElements;

    // Reflected handlers bound by name.
    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    void OnPossessedPawnChanged(APawn* OldPawn, APawn* NewPawn);
    // Redraws the bar from the player's qi (without animations when immediate).
    void Refresh(bool bImmediate);
    // Grows (new elements inherit the poison and low-qi looks) or shrinks the row to Count
    // elements (a negative count as 0) and lays them out in groups; answers how many elements
    // were kept.
    int32 SetElementCount(int32 Count);
    ACharacterPlayerBase* GetPlayer() const { return Player.Get(); }
    bool IsLowQi() const { return bLowQi; }

    // Content's events.
    void OnEventRegenQi();
    void OnLowQiStatusChanged(bool bIsLow);
    void OnTakeOverheatDamage(float OverheatDamage);

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    void BindPlayer(ACharacterPlayerBase* NewPlayer);
    void UnbindPlayer();
    bool HasValidElementClass() const;
    void ApplyElementPadding();

    TWeakObjectPtr<ACharacterPlayerBase> Player;
    TWeakObjectPtr<APlayerController> BoundController;
    FDelegateHandle QiChangedHandle;
    FDelegateHandle PlayerInitializedHandle;
    int32 LastQi = 0;
    int32 LastMaxQi = 0;
    bool bPoisoned = false;
    bool bLowQi = false;
    bool bGroupCountReported = false;
};
