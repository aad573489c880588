/*
 * Keeps a table of host methods keyed by class path, name and signature, and checks calls against
 * the signature before the body runs. A signature is parsed when its method is added, and the
 * parsed form stays with the StaticMethod. One mutex guards the table and its installed flag;
 * finding, adding and removing first make sure the desktop methods are in. Callers get a shared
 * pointer, so a call runs without the registry's lock.
 */
#include "host/bridge.h"

#include <map>
#include <mutex>
#include <tuple>

#include "engine/log.h"
#include "host/desktop_host.h"

namespace host {
namespace {

constexpr const char* kTag = "solvarnHost";

using Key = std::tuple<std::string, std::string, std::string>;

struct Registry {
    std::mutex mutex;
    std::map<Key, MethodRef, std::less<>> methods;  // found by the caller's strings, uncopied
    // Stays true once set, so a method taken out by removeStaticMethod does not come back on the
    // next use.
    bool installed = false;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Reads one kind at pos, moving pos past it.
bool parseKind(const std::string& text, size_t& pos, Kind& kind) {
    static const std::string kString = "Ljava/lang/String;";
    if (pos >= text.size()) return false;
    switch (text[pos]) {
        case 'V':
            kind = Kind::Void;
            ++pos;
            return true;
        case 'Z':
            kind = Kind::Bool;
            ++pos;
            return true;
        case 'I':
            kind = Kind::Int;
            ++pos;
            return true;
        case 'L':
            // The whole class name must match, semicolon included; otherwise pos stays where it
            // was.
            if (text.compare(pos, kString.size(), kString) != 0) return false;
            kind = Kind::String;
            pos += kString.size();
            return true;
        default:
            return false;
    }
}

bool matches(const Value& value, Kind kind) {
    switch (kind) {
        case Kind::Void:
            return std::holds_alternative<std::monostate>(value);
        case Kind::Bool:
            return std::holds_alternative<bool>(value);
        case Kind::Int:
            return std::holds_alternative<int>(value);
        case Kind::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

Value emptyValue(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return false;
        case Kind::Int:
            return 0;
        case Kind::String:
            return std::string();
        case Kind::Void:
            break;
    }
    return std::monostate{};
}

// Callers hold the registry's mutex.
bool insert(Registry& reg, const std::string& className, const std::string& name,
            const std::string& signature, MethodBody body) {
    Signature parsed;
    if (!parseSignature(signature, parsed)) {
        eng::logf(eng::LogLevel::Error, kTag, "bad signature %s for %s.%s", signature.c_str(),
                  className.c_str(), name.c_str());
        return false;
    }
    // Only the table's pointer is replaced; whoever holds the earlier MethodRef goes on calling
    // the earlier body.
    reg.methods[Key{className, name, signature}] =
        std::make_shared<const StaticMethod>(name, parsed, std::move(body));
    return true;
}

void installDesktopMethods(Registry& reg) {
    for (auto& method : desktopMethods()) {
        insert(reg, method.className, method.name, method.signature, std::move(method.body));
    }
    reg.installed = true;
}

// Locks the registry, with the desktop host's methods in it from the first use on.
std::unique_lock<std::mutex> lockInstalled(Registry& reg) {
    std::unique_lock lock(reg.mutex);
    // Tested under the lock, so two threads arriving first cannot both install.
    if (!reg.installed) installDesktopMethods(reg);
    return lock;
}

}  // namespace

// Reads "(Ljava/lang/String;II)V" as arguments String, Int, Int and result Void. out is written
// only on success.
bool parseSignature(const std::string& text, Signature& out) {
    Signature parsed;
    size_t pos = 0;
    if (text.empty() || text[pos++] != '(') return false;
    while (pos < text.size() && text[pos] != ')') {
        Kind kind;
        // Void is valid only as a result, so "(V)V" is refused.
        if (!parseKind(text, pos, kind) || kind == Kind::Void) return false;
        parsed.arguments.push_back(kind);
    }
    if (pos >= text.size()) return false;
    ++pos;  // ')'
    // Exactly one result kind must end the text: "()VI" fails because pos stops at 3 while the
    // size is 4.
    if (!parseKind(text, pos, parsed.result) || pos != text.size()) return false;
    out = std::move(parsed);
    return true;
}

StaticMethod::StaticMethod(std::string name, Signature signature, MethodBody body)
    : name_(std::move(name)), signature_(std::move(signature)), body_(std::move(body)) {}

Value StaticMethod::call(const Args& args) const {
    bool argumentsMatch = args.size() == signature_.arguments.size();
    // A differing count leaves argumentsMatch false from the start, which keeps the loop from
    // indexing past the signature's list.
    for (size_t i = 0; argumentsMatch && i < args.size(); ++i) {
        argumentsMatch = matches(args[i], signature_.arguments[i]);
    }
    if (!argumentsMatch) {
        eng::logf(eng::LogLevel::Error, kTag, "%s called with arguments of the wrong kinds",
                  name_.c_str());
        return emptyValue(signature_.result);
    }
    // A missing body acts as one that returns nothing; for an int method the check below turns
    // that into 0.
    Value result = body_ ? body_(args) : Value{};
    // Callers can therefore read the result as the signature's kind without testing it.
    if (!matches(result, signature_.result)) return emptyValue(signature_.result);
    return result;
}

MethodRef findStaticMethod(const std::string& className, const std::string& name,
                           const std::string& signature) {
    Registry& reg = registry();
    auto lock = lockInstalled(reg);
    // With the default comparator this tuple of references would first be converted to a Key,
    // copying three strings.
    auto found = reg.methods.find(std::tie(className, name, signature));
    return found == reg.methods.end() ? nullptr : found->second;
}

bool addStaticMethod(const std::string& className, const std::string& name,
                     const std::string& signature, MethodBody body) {
    Registry& reg = registry();
    auto lock = lockInstalled(reg);
    return insert(reg, className, name, signature, std::move(body));
}

bool removeStaticMethod(const std::string& className, const std::string& name,
                        const std::string& signature) {
    Registry& reg = registry();
    auto lock = lockInstalled(reg);
    return reg.methods.erase(Key{className, name, signature}) > 0;
}

void restoreDesktopHost() {
    Registry& reg = registry();
    // Locks directly, since lockInstalled could install methods only for them to be cleared at
    // once. The mutex is not recursive, so nothing called below may lock it again.
    std::lock_guard lock(reg.mutex);
    reg.methods.clear();
    installDesktopMethods(reg);
}

}  // namespace host
