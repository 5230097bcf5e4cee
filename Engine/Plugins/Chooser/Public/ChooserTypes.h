// The chooser tables' vocabulary: the evaluation context (a context object and an instanced
// parameter structure), the column conditions rows are matched with, and the results with the
// metadata of their rows.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "Templates/Function.h"
#include "UObject/Class.h"

// A parameter structure held by value, with its reflected type.
struct CHOOSER_API FInstancedStruct
{
    FInstancedStruct() = default;
    template <class T> static FInstancedStruct Make(const T& Value)
    {
        FInstancedStruct Result;
        Result.ScriptStruct = T::StaticStruct();
        Result.Data = std::make_shared<T>(Value);
        return Result;
    }
    const UScriptStruct* GetScriptStruct() const { return ScriptStruct; }
    const void* GetMemory() const { return Data.get(); }
    template <class T> const T* GetPtr() const
    {
        return ScriptStruct && ScriptStruct->IsChildOf(T::StaticStruct()) ? static_cast<const T*>(GetMemory())
                                                                          : nullptr;
    }
    bool IsValid() const { return ScriptStruct && Data; }

private:
    const UScriptStruct* ScriptStruct = nullptr;
    std::shared_ptr<const void> Data;
};

struct CHOOSER_API FChooserEvaluationContext
{
    FChooserEvaluationContext() = default;
    explicit FChooserEvaluationContext(UObject* InContextObject) : ContextObject(InContextObject) {}
    template <class T> FChooserEvaluationContext& AddStructParam(const T& Param)
    {
        Params.Add(FInstancedStruct::Make(Param));
        return *this;
    }
    // The first parameter of the given structure type, or null.
    template <class T> const T* GetParam() const
    {
        for (const FInstancedStruct& Param : Params)
        {
            if (const T* Value = Param.GetPtr<T>())
            {
                return Value;
            }
        }
        return nullptr;
    }

    UObject* ContextObject = nullptr;
    TArray<FInstancedStruct> Params;
};

enum class EChooserCompare : uint8
{
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    // Gameplay-tag container columns: the parameter's tags against the column's, exact matches.
    HasAnyTag,
    HasAllTags,
    HasNoTags,
};
DECLARE_ENUM(EChooserCompare)

// One condition of a row: a named property of the parameter structure compared with a value.
// Bool, number and enum properties compare as numbers (true is 1), tag containers by tags.
struct CHOOSER_API FChooserColumnCondition
{
    DECLARE_STRUCT(FChooserColumnCondition)

    FName PropertyName;
    EChooserCompare Compare = EChooserCompare::Equal;
    double Value = 0.0;
    FGameplayTagContainer Tags;
};

// What a row carries besides its result, for ranking several matches.
struct CHOOSER_API FChooserRowMetadata
{
    DECLARE_STRUCT(FChooserRowMetadata)

    FGameplayTagContainer Tags;
    // A direction as the game's direction enum value (0: none).
    int32 Direction = 0;
};

struct CHOOSER_API FChooserResult
{
    UObject* Object = nullptr;
    FChooserRowMetadata Metadata;
    int32 RowIndex = INDEX_NONE;
};
