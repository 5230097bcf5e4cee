#include "UObject/ScriptDelegates.h"

#include "UObject/CoreUObjectLog.h"

void FScriptDelegate::BindUFunction(UObject* InObject, FName InFunctionName)
{
    Object = InObject;
    FunctionName = InObject ? InFunctionName : NAME_None;
    CachedFunction = nullptr;
}

void FScriptDelegate::Unbind()
{
    Object.Reset();
    FunctionName = NAME_None;
    CachedFunction = nullptr;
}

UFunction* FScriptDelegate::GetFunction() const
{
    UObject* Target = Object.Get();
    if (!Target || FunctionName.IsNone())
    {
        return nullptr;
    }
    if (!CachedFunction)
    {
        CachedFunction = Target->FindFunction(FunctionName);
    }
    return CachedFunction;
}

bool FScriptDelegate::IsBound() const
{
    return GetFunction() != nullptr;
}

void FScriptDelegate::ProcessDelegate(void* Parms) const
{
    UFunction* Function = GetFunction();
    if (!Function)
    {
        return;
    }
    Object.Get()->ProcessEvent(Function, Parms);
}

FString FScriptDelegate::ToString() const
{
    const UObject* Target = Object.Get();
    if (!Target || FunctionName.IsNone())
    {
        return FString();
    }
    return Target->GetPathName() + TEXT(".") + FunctionName.ToString();
}

bool FMulticastScriptDelegate::IsBound() const
{
    // Most lists are empty: answered before the walk is set up.
    if (InvocationList.IsEmpty())
    {
        return false;
    }
    for (const FScriptDelegate& Binding : InvocationList)
    {
        if (Binding.IsBound())
        {
            return true;
        }
    }
    return false;
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
    for (const FScriptDelegate& Binding : InvocationList)
    {
        if (Binding.GetFunctionName() == InFunctionName && Binding.IsBoundToObject(InObject))
        {
            return true;
        }
    }
    return false;
}

void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
    if (Delegate.GetFunctionName().IsNone() || !Delegate.GetUObject())
    {
        return;
    }
    InvocationList.Add(Delegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& Delegate)
{
    if (!Contains(Delegate))
    {
        Add(Delegate);
    }
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
    for (FScriptDelegate& Binding : InvocationList)
    {
        if (Binding.GetFunctionName() == InFunctionName && Binding.IsBoundToObject(InObject))
        {
            Binding.Unbind();
            bNeedsCompaction = true;
        }
    }
    CompactIfIdle();
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
    for (FScriptDelegate& Binding : InvocationList)
    {
        if (Binding.IsBoundToObject(InObject))
        {
            Binding.Unbind();
            bNeedsCompaction = true;
        }
    }
    CompactIfIdle();
}

void FMulticastScriptDelegate::Clear()
{
    for (FScriptDelegate& Binding : InvocationList)
    {
        Binding.Unbind();
    }
    bNeedsCompaction = true;
    CompactIfIdle();
}

TArray<FScriptDelegate> FMulticastScriptDelegate::GetBindings() const
{
    TArray<FScriptDelegate> Result;
    for (const FScriptDelegate& Binding : InvocationList)
    {
        if (!Binding.IsCompactable())
        {
            Result.Add(Binding);
        }
    }
    return Result;
}

TArray<UObject*> FMulticastScriptDelegate::GetAllObjects() const
{
    TArray<UObject*> Result;
    for (const FScriptDelegate& Binding : InvocationList)
    {
        if (UObject* Target = Binding.GetUObject())
        {
            Result.AddUnique(Target);
        }
    }
    return Result;
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms) const
{
    ++BroadcastDepth;
    // Bindings added by a handler land after NumAtStart and wait for the next broadcast.
    const int32 NumAtStart = InvocationList.Num();
    for (int32 Index = 0; Index < NumAtStart && Index < InvocationList.Num(); ++Index)
    {
        const FScriptDelegate Binding = InvocationList[Index];
        if (Binding.IsCompactable())
        {
            bNeedsCompaction = true;
            continue;
        }
        Binding.ProcessDelegate(Parms);
    }
    --BroadcastDepth;
    CompactIfIdle();
}

void FMulticastScriptDelegate::CompactIfIdle() const
{
    if (BroadcastDepth > 0 || !bNeedsCompaction)
    {
        return;
    }
    InvocationList.RemoveAll([](const FScriptDelegate& Binding) { return Binding.IsCompactable(); });
    bNeedsCompaction = false;
}

namespace UE::CoreUObject::Private
{
FName GetTrimmedMemberFunctionName(const TCHAR* MemberFunctionText)
{
    FString Text(MemberFunctionText ? MemberFunctionText : TEXT(""));
    int32 Separator = INDEX_NONE;
    if (Text.FindLastChar(':', Separator))
    {
        Text = Text.RightChop(Separator + 1);
    }
    Text.RemoveFromStart(TEXT("&"));
    return FName(Text.TrimStartAndEnd());
}

UFunction* FindDelegateTarget(const UObject* Object, FName FunctionName, const TCHAR* DelegateKind)
{
    if (!Object)
    {
        UE_LOG(LogScript, Error, TEXT("%s: no object given for %s"), DelegateKind, *FunctionName.ToString());
        return nullptr;
    }
    UFunction* Function = Object->FindFunction(FunctionName);
    if (!Function)
    {
        UE_LOG(LogScript, Error, TEXT("%s: %s is not a reflected function of %s"), DelegateKind,
               *FunctionName.ToString(), *Object->GetClass()->GetName());
    }
    return Function;
}
} // namespace UE::CoreUObject::Private
