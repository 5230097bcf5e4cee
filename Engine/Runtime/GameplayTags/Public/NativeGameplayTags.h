// Native gameplay tags: tags declared in code as file-scope objects, so that they exist before
// any content loads and code compares against them without a lookup by name.
//
//   // Header:  MYMODULE_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_StatusEffect_Burn);
//   // Source:  UE_DEFINE_GAMEPLAY_TAG(TAG_StatusEffect_Burn, "StatusEffect.Burn");
//   //          UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_Pool_Global, "Pool.Global", "Shared pool");
//   //          UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Local, "Local.Only");   // this file only
//   if (Tags.HasTag(TAG_StatusEffect_Burn)) { ... }
//
// Rules a caller must know:
// - Define tags only in source files, at file scope (the macros check the file extension).
// - A tag other modules read is declared with its module's API macro in front, as above;
//   without it the tag stays inside its module.
// - Construction records the object in a process-wide list and nothing else, so it is safe
//   during static initialisation in any order. The manager adds every listed tag when it starts;
//   an object made after that is added at once. Destruction takes the tag's source away again.
// - The tag value is known from construction on, before the manager exists. A name that is not
//   a valid tag gives the empty tag (and an error when the manager adds it).
// - Each tag records its plug-in and module: the macros pass UE_PLUGIN_NAME and UE_MODULE_NAME,
//   which a module defines for its sources (the game module: UE_MODULE_NAME="Production");
//   both default to empty. The tag's source in the tree is the module name.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "GameplayTagContainer.h"
#include "UObject/NameTypes.h"

#include <string_view>

#ifndef UE_PLUGIN_NAME
#define UE_PLUGIN_NAME ""
#endif
#ifndef UE_MODULE_NAME
#define UE_MODULE_NAME ""
#endif

struct FGameplayTagTableRow;

class GAMEPLAYTAGS_API FNativeGameplayTag
{
public:
    // The macros below pass UE_PLUGIN_NAME and UE_MODULE_NAME of the defining source.
    FNativeGameplayTag(const FName& InPluginName, const FName& InModuleName, const FName& InTagName,
                       const FString& InTagDevComment = FString());
    ~FNativeGameplayTag();

    FNativeGameplayTag(const FNativeGameplayTag&) = delete;
    FNativeGameplayTag& operator=(const FNativeGameplayTag&) = delete;

    operator FGameplayTag() const { return InternalTag; }
    const FGameplayTag& GetTag() const { return InternalTag; }

    // The name as given, also when it is not a valid tag.
    const FName& GetRequestedTagName() const { return RequestedTagName; }
    const FName& GetPluginName() const { return PluginName; }
    const FName& GetModuleName() const { return ModuleName; }
    const FString& GetDevComment() const { return DevComment; }
    FGameplayTagTableRow GetGameplayTagTableRow() const;

    // Every native tag object alive, in construction order.
    static const TArray<const FNativeGameplayTag*>& GetRegisteredNativeTags();

private:
    FName PluginName;
    FName ModuleName;
    FName RequestedTagName;
    FString DevComment;
    FGameplayTag InternalTag;
};

namespace UE::GameplayTags::Private
{
constexpr bool IsSourceFile(std::string_view File)
{
    return File.ends_with(".cpp") || File.ends_with(".cc") || File.ends_with(".cxx");
}
} // namespace UE::GameplayTags::Private

#define UE_DECLARE_GAMEPLAY_TAG_EXTERN(TagVar) extern FNativeGameplayTag TagVar;

#define UE_DEFINE_GAMEPLAY_TAG_IMPL(Storage, TagVar, Tag, Comment)                                           \
    Storage FNativeGameplayTag TagVar(UE_PLUGIN_NAME, UE_MODULE_NAME, Tag, TEXT(Comment));                   \
    static_assert(                                                                                           \
        ::UE::GameplayTags::Private::IsSourceFile(__FILE__),                                                 \
        "Define native gameplay tags in a source file; share them with UE_DECLARE_GAMEPLAY_TAG_EXTERN");

#define UE_DEFINE_GAMEPLAY_TAG(TagVar, Tag) UE_DEFINE_GAMEPLAY_TAG_IMPL(, TagVar, Tag, "")
#define UE_DEFINE_GAMEPLAY_TAG_COMMENT(TagVar, Tag, Comment)                                                 \
    UE_DEFINE_GAMEPLAY_TAG_IMPL(, TagVar, Tag, Comment)
#define UE_DEFINE_GAMEPLAY_TAG_STATIC(TagVar, Tag) UE_DEFINE_GAMEPLAY_TAG_IMPL(static, TagVar, Tag, "")
