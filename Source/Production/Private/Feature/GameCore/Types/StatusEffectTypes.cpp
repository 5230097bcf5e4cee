/*
 * Registers the status-effect data with reflection and gives StatusEffectInstancedConfig, which
 * holds a struct whose type is chosen at run time, its own JSON form. Export writes the held
 * struct's path and fields; Import looks the path up, checks the type, fills a fresh block and
 * only then installs it in the config. MakeDefault builds a config through the same Allocate and
 * Set helpers. Each concrete config struct further down lists its own fields, and Import accepts
 * it only if it derives from StatusEffectProfileConfigBase.
 */
#include "Feature/GameCore/Types/StatusEffectTypes.h"

#include "Serialization/PropertyJson.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

#include <new>

namespace
{
constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
} // namespace

// Reads and writes the held value of a config.
struct FStatusEffectInstancedConfigAccess
{
    // Type and memory are replaced together, because the memory can only be interpreted through
    // its struct. Taking a pointer to const ends the writable phase: callers fill the block first
    // and hand it over afterwards.
    static void Set(StatusEffectInstancedConfig& Config, const UScriptStruct* Struct,
                    std::shared_ptr<const void> Memory)
    {
        Config.ScriptStruct = Struct;
        Config.Memory = std::move(Memory);
    }

    // A fresh default value of Struct that the caller may still write into.
    static std::shared_ptr<void> Allocate(const UScriptStruct* Struct)
    {
        // A struct reporting size 0 still gets 1 byte. The alignment is raised to at least 1 in
        // the same way, since 0 is not a valid alignment for operator new.
        const std::size_t Size = static_cast<std::size_t>(FMath::Max(1, Struct->GetPropertiesSize()));
        const std::align_val_t Alignment{static_cast<std::size_t>(FMath::Max(1, Struct->GetMinAlignment()))};
        void* Raw = ::operator new(Size, Alignment);
        // Raw storage holds no object yet, so the struct must be initialized before anything reads
        // it or imports JSON over it.
        Struct->InitializeStruct(Raw);
        // A shared_ptr<void> cannot know how to destroy its content, so the deleter carries the
        // struct and the alignment. It runs the struct's destruction first and then frees with the
        // same alignment used to allocate. The captured Struct pointer must stay valid until the
        // last owner lets go.
        return std::shared_ptr<void>(Raw,
                                     [Struct, Alignment](void* Value)
                                     {
                                         Struct->DestroyStruct(Value);
                                         ::operator delete(Value, Alignment);
                                     });
    }

    // The untyped parameters fit the JsonForm hook, which is registered for
    // StatusEffectInstancedConfig, so the cast relies on that registration. If the fields cannot
    // be converted, it returns false before touching Out.
    static bool Export(const void* Value, nlohmann::json& Out)
    {
        const auto& Config = *static_cast<const StatusEffectInstancedConfig*>(Value);
        if (!Config.IsValid())
        {
            // An empty config becomes JSON null, which Import turns back into an empty config.
            Out = nullptr;
            return true;
        }
        nlohmann::json Fields;
        if (!FPropertyJson::StructToJson(Config.ScriptStruct, Config.GetMemory(), Fields))
        {
            return false;
        }
        Out = nlohmann::json::object();
        // The path records which struct the fields belong to; without it Import could not choose a
        // type to allocate.
        Out["Struct"] = Config.ScriptStruct->GetPathName().ToStdString();
        Out["Value"] = std::move(Fields);
        return true;
    }

    static bool Import(const nlohmann::json& In, void* Value, FString& OutError)
    {
        auto& Config = *static_cast<StatusEffectInstancedConfig*>(Value);
        if (In.is_null())
        {
            Config = StatusEffectInstancedConfig();
            return true;
        }
        // The tests run left to right, and each protects the next: indexing a const JSON object by
        // a missing key is invalid, and get<std::string> throws on a value that is not a string.
        if (!In.is_object() || !In.contains("Struct") || !In["Struct"].is_string())
        {
            OutError = TEXT("a config must be null or an object with a \"Struct\" path");
            return false;
        }
        const FString Path(In["Struct"].get<std::string>().c_str());
        // FindObject finds only objects already in memory and loads nothing, so the struct must be
        // registered before this runs. The null outer means Path has to be a full path, such as
        // the one Export writes.
        const UScriptStruct* Struct = FindObject<UScriptStruct>(nullptr, *Path);
        // IsChildOf also accepts the base struct itself. The null test comes first because an
        // unknown path yields no struct to ask.
        if (!Struct || !Struct->IsChildOf(StatusEffectProfileConfigBase::StaticStruct()))
        {
            OutError = FString::Printf(TEXT("%s is not a status-effect config struct"), *Path);
            return false;
        }
        std::shared_ptr<void> Memory = Allocate(Struct);
        // A missing "Value" is allowed and leaves the defaults from Allocate. If conversion fails,
        // the new block is freed on return and Config keeps its previous content, since Set has
        // not run yet.
        if (In.contains("Value") &&
            !FPropertyJson::JsonToStruct(In["Value"], Struct, Memory.get(), &OutError))
        {
            return false;
        }
        Set(Config, Struct, std::move(Memory));
        return true;
    }
};

// A null Struct gives back an empty config. Otherwise Struct should derive from
// StatusEffectProfileConfigBase, because Import rejects the exported path of any other type.
StatusEffectInstancedConfig StatusEffectInstancedConfig::MakeDefault(const UScriptStruct* Struct)
{
    StatusEffectInstancedConfig Result;
    if (Struct)
    {
        FStatusEffectInstancedConfigAccess::Set(Result, Struct,
                                                FStatusEffectInstancedConfigAccess::Allocate(Struct));
    }
    return Result;
}

IMPLEMENT_ENUM(EStatusEffectProfilePolicy, "/Script/Production")
{
    Enum.Value(EStatusEffectProfilePolicy::Default, "Default");
    Enum.Value(EStatusEffectProfilePolicy::ProfileTag, "ProfileTag");
    Enum.Value(EStatusEffectProfilePolicy::Custom, "Custom");
}

IMPLEMENT_STRUCT(StatusEffectInstancedConfig, "/Script/Production")
{
    // No properties are listed, because the content depends on the struct held at run time. The
    // two functions take the place of a fixed field list when converting to and from JSON.
    Struct.JsonForm(&FStatusEffectInstancedConfigAccess::Export, &FStatusEffectInstancedConfigAccess::Import);
}

IMPLEMENT_STRUCT(StatusEffectActivationData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TypeTag, Flags);
    REFLECT_PROPERTY(Struct, ActiveDuration, Flags);
    REFLECT_PROPERTY(Struct, BuildUpDamage, Flags);
    REFLECT_PROPERTY(Struct, ProfilePolicy, Flags);
    REFLECT_PROPERTY(Struct, ProfileTag, Flags);
    REFLECT_PROPERTY(Struct, CooldownDuration, Flags);
    REFLECT_PROPERTY(Struct, Config, Flags);
}

IMPLEMENT_STRUCT(StatusEffectApplicationData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bForceActivate, Flags);
}

IMPLEMENT_STRUCT(CharacterDebuffBuildUpData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DebuffBuildupMax, Flags);
    REFLECT_PROPERTY(Struct, DebuffBuildupCooldown, Flags);
    REFLECT_PROPERTY(Struct, DebuffBuildupDecrease, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProfileTag, Flags);
    REFLECT_PROPERTY(Struct, ActiveDuration, Flags);
    REFLECT_PROPERTY(Struct, DurationMultiplier, Flags);
    REFLECT_PROPERTY(Struct, CooldownDuration, Flags);
    REFLECT_PROPERTY(Struct, BuildUpData, Flags);
    REFLECT_PROPERTY(Struct, Config, Flags);
}

IMPLEMENT_STRUCT(StatusEffectCharacterDataItem, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ProfileTag, Flags);
}

IMPLEMENT_STRUCT(StatusEffectCharacterData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Items, Flags);
}

// The body is empty because the base contributes no properties, but the registration matters:
// Import compares candidates with this struct's StaticStruct.
IMPLEMENT_STRUCT(StatusEffectProfileConfigBase, "/Script/Production") {}

IMPLEMENT_STRUCT(StatusEffectProfileConfigAIBase, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RemoveStateFlags, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigPlayerBase, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, RemoveStateFlags, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigAIBurn, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TickDuration, Flags);
    REFLECT_PROPERTY(Struct, TickDamage, Flags);
    REFLECT_PROPERTY(Struct, bUseLoopAnimation, Flags);
    REFLECT_PROPERTY(Struct, LoopAnimationDuration, Flags);
    REFLECT_PROPERTY(Struct, bCanResumeLoopAnimation, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigAIFreeze, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, FreezeData, Flags);
}

// Poison registers TotalDamage where burn registers TickDamage, so a figure cannot be copied from
// one to the other unchanged.
IMPLEMENT_STRUCT(StatusEffectProfileConfigAIPoison, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TickDuration, Flags);
    REFLECT_PROPERTY(Struct, TotalDamage, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigAIStatusAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ApplyDamageResolveFlags, Flags);
    REFLECT_PROPERTY(Struct, bApplyOnProjectileAttack, Flags);
    REFLECT_PROPERTY(Struct, bApplyForceActivate, Flags);
    REFLECT_PROPERTY(Struct, bUseHitCountLimit, Flags);
    REFLECT_PROPERTY(Struct, HitCountLimit, Flags);
    REFLECT_PROPERTY(Struct, HitCountDamageResolveFlags, Flags);
    REFLECT_PROPERTY(Struct, CharacterType, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigPlayerCold, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TickDuration, Flags);
    REFLECT_PROPERTY(Struct, TotalIgniteReduction, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigPlayerFreeze, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, DamageMultiplier, Flags);
}

IMPLEMENT_STRUCT(StatusEffectProfileConfigPlayerPoison, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TickDuration, Flags);
    REFLECT_PROPERTY(Struct, TotalDamage, Flags);
}

// Lists the same fields as the AI version except CharacterType. The two lists are written out
// separately, so a shared field has to be added in both.
IMPLEMENT_STRUCT(StatusEffectProfileConfigPlayerStatusAttack, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ApplyDamageResolveFlags, Flags);
    REFLECT_PROPERTY(Struct, bApplyOnProjectileAttack, Flags);
    REFLECT_PROPERTY(Struct, bApplyForceActivate, Flags);
    REFLECT_PROPERTY(Struct, bUseHitCountLimit, Flags);
    REFLECT_PROPERTY(Struct, HitCountLimit, Flags);
    REFLECT_PROPERTY(Struct, HitCountDamageResolveFlags, Flags);
}
