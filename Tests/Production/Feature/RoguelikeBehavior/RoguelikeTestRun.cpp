/*
 * Builds a state machine class once, then starts an instance and places it directly in the
 * subsystem's RunStateMachine, or stops and removes it, without calling the subsystem's own run
 * methods. The delegate helper stands apart and only reads.
 */
#include "RoguelikeTestRun.h"

#include "Authoring/SMGeneratedClassBuilder.h"
#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Blueprint/SMBlueprintUtils.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"
#include "UObject/ScriptDelegates.h"

UClass* RoguelikeTestRun::RunClass()
{
    static UClass* Class = []
    {
        static FSMGeneratedClassBuilder Builder(TEXT("BP_RoguelikeTestRun"), UFSMRoguelikeRun::StaticClass());
        Builder.Entry(Builder.AddState(TEXT("Room"), Builder.Root()));
        UClass* Made = Builder.Build();
        // Rooted, since the static pointer does not keep the class from garbage collection.
        Made->AddToRoot();
        return Made;
    }();
    return Class;
}

void RoguelikeTestRun::SetRunning(URoguelikeSubsystem& Subsystem, bool bRunning)
{
    if (bRunning == Subsystem.IsRunning())
    {
        return;
    }
    if (!bRunning)
    {
        // Stopped before the pointer is cleared, so code that runs during the stop can still reach
        // the machine through the subsystem.
        Subsystem.RunStateMachine->Stop();
        Subsystem.RunStateMachine->MarkAsGarbage();
        Subsystem.RunStateMachine = nullptr;
        return;
    }
    UFSMRoguelikeRun* Run =
        Cast<UFSMRoguelikeRun>(USMBlueprintUtils::CreateStateMachineInstance(RunClass(), &Subsystem, true));
    Run->Start();
    Subsystem.RunStateMachine = Run;
}

bool RoguelikeTestRun::HasBinding(const FMulticastScriptDelegate& Delegate, const TCHAR* FunctionName)
{
    for (const FScriptDelegate& Binding : Delegate.GetBindings())
    {
        if (Binding.GetFunctionName() == FName(FunctionName))
        {
            return true;
        }
    }
    return false;
}
