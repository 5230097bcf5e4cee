// The pieces content assembles into chapter and level-select screens: the level-select menu, the
// chapter buttons and the level information with its collectible fields (the page indicator,
// UCarouselWidget, is the menus' own, in MenuBase/).
//
// ULevelInfoWidget::ShowLevelInfo reads the level's row of the character configuration's
// LevelCompletion table: the completion is the mean over the row's fields of Current / Max (a
// field whose Max is below 1 counts 0), complete only when every field (at least one) is full.
// Each field widget shows the row's field of its CollectibleName; fields without a maximum, or
// that the row lacks, are collapsed (the latter showing its own name and "0 / 0").
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/MenuBase/CarouselWidget.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "UINavComponent.h"

class URichTextBlock;
class UTextBlock;

class PRODUCTION_API ULevelCompletionFieldWidget : public UUserWidget
{
    DECLARE_CLASS(ULevelCompletionFieldWidget, UUserWidget)
public:
    URichTextBlock* CollectibleNameTextBlock = nullptr;
    URichTextBlock* CollectAmountTextBlock = nullptr;
    LevelCompletionFieldData FieldData;

    void SetFieldData(const LevelCompletionFieldData& InFieldData);
};

class PRODUCTION_API ULevelInfoWidget : public UUserWidget
{
    DECLARE_CLASS(ULevelInfoWidget, UUserWidget)
public:
    TArray<ULevelCompletionFieldWidget*> CollectibleFields;

    void ShowLevelInfo(FName inLevelID);
    void HideLevelInfo();

    // The completion of a row's fields (0 without fields) and whether every field is full.
    static float ComputeCompletionPercent(const LevelCompletionInfoData& Row);
    static bool IsCompletionMax(const LevelCompletionInfoData& Row);

    // Raised for the layout (its script body, else the native one, empty here).
    void OnShowInfo();
    void OnHideInfo();
    void OnLevelCompletionChange(float percent);
    void OnLevelCompletionMax(bool isMax);
    virtual void OnShowInfo_Implementation() {}
    virtual void OnHideInfo_Implementation() {}
    virtual void OnLevelCompletionChange_Implementation(float percent) { (void)percent; }
    virtual void OnLevelCompletionMax_Implementation(bool isMax) { (void)isMax; }
};

// A navigable menu assembled in content.
class PRODUCTION_API ULevelSelectWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(ULevelSelectWidget, UUINavWidgetBase)
};

// A button bound to a chapter: it shows the chapter's name, or a message that the chapter is not
// in the chapter list.
class PRODUCTION_API UChapterSlotButtonWidget : public UUINavComponent
{
    DECLARE_CLASS(UChapterSlotButtonWidget, UUINavComponent)
public:
    FName TargetChapterID;
    UTextBlock* SlotNameText = nullptr;

protected:
    void NativePreConstruct() override;
};
