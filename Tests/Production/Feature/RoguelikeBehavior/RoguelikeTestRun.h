// A run state machine as content authors one (a single room state), and a switch that gives the
// roguelike subsystem a running run without starting one, and a look at a delegate's bindings by name.
#pragma once

#include "CoreMinimal.h"

class FMulticastScriptDelegate;
class UClass;
class URoguelikeSubsystem;

namespace RoguelikeTestRun
{
// The class of the test run: a UFSMRoguelikeRun with an entry state.
UClass* RunClass();
// With bRunning, an active run machine of RunClass (kept when one runs); else none.
void SetRunning(URoguelikeSubsystem& Subsystem, bool bRunning);
// Whether the delegate has a binding to a function of that name.
bool HasBinding(const FMulticastScriptDelegate& Delegate, const TCHAR* FunctionName);
} // namespace RoguelikeTestRun
