#include "Feature/MenuBase/InputActionPromptDataAsset.h"

#include "InputAction.h"
#include "InputMappingContext.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(InputActionPromptRow, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Key, CPF_Edit);
    REFLECT_PROPERTY(Struct, Images, CPF_Edit);
}

IMPLEMENT_CLASS(UInputActionPromptDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, KeyImages, CPF_Edit);
    REFLECT_PROPERTY(Class, InputMappingContexts, CPF_Edit);
    REFLECT_PROPERTY(Class, bUseFallbackInputMappingContexts, CPF_Edit);
}

const InputActionPromptRow* UInputActionPromptDataAsset::FindKeyRow(const FKey& Key) const
{
    return Key.IsValid() ? KeyImages.FindByPredicate([&Key](const InputActionPromptRow& Row) { return Row.Key == Key; })
                         : nullptr;
}

bool UInputActionPromptDataAsset::LookupInputActionImages(const UInputAction* Action, const TArray<FKey>& MappedKeys,
                                                          TArray<const FSlateBrush*>& OutImages) const
{
    OutImages.Reset();
    if (!Action)
    {
        return false;
    }
    const auto AddRow = [&OutImages](const InputActionPromptRow* Row)
    {
        for (const FSlateBrush& Image : Row->Images)
        {
            OutImages.Add(&Image);
        }
        return !OutImages.IsEmpty();
    };
    for (const FKey& Key : MappedKeys)
    {
        if (const InputActionPromptRow* Row = FindKeyRow(Key); Row && AddRow(Row))
        {
            return true;
        }
    }
    if (!bUseFallbackInputMappingContexts)
    {
        return false;
    }
    for (const UInputMappingContext* Context : InputMappingContexts)
    {
        for (const FEnhancedActionKeyMapping& Mapping : Context ? Context->GetMappings() : TArray<FEnhancedActionKeyMapping>())
        {
            if (Mapping.Action != Action)
            {
                continue;
            }
            if (const InputActionPromptRow* Row = FindKeyRow(Mapping.Key); Row && AddRow(Row))
            {
                return true;
            }
        }
    }
    return false;
}
