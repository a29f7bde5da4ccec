// The MMKV library's Java surface on the desktop: com.tencent.mmkv.MMKV (initialize, defaultMMKV, setLogLevel and
// the typed encode/decode of an instance) and the enum com.tencent.mmkv.MMKVLogLevel, over MMKVStore.
// initialize(context) puts the store under "<data>/mmkv" and returns that folder; defaultMMKV() before it throws
// IllegalStateException as the library does, and answers null when the store file cannot be opened.
// encode(key, null String) removes the key, as the library does; a null key is refused (false, or the default).
#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaRuntime.h"
#include "Sdk/Android/AndroidServices.h"
#include "Sdk/Android/MMKVLogger.h"
#include "Sdk/Android/MMKVStore.h"

#include <filesystem>
#include <mutex>

namespace Sdk
{

using Engine::JavaArgs;
using Engine::JavaKind;
using Engine::JavaObject;
using Engine::JavaObjectPtr;
using Engine::JavaValue;

namespace
{

constexpr const char* kMMKVClass = "com.tencent.mmkv.MMKV";
constexpr const char* kLogLevelClass = "com.tencent.mmkv.MMKVLogLevel";

// A Java enum constant that also carries its C++ level, so setLogLevel can recognise it by a cast
// and read the level without calling a Java method.
class LogLevelConstant : public JavaObject
{
public:
    LogLevelConstant(MMKVLogLevel level, const char* name) : JavaObject(kLogLevelClass), level(level)
    {
        std::string text = name;
        AddMethod("name", {}, [text](const JavaArgs&) { return JavaValue(text); });
        // Captures the constructor's parameter, which hides the member of the same name, so the
        // lambda does not depend on this.
        AddMethod("ordinal", {}, [level](const JavaArgs&) { return JavaValue(static_cast<int>(level)); });
    }
    const MMKVLogLevel level;
};

// The state behind the static methods, shared by their lambdas. The mutex guards root, opened and
// defaultInstance. An empty root means initialize has not run; opened means opening was attempted,
// not that it succeeded.
struct Library
{
    std::string dataDir;
    std::shared_ptr<MMKVLogger> logger = std::make_shared<MMKVLogger>();
    std::mutex mutex;
    std::string root;
    bool opened = false;
    JavaObjectPtr defaultInstance;
};

// The typed value of `key` read as T, or the default.
template <class T>
JavaValue Decode(const MMKVStore& store, const JavaArgs& args, T fallback)
{
    // The fallback answers three cases: a null key, a key that is not stored, and a stored value
    // that As cannot deliver as T.
    const std::string* key = args[0].AsString();
    if (!key)
        return JavaValue(fallback);
    std::optional<MMKVValue> stored = store.Get(*key);
    std::optional<T> value = stored ? MMKVStore::As<T>(*stored) : std::nullopt;
    return JavaValue(value ? *value : fallback);
}

JavaValue DecodeString(const MMKVStore& store, const JavaArgs& args, const JavaValue& fallback)
{
    // Takes the fallback as a JavaValue and not as a string, so that a null default can be passed
    // through unchanged.
    const std::string* key = args[0].AsString();
    std::optional<MMKVValue> stored = key ? store.Get(*key) : std::nullopt;
    std::optional<std::string> value = stored ? MMKVStore::As<std::string>(*stored) : std::nullopt;
    return value ? JavaValue(*value) : fallback;
}

// Adds one encode and two decode overloads for a type. The encode methods share one name and
// differ only in the kind of the second argument, so kind and the getter in read must belong to
// the same type.
template <class T>
void AddTyped(JavaObject& instance, const std::shared_ptr<MMKVStore>& store, const char* decodeName, JavaKind kind,
              T zero, T (JavaValue::*read)() const)
{
    instance.AddMethod("encode", {JavaKind::String, kind},
                       [store, read](const JavaArgs& args)
                       {
                           const std::string* key = args[0].AsString();
                           // The && stops at a null key, so the store is not touched and the
                           // result is false; otherwise the result tells whether Put succeeded.
                           return JavaValue(key && store->Put(*key, MMKVValue((args[1].*read)())));
                       });
    // Without a default argument the type's zero value answers, so the caller cannot tell a
    // missing key from a stored 0 or false; containsKey can.
    instance.AddMethod(decodeName, {JavaKind::String},
                       [store, zero](const JavaArgs& args) { return Decode<T>(*store, args, zero); });
    instance.AddMethod(decodeName, {JavaKind::String, kind},
                       [store, read](const JavaArgs& args) { return Decode<T>(*store, args, (args[1].*read)()); });
}

// The lambdas share ownership of the store, so it stays open for as long as the instance, or a
// copy of its methods, is alive.
JavaObjectPtr MakeInstance(std::shared_ptr<MMKVStore> store)
{
    auto instance = std::make_shared<JavaObject>(kMMKVClass);
    AddTyped<bool>(*instance, store, "decodeBool", JavaKind::Bool, false, &JavaValue::AsBool);
    AddTyped<std::int32_t>(*instance, store, "decodeInt", JavaKind::Int, 0, &JavaValue::AsInt);
    AddTyped<std::int64_t>(*instance, store, "decodeLong", JavaKind::Long, 0, &JavaValue::AsLong);
    AddTyped<float>(*instance, store, "decodeFloat", JavaKind::Float, 0.0f, &JavaValue::AsFloat);
    AddTyped<double>(*instance, store, "decodeDouble", JavaKind::Double, 0.0, &JavaValue::AsDouble);
    // Kept apart from AddTyped because a string can be null, and null means removal here instead
    // of a value to store.
    instance->AddMethod("encode", {JavaKind::String, JavaKind::String},
                        [store](const JavaArgs& args)
                        {
                            const std::string* key = args[0].AsString();
                            if (!key)
                                return JavaValue(false);
                            if (const std::string* value = args[1].AsString())
                                return JavaValue(store->Put(*key, MMKVValue(*value)));
                            // Reports true whether or not the key was present, since afterwards it
                            // is gone in both cases.
                            store->Remove(*key);
                            return JavaValue(true);
                        });
    instance->AddMethod("decodeString", {JavaKind::String},
                        [store](const JavaArgs& args) { return DecodeString(*store, args, JavaValue()); });
    instance->AddMethod("decodeString", {JavaKind::String, JavaKind::String},
                        [store](const JavaArgs& args) { return DecodeString(*store, args, args[1]); });
    instance->AddMethod("containsKey", {JavaKind::String},
                        [store](const JavaArgs& args)
                        {
                            const std::string* key = args[0].AsString();
                            return JavaValue(key && store->Contains(*key));
                        });
    instance->AddMethod("removeValueForKey", {JavaKind::String},
                        [store](const JavaArgs& args)
                        {
                            // A null key is ignored without an exception.
                            if (const std::string* key = args[0].AsString())
                                store->Remove(*key);
                            return JavaValue();
                        });
    instance->AddMethod("clearAll", {},
                        [store](const JavaArgs&)
                        {
                            store->Clear();
                            return JavaValue();
                        });
    instance->AddMethod("count", {}, [store](const JavaArgs&) { return JavaValue(store->Count()); });
    return instance;
}

// Repeatable: the first call fixes the folder and logs it, later ones return the same path. The
// context is checked on each call, before the lock is taken.
JavaValue Initialize(Library& library, const JavaArgs& args)
{
    RequireContext(args, "MMKV.initialize");
    std::lock_guard lock(library.mutex);
    if (library.root.empty())
    {
        std::filesystem::path root = std::filesystem::path(library.dataDir) / "mmkv";
        // Passing an error_code keeps a failure to create the folder from throwing out of
        // initialize.
        std::error_code error;
        std::filesystem::create_directories(root, error);
        library.root = root.string();
        library.logger->Write(MMKVLogLevel::LevelInfo, "root dir: " + library.root);
    }
    return JavaValue(library.root);
}

JavaValue DefaultInstance(Library& library)
{
    std::lock_guard lock(library.mutex);
    if (library.root.empty())
        throw Engine::AndroidJavaException("java.lang.IllegalStateException: You should Call MMKV.initialize() first.");
    if (!library.opened)
    {
        // Set before the attempt, so a failed open is not retried: later calls return the same
        // null until the classes are registered again.
        library.opened = true;
        std::shared_ptr<MMKVStore> store =
            MMKVStore::Open((std::filesystem::path(library.root) / "mmkv.default.db").string(), library.logger);
        if (store)
            library.defaultInstance = MakeInstance(std::move(store));
    }
    // The instance is made once and then shared, so callers of defaultMMKV work on the same object
    // and store.
    return JavaValue(library.defaultInstance);
}

} // namespace

void RegisterMMKVClasses(const std::string& dataDir)
{
    // Each registration gets a fresh Library, so registering again starts uninitialised and with
    // no instance. The lambdas below own it together, and it lives until the last of them is
    // dropped.
    auto library = std::make_shared<Library>();
    library->dataDir = dataDir;

    Engine::JavaClass levels(kLogLevelClass);
    // The ordinal a constant reports comes from its enumerator's value, not from its position in
    // this table.
    const std::pair<MMKVLogLevel, const char*> names[] = {{MMKVLogLevel::LevelDebug, "LevelDebug"},
                                                          {MMKVLogLevel::LevelInfo, "LevelInfo"},
                                                          {MMKVLogLevel::LevelWarning, "LevelWarning"},
                                                          {MMKVLogLevel::LevelError, "LevelError"},
                                                          {MMKVLogLevel::LevelNone, "LevelNone"}};
    for (const auto& [level, name] : names)
        levels.StaticConstant(name, JavaValue(std::make_shared<LogLevelConstant>(level, name)));
    Engine::JavaRuntime::Register(std::move(levels));

    Engine::JavaClass mmkv(kMMKVClass);
    mmkv.StaticMethod("initialize", {JavaKind::Object},
                      [library](const JavaArgs& args) { return Initialize(*library, args); });
    mmkv.StaticMethod("defaultMMKV", {}, [library](const JavaArgs&) { return DefaultInstance(*library); });
    mmkv.StaticMethod("setLogLevel", {JavaKind::Object},
                      [library](const JavaArgs& args)
                      {
                          // The cast gives null for a null argument as well as for an object of
                          // another class, so both end in the exception and the logger's level
                          // stays as it was.
                          auto level = std::dynamic_pointer_cast<LogLevelConstant>(args[0].AsObject());
                          if (!level)
                              throw Engine::AndroidJavaException(
                                  "java.lang.IllegalArgumentException: setLogLevel needs an MMKVLogLevel");
                          library->logger->SetLevel(level->level);
                          return JavaValue();
                      });
    Engine::JavaRuntime::Register(std::move(mmkv));
}

} // namespace Sdk
