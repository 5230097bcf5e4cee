// UWidgetTutorialDetail: the tutorial guide pop-up, a navigable panel with a title, a rich-text
// description and a looping video. The controller hands it the guide's table and pages; the
// tutorial level's manager shows one topic directly.
//
// Rules a caller must know:
// - IsShown is true from the pop-up's construction to its destruction.
// - A missing text block leaves its step out.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UINavWidget.h"
#include "UObject/SoftObjectPtr.h"

class UDataTable;
class UMediaSource;
class URichTextBlock;

class PRODUCTION_API UWidgetTutorialDetail : public UUINavWidget
{
    DECLARE_CLASS(UWidgetTutorialDetail, UUINavWidget)
public:
    URichTextBlock* TopicTextBlock = nullptr;
    URichTextBlock* DetailTextBlock = nullptr;

    UDataTable* TutorialDataTable = nullptr;
    TArray<TutorialGuideData> Pages;
    int32 PageCount = 0;
    int32 CurrentPage = 0;
    bool bIsShown = false;

    void SetTutorialPages(UDataTable* InTutorialDataTable, const TArray<TutorialGuideData>& InPages);
    // Shows one topic: its title, its description and its video (none: the video is hidden).
    void SetTutorialDetail(const FText& Topic, const FText& Detail, UMediaSource* MediaSource);
    bool IsShown() const { return bIsShown; }
    UDataTable* GetTutorialDataTable() const { return TutorialDataTable; }
    const TArray<TutorialGuideData>& GetPages() const { return Pages; }

    // Content's event: a topic was shown.
    void OnTutorialDetailChanged(const FText& Topic, const FText& Detail);
    virtual void OnTutorialDetailChanged_Implementation(const FText& Topic, const FText& Detail)
    {
        (void)Topic;
        (void)Detail;
    }

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
};
