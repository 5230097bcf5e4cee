/*
 * Shows one charm offer as a card and turns a held press into a pick. SetInfo copies a choice
 * record into whichever child widgets exist. A hold then runs from press to release: a press sets
 * bHolding, NativeTick adds to the progress, and release, loss of navigation or destruction
 * cancels it. bHolding guards every step, so a started hold ends once, either cancelled or
 * completed. The scroll input is pushed on construction and has to be popped on destruction.
 */
#include "Feature/Player/Controller/Widget/Skill/CharmChoiceWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Components/ScrollBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/MenuBase/StackCountWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmRarityTabWidget.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillInfo.h"
#include "EnhancedInputComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "NiagaraSystemWidget.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharmChoiceWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Description_Text, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Scroll_Description, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ImageIcon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NewText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OwnedInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PickText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PickStack, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_Hover_Border, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RarityTab, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_FakeProgressBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HoldProgressBar, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NS_FireDust, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Selection_Start, CPF_Transient);
    REFLECT_PROPERTY(Class, UnSelect, CPF_Transient);
    REFLECT_PROPERTY(Class, HoldDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, HoldMaterialParameter, CPF_Edit);
    REFLECT_PROPERTY(Class, FireDustDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, RarityIconColors, CPF_Edit);
    REFLECT_PROPERTY(Class, OwnedLabel, CPF_Edit);
    REFLECT_PROPERTY(Class, TemporaryLabel, CPF_Edit);
    REFLECT_PROPERTY(Class, PickCountFormat, CPF_Edit);
    REFLECT_PROPERTY(Class, ScrollAction, CPF_Edit);
    REFLECT_PROPERTY(Class, ScrollStep, CPF_Edit);
    REFLECT_PROPERTY(Class, ScrollInput, CPF_Transient);
}

void UCharmChoiceWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A tree that already has a root is kept whole. Apart from CardRoot, the names used below
    // repeat the reflected member names above, so a rename has to be made in both places.
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout the card still holds its texts, pictures, counter and bars.
    auto* Column = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("CardRoot")));
    Tree.RootWidget = Column;
    Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("SkillText"))));
    auto* Scroll =
        Tree.ConstructWidget<UScrollBox>(UScrollBox::StaticClass(), FName(TEXT("Scroll_Description")));
    Column->AddChild(Scroll);
    // The description sits inside the scroll box because ScrollDescription moves that box, not the
    // text.
    Scroll->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("Description_Text"))));
    for (const TCHAR* Name : {TEXT("ImageIcon"), TEXT("IMG_Hover_Border"), TEXT("IMG_FakeProgressBar")})
    {
        Column->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(Name)));
    }
    for (const TCHAR* Name : {TEXT("NewText"), TEXT("OwnedInfo"), TEXT("PickText")})
    {
        Column->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(Name)));
    }
    Column->AddChild(
        Tree.ConstructWidget<UStackCountWidget>(UStackCountWidget::StaticClass(), FName(TEXT("PickStack"))));
    Column->AddChild(Tree.ConstructWidget<UCharmRarityTabWidget>(UCharmRarityTabWidget::StaticClass(),
                                                                 FName(TEXT("RarityTab"))));
    Column->AddChild(
        Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), FName(TEXT("HoldProgressBar"))));
    Column->AddChild(Tree.ConstructWidget<UNiagaraSystemWidget>(UNiagaraSystemWidget::StaticClass(),
                                                                FName(TEXT("NS_FireDust"))));
}

void UCharmChoiceWidget::SetInfo(const SkillChoiceData& Data)
{
    Super::SetInfo(Data);
    const USkillInfo* Skill = Data.SkillInfo;
    // Without a skill the card keeps the texts and icon it had before; only the base class has
    // seen the new data.
    if (!Skill)
    {
        return;
    }
    if (SkillText)
    {
        SkillText->SetText(Skill->SkillName);
    }
    if (Description_Text)
    {
        Description_Text->SetText(Skill->SkillDescription);
    }
    if (NewText)
    {
        // SelfHitTestInvisible draws the label without letting it catch the mouse, while Collapsed
        // also gives up its layout space.
        NewText->SetVisibility(Data.bNew ? ESlateVisibility::SelfHitTestInvisible
                                         : ESlateVisibility::Collapsed);
    }
    if (OwnedInfo)
    {
        OwnedInfo->SetText(Data.bOwned ? OwnedLabel : TemporaryLabel);
    }
    if (PickText)
    {
        // The format takes the count as argument 0 and the threshold as argument 1. Both go in
        // unclamped, so a count of 7 with a threshold of 5 reads as 7 and 5 here.
        PickText->SetText(FText::Format(PickCountFormat, Data.PickCount, Data.MaxPickThreshold));
    }
    if (PickStack)
    {
        // A negative threshold becomes 0, which keeps the clamp range from turning upside down. A
        // count of 7 with a threshold of 5 fills 5 of 5, and a threshold of 0 gives 0 of 0.
        const int32 Max = FMath::Max(Data.MaxPickThreshold, 0);
        PickStack->SetCount(FMath::Clamp(Data.PickCount, 0, Max), Max);
    }
    // White leaves the icon's own colours as they are. It stays in force for a skill that is not
    // passive and for a rarity with no entry in RarityIconColors.
    FLinearColor Tint = FLinearColor::White;
    if (const UPassiveSkillInfo* Passive = Cast<UPassiveSkillInfo>(Skill))
    {
        if (RarityTab)
        {
            RarityTab->SetRarityTab(Passive->CharmRarity);
        }
        if (const FLinearColor* Color = RarityIconColors.Find(Passive->CharmRarity))
        {
            Tint = *Color;
        }
    }
    if (ImageIcon)
    {
        ImageIcon->SetBrushFromTexture(Skill->SkillIcon);
        ImageIcon->SetColorAndOpacity(Tint);
    }
}

// The pick screen calls this on its cards once a pick is accepted, with true for the card whose
// tag matches.
void UCharmChoiceWidget::OnPlaySelectAnimation(bool bSelected)
{
    if (!bSelected)
    {
        if (UnSelect)
        {
            PlayAnimation(UnSelect);
        }
        return;
    }
    if (Selection_Start)
    {
        // The last argument restores the animated properties to their earlier state when the
        // animation ends.
        PlayAnimation(Selection_Start, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f, true);
    }
    if (NS_FireDust)
    {
        NS_FireDust->ActivateSystem(true);
    }
    // NativeTick counts this down and then stops the particles. With a duration of 0 or less the
    // countdown does not run, so NativeTick leaves the system active.
    FireDustRemaining = FireDustDuration;
}

// ---- Hold to pick -------------------------------------------------------------------------------------

void UCharmChoiceWidget::HandleNavButtonPressed()
{
    // A repeated press must not restart a running hold, and a disabled card, such as one left
    // after a pick, cannot start one.
    if (bHolding || !GetIsEnabled())
    {
        return;
    }
    bHolding = true;
    SetHoldProgress(0.0f);
    OnHoldStateChanged.Broadcast(HoldStarted);
}

void UCharmChoiceWidget::HandleNavButtonReleased()
{
    // After a completed hold bHolding is already false, so the release that follows it does
    // nothing.
    CancelHold();
}

void UCharmChoiceWidget::CancelHold()
{
    if (!bHolding)
    {
        return;
    }
    // Cleared before the broadcasts, so a listener that calls back into CancelHold finds no hold
    // and cannot cause a second cancel.
    bHolding = false;
    SetHoldProgress(0.0f);
    OnHoldStateChanged.Broadcast(HoldCancelled);
}

// Common path for progress: the clamped value goes to the material, the bar and the listeners
// together, so they cannot drift apart.
void UCharmChoiceWidget::SetHoldProgress(float Progress)
{
    HoldProgress = FMath::Clamp(Progress, 0.0f, 1.0f);
    if (UMaterialInstanceDynamic* Material =
            IMG_FakeProgressBar ? IMG_FakeProgressBar->GetDynamicMaterial() : nullptr)
    {
        Material->SetScalarParameterValue(HoldMaterialParameter, HoldProgress);
    }
    if (HoldProgressBar)
    {
        HoldProgressBar->SetPercent(HoldProgress);
    }
    OnHoldProgress.Broadcast(HoldProgress);
}

void UCharmChoiceWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (FireDustRemaining > 0.0f)
    {
        // Stopping at exactly 0 makes the outer test fail on the next tick, so the particles are
        // deactivated once per countdown.
        FireDustRemaining = FMath::Max(FireDustRemaining - InDeltaTime, 0.0f);
        if (FireDustRemaining <= 0.0f && NS_FireDust)
        {
            NS_FireDust->DeactivateSystem();
        }
    }
    if (!bHolding)
    {
        return;
    }
    // Progress is a fraction of HoldDuration: with 2 seconds, a tick of 0.5 adds 0.25 and the
    // fourth such tick completes the hold. A duration of 0 or less completes on the first tick and
    // avoids the division.
    const float Progress = HoldDuration > 0.0f ? HoldProgress + InDeltaTime / HoldDuration : 1.0f;
    if (Progress < 1.0f)
    {
        SetHoldProgress(Progress);
        return;
    }
    // The hold is closed before Select runs, because a pick can disable or remove this card.
    // CancelHold then finds nothing to cancel, and HoldCompleted is not followed by HoldCancelled.
    bHolding = false;
    SetHoldProgress(0.0f);
    OnHoldStateChanged.Broadcast(HoldCompleted);
    Select();
}

void UCharmChoiceWidget::NativeConstruct()
{
    Super::NativeConstruct();
    APlayerController* Controller = GetOwningPlayer();
    // An existing ScrollInput means the bindings are already pushed; a second push would scroll
    // twice per input.
    if (!ScrollAction || !Controller || ScrollInput)
    {
        return;
    }
    ScrollInput = NewObject<UEnhancedInputComponent>(this);
    // Started and Ongoing are bound too, so the text also moves while the action's trigger
    // condition is still pending.
    for (const ETriggerEvent Event : {ETriggerEvent::Started, ETriggerEvent::Ongoing, ETriggerEvent::Triggered})
    {
        ScrollInput->BindAction(ScrollAction, Event, this, &UCharmChoiceWidget::HandleScrollAction);
    }
    Controller->PushInputComponent(ScrollInput);
}

void UCharmChoiceWidget::HandleScrollAction(const FInputActionValue& Value)
{
    ScrollDescription(Value.Get<float>());
}

void UCharmChoiceWidget::NativeDestruct()
{
    if (ScrollInput)
    {
        if (APlayerController* Controller = GetOwningPlayer())
        {
            // Popped before the reference is dropped, otherwise the controller would keep a
            // component bound to a card that is going away.
            Controller->PopInputComponent(ScrollInput);
        }
        ScrollInput->ClearActionEventBindings();
        ScrollInput = nullptr;
    }
    // Listeners that are still bound get HoldCancelled instead of being left with an open hold.
    CancelHold();
    Super::NativeDestruct();
}

// ---- Navigation and scrolling -------------------------------------------------------------------------

void UCharmChoiceWidget::OnNavigatedTo_Implementation()
{
    Super::OnNavigatedTo_Implementation();
    if (IMG_Hover_Border)
    {
        IMG_Hover_Border->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
    }
    if (PickStack)
    {
        PickStack->SetPreviewVisible(true);
    }
}

void UCharmChoiceWidget::OnNavigatedFrom_Implementation()
{
    Super::OnNavigatedFrom_Implementation();
    if (IMG_Hover_Border)
    {
        IMG_Hover_Border->SetVisibility(ESlateVisibility::Collapsed);
    }
    if (PickStack)
    {
        PickStack->SetPreviewVisible(false);
    }
    // Without this NativeTick would finish the hold and pick a card the player has already moved
    // away from.
    CancelHold();
}

void UCharmChoiceWidget::ScrollDescription(float AxisValue)
{
    // Cards each bind the scroll action themselves, so the focus test keeps the text of unfocused
    // cards still.
    if (!Scroll_Description || !HasAnyUserFocus())
    {
        return;
    }
    // Offsets grow downwards, hence the minus. From offset 100 with a step of 40, an axis value of
    // 1 gives 60 and -1 gives 140, cut to the end of the text.
    Scroll_Description->SetScrollOffset(
        FMath::Clamp(Scroll_Description->GetScrollOffset() - AxisValue * ScrollStep, 0.0f,
                     Scroll_Description->GetScrollOffsetOfEnd()));
}

FString UCharmChoiceWidget::DescribeForDump() const
{
    // The progress appears only during a hold, as in "holding 0.25". The inner string is a
    // temporary that lives until the outer Printf has finished with it.
    return Super::DescribeForDump() +
           FString::Printf(TEXT(" charm %s%s"), *GetSkillTag().ToString(),
                           bHolding ? *FString::Printf(TEXT(" holding %.2f"), HoldProgress) : TEXT(""));
}
