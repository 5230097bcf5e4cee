/*
 * Gives scripts the text held by a text graph property, and the text an object produces through
 * one of its own functions, looked up by name. The named function is called only after reflection
 * has shown that its signature fits, so a function of another shape is never run with the wrong
 * arguments.
 */
#include "SMExtendedGraphPropertyHelpers.h"

#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UnrealType.h"

IMPLEMENT_CLASS(USMExtendedGraphPropertyHelpers, "/Script/StateMachineExtendedRuntime")
{
    REFLECT_STATIC_FUNCTION(Class, BreakTextGraphProperty, {TEXT("GraphProperty"), TEXT("Result")},
                            FUNC_BlueprintPure);
    REFLECT_STATIC_FUNCTION(Class, ObjectToText, {TEXT("Object"), TEXT("FunctionName")}, FUNC_BlueprintPure);
}

void USMExtendedGraphPropertyHelpers::BreakTextGraphProperty(const FSMTextGraphProperty& GraphProperty,
                                                             FText& Result)
{
    Result = GraphProperty.Result;
}

FText USMExtendedGraphPropertyHelpers::ObjectToText(UObject* Object, FName FunctionName)
{
    UFunction* Function = Object ? Object->FindFunction(FunctionName) : nullptr;
    if (!Function)
    {
        return FText();
    }
    const TArray<FProperty*> Parameters = Function->GetParameters();
    // The single parameter must be text and an output, either the return value or an out
    // parameter. A function that returns text but also takes an argument counts two parameters and
    // is refused, because the calls below have nothing to pass for it.
    const bool bOnlyTextResult =
        Parameters.Num() == 1 && CastField<FTextProperty>(Parameters[0]) &&
        (Parameters[0] == Function->ReturnProperty || Parameters[0]->HasAnyPropertyFlags(CPF_OutParm));
    if (!bOnlyTextResult)
    {
        return FText();
    }
    FText Result;
    if (Parameters[0] == Function->ReturnProperty)
    {
        CallFunctionWithResult(Object, Function, Result);
    }
    else
    {
        CallFunctionWithArgs(Object, Function, Result);
    }
    return Result;
}
