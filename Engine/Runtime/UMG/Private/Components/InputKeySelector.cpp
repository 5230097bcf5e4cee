/*
 * Lets one selector at a time wait for a key and store it as its chord. Click starts the wait,
 * TakeKeyPress passes the next valid key to the waiting selector, and cancelling or leaving the
 * screen ends the wait. The waiting state lives in one shared weak pointer, not in a flag on each
 * selector.
 */
#include "Components/InputKeySelector.h"

#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

IMPLEMENT_STRUCT(FInputChord, "/Script/UMG")
{
    REFLECT_PROPERTY(Struct, Key);
    REFLECT_PROPERTY(Struct, bShift);
    REFLECT_PROPERTY(Struct, bCtrl);
    REFLECT_PROPERTY(Struct, bAlt);
    REFLECT_PROPERTY(Struct, bCmd);
}

IMPLEMENT_CLASS(UInputKeySelector, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, SelectedKey);
    REFLECT_PROPERTY(Class, OnKeySelected);
    REFLECT_PROPERTY(Class, OnIsSelectingKeyChanged);
    REFLECT_FUNCTION(Class, SetSelectedKey, {"InSelectedKey"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetIsSelectingKey, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
// The one selector waiting for a key press.
TWeakObjectPtr<UInputKeySelector>& WaitingSelector()
{
    // Being weak, the pointer reads as null once the selector is destroyed, so it does not keep
    // the widget alive.
    static TWeakObjectPtr<UInputKeySelector> Selector;
    return Selector;
}
} // namespace

bool UInputKeySelector::GetIsSelectingKey() const
{
    return WaitingSelector().Get() == this;
}

void UInputKeySelector::Click()
{
    if (!GetIsEnabled() || GetIsSelectingKey())
    {
        return;
    }
    if (UInputKeySelector* Previous = WaitingSelector().Get())
    {
        // The old selector is cancelled before the pointer moves on; afterwards CancelSelectingKey
        // would see that it is not waiting and send no event.
        Previous->CancelSelectingKey();
    }
    WaitingSelector() = this;
    OnIsSelectingKeyChanged.Broadcast();
}

void UInputKeySelector::CancelSelectingKey()
{
    if (!GetIsSelectingKey())
    {
        return;
    }
    // Reset before the broadcast so that handlers asking GetIsSelectingKey get false.
    WaitingSelector().Reset();
    OnIsSelectingKeyChanged.Broadcast();
}

bool UInputKeySelector::IsAnySelectingKey()
{
    return WaitingSelector().IsValid();
}

// Returns true when a selector used the key. An invalid key returns false and leaves the selector
// waiting.
bool UInputKeySelector::TakeKeyPress(const FKey& Key)
{
    UInputKeySelector* Selector = WaitingSelector().Get();
    if (!Selector || !Key.IsValid())
    {
        return false;
    }
    Selector->TakeKey(Key);
    return true;
}

void UInputKeySelector::TakeKey(const FKey& Key)
{
    // The wait ends and the key is stored before either event, so handlers see the final state and
    // may start a new wait.
    WaitingSelector().Reset();
    SelectedKey = FInputChord(Key);
    OnIsSelectingKeyChanged.Broadcast();
    OnKeySelected.Broadcast(SelectedKey);
}

void UInputKeySelector::NotifyRemovedFromScreen()
{
    Super::NotifyRemovedFromScreen();
    // Otherwise a selector no longer on screen would take the next key press.
    CancelSelectingKey();
}

FString UInputKeySelector::DescribeForDump() const
{
    return FString::Printf(TEXT("%s key=%s%s"), *Super::DescribeForDump(), *SelectedKey.Key.ToString(),
                           GetIsSelectingKey() ? TEXT(" (waiting for a key)") : TEXT(""));
}
