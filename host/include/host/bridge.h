#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The bridge between the library and the host's classes, shaped like the phone's: a static
// method is found by class path, method name and JNI signature, and a failed look-up is the
// caller's to handle.
namespace host {

// Class paths of the host's two classes.
inline constexpr const char* kActivityClass = "org/solvarn/heros/AppActivity";
inline constexpr const char* kSoundClass = "org/solvarn/heros/MySound";

// A value crossing the bridge: nothing (a void result), a boolean, an int or a text.
using Value = std::variant<std::monostate, bool, int, std::string>;
using Args = std::vector<Value>;
using MethodBody = std::function<Value(const Args&)>;

// The kinds a signature can name: "V", "Z", "I" and "Ljava/lang/String;".
enum class Kind { Void, Bool, Int, String };

struct Signature {
    std::vector<Kind> arguments;
    Kind result = Kind::Void;
};
// False for a malformed signature or one naming a kind the bridge does not carry.
bool parseSignature(const std::string& text, Signature& out);

class StaticMethod {
public:
    StaticMethod(std::string name, Signature signature, MethodBody body);
    // Arguments that do not match the signature are refused with a log line and the empty
    // value of the result kind, as a type error on the phone would never reach the host.
    Value call(const Args& args = {}) const;
    const std::string& name() const { return name_; }

private:
    std::string name_;
    Signature signature_;
    MethodBody body_;
};
// A found method stays callable even when it is later removed, like a remembered method id.
using MethodRef = std::shared_ptr<const StaticMethod>;

// Null when the class has no method of that name and signature.
MethodRef findStaticMethod(const std::string& className, const std::string& name,
                           const std::string& signature);

// False (with a log line) for a malformed signature; replaces a method of the same key.
bool addStaticMethod(const std::string& className, const std::string& name,
                     const std::string& signature, MethodBody body);
// True when there was such a method. Tests use it to take the library's failure path.
bool removeStaticMethod(const std::string& className, const std::string& name,
                        const std::string& signature);

// Empties the registry and registers the desktop host's methods again (see desktop_host.h).
void restoreDesktopHost();

}  // namespace host
