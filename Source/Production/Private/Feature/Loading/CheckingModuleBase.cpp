/*
 * Gives the checking modules their shared timer, a default status text and access to the world.
 */
#include "Feature/Loading/CheckingModuleBase.h"

#include "Engine/World.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCheckingModuleBase, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, Elapsed, CPF_Transient);
    REFLECT_PROPERTY(Class, TimeOut, CPF_Transient);
}

FString UCheckingModuleBase::GetModuleStatus() const
{
    return GetClass()->GetName();
}

// The world is found through the outer, so a module must be created with the loading subsystem as
// its outer; otherwise this returns null.
UWorld* UCheckingModuleBase::GetWorld() const
{
    const ULoadingCheckerSubsystem* Gate = Cast<ULoadingCheckerSubsystem>(GetOuter());
    return Gate ? Gate->GetWorld() : nullptr;
}

void UCheckingModuleBase::ResetTimeOut(float ConfiguredTimeOut)
{
    Elapsed = 0.0f;
    TimeOut = ConfiguredTimeOut;
}
