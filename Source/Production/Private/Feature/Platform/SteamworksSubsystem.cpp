/*
 * Opens the pause menu when the Steam overlay comes up during play. The overlay callback is
 * registered at initialisation and unregistered at shutdown. Each notification is reduced to one
 * bool and handled on the game thread, at once or through a posted task. A notification that the
 * overlay has closed changes nothing.
 */
#include "Feature/Platform/SteamworksSubsystem.h"

#include "Async/GameThreadTaskQueue.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "HAL/ThreadingBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_CLASS(USteamworksSubsystem, "/Script/Production") {}

void USteamworksSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    SteamInternal_SteamAPI_Init(SteamInterfaceVersions, nullptr);
    if (OverlayCallback.IsRegistered())
    {
        OverlayCallback.Unregister();
    }
    OverlayCallback.Register(this, &USteamworksSubsystem::OnSteamOverlayActivated);
}

void USteamworksSubsystem::Deinitialize()
{
    OverlayCallback.Unregister();
    Super::Deinitialize();
}

void USteamworksSubsystem::OnSteamOverlayActivated(GameOverlayActivated_t* Data)
{
    // Read out here because a posted task runs after this callback has returned, when Data may no
    // longer be valid. A null Data counts as closed.
    const bool bActive = Data && Data->m_bActive != 0;
    if (IsInGameThread())
    {
        HandleOverlayActivated(bActive);
        return;
    }
    // The subsystem may be destroyed before the task runs; the weak pointer then gives null and
    // the task does nothing.
    TWeakObjectPtr<USteamworksSubsystem> WeakThis(this);
    FGameThreadTaskQueue::Get().Post(
        [WeakThis, bActive]
        {
            if (USteamworksSubsystem* Self = WeakThis.Get())
            {
                Self->HandleOverlayActivated(bActive);
            }
        });
}

void USteamworksSubsystem::HandleOverlayActivated(bool bActive)
{
    UGameInstance* GameInstance = GetGameInstance();
    UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
    auto* Controller = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(World, 0));
    // A game that is already paused is left alone, so the overlay does not open the menu a second
    // time.
    if (!bActive || !Controller || UGameplayStatics::IsGamePaused(World))
    {
        return;
    }
    // A running cutscene is not interrupted by the menu.
    if (const UCutSceneManager* Cutscenes = UCutSceneManager::Get(World);
        Cutscenes && Cutscenes->IsCutscenePlaying())
    {
        return;
    }
    Controller->OpenPauseMenu();
}
