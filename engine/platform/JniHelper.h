// The JNI-shaped bridge to the Java side: static methods found by class path, name and signature, called with
// the call of their return kind (void, boolean, int, object), over a registry of methods the host implements.
//
// Java strings and class references are plain values here: copies share their text, nothing leaks when a
// local reference is not deleted, and deleting one is harmless. Arguments are read the way the signature
// declares them ("I" an int, "Z" a boolean, "L...;" an object), as a real VM reads its variadic arguments; a call
// whose arguments or kind do not fit the signature calls nothing and logs why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// The engine's own Java helper class, which carries the analytics calls and the exit dialog.
inline constexpr const char* kEngineJavaHelperClass = "com/qv/engine/EngineHelper";

using jint = int32_t;
using jboolean = uint8_t;
constexpr jboolean JNI_FALSE = 0;
constexpr jboolean JNI_TRUE = 1;

// A Java reference: null, a string or a class.
class JniObject {
public:
    JniObject() = default;
    JniObject(std::nullptr_t) {}
    static JniObject makeString(std::string text);
    static JniObject makeClass(std::string classPath);

    bool isNull() const { return !_text; }
    bool isString() const { return _text && !_isClass; }
    explicit operator bool() const { return !isNull(); }
    // The string's characters, or the class path; empty for null.
    const std::string& text() const;

private:
    std::shared_ptr<const std::string> _text;
    bool _isClass = false;
};
using jobject = JniObject;
using jstring = JniObject;
using jclass = JniObject;

// One argument or result as the Java side sees it; monostate is the void result.
using JniValue = std::variant<std::monostate, jboolean, jint, jobject>;
using JniArguments = std::vector<JniValue>;
// A host implementation. It gets the arguments converted as the signature says and returns a value of the
// signature's return kind (another kind reads as the kind's zero).
using JniStaticMethod = std::function<JniValue(const JniArguments& arguments)>;

// Readers for host implementations: the value if it has that kind, else zero or empty.
jint jniIntArgument(const JniArguments& arguments, std::size_t index);
bool jniBoolArgument(const JniArguments& arguments, std::size_t index);
std::string jniStringArgument(const JniArguments& arguments, std::size_t index);

struct JniMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    // 'V', 'Z', 'I' or 'L', then one of 'Z', 'I', 'L' per parameter.
    char returnKind = 'V';
    std::string parameterKinds;
};
using jmethodID = const JniMethod*;

// The methods the host provides. Method ids stay valid while the registry lives; registering a method again
// replaces its implementation under the same id.
class JniRegistry {
public:
    static JniRegistry& getInstance();

    // False, with a log line, when the signature is not one this bridge can call.
    bool registerStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                              JniStaticMethod implementation);
    // Calls to a removed method's id call nothing.
    void unregisterStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    void unregisterAll();
    // Null when no such method is registered.
    jmethodID find(const std::string& classPath, const std::string& name, const std::string& signature) const;
    // The implementation of a registered id, or an empty function.
    JniStaticMethod implementationOf(jmethodID method) const;

private:
    JniRegistry() = default;
    struct Entry {
        JniMethod method;
        JniStaticMethod implementation;
    };
    mutable std::mutex _mutex;
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<Entry>> _entries;
};

// The environment of the calling thread.
class JNIEnv {
public:
    jstring NewStringUTF(const char* bytes);
    // Points into the string, valid while a copy of it lives; null for a null string.
    const char* GetStringUTFChars(jstring string, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring, const char*) {}
    void DeleteLocalRef(jobject) {}

    template <class... Args>
    void CallStaticVoidMethod(jclass, jmethodID method, Args... arguments)
    {
        call(method, 'V', {RawArgument(arguments)...});
    }
    template <class... Args>
    jboolean CallStaticBooleanMethod(jclass, jmethodID method, Args... arguments)
    {
        JniValue result = call(method, 'Z', {RawArgument(arguments)...});
        return std::holds_alternative<jboolean>(result) ? std::get<jboolean>(result) : JNI_FALSE;
    }
    template <class... Args>
    jint CallStaticIntMethod(jclass, jmethodID method, Args... arguments)
    {
        JniValue result = call(method, 'I', {RawArgument(arguments)...});
        return std::holds_alternative<jint>(result) ? std::get<jint>(result) : 0;
    }
    template <class... Args>
    jobject CallStaticObjectMethod(jclass, jmethodID method, Args... arguments)
    {
        JniValue result = call(method, 'L', {RawArgument(arguments)...});
        return std::holds_alternative<jobject>(result) ? std::get<jobject>(result) : jobject();
    }

private:
    // An argument before the signature says how to read it: a whole number or a reference.
    struct RawArgument {
        template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
        RawArgument(T number) : value(int64_t(number))
        {
        }
        RawArgument(const JniObject& object) : value(object) {}
        RawArgument(std::nullptr_t) : value(JniObject()) {}
        std::variant<int64_t, JniObject> value;
    };
    JniValue call(jmethodID method, char kind, const std::vector<RawArgument>& arguments);
};

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // Fills info and gives true when the registry has the method; false with a log line naming it otherwise.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    static JNIEnv* getEnv();
    // The characters of a Java string; empty for null.
    static std::string jstring2string(jstring string);
};

} // namespace engine
