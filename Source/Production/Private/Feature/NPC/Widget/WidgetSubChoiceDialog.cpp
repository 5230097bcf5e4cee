#include "Feature/NPC/Widget/WidgetSubChoiceDialog.h"

#include "Animation/AnimMontage.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Feature/NPC/NPCBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetSubChoiceDialog, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ChoiceDialogButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SelectedChoiceColor, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChoiceDialogTextBlock, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnChoiceDialogButtonClicked, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnEvenChoiceDialogButtonClicked, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintEvent | FUNC_Event);
}

void UWidgetSubChoiceDialog::NativeConstruct()
{
    Super::NativeConstruct();
    if (ChoiceDialogButton)
    {
        ChoiceDialogButton->OnClicked.AddUniqueDynamic(this,
                                                       &UWidgetSubChoiceDialog::OnChoiceDialogButtonClicked);
    }
}

void UWidgetSubChoiceDialog::SetNPC(ANPCBase* InNPC)
{
    NPC = InNPC;
}

ANPCBase* UWidgetSubChoiceDialog::GetNPC() const
{
    return NPC.Get();
}

void UWidgetSubChoiceDialog::OnChoiceDialogButtonClicked()
{
    if (!UCutSceneManager::Get(this))
    {
        return;
    }
    OnEvenChoiceDialogButtonClicked();
    ANPCBase* Speaker = NPC.Get();
    if (Speaker && ChoiceDialogData.AnimMontage)
    {
        Speaker->PlayNPCAnimMontage(ChoiceDialogData.AnimMontage);
    }
}

void UWidgetSubChoiceDialog::OnEvenChoiceDialogButtonClicked()
{
    if (!DispatchScriptEvent(this, TEXT("OnEvenChoiceDialogButtonClicked")))
    {
        OnEvenChoiceDialogButtonClicked_Implementation();
    }
}
