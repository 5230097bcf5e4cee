/*
 * Exposes an asset that holds one mapping context for the keyboard and one for the controller, and
 * checks after loading that it names at least one.
 */
#include "Feature/GameCore/InputContextDataAsset.h"

#include "InputMappingContext.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputContextDataAsset, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, KeyBoardMappingContext, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, JoyControllerMappingContext, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetKeyBoardMappingContext, {}, Pure);
    REFLECT_FUNCTION(Class, SetKeyBoardMappingContext, {"Context"}, Callable);
    REFLECT_FUNCTION(Class, GetJoyControllerMappingContext, {}, Pure);
    REFLECT_FUNCTION(Class, SetJoyControllerMappingContext, {"Context"}, Callable);
}

void UInputContextDataAsset::PostLoad()
{
    Super::PostLoad();
    // A single context is enough, so an asset made for one device stays quiet. The message is only
    // a warning: loading goes on and both pointers stay null.
    if (!KeyBoardMappingContext && !JoyControllerMappingContext)
    {
        UE_LOG(LogTemp, Warning,
               TEXT("Input context %s names no mapping context (KeyBoardMappingContext, "
                    "JoyControllerMappingContext): it gives the player no keys"),
               *GetPathName());
    }
}
