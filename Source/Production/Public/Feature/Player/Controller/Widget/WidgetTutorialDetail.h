// UWidgetTutorialDetail: the tutorial guide, a navigable menu of pages. The controller hands it
// the tutorial table and the pages to show.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UINavWidget.h"
#include "UObject/SoftObjectPtr.h"

class UDataTable;

// One page of a tutorial guide: a row of the guide's tutorial table and its picture.
struct PRODUCTION_API TutorialGuideData
{
    DECLARE_STRUCT(TutorialGuideData)
    FName TutorialRowName;
    TSoftObjectPtr<UObject> Image;
};

class PRODUCTION_API UWidgetTutorialDetail : public UUINavWidget
{
    DECLARE_CLASS(UWidgetTutorialDetail, UUINavWidget)
public:
    UDataTable* TutorialDataTable = nullptr;
    TArray<TutorialGuideData> Pages;

    void SetupTutorialDetail(UDataTable* InTutorialDataTable, const TArray<TutorialGuideData>& InPages);
    UDataTable* GetTutorialDataTable() const { return TutorialDataTable; }
    const TArray<TutorialGuideData>& GetPages() const { return Pages; }
};
