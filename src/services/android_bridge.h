#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace services {

class AndroidObject;
using AndroidObjectPtr = std::shared_ptr<AndroidObject>;
/// A value crossing the bridge: nothing, a flag, a number, a text or an object handle.
using AndroidValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string, AndroidObjectPtr>;
using AndroidArgs = std::vector<AndroidValue>;

/// Raised by a bridge call that names no known class or method, as the platform's own calls fail.
class AndroidError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An object handle on the far side of the bridge, reached by instance calls.
class AndroidObject {
public:
    virtual ~AndroidObject() = default;
    virtual AndroidValue Call(const std::string& method, const AndroidArgs& args) = 0;
};

/// A class on the far side of the bridge, reached by static calls.
class AndroidClass {
public:
    virtual ~AndroidClass() = default;
    virtual AndroidValue CallStatic(const std::string& method, const AndroidArgs& args) = 0;
};

/// The game's way out to platform services that are reached by class and method name, and the way back in:
/// messages to named receivers, delivered on the main thread once a frame.
class AndroidBridge {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& text)>;

    static void RegisterClass(const std::string& name, std::shared_ptr<AndroidClass> cls);
    /// The class of that name; AndroidError when none is registered.
    static std::shared_ptr<AndroidClass> FindClass(const std::string& name);
    static AndroidValue CallStatic(const std::string& className, const std::string& method,
                                   const AndroidArgs& args = {});
    /// The handle that stands for the running app's activity.
    static AndroidObjectPtr CurrentActivity();
    /// The platform's API level, or nothing when it cannot be read.
    static int ApiLevel();
    static void SetApiLevel(int level);

    /// Names a receiver of messages; a later one of the same name replaces it. Returns false when the name
    /// is taken and `replace` is false.
    static bool RegisterReceiver(const std::string& objectName, Receiver receiver, bool replace = true);
    static void RemoveReceiver(const std::string& objectName);
    static bool HasReceiver(const std::string& objectName);
    /// Queues a message; it may be sent from any thread.
    static void SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& text);
    /// Hands every queued message to its receiver; a message for a missing receiver is logged and dropped.
    static void DeliverMessages();

    /// The system class whose static "exit" ends the app.
    static constexpr const char* kSystemClass = "java.lang.System";
    /// Registers the device's own classes that the game reaches by name ("java.util.Locale").
    static void RegisterDeviceClasses();

    /// Forgets every class, receiver and queued message (between tests).
    static void Reset();
};

/// Readers of a bridge answer of the expected kind, or a fallback.
bool AndroidBool(const AndroidValue& value, bool fallback = false);
int32_t AndroidInt(const AndroidValue& value, int32_t fallback = 0);
std::string AndroidText(const AndroidValue& value);
AndroidObjectPtr AndroidHandle(const AndroidValue& value);

} // namespace services
