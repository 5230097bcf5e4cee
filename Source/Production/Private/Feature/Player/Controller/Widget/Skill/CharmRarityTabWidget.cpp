/*
 * Shows a charm rarity as a label over a background, both looked up by rarity in editable maps.
 */
#include "Feature/Player/Controller/Widget/Skill/CharmRarityTabWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharmRarityTabWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RarityText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Background, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RarityLabels, CPF_Edit);
    REFLECT_PROPERTY(Class, RarityBackgrounds, CPF_Edit);
    REFLECT_FUNCTION(Class, SetRarityTab, {"Rarity"}, FUNC_BlueprintCallable);
}

void UCharmRarityTabWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(TEXT("RarityTabRoot")));
    Tree.RootWidget = Root;
    // Added before the text, since an overlay draws later children on top.
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Background"))));
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("RarityText"))));
}

void UCharmRarityTabWidget::SetRarityTab(ECharmRarity Rarity)
{
    if (RarityText)
    {
        const FText* Label = RarityLabels.Find(Rarity);
        // A rarity without a label clears the text, so the label of the previous rarity cannot
        // linger.
        RarityText->SetText(Label ? *Label : FText::GetEmpty());
    }
    UTexture2D* const* Texture = RarityBackgrounds.Find(Rarity);
    // The map stores pointers, so both the entry and the texture in it are tested. If either is
    // missing, the previous background stays.
    if (Background && Texture && *Texture)
    {
        Background->SetBrushFromTexture(*Texture);
    }
}
