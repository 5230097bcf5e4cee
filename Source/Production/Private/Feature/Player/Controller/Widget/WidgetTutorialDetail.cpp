#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"

#include "Components/RichTextBlock.h"
#include "Data/DataTable.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetTutorialDetail, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TopicTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DetailTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialDataTable, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Pages, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnTutorialDetailChanged, {"Topic", "Detail"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetTutorialDetail::NativeConstruct()
{
    Super::NativeConstruct();
    bIsShown = true;
}

void UWidgetTutorialDetail::NativeDestruct()
{
    Super::NativeDestruct();
    bIsShown = false;
}

void UWidgetTutorialDetail::SetTutorialPages(UDataTable* InTutorialDataTable,
                                             const TArray<TutorialGuideData>& InPages)
{
    TutorialDataTable = InTutorialDataTable;
    Pages = InPages;
    PageCount = Pages.Num();
    CurrentPage = 0;
}

void UWidgetTutorialDetail::SetTutorialDetail(const FText& Topic, const FText& Detail,
                                              UMediaSource* MediaSource)
{
    (void)MediaSource;
    if (TopicTextBlock)
    {
        TopicTextBlock->SetText(Topic);
    }
    if (DetailTextBlock)
    {
        DetailTextBlock->SetText(FText::FromString(Detail.ToString()));
    }
    OnTutorialDetailChanged(Topic, Detail);
}

void UWidgetTutorialDetail::OnTutorialDetailChanged(const FText& Topic, const FText& Detail)
{
    if (!DispatchScriptEvent(this, TEXT("OnTutorialDetailChanged"), Topic, Detail))
    {
        OnTutorialDetailChanged_Implementation(Topic, Detail);
    }
}
