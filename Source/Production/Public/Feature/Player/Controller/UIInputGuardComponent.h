// UUIInputGuardComponent: keeps keys pressed for a menu from acting in the game once the menu
// closes. Its key pre-processor (registered with the UI framework at begin play when the owner
// is a player controller) tracks the keys held now and those pressed while a UI mode is up; the
// controller tells it when a UI mode starts and ends, and its key-event hook swallows presses
// and repeats of the keys to ignore until they are pressed afresh.
//
// Rules a caller must know:
// - The pre-processor never consumes an event and only looks at events of its controller's user.
// - A fresh press of an ignored key ends its ignoring; repeats do not. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Templates/SharedPointer.h"

class IInputProcessor;

class PRODUCTION_API UUIInputGuardComponent : public UActorComponent
{
    DECLARE_CLASS(UUIInputGuardComponent, UActorComponent)
public:
    UUIInputGuardComponent();
    explicit UUIInputGuardComponent(const FObjectInitializer& ObjectInitializer);

    // Whether a UI mode is up. Entering one starts the pressed-during-UI keys as the keys held
    // now; leaving it moves both sets into the keys to ignore.
    void SetUIMode(bool bInUIMode);
    bool IsInUIMode() const { return bUIMode; }
    bool IsKeyBlocked(const FKey& Key) const { return BlockedKeys.Contains(Key); }

    // What the pre-processor sees (also callable directly).
    void HandleKeyDown(const FKey& Key, bool bIsRepeat);
    void HandleKeyUp(const FKey& Key);

    const TSet<FKey>& GetHeldKeys() const { return HeldKeys; }
    const TSet<FKey>& GetKeysPressedInUI() const { return KeysPressedInUI; }
    const TSet<FKey>& GetBlockedKeys() const { return BlockedKeys; }
    bool HasInputPreprocessor() const { return InputPreprocessor.IsValid(); }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    TSet<FKey> HeldKeys;
    TSet<FKey> KeysPressedInUI;
    TSet<FKey> BlockedKeys;
    bool bUIMode = false;
    TSharedPtr<IInputProcessor> InputPreprocessor;
};
