// Flags of objects, classes, properties and functions, and the macro that a reflected class puts
// in its body. The registration macros (IMPLEMENT_CLASS, IMPLEMENT_STRUCT, IMPLEMENT_ENUM) live in
// UObject/Reflection.h, which only source files include.
//
//   class UMyThing : public UObject
//   {
//       DECLARE_CLASS(UMyThing, UObject)
//   public:
//       int32 Count = 0;
//   };
//
// DECLARE_CLASS gives StaticClass(), ThisClass and Super. A reflected struct puts
// DECLARE_STRUCT(FMyStruct) or DECLARE_STRUCT(FMyStruct, FMyBase) in its body.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

class UClass;
class UScriptStruct;
class UEnum;

#define UE_DECLARE_FLAG_OPERATORS(Enum)                                                                      \
    inline constexpr Enum operator|(Enum A, Enum B)                                                          \
    {                                                                                                        \
        return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(A) |                              \
                                 static_cast<std::underlying_type_t<Enum>>(B));                              \
    }                                                                                                        \
    inline constexpr Enum operator&(Enum A, Enum B)                                                          \
    {                                                                                                        \
        return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(A) &                              \
                                 static_cast<std::underlying_type_t<Enum>>(B));                              \
    }                                                                                                        \
    inline constexpr Enum operator~(Enum A)                                                                  \
    {                                                                                                        \
        return static_cast<Enum>(~static_cast<std::underlying_type_t<Enum>>(A));                             \
    }                                                                                                        \
    inline constexpr Enum& operator|=(Enum& A, Enum B)                                                       \
    {                                                                                                        \
        return A = A | B;                                                                                    \
    }                                                                                                        \
    inline constexpr Enum& operator&=(Enum& A, Enum B)                                                       \
    {                                                                                                        \
        return A = A & B;                                                                                    \
    }

// Flags stored on each object.
enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    RF_Standalone = 1u << 1,
    RF_Transactional = 1u << 2,
    RF_ClassDefaultObject = 1u << 3,
    RF_ArchetypeObject = 1u << 4,
    RF_Transient = 1u << 5,
    RF_DefaultSubObject = 1u << 6,
    RF_WasLoaded = 1u << 7,
    RF_NeedPostLoad = 1u << 8,
    RF_BeginDestroyed = 1u << 9,
    RF_FinishDestroyed = 1u << 10,
    RF_MarkAsNative = 1u << 11,
    RF_MirroredGarbage = 1u << 12, // mirrors EInternalObjectFlags::Garbage
};
UE_DECLARE_FLAG_OPERATORS(EObjectFlags)

// Flags of the object's slot in the object array; safe to read from any thread.
enum class EInternalObjectFlags : uint32
{
    None = 0,
    Garbage = 1u << 0,     // marked for destruction: IsValid is false, freed at the next collection
    RootSet = 1u << 1,     // never collected unless its outer is freed
    Async = 1u << 2,       // made off the game thread; the maker clears it when the object is ready
    Unreachable = 1u << 3, // chosen by the running collection
    Native = 1u << 4,      // a native type object (class, struct, enum, function, script package)
};
UE_DECLARE_FLAG_OPERATORS(EInternalObjectFlags)

enum EClassFlags : uint32
{
    CLASS_None = 0,
    CLASS_Abstract = 1u << 0,
    CLASS_DefaultConfig = 1u << 1,
    CLASS_Config = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_Native = 1u << 4,
    CLASS_CompiledFromBlueprint = 1u << 5, // a generated class
    CLASS_Interface = 1u << 6,
    CLASS_Deprecated = 1u << 7,
    CLASS_Const = 1u << 8,
    CLASS_NewerVersionExists = 1u << 9, // a generated class replaced by a newer one of the same name
    CLASS_ThreadSafe = 1u << 10,        // objects of the class may be made off the game thread
    CLASS_GlobalUserConfig = 1u << 11,
    CLASS_HasInstancedReference = 1u << 12,
};
UE_DECLARE_FLAG_OPERATORS(EClassFlags)

enum EPropertyFlags : uint64
{
    CPF_None = 0,
    CPF_Edit = 1ull << 0,
    CPF_ConstParm = 1ull << 1,
    CPF_BlueprintVisible = 1ull << 2,
    CPF_ExportObject = 1ull << 3,
    CPF_BlueprintReadOnly = 1ull << 4,
    CPF_Net = 1ull << 5,
    CPF_EditFixedSize = 1ull << 6,
    CPF_Parm = 1ull << 7,
    CPF_OutParm = 1ull << 8,
    CPF_ZeroConstructor = 1ull << 9,
    CPF_ReturnParm = 1ull << 10,
    CPF_DisableEditOnTemplate = 1ull << 11,
    CPF_Transient = 1ull << 13,
    CPF_Config = 1ull << 14,
    CPF_RequiredParm = 1ull << 15,
    CPF_DisableEditOnInstance = 1ull << 16,
    CPF_EditConst = 1ull << 17,
    CPF_GlobalConfig = 1ull << 18,
    CPF_InstancedReference = 1ull << 19,
    CPF_DuplicateTransient = 1ull << 21,
    CPF_SaveGame = 1ull << 24,
    CPF_NoClear = 1ull << 25,
    CPF_ReferenceParm = 1ull << 27,
    CPF_BlueprintAssignable = 1ull << 28,
    CPF_Deprecated = 1ull << 29,
    CPF_RepSkip = 1ull << 31,
    CPF_RepNotify = 1ull << 32,
    CPF_Interp = 1ull << 33,
    CPF_NonTransactional = 1ull << 34,
    CPF_EditorOnly = 1ull << 35,
    CPF_NoDestructor = 1ull << 36,
    CPF_BlueprintCallable = 1ull << 38,
    CPF_BlueprintAuthorityOnly = 1ull << 39,
    CPF_TextExportTransient = 1ull << 40,
    CPF_NonPIEDuplicateTransient = 1ull << 41,
    CPF_ExposeOnSpawn = 1ull << 42,
    CPF_PersistentInstance = 1ull << 43,
    CPF_UObjectWrapper = 1ull << 44,
    CPF_HasGetValueTypeHash = 1ull << 45,
    CPF_NativeAccessSpecifierPublic = 1ull << 46,
    CPF_NativeAccessSpecifierProtected = 1ull << 47,
    CPF_NativeAccessSpecifierPrivate = 1ull << 48,
    CPF_SkipSerialization = 1ull << 49,
    CPF_VisibleAnywhere = 1ull << 50, // shown read-only in the editor
    CPF_Replicated = 1ull << 51,

    // Shorthands used when registering.
    CPF_EditAnywhere = CPF_Edit,
    CPF_BlueprintReadWrite = CPF_BlueprintVisible,
};
UE_DECLARE_FLAG_OPERATORS(EPropertyFlags)

enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 1u << 0,
    FUNC_BlueprintAuthorityOnly = 1u << 2,
    FUNC_Net = 1u << 6,
    // Remote calls (FUNC_Net): reliable ones are never dropped and keep their order; a multicast
    // goes from the server to every client, a server call from the owning client to the server,
    // a client call from the server to the owning client.
    FUNC_NetReliable = 1u << 7,
    FUNC_Exec = 1u << 9,    // callable from the console
    FUNC_Native = 1u << 10, // runs a native thunk
    FUNC_Event = 1u << 11,  // an event that content may override
    FUNC_Static = 1u << 13,
    FUNC_NetMulticast = 1u << 14,
    FUNC_Public = 1u << 17,
    FUNC_HasOutParms = 1u << 22,
    FUNC_BlueprintCallable = 1u << 26,
    FUNC_BlueprintEvent = 1u << 27,
    FUNC_BlueprintPure = 1u << 28,
    FUNC_Const = 1u << 30,
    FUNC_Delegate = 1u << 20,
    FUNC_NetServer = 1u << 21,
    FUNC_NetClient = 1u << 24,
    FUNC_Script = 1u << 31, // has a script body (made by a generated class)
};
UE_DECLARE_FLAG_OPERATORS(EFunctionFlags)

enum EStructFlags : uint32
{
    STRUCT_NoFlags = 0,
    STRUCT_Native = 1u << 0,
    STRUCT_IdenticalNative = 1u << 1,
    STRUCT_ExportTextItemNative = 1u << 2,
    STRUCT_ImportTextItemNative = 1u << 3,
    STRUCT_Atomic = 1u << 4,
};
UE_DECLARE_FLAG_OPERATORS(EStructFlags)

// Marks an object-pointer member of a reflected class or struct that is not reflected on purpose:
//   NOT_OWNED UWorld* OwningWorld = nullptr;
// The collector neither keeps its object alive nor clears it when the object is freed, so the
// holder relies on the object outliving it (its outer, its world, a type) or clears it itself.
// The registration check (UObject/RegistrationCheck.h) fails on every unmarked one.
#define NOT_OWNED

// Gives a reflected class its static class and the names ThisClass and Super.
#define DECLARE_CLASS(TClass, TSuperClass)                                                                   \
public:                                                                                                      \
    using ThisClass = TClass;                                                                                \
    using Super = TSuperClass;                                                                               \
    static UClass* StaticClass();                                                                            \
                                                                                                             \
public:

// Gives a reflected struct its static struct and, with a second argument, its reflected base.
#define DECLARE_STRUCT(...)                                                                                  \
    UE_DECLARE_STRUCT_SELECT(__VA_ARGS__, UE_DECLARE_STRUCT_2, UE_DECLARE_STRUCT_1)(__VA_ARGS__)
#define UE_DECLARE_STRUCT_SELECT(A, B, Macro, ...) Macro
#define UE_DECLARE_STRUCT_1(TStruct)                                                                         \
public:                                                                                                      \
    using ThisStruct = TStruct;                                                                              \
    using SuperStruct = void;                                                                                \
    static UScriptStruct* StaticStruct();
#define UE_DECLARE_STRUCT_2(TStruct, TSuperStruct)                                                           \
public:                                                                                                      \
    using ThisStruct = TStruct;                                                                              \
    using SuperStruct = TSuperStruct;                                                                        \
    static UScriptStruct* StaticStruct();

// Declares, after a reflected enum, the function that answers its UEnum: StaticEnum<EMyEnum>().
// Any module may ask for it, so it is exported from the module that declares the enum.
template <typename TEnum> UEnum* StaticEnum();
#define DECLARE_ENUM(TEnum) template <> __attribute__((visibility("default"))) UEnum* StaticEnum<TEnum>();

// Plain structs of Core that reflection knows (FGuid, FVector, ...): TBaseStructure<T>::Get().
template <typename T> struct TBaseStructure;
#define DECLARE_BASE_STRUCTURE(TStruct)                                                                      \
    template <> struct COREUOBJECT_API TBaseStructure<TStruct>                                               \
    {                                                                                                        \
        static UScriptStruct* Get();                                                                         \
    };
