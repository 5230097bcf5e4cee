#include "NativeGameplayTags.h"

#include "GameplayTagsManager.h"

namespace
{
// Constructed on first use, so that objects of any translation unit may register during static
// initialisation; it outlives every object that registered before it was made, and the others
// unregister before it goes.
TArray<const FNativeGameplayTag*>& RegisteredNativeTags()
{
    static TArray<const FNativeGameplayTag*> Tags;
    return Tags;
}
} // namespace

FNativeGameplayTag::FNativeGameplayTag(const FName& InPluginName, const FName& InModuleName,
                                       const FName& InTagName, const FString& InTagDevComment)
    : PluginName(InPluginName), ModuleName(InModuleName), RequestedTagName(InTagName),
      DevComment(InTagDevComment)
{
    // No logging here: log categories may not exist yet. The manager reports a bad name when it
    // adds the tag.
    if (!InTagName.IsNone() && UGameplayTagsManager::IsValidGameplayTagString(InTagName.ToString()))
    {
        InternalTag = FGameplayTag(InTagName);
    }
    RegisteredNativeTags().Add(this);
    if (UGameplayTagsManager* Manager = UGameplayTagsManager::GetIfAllocated())
    {
        Manager->AddNativeTagObject(*this);
    }
}

FNativeGameplayTag::~FNativeGameplayTag()
{
    RegisteredNativeTags().RemoveSingle(this);
    if (UGameplayTagsManager* Manager = UGameplayTagsManager::GetIfAllocated())
    {
        Manager->RemoveNativeTagObject(*this);
    }
}

FGameplayTagTableRow FNativeGameplayTag::GetGameplayTagTableRow() const
{
    return FGameplayTagTableRow(RequestedTagName, DevComment);
}

const TArray<const FNativeGameplayTag*>& FNativeGameplayTag::GetRegisteredNativeTags()
{
    return RegisteredNativeTags();
}
