/*
 * Lays rich text out again whenever the player's input type changes. The binding is made when the
 * widget is built and ends when its Slate resources are released.
 */
#include "Feature/MenuBase/InputIconRichTextBlock.h"

#include "Engine/GameInstance.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputIconRichTextBlock, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnInputTypeUpdated, {"PlayerInputType"});
}

void UInputIconRichTextBlock::RebuildWidget()
{
    Super::RebuildWidget();
    IProductionGameInstance* Game = IProductionGameInstance::Get();
    // The widget can be rebuilt; a valid BoundGameInstance means the binding already exists.
    if (Game && !BoundGameInstance.IsValid())
    {
        Game->GetOnInputTypeUpdated().AddUniqueDynamic(this, &UInputIconRichTextBlock::OnInputTypeUpdated);
        BoundGameInstance = Game->AsGameInstance();
    }
}

void UInputIconRichTextBlock::ReleaseSlateResources()
{
    // Unbinds from the instance that was bound, which need not be the one Get would return now.
    if (IProductionGameInstance* Game = IProductionGameInstance::Of(BoundGameInstance.Get()))
    {
        Game->GetOnInputTypeUpdated().RemoveDynamic(this, &UInputIconRichTextBlock::OnInputTypeUpdated);
    }
    BoundGameInstance.Reset();
    Super::ReleaseSlateResources();
}

void UInputIconRichTextBlock::OnInputTypeUpdated(EPlayerInputType PlayerInputType)
{
    (void)PlayerInputType;
    RefreshTextLayout();
}
