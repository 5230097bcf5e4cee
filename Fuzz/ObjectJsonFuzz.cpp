// Feeds arbitrary text to the JSON-to-object paths (content files read a parsed document, save
// payloads are read straight from their text) and to the text form of structs (the ini reader
// uses it). None may crash, leak or read out of bounds, whatever the input.
// Fuzz-links: Core CoreUObject
#include "CoreUObject.h"
#include "Math/Vector.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"

#include <cstddef>
#include <cstdint>

namespace
{
enum class EFuzzKind : uint8
{
    A,
    B,
};

// Serves twice: nested inside UFuzzTarget, singly and in an array, and on its own as the target of
// ImportText.
struct FFuzzStruct
{
    DECLARE_STRUCT(FFuzzStruct)

    int8 Small = 0;
    FString Text;
    FVector Position;
    TArray<int32> Numbers;
    TMap<FName, float> Weights;
};

class UFuzzPart : public UObject
{
    DECLARE_CLASS(UFuzzPart, UObject)

    uint16 Value = 0;
};

// Holds one property for each kind of value the readers must handle, from plain numbers to
// containers inside containers and references to classes and objects.
class UFuzzTarget : public UObject
{
    DECLARE_CLASS(UFuzzTarget, UObject)

    bool bFlag = false;
    int32 Count = 0;
    uint64 Big = 0;
    double Ratio = 0.0;
    EFuzzKind Kind = EFuzzKind::A;
    FName Name;
    FText Label;
    FGuid Id;
    FFuzzStruct Inner;
    TArray<FFuzzStruct> Inners;
    TSet<FString> Tags;
    TMap<EFuzzKind, TArray<FName>> ByKind;
    UFuzzPart* Part = nullptr;
    TArray<UFuzzPart*> Parts;
    TSubclassOf<UFuzzPart> PartClass;
    TSoftObjectPtr<UFuzzPart> SoftPart;
    TWeakObjectPtr<UFuzzPart> WeakPart;
};
} // namespace

DECLARE_ENUM(EFuzzKind)

IMPLEMENT_ENUM(EFuzzKind, "/Script/Fuzz")
{
    Enum.Value(EFuzzKind::A, TEXT("A"));
    Enum.Value(EFuzzKind::B, TEXT("B"));
}

IMPLEMENT_STRUCT(FFuzzStruct, "/Script/Fuzz")
{
    REFLECT_PROPERTY(Struct, Small);
    REFLECT_PROPERTY(Struct, Text);
    REFLECT_PROPERTY(Struct, Position);
    REFLECT_PROPERTY(Struct, Numbers);
    REFLECT_PROPERTY(Struct, Weights);
}

IMPLEMENT_CLASS(UFuzzPart, "/Script/Fuzz")
{
    REFLECT_PROPERTY(Class, Value);
}

IMPLEMENT_CLASS(UFuzzTarget, "/Script/Fuzz")
{
    REFLECT_PROPERTY(Class, bFlag);
    REFLECT_PROPERTY(Class, Count);
    REFLECT_PROPERTY(Class, Big);
    REFLECT_PROPERTY(Class, Ratio);
    REFLECT_PROPERTY(Class, Kind);
    REFLECT_PROPERTY(Class, Name);
    REFLECT_PROPERTY(Class, Label);
    REFLECT_PROPERTY(Class, Id);
    REFLECT_PROPERTY(Class, Inner);
    REFLECT_PROPERTY(Class, Inners);
    REFLECT_PROPERTY(Class, Tags);
    REFLECT_PROPERTY(Class, ByKind);
    // The instanced flag marks the parts as objects that belong to the target, unlike the class,
    // soft and weak references below.
    REFLECT_PROPERTY(Class, Part, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Parts, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, PartClass);
    REFLECT_PROPERTY(Class, SoftPart);
    REFLECT_PROPERTY(Class, WeakPart);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // The cap of 1,048,576 bytes also keeps the cast of Size to int32 in range.
    if (Size > 1024 * 1024)
    {
        return 0;
    }
    // The length is passed along because the input has no terminating null and may hold null bytes
    // of its own.
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));

    FJsonSerializeOptions Options;
    // Without this limit a small text could ask for very many elements: 1 MiB of "0," pairs is
    // about 524,288 numbers.
    Options.MaxContainerElements = 4096;
    UFuzzTarget* Target = NewObject<UFuzzTarget>();
    FString Error;
    if (FPropertyJson::JsonStringToObject(Text, Target, &Error, Options))
    {
        // Whatever was read must write out again.
        FString Written;
        FPropertyJson::ObjectToJsonString(Target, Written);
    }

    // A fresh object keeps values left by the first reading out of the second.
    UFuzzTarget* Streamed = NewObject<UFuzzTarget>();
    if (FPropertyJson::JsonTextToObject(Text.View(), Streamed, &Error, Options))
    {
        FString Written;
        FPropertyJson::ObjectToJsonString(Streamed, Written);
    }

    FFuzzStruct Struct;
    // Runs whatever the JSON readers returned. The result is ignored, since refusing the text is a
    // valid outcome.
    FFuzzStruct::StaticStruct()->ImportText(*Text, &Struct, PPF_None, &Error);

    // Both objects are released on every run, read or not; otherwise they would pile up, as the
    // fuzzer calls this function many times in one process.
    Target->MarkAsGarbage();
    Streamed->MarkAsGarbage();
    CollectGarbage();
    return 0;
}
