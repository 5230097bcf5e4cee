/*
 * Draws a player's qi as a row of elements, one per point of maximum qi, and follows whichever
 * player character the owning controller possesses. Construction, the player-initialized broadcast
 * and possession changes all lead to BindPlayer, which subscribes to the character and does an
 * immediate Refresh. Later qi changes call Refresh without the immediate flag; it compares against
 * the last drawn values to raise regeneration, low-qi and upgrade events, then resizes the row and
 * sets each element's state. Poison is the exception, being polled in NativeTick.
 */
#include "Feature/Player/Controller/Widget/WidgetPlayerQiBar.h"

#include "Blueprint/WidgetTree.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/WidgetQiElement.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogQiBar, Log, All);

namespace
{
// The controller's possession changes and the player's overheat damage reach the bar by these names.
const FName PossessedPawnChangedName(TEXT("OnPossessedPawnChanged"));
// Both names must match functions registered in the reflection block below. Script delegates find
// their target by name, so the compiler does not catch a mismatch.
const FName TakeOverheatDamageName(TEXT("OnTakeOverheatDamage"));
} // namespace

IMPLEMENT_CLASS(UWidgetPlayerQiBar, "/Script/Production")
{
    REFLECT_PROPERTY(Class, QiPanel, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiElementClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PaddingQiElement, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SpaceBetweenQiGroup, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, GroupCount, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WarningLowQiThreshold, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiElements, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnPossessedPawnChanged, {"OldPawn", "NewPawn"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Refresh, {"bImmediate"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetElementCount, {"Count"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEventRegenQi, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnLowQiStatusChanged, {"bIsLow"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnTakeOverheatDamage, {"OverheatDamage"}, FUNC_BlueprintEvent);
}

void UWidgetPlayerQiBar::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // The default root is built only when the tree has none, so an existing layout is kept.
    if (!Tree.RootWidget)
    {
        Tree.RootWidget =
            Tree.ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass(), FName(TEXT("QiPanel")));
    }
}

// ---- Following the player ------------------------------------------------------------------------

void UWidgetPlayerQiBar::NativeConstruct()
{
    Super::NativeConstruct();
    if (APlayerController* Controller = GetOwningPlayerController())
    {
        FScriptDelegate Possessed;
        Possessed.BindUFunction(this, PossessedPawnChangedName);
        Controller->OnPossessedPawnChanged.AddUnique(Possessed);
        // Remembered so that NativeDestruct unsubscribes from the very controller used here, even
        // if the owning controller differs by then.
        BoundController = Controller;
    }
    if (!PlayerInitializedHandle.IsValid())
    {
        PlayerInitializedHandle = FControllableCharacterServices::OnPlayerCharacterInitialized().AddUObject(
            this, &UWidgetPlayerQiBar::OnPlayerInitialized);
    }
    const APlayerController* Controller = GetOwningPlayerController();
    // Covers a pawn possessed before the subscriptions above existed. BindPlayer ignores null, so
    // having no controller or a different kind of pawn is fine here.
    BindPlayer(Controller ? Cast<ACharacterPlayerBase>(Controller->GetPawn()) : nullptr);
}

void UWidgetPlayerQiBar::NativeDestruct()
{
    // This also clears Player. Without that, a later NativeConstruct with the same pawn would stop
    // at BindPlayer's same-player check and stay unsubscribed.
    UnbindPlayer();
    if (APlayerController* Controller = BoundController.Get())
    {
        Controller->OnPossessedPawnChanged.Remove(this, PossessedPawnChangedName);
    }
    BoundController.Reset();
    FControllableCharacterServices::OnPlayerCharacterInitialized().Remove(PlayerInitializedHandle);
    PlayerInitializedHandle.Reset();
    Super::NativeDestruct();
}

void UWidgetPlayerQiBar::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    const APlayerController* Controller = GetOwningPlayerController();
    // The broadcast is not tied to one controller, so characters other than the owner's pawn are
    // filtered out. One that is initialized before being possessed is picked up by
    // OnPossessedPawnChanged instead.
    if (InPlayerCharacter && Controller && Controller->GetPawn() == InPlayerCharacter)
    {
        BindPlayer(InPlayerCharacter);
    }
}

void UWidgetPlayerQiBar::OnPossessedPawnChanged(APawn* OldPawn, APawn* NewPawn)
{
    (void)OldPawn;
    if (ACharacterPlayerBase* NewPlayer = Cast<ACharacterPlayerBase>(NewPawn))
    {
        BindPlayer(NewPlayer);
        return;
    }
    UnbindPlayer();
}

void UWidgetPlayerQiBar::BindPlayer(ACharacterPlayerBase* NewPlayer)
{
    // The same character can arrive by several routes. The early return keeps the qi lambda from
    // being added twice, which would run Refresh twice per change and leave one binding without a
    // stored handle.
    if (!NewPlayer || NewPlayer == Player.Get())
    {
        return;
    }
    // Has to come before the assignment, because UnbindPlayer removes the bindings of whatever
    // Player points to.
    UnbindPlayer();
    Player = NewPlayer;
    // The weak lambda is tied to this widget's lifetime, so it is not called once the widget has
    // been destroyed.
    QiChangedHandle = NewPlayer->GetOnQiBarChanged().AddWeakLambda(this, [this](bool) { Refresh(false); });
    FScriptDelegate Overheat;
    Overheat.BindUFunction(this, TakeOverheatDamageName);
    NewPlayer->OnTakeOverheatDamage.AddUnique(Overheat);
    // An immediate refresh raises no regeneration or upgrade event, so the new character's values
    // are not taken as a gain over the previous one's.
    Refresh(true);
}

void UWidgetPlayerQiBar::UnbindPlayer()
{
    if (ACharacterPlayerBase* Old = Player.Get())
    {
        Old->GetOnQiBarChanged().Remove(QiChangedHandle);
        Old->OnTakeOverheatDamage.Remove(this, TakeOverheatDamageName);
    }
    QiChangedHandle.Reset();
    Player.Reset();
}

void UWidgetPlayerQiBar::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    const ACharacterPlayerBase* Current = Player.Get();
    // The elements are told only when the poison state changes. Past this check the two values
    // differ, so flipping the flag is the same as copying the character's state.
    if (!Current || Current->IsPoisoned() == bPoisoned)
    {
        return;
    }
    bPoisoned = !bPoisoned;
    for (UWidgetQiElement* Element : QiElements)
    {
        Element->OnShowDebuffPoison(bPoisoned);
    }
}

// ---- Drawing -------------------------------------------------------------------------------------

bool UWidgetPlayerQiBar::HasValidElementClass() const
{
    // A null, unrelated or abstract class cannot give a usable element, so it is ruled out before
    // CreateWidget is called.
    return QiElementClass && QiElementClass->IsChildOf(UWidgetQiElement::StaticClass()) &&
           !QiElementClass->HasAnyClassFlags(CLASS_Abstract);
}

void UWidgetPlayerQiBar::Refresh(bool bImmediate)
{
    const ACharacterPlayerBase* Current = Player.Get();
    if (!Current || !QiPanel || !HasValidElementClass())
    {
        return;
    }
    const int32 Qi = Current->GetQiValue();
    const int32 MaxQi = FMath::Max(Current->GetMaxQiValue(), 0);
    const int32 Crack = Current->GetCrackAmount();
    const int32 Critical = Current->GetCriticalCrackAmount();
    const int32 Preview = Current->GetQiCostPreview();
    // Must be worked out before LastMaxQi is overwritten below. Requiring an earlier maximum above
    // 0 keeps the first fill of the bar from counting as an upgrade.
    const bool bUpgraded = !bImmediate && LastMaxQi > 0 && MaxQi > LastMaxQi;
    if (!bImmediate && Qi > LastQi)
    {
        OnEventRegenQi();
    }
    LastQi = Qi;
    LastMaxQi = MaxQi;
    const bool bLow = Qi <= WarningLowQiThreshold;
    // Raised only on a crossing: with a threshold of 2, going from 3 to 2 reports low and going on
    // to 1 reports nothing. The flag is set before SetElementCount runs, because new elements take
    // their low state from it.
    if (bLow != bLowQi)
    {
        bLowQi = bLow;
        OnLowQiStatusChanged(bLowQi);
        for (UWidgetQiElement* Element : QiElements)
        {
            Element->OnShowQiLow(bLowQi);
        }
    }
    const int32 Existing = SetElementCount(MaxQi);
    for (int32 Index = 0; Index < QiElements.Num(); ++Index)
    {
        UWidgetQiElement* Element = QiElements[Index];
        // Elements added by this refresh have no earlier state to animate from, so they take
        // theirs instantly.
        const bool bInstant = bImmediate || Index >= Existing;
        if (Index < Qi)
        {
            // Damage is counted back from the last filled point, critical cracks outermost. With 8
            // qi, 2 cracked and 1 critical, elements 0 to 4 are full, 5 and 6 cracked, and 7
            // critical. A cost preview of 3 marks elements 5 to 7, whatever their crack state.
            const EQiState State = Index < Qi - Critical - Crack ? EQiState::Full
                                   : Index < Qi - Critical       ? EQiState::Crack
                                                                 : EQiState::CrackCritical;
            Element->SetQiState(State, bInstant);
            Element->SetCostPreview(Index >= Qi - Preview);
        }
        else
        {
            Element->SetQiState(EQiState::Empty, bInstant);
            Element->SetCostPreview(false);
        }
    }
    if (bUpgraded && !QiElements.IsEmpty())
    {
        // Elements are appended, so the last one is the newest. It is notified once, however many
        // points the maximum grew by, and after the loop has set its state.
        QiElements.Last()->OnQiUpgrade();
    }
}

// Grows or shrinks the row at its end and returns how many leading elements were there before.
// Going from 4 to 6 returns 4, so Refresh treats elements 4 and 5 as new; going from 6 to 4 also
// returns 4, leaving none new.
int32 UWidgetPlayerQiBar::SetElementCount(int32 Count)
{
    Count = FMath::Max(Count, 0);
    const int32 Previous = QiElements.Num();
    if (Count == Previous)
    {
        return Previous;
    }
    while (QiElements.Num() > Count)
    {
        QiElements.Pop()->RemoveFromParent();
    }
    while (QiElements.Num() < Count)
    {
        auto* Element =
            HasValidElementClass() ? CreateWidget<UWidgetQiElement>(this, QiElementClass) : nullptr;
        if (!Element || !QiPanel)
        {
            UE_LOG(LogQiBar, Warning, TEXT("%s: no qi element of class %s could be added"), *GetName(),
                   *GetNameSafe(QiElementClass));
            // Without the break a failed creation would repeat forever, since the count would not
            // grow. Refresh loops over the elements that exist, so a short row is still drawn.
            break;
        }
        // Poison and low-qi changes are sent only when they happen, so a new element has to be
        // given the current state here.
        Element->OnShowDebuffPoison(bPoisoned);
        Element->OnShowQiLow(bLowQi);
        QiPanel->AddChildToHorizontalBox(Element);
        QiElements.Add(Element);
    }
    // Padding depends on which element is first, last or at the end of a group, so a change in
    // count means redoing the whole row.
    ApplyElementPadding();
    return FMath::Min(Previous, Count);
}

void UWidgetPlayerQiBar::ApplyElementPadding()
{
    if (GroupCount <= 0 && !bGroupCountReported)
    {
        bGroupCountReported = true;
        UE_LOG(LogQiBar, Warning, TEXT("%s: GroupCount %d is not positive; the qi bar has no group space"),
               *GetName(), GroupCount);
    }
    const int32 Last = QiElements.Num() - 1;
    for (int32 Index = 0; Index <= Last; ++Index)
    {
        auto* Slot = Cast<UHorizontalBoxSlot>(QiElements[Index]->Slot);
        if (!Slot)
        {
            continue;
        }
        // The test for a positive GroupCount comes first because a modulo by zero is undefined.
        const bool bEndsGroup = GroupCount > 0 && (Index + 1) % GroupCount == 0;
        // Neighbouring paddings add up. With a padding of 2, a group space of 10 and groups of 5,
        // most gaps are 2 + 2 = 4, while the gap after element 4 is 12 + 2 = 14. The outer edges
        // of the row get none.
        const float Right =
            Index == Last ? 0.0f : PaddingQiElement + (bEndsGroup ? SpaceBetweenQiGroup : 0.0f);
        Slot->SetPadding(FMargin(Index == 0 ? 0.0f : PaddingQiElement, 0.0f, Right, 0.0f));
    }
}

FString UWidgetPlayerQiBar::DescribeForDump() const
{
    const ACharacterPlayerBase* Current = Player.Get();
    // The qi figures are those of the last Refresh, not read live, so the dump shows what the bar
    // has drawn.
    return Super::DescribeForDump() + FString::Printf(TEXT(" player=%s qi=%d/%d low=%s"),
                                                      Current ? *Current->GetName() : TEXT("none"), LastQi,
                                                      LastMaxQi, bLowQi ? TEXT("true") : TEXT("false"));
}

// ---- Content's events ----------------------------------------------------------------------------

void UWidgetPlayerQiBar::OnEventRegenQi()
{
    // The dispatch result is ignored in these three events, so nothing happens when script does
    // not handle them.
    DispatchScriptEvent(this, TEXT("OnEventRegenQi"));
}

void UWidgetPlayerQiBar::OnLowQiStatusChanged(bool bIsLow)
{
    DispatchScriptEvent(this, TEXT("OnLowQiStatusChanged"), bool(bIsLow));
}

// Bound by name to the character's own delegate in BindPlayer, so the damage value comes straight
// from that broadcast and does not pass through Refresh.
void UWidgetPlayerQiBar::OnTakeOverheatDamage(float OverheatDamage)
{
    DispatchScriptEvent(this, TEXT("OnTakeOverheatDamage"), float(OverheatDamage));
}
