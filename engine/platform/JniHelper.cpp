/*
 * Provides the JNI calls for static methods inside the process, with C++ functions in place of
 * Java ones. A function is registered under its class, name and signature; getStaticMethodInfo
 * looks it up and hands out a jmethodID, which points into the registry's entry. JNIEnv::call then
 * checks the call against the parsed signature, converts the arguments, runs the function and fits
 * its result to the return kind. The entries are shared by all threads under the registry's mutex
 * and are not erased on unregistering, which keeps those ids valid.
 */
#include "engine/platform/JniHelper.h"

#include "engine/base/Log.h"

#include <optional>

namespace engine {

namespace {

constexpr const char* kTag = "jni";

// One type of a signature: 'Z', 'I' or 'L' (any object), 'V' where void is allowed; nullopt when malformed.
std::optional<char> readType(const std::string& signature, std::size_t& at, bool voidAllowed)
{
    if (at >= signature.size()) {
        return std::nullopt;
    }
    char c = signature[at];
    if (c == 'Z' || c == 'I' || (c == 'V' && voidAllowed)) {
        ++at;
        return c;
    }
    if (c == 'L') {
        std::size_t end = signature.find(';', at);
        // Refuses a class name without its ';' and the empty name "L;". Arrays and the other
        // primitive types fall through to the refusal at the end.
        if (end == std::string::npos || end == at + 1) {
            return std::nullopt;
        }
        at = end + 1;
        return 'L';
    }
    return std::nullopt;
}

// Fills the kinds of a signature like "(Ljava/lang/String;II)V"; false when this bridge cannot call it.
bool parseSignature(const std::string& signature, std::string& parameterKinds, char& returnKind)
{
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    std::size_t at = 1;
    parameterKinds.clear();
    // For "(Ljava/lang/String;II)V" the object type ends at index 18, so reading goes on at 19;
    // the two ints bring it to the ')' at 21, and the kinds are "LII".
    while (at < signature.size() && signature[at] != ')') {
        std::optional<char> kind = readType(signature, at, false);
        if (!kind) {
            return false;
        }
        parameterKinds.push_back(*kind);
    }
    if (at >= signature.size()) {
        return false;
    }
    ++at;
    std::optional<char> kind = readType(signature, at, true);
    // The return type must use up the text, so "()VI" is refused.
    if (!kind || at != signature.size()) {
        return false;
    }
    returnKind = *kind;
    return true;
}

const char* kindName(char kind)
{
    switch (kind) {
    case 'V': return "void";
    case 'Z': return "boolean";
    case 'I': return "int";
    default: return "object";
    }
}

// The result as the method's kind says, or the kind's zero.
JniValue resultOfKind(const JniValue& value, char kind)
{
    switch (kind) {
    case 'Z':
        // Any non-zero boolean becomes JNI_TRUE, so callers may compare with it directly. A value
        // of another type gives the kind's zero, here and in the cases below.
        if (std::holds_alternative<jboolean>(value)) {
            return jboolean(std::get<jboolean>(value) != 0 ? JNI_TRUE : JNI_FALSE);
        }
        return JNI_FALSE;
    case 'I':
        return std::holds_alternative<jint>(value) ? value : JniValue(jint(0));
    case 'L':
        return std::holds_alternative<jobject>(value) ? value : JniValue(jobject());
    default:
        return std::monostate();
    }
}

// Lets text() return a reference even for an object without text; it has to outlive the call.
const std::string kEmpty;

} // namespace

JniObject JniObject::makeString(std::string text)
{
    JniObject object;
    object._text = std::make_shared<const std::string>(std::move(text));
    return object;
}

JniObject JniObject::makeClass(std::string classPath)
{
    JniObject object = makeString(std::move(classPath));
    object._isClass = true;
    return object;
}

const std::string& JniObject::text() const
{
    return _text ? *_text : kEmpty;
}

jint jniIntArgument(const JniArguments& arguments, std::size_t index)
{
    // A missing argument and one of another type both read as 0; the boolean and string readers
    // likewise give false and an empty string.
    return index < arguments.size() && std::holds_alternative<jint>(arguments[index]) ? std::get<jint>(arguments[index])
                                                                                       : 0;
}

bool jniBoolArgument(const JniArguments& arguments, std::size_t index)
{
    return index < arguments.size() && std::holds_alternative<jboolean>(arguments[index]) &&
           std::get<jboolean>(arguments[index]) != 0;
}

std::string jniStringArgument(const JniArguments& arguments, std::size_t index)
{
    return index < arguments.size() && std::holds_alternative<jobject>(arguments[index])
               ? std::get<jobject>(arguments[index]).text()
               : std::string();
}

JniRegistry& JniRegistry::getInstance()
{
    static JniRegistry registry;
    return registry;
}

bool JniRegistry::registerStaticMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, JniStaticMethod implementation)
{
    // The 'V' and the empty kinds are placeholders that parseSignature fills in. Parsing comes
    // before the lock and the map access, so a refused signature leaves no entry behind.
    JniMethod method{classPath, name, signature, 'V', {}};
    if (classPath.empty() || name.empty() || !parseSignature(signature, method.parameterKinds, method.returnKind)) {
        logTagged(kTag, "cannot register %s.%s: the signature \"%s\" is not one of void, boolean, int or object calls",
                  classPath.c_str(), name.c_str(), signature.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    std::unique_ptr<Entry>& entry = _entries[{classPath, name, signature}];
    // Registering again replaces only the function. The entry and its method stay at the same
    // address, so an id obtained earlier calls the new implementation.
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->method = std::move(method);
    }
    entry->implementation = std::move(implementation);
    return true;
}

void JniRegistry::unregisterStaticMethod(const std::string& classPath, const std::string& name,
                                         const std::string& signature)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _entries.find({classPath, name, signature});
    if (found != _entries.end()) {
        // The entry stays so ids handed out earlier never dangle; it just has nothing to call.
        found->second->implementation = nullptr;
    }
}

void JniRegistry::unregisterAll()
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& [key, entry] : _entries) {
        entry->implementation = nullptr;
    }
}

jmethodID JniRegistry::find(const std::string& classPath, const std::string& name, const std::string& signature) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _entries.find({classPath, name, signature});
    // An entry whose function was removed counts as not found, though it is still in the map.
    return found != _entries.end() && found->second->implementation ? &found->second->method : nullptr;
}

JniStaticMethod JniRegistry::implementationOf(jmethodID method) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (method) {
        auto found = _entries.find({method->classPath, method->name, method->signature});
        // The address is compared as well as the key, so a copy of a JniMethod with equal texts is
        // not accepted as an id.
        if (found != _entries.end() && &found->second->method == method) {
            // Returned as a copy, so the function runs after the lock is released and can itself
            // register or unregister methods without deadlocking.
            return found->second->implementation;
        }
    }
    return {};
}

jstring JNIEnv::NewStringUTF(const char* bytes)
{
    return bytes ? JniObject::makeString(bytes) : JniObject();
}

const char* JNIEnv::GetStringUTFChars(jstring string, jboolean* isCopy)
{
    if (isCopy) {
        *isCopy = JNI_FALSE;
    }
    // Points into the string's own text, which is why isCopy is false. The pointer is good only
    // while some object still holds that text.
    return string ? string.text().c_str() : nullptr;
}

JniValue JNIEnv::call(jmethodID method, char kind, const std::vector<RawArgument>& arguments)
{
    // Worked out first because each refusal below returns it: the caller gets false, 0, a null
    // object or nothing, according to the kind it asked for.
    JniValue zero = resultOfKind(std::monostate(), kind);
    JniStaticMethod implementation = JniRegistry::getInstance().implementationOf(method);
    // A null id also gets an empty implementation, so this has to come before the name is read
    // through method.
    if (!method || !implementation) {
        logTagged(kTag, "call of a method that is not registered");
        return zero;
    }
    const char* what = method->name.c_str();
    if (method->returnKind != kind) {
        logTagged(kTag, "%s%s called as a %s method", what, method->signature.c_str(), kindName(kind));
        return zero;
    }
    if (arguments.size() != method->parameterKinds.size()) {
        logTagged(kTag, "%s%s called with %zu arguments", what, method->signature.c_str(), arguments.size());
        return zero;
    }
    JniArguments converted;
    converted.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        char parameter = method->parameterKinds[i];
        const auto& raw = arguments[i].value;
        // Booleans and ints both arrive as int64_t, so the raw value cannot tell them apart; the
        // signature decides which one it becomes. For a parameter of kind 'Z', a raw 2 turns into
        // JNI_TRUE.
        if (parameter == 'L' ? !std::holds_alternative<JniObject>(raw) : !std::holds_alternative<int64_t>(raw)) {
            // Arguments are numbered from 1 in the message.
            logTagged(kTag, "%s%s: argument %zu is not a %s", what, method->signature.c_str(), i + 1,
                      kindName(parameter));
            return zero;
        }
        if (parameter == 'L') {
            converted.emplace_back(std::get<JniObject>(raw));
        } else if (parameter == 'Z') {
            converted.emplace_back(jboolean(std::get<int64_t>(raw) != 0 ? JNI_TRUE : JNI_FALSE));
        } else {
            converted.emplace_back(jint(std::get<int64_t>(raw)));
        }
    }
    // The implementation's result is fitted too: a function registered as returning int that gives
    // back a boolean yields 0.
    return resultOfKind(implementation(converted), kind);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature)
{
    if (!classPath || !methodName || !signature) {
        logTagged(kTag, "getStaticMethodInfo without a class, name or signature");
        return false;
    }
    jmethodID method = JniRegistry::getInstance().find(classPath, methodName, signature);
    if (!method) {
        logTagged(kTag, "static method %s.%s%s not found", classPath, methodName, signature);
        return false;
    }
    // Filled in only after the method was found, so on failure info keeps what it held before.
    info.env = getEnv();
    info.classID = JniObject::makeClass(classPath);
    info.methodID = method;
    return true;
}

JNIEnv* JniHelper::getEnv()
{
    // Each thread has an environment of its own, which ends with the thread, so the pointer should
    // be fetched again on another thread rather than passed along.
    thread_local JNIEnv environment;
    return &environment;
}

std::string JniHelper::jstring2string(jstring string)
{
    return string.text();
}

} // namespace engine
