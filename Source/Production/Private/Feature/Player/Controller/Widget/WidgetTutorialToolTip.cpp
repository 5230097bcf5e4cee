/*
 * Shows a tutorial's title and text in two rich text blocks. SetTutorialContext stores both
 * strings first and then has RefreshTipContent copy them into the blocks, so a later refresh can
 * repeat the work from the stored values.
 */
#include "Feature/Player/Controller/Widget/WidgetTutorialToolTip.h"

#include "Components/RichTextBlock.h"
#include "Feature/GameCore/Types/TutorialTypes.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetTutorialToolTip, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialContentRichTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HeaderText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TipText, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, TipTitle, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, SetTutorialContext, {"TextData"}, FUNC_BlueprintCallable);
}

void UWidgetTutorialToolTip::SetTutorialContext(const TutorialTextData& TextData)
{
    TipTitle = TextData.TutorialTitle;
    TipText = TextData.TutorialText;
    RefreshTipContent();
    OnWidgetLayoutUpdate();
}

// Takes nothing but the stored title and text, so it can be called again at any time after
// SetTutorialContext. Each block is tested on its own, and a layout with just one of them still
// gets that part filled.
void UWidgetTutorialToolTip::RefreshTipContent()
{
    // Rebuilding the layout makes the rich text's input-action icons follow the input type.
    if (TutorialContentRichTextBlock)
    {
        TutorialContentRichTextBlock->SetText(FText::FromString(TipText.ToString()));
        TutorialContentRichTextBlock->RefreshTextLayout();
    }
    if (HeaderText)
    {
        HeaderText->SetText(TipTitle);
        HeaderText->RefreshTextLayout();
    }
}
