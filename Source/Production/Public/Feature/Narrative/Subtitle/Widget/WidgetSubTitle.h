// UWidgetSubTitle: a plain layout holder for a speaker's name, a line and a cutscene picture,
// which the narrative's controller fills; it does not listen to the subtitle queue.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class UImage;
class UTextBlock;

class PRODUCTION_API UWidgetSubTitle : public UUserWidget
{
    DECLARE_CLASS(UWidgetSubTitle, UUserWidget)
public:
    UTextBlock* NameTextBlock = nullptr;
    UTextBlock* SubTitleTextBlock = nullptr;
    UImage* CutSceneImage = nullptr;
};
