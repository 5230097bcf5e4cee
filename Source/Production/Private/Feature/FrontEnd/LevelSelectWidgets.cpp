/*
 * Fills the level information panel and the chapter button labels, and registers these widget
 * classes for Blueprint use. ShowLevelInfo fetches a level's completion row, sends the overall
 * figures to the panel's events, then pairs the row's fields with the placed field widgets by
 * collectible name. The panel events go through DispatchScriptEvent, and the native implementation
 * runs when that returns false. The name held in a field widget's FieldData is the lookup key, so
 * it has to survive every refill.
 */
#include "Feature/FrontEnd/LevelSelectWidgets.h"

#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ULevelCompletionFieldWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CollectibleNameTextBlock, CPF_Transient | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CollectAmountTextBlock, CPF_Transient | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, FieldData, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetFieldData, {"InFieldData"}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(ULevelInfoWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CollectibleFields, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ShowLevelInfo, {"inLevelID"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HideLevelInfo, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnShowInfo, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnHideInfo, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnLevelCompletionChange, {"percent"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnLevelCompletionMax, {"isMax"}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(ULevelSelectWidget, "/Script/Production") {}

IMPLEMENT_CLASS(UChapterSlotButtonWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetChapterID, CPF_Edit);
    REFLECT_PROPERTY(Class, SlotNameText, CPF_Transient | CPF_BlueprintVisible);
}

// ---- Level information --------------------------------------------------------------------------

void ULevelCompletionFieldWidget::SetFieldData(const LevelCompletionFieldData& InFieldData)
{
    FieldData = InFieldData;
    if (CollectibleNameTextBlock)
    {
        CollectibleNameTextBlock->SetText(FText::FromName(FieldData.CollectibleName));
    }
    if (CollectAmountTextBlock)
    {
        CollectAmountTextBlock->SetText(FText::FromString(
            FString::Printf(TEXT("%d / %d"), FieldData.CurrentAmount, FieldData.MaxAmount)));
    }
}

// Averages the per-field ratios and returns a fraction, not a number out of 100. A field without a
// positive maximum adds nothing but still counts in the divisor: 3 of 4 plus 0 of 0 gives 0.75 / 2
// = 0.375.
float ULevelInfoWidget::ComputeCompletionPercent(const LevelCompletionInfoData& Row)
{
    if (Row.CollectibleFields.IsEmpty())
    {
        return 0.0f;
    }
    float Sum = 0.0f;
    for (const LevelCompletionFieldData& Field : Row.CollectibleFields)
    {
        // Also keeps a zero maximum out of the division.
        if (Field.MaxAmount >= 1)
        {
            Sum += static_cast<float>(Field.CurrentAmount) / static_cast<float>(Field.MaxAmount);
        }
    }
    return Sum / static_cast<float>(Row.CollectibleFields.Num());
}

// True when the row has fields and every one has a positive maximum that is reached; an amount
// above the maximum passes too. An empty row is not complete, which agrees with the 0 from
// ComputeCompletionPercent.
bool ULevelInfoWidget::IsCompletionMax(const LevelCompletionInfoData& Row)
{
    if (Row.CollectibleFields.IsEmpty())
    {
        return false;
    }
    for (const LevelCompletionFieldData& Field : Row.CollectibleFields)
    {
        if (Field.MaxAmount <= 0 || Field.CurrentAmount < Field.MaxAmount)
        {
            return false;
        }
    }
    return true;
}

void ULevelInfoWidget::ShowLevelInfo(FName inLevelID)
{
    const UCharacterDataAsset* Config = UGameLibrarySystem::GetCharacterConfig();
    if (!Config)
    {
        return;
    }
    const LevelCompletionInfoData* Row = Config->GetDataRow<LevelCompletionInfoData>(
        EDataTableConfigType::LevelCompletion, inLevelID, TEXT("ShowLevelInfo"));
    // A level without a row still reports 0 and false, so figures from the level shown before do
    // not linger.
    OnLevelCompletionChange(Row ? ComputeCompletionPercent(*Row) : 0.0f);
    OnLevelCompletionMax(Row ? IsCompletionMax(*Row) : false);

    for (ULevelCompletionFieldWidget* FieldWidget : CollectibleFields)
    {
        if (!FieldWidget)
        {
            continue;
        }
        // Copied out before SetFieldData overwrites FieldData; the predicate and the fallback
        // below both use it.
        const FName Name = FieldWidget->FieldData.CollectibleName;
        const LevelCompletionFieldData* Found =
            Row ? Row->CollectibleFields.FindByPredicate([Name](const LevelCompletionFieldData& Field)
                                                         { return Field.CollectibleName == Name; })
                : nullptr;
        // A field that this level lacks, or that has nothing to collect, gives up its layout space
        // as well as its drawing.
        FieldWidget->SetVisibility(Found && Found->MaxAmount > 0 ? ESlateVisibility::Visible
                                                                 : ESlateVisibility::Collapsed);
        // The fallback keeps the widget's name. Without it the widget would lose its key here and
        // could not match a field of the next level shown.
        LevelCompletionFieldData Shown;
        Shown.CollectibleName = Name;
        FieldWidget->SetFieldData(Found ? *Found : Shown);
    }
    // Sent last, so the panel's show event finds the fields already filled.
    OnShowInfo();
}

void ULevelInfoWidget::HideLevelInfo()
{
    OnHideInfo();
}

// Script gets the event first; the native version is the fallback. The other three panel events
// work the same way.
void ULevelInfoWidget::OnShowInfo()
{
    if (!DispatchScriptEvent(this, TEXT("OnShowInfo")))
    {
        OnShowInfo_Implementation();
    }
}

void ULevelInfoWidget::OnHideInfo()
{
    if (!DispatchScriptEvent(this, TEXT("OnHideInfo")))
    {
        OnHideInfo_Implementation();
    }
}

void ULevelInfoWidget::OnLevelCompletionChange(float percent)
{
    if (!DispatchScriptEvent(this, TEXT("OnLevelCompletionChange"), percent))
    {
        OnLevelCompletionChange_Implementation(percent);
    }
}

void ULevelInfoWidget::OnLevelCompletionMax(bool isMax)
{
    if (!DispatchScriptEvent(this, TEXT("OnLevelCompletionMax"), isMax))
    {
        OnLevelCompletionMax_Implementation(isMax);
    }
}

// ---- Chapter buttons and carousel ---------------------------------------------------------------

void UChapterSlotButtonWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    // A button without a chapter shows a red on-screen message for five seconds and leaves its
    // label untouched.
    if (TargetChapterID.IsNone())
    {
        if (GEngine)
        {
            GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red,
                                             TEXT("Target Chapter ID Is Not Assigned!"));
        }
        return;
    }
    if (SlotNameText)
    {
        // A chapter that CheckChapter rejects puts the error text on the button itself, where it
        // is seen while laying out the menu.
        SlotNameText->SetText(
            UGameLibrarySystem::CheckChapter(TargetChapterID)
                ? FText::FromName(TargetChapterID)
                : FText::FromString(TEXT("Level Is Not Valid In Default Level In Game Config!")));
    }
}
