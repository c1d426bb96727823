/*
 * Routes calls by class and method name to C++ objects held in a map, and carries text messages
 * the other way, from SendMessage through a queue to named receivers. It all works on one
 * BridgeState built on first use. A class has to be registered before CallStatic can find it, and
 * queued messages reach nobody until DeliverMessages runs. The mutex covers the queue alone, so
 * registration, lookup and delivery belong on one thread while SendMessage may come from another.
 * The readers at the end unpack the variant answers.
 */
#include "services/android_bridge.h"

#include "core/log.h"
#include "platform/app_settings.h"
#include "platform/device.h"
#include "services/screen_utils.h"

#include <map>
#include <mutex>

namespace services {
namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
};

/// Stands for the app's activity; it answers no calls.
class Activity final : public AndroidObject {
public:
    AndroidValue Call(const std::string& method, const AndroidArgs&) override {
        throw AndroidError("activity has no method " + method);
    }
};

/// The device's locale: "getDefault" hands out an object that answers its language and country.
/// The system class whose exit ends the app: here it ends the frame loop as closing the window does.
class SystemClass final : public AndroidClass {
public:
    AndroidValue CallStatic(const std::string& method, const AndroidArgs& args) override {
        if (method != "exit")
            throw AndroidError("System has no static method " + method);
        // The exit code goes into the log and no further, as Quit takes none. A missing argument,
        // or one that holds no number, is logged as 0.
        core::Log::Info("[system] exit {}", args.empty() ? 0 : AndroidInt(args[0], 0));
        platform::AppSettings::Quit();
        return {};
    }
};

class LocaleClass final : public AndroidClass {
    class Locale final : public AndroidObject {
    public:
        AndroidValue Call(const std::string& method, const AndroidArgs&) override {
            std::string code = platform::Device::Locale();
            // For "en-US" the cut is 2, which gives "en" and "US". Without a separator it is npos:
            // substr then returns the whole code as the language, and the country is empty.
            auto cut = code.find_first_of("-_");
            if (method == "getLanguage")
                return code.substr(0, cut);
            if (method == "getCountry")
                return cut == std::string::npos ? std::string{} : code.substr(cut + 1);
            throw AndroidError("Locale has no method " + method);
        }
    };

public:
    AndroidValue CallStatic(const std::string& method, const AndroidArgs&) override {
        if (method != "getDefault")
            throw AndroidError("Locale has no static method " + method);
        // Converted to the base pointer so that the variant holds an object handle, the kind
        // AndroidHandle reads.
        return AndroidObjectPtr(std::make_shared<Locale>());
    }
};

/// The screen-metrics plug-in: the width of the screen in density-independent pixels.
class ScreenMetricsClass final : public AndroidClass {
public:
    AndroidValue CallStatic(const std::string& method, const AndroidArgs&) override {
        if (method != "screenWidthDp")
            throw AndroidError("ScreenUtils has no static method " + method);
        const float dpi = platform::Device::Dpi();
        if (dpi <= 0)
            throw AndroidError("the screen's density is unknown");
        // One dp is one pixel at 160 dpi, so 1080 pixels at 480 dpi give 360. The cast drops the
        // fraction.
        return static_cast<int32_t>(static_cast<float>(platform::Device::ScreenWidth()) * 160.0f / dpi);
    }
};

struct BridgeState {
    std::map<std::string, std::shared_ptr<AndroidClass>> classes;
    std::map<std::string, AndroidBridge::Receiver> receivers;
    std::vector<Message> queue;
    std::mutex queueMutex;
    AndroidObjectPtr activity = std::make_shared<Activity>();
    int apiLevel = 33;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

} // namespace

void AndroidBridge::RegisterClass(const std::string& name, std::shared_ptr<AndroidClass> cls) {
    // A later class of the same name replaces the earlier one. A null pointer can be stored, but
    // FindClass treats it as not found.
    State().classes[name] = std::move(cls);
}

std::shared_ptr<AndroidClass> AndroidBridge::FindClass(const std::string& name) {
    auto found = State().classes.find(name);
    if (found == State().classes.end() || !found->second)
        throw AndroidError("class not found: " + name);
    return found->second;
}

AndroidValue AndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                       const AndroidArgs& args) {
    // The shared_ptr from FindClass lives until the call returns, so the class survives even if
    // its method replaces its own registration.
    return FindClass(className)->CallStatic(method, args);
}

AndroidObjectPtr AndroidBridge::CurrentActivity() { return State().activity; }

int AndroidBridge::ApiLevel() { return State().apiLevel; }

void AndroidBridge::SetApiLevel(int level) { State().apiLevel = level; }

bool AndroidBridge::RegisterReceiver(const std::string& objectName, Receiver receiver, bool replace) {
    auto& receivers = State().receivers;
    if (!replace && receivers.count(objectName))
        return false;
    // An empty Receiver is stored as well and HasReceiver counts it; delivering to it throws
    // std::bad_function_call, which DeliverMessages logs.
    receivers[objectName] = std::move(receiver);
    return true;
}

void AndroidBridge::RemoveReceiver(const std::string& objectName) { State().receivers.erase(objectName); }

bool AndroidBridge::HasReceiver(const std::string& objectName) {
    return State().receivers.count(objectName) > 0;
}

void AndroidBridge::SendMessage(const std::string& objectName, const std::string& method,
                                const std::string& text) {
    std::lock_guard lock(State().queueMutex);
    State().queue.push_back({objectName, method, text});
}

void AndroidBridge::DeliverMessages() {
    std::vector<Message> batch;
    {
        // The swap empties the queue under one short lock, and receivers run after its release. A
        // receiver can therefore call SendMessage without deadlocking on the mutex; its message
        // waits for the next DeliverMessages, so a receiver that answers itself cannot loop here.
        std::lock_guard lock(State().queueMutex);
        batch.swap(State().queue);
    }
    for (const auto& message : batch) {
        // Looked up for each message, because an earlier one in the batch may have added or
        // removed receivers.
        auto found = State().receivers.find(message.objectName);
        if (found == State().receivers.end()) {
            core::Log::Warning("Message {} to missing object {} dropped", message.method, message.objectName);
            continue;
        }
        // A receiver may replace itself while handling a message, so it is called through a copy.
        auto receiver = found->second;
        // A receiver that throws a std::exception loses only its own message; the rest of the
        // batch still goes out.
        try {
            receiver(message.method, message.text);
        } catch (const std::exception& e) {
            core::Log::Exception(e, message.objectName + "." + message.method);
        }
    }
}

void AndroidBridge::RegisterDeviceClasses() {
    RegisterClass(kSystemClass, std::make_shared<SystemClass>());
    RegisterClass("java.util.Locale", std::make_shared<LocaleClass>());
    RegisterClass(ScreenUtils::kPluginClass, std::make_shared<ScreenMetricsClass>());
}

// The activity handle is kept, but the device classes are gone too: RegisterDeviceClasses has to
// run again before they can be called.
void AndroidBridge::Reset() {
    auto& state = State();
    state.classes.clear();
    state.receivers.clear();
    std::lock_guard lock(state.queueMutex);
    state.queue.clear();
    state.apiLevel = 33;
}

bool AndroidBool(const AndroidValue& value, bool fallback) {
    // The match is by exact kind: an int32_t 1 is no flag and gives the fallback.
    if (auto b = std::get_if<bool>(&value))
        return *b;
    return fallback;
}

int32_t AndroidInt(const AndroidValue& value, int32_t fallback) {
    if (auto i = std::get_if<int32_t>(&value))
        return *i;
    // A 64-bit answer is narrowed, so its value is kept only within the int32_t range.
    if (auto l = std::get_if<int64_t>(&value))
        return static_cast<int32_t>(*l);
    return fallback;
}

std::string AndroidText(const AndroidValue& value) {
    if (auto s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

AndroidObjectPtr AndroidHandle(const AndroidValue& value) {
    if (auto o = std::get_if<AndroidObjectPtr>(&value))
        return *o;
    return nullptr;
}

} // namespace services
