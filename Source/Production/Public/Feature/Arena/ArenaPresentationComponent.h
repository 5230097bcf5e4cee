// UArenaPresentationComponent: the endless arena's widgets and the arena pause menu. It shows the
// pre-combat widget until the run starts, then the score and multiplier widgets (at z-order 4,
// hit-test invisible), and the result screen (z-order 5) with UI input and the cursor while the
// controller's own death widget is suppressed.
//
// Rules a caller must know:
// - A widget class that is not of the expected class is logged once and skipped.
// - Widgets are created once, by name, for the world's first player controller.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Arena/EndlessScoreConfig.h"
#include "Templates/SubclassOf.h"

class AEndlessCombatRoom;
class UEndlessDeathWidget;
class UEndlessMultiplierWidget;
class UEndlessPreCombatWidget;
class UEndlessScoreWidget;
class UUserWidget;

class PRODUCTION_API UArenaPresentationComponent : public UActorComponent
{
    DECLARE_CLASS(UArenaPresentationComponent, UActorComponent)
public:
    UArenaPresentationComponent();
    explicit UArenaPresentationComponent(const FObjectInitializer& ObjectInitializer);

    static constexpr int32 HUDZOrder = 4;
    static constexpr int32 ResultZOrder = 5;

    TSubclassOf<UUserWidget> ScoreWidgetClass;
    TSubclassOf<UUserWidget> MultiplierWidgetClass;
    TSubclassOf<UUserWidget> DeathWidgetClass;
    TSubclassOf<UUserWidget> PreCombatWidgetClass;
    UEndlessScoreWidget* ScoreWidget = nullptr;
    UEndlessMultiplierWidget* MultiplierWidget = nullptr;
    UEndlessDeathWidget* DeathWidget = nullptr;
    UEndlessPreCombatWidget* PreCombatWidget = nullptr;
    bool bInputModeChanged = false;

    void SetArenaPauseMenu(bool bEnable);
    void ShowHUDWidgets();
    void RemoveHUDWidgets();
    void SetScore(int32 Score, int32 BestScore);
    // The chain's state from the score component: the multiplier widget and its progress bar.
    void SetChain(float Multiplier, int32 Combo, int32 BaseScore, float Fraction);
    void ShowDeathWidget(AEndlessCombatRoom* Room, const EndlessRunStats& RunStats);
    void HideDeathWidget(bool bRestoreInput);

    void BeginPlay() override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;

private:
    // Whether Class is of Expected; a wrong class is logged once per property.
    bool IsWidgetClassOf(const TSubclassOf<UUserWidget>& Class, UClass* Expected, const TCHAR* Property);
    TSet<FName> LoggedWrongClasses;
};
