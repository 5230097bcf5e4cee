// AControllerMainMenuBase: the front end's player controller. It makes every front-end menu once
// from WidgetsClass (each hidden in the viewport at its layer), shows and hides them by name, shows
// the studio logo once per run of the game before the first main menu, places the watermark and
// starts the menu music (the first ambient sound tagged MenuMusicTag). Its navigation component
// carries the front-end menus; dialogs opened over the menus go through GoToWidget.
//
// Rules a caller must know:
// - The menus are made after the level's loading gate opened (at once without a gate), in the
//   table's order; entries without a class are skipped. OnFinishCreateWidget is raised after the
//   making in every case, also when nothing was made.
// - Showing the main menu also makes it the navigation's active menu, sets game-and-UI input, flushes
//   the pressed keys, shows the cursor
//   and restarts the music from its start.
// - The declarations are here (the confirmation dialog and the migration prompt name the class);
//   begin play, the making of the menus, the logo and the music are in the front end's folder.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"

class AAmbientSound;
class UUINavPCComponent;
class UUINavWidget;
class UUserWidget;

// One entry of the front end's widget table: the menu class and its viewport layer.
struct PRODUCTION_API MainMenuWidgetClass
{
    DECLARE_STRUCT(MainMenuWidgetClass)

    TSubclassOf<UUINavWidget> WidgetClass;
    uint8 WidgetLayer = 0;
};

class PRODUCTION_API AControllerMainMenuBase : public APlayerController
{
    DECLARE_CLASS(AControllerMainMenuBase, APlayerController)
public:
    AControllerMainMenuBase();
    explicit AControllerMainMenuBase(const FObjectInitializer& ObjectInitializer);

    TMap<FName, MainMenuWidgetClass> WidgetsClass;
    // The menus made from WidgetsClass, under the same names; filled once.
    TMap<FName, UUINavWidget*> AllWidgets;
    UUINavPCComponent* UINavComponent = nullptr;
    TSubclassOf<UUserWidget> WatermarkWidgetClass;
    int32 WatermarkZOrder = 10;
    TSubclassOf<UUserWidget> LogoWidgetClass;
    FName LogoAnimationName = FName(TEXT("LogoFadeAnimation"));
    FName MainMenuWidgetName = FName(TEXT("MainMenu"));
    FName MenuMusicTag = FName(TEXT("BGM"));
    AAmbientSound* MenuMusic = nullptr;
    UUserWidget* LogoWidget = nullptr;

    void BeginPlay() override;

    // Opens a navigable widget of the class through the navigation component; null without the
    // component or when the widget cannot be made.
    UUINavWidget* GoToWidget(TSubclassOf<UUINavWidget> NewWidgetClass, bool bRemoveParent,
                             bool bDestroyParent, int32 ZOrder);
    // Show (Visible) or hide (Hidden) the menu made under the name; nothing for another name.
    void OpenWidget(FName WidgetName);
    void CloseWidget(FName WidgetName);
    // The menu made under the name, or null.
    UUINavWidget* GetWidget(FName WidgetName) const;
    TMap<FName, UUINavWidget*> GetAllWidgets() const { return AllWidgets; }
    AAmbientSound* GetMenuMusic() const { return MenuMusic; }
    UUINavPCComponent* GetUINavPCComponent() const { return UINavComponent; }

    // Raised once the menus are made; the native body shows the logo when it is due, else the
    // main menu.
    void OnFinishCreateWidget();
    virtual void OnFinishCreateWidget_Implementation();
    // The logo's animation finished: the logo goes and the main menu shows.
    void HandleLogoFinished();

    // Shows the main menu (when made) with the front end's input mode, cursor and music.
    void ShowMainMenu();
    // Plays the menu music from its start (nothing without the music or its audio component).
    void StartMenuMusic();

private:
    void CreateWidgets();
    void HandleLoadingFinished();
};
