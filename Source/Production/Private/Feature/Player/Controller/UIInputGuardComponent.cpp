/*
 * Follows key events through a Slate pre-processor and keeps three sets: keys held now, keys
 * pressed during UI mode, and keys blocked after it. Leaving UI mode moves the first two into the
 * blocked set, and a key stays there, even through its release, until a fresh press clears it.
 * BeginPlay registers the pre-processor for a local controller and EndPlay removes it.
 */
#include "Feature/Player/Controller/UIInputGuardComponent.h"

#include "Engine/LocalPlayer.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_CLASS(UUIInputGuardComponent, "/Script/Production") {}

namespace
{
// Sees every key event before the controller does and tells the guard; never consumes one.
class FUIInputGuardPreProcessor : public IInputProcessor
{
public:
    FUIInputGuardPreProcessor(UUIInputGuardComponent* InGuard, APlayerController* InController)
        : Guard(InGuard), Controller(InController)
    {
    }

    bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
    {
        (void)SlateApp;
        if (UUIInputGuardComponent* Target = FindGuardFor(InKeyEvent))
        {
            Target->HandleKeyDown(InKeyEvent.GetKey(), InKeyEvent.IsRepeat());
        }
        return false;
    }

    bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
    {
        (void)SlateApp;
        if (UUIInputGuardComponent* Target = FindGuardFor(InKeyEvent))
        {
            Target->HandleKeyUp(InKeyEvent.GetKey());
        }
        return false;
    }

private:
    UUIInputGuardComponent* FindGuardFor(const FKeyEvent& InKeyEvent) const
    {
        UUIInputGuardComponent* Target = Guard.Get();
        const APlayerController* Owner = Controller.Get();
        const ULocalPlayer* LocalPlayer = Owner ? Owner->GetLocalPlayer() : nullptr;
        // Slate reports the keys of all users here; comparing the user index keeps another local
        // player's keys out of this guard.
        if (!Target || !LocalPlayer ||
            static_cast<int32>(InKeyEvent.GetUserIndex()) != LocalPlayer->GetControllerId())
        {
            return nullptr;
        }
        return Target;
    }

    // Weak pointers, since Slate also holds the pre-processor and must not keep the guard or
    // controller in use.
    TWeakObjectPtr<UUIInputGuardComponent> Guard;
    TWeakObjectPtr<APlayerController> Controller;
};
} // namespace

UUIInputGuardComponent::UUIInputGuardComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UUIInputGuardComponent::UUIInputGuardComponent(const FObjectInitializer& ObjectInitializer)
    : UUIInputGuardComponent()
{
    (void)ObjectInitializer;
}

void UUIInputGuardComponent::BeginPlay()
{
    Super::BeginPlay();
    APlayerController* Controller = Cast<APlayerController>(GetOwner());
    if (!Controller || !Controller->IsLocalController() || !FSlateApplication::IsInitialized())
    {
        return;
    }
    InputPreprocessor = MakeShared<FUIInputGuardPreProcessor>(this, Controller);
    // First in the list, so it sees every key before any other pre-processor may handle it.
    FSlateApplication::Get().RegisterInputPreProcessor(InputPreprocessor, 0);
}

void UUIInputGuardComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Slate may already have shut down when play ends, so it is asked first.
    if (InputPreprocessor.IsValid() && FSlateApplication::IsInitialized())
    {
        FSlateApplication::Get().UnregisterInputPreProcessor(InputPreprocessor);
    }
    InputPreprocessor.Reset();
    HeldKeys.Reset();
    KeysPressedInUI.Reset();
    BlockedKeys.Reset();
    Super::EndPlay(EndPlayReason);
}

void UUIInputGuardComponent::SetUIMode(bool bInUIMode)
{
    // A repeated call must change nothing: a second switch to game mode would otherwise block keys
    // held for play.
    if (bInUIMode == bUIMode)
    {
        return;
    }
    bUIMode = bInUIMode;
    if (bUIMode)
    {
        // Keys already down on entry count as UI keys. If E is held, the UI opens, E is released
        // and the UI closes, HeldKeys is empty but E is still blocked.
        KeysPressedInUI = HeldKeys;
        return;
    }
    BlockedKeys.Append(HeldKeys);
    BlockedKeys.Append(KeysPressedInUI);
    KeysPressedInUI.Reset();
}

void UUIInputGuardComponent::HandleKeyDown(const FKey& Key, bool bIsRepeat)
{
    if (!Key.IsValid())
    {
        return;
    }
    // A repeat comes from a key that was never released, so it must not lift the block.
    if (!bIsRepeat)
    {
        BlockedKeys.Remove(Key);
    }
    HeldKeys.Add(Key);
    if (bUIMode)
    {
        KeysPressedInUI.Add(Key);
    }
}

void UUIInputGuardComponent::HandleKeyUp(const FKey& Key)
{
    // The other two sets stay as they are: a release during UI mode must not make the key
    // forgotten on exit.
    HeldKeys.Remove(Key);
}
