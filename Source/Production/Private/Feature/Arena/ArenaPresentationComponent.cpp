/*
 * Creates, shows and removes the arena's on-screen widgets for the first player controller, and
 * switches that controller's input, pause menu and death widget settings to match. BeginPlay puts
 * up the pre-combat widget, ShowHUDWidgets replaces it with the score and multiplier widgets, and
 * ShowDeathWidget brings up the result. Scores and chain values are pushed in through SetScore and
 * SetChain and are not stored here. Each widget pointer doubles as the record of whether that
 * widget is in use, so removal clears it too.
 */
#include "Feature/Arena/ArenaPresentationComponent.h"

#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Arena/ArenaWidgets.h"
#include "Feature/Encounter/EndlessCombatRoom.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/EndlessMultiplierWidget.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogArenaPresentation, Log, All);

IMPLEMENT_CLASS(UArenaPresentationComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Made = CPF_BlueprintVisible | CPF_Transient;
    REFLECT_PROPERTY(Class, ScoreWidgetClass, Edit);
    REFLECT_PROPERTY(Class, MultiplierWidgetClass, Edit);
    REFLECT_PROPERTY(Class, DeathWidgetClass, Edit);
    REFLECT_PROPERTY(Class, PreCombatWidgetClass, Edit);
    REFLECT_PROPERTY(Class, ScoreWidget, Made);
    REFLECT_PROPERTY(Class, MultiplierWidget, Made);
    REFLECT_PROPERTY(Class, DeathWidget, Made);
    REFLECT_PROPERTY(Class, PreCombatWidget, Made);
}

namespace
{
APlayerController* FirstController(const UActorComponent& Component)
{
    const UWorld* World = Component.GetWorld();
    return World ? World->GetFirstPlayerController() : nullptr;
}

// The Z order counts only when the widget is first added; for one already in the viewport just the
// visibility changes.
void Show(UUserWidget& Widget, int32 ZOrder, ESlateVisibility Visibility)
{
    if (!Widget.IsInViewport())
    {
        Widget.AddToViewport(ZOrder);
    }
    Widget.SetVisibility(Visibility);
}

// Takes the pointer by reference so the caller's own member is nulled, which lets a later show
// create a new widget and makes a second removal do nothing.
template <class T> void RemoveWidget(T*& Widget)
{
    if (Widget)
    {
        Widget->RemoveFromParent();
    }
    Widget = nullptr;
}
} // namespace

UArenaPresentationComponent::UArenaPresentationComponent() : UArenaPresentationComponent(FObjectInitializer::Get())
{
}

UArenaPresentationComponent::UArenaPresentationComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = false;
    // Gives the result a widget class even when none is set in the editor; the other three classes
    // get no default here.
    DeathWidgetClass = UEndlessDeathWidget::StaticClass();
}

// Tells whether a configured class may be created as the expected widget type. An unset class is
// refused without a log, while a wrong one is warned about once per property name, since
// LoggedWrongClasses remembers it across calls.
bool UArenaPresentationComponent::IsWidgetClassOf(const TSubclassOf<UUserWidget>& Class, UClass* Expected,
                                                  const TCHAR* Property)
{
    if (!Class)
    {
        return false;
    }
    if (Class->IsChildOf(Expected))
    {
        return true;
    }
    if (!LoggedWrongClasses.Contains(FName(Property)))
    {
        LoggedWrongClasses.Add(FName(Property));
        UE_LOG(LogArenaPresentation, Warning, TEXT("%s: %s %s is not a %s; it is not shown"),
               GetOwner() ? *GetOwner()->GetName() : TEXT("Arena"), Property, *Class->GetName(), *Expected->GetName());
    }
    return false;
}

void UArenaPresentationComponent::BeginPlay()
{
    Super::BeginPlay();
    APlayerController* Controller = FirstController(*this);
    if (!Controller || !IsWidgetClassOf(PreCombatWidgetClass, UEndlessPreCombatWidget::StaticClass(),
                                        TEXT("PreCombatWidgetClass")))
    {
        return;
    }
    PreCombatWidget = CreateWidget<UEndlessPreCombatWidget>(Controller, PreCombatWidgetClass, FName(TEXT("PreEndlessWidget")));
    if (PreCombatWidget)
    {
        Show(*PreCombatWidget, HUDZOrder, ESlateVisibility::HitTestInvisible);
    }
}

void UArenaPresentationComponent::SetArenaPauseMenu(bool bEnable)
{
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(FirstController(*this)))
    {
        Controller->SetUseArenaPauseMenu(bEnable);
    }
}

void UArenaPresentationComponent::ShowHUDWidgets()
{
    APlayerController* Controller = FirstController(*this);
    if (!Controller)
    {
        return;
    }
    if (IsWidgetClassOf(MultiplierWidgetClass, UEndlessMultiplierWidget::StaticClass(), TEXT("MultiplierWidgetClass")))
    {
        // An existing widget is reused, so calling this again only shows it once more.
        if (!MultiplierWidget)
        {
            MultiplierWidget = CreateWidget<UEndlessMultiplierWidget>(Controller, MultiplierWidgetClass,
                                                                     FName(TEXT("EndlessMultiplierWidget")));
        }
        if (MultiplierWidget)
        {
            Show(*MultiplierWidget, HUDZOrder, ESlateVisibility::HitTestInvisible);
        }
    }
    if (!IsWidgetClassOf(ScoreWidgetClass, UEndlessScoreWidget::StaticClass(), TEXT("ScoreWidgetClass")))
    {
        return;
    }
    if (!ScoreWidget)
    {
        ScoreWidget = CreateWidget<UEndlessScoreWidget>(Controller, ScoreWidgetClass, FName(TEXT("EndlessScoreWidget")));
    }
    if (ScoreWidget)
    {
        Show(*ScoreWidget, HUDZOrder, ESlateVisibility::HitTestInvisible);
    }
    if (PreCombatWidget)
    {
        // The pointer is dropped as soon as the fade starts, so neither a second call nor EndPlay
        // touches the widget again.
        PreCombatWidget->FadeOutAndRemove();
        PreCombatWidget = nullptr;
    }
}

void UArenaPresentationComponent::RemoveHUDWidgets()
{
    RemoveWidget(ScoreWidget);
    RemoveWidget(MultiplierWidget);
}

void UArenaPresentationComponent::SetScore(int32 Score, int32 BestScore)
{
    // Without a widget the values are lost, so they have to be sent again once ShowHUDWidgets has
    // created one.
    if (ScoreWidget)
    {
        ScoreWidget->SetScore(Score, BestScore);
    }
}

void UArenaPresentationComponent::SetChain(float Multiplier, int32 Combo, int32 BaseScore, float Fraction)
{
    if (MultiplierWidget)
    {
        MultiplierWidget->SetMultiplier(Multiplier, Combo, BaseScore);
        MultiplierWidget->SetChainProgress(Fraction);
    }
}

void UArenaPresentationComponent::ShowDeathWidget(AEndlessCombatRoom* Room, const EndlessRunStats& RunStats)
{
    APlayerController* Controller = FirstController(*this);
    if (!GetWorld() || !Controller ||
        !IsWidgetClassOf(DeathWidgetClass, UEndlessDeathWidget::StaticClass(), TEXT("DeathWidgetClass")))
    {
        return;
    }
    if (!DeathWidget)
    {
        DeathWidget = CreateWidget<UEndlessDeathWidget>(Controller, DeathWidgetClass, FName(TEXT("EndlessDeathWidget")));
    }
    if (!DeathWidget)
    {
        // A result hidden before still holds the name.
        DeathWidget = CreateWidget<UEndlessDeathWidget>(Controller, DeathWidgetClass);
    }
    if (!DeathWidget)
    {
        return;
    }
    // The result is filled in before the widget becomes visible, and focus is requested only
    // afterwards, because a widget has to be on screen to take it.
    DeathWidget->SetResult(Room, RunStats);
    Show(*DeathWidget, ResultZOrder, ESlateVisibility::Visible);
    DeathWidget->SetKeyboardFocus();
    UGameAnalyticsSubsystem::NotifyUIOpened(GameAnalyticsNames::ArenaResult);
    if (AControllerPlayerBase* Player = Cast<AControllerPlayerBase>(Controller))
    {
        Player->SetSuppressDeathWidget(true);
        Player->SetPlayerInputMode(EGameInputMode::UIMode, true, false);
        // Records that the mode was switched here, so HideDeathWidget returns to game mode only
        // after such a switch.
        bInputModeChanged = true;
    }
}

// Takes down the result and undoes what ShowDeathWidget did to the controller. Game mode returns
// only if the caller asks for it and this component had changed the mode; suppression of the
// controller's death widget is lifted either way, even if no result was up.
void UArenaPresentationComponent::HideDeathWidget(bool bRestoreInput)
{
    if (DeathWidget)
    {
        DeathWidget->RemoveFromParent();
        DeathWidget = nullptr;
        UGameAnalyticsSubsystem::NotifyUIClosed(GameAnalyticsNames::ArenaResult);
    }
    if (AControllerPlayerBase* Player = Cast<AControllerPlayerBase>(FirstController(*this)))
    {
        if (bRestoreInput && bInputModeChanged)
        {
            Player->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
        }
        Player->SetSuppressDeathWidget(false);
    }
    bInputModeChanged = false;
}

// Passing false leaves the input mode alone while the widgets are removed.
void UArenaPresentationComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    RemoveHUDWidgets();
    HideDeathWidget(false);
    RemoveWidget(PreCombatWidget);
    Super::EndPlay(EndPlayReason);
}
