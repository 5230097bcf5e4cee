/*
 * Builds a node class at run time from native callables, through a chain of calls that ends in
 * Build. The constructor settles the parent and opens an FGeneratedClassBuilder; the event and
 * condition calls add overrides to it by function name and return the builder for chaining. Build
 * fixes the thread-safety default, finishes the class and caches it, so overrides and the
 * thread-safety choice belong before the first successful Build.
 */
#include "Authoring/SMNodeClassBuilder.h"

#include "Blueprint/SMNodeBlueprintGeneratedClass.h"
#include "StateMachineRuntimeLog.h"

FSMNodeClassBuilder::FSMNodeClassBuilder(const TCHAR* ClassName, UClass* InParent)
    : Parent(InParent ? InParent : USMNodeInstance::StaticClass())
{
    // A parent outside the node family is logged and replaced, not refused, so Parent is a node
    // class from here on.
    if (!Parent->IsChildOf(USMNodeInstance::StaticClass()))
    {
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: a node class derives from USMNodeInstance, not %s."),
               ClassName, *Parent->GetName());
        Parent = USMNodeInstance::StaticClass();
    }
    Builder =
        MakeUnique<FGeneratedClassBuilder>(Parent, ClassName, USMNodeBlueprintGeneratedClass::StaticClass());
}

FSMNodeClassBuilder::~FSMNodeClassBuilder() = default;

FSMNodeClassBuilder& FSMNodeClassBuilder::Event(const TCHAR* EventName,
                                                TFunction<void(USMNodeInstance&)> Body)
{
    Builder->Override(EventName, [Body](USMNodeInstance* Self) { Body(*Self); });
    return *this;
}

FSMNodeClassBuilder& FSMNodeClassBuilder::EventWithDelta(const TCHAR* EventName,
                                                         TFunction<void(USMNodeInstance&, float)> Body)
{
    Builder->Override(EventName,
                      [Body](USMNodeInstance* Self, float DeltaSeconds) { Body(*Self, DeltaSeconds); });
    return *this;
}

FSMNodeClassBuilder& FSMNodeClassBuilder::Condition(TFunction<bool(USMNodeInstance&)> Body)
{
    Builder->Override(TEXT("CanEnterTransition"),
                      [Body](USMNodeInstance* Self) -> bool { return Body(*Self); });
    return *this;
}

FSMNodeClassBuilder& FSMNodeClassBuilder::ThreadSafe(bool bThreadSafe)
{
    // Kept as an optional: leaving this call out means the parent's default applies, while an
    // explicit false overrides a thread-safe parent.
    bThreadSafeOverride = bThreadSafe;
    return *this;
}

UClass* FSMNodeClassBuilder::Build()
{
    // A finished class is returned unchanged on later calls. If Finish gave null, nothing is
    // cached and the next call tries again.
    if (Built)
    {
        return Built;
    }
    const USMNodeInstance* ParentDefaults = Cast<USMNodeInstance>(Parent->GetDefaultObject());
    const bool bThreadSafe = bThreadSafeOverride.IsSet() ? bThreadSafeOverride.GetValue()
                                                         : (ParentDefaults && ParentDefaults->bIsThreadSafe);
    Builder->SetDefault<bool>(TEXT("bIsThreadSafe"), bThreadSafe);
    Built = Builder->Finish();
    // Linking hands the parent's thread-safety mark down; the default decides here.
    if (Built && bThreadSafe)
    {
        Built->ClassFlags |= CLASS_ThreadSafe;
    }
    else if (Built)
    {
        Built->ClassFlags &= ~CLASS_ThreadSafe;
    }
    return Built;
}
