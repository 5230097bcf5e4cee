// The main-menu controller's behaviour: begin play, the front-end menus made behind the loading
// gate, the logo once per run of the game, and the menu music.
#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Feature/FrontEnd/FrontEndEvents.h"
#include "Feature/FrontEnd/FrontEndLog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "Feature/MenuBase/WidgetAnimationByName.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/AmbientSound.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"

void AControllerMainMenuBase::BeginPlay()
{
    Super::BeginPlay();
    // On a server, the controllers of remote players also begin play; they have no screen here and
    // get neither widgets nor music.
    if (!IsLocalController())
    {
        return;
    }
    TArray<AActor*> MusicActors;
    UGameplayStatics::GetAllActorsWithTag(this, MenuMusicTag, MusicActors);
    // Only the first tagged actor counts. If there is none, or it is not an ambient sound,
    // MenuMusic is null and the menu stays silent.
    MenuMusic = MusicActors.IsEmpty() ? nullptr : Cast<AAmbientSound>(MusicActors[0]);
    // Made ahead of the loading gate, so the watermark is already visible while loading goes on.
    if (WatermarkWidgetClass)
    {
        if (UUserWidget* Watermark = CreateWidget<UUserWidget>(this, WatermarkWidgetClass))
        {
            Watermark->AddToViewport(WatermarkZOrder);
        }
    }

    ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(this);
    // With no gate, or one already finished, the menus are made at once; otherwise
    // HandleLoadingFinished makes them later.
    if (Gate && !Gate->IsFinished())
    {
        Gate->RunWhenFinished(
            FOnLoadingGateFinished::CreateUObject(this, &AControllerMainMenuBase::HandleLoadingFinished));
        return;
    }
    CreateWidgets();
}

void AControllerMainMenuBase::HandleLoadingFinished()
{
    CreateWidgets();
}

void AControllerMainMenuBase::CreateWidgets()
{
    // A second call makes no new widgets but still goes on to OnFinishCreateWidget.
    if (AllWidgets.IsEmpty())
    {
        for (const TPair<FName, MainMenuWidgetClass>& Entry : WidgetsClass)
        {
            if (!Entry.Value.WidgetClass)
            {
                continue;
            }
            UUINavWidget* Widget = CreateWidget<UUINavWidget>(this, Entry.Value.WidgetClass.Get(), Entry.Key);
            if (!Widget)
            {
                continue;
            }
            AllWidgets.Add(Entry.Key, Widget);
            // Hidden before it joins the viewport, so no menu flashes up before ShowMainMenu opens
            // the one it wants.
            Widget->SetVisibility(ESlateVisibility::Hidden);
            Widget->AddToViewport(Entry.Value.WidgetLayer);
        }
    }
    OnFinishCreateWidget();
}

void AControllerMainMenuBase::OnFinishCreateWidget()
{
    // The native version runs only when no script handles the event.
    if (!DispatchScriptEvent(this, TEXT("OnFinishCreateWidget")))
    {
        OnFinishCreateWidget_Implementation();
    }
}

void AControllerMainMenuBase::OnFinishCreateWidget_Implementation()
{
    UProductionGameInstance* Game = Cast<UProductionGameInstance>(GetGameInstance());
    // Going by its use here, the flag is true once the logo has had its turn. On the first visit
    // it is false, so the logo shows; after a return from a stage it is true and the main menu
    // opens directly. It sits on the game instance and so outlives level changes.
    if (!Game || Game->IsFirstTimeOpenMainMenu() || !LogoWidgetClass)
    {
        ShowMainMenu();
        return;
    }
    // Set before the widget is made, so a logo that fails to appear is not tried again on the next
    // visit.
    Game->SetFirstTimeOpenMainMenu(true);
    LogoWidget = CreateWidget<UUserWidget>(this, LogoWidgetClass);
    if (!LogoWidget)
    {
        ShowMainMenu();
        return;
    }
    LogoWidget->AddToViewport(0);
    // Each shown note needs its matching false, given in HandleLogoFinished or in the fallback
    // below.
    FFrontEndEvents::NoteMenuShown(*LogoWidget, true);
    StartMenuMusic();
    if (UWidgetAnimation* Animation = FindWidgetAnimationByName(LogoWidget, LogoAnimationName))
    {
        // The logo plays its own animation; its end brings the main menu.
        FWidgetAnimationDynamicEvent Finished;
        Finished.BindDynamic(this, &AControllerMainMenuBase::HandleLogoFinished);
        LogoWidget->BindToAnimationFinished(Animation, Finished);
        return;
    }
    // Without an animation no finish event would ever come, so the logo is removed and the menu
    // opened right here.
    UE_LOG(LogFrontEnd, Warning,
           TEXT("[MainMenu] The logo %s has no animation \"%s\": the main menu shows at once"),
           *LogoWidgetClass->GetName(), *LogoAnimationName.ToString());
    FFrontEndEvents::NoteMenuShown(*LogoWidget, false);
    LogoWidget->RemoveFromParent();
    LogoWidget = nullptr;
    ShowMainMenu();
}

void AControllerMainMenuBase::HandleLogoFinished()
{
    if (LogoWidget)
    {
        FFrontEndEvents::NoteMenuShown(*LogoWidget, false);
        LogoWidget->RemoveFromParent();
        // Cleared so that a repeated finish event does not report or remove the logo a second
        // time.
        LogoWidget = nullptr;
    }
    ShowMainMenu();
}

void AControllerMainMenuBase::ShowMainMenu()
{
    OpenWidget(MainMenuWidgetName);
    // The menu the navigation keys (arrows, Enter, Escape) go to.
    UUINavWidget* MainMenu = GetWidget(MainMenuWidgetName);
    // Without a navigation component the menu is still open, only not set as the active one.
    if (MainMenu && UINavComponent)
    {
        UINavComponent->SetActiveWidget(MainMenu);
    }
    FInputModeGameAndUI InputMode;
    InputMode.SetWidgetToFocus(nullptr)
        .SetLockMouseToViewportBehavior(EMouseLockMode::DoNotLock)
        .SetHideCursorDuringCapture(false);
    SetInputMode(InputMode);
    // Clears keys held during the switch, whose release may go to the menu and never reach the
    // game.
    FlushPressedKeys();
    bShowMouseCursor = true;
    StartMenuMusic();
}

void AControllerMainMenuBase::StartMenuMusic()
{
    if (UAudioComponent* Audio = MenuMusic ? MenuMusic->GetAudioComponent() : nullptr)
    {
        Audio->Activate(true);
    }
}
