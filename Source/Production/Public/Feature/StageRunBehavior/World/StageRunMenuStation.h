// AStageRunMenuStation: a placed station that opens a stage-run menu when the player uses it:
// any menu class given on the actor (the base), the hub's boss select (AStageBossSelectStation)
// or the run shop (AStageRunShop). A station shows a blockout cube and can be used again and
// again; while its menu is up the game is paused and the prompt hidden.
//
// Rules a caller must know:
// - Only the player with its controller opens a menu; nothing opens while this station's menu,
//   another menu or the pause menu is open, or while CanOpenMenu or the menu class's CanOpenFor
//   says no (the boss-charm reward menu with no reward pending).
// - The station replaces the interactable base's use (no walk, no animation, nothing saved).
// - The player's input is left on; closing the menu unpauses and shows the prompt again.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class AControllerPlayerBase;
class UStageRunMenuWidget;
class UStaticMeshComponent;

class PRODUCTION_API AStageRunMenuStation : public AInteractableInterfaceActorBase
{
    DECLARE_CLASS(AStageRunMenuStation, AInteractableInterfaceActorBase)
public:
    AStageRunMenuStation();

    static constexpr int32 MenuZOrder = 5;
    static constexpr const TCHAR* BlockoutMeshPath = TEXT("/Engine/BasicShapes/Cube.Cube");

    UStaticMeshComponent* BlockoutMesh = nullptr;
    TSubclassOf<UStageRunMenuWidget> MenuWidgetClass;

    // The class to open. Base: MenuWidgetClass.
    virtual UClass* GetMenuWidgetClass() const;
    // The menu is up. Base: nothing.
    virtual void OnMenuOpened(UStageRunMenuWidget* Menu) { (void)Menu; }
    // Base: true.
    virtual bool CanOpenMenu() const { return true; }

    void HandleMenuClosed();
    UStageRunMenuWidget* GetOpenMenu() const { return OpenMenu.Get(); }

    void OnBeginInteract(AActor* Interactor) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
    TWeakObjectPtr<AControllerPlayerBase> MenuController;
    TWeakObjectPtr<UStageRunMenuWidget> OpenMenu;
};
