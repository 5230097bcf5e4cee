// UCharmRarityTabWidget: a charm's rarity as a label and a background.
//
// Rules a caller must know:
// - A rarity without a label shows empty text; without a background texture the background keeps
//   its brush.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/SkillTypes.h"

class UImage;
class URichTextBlock;
class UTexture2D;

class PRODUCTION_API UCharmRarityTabWidget : public UUserWidget
{
    DECLARE_CLASS(UCharmRarityTabWidget, UUserWidget)
public:
    URichTextBlock* RarityText = nullptr;
    UImage* Background = nullptr;
    TMap<ECharmRarity, FText> RarityLabels;
    TMap<ECharmRarity, UTexture2D*> RarityBackgrounds;

    void SetRarityTab(ECharmRarity Rarity);

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};
