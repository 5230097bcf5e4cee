/*
 * Builds classes at run time: the builder's constructor makes an empty class under a parent, the
 * adding methods extend it, and Finish links it, publishes it and fills its default object.
 * NextOffset carries the layout between calls: it starts at the parent's size, grows with each
 * placed property and becomes the class size at the end. Properties are accepted only before
 * Finish, because linking and the default object depend on the final layout. Stored default
 * setters wait until that object exists. Errors are logged under the name of the class being
 * built.
 */
#include "UObject/GeneratedClassBuilder.h"

#include "ObjectSystem.h"
#include "UObject/CoreUObjectLog.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"

#include <algorithm>

using namespace UE::CoreUObject::Private;

namespace UE::CoreUObject::Private
{
void ReportBuilderError(const UClass* Class, const FString& Message)
{
    UE_LOG(LogClass, Error, TEXT("%s: %s"), *GetNameSafe(Class), *Message);
}

// The renamed function stays an object under Owner, so pointers to it still resolve, while the
// plain name is free for NewObject. A null outer passed to Rename means that the outer is kept.
UFunction* NewScriptFunction(UClass* Owner, FName Name)
{
    if (UFunction* Existing = FindObjectFast<UFunction>(Owner, Name))
    {
        // A second body for the same name replaces the first: move the old one out of the way.
        Existing->Rename(*MakeUniqueObjectName(Owner, UFunction::StaticClass(), Name).ToString(), nullptr);
    }
    UFunction* Function = NewObject<UFunction>(Owner, Name, RF_Public);
    Function->FunctionFlags |= FUNC_Script;
    return Function;
}

UClass* BeginGeneratedClass(UClass* Parent, const TCHAR* NameOrPath, UClass* ClassOfClass)
{
    FString Path(NameOrPath ? NameOrPath : TEXT(""));
    UPackage* Package = GetTransientPackage();
    FString Name = Path;
    int32 Dot = INDEX_NONE;
    // Only a text that starts with a slash and holds a dot names a package. "/Game/Door.Door_C"
    // gives package "/Game/Door" and class "Door_C"; a bare "Door_C" goes to the transient
    // package.
    if (Path.StartsWith(TEXT("/")) && Path.FindChar('.', Dot))
    {
        Package = CreatePackage(*Path.Left(Dot));
        Name = Path.RightChop(Dot + 1);
    }
    // Reached for a null or empty name and for a path that ends in its dot. A parent named Actor
    // then gives "Actor_C".
    if (Name.IsEmpty())
    {
        Name = Parent->GetName() + TEXT("_C");
    }
    // The lookup has no class filter, as an object of whatever class under this name would collide
    // with the new one.
    if (UObject* Existing = StaticFindObjectFast(nullptr, Package, FName(Name)))
    {
        const FName Retired =
            MakeUniqueObjectName(Package, Existing->GetClass(), FName(*(Name + TEXT("_REPLACED"))));
        if (UClass* OldClass = Cast<UClass>(Existing))
        {
            OldClass->ClassFlags |= CLASS_NewerVersionExists;
            // Its default object moves along, so that the new class can have one of the same name.
            if (UObject* OldDefaults = OldClass->GetDefaultObject(false))
            {
                OldDefaults->Rename(*(FString(TEXT("Default__")) + Retired.ToString()), nullptr);
            }
        }
        // Must come before NewObject below, which needs the name to be free.
        Existing->Rename(*Retired.ToString(), nullptr);
    }
    UClass* Class = NewObject<UClass>(Package, ClassOfClass, FName(Name), RF_Public);
    // Rooted from the start, so garbage collection cannot take the class while it is still being
    // filled.
    Class->AddToRoot();
    Class->SetSuperStruct(Parent);
    Class->ClassFlags |= CLASS_CompiledFromBlueprint;
    // Instances are constructed by the parent's constructor. When the parent has none, this stays
    // null and Finish returns null.
    Class->ClassConstructor = Parent->ClassConstructor;
    // Size and alignment start as the parent's, so that added properties lie behind the inherited
    // ones and never overlap them.
    Class->SetPropertiesSize(Parent->GetPropertiesSize());
    Class->SetMinAlignment(Parent->GetMinAlignment());
    Class->Link();
    return Class;
}

void FinishGeneratedClass(UClass* Class)
{
    // This second link takes in the properties added since BeginGeneratedClass linked the class.
    Class->Link();
    FObjectSystem& System = GetObjectSystem();
    {
        std::lock_guard<std::recursive_mutex> Lock(System.ObjectLock);
        System.AllClasses.Add(Class);
    }
    RegisterTypeName(Class);
}
} // namespace UE::CoreUObject::Private

FGeneratedClassBuilder::FGeneratedClassBuilder(UClass* InParent, const TCHAR* NameOrPath,
                                               UClass* ClassOfClass)
    : Parent(InParent)
{
    UClass* Kind = ClassOfClass ? ClassOfClass : UBlueprintGeneratedClass::StaticClass();
    if (!Parent || !Kind->IsChildOf(UClass::StaticClass()))
    {
        UE_LOG(LogClass, Error, TEXT("FGeneratedClassBuilder: needs a parent class and a class kind"));
        Parent = UObject::StaticClass();
    }
    Class = BeginGeneratedClass(Parent, NameOrPath, Kind);
    NextOffset = Parent->GetPropertiesSize();
}

bool FGeneratedClassBuilder::CanAdd(const TCHAR* Name) const
{
    if (bFinished)
    {
        ReportBuilderError(Class, TEXT("properties must be added before Finish"));
        return false;
    }
    // The class is linked once, when it is finished: the inherited names are in the linked chain,
    // the ones added so far are the class's own properties.
    const FName PropertyName(Name);
    bool bTaken = Class->FindPropertyByName(PropertyName) != nullptr;
    for (const FProperty* Added : Class->GetOwnProperties())
    {
        bTaken = bTaken || Added->GetFName() == PropertyName;
    }
    if (bTaken)
    {
        ReportBuilderError(Class, FString::Printf(TEXT("a property named %s exists already"), Name));
        return false;
    }
    return true;
}

int32 FGeneratedClassBuilder::AlignOffset(int32 Alignment) const
{
    // Rounds up to the next multiple of Alignment, which must not be zero. Offset 13 with
    // alignment 8 gives 20 / 8 * 8 = 16; offset 16 stays 16.
    return (NextOffset + Alignment - 1) / Alignment * Alignment;
}

void FGeneratedClassBuilder::Place(FProperty* Property, int32 Size, int32 Alignment)
{
    Class->AddProperty(Property);
    // The property must already carry its offset. The next free byte is counted from there, so
    // padding before the property is included.
    NextOffset = Property->GetOffset_ForInternal() + Size;
    Class->SetMinAlignment(std::max(Class->GetMinAlignment(), Alignment));
}

bool FGeneratedClassBuilder::AddInterface(UClass* InterfaceClass)
{
    if (!InterfaceClass || !InterfaceClass->IsChildOf(UInterface::StaticClass()))
    {
        ReportBuilderError(Class, FString::Printf(TEXT("AddInterface: %s is not an interface"),
                                                  *GetNameSafe(InterfaceClass)));
        return false;
    }
    FImplementedInterface Entry;
    Entry.Class = InterfaceClass;
    // The instance holds no native base for this interface, so GetNativeInterfaceAddress returns
    // null for it while the class still lists the interface.
    Entry.PointerOffset = INDEX_NONE;
    Entry.bImplementedByK2 = true;
    Class->Interfaces.Add(Entry);
    return true;
}

void FGeneratedClassBuilder::AddClassFlags(EClassFlags Flags)
{
    Class->ClassFlags |= Flags;
}

void FGeneratedClassBuilder::SetConfigName(const TCHAR* ConfigName)
{
    Class->ClassConfigName = FName(ConfigName);
}

UClass* FGeneratedClassBuilder::Finish()
{
    if (bFinished)
    {
        return Class;
    }
    // Set before the work starts, so that CanAdd refuses properties from here on.
    bFinished = true;
    const int32 Alignment = std::max(Class->GetMinAlignment(), 1);
    // The size is a multiple of the alignment, so that instances can follow one another in memory:
    // 41 bytes aligned to 8 become 48.
    Class->SetPropertiesSize((NextOffset + Alignment - 1) / Alignment * Alignment);
    FinishGeneratedClass(Class);
    if (!Class->ClassConstructor)
    {
        ReportBuilderError(Class, TEXT("the parent class cannot be instantiated"));
        return nullptr;
    }
    UObject* Defaults = Class->GetDefaultObject();
    if (!Defaults)
    {
        return nullptr;
    }
    // Setters run in the order they were stored, so a later one wins over an earlier one for the
    // same value.
    for (const TFunction<void(UObject*)>& Setter : DefaultSetters)
    {
        Setter(Defaults);
    }
    DefaultSetters.Empty();
    return Class;
}
