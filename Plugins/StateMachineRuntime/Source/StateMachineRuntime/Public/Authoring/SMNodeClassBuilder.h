// FSMNodeClassBuilder: makes a node-instance class (a USMNodeBlueprintGeneratedClass) in a few
// lines, the way a node asset compiles: script bodies for the parent's events, added variables
// and the thread-safety mark. Tests and the host author node classes with it.
//
//   UClass* Logged = FSMNodeClassBuilder(TEXT("BP_Logged"), USMStateInstance::StaticClass())
//       .Event(TEXT("OnStateBegin"), [&](USMNodeInstance& S) { Log.Add(S.GetNodeName()); })
//       .Build();
//
// Rules a caller must know:
// - Event names an event the parent declares; a body whose parameters do not fit is refused
//   with a log line (the class is still made, without that body).
// - The class is marked thread safe exactly when its default bIsThreadSafe is set (the parent's
//   default unless ThreadSafe says otherwise).
// - Build makes the class once; later calls answer the same class.
#pragma once

#include "Containers/UnrealString.h"
#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"
#include "Misc/Optional.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"
#include "UObject/GeneratedClassBuilder.h"

class STATEMACHINERUNTIME_API FSMNodeClassBuilder
{
public:
    FSMNodeClassBuilder(const TCHAR* ClassName, UClass* Parent);
    ~FSMNodeClassBuilder();
    FSMNodeClassBuilder(const FSMNodeClassBuilder&) = delete;
    FSMNodeClassBuilder& operator=(const FSMNodeClassBuilder&) = delete;

    // A body for an event without parameters (OnStateBegin, OnTransitionEntered, ...).
    FSMNodeClassBuilder& Event(const TCHAR* EventName, TFunction<void(USMNodeInstance&)> Body);
    // A body for an event that takes the elapsed time (OnStateUpdate).
    FSMNodeClassBuilder& EventWithDelta(const TCHAR* EventName,
                                        TFunction<void(USMNodeInstance&, float)> Body);
    // The CanEnterTransition body of a transition or conduit class.
    FSMNodeClassBuilder& Condition(TFunction<bool(USMNodeInstance&)> Body);
    // A new variable with its default value.
    template <class T> FSMNodeClassBuilder& Property(const TCHAR* Name, const T& Default)
    {
        Builder->AddProperty<T>(Name, Default);
        return *this;
    }
    FSMNodeClassBuilder& ThreadSafe(bool bThreadSafe);

    UClass* Build();

private:
    UClass* Parent = nullptr;
    TUniquePtr<FGeneratedClassBuilder> Builder;
    TOptional<bool> bThreadSafeOverride;
    UClass* Built = nullptr;
};
