/*
 * Lets a player open a menu by interacting with a placed station, and gives control back when the
 * menu closes. OnBeginInteract checks the player, the menu class and the conditions, then opens
 * the widget and switches the input mode; HandleMenuClosed reverses this when the menu broadcasts
 * OnMenuClosed. MenuController and OpenMenu remember the pair in between, and a valid OpenMenu
 * keeps a second one from opening. Subclasses adapt the flow through GetMenuWidgetClass,
 * CanOpenMenu and OnMenuOpened.
 */
#include "Feature/StageRunBehavior/World/StageRunMenuStation.h"

#include "Components/CapsuleComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/StageRunBehavior/Widget/StageRunMenuWidget.h"
#include "Logging/LogMacros.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogStageRunStation, Log, All);

IMPLEMENT_CLASS(AStageRunMenuStation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BlockoutMesh, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, MenuWidgetClass, CPF_Edit);
    REFLECT_FUNCTION(Class, HandleMenuClosed);
}

namespace
{
// The engine cube, looked up once for every station; null (logged once) when it is missing.
UStaticMesh* BlockoutCube()
{
    static bool bLookedUp = false;
    static TWeakObjectPtr<UStaticMesh> Cube;
    if (!bLookedUp)
    {
        // Set before the search, so a missing mesh costs one lookup and one warning, however many
        // stations are constructed.
        bLookedUp = true;
        const FSoftObjectPath Path(AStageRunMenuStation::BlockoutMeshPath);
        // Asking the registry first avoids a load attempt for an asset that is not there.
        if (FAssetRegistry::Get().DoesAssetExist(Path))
        {
            Cube = LoadObject<UStaticMesh>(nullptr, AStageRunMenuStation::BlockoutMeshPath);
        }
        if (!Cube.IsValid())
        {
            UE_LOG(LogStageRunStation, Warning, TEXT("Stage-run stations: no mesh %s; their blockout stays empty"),
                   AStageRunMenuStation::BlockoutMeshPath);
        }
    }
    return Cube.Get();
}
} // namespace

AStageRunMenuStation::AStageRunMenuStation()
{
    SetIsRetriggerable(true);
    InteractCollision->SetCollisionProfileName(FName(TEXT("Interactor")));
    // Radius and half-height are both 200, which makes the capsule a sphere. Raised by 80, it
    // reaches from 120 below its parent's origin to 280 above it.
    InteractCollision->SetCapsuleSize(200.0f, 200.0f);
    InteractCollision->SetRelativeLocation(FVector(0.0, 0.0, 80.0));
    BlockoutMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("BlockoutMesh"));
    BlockoutMesh->SetupAttachment(GetRootComponent());
    BlockoutMesh->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
    if (UStaticMesh* Cube = BlockoutCube())
    {
        BlockoutMesh->SetStaticMesh(Cube);
    }
}

UClass* AStageRunMenuStation::GetMenuWidgetClass() const
{
    // Returned unchecked; OnBeginInteract rejects null and classes that are not stage-run menus,
    // which also covers the results of overrides.
    return MenuWidgetClass.Get();
}

void AStageRunMenuStation::OnBeginInteract(AActor* Interactor)
{
    // The station's own use: the base's walk, animation and save do not run.
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Interactor);
    // Anything but a player character with a controller is ignored without a message.
    AControllerPlayerBase* Controller = Player ? Player->GetPlayerController() : nullptr;
    if (!Controller)
    {
        return;
    }
    UClass* MenuClass = GetMenuWidgetClass();
    if (!MenuClass || !MenuClass->IsChildOf(UStageRunMenuWidget::StaticClass()))
    {
        return;
    }
    // Refuses a second menu both when this station's own is still open and when the controller
    // already shows one from elsewhere.
    if (OpenMenu.IsValid() || Controller->IsMenuOpen())
    {
        return;
    }
    // The class default object answers CanOpenFor, so a refusal is known before a widget is
    // created. CanOpenFor therefore has to work without a built widget tree or entries.
    const UStageRunMenuWidget* MenuDefaults = Cast<UStageRunMenuWidget>(MenuClass->GetDefaultObject());
    if (!CanOpenMenu() || !MenuDefaults || !MenuDefaults->CanOpenFor(this))
    {
        UE_LOG(LogStageRunStation, Display, TEXT("%s: no menu opens now"), *GetName());
        return;
    }
    UStageRunMenuWidget* Menu =
        Cast<UStageRunMenuWidget>(Controller->GoToWidget(MenuClass, false, false, MenuZOrder));
    if (!Menu)
    {
        return;
    }
    // Recorded before OnMenuOpened runs, so a menu that closes during that call can already be
    // undone by HandleMenuClosed.
    MenuController = Controller;
    OpenMenu = Menu;
    Menu->OnMenuClosed.AddUObject(this, &AStageRunMenuStation::HandleMenuClosed);
    SetInteractWidgetVisibility(false);
    // HandleMenuClosed sets the counterpart, GameMode with the last flag false; change the two
    // calls together.
    Controller->SetPlayerInputMode(EGameInputMode::GameAndUIMode, false, true);
    UE_LOG(LogStageRunStation, Display, TEXT("%s opened %s; the game is paused"), *GetName(), *Menu->GetName());
    OnMenuOpened(Menu);
}

void AStageRunMenuStation::HandleMenuClosed()
{
    // Input is restored through the controller that opened the menu, even if the menu object
    // itself is already gone.
    if (AControllerPlayerBase* Controller = MenuController.Get())
    {
        Controller->SetPlayerInputMode(EGameInputMode::GameMode, false, false);
    }
    if (UStageRunMenuWidget* Menu = OpenMenu.Get())
    {
        Menu->OnMenuClosed.RemoveAll(this);
    }
    // Clearing OpenMenu is what allows the next interaction to open a menu again.
    MenuController.Reset();
    OpenMenu.Reset();
    SetInteractWidgetVisibility(true);
    UE_LOG(LogStageRunStation, Display, TEXT("%s: its menu closed; play resumes"), *GetName());
}

void AStageRunMenuStation::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // A menu may outlive the station, so the binding is removed before the station goes away.
    if (UStageRunMenuWidget* Menu = OpenMenu.Get())
    {
        Menu->OnMenuClosed.RemoveAll(this);
    }
    MenuController.Reset();
    OpenMenu.Reset();
    Super::EndPlay(EndPlayReason);
}
