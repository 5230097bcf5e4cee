/*
 * Shows one player's revive charges. BindPlayer subscribes to the player's change delegate and
 * pushes the current count once; later changes arrive through HandleReviveChargesChanged, and both
 * routes end in OnReviveChargeCountChanged, which stores the numbers and raises the script event.
 * BoundPlayer is the shared state that lets UnbindPlayer find the delegate again.
 */
#include "Feature/Player/Controller/Widget/WidgetReviveCounter.h"

#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetReviveCounter, "/Script/Production")
{
    REFLECT_PROPERTY(Class, BoundPlayer, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, BindPlayer, {"Player"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UnbindPlayer, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleReviveChargesChanged, {"Current", "Max"});
    REFLECT_FUNCTION(Class, OnReviveChargeCountChanged, {"Current", "Max"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetReviveCounter::BindPlayer(ACharacterPlayerBase* Player)
{
    // Drop the former player first; otherwise its delegate would still call this counter after
    // BoundPlayer points elsewhere.
    UnbindPlayer();
    if (Player)
    {
        BoundPlayer = Player;
        if (FOnReviveChargesChanged* Changed = Player->GetReviveChargesChangedDelegate())
        {
            Changed->AddUniqueDynamic(this, &UWidgetReviveCounter::HandleReviveChargesChanged);
        }
    }
    // The delegate reports only changes, so the starting count is pushed here; binding null shows
    // 0 of 0.
    const ACharacterPlayerBase* Bound = BoundPlayer.Get();
    OnReviveChargeCountChanged(Bound ? Bound->GetReviveChargesRemaining() : 0,
                               Bound ? Bound->GetMaxReviveCharges() : 0);
}

void UWidgetReviveCounter::UnbindPlayer()
{
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        if (FOnReviveChargesChanged* Changed = Player->GetReviveChargesChangedDelegate())
        {
            Changed->RemoveDynamic(this, &UWidgetReviveCounter::HandleReviveChargesChanged);
        }
    }
    BoundPlayer.Reset();
}

void UWidgetReviveCounter::HandleReviveChargesChanged(int32 Current, int32 Max)
{
    OnReviveChargeCountChanged(Current, Max);
}

void UWidgetReviveCounter::OnReviveChargeCountChanged(int32 Current, int32 Max)
{
    // Stored before the script event goes out, whatever its outcome, because DescribeForDump reads
    // these copies.
    ShownCurrent = Current;
    ShownMax = Max;
    DispatchScriptEvent(this, TEXT("OnReviveChargeCountChanged"), Current, Max);
}

void UWidgetReviveCounter::NativeDestruct()
{
    UnbindPlayer();
    Super::NativeDestruct();
}

FString UWidgetReviveCounter::DescribeForDump() const
{
    return Super::DescribeForDump() + FString::Printf(TEXT(" revives=%d/%d"), ShownCurrent, ShownMax);
}
